/*
 * Chooses the display language and turns source texts into it. The constructor parses the embedded
 * .po text, converts the translated pairs to code page 866 and sorts them by whether the msgid
 * holds "%s": plain pairs go to a hash map, the others are cut into pieces for matching. A lookup
 * tries the map, then the text without its outer blanks, then the patterns, which call the lookup
 * again for the parts they capture.
 */
#include "text/catalogue.h"

#include <cctype>

#include "text/cp866.h"

namespace vtx {

namespace {

// The embedded catalogues: CMake writes the bytes of data/po/*.po here.
constexpr unsigned char kEnglishPo[] = {
#include "po_en.inc"
    0};

std::string lowercase(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, and a char above 0x7F may be negative, hence the
    // cast.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The language a locale name ("en_GB.UTF-8", "ru", "C") or a language name
// stands for; nullptr for one we have no texts of.
const Language* languageOf(std::string_view name) {
    // Static, because the pointers handed out must outlive the call.
    static constexpr Language russian = Language::Russian, english = Language::English;
    const std::string n = lowercase(name);
    if (n == "c" || n == "posix" || n.starts_with("c.") || n == "ru" || n.starts_with("ru_") || n.starts_with("ru.") ||
        n == "russian")
        return &russian;
    if (n == "en" || n.starts_with("en_") || n.starts_with("en.") || n.starts_with("en@") || n == "english")
        return &english;
    return nullptr;
}

// The text of a quoted .po string, its escapes resolved; false when the
// line holds no such string.
bool quoted(std::string_view line, std::string& out) {
    std::size_t open = line.find('"');
    // The last quote on the line closes the string, so escaped quotes inside do not end it early.
    std::size_t close = line.rfind('"');
    if (open == std::string_view::npos || close <= open) return false;
    for (std::size_t i = open + 1; i < close; ++i) {
        char c = line[i];
        if (c == '\\' && i + 1 < close) {
            char e = line[++i];
            // Other escapes yield the escaped character itself: \" gives a quote. The text is
            // appended to out, which lets parsePo join continuation lines.
            out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        } else {
            out += c;
        }
    }
    return true;
}

}  // namespace

Language chooseLanguage(const LanguageSources& s) {
    // A preference that languageOf does not know is passed over, and the environment decides.
    if (!s.preference.empty())
        if (const Language* l = languageOf(s.preference)) return *l;
    // The locale that shows messages: C or POSIX there means no translation,
    // whatever LANGUAGE says, as gettext has it.
    const char* locale = nullptr;
    for (const char* v : {s.lcAll, s.lcMessages, s.lang})
        if (v && *v) {
            locale = v;
            break;
        }
    // LANGUAGE counts only beside a locale: LANGUAGE=en alone still gives Russian.
    if (!locale) return Language::Russian;
    if (const Language* l = languageOf(locale); l && *l == Language::Russian && lowercase(locale).starts_with("c"))
        return Language::Russian;
    if (s.language && *s.language) {
        std::string_view list = s.language;
        while (!list.empty()) {
            std::size_t colon = list.find(':');
            // The first known language wins: "de:en" skips de and gives English.
            if (const Language* l = languageOf(list.substr(0, colon))) return *l;
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    if (const Language* l = languageOf(locale)) return *l;
    return Language::Russian;
}

LanguageSources languageSourcesFromEnvironment(std::string_view preference) {
    // getenv returns null for an unset variable; chooseLanguage treats null and empty alike.
    return {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"),
            preference};
}

std::vector<PoEntry> parsePo(std::string_view text) {
    std::vector<PoEntry> entries;
    enum class In { Nothing, Id, Text } in = In::Nothing;
    PoEntry entry;
    auto finish = [&] {
        // An entry is complete only once its msgstr was seen, so a msgid without one is dropped.
        if (in == In::Text && !entry.id.empty()) entries.push_back(entry);
        entry = PoEntry{};
        in = In::Nothing;
    };
    int number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;
        line.remove_prefix(first);
        // The blank after the keyword keeps msgid_plural from starting an entry.
        if (line.starts_with("msgid ")) {
            finish();
            in = In::Id;
            entry.line = number;
            quoted(line, entry.id);
        } else if (line.starts_with("msgstr ")) {
            in = In::Text;
            quoted(line, entry.text);
        } else if (line.front() == '"') {
            if (in == In::Id) quoted(line, entry.id);
            else if (in == In::Text) quoted(line, entry.text);
        }
    }
    finish();
    return entries;
}

std::string_view embeddedPo(Language language) {
    if (language != Language::English) return {};
    // The length leaves out the 0 that closes the array.
    return {reinterpret_cast<const char*>(kEnglishPo), sizeof kEnglishPo - 1};
}

Catalogue::Catalogue(Language language) : language_(language) {
    for (const PoEntry& e : parsePo(embeddedPo(language))) {
        // An untranslated entry is not stored, so its source text is shown instead of an empty
        // one.
        if (e.text.empty()) continue;
        std::string id = utf8ToCp866(e.id), text = utf8ToCp866(e.text);
        if (id.find("%s") == std::string::npos) {
            texts_.emplace(std::move(id), std::move(text));
            continue;
        }
        Pattern p;
        for (std::size_t at = 0;;) {
            std::size_t next = id.find("%s", at);
            // "a %s b %s" gives "a ", " b " and "": one piece more than there are places, so
            // fitPattern has a separate first and last piece.
            p.pieces.push_back(id.substr(at, next == std::string::npos ? std::string::npos : next - at));
            if (next == std::string::npos) break;
            at = next + 2;
        }
        p.text = std::move(text);
        patterns_.push_back(std::move(p));
    }
}

// The pieces in order, the first at the start and the last at the end; what
// stands between them fills the "%s" places of the translation.
bool Catalogue::fitPattern(const Pattern& p, std::string_view source, std::string& out) const {
    const std::string& first = p.pieces.front();
    const std::string& last = p.pieces.back();
    // The size test keeps the first and last piece from sharing characters: "ab" and "bc" do not
    // fit "abc".
    if (!source.starts_with(first) || source.size() < first.size() + last.size() || !source.ends_with(last)) return false;
    std::vector<std::string_view> parts;
    std::size_t at = first.size();
    const std::size_t end = source.size() - last.size();
    for (std::size_t i = 1; i + 1 < p.pieces.size(); ++i) {
        std::size_t found = source.find(p.pieces[i], at);
        // Middle pieces are taken at their leftmost occurrence, without trying later ones. One
        // that starts before end but runs past it is caught by the next search or by the test
        // after the loop.
        if (found == std::string_view::npos || found > end) return false;
        parts.push_back(source.substr(at, found - at));
        at = found + p.pieces[i].size();
    }
    if (at > end) return false;
    parts.push_back(source.substr(at, end - at));
    std::vector<std::string> translated;
    for (std::string_view part : parts) translated.push_back((*this)(part));
    std::size_t next = 0;
    out.clear();
    for (std::size_t i = 0; i < p.text.size(); ++i) {
        if (p.text.compare(i, 2, "%s") == 0) {
            if (next < translated.size()) out += translated[next++];
            ++i;
        } else {
            out += p.text[i];
        }
    }
    return true;
}

std::string Catalogue::operator()(std::string_view source) const {
    if (texts_.empty() && patterns_.empty()) return std::string(source);
    if (auto it = texts_.find(std::string(source)); it != texts_.end()) return it->second;
    const std::size_t begin = source.find_first_not_of(' ');
    if (begin == std::string_view::npos) return std::string(source);
    const std::size_t end = source.find_last_not_of(' ') + 1;
    if (begin > 0 || end < source.size()) {
        // The inner text has no outer blanks left, so this branch is not entered again for it.
        std::string inner = (*this)(source.substr(begin, end - begin));
        return std::string(source.substr(0, begin)) + inner + std::string(source.substr(end));
    }
    std::string out;
    // The first pattern that fits wins, so the order of entries in the catalogue matters.
    for (const Pattern& p : patterns_)
        if (fitPattern(p, source, out)) return out;
    return std::string(source);
}

std::string Catalogue::format(std::string_view source, const std::vector<std::string_view>& arguments) const {
    // A source with "%s" matches its own pattern, capturing the literal "%s" as the part. That
    // normally comes back unchanged, so the translation still has its places for the arguments.
    const std::string pattern = (*this)(source);
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 2, "%s") == 0) {
            // Places beyond the last argument vanish, and surplus arguments are ignored. Inserted
            // text is not searched for "%s".
            if (next < arguments.size()) out += arguments[next++];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace vtx
