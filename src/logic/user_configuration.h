// Which configuration a run reads and saves, and the user's own folders of
// a system installation. The file "veritrax.cfg" in the current folder wins
// and is read and written exactly as a DOS-style installation has it.
// Without one, a program installed for the whole system reads and saves the
// user's file in $XDG_CONFIG_HOME/veritrax, keeps the user's derivations,
// the protocol's working files and the exports under $XDG_DATA_HOME/veritrax
// (its folders "protocol" and "export", made on first use, the export
// folder with a copy of the installation's LaTeX template), and reads the
// logics, the help and the samples from its data folder (A:), which it never
// writes to. A program whose folder holds its data (the build, an unpacked
// archive, setup's copy) has no user folders: there the defaults and their
// places are those of the configuration file alone.
#pragma once

#include <string>

#include "logic/config.h"

namespace vtx {

class FileSystem;

// The file of this run's configuration (a DOS path); the user's file need
// not exist yet.
std::string configurationFileOf(const FileSystem& files);

// The defaults, the file of the run read over them, and the user's folders
// made where they are missing; returns the file, which Save Config writes.
std::string loadRunConfiguration(Configuration& config, FileSystem& files);

// Save configuration into the run's file, making the user's configuration
// folder first when the file is the user's.
ReplaceResult saveRunConfiguration(const Configuration& config, FileSystem& files, const std::string& fileName);

}  // namespace vtx
