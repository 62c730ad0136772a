#include "files/working_files.h"

#include <array>

#include "platform/dos_path.h"
#include "platform/host_file_system.h"
#include "platform/program_path.h"
#include "platform/same_file.h"

namespace vtx {

namespace {

// The same file: one file under two names, or a name that does not exist
// yet in other capitals in the same folder.
bool sameHostFile(const std::string& a, const std::string& b) {
    if (a == b || sameFile(a, b)) return true;
    return sameFile(hostFolderOf(a), hostFolderOf(b)) && namesEqual(hostNameOf(a), hostNameOf(b));
}

}  // namespace

std::string joinDosPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '\\' && path.back() != '/' && path.back() != ':') path += '\\';
    return path + std::string(name);
}

ReplaceResult copyFileOver(FileSystem& files, std::string_view from, std::string_view to, Naming naming) {
    HostFile in = files.openOwnForReading(from);
    if (!in.isOpen()) return {ReplaceStatus::Failed, in.error()};
    AtomicFile out(files, to, naming);
    if (!out.isOpen()) return out.commit();
    std::array<char, 2048> block;
    for (;;) {
        std::size_t n = in.read(block.data(), block.size());
        if (n > 0 && !out.file().write(std::string_view(block.data(), n))) break;
        if (n < block.size()) break;
    }
    if (in.failed() || out.file().failed()) {
        int error = in.failed() ? in.error() : out.file().error();
        out.discard();
        return {ReplaceStatus::Failed, error};
    }
    return out.commit();
}

WorkingFiles::WorkingFiles(FileSystem& files, std::string_view protocolFolder) : files_(files), folder_(protocolFolder) {}

WorkingFiles::Claim WorkingFiles::claim() {
    if (lock_.held()) return Claim::Claimed;
    auto host = files_.newHostPath(lockFile());
    if (!host) return Claim::Failed;
    lock_ = FileLock(*host);
    if (lock_.status() == FileLock::Status::Foreign) {
        refusedFile_ = lockFile();
        refusedOwner_ = lock_.owner();
        refusedOtherUser_ = files_.nameStatus(lockFile()).kind == FileSystem::NameStatus::Kind::OtherUsersFile;
        return Claim::Refused;
    }
    if (lock_.status() == FileLock::Status::InUse) return Claim::InUse;
    if (!lock_.held()) return Claim::Failed;
    for (const std::string& name : {recordingFile(), redoFile()}) {
        FileSystem::NameStatus status = files_.nameStatus(name);
        using Kind = FileSystem::NameStatus::Kind;
        if (status.kind == Kind::Absent || status.kind == Kind::OwnFile) continue;
        refusedFile_ = name;
        refusedOwner_ = status.owner;
        refusedOtherUser_ = status.kind == Kind::OtherUsersFile;
        lock_.removeAndRelease(*host);
        return Claim::Refused;
    }
    leftBehind_ = files_.nameStatus(recordingFile()).kind == FileSystem::NameStatus::Kind::OwnFile;
    if (auto folder = files_.existingHostPath(folder_.empty() ? "." : folder_)) tidyFolder(*folder);
    return Claim::Claimed;
}

bool WorkingFiles::isWorkingFile(std::string_view dosPath) const {
    auto host = files_.newHostPath(dosPath);
    if (!host) return false;
    for (const std::string& name : {recordingFile(), redoFile(), lockFile()}) {
        auto working = files_.newHostPath(name);
        if (working && sameHostFile(*host, *working)) return true;
    }
    return false;
}

void WorkingFiles::releaseLock() {
    if (auto host = files_.newHostPath(lockFile())) lock_.removeAndRelease(*host);
    lock_ = FileLock();
}

void WorkingFiles::release() {
    if (!lock_.held()) return;
    files_.erase(recordingFile());
    files_.erase(redoFile());
    releaseLock();
}

void WorkingFiles::releaseKeepingRecording() {
    if (!lock_.held()) return;
    files_.erase(redoFile());
    releaseLock();
}

}  // namespace vtx
