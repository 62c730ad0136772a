// The help and the logic list in English: F1 shows the English help file
// beside the configured one (the Russian one when there is none), and the
// list of logics shows the logics' English descriptions, whole.
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/help_language.h"
#include "shell/program_fixture.h"
#include "support/test_case.h"

namespace vtx {
namespace {

using test::ProgramFixture;

// Checks which language the help and the list of logics come up in, from the function that derives
// the English help file's name to the rows on the screen. The screen tests share one path:
// configure writes the configuration, start brings the program up with it, and a helper queues
// keys and a snapshot and then runs the program, which uses up that script as it goes. What the
// snapshot caught is compared afterwards, when the box it shows has already been closed.
TEST(EnglishHelpVariant, AddsEnToTheNameKeepingItADosName) {
    const struct {
        const char* configured;
        // The name without its extension is cut to six characters where needed, so that with "en"
        // it stays within eight: longname becomes longna and then longnaen. The extension starts
        // at the last dot, so my.help.hlp is cut to my.hel and gives my.helen.hlp.
        const char* english;
    } cases[] = {
        {"logd\\vhelp.hlp", "logd\\vhelpen.hlp"},
        {"C:\\VERITRAX\\VHELP.HLP", "C:\\VERITRAX\\VHELPen.HLP"},
        {"A:\\d.x\\longname.hlp", "A:\\d.x\\longnaen.hlp"},  // the folder's dot is not the name's
        {"C:help", "C:helpen"},
        {"/home/u/my.help.hlp", "/home/u/my.helen.hlp"},
    };
    test::forEachCase(cases, [](const auto& c) { return c.configured; }, [&](const auto& c) {
        EXPECT_EQ(englishHelpVariant(c.configured), c.english) << c.configured;
    });
}

struct EnglishScreens : ProgramFixture {
    EnglishScreens() : ProgramFixture(true) {}

    // Call it before start. The preferences are appended as they are, so an entry must bring its
    // own \r\n.
    void configure(std::string_view helpFile, std::string_view preferences) {
        test::putHostFile(work.path(), "veritrax.cfg",
                          "[Files]\r\nLogic File=A:\\logd\\nec.vtx\r\nHelp File=" + std::string(helpFile) +
                              "\r\nLogic Dir=A:\\logd\\\r\n[Preferences]\r\n" + std::string(preferences));
    }
    // The rows of the screen while the last of the keys waits.
    std::vector<std::string> screenAfter(const char* keys, const char* leave) {
        t.backend.press(keys);
        // The snapshot is only queued here and is taken while commandCycle runs, so the count
        // before it is the index it will have.
        const std::size_t shot = t.backend.snapshots().size();
        t.backend.snapshot();
        t.backend.press(leave);
        p.commandCycle();
        return t.backend.snapshots().at(shot).textRows();
    }
    // The rows of the list of logics File/Logic shows.
    std::vector<std::string> logicList() {
        // The menu keys use up a command cycle of their own. The snapshot is queued after that, so
        // it is taken inside ChooseLogicSystem, where Esc leaves the list and makes the call
        // return false.
        t.backend.press("Esc f l y");
        EXPECT_FALSE(p.commandCycle());
        const std::size_t shot = t.backend.snapshots().size();
        t.backend.snapshot();
        t.backend.press("Esc");
        EXPECT_FALSE(p.ChooseLogicSystem());
        return t.backend.snapshots().at(shot).textRows();
    }
    // The text has to lie within one row; a phrase wrapped over two is not found.
    static bool shows(const std::vector<std::string>& rows, std::string_view text) {
        for (const std::string& r : rows)
            if (r.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(EnglishScreens, F1ShowsTheEnglishHelp) {
    configure("A:\\logd\\vhelp.hlp", "Language=en\r\n");
    start();
    const auto rows = screenAfter("F1", "Esc Left");
    // The vector counts from 0, so these are screen rows 5 to 8, and index 19 below is row 20.
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 4, rows.begin() + 8), (test::Rows{
        "│╒════════════════════════════ Derivation window ═════════════════════════════╕│",
        "││The derivation window is the program's main window. The screen from top     ││",
        "││to bottom:                                                                  ││",
        "││  - the top frame: the hint \" Alt H - Help \" and the modes that are on:     ││",
    }));
    EXPECT_EQ(rows.at(19), "╒╘══════════════════ F1 Contents  Backspace Back  Esc Exit ═══════════════════╛╕");
}

// Only vhelp.hlp is copied into the work folder, so the name vhelpen.hlp leads to no file there
// and the configured one is used, although the language is English.
TEST_F(EnglishScreens, WithoutAnEnglishFileBesideItTheRussianHelpIsShown) {
    std::filesystem::copy_file(tree + "/logd/vhelp.hlp", work.path() / "vhelp.hlp");
    configure("vhelp.hlp", "Language=en\r\n");
    start();
    EXPECT_TRUE(shows(screenAfter("F1", "Esc Left"), "═ Окно вывода ═"));
}

// The help path is the one F1ShowsTheEnglishHelp uses, so an English file does stand beside it;
// the language alone decides that it is not taken.
TEST_F(EnglishScreens, RussianKeepsTheRussianHelpAndDescriptions) {
    configure("A:\\logd\\vhelp.hlp", "");
    start();
    EXPECT_TRUE(shows(screenAfter("F1", "Esc Left"), "═ Окно вывода ═"));
    EXPECT_TRUE(shows(logicList(), "nec.vtx      Natural deduction    Классическая логика"));
}

// Whole rows are compared, frame included, so a shortened description would fail. The longest two,
// for hilbert.vtx and modal.vtx, have 36 characters each.
TEST_F(EnglishScreens, TheLogicListShowsTheEnglishDescriptionsWhole) {
    configure("A:\\logd\\vhelp.hlp", "Language=en\r\n");
    start();
    const auto rows = logicList();
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 6, rows.begin() + 12), (test::Rows{
        "│ ╒════════════════════════════ Choose a logic ═════════════════════════════╕  │",
        "│ │ eq.vtx       Equality ND          Predicate logic with equality         │  │",
        "│ │ hilbert.vtx  Hilbert calculus     Hilbert-style propositional calculus  │  │",
        "│ │ int.vtx      Intuitionistic ND    Intuitionistic predicate logic        │  │",
        "│ │ modal.vtx    Modal logic K        Modal K: premises true in all worlds  │  │",
        "│ │ nec.vtx      Natural deduction    Classical predicate logic             │  │",
    }));
}

}  // namespace
}  // namespace vtx
