// The program's view of the host's files, in place of the DOS file
// services: DOS paths resolved through the drive table and the current
// directories; files opened, created, appended to, erased and renamed;
// folders made and entered; the number of drives; the program's own path.
//
// Resolving a path: "\" and "/" both separate; every part is matched against
// what exists without regard to capitals (an exact spelling wins, then the
// first match by name), so "NL8.FNT", "nl8.fnt" and "logd\NEC.VTX" find the
// files that exist; a new file or folder is made with the name as written.
// A path beginning with "/" is a host path and does not go through the
// drive table. ".." never climbs above the root of its drive. Names never
// pass through a shell, and a name holding a NUL byte names nothing.
//
// Installed for the whole system, the program sees its shared data folder
// as A: and B: (its distribution medium) and never writes there: creating,
// changing, erasing or renaming a file and making a folder under it fail as
// on a read-only disk, for root as for anyone.
//
// One object per program: it holds the drive table and the current drive
// and directories (the process's own working folder is never changed), and
// the fault plan through which tests make reads, writes or renames fail.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/drives.h"
#include "platform/fault_injection.h"
#include "platform/host_file.h"
#include "platform/program_path.h"

namespace vtx {

// The login name of a host user, or the number where it has none.
std::string hostUserName(unsigned uid);

class FileSystem {
public:
    explicit FileSystem(const HostPlaces& places);
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // The host path of an existing file or folder; empty when something on
    // the way does not exist.
    std::optional<std::string> existingHostPath(std::string_view dosPath) const;
    // The host path under which a file or folder of this name is created:
    // every folder on the way must exist; the last part is an existing entry
    // of that name in any capitals, else the name as written. Empty when a
    // folder is missing, the name cannot be a file name (wildcards,
    // control bytes) or it lies in the shared data folder.
    std::optional<std::string> newHostPath(std::string_view dosPath) const;

    bool fileExists(std::string_view dosPath) const;
    bool directoryExists(std::string_view dosPath) const;

    HostFile openForReading(std::string_view dosPath);
    // One of the program's own working files: never through a symbolic
    // link, and only a plain file that belongs to the user the program
    // runs as (ELOOP, EPERM otherwise).
    HostFile openOwnForReading(std::string_view dosPath);
    // What the name itself is (a link is not followed), and whose.
    struct NameStatus {
        enum class Kind { Absent, OwnFile, Link, NotAFile, OtherUsersFile };
        Kind kind = Kind::Absent;
        unsigned owner = 0;
    };
    NameStatus nameStatus(std::string_view dosPath) const;
    // For a name that is a symbolic link: the host path of the file it
    // leads to, in the program's form; empty for any other name.
    std::optional<std::string> linkDestination(std::string_view dosPath) const;
    // An existing file that the user may not write, or that is marked
    // read-only for everyone.
    bool readOnly(std::string_view dosPath) const;
    // Creates the file, or empties the existing one.
    HostFile create(std::string_view dosPath);
    // Opens for writing at the end, creating the file if it does not exist.
    HostFile openForAppending(std::string_view dosPath);
    // Removes a file (never a folder).
    bool erase(std::string_view dosPath);
    // Gives a file a new name; fails when the new name exists already.
    bool rename(std::string_view from, std::string_view to);

    int driveCount() const { return drives_.count(); }
    char lastDrive() const { return drives_.lastLetter(); }
    // The current drive; 0 while the current directory is a host folder
    // outside every drive.
    char currentDrive() const { return currentDrive_; }
    // The current directory of a drive ("C:\VERITRAX", "C:\" at its root),
    // of the current drive for 0; empty for a letter that names no drive.
    std::string currentDirectory(char drive = 0) const;
    // Enters a folder. It becomes the current directory of its drive, and
    // that drive becomes the current drive (so "A:\DISK" also selects A:).
    bool changeDirectory(std::string_view dosPath);
    bool makeDirectory(std::string_view dosPath, unsigned mode = 0777);
    // The current directory as a host folder, for starting other programs
    // in it.
    std::string hostCurrentDirectory() const;

    // The running program in DOS form: "A:\veritrax" (A: is its folder, or
    // its shared data folder), and that folder with a final "\", "A:\".
    std::string programPath() const;
    std::string programDirectory() const;
    // The host folder of the program file itself, where its companion
    // programs are (empty when unknown).
    const std::string& programHostFolder() const { return programHostFolder_; }

    // A system installation: the user's own folders (host paths, see
    // HostPlaces); both empty otherwise.
    bool systemInstallation() const { return !readOnlyFolder_.empty(); }
    const std::string& userConfigFolder() const { return userConfigFolder_; }
    const std::string& userDataFolder() const { return userDataFolder_; }
    // A host path as the program writes it: on its drive where one holds it
    // ("C:\.config\veritrax"), else the host path itself, in code page 866.
    std::string dosPathOf(std::string_view hostPath) const;
    // Whether a host path lies in the shared data folder no one writes to.
    bool refusesWrites(const std::string& hostPath) const;

    FaultInjection& faults() { return faults_; }

private:
    struct Resolution {
        std::string host;
        bool exists = false;
        int error = 0;
        // What the path names (st_mode, symbolic links followed), as the
        // resolution saw it; 0 when it does not exist.
        unsigned mode = 0;
    };
    FileSystem(const HostPlaces& places, const std::string& workingAsGiven);
    FileSystem(const HostPlaces& places, const std::string& workingAsGiven, const std::string& working);
    Resolution resolve(std::string_view dosPath, bool forNew) const;
    HostFile openHost(std::string_view dosPath, bool forNew, int flags, HostFile::Mode mode);

    DriveTable drives_;
    char currentDrive_ = 0;
    std::string hostCurrent_;  // the current directory while currentDrive_ is 0
    std::string programName_;
    std::string programHostFolder_;
    std::string readOnlyFolder_;
    std::string userConfigFolder_;
    std::string userDataFolder_;
    FaultInjection faults_;
};

}  // namespace vtx
