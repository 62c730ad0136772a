#include "logic/config.h"

#include <climits>
#include <tuple>
#include <vector>

#include "logic/config_paths.h"
#include "logic/sectioned_file.h"
#include "platform/host_file_system.h"

namespace vtx {

namespace {

struct TextSetting {
    std::string_view key;
    std::string Configuration::*field;
    std::size_t maxLength;
};

struct FlagSetting {
    std::string_view key;
    bool Configuration::*field;
};

// In the order in which they are written.
constexpr TextSetting kFileSettings[] = {
    {"Logic File", &Configuration::logicFile, kMaxPathSetting},
    {"Aliases", &Configuration::aliases, kMaxPathSetting},
    {"Help File", &Configuration::helpFile, kMaxPathSetting},
    {"Protocol", &Configuration::protocol, kMaxPathSetting},
    {"Print File", &Configuration::printFile, kMaxPathSetting},
    {"Logic Dir", &Configuration::logicDir, kMaxDirectorySetting},
    {"Protocol Dir", &Configuration::protocolDir, kMaxDirectorySetting},
};

constexpr std::string_view kViewStyleKey = "View Style";
constexpr std::string_view kProveSecondsKey = "Prove Seconds";
constexpr std::string_view kCurrentPrnDriverKey = "CurrentPrnDriver";
constexpr std::string_view kLanguageKey = "Language";
constexpr std::size_t kMaxLanguage = 16;
constexpr std::string_view kFollowGoalKey = "Follow Goal";

// Written after "View Style", in this order.
constexpr FlagSetting kFlagSettings[] = {
    {"Generalize", &Configuration::generalizeOn},
    {"Filter1", &Configuration::filterOn},
    {"Unification", &Configuration::unificationOn},
    {"Auto Save Config", &Configuration::autoSaveConfig},
    {"Minimize", &Configuration::autoMinimize},
};

constexpr TextSetting kFontSettings[] = {
    {"8x8Font", &Configuration::font8x8, kMaxPathSetting},
    {"8x14Font", &Configuration::font8x14, kMaxPathSetting},
    {"8x16Font", &Configuration::font8x16, kMaxPathSetting},
};

std::string cut(std::string_view text, std::size_t length) { return std::string(text.substr(0, length)); }

// A value cut to its length and then trimmed, so that a cut inside blanks
// leaves none at its end: what is saved reads back the same.
std::string cutValue(std::string_view text, std::size_t length) {
    return std::string(trimText(text.substr(0, length)));
}

template <std::size_t N>
bool takeText(Configuration& config, const TextSetting (&table)[N], std::string_view key, std::string_view value) {
    for (const TextSetting& setting : table) {
        if (!keysEqual(key, setting.key)) continue;
        config.*setting.field = cutValue(value, setting.maxLength);
        return true;
    }
    return false;
}

void takePreference(Configuration& config, std::string_view key, std::string_view value) {
    if (keysEqual(key, kViewStyleKey)) {
        if (auto style = decimalInteger(value); style && *style >= 0 && *style <= 2) config.viewStyle = *style;
        return;
    }
    if (keysEqual(key, kProveSecondsKey)) {
        if (auto s = decimalInteger(value); s && *s >= 1 && *s <= 600) config.proveSeconds = *s;
        return;
    }
    if (keysEqual(key, kCurrentPrnDriverKey)) {
        // A number read back is a choice saved earlier: it is kept on saving.
        if (auto number = decimalInteger(value)) {
            config.currentPrnDriver = *number;
            config.prnDriverChosen = true;
        }
        return;
    }
    if (keysEqual(key, kLanguageKey)) {
        config.language = cutValue(value, kMaxLanguage);
        return;
    }
    if (keysEqual(key, kFollowGoalKey)) {
        config.followGoal = flagValue(value);
        config.followGoalRead = true;
        return;
    }
    for (const FlagSetting& setting : kFlagSettings)
        if (keysEqual(key, setting.key)) config.*setting.field = flagValue(value);
}

// A line "program, description"; a line without a comma is all program.
void takePrinterDriver(Configuration& config, std::string_view line) {
    if (config.printerDriverCount >= kMaxPrinterDrivers) return;
    std::size_t comma = line.find(',');
    PrinterDriver& driver = config.printerDrivers[std::size_t(config.printerDriverCount++)];
    driver.program = cut(line.substr(0, comma), kMaxDriverProgram);
    driver.description =
        comma == std::string_view::npos ? std::string() : cutValue(trimText(line.substr(comma + 1)), kMaxDriverDescription);
}

// A font name without a folder that is not in the current directory is
// one of the program's own files.
void placeFont(std::string& font, const Configuration& config, const FileSystem& files) {
    if (font.find_first_of("\\/:") != std::string::npos || files.fileExists(font)) return;
    font = cut(config.programDirectory + font, kMaxPathSetting);
}

}  // namespace

std::optional<int> decimalInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > (long long)INT_MAX + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return int(value);
}

std::string programDirectoryOf(std::string_view programPath) {
    std::size_t slash = programPath.rfind('\\');
    if (slash == std::string_view::npos) return {};
    return cut(programPath.substr(0, slash + 1), kMaxDirectorySetting);
}

Configuration defaultConfiguration(std::string_view programPath) {
    Configuration config;
    config.programDirectory = programDirectoryOf(programPath);
    return config;
}

void loadConfiguration(Configuration& config, FileSystem& files, std::string_view fileName) {
    const SourceFile file = openSectionedFile(files, fileName);
    readSection(
        file, "Files",
        [&](std::string_view key, std::string_view value) { takeText(config, kFileSettings, key, value); },
        SectionMode::KeyValue);
    readSection(
        file, "Preferences",
        [&](std::string_view key, std::string_view value) { takePreference(config, key, value); },
        SectionMode::KeyValue);
    readSection(
        file, "Fonts",
        [&](std::string_view key, std::string_view value) { takeText(config, kFontSettings, key, value); },
        SectionMode::KeyValue);
    Configuration drivers;
    drivers.printerDriverCount = 0;
    if (readSection(
            file, "Printer Drives",
            [&](std::string_view line, std::string_view) { takePrinterDriver(drivers, line); }, SectionMode::Lines)) {
        config.printerDrivers = drivers.printerDrivers;
        config.printerDriverCount = drivers.printerDriverCount;
    }
    for (const TextSetting& setting : kFontSettings) placeFont(config.*setting.field, config, files);
    placeRelativeFiles(config, files);
}

ReplaceResult saveConfiguration(const Configuration& config, FileSystem& files, std::string_view fileName) {
    auto fileLines = [&](int n, std::string& key, std::string& value) {
        if (n > int(std::size(kFileSettings))) return false;
        const TextSetting& setting = kFileSettings[n - 1];
        key = setting.key;
        value = config.*setting.field;
        return true;
    };
    // "View Style", the flags, the printer chosen, Follow Goal, the
    // language named, the search's time where it is not the default.
    std::vector<std::pair<std::string, std::string>> preferences{{std::string(kViewStyleKey), std::to_string(config.viewStyle)}};
    for (const FlagSetting& setting : kFlagSettings)
        preferences.emplace_back(setting.key, flagText(config.*setting.field));
    if (config.prnDriverChosen)
        preferences.emplace_back(kCurrentPrnDriverKey, std::to_string(config.currentPrnDriver));
    if (config.followGoal || config.followGoalRead)
        preferences.emplace_back(kFollowGoalKey, flagText(config.followGoal));
    if (!config.language.empty()) preferences.emplace_back(kLanguageKey, config.language);
    if (config.proveSeconds != kDefaultProveSeconds)
        preferences.emplace_back(kProveSecondsKey, std::to_string(config.proveSeconds));
    auto preferenceLines = [&](int n, std::string& key, std::string& value) {
        if (n > int(preferences.size())) return false;
        std::tie(key, value) = preferences[std::size_t(n - 1)];
        return true;
    };
    const SectionContent sections[] = {{"Files", fileLines}, {"Preferences", preferenceLines}};
    return writeSections(files, fileName, sections);
}

}  // namespace vtx
