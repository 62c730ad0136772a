#include "platform/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/same_file.h"

namespace vtx {

FileLock::FileLock(const std::string& hostPath) {
    // Another program may remove the file between our open and our lock;
    // a few tries are enough for any number of programs starting at once.
    for (int attempt = 0; attempt < 10; ++attempt) {
        status_ = lockOnce(hostPath);
        if (status_ != Status::Failed || error_ != ESTALE) return;
    }
}

FileLock::Status FileLock::lockOnce(const std::string& hostPath) {
    struct stat named{};
    if (::lstat(hostPath.c_str(), &named) == 0) {
        owner_ = named.st_uid;
        if (!S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) return Status::Foreign;
    }
    fd_ = ::open(hostPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd_ < 0) {
        error_ = errno;
        return error_ == ELOOP ? Status::Foreign : Status::Failed;
    }
    struct stat opened{};
    if (::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid()) {
        owner_ = opened.st_uid;
        release();
        return Status::Foreign;
    }
    owner_ = opened.st_uid;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        error_ = errno;
        release();
        return error_ == EWOULDBLOCK ? Status::InUse : Status::Failed;
    }
    if (::lstat(hostPath.c_str(), &named) != 0 || !sameFile(named, opened)) {
        release();
        error_ = ESTALE;
        return Status::Failed;
    }
    return Status::Held;
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      status_(std::exchange(other.status_, Status::Failed)),
      error_(other.error_),
      owner_(other.owner_) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        status_ = std::exchange(other.status_, Status::Failed);
        error_ = other.error_;
        owner_ = other.owner_;
    }
    return *this;
}

FileLock::~FileLock() { release(); }

// Removed while still held: a program that opens the name afterwards makes
// a new file, and one that opened the old file before finds, once it has
// the lock, that the name is no longer that file.
void FileLock::removeAndRelease(const std::string& hostPath) {
    struct stat named{}, ours{};
    if (held() && ::lstat(hostPath.c_str(), &named) == 0 && ::fstat(fd_, &ours) == 0 && sameFile(named, ours))
        ::unlink(hostPath.c_str());
    release();
}

void FileLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor drops the lock
    fd_ = -1;
    status_ = Status::Failed;
}

}  // namespace vtx
