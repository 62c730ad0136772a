#include "platform/program_path.h"

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vtx {

namespace {

std::string readExecutableLink() {
    std::vector<char> buffer(PATH_MAX);
    for (int attempt = 0; attempt < 4; ++attempt) {
        ssize_t got = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (got < 0) return {};
        if (std::size_t(got) < buffer.size()) return std::string(buffer.data(), std::size_t(got));
        buffer.resize(buffer.size() * 2);
    }
    return {};
}

std::string currentHostFolder() {
    std::vector<char> buffer(PATH_MAX);
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (::getcwd(buffer.data(), buffer.size())) return buffer.data();
        buffer.resize(buffer.size() * 2);
    }
    return "/";
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

// An XDG base folder: the variable's value when it is an absolute path (the
// base directory rules ignore any other), else its default under home.
std::string xdgFolder(const char* variable, const std::string& home, const char* underHome) {
    if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
    return home + underHome;
}

}  // namespace

std::string sharedDataFolderOf(const std::string& executable) {
    const std::string folder = hostFolderOf(executable);
    if (hostNameOf(folder) != "bin") return {};
    const std::string data = normalHostPath(hostFolderOf(folder) + "/share/veritrax", "/");
    struct stat st{};
    return ::stat(data.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? data : std::string();
}

HostPlaces hostPlacesOfThisProcess() {
    HostPlaces places;
    places.workingFolder = currentHostFolder();
    places.executable = readExecutableLink();
    places.home = homeFolder();
    if (places.home.empty()) places.home = places.workingFolder;
    places.dataFolder = sharedDataFolderOf(places.executable);
    if (!places.dataFolder.empty()) {
        places.userConfigFolder = xdgFolder("XDG_CONFIG_HOME", places.home, "/.config") + "/veritrax";
        places.userDataFolder = xdgFolder("XDG_DATA_HOME", places.home, "/.local/share") + "/veritrax";
    }
    return places;
}

std::string hostFolderOf(std::string_view path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string hostNameOf(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string normalHostPath(std::string_view path, std::string_view base) {
    std::string joined;
    if (path.empty() || path[0] != '/') {
        joined.append(base);
        joined += '/';
    }
    joined.append(path);
    std::vector<std::string_view> parts;
    std::string_view rest = joined;
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string result;
    for (std::string_view part : parts) {
        result += '/';
        result.append(part);
    }
    return result.empty() ? "/" : result;
}

}  // namespace vtx
