#include "tools/tool_texts.h"

#include "formula/errors.h"
#include "formula/printer.h"
#include "formula/signs.h"
#include "text/catalogue.h"

namespace vtx {

std::string errorText(int error) {
    static const Catalogue texts(chooseLanguage(languageSourcesFromEnvironment({})));
    return internalToUtf8(texts(errorMessage(error)));
}

std::string formulaUtf8(Printer& printer, const TermNode* formula) {
    std::string text = formulaText(printer, formula);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return internalToUtf8(text);
}

}  // namespace vtx
