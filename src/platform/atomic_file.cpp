#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host_file_system.h"
#include "platform/program_path.h"

namespace vtx {

namespace {

// The file a name stands for, through symbolic links, so that a link keeps
// pointing at the new content.
std::string linkTarget(const std::string& host) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(host.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : host;
}

std::string randomSuffix(std::mt19937& random) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<int> pick(0, int(sizeof kLetters) - 2);
    std::string suffix;
    for (int i = 0; i < 8; ++i) suffix += kLetters[pick(random)];
    return suffix;
}

// The whole content of a host file; nothing when it cannot be read.
std::optional<std::string> readWhole(const std::string& host) {
    int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[8192];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            bytes.append(buffer, std::size_t(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            int error = errno;
            ::close(fd);
            errno = error;
            return std::nullopt;
        }
    }
    ::close(fd);
    return bytes;
}

// Writes the bytes over the file's old content, outside any fault plan: the
// way back after a failed rewrite in place.
bool overwriteWhole(const std::string& host, std::string_view bytes) {
    int fd = ::open(host.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    bool ok = true;
    while (ok && !bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put > 0) bytes.remove_prefix(std::size_t(put));
        else ok = put < 0 && errno == EINTR;
    }
    ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// The new file gets the old one's owner and group where the process may
// give them (the group alone where it may not give the owner), then its
// mode: changing the owner clears the set-user and set-group bits.
void takeOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0) {
        // Neither could be given: the file stays the process's own.
    }
    ::fchmod(fd, old.st_mode & 07777);
}

void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

AtomicFile::AtomicFile(FileSystem& files, std::string_view dosPath) : files_(files) {
    auto host = files.newHostPath(dosPath);
    if (!host) {
        openError_ = ENOENT;
        return;
    }
    if (files.faults().failCreate) {
        openError_ = EIO;
        return;
    }
    target_ = linkTarget(*host);
    if (files.refusesWrites(target_)) {
        openError_ = EROFS;
        return;
    }
    struct stat old{};
    bool replacing = ::stat(target_.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        openError_ = EISDIR;
        return;
    }
    inPlace_ = replacing && old.st_nlink > 1;
    // The temporary name is hidden and unique, so two programs (or two
    // rewrites) never share it and a search for "*.cfg" does not see it.
    std::string folder = hostFolderOf(target_);
    std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = folder + "/.~123prft-" + randomSuffix(random) + ".tmp";
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0) {
            if (replacing) takeOwnerAndMode(fd, old);
            temporary_ = name;
            file_ = HostFile(fd, HostFile::Mode::Write, &files.faults());
            return;
        }
        if (errno != EEXIST) {
            openError_ = errno;
            return;
        }
    }
    openError_ = EEXIST;
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard() {
    if (file_.isOpen()) file_.close();
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

ReplaceResult AtomicFile::fail(ReplaceStatus status, int error) {
    discard();
    return {status, error};
}

AtomicFile::AtomicFile(FileSystem& files, std::string_view dosPath, Durability durability)
    : AtomicFile(files, dosPath) {
    durability_ = durability;
}

ReplaceResult AtomicFile::commit() {
    if (temporary_.empty()) return {ReplaceStatus::NoTemporaryFile, openError_};
    const bool durable = durability_ == Durability::UntilPowerLoss;
    if (durable ? !file_.sync() : !file_.flush()) return fail(ReplaceStatus::Failed, file_.error());
    if (!file_.close()) return fail(ReplaceStatus::Failed, file_.error());
    if (inPlace_) return commitInPlace();
    if (files_.faults().failRename) return fail(ReplaceStatus::Failed, EIO);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return fail(ReplaceStatus::Failed, errno);
    temporary_.clear();
    // The new name must survive a crash as well as the new content.
    if (durable) syncFolder(hostFolderOf(target_));
    return {};
}

// A file with several names is one file under each of them: a rename would
// give only this name the new content and leave the others on the old. So
// the complete new content, already on the disk in the temporary file, is
// copied into the file itself and read back; when the copy fails or does
// not read back the same, the old content is written back.
ReplaceResult AtomicFile::commitInPlace() {
    std::optional<std::string> fresh = readWhole(temporary_);
    if (!fresh) return fail(ReplaceStatus::Failed, errno);
    std::optional<std::string> old = readWhole(target_);
    if (!old) return fail(ReplaceStatus::Failed, errno);
    int fd = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(ReplaceStatus::Failed, errno);
    HostFile copy(fd, HostFile::Mode::Write, &files_.faults());
    bool written = copy.write(*fresh) && copy.sync();
    written = copy.close() && written;
    int error = copy.error();
    if (written && readWhole(target_) == fresh) {
        discard();
        return {};
    }
    if (!overwriteWhole(target_, *old)) {
        // Neither content is whole in the file: the temporary file, which
        // holds the new content, stays for the user to take.
        temporary_.clear();
    }
    return fail(ReplaceStatus::Failed, error != 0 ? error : EIO);
}

}  // namespace vtx
