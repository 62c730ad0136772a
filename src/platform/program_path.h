// Where the running program finds itself on the host: its own executable
// (from /proc/self/exe), the user's home folder and the folder it was
// started in; for a program installed for the whole system, its data folder
// and the user's own folders beside it. The file layer builds its drive
// table from these; tests pass temporary folders instead.
#pragma once

#include <string>
#include <string_view>

namespace vtx {

struct HostPlaces {
    std::string executable;     // host path of the program file; empty when unknown
    std::string home;           // the user's home folder
    std::string workingFolder;  // the folder the program was started in
    // A system installation keeps the programs in ".../bin" and their shared
    // data (logics, help, fonts, samples) in ".../share/veritrax", which no
    // user writes to; each user's configuration and files then live in the
    // user's XDG folders. All three are empty for a program whose folder
    // holds its data itself (the build, an unpacked archive, setup's copy).
    std::string dataFolder = {};
    std::string userConfigFolder = {};  // $XDG_CONFIG_HOME/veritrax
    std::string userDataFolder = {};    // $XDG_DATA_HOME/veritrax
};

// The shared data folder of a program file in a "bin" folder: the
// "share/veritrax" beside that folder, when it exists; else empty.
std::string sharedDataFolderOf(const std::string& executable);

// The places of this process. Falls back to the working folder where the
// executable or the home folder cannot be found, and to "/" where even the
// working folder is gone.
HostPlaces hostPlacesOfThisProcess();

// The folder part of a host path ("/opt/vtx/veritrax" → "/opt/vtx"; a name
// without a folder → ""), and the name after it.
std::string hostFolderOf(std::string_view path);
std::string hostNameOf(std::string_view path);

// A host folder made absolute against `base` and tidied: no "." or empty
// parts, ".." taken lexically, no final "/" (except for the root itself).
std::string normalHostPath(std::string_view path, std::string_view base);

}  // namespace vtx
