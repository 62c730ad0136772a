// Replacing a file only once its new content is complete. The content is
// written to a temporary file with a name of its own in the same folder,
// flushed to the disk, and only then renamed over the old file, in one
// step; the new file keeps the old one's mode, and its owner and group
// where the process may set them. A file with several hard links is not
// renamed over (its other names would keep the old content): the new
// content, complete on the disk beside it, is copied into it under a
// journal that names the file, read back and compared; the old content is
// written back when that fails. A failure at any point, or an AtomicFile
// dropped without `commit`, takes the temporary file away and leaves the
// old file as it was, byte for byte. Every file the program rewrites goes
// through here.
//
// A process killed during a replacement leaves its temporary file (and,
// in the middle of a copy in place, its journal). The next replacement in
// that folder, or `tidyFolder` at start-up, finishes an interrupted copy
// from the complete new content and removes the user's stale temporary
// files; a file another living program is still writing is left alone.
#pragma once

#include <string>
#include <string_view>

#include "platform/host_file.h"

namespace vtx {

class FileSystem;

enum class ReplaceStatus {
    Done,             // the file holds the new content (or there was nothing to change)
    NoTemporaryFile,  // the temporary file could not be made; nothing was written
    Failed,           // reading, writing, flushing or renaming failed; the old file is untouched
    Refused,          // the name is a symbolic link, or another user's working file; nothing was written
};

struct ReplaceResult {
    ReplaceStatus status = ReplaceStatus::Done;
    int hostError = 0;  // the host's error number of the failure, when known

    bool ok() const { return status == ReplaceStatus::Done; }
};

// How the name to replace is taken.
enum class Naming {
    // Through symbolic links, so that a link keeps pointing at the new
    // content (the configuration, alias files, the export).
    ThroughLinks,
    // The name itself: a link found there is refused. For a name the user
    // chose and was asked about, which someone may have made a link since.
    NameItself,
    // One of the program's own working files: a link or a file of another
    // user there is refused; it is never rewritten in place, and it only has
    // to outlive the program, not the machine, so the disk is not waited for.
    WorkingFile,
};

class AtomicFile {
public:
    // Prepares the replacement of `dosPath` (which need not exist yet; its
    // folder must). When the temporary file cannot be made, `isOpen` is
    // false and `commit` returns NoTemporaryFile (Refused for a name that
    // `naming` does not allow).
    AtomicFile(FileSystem& files, std::string_view dosPath, Naming naming = Naming::ThroughLinks);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    bool isOpen() const { return file_.isOpen(); }
    // The temporary file, for writing the new content.
    HostFile& file() { return file_; }

    // Flushes the new content to the disk and puts it in the old file's
    // place. Anything but Done leaves the old file as it was.
    ReplaceResult commit();
    // The same for a working file that is written on: the open file, now
    // under the working name, is handed to `kept` (a file that cannot have
    // been replaced by anything else in between).
    ReplaceResult commitKeepingOpen(HostFile& kept);
    // Gives up: the temporary file is removed, the old file stays.
    void discard();

private:
    ReplaceResult fail(ReplaceStatus status, int error);
    ReplaceResult renameIntoPlace();
    ReplaceResult commitInPlace();
    bool writeJournal();
    void releaseLock();

    FileSystem& files_;
    HostFile file_;
    std::string target_;     // host path the new content goes to
    std::string temporary_;  // host path of the temporary file while it exists
    std::string journal_;    // host path of the journal of a copy in place while it exists
    int lockFd_ = -1;        // holds the temporary file's lock until the replacement is over
    int openError_ = 0;
    ReplaceStatus openStatus_ = ReplaceStatus::NoTemporaryFile;
    Naming naming_ = Naming::ThroughLinks;
    bool inPlace_ = false;   // the old file has other names: rewritten in place
};

// Finishes the copies in place that a killed process left in a host
// folder and removes the user's own stale temporary files there.
void tidyFolder(const std::string& hostFolder);

}  // namespace vtx
