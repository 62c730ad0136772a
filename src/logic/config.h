// The configuration file "veritrax.cfg": where the system's files are, the
// user's preferences, the screen font files and the list of printer
// drivers. The installer writes its first version; the interactive program
// reads all four sections once at start-up and writes back the two it owns,
// "Files" and "Preferences", when asked and (if the user wants it) at exit.
//
// Configuration is the plain record of the settings. Whoever owns the
// program's state (the shell, the installer) holds one, made by
// defaultConfiguration and filled by loadConfiguration.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"

namespace vtx {

class FileSystem;

// The name under which the program opens its configuration, in the current
// directory (the installer creates it as "VERITRAX.CFG"; names are found
// without regard to capitals).
inline constexpr std::string_view kConfigFileName = "veritrax.cfg";

inline constexpr std::size_t kMaxPathSetting = 79;       // file paths and font names
inline constexpr std::size_t kMaxDirectorySetting = 67;  // "Logic Dir", "Protocol Dir", the program's folder
inline constexpr std::size_t kMaxDriverProgram = 12;
inline constexpr std::size_t kMaxDriverDescription = 40;
inline constexpr int kMaxPrinterDrivers = 10;

struct PrinterDriver {
    std::string program;      // file name of the driver program
    std::string description;  // shown when a printer is chosen
};

// The drivers the installer writes into "Printer Drives" (setup writes
// these lines itself), and so the list of a program whose configuration
// gives no such section: the bundled installation prints with nothing set.
struct InstalledPrinterDriver {
    std::string_view program;
    std::string_view description;
};
inline constexpr InstalledPrinterDriver kInstalledPrinterDrivers[] = {
    {"matrix9.exe", "Epson 9 pin"},
    {"matrix9.exe", "Seikosha 9.5 pin"},
};

inline std::array<PrinterDriver, kMaxPrinterDrivers> installedPrinterDrivers() {
    std::array<PrinterDriver, kMaxPrinterDrivers> drivers;
    for (std::size_t i = 0; i < std::size(kInstalledPrinterDrivers); ++i)
        drivers[i] = {std::string(kInstalledPrinterDrivers[i].program),
                      std::string(kInstalledPrinterDrivers[i].description)};
    return drivers;
}

inline constexpr int kDefaultProveSeconds = 5;

struct Configuration {
    // Section "Files".
    std::string logicFile = "logd\\nec.vtx";
    std::string aliases = "logd\\null.ini";
    std::string helpFile = "logd\\vhelp.hlp";
    std::string protocol = "logd\\new.prt";
    std::string printFile = "logd\\new.tex";
    std::string logicDir = "logd\\";
    std::string protocolDir = "protocol\\";

    // Section "Preferences".
    int viewStyle = 1;  // 0 Full, 1 Short, 2 Graph
    bool generalizeOn = false;
    bool filterOn = false;
    bool unificationOn = false;
    bool autoSaveConfig = false;
    bool autoMinimize = false;
    int currentPrnDriver = 1;  // counted from 1 in printerDrivers
    // The user chose the printer in the program, or the file held the key
    // (a choice saved before); only then is "CurrentPrnDriver" written back,
    // so a configuration in which nobody chose is saved without it.
    bool prnDriverChosen = false;
    // The language of the texts ("en", "ru"; empty: as the locale says).
    // Written back only when the file named one.
    std::string language;
    // Tools/Prove: how long the search may look for a derivation, in seconds
    // (1 to 600); written back only when it is not the default.
    int proveSeconds = kDefaultProveSeconds;
    // "Follow Goal": written only when on or when the file held it, so a
    // configuration nobody switched it in is saved as before.
    bool followGoal = false;
    bool followGoalRead = false;

    // Section "Fonts": the font files for cells 8, 14 and 16 pixels high.
    std::string font8x8 = "NL8.FNT";
    std::string font8x14 = "NL14.FNT";
    std::string font8x16 = "NL16.FNT";

    // Section "Printer Drives"; without it, kInstalledPrinterDrivers.
    std::array<PrinterDriver, kMaxPrinterDrivers> printerDrivers = installedPrinterDrivers();
    int printerDriverCount = int(std::size(kInstalledPrinterDrivers));

    // The folder of the program's executable, ending with "\".
    std::string programDirectory;
};

// The running program's path cut after its last "\" (at most 67 bytes):
// "A:\veritrax" gives "A:\".
std::string programDirectoryOf(std::string_view programPath);

// The settings before the file is read: the defaults above and the
// program's folder.
Configuration defaultConfiguration(std::string_view programPath);

// Reads the four sections into the settings. A missing file, section or key
// keeps the setting as it was (a "Printer Drives" section, even an empty
// one, replaces the whole list); a key given twice takes its last value;
// values are cut to their lengths and then trimmed. A "View Style" or "CurrentPrnDriver"
// that is not a decimal integer, or a "View Style" outside 0..2, keeps the
// setting as it was. Then every font name that neither names an existing
// file nor holds a folder ("\", "/" or ":") gets the program's folder in
// front of it, and the relative names of files and folders are placed as
// placeRelativeFiles says (logic/config_paths.h).
void loadConfiguration(Configuration& config, FileSystem& files, std::string_view fileName = kConfigFileName);

// Writes "Files" (seven keys) and then "Preferences" (six keys, and
// "CurrentPrnDriver" seventh when the printer was chosen) anew at the end of
// the file, in one replacement; "Fonts" and "Printer Drives" stay where they
// were. Anything but Done leaves the old file untouched (NoTemporaryFile: not
// even a temporary file could be made), and the caller tells the user.
ReplaceResult saveConfiguration(const Configuration& config, FileSystem& files,
                                std::string_view fileName = kConfigFileName);

// A decimal integer: an optional sign and digits, nothing else, within the
// range of int.
std::optional<int> decimalInteger(std::string_view text);

}  // namespace vtx
