// The working files of a running program in its protocol folder: the
// recording file "&&&&&&&&.&&&" (the work in progress), the redo file
// "&&&&redo.&&&" (the copy Undo replays from) and a lock file beside them.
// The lock says that a program works in this folder: a second program
// started on the same folder is told so and leaves the first one's files
// alone. The lock is taken on a file of its own because the recording file
// is replaced as a whole whenever a recording starts, and a lock on the old
// file would not pass to the new one.
//
// A recording file found when the lock is taken was left by a run that
// ended without its shut-down: it holds that run's work, which can be
// restored from it.
//
// In a folder others may write to, any of the three names may have been
// put there by someone else: a symbolic link to a file elsewhere, or a
// file of another user. Such a folder is refused; the working files are
// made afresh under their names (never written through what is there) and
// read only when they are the user's own plain files.
#pragma once

#include <string>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/file_lock.h"

namespace vtx {

class FileSystem;

inline constexpr std::string_view kRecordingFileName = "&&&&&&&&.&&&";
inline constexpr std::string_view kRedoFileName = "&&&&redo.&&&";
inline constexpr std::string_view kLockFileName = "&&&&lock.&&&";

// A folder name and a file name joined with "\" where the folder needs one.
std::string joinDosPath(std::string_view folder, std::string_view name);

// Copies a working file byte for byte into the place of another, which is
// replaced only once the copy is complete.
ReplaceResult copyFileOver(FileSystem& files, std::string_view from, std::string_view to, Naming naming);

class WorkingFiles {
public:
    enum class Claim { Claimed, InUse, Refused, Failed };

    WorkingFiles(FileSystem& files, std::string_view protocolFolder);

    std::string recordingFile() const { return joinDosPath(folder_, kRecordingFileName); }
    std::string redoFile() const { return joinDosPath(folder_, kRedoFileName); }

    // Takes the folder for this program. InUse: another running program
    // holds it; Refused: one of the working names is a link, not a plain
    // file, or another user's (`refusedFile`, `refusedOwner`); Failed: the
    // lock file cannot be made (no such folder, no right to write there).
    Claim claim();
    bool claimed() const { return lock_.held(); }
    // A recording file of the user's own was there when the folder was
    // claimed.
    bool recordingLeftBehind() const { return leftBehind_; }
    const std::string& refusedFile() const { return refusedFile_; }
    unsigned refusedOwner() const { return refusedOwner_; }
    // The refused name belongs to another user (else it is a link or no
    // plain file).
    bool refusedAsOtherUsers() const { return refusedOtherUser_; }
    // The refused name is the lock: another user's program works here.
    bool refusedLock() const { return refusedFile_ == lockFile(); }

    // The name is one of the working files (in other capitals, or through
    // another link to the same file, as well).
    bool isWorkingFile(std::string_view dosPath) const;

    // Undo: the recording file copied to the redo file.
    ReplaceResult copyRecordingToRedo() {
        return copyFileOver(files_, recordingFile(), redoFile(), Naming::WorkingFile);
    }
    // Save and Save as: the recording file copied to a derivation file.
    ReplaceResult saveRecordingAs(std::string_view target) {
        return copyFileOver(files_, recordingFile(), target, Naming::NameItself);
    }

    // Shut-down: the working files are removed and the folder is free again.
    void release();
    // An end without the shut-down's save question: the recording stays for
    // the next start to offer back; the folder is free again.
    void releaseKeepingRecording();

private:
    std::string lockFile() const { return joinDosPath(folder_, kLockFileName); }
    void releaseLock();

    FileSystem& files_;
    std::string folder_;
    FileLock lock_;
    bool leftBehind_ = false;
    std::string refusedFile_;
    unsigned refusedOwner_ = 0;
    bool refusedOtherUser_ = false;
};

}  // namespace vtx
