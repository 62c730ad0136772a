#include "platform/host_file_system.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos_path.h"
#include "platform/host_file_folder.h"
#include "text/cp866.h"

namespace vtx {

namespace {

std::string canonicalFolder(std::string_view path, std::string_view base) {
    std::string normal = normalHostPath(path, base);
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(normal.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : normal;
}

// A canonical folder, taken from one found already when the path is the same.
std::string canonicalAs(const std::string& path, const std::string& knownPath, const std::string& knownCanonical) {
    return path == knownPath ? knownCanonical : canonicalFolder(path, "/");
}

std::string joinHost(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty() || path.back() != '/') path += '/';
    path.append(name);
    return path;
}

bool isFolder(const std::string& host) {
    struct stat st{};
    return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// What an entry is, following a symbolic link; 0 for a link that leads
// nowhere. `linkStat` is the entry's own lstat.
mode_t followedMode(const std::string& host, const struct stat& linkStat) {
    if (!S_ISLNK(linkStat.st_mode)) return linkStat.st_mode;
    struct stat st{};
    return ::stat(host.c_str(), &st) == 0 ? st.st_mode : 0;
}

// A host name that code page 866 spells exactly (so the program can name it).
std::optional<std::string> cp866Spelling(std::string_view hostName) {
    std::string spelling = utf8ToCp866(hostName);
    if (cp866ToUtf8(spelling) != hostName) return std::nullopt;
    return spelling;
}

// An entry of a folder: its host name and what it is (links followed).
struct Entry {
    std::string name;
    mode_t mode = 0;
};

// The entry of `folder` that `part` names: the exact spelling if it exists,
// otherwise the first name (in byte order) that is equal without regard to
// capitals.
std::optional<Entry> matchEntry(const std::string& folder, std::string_view part) {
    std::string exact = cp866ToUtf8(part);
    std::string host = joinHost(folder, exact);
    struct stat st{};
    if (::lstat(host.c_str(), &st) == 0) return Entry{exact, followedMode(host, st)};
    // A name without letters has no other spelling: the folder need not be
    // read to know it is not there.
    if (errno == ENOENT && !hasCaseVariants(part)) return std::nullopt;
    HostFolderReader reader(folder);
    std::optional<std::string> best;
    std::string_view name;
    while (reader.next(name)) {
        auto spelling = cp866Spelling(name);
        if (!spelling || !namesEqual(*spelling, part)) continue;
        if (!best || name < *best) best = std::string(name);
    }
    if (!best) return std::nullopt;
    host = joinHost(folder, *best);
    mode_t mode = ::stat(host.c_str(), &st) == 0 ? st.st_mode : 0;
    return Entry{*best, mode};
}

// The folder that is A: and B:: the shared data of a system installation,
// else the program's own folder, else the working folder.
std::string mediumFolder(const HostPlaces& places, const std::string& working) {
    if (!places.dataFolder.empty()) return normalHostPath(places.dataFolder, working);
    if (places.executable.empty()) return working;
    return hostFolderOf(normalHostPath(places.executable, working));
}

bool usableNewName(std::string_view part) {
    for (char c : part)
        if (std::uint8_t(c) < 32 || c == '*' || c == '?') return false;
    return true;
}

}  // namespace

std::string hostUserName(unsigned uid) {
    struct passwd entry{};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(uid_t(uid), &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
    return std::to_string(uid);
}

FileSystem::FileSystem(const HostPlaces& places)
    : FileSystem(places, places.workingFolder.empty() ? "/" : normalHostPath(places.workingFolder, "/")) {}

// `working` is the working folder as given, made absolute; the program's
// folder and the home folder are often the same folder, which is then
// looked up on the host only once.
FileSystem::FileSystem(const HostPlaces& places, const std::string& workingAsGiven)
    : FileSystem(places, workingAsGiven, canonicalFolder(workingAsGiven, "/")) {}

FileSystem::FileSystem(const HostPlaces& places, const std::string& workingAsGiven, const std::string& working)
    : drives_(canonicalAs(mediumFolder(places, working), workingAsGiven, working),
              places.home.empty() ? working : canonicalAs(normalHostPath(places.home, working), workingAsGiven, working)),
      programName_(utf8ToCp866(hostNameOf(places.executable))),
      programHostFolder_(places.executable.empty() ? std::string() : hostFolderOf(normalHostPath(places.executable, working))),
      readOnlyFolder_(places.dataFolder.empty() ? std::string() : drives_.find('A')->root),
      userConfigFolder_(places.userConfigFolder),
      userDataFolder_(places.userDataFolder) {
    if (const Drive* drive = drives_.driveOf(working)) {
        drives_.find(drive->letter)->current = working;
        currentDrive_ = drive->letter;
    } else {
        hostCurrent_ = working;
    }
}

FileSystem::Resolution FileSystem::resolve(std::string_view dosPath, bool forNew) const {
    if (dosPath.empty()) return {{}, false, ENOENT};
    DosPath path = parseDosPath(dosPath);
    std::string folder;
    std::string floor = "/";
    if (path.drive) {
        const Drive* drive = drives_.find(path.drive);
        if (!drive) return {{}, false, ENOENT};
        floor = drive->root;
        folder = path.rooted ? drive->root : drive->current;
    } else if (path.host) {
        folder = "/";
    } else {
        const Drive* drive = currentDrive_ ? drives_.find(currentDrive_) : nullptr;
        if (drive) floor = drive->root;
        folder = path.rooted ? floor : drive ? drive->current : hostCurrent_;
    }
    bool exists = true;
    mode_t mode = 0;  // of the last entry looked up, or of the folder named
    for (std::size_t i = 0; i < path.parts.size(); ++i) {
        const std::string& part = path.parts[i];
        bool last = i + 1 == path.parts.size();
        if (part.find('\0') != std::string::npos) return {{}, false, EINVAL};
        if (part == ".") continue;
        if (part == "..") {
            if (folder != floor) folder = hostFolderOf(folder);
            continue;
        }
        std::optional<Entry> entry = matchEntry(folder, part);
        if (!entry) {
            if (!last || !forNew) return {{}, false, ENOENT};
            if (!usableNewName(part)) return {{}, false, EINVAL};
            entry = Entry{cp866ToUtf8(part), 0};
            exists = false;
        }
        folder = joinHost(folder, entry->name);
        mode = entry->mode;
        if (!last && !S_ISDIR(mode)) return {{}, false, ENOTDIR};
    }
    if (exists && mode == 0) {
        // No entry was looked up: the path names the folder it starts from.
        struct stat st{};
        if (::stat(folder.c_str(), &st) == 0) mode = st.st_mode;
    }
    return {folder, exists, 0, exists ? mode : 0};
}

std::optional<std::string> FileSystem::existingHostPath(std::string_view dosPath) const {
    Resolution found = resolve(dosPath, false);
    if (found.error) return std::nullopt;
    return found.host;
}

std::optional<std::string> FileSystem::newHostPath(std::string_view dosPath) const {
    Resolution found = resolve(dosPath, true);
    if (found.error || refusesWrites(found.host)) return std::nullopt;
    return found.host;
}

bool FileSystem::fileExists(std::string_view dosPath) const {
    Resolution found = resolve(dosPath, false);
    return !found.error && S_ISREG(found.mode);
}

bool FileSystem::directoryExists(std::string_view dosPath) const {
    Resolution found = resolve(dosPath, false);
    return !found.error && S_ISDIR(found.mode);
}

// By the name as resolved, and by where its folder really is, so that no
// link elsewhere leads into the data folder either.
bool FileSystem::refusesWrites(const std::string& hostPath) const {
    if (readOnlyFolder_.empty()) return false;
    if (isUnderHostFolder(hostPath, readOnlyFolder_)) return true;
    return isUnderHostFolder(canonicalFolder(hostFolderOf(hostPath), "/"), readOnlyFolder_);
}

HostFile FileSystem::openHost(std::string_view dosPath, bool forNew, int flags, HostFile::Mode mode) {
    Resolution found = resolve(dosPath, forNew);
    if (found.error) return HostFile(found.error);
    if ((flags & O_ACCMODE) != O_RDONLY && refusesWrites(found.host)) return HostFile(EROFS);
    if ((flags & O_TRUNC) && faults_.failCreate) return HostFile(EIO);
    // Opened without blocking, so that a named pipe in the way cannot hang
    // the program; only plain files are read (a device may never end), and
    // plain files and devices written.
    int fd = ::open(found.host.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return HostFile(errno);
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || (S_ISCHR(st.st_mode) && mode == HostFile::Mode::Write))) {
        int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return HostFile(error);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return HostFile(fd, mode, &faults_);
}

HostFile FileSystem::openForReading(std::string_view dosPath) {
    return openHost(dosPath, false, O_RDONLY, HostFile::Mode::Read);
}

HostFile FileSystem::openOwnForReading(std::string_view dosPath) {
    Resolution found = resolve(dosPath, false);
    if (found.error) return HostFile(found.error);
    int fd = ::open(found.host.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return HostFile(errno);
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return HostFile(EPERM);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return HostFile(fd, HostFile::Mode::Read, &faults_);
}

FileSystem::NameStatus FileSystem::nameStatus(std::string_view dosPath) const {
    using Kind = NameStatus::Kind;
    Resolution found = resolve(dosPath, true);
    struct stat st{};
    if (found.error || ::lstat(found.host.c_str(), &st) != 0) return {};
    Kind kind = S_ISLNK(st.st_mode)           ? Kind::Link
                : !S_ISREG(st.st_mode)        ? Kind::NotAFile
                : st.st_uid != ::geteuid()    ? Kind::OtherUsersFile
                                              : Kind::OwnFile;
    return {kind, unsigned(st.st_uid)};
}

std::optional<std::string> FileSystem::linkDestination(std::string_view dosPath) const {
    if (nameStatus(dosPath).kind != NameStatus::Kind::Link) return std::nullopt;
    Resolution found = resolve(dosPath, true);
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(found.host.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return utf8ToCp866(real.get());
}

bool FileSystem::readOnly(std::string_view dosPath) const {
    Resolution found = resolve(dosPath, false);
    struct stat st{};
    if (found.error || ::stat(found.host.c_str(), &st) != 0) return false;
    return ::access(found.host.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0;
}

HostFile FileSystem::create(std::string_view dosPath) {
    return openHost(dosPath, true, O_WRONLY | O_CREAT | O_TRUNC, HostFile::Mode::Write);
}

HostFile FileSystem::openForAppending(std::string_view dosPath) {
    return openHost(dosPath, true, O_WRONLY | O_CREAT | O_APPEND, HostFile::Mode::Write);
}

bool FileSystem::erase(std::string_view dosPath) {
    Resolution found = resolve(dosPath, false);
    if (found.error || refusesWrites(found.host)) return false;
    struct stat st{};
    if (::lstat(found.host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(found.host.c_str()) == 0;
}

bool FileSystem::rename(std::string_view from, std::string_view to) {
    Resolution source = resolve(from, false);
    Resolution target = resolve(to, true);
    if (source.error || target.error || target.exists) return false;
    if (refusesWrites(source.host) || refusesWrites(target.host)) return false;
    if (faults_.failRename) return false;
    if (::renameat2(AT_FDCWD, source.host.c_str(), AT_FDCWD, target.host.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // A host file system without the no-replace rename: the check above
    // has already made sure that the new name is free.
    if (errno != EINVAL && errno != ENOSYS) return false;
    return ::rename(source.host.c_str(), target.host.c_str()) == 0;
}

std::string FileSystem::currentDirectory(char drive) const {
    if (drive == 0) {
        if (currentDrive_ == 0) return utf8ToCp866(hostCurrent_);
        drive = currentDrive_;
    }
    const Drive* found = drives_.find(drive);
    if (!found) return {};
    return DriveTable::dosForm(*found, found->current);
}

bool FileSystem::changeDirectory(std::string_view dosPath) {
    Resolution found = resolve(dosPath, false);
    if (found.error || !isFolder(found.host)) return false;
    DosPath path = parseDosPath(dosPath);
    Drive* drive = nullptr;
    if (path.drive) {
        drive = drives_.find(path.drive);
    } else if (!path.host && currentDrive_) {
        drive = drives_.find(currentDrive_);
    } else if (const Drive* owner = drives_.driveOf(found.host)) {
        drive = drives_.find(owner->letter);
    }
    if (drive && isUnderHostFolder(found.host, drive->root)) {
        drive->current = found.host;
        currentDrive_ = drive->letter;
    } else {
        currentDrive_ = 0;
        hostCurrent_ = found.host;
    }
    return true;
}

bool FileSystem::makeDirectory(std::string_view dosPath, unsigned mode) {
    Resolution found = resolve(dosPath, true);
    if (found.error || found.exists || refusesWrites(found.host)) return false;
    return ::mkdir(found.host.c_str(), mode_t(mode)) == 0;
}

std::string FileSystem::dosPathOf(std::string_view hostPath) const {
    if (const Drive* drive = drives_.driveOf(hostPath); drive && drive->letter == 'C')
        return DriveTable::dosForm(*drive, hostPath);
    return utf8ToCp866(hostPath);
}

std::string FileSystem::hostCurrentDirectory() const {
    if (currentDrive_ == 0) return hostCurrent_;
    return drives_.find(currentDrive_)->current;
}

std::string FileSystem::programPath() const { return programDirectory() + programName_; }

std::string FileSystem::programDirectory() const { return "A:\\"; }

}  // namespace vtx
