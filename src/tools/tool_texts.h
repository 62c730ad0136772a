// The texts the command-line tools print, in UTF-8: error texts in the
// language the locale chooses (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), and
// formulas, both as the program shows them.
#pragma once

#include <string>

namespace vtx {

class Printer;
struct TermNode;

std::string errorText(int error);

// The formula as the printer writes it, without the blanks it ends in.
std::string formulaUtf8(Printer& printer, const TermNode* formula);

}  // namespace vtx
