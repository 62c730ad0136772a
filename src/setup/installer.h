// The installer: asks for the source drive and the four folders of an
// installation, makes the folders that are missing, writes the first
// configuration file and copies the distribution, then removes its own copy
// from the installed folder. A line-oriented dialogue on the 80 × 25 screen:
// the title on line 1, everything else in a window from line 4 down.
//
// Every way it ends — installed, declined, or a failure — is an ending of
// its own with its lines on the screen; the program's exit code is 0 in
// every case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "setup/install_commands.h"
#include "tui/kit.h"

namespace vtx {

class FileSystem;

struct InstallFolders {
    std::string source = "A:";
    std::string program = "C:\\VERITRAX";
    std::string logic;     // default: program + "\LOGDATA"
    std::string exportTo;  // default: program + "\EXPORT"
    std::string protocol;  // default: program + "\PROTOCOL"
};

struct InstallOutcome {
    bool complete = false;
    // The lines of the last screen ("Installation complete." …, or the
    // abort's lines), for the terminal once the screen is given back.
    std::vector<std::string> lastLines;
};

// The 21 lines of the configuration file written for these folders.
std::vector<std::string> configurationLines(const InstallFolders& folders);

// The LaTeX document for exported derivations, in the distribution's
// LOGDATA; the installation has it in the export folder as well.
inline constexpr std::string_view kExportDocument = "derivdoc.tex";

// The copy and erase commands of an installation, in their order: the
// distribution's three folders, the export document, the installer's erasure.
std::vector<InstallCommand> installationCommands(const InstallFolders& folders);

// A typed folder name as the installer keeps it: blanks trimmed from both
// ends, and a final "\" dropped (with the blanks before it).
std::string tidyFolderName(std::string name);

class Installer {
public:
    Installer(Kit& kit, FileSystem& files) : kit_(kit), files_(files) {}

    InstallOutcome run();
    const InstallFolders& folders() const { return folders_; }

private:
    // How a step ended: on to the next one, or the abort's first line.
    enum class Step { Go, Declined, CannotCreate, CannotCopy };

    void readSource();
    Step askFolder(int row, const char* prompt, std::string& name, std::string defaultName);
    Step enterOrCreate(const std::string& name);
    bool writeConfiguration();
    Step runCommands();

    InstallOutcome abort(std::vector<std::string> lines);
    InstallOutcome finish();
    void writeRow(int row, std::string_view text);
    void clearRow(int row);
    char readCapital();

    Kit& kit_;
    FileSystem& files_;
    InstallFolders folders_;
    std::string failedFile_;
};

}  // namespace vtx
