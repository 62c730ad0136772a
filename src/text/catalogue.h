// The catalogue of the texts the programs show. The Russian text is the
// source and the key; another language's catalogue holds its translation of
// each, read from a gettext catalogue (data/po/LANG.po) that the build
// embeds. Texts stay code page 866 inside the program: msgid and msgstr
// are converted once when a catalogue is made. A text the catalogue does not
// hold is shown as it is, as gettext shows a msgid.
//
// The language follows the usual variables (LANGUAGE, then LC_ALL,
// LC_MESSAGES, LANG) unless the configuration names one; C, POSIX and an
// unset locale show the Russian texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vtx {

enum class Language { Russian, English };

// The language the environment and the configuration's choice (its
// [Preferences] Language, "" when it has none) ask for.
struct LanguageSources {
    const char* language = nullptr;    // LANGUAGE: a colon-separated list
    const char* lcAll = nullptr;
    const char* lcMessages = nullptr;
    const char* lang = nullptr;
    std::string_view preference;       // "en", "ru", "English", ...
};
Language chooseLanguage(const LanguageSources& sources);
LanguageSources languageSourcesFromEnvironment(std::string_view preference);

// One msgid/msgstr pair of a gettext catalogue, in UTF-8.
struct PoEntry {
    std::string id;
    std::string text;
    int line = 0;  // where the msgid stands
};
// The entries of a .po file's text (the header entry, with an empty msgid,
// left out); a line that is neither comment, keyword nor string continuation
// is skipped.
std::vector<PoEntry> parsePo(std::string_view text);
// The embedded catalogue of a language (empty for Russian).
std::string_view embeddedPo(Language language);

class Catalogue {
public:
    Catalogue() = default;  // Russian: every text as it is
    explicit Catalogue(Language language);

    Language language() const { return language_; }
    // The text to show for the Russian `source` (code page 866): its own
    // entry; else, with the blanks around it kept, the entry of the text
    // inside them; else the entry with "%s" places that it fits, the parts
    // standing there translated in turn ("Файл логики не найден: %s").
    std::string operator()(std::string_view source) const;
    // `source` with each "%s" replaced by the next argument, in order.
    std::string format(std::string_view source, const std::vector<std::string_view>& arguments) const;

private:
    struct Pattern {
        std::vector<std::string> pieces;  // the text around the "%s" places
        std::string text;
    };
    bool fitPattern(const Pattern& p, std::string_view source, std::string& out) const;

    Language language_ = Language::Russian;
    std::unordered_map<std::string, std::string> texts_;
    std::vector<Pattern> patterns_;
};

}  // namespace vtx
