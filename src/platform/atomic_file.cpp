#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host_file_folder.h"
#include "platform/host_file_system.h"
#include "platform/program_path.h"

namespace vtx {

namespace {

// Temporary files are hidden and unique, so two programs (or two rewrites)
// never share one and a search for "*.cfg" does not see them. A journal
// has the name of its temporary file with another ending.
constexpr std::string_view kTemporaryPrefix = ".~123prft-";
constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr std::string_view kJournalEnd = ".job";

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

std::string journalOf(const std::string& temporary) {
    return temporary.substr(0, temporary.size() - kTemporaryEnd.size()) + std::string(kJournalEnd);
}

// The whole content of a host file, never through a link; nothing when it
// cannot be read.
std::optional<std::string> readWhole(const std::string& host) {
    int fd = ::open(host.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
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

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put > 0) bytes.remove_prefix(std::size_t(put));
        else if (put == 0 || errno != EINTR) return false;
    }
    return true;
}

// Writes the bytes over the file's content without emptying it first, so
// that until the last step the file holds at least as much as before, and
// waits for the disk. Through the fault plan when one is given.
bool overwriteInPlace(const std::string& host, const std::string& bytes, FaultInjection* faults) {
    int fd = ::open(host.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    HostFile copy(fd, HostFile::Mode::Write, faults);
    bool ok = copy.write(bytes) && copy.flush();
    if (ok && faults) faults->step();
    ok = ok && ::ftruncate(fd, off_t(bytes.size())) == 0 && copy.sync();
    return copy.close() && ok;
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

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The target a complete journal names (a name in the journal's own folder);
// nothing for a journal cut short by a crash.
std::optional<std::string> journalTarget(const std::string& journal) {
    std::optional<std::string> text = readWhole(journal);
    if (!text || text->size() < 2 || text->back() != '\n') return std::nullopt;
    std::string name = text->substr(0, text->size() - 1);
    if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) return std::nullopt;
    return name;
}

bool ownRegularFile(const std::string& host) {
    struct stat st{};
    return ::lstat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// One temporary file that no living writer holds: an interrupted copy in
// place is finished from it, then it goes.
void tidyTemporary(const std::string& folder, const std::string& temporary) {
    if (!ownRegularFile(temporary)) return;
    int fd = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);  // a program is writing it
        return;
    }
    const std::string journal = journalOf(temporary);
    bool finished = true;
    if (ownRegularFile(journal)) {
        if (std::optional<std::string> name = journalTarget(journal)) {
            std::optional<std::string> fresh = readWhole(temporary);
            const std::string target = folder + "/" + *name;
            finished = fresh && overwriteInPlace(target, *fresh, nullptr) && readWhole(target) == fresh;
        }
        if (finished) ::unlink(journal.c_str());
    }
    if (finished) ::unlink(temporary.c_str());
    ::close(fd);
}

}  // namespace

void tidyFolder(const std::string& hostFolder) {
    HostFolderReader reader(hostFolder);
    std::string_view name;
    while (reader.next(name)) {
        if (!name.starts_with(kTemporaryPrefix)) continue;
        const std::string path = hostFolder + "/" + std::string(name);
        if (endsWith(name, kTemporaryEnd)) {
            tidyTemporary(hostFolder, path);
        } else if (endsWith(name, kJournalEnd)) {
            // A journal without its temporary file: the copy was finished.
            const std::string temporary = path.substr(0, path.size() - kJournalEnd.size()) + std::string(kTemporaryEnd);
            struct stat st{};
            if (ownRegularFile(path) && ::lstat(temporary.c_str(), &st) != 0) ::unlink(path.c_str());
        }
    }
}

AtomicFile::AtomicFile(FileSystem& files, std::string_view dosPath, Naming naming) : files_(files), naming_(naming) {
    auto host = files.newHostPath(dosPath);
    if (!host) {
        openError_ = ENOENT;
        return;
    }
    if (files.faults().failCreate) {
        openError_ = EIO;
        return;
    }
    target_ = naming == Naming::ThroughLinks ? linkTarget(*host) : *host;
    if (files.refusesWrites(target_)) {
        openError_ = EROFS;
        return;
    }
    struct stat old{};
    bool replacing = (naming == Naming::ThroughLinks ? ::stat(target_.c_str(), &old) : ::lstat(target_.c_str(), &old)) == 0;
    const bool foreign = naming == Naming::WorkingFile && replacing && old.st_uid != ::geteuid();
    if (replacing && (S_ISLNK(old.st_mode) || foreign)) {
        openStatus_ = ReplaceStatus::Refused;
        openError_ = foreign ? EPERM : ELOOP;
        return;
    }
    if (replacing && !S_ISREG(old.st_mode)) {
        openError_ = EISDIR;
        return;
    }
    inPlace_ = replacing && old.st_nlink > 1 && naming != Naming::WorkingFile;
    std::string folder = hostFolderOf(target_);
    tidyFolder(folder);
    std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = folder + "/" + std::string(kTemporaryPrefix) + randomSuffix(random) + std::string(kTemporaryEnd);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0) {
            // Held until the replacement is over: a tidy-up leaves it alone.
            ::flock(fd, LOCK_EX | LOCK_NB);
            lockFd_ = ::dup(fd);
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
    if (!journal_.empty()) ::unlink(journal_.c_str());
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    journal_.clear();
    temporary_.clear();
    releaseLock();
}

void AtomicFile::releaseLock() {
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

ReplaceResult AtomicFile::fail(ReplaceStatus status, int error) {
    discard();
    return {status, error};
}

ReplaceResult AtomicFile::commit() {
    if (temporary_.empty()) return {openStatus_, openError_};
    const bool durable = naming_ != Naming::WorkingFile;
    if (durable ? !file_.sync() : !file_.flush()) return fail(ReplaceStatus::Failed, file_.error());
    if (!file_.close()) return fail(ReplaceStatus::Failed, file_.error());
    if (inPlace_) return commitInPlace();
    ReplaceResult done = renameIntoPlace();
    releaseLock();
    return done;
}

ReplaceResult AtomicFile::commitKeepingOpen(HostFile& kept) {
    if (temporary_.empty()) return {openStatus_, openError_};
    if (!file_.flush()) return fail(ReplaceStatus::Failed, file_.error());
    ReplaceResult done = renameIntoPlace();
    if (done.ok()) kept = std::move(file_);
    releaseLock();
    return done;
}

ReplaceResult AtomicFile::renameIntoPlace() {
    files_.faults().step();
    if (files_.faults().failRename) return fail(ReplaceStatus::Failed, EIO);
    // A rename replaces the name's own entry: a link put there since the
    // name was looked at is replaced, never followed.
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return fail(ReplaceStatus::Failed, errno);
    temporary_.clear();
    // The new name must survive a crash as well as the new content.
    if (naming_ != Naming::WorkingFile) syncFolder(hostFolderOf(target_));
    return {};
}

// A file with several names is one file under each of them: a rename would
// give only this name the new content and leave the others on the old. So
// the complete new content, already on the disk in the temporary file, is
// copied into the file itself under a journal naming it, and read back.
// Killed at any instant, the program leaves the old content whole, or the
// journal and the new content from which the next tidy-up completes the
// copy. A copy that fails or does not read back the same is undone.
ReplaceResult AtomicFile::commitInPlace() {
    std::optional<std::string> fresh = readWhole(temporary_);
    if (!fresh) return fail(ReplaceStatus::Failed, errno);
    std::optional<std::string> old = readWhole(target_);
    if (!old) return fail(ReplaceStatus::Failed, errno);
    FaultInjection& faults = files_.faults();
    if (!writeJournal()) return fail(ReplaceStatus::Failed, errno != 0 ? errno : EIO);
    bool written = overwriteInPlace(target_, *fresh, &faults);
    int error = written ? 0 : (errno != 0 ? errno : EIO);
    if (written && readWhole(target_) == fresh) {
        faults.step();
        discard();
        return {};
    }
    if (!overwriteInPlace(target_, *old, nullptr)) {
        // Neither content is whole in the file: the journal and the new
        // content stay, and the next tidy-up in this folder completes it.
        journal_.clear();
        temporary_.clear();
    }
    return fail(ReplaceStatus::Failed, error);
}

// The journal holds the target's name and a line end; only a journal that
// reached the disk whole names a copy to be finished.
bool AtomicFile::writeJournal() {
    FaultInjection& faults = files_.faults();
    const std::string journal = journalOf(temporary_);
    faults.step();
    int fd = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) return false;
    journal_ = journal;
    bool ok = faults.allowWrite() && writeAll(fd, hostNameOf(target_) + "\n");
    faults.step();
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) syncFolder(hostFolderOf(target_));
    return ok;
}

}  // namespace vtx
