// The error texts the command-line tools print, in UTF-8 and in the
// language the locale chooses (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), as
// the program shows them.
#pragma once

#include <string>

namespace vtx {

std::string errorText(int error);

}  // namespace vtx
