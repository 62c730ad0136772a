#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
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
    struct stat old{};
    bool replacing = ::stat(target_.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        openError_ = EISDIR;
        return;
    }
    // The temporary name is hidden and unique, so two programs (or two
    // rewrites) never share it and a search for "*.cfg" does not see it.
    std::string folder = hostFolderOf(target_);
    std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = folder + "/.~123prft-" + randomSuffix(random) + ".tmp";
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0) {
            if (replacing) ::fchmod(fd, old.st_mode & 07777);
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

ReplaceResult AtomicFile::commit() {
    if (temporary_.empty()) return {ReplaceStatus::NoTemporaryFile, openError_};
    if (!file_.sync()) return fail(ReplaceStatus::Failed, file_.error());
    if (!file_.close()) return fail(ReplaceStatus::Failed, file_.error());
    if (files_.faults().failRename) return fail(ReplaceStatus::Failed, EIO);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return fail(ReplaceStatus::Failed, errno);
    temporary_.clear();
    // The new name must survive a crash as well as the new content.
    syncFolder(hostFolderOf(target_));
    return {};
}

}  // namespace vtx
