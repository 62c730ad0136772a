// The word on the info row after an output is made: which file Export or
// Save as wrote (its full DOS name), or which command took the print job,
// so that the user knows where to look for it.
#pragma once

#include <string>
#include <string_view>

namespace vtx {

class FileSystem;
class CommandContext;

// A file name as the user gave it, made full: the drive and the current
// directory in front of a relative name, the drive in front of a rooted one.
std::string fullDosName(const FileSystem& files, std::string_view name);

// The text on the info row, in the colours of the rule names shown there.
void tellOnInfoRow(CommandContext& c, std::string_view text);

}  // namespace vtx
