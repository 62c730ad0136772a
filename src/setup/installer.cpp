#include "setup/installer.h"

#include <cctype>

#include "platform/atomic_file.h"
#include "platform/host_file_system.h"
#include "tui/line_editor.h"
#include "tui/text_writer.h"

namespace vtx {
namespace {

constexpr std::string_view kTitle = "VERITRAX  Setup  Program";
constexpr std::string_view kSourcePrompt = "Source of installation disk [A:]: ";
constexpr std::string_view kAbortLine = "VERITRAX Setup Program abnormally terminated";
constexpr std::string_view kConfigName = "VERITRAX.CFG";
constexpr int kWindowTop = 4;
constexpr int kQuestionRow = 15;
constexpr int kFolderField = 55;
constexpr std::uint8_t kAttr = 0x07;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

std::string tidyFolderName(std::string name) {
    name = trimmed(name);
    if (!name.empty() && name.back() == '\\') name = trimmed(name.substr(0, name.size() - 1));
    return name;
}

std::vector<std::string> configurationLines(const InstallFolders& f) {
    return {
        "[Fonts]",
        "8x8Font=nl8.fnt",
        "8x14Font=nl14.fnt",
        "8x16Font=nl16.fnt",
        "[Printer Drives]",
        "matrix9.exe, Epson 9 pin",
        "matrix9.exe, Seikosha 9.5 pin",
        "[Files]",
        "Logic File=" + f.logic + "\\nec.vtx",
        "Aliases=" + f.logic + "\\null.ali",
        "Help File=" + f.program + "\\vhelp.hlp",
        "Protocol=" + f.protocol + "\\new.prt",
        "Print File=" + f.exportTo + "\\new.tex",
        "Logic Dir=" + f.logic + "\\",
        "[Preferences]",
        "View Style=0",
        "Generalize=No",
        "Filter1=No",
        "Unification=No",
        "Auto Save Config=No",
        "Minimize=No",
    };
}

std::vector<InstallCommand> installationCommands(const InstallFolders& f) {
    return {
        InstallCommand::copy(f.source + "*.*", f.program),
        InstallCommand::copy(f.source + "LOGDATA\\*.*", f.logic),
        InstallCommand::copy(f.source + "PROTOCOL\\*.*", f.protocol),
        // The document that typesets an export, where Export writes.
        InstallCommand::copy(f.source + "LOGDATA\\" + std::string(kExportDocument), f.exportTo),
        InstallCommand::erase(f.program + "\\setup.exe"),
    };
}

void Installer::writeRow(int row, std::string_view text) {
    WriteWindowText(kit_.screen(), text, row, 1, kAttr, kAttr, kTextWidth);
}

void Installer::clearRow(int row) {
    Screen& screen = kit_.screen();
    screen.fill(screen.window().top + row - 1, screen.window().left, screen.window().width(), ' ', kAttr);
}

char Installer::readCapital() {
    Key key = kit_.console.readKey();
    return key.extended() ? 0 : char(std::toupper(key.code));
}

void Installer::readSource() {
    writeRow(1, kSourcePrompt);
    Screen& screen = kit_.screen();
    screen.setCursor(kWindowTop, int(kSourcePrompt.size()) + 1);
    for (;;) {
        Key key = kit_.console.readKey();
        if (key == keys::Enter) break;
        char letter = key.extended() ? 0 : char(std::toupper(key.code));
        if (letter >= 'A' && letter <= files_.lastDrive()) {
            folders_.source = std::string(1, letter) + ":";
            break;
        }
    }
    WriteWindowText(screen, folders_.source, 1, int(kSourcePrompt.size()) + 1, kAttr, kAttr, kTextWidth);
}

Installer::Step Installer::askFolder(int row, const char* prompt, std::string& name, std::string defaultName) {
    name = std::move(defaultName);
    LineEditOptions options;
    options.row = kWindowTop + row - 1;
    options.column = 1;
    options.prompt = prompt;
    options.maxLength = kFolderField;
    options.promptAttr = kAttr;
    options.fieldAttr = kAttr;
    options.fieldWidth = kFolderField;
    // Esc gives up the installation, as declining to create a folder does.
    if (editLine(kit_, name, options).escaped) return Step::Declined;
    name = tidyFolderName(name);
    return enterOrCreate(name);
}

Installer::Step Installer::enterOrCreate(const std::string& name) {
    if (files_.changeDirectory(name)) return Step::Go;
    std::string question = "Directory " + name + " does not exist. Create it?";
    writeRow(kQuestionRow, question);
    for (;;) {
        char answer = readCapital();
        if (answer == 'N') return Step::Declined;
        if (answer == 'Y') break;
    }
    WriteWindowText(kit_.screen(), "Yes", kQuestionRow, DisplayWidth(question) + 2, kAttr, kAttr, kTextWidth);
    if (!files_.makeDirectory(name) || !files_.changeDirectory(name)) return Step::CannotCreate;
    clearRow(kQuestionRow);
    return Step::Go;
}

bool Installer::writeConfiguration() {
    if (!files_.changeDirectory(folders_.program)) return false;
    AtomicFile config(files_, kConfigName);
    if (!config.isOpen()) return false;
    for (const std::string& line : configurationLines(folders_)) config.file().writeLine(line);
    return config.commit().ok();
}

InstallOutcome Installer::abort(std::vector<std::string> lines) {
    Screen& screen = kit_.screen();
    screen.clearWindow();
    lines.emplace_back(kAbortLine);
    for (std::size_t i = 0; i < lines.size(); ++i) writeRow(int(i) + 1, lines[i]);
    kit_.console.present();
    return {false, lines};
}

InstallOutcome Installer::finish() {
    Screen& screen = kit_.screen();
    screen.setWindow(screen.full());
    screen.clearWindow();
    std::vector<std::string> lines{"Installation complete.", "Welcome to VERITRAX!"};
    writeRow(1, lines[0]);
    writeRow(2, lines[1]);
    screen.setCursor(3, 1);
    kit_.console.present();
    return {true, lines};
}

InstallOutcome Installer::run() {
    Screen& screen = kit_.screen();
    screen.setTextAttr(kAttr);
    screen.clearWindow();
    WriteText(screen, kTitle, 1, 1, kAttr, kAttr, kTextWidth);
    screen.setWindow({1, kWindowTop, Screen::kColumns, screen.rows()});

    readSource();
    std::string sourceDirectory = files_.currentDirectory(folders_.source[0]);

    struct Ask {
        const char* prompt;
        std::string* name;
        const char* subfolder;
    };
    const Ask asks[] = {
        {"Directory for VERITRAX system: ", &folders_.program, nullptr},
        {"Directory for Logical systems descripton files: ", &folders_.logic, "LOGDATA"},
        {"Directory for Export to TeX: ", &folders_.exportTo, "EXPORT"},
        {"Directory for VERITRAX Protocol files: ", &folders_.protocol, "PROTOCOL"},
    };
    int row = 5;
    for (const Ask& ask : asks) {
        std::string offered = ask.subfolder ? folders_.program + "\\" + ask.subfolder : folders_.program;
        Step step = askFolder(row++, ask.prompt, *ask.name, offered);
        if (step == Step::Declined) return abort({" "});
        if (step == Step::CannotCreate) return abort({"Can't create directory"});
    }

    screen.clearWindow();
    writeRow(1, "Creating configuration file");
    kit_.console.present();
    if (!writeConfiguration()) return abort({"Can't create config file"});
    clearRow(1);
    files_.changeDirectory(sourceDirectory);

    if (runCommands() != Step::Go) return abort({failedFile_, "Can't copy file"});
    return finish();
}

Installer::Step Installer::runCommands() {
    for (const InstallCommand& command : installationCommands(folders_)) {
        CommandResult result = runInstallCommand(files_, command);
        if (!result.ok) {
            failedFile_ = result.failedFile;
            return Step::CannotCopy;
        }
    }
    return Step::Go;
}

}  // namespace vtx
