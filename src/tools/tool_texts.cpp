#include "tools/tool_texts.h"

#include "formula/errors.h"
#include "formula/signs.h"
#include "text/catalogue.h"

namespace vtx {

std::string errorText(int error) {
    static const Catalogue texts(chooseLanguage(languageSourcesFromEnvironment({})));
    return internalToUtf8(texts(errorMessage(error)));
}

}  // namespace vtx
