// The catalogue of texts: which language the variables and the
// configuration choose, the .po reader, the shipped English catalogue
// (complete against every Russian text of the sources, and fitting where the
// Russian text is drawn), and translation of padded and composed texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "support/test_case.h"
#include "text/catalogue.h"
#include "text/cp866.h"

namespace vtx {
namespace {

// Two levels above the fixtures folder, then into src. russianLiterals walks this tree, so the
// sources must be present where the test runs.
const std::filesystem::path kSources = std::filesystem::path(VTX_FIXTURES) / ".." / ".." / "src";

TEST(Catalogue, TheLanguageFollowsTheVariablesAndTheConfiguration) {
    // A null pointer stands for a variable that is not set, an empty string for one that is set
    // but empty. The row with LC_ALL "" shows that an empty value is passed over like an unset
    // one: LC_MESSAGES decides there.
    struct Row {
        const char* preference;
        const char *language, *lcAll, *lcMessages, *lang;
        Language expected;
    };
    const Row rows[] = {
        {"", nullptr, nullptr, nullptr, nullptr, Language::Russian},  // nothing set
        {"", nullptr, nullptr, nullptr, "C.UTF-8", Language::Russian},
        {"", nullptr, nullptr, nullptr, "POSIX", Language::Russian},
        {"", nullptr, nullptr, nullptr, "en_US.UTF-8", Language::English},
        {"", nullptr, nullptr, nullptr, "ru_RU.UTF-8", Language::Russian},
        {"", nullptr, "en_GB.UTF-8", nullptr, "ru_RU.UTF-8", Language::English},  // LC_ALL first
        {"", nullptr, "", "en_US.UTF-8", "ru_RU.UTF-8", Language::English},       // then LC_MESSAGES
        {"", "ru:en", nullptr, nullptr, "en_US.UTF-8", Language::Russian},        // LANGUAGE's list first
        {"", "de:en", nullptr, nullptr, "de_DE.UTF-8", Language::English},        // its first one we have
        {"", "en", nullptr, nullptr, "C", Language::Russian},                     // but not over C
        {"", nullptr, nullptr, nullptr, "de_DE.UTF-8", Language::Russian},        // one we do not have
        {"en", nullptr, nullptr, nullptr, "ru_RU.UTF-8", Language::English},      // the configuration wins
        {"ru", "en", nullptr, nullptr, "en_US.UTF-8", Language::Russian},
        {"English", nullptr, nullptr, nullptr, nullptr, Language::English},
        {"xx", nullptr, nullptr, nullptr, "en_US.UTF-8", Language::English},      // unknown: as the locale
    };
    // Appending a null pointer to a string is undefined, so an unset variable is shown as a dash.
    // This also keeps it apart from an empty value in the trace.
    const auto shown = [](const char* value) { return value ? value : "-"; };
    const auto sources = [&](const Row& r) {
        return std::string("preference \"") + r.preference + "\", LANGUAGE " + shown(r.language) + ", LC_ALL " +
               shown(r.lcAll) + ", LC_MESSAGES " + shown(r.lcMessages) + ", LANG " + shown(r.lang);
    };
    test::forEachCase(rows, sources, [&](const Row& r) {
        // The fields are filled by position, and the preference comes last here although it is
        // first in the row. The variables are handed over as values, so the test does not depend
        // on the environment it runs in.
        LanguageSources s{r.language, r.lcAll, r.lcMessages, r.lang, r.preference};
        EXPECT_EQ(chooseLanguage(s), r.expected)
            << "preference " << r.preference << ", LANGUAGE " << (r.language ? r.language : "-") << ", LANG "
            << (r.lang ? r.lang : "-");
    });
}

TEST(Catalogue, PoFilesAreReadAsGettextWritesThem) {
    // The sample has a header with an empty msgid, an id continued on a second line, escaped
    // quotes, one CR LF line end among plain LF ones, and an entry with no translation.
    const std::string po =
        "# a comment\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Language: en\\n\"\n"
        "\n"
        "#: program.cpp:12\n"
        "msgid \"Одна \"\n"
        "\"строка\"\n"
        "msgstr \"One \\\"line\\\"\"\r\n"
        "msgid \"untranslated\"\n"
        "msgstr \"\"\n";
    std::vector<PoEntry> entries = parsePo(po);
    // Three msgid blocks give two entries: the header is dropped, but the untranslated text is
    // kept with an empty translation. The count is asserted because the checks below index the
    // vector.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, "Одна строка");
    EXPECT_EQ(entries[0].text, "One \"line\"");
    // The line is that of the msgid, not of the reference above it or the msgstr below: a comment,
    // three header lines, a blank line and the reference make six, so this one is 7.
    EXPECT_EQ(entries[0].line, 7);
    EXPECT_EQ(entries[1].id, "untranslated");
    EXPECT_EQ(entries[1].text, "");
}

// Every string literal of the sources that holds Russian text.
std::set<std::string> russianLiterals() {
    std::set<std::string> found;
    // A backslash is taken together with the character after it, so an escaped quote does not end
    // the literal. The raw string needs its own delimiter because the pattern itself holds a
    // parenthesis followed by a quote.
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    // Matches bytes, not characters: a UTF-8 Cyrillic letter here is a lead byte D0 or D1 and one
    // continuation byte, as in D0 91 for Б.
    static const std::regex cyrillic("[\xD0\xD1][\x80-\xBF]");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSources)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            const std::size_t code = line.find_first_not_of(" \t");
            // Skips a line only when the comment is the first thing on it. Quoted Russian text in
            // a comment after code still counts as a literal.
            if (code != std::string::npos && line.compare(code, 2, "//") == 0) continue;
            // Group 1 is the text without its quotes, with escapes still spelled as in the source.
            // Lines are searched one by one, so a literal continued on the next line is found as
            // separate pieces.
            for (auto it = std::sregex_iterator(line.begin(), line.end(), literal); it != std::sregex_iterator(); ++it)
                if (std::regex_search((*it)[1].str(), cyrillic)) found.insert((*it)[1].str());
        }
    }
    return found;
}

std::string trimmed(const std::string& s) {
    // A string of blanks alone has no first character to keep and gives an empty result. Otherwise
    // the inner spaces stay: " Внимание ! " becomes "Внимание !".
    std::size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// CP866 has one byte for each character, so the converted size is the width on screen. The UTF-8
// size would count a Cyrillic letter twice.
int columns(const std::string& utf8) { return int(utf8ToCp866(utf8).size()); }

TEST(Catalogue, TheEnglishCatalogueCoversEveryRussianTextOfThePrograms) {
    const std::vector<PoEntry> entries = parsePo(embeddedPo(Language::English));
    // Without a lower bound, an empty catalogue would pass the loop over the entries without a
    // single check.
    ASSERT_GT(entries.size(), 50u);
    std::set<std::string> ids;
    for (const PoEntry& e : entries) {
        EXPECT_TRUE(ids.insert(e.id).second) << "line " << e.line << ": \"" << e.id << "\" twice";
        EXPECT_FALSE(e.text.empty()) << "line " << e.line << ": \"" << e.id << "\" has no English text";
        auto places = [](const std::string& s) {
            int n = 0;
            // The search goes on two characters after each hit, past the "%s" just counted.
            for (std::size_t at = s.find("%s"); at != std::string::npos; at = s.find("%s", at + 2)) ++n;
            return n;
        };
        // A translation with fewer places would lose a value that the Russian text shows, and one
        // with more would have nothing to put there.
        EXPECT_EQ(places(e.text), places(e.id)) << "line " << e.line;
        // A message box line holds 76 columns at 80.
        EXPECT_LE(columns(e.text), 76) << "line " << e.line;
    }
    // A literal is an entry (padding aside) or a piece of one with places.
    for (const std::string& literal : russianLiterals()) {
        // Literals are compared as the source spells them, where an escaped quote is still two
        // characters, while parsePo gives the bare quote. Those literals, and the ones with %d,
        // are left out of the comparison.
        if (literal.find("\\\"") != std::string::npos || literal.find("%d") != std::string::npos) continue;
        const std::string text = trimmed(literal);
        bool covered = ids.count(text) > 0;
        // A fragment counts only inside an id that has a place, since such a text may be composed
        // from several literals. The fragment is never empty, as each literal holds a Cyrillic
        // letter; an empty one would be found in any id.
        for (const std::string& id : ids)
            if (!covered && id.find("%s") != std::string::npos && id.find(text) != std::string::npos) covered = true;
        EXPECT_TRUE(covered) << "\"" << literal << "\" is in no entry of data/po/en.po";
    }
}

// Texts drawn in a place of fixed width: the English one fits there too.
TEST(Catalogue, EnglishTextsFitWhereTheRussianOnesStand) {
    const Catalogue en(Language::English);
    for (const char* fixed : {"формулу или терм ", "формулу          ", "терм             ", "индив.или вр.пер.",
                              "индивидную перем.", " Внимание ! ", "Имя контрольной точки", " Оглавление ",
                              " F1 Оглавление  Backspace Назад  Esc Выход ", " Выберите логическую систему ",
                              " Выберите тип принтера ", "Буду Записывать вывод ", "Буду Читать вывод",
                              "Буду Экспортировать вывод"}) {
        // The catalogue is asked in CP866, so the sizes compared below are columns. The padding in
        // the list belongs to the width: "терм" with its trailing blanks has more room than the
        // word alone.
        const std::string russian = utf8ToCp866(fixed);
        const std::string english = en(russian);
        // A text without a translation comes back unchanged and would pass the width check, so it
        // is ruled out first.
        EXPECT_NE(english, russian) << fixed;
        EXPECT_LE(english.size(), russian.size()) << fixed << " -> " << cp866ToUtf8(english);
    }
}

TEST(Catalogue, PaddedAndComposedTextsAreTranslatedWhole) {
    const Catalogue en(Language::English);
    struct Row {
        const char* russian;
        const char* english;
    };
    // The rows cover padding that must survive, values such as a path or the number 17 that must
    // pass through untouched, and a text with no entry, which is returned as it came.
    for (Row r : {Row{"Вывод будет уничтожен !", "The derivation will be destroyed!"},
                  Row{" Внимание ! ", " Attention! "},
                  Row{"Файл логики не найден: logd\\nec.vtx", "Logic file not found: logd\\nec.vtx"},
                  Row{"Файл protocol\\p.prt испорчен: строка 7", "The file protocol\\p.prt is damaged: line 7"},
                  Row{" Ошибка #17 ", " Error #17 "},
                  Row{"Введите формулу           для подстановки вместо  A",
                      "Enter formula           to substitute for  A"},
                  Row{"Буду использовать правило AndI", "Next: the rule AndI"},
                  Row{"no such text", "no such text"}}) {
        EXPECT_EQ(cp866ToUtf8(en(utf8ToCp866(r.russian))), r.english) << r.russian;
    }
    // A catalogue made without a language hands this text back byte for byte.
    const Catalogue ru;
    EXPECT_EQ(ru(utf8ToCp866("Вывод завеpшен")), utf8ToCp866("Вывод завеpшен"));
}

}  // namespace
}  // namespace vtx
