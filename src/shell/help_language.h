// Which help file the program reads. In English it is the configured
// file's English variant beside it (vhelp.hlp -> vhelpen.hlp: "en" after
// the name, which is cut to six characters so that a DOS name stays a DOS
// name), when that file is there; otherwise, and in Russian, the
// configured file itself.
#pragma once

#include <string>
#include <string_view>

#include "text/catalogue.h"

namespace vtx {

class FileSystem;

std::string englishHelpVariant(std::string_view helpFile);
std::string helpFileFor(const std::string& configured, Language language, const FileSystem& files);

}  // namespace vtx
