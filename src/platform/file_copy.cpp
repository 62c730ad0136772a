#include "platform/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/same_file.h"

namespace vtx {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closes now and tells whether the close succeeded (a write that the host
    // could only report at close time counts as failed).
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

long readSome(int fd, char* buffer, std::size_t size) {
    for (;;) {
        long n = ::read(fd, buffer, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

bool writeAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        long n = ::write(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += n;
        size -= std::size_t(n);
    }
    return true;
}

// Reads up to `size` bytes, fewer only at the end of the file.
long readFull(int fd, char* buffer, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        long n = readSome(fd, buffer + got, size - got);
        if (n < 0) return -1;
        if (n == 0) break;
        got += std::size_t(n);
    }
    return long(got);
}

bool sameContent(const std::string& a, const std::string& b) {
    Descriptor first(::open(a.c_str(), O_RDONLY | O_CLOEXEC));
    Descriptor second(::open(b.c_str(), O_RDONLY | O_CLOEXEC));
    if (!first.ok() || !second.ok()) return false;
    std::array<char, 65536> x{}, y{};
    for (;;) {
        long n = readFull(first.get(), x.data(), x.size());
        long m = readFull(second.get(), y.data(), y.size());
        if (n < 0 || m < 0 || n != m) return false;
        if (n == 0) return true;
        if (std::memcmp(x.data(), y.data(), std::size_t(n)) != 0) return false;
    }
}

}  // namespace

CopyOutcome copyHostFile(const std::string& from, const std::string& to, bool verify) {
    Descriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat sourceInfo{};
    if (!source.ok() || ::fstat(source.get(), &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode))
        return CopyOutcome::SourceUnreadable;
    struct stat targetInfo{};
    if (::stat(to.c_str(), &targetInfo) == 0 && sameFile(targetInfo, sourceInfo)) return CopyOutcome::SameFile;

    mode_t permissions = sourceInfo.st_mode & 07777;
    Descriptor target(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, permissions));
    if (!target.ok()) return CopyOutcome::TargetUnwritable;
    std::array<char, 65536> buffer{};
    for (;;) {
        long n = readSome(source.get(), buffer.data(), buffer.size());
        if (n < 0) return CopyOutcome::SourceUnreadable;
        if (n == 0) break;
        if (!writeAll(target.get(), buffer.data(), std::size_t(n))) return CopyOutcome::TargetUnwritable;
    }
    // An existing target keeps the mode it had; give it the original's.
    if (::fchmod(target.get(), permissions) != 0 || !target.close()) return CopyOutcome::TargetUnwritable;
    if (verify && !sameContent(from, to)) return CopyOutcome::Differs;
    return CopyOutcome::Copied;
}

}  // namespace vtx
