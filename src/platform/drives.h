// The drive table: the letters under which the program sees host folders.
// A: and B: are the folder of the running program (where the distribution
// medium used to be), C: is the user's home folder; there is no other drive.
// Each drive keeps its own current directory, a host folder at or under its
// root, kept exactly as the host spells it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vtx {

struct Drive {
    char letter = 0;
    std::string root;     // host folder that is the drive's "\"
    std::string current;  // host folder of the drive's current directory
};

class DriveTable {
public:
    static constexpr int kDriveCount = 3;

    // Both folders are absolute host paths without a final "/".
    DriveTable(const std::string& programFolder, const std::string& homeFolder);

    int count() const { return kDriveCount; }
    char lastLetter() const { return char('A' + kDriveCount - 1); }

    // The drive of a letter in either case; nullptr for a letter that names
    // no drive.
    Drive* find(char letter);
    const Drive* find(char letter) const;

    // The drive whose root holds a host path, C: before A: (an installed
    // system usually lives in the home folder); nullptr when none does.
    const Drive* driveOf(std::string_view hostPath) const;

    // A host path at or under a drive's root as the program shows it:
    // "C:\VERITRAX\LOGDATA" ("C:\" for the root itself), in code page 866.
    static std::string dosForm(const Drive& drive, std::string_view hostPath);

private:
    std::array<Drive, kDriveCount> drives_;
};

// Whether a host path is `root` itself or lies beneath it.
bool isUnderHostFolder(std::string_view path, std::string_view root);

}  // namespace vtx
