#include "logic/user_configuration.h"

#include <optional>
#include <string_view>

#include "platform/file_copy.h"
#include "platform/host_file_system.h"
#include "text/cp866.h"

namespace vtx {

namespace {

// New user folders are the user's alone, as the XDG base directories are.
constexpr unsigned kUserFolderMode = 0700;
// The installation's LaTeX document around an export.
constexpr std::string_view kTemplateFile = "A:\\logd\\derivdoc.tex";
// The names in the user's folders of the derivation file and the export.
constexpr std::string_view kDerivationName = "new.prt";
constexpr std::string_view kExportName = "new.tex";

std::string userConfigurationFile(const FileSystem& files) {
    return utf8ToCp866(files.userConfigFolder() + "/") + std::string(kConfigFileName);
}

// A host folder in the form the settings hold it, with a final "\"; empty
// when it is longer than `room`.
std::string settingFolder(const FileSystem& files, const std::string& hostFolder, std::size_t room) {
    std::string folder = files.dosPathOf(hostFolder);
    if (!folder.ends_with('\\') && !folder.ends_with('/')) folder += '\\';
    return folder.size() <= room ? folder : std::string();
}

std::string protocolFolderOf(const FileSystem& files) { return files.userDataFolder() + "/protocol"; }
std::string exportFolderOf(const FileSystem& files) { return files.userDataFolder() + "/export"; }

// The user's folders in place of the defaults that point into the
// installation; a folder whose name would be cut keeps its default.
void takeUserFolders(Configuration& config, const FileSystem& files) {
    const std::string protocol = settingFolder(files, protocolFolderOf(files), kMaxDirectorySetting);
    if (!protocol.empty()) {
        config.protocolDir = protocol;
        if (protocol.size() + kDerivationName.size() <= kMaxPathSetting)
            config.protocol = protocol + std::string(kDerivationName);
    }
    const std::string exports = settingFolder(files, exportFolderOf(files), kMaxPathSetting - kExportName.size());
    if (!exports.empty()) config.printFile = exports + std::string(kExportName);
}

// Makes a host folder and the folders on its way that are missing.
bool makeHostFolders(FileSystem& files, const std::string& hostFolder) {
    for (std::size_t slash = 1; slash != std::string::npos;) {
        slash = hostFolder.find('/', slash + 1);
        const std::string part = utf8ToCp866(hostFolder.substr(0, slash));
        if (!files.directoryExists(part) && !files.makeDirectory(part, kUserFolderMode)) return false;
    }
    return true;
}

// A new export folder starts with the document around the export, so that
// pdflatex makes the derivation there as in a folder of setup's.
void copyTemplate(FileSystem& files) {
    const std::optional<std::string> from = files.existingHostPath(kTemplateFile);
    if (from) copyHostFile(*from, exportFolderOf(files) + "/" + hostNameOf(*from), false);
}

}  // namespace

std::string configurationFileOf(const FileSystem& files) {
    if (!files.systemInstallation() || files.fileExists(kConfigFileName)) return std::string(kConfigFileName);
    return userConfigurationFile(files);
}

std::string loadRunConfiguration(Configuration& config, FileSystem& files) {
    const std::string fileName = configurationFileOf(files);
    const bool userOwn = fileName != kConfigFileName;
    if (userOwn) takeUserFolders(config, files);
    loadConfiguration(config, files, fileName);
    // Made now, when the program first needs them: the protocol's working
    // files are claimed at the start. Where one cannot be made, the program
    // says so as it does for any protocol folder it cannot use.
    if (userOwn) {
        makeHostFolders(files, protocolFolderOf(files));
        const bool newExportFolder = !files.directoryExists(utf8ToCp866(exportFolderOf(files)));
        if (makeHostFolders(files, exportFolderOf(files)) && newExportFolder) copyTemplate(files);
    }
    return fileName;
}

ReplaceResult saveRunConfiguration(const Configuration& config, FileSystem& files, const std::string& fileName) {
    if (fileName != kConfigFileName) makeHostFolders(files, files.userConfigFolder());
    return saveConfiguration(config, files, fileName);
}

}  // namespace vtx
