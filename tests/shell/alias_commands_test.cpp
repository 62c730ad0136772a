// The alias table in the program, on the headless screen, started in a
// temporary machine that holds a copy of the installation's logic folder:
// the editor's keys as literal rows, error 13, the alias view in the
// derivation window and the line panel (and not in the premise editor),
// the table read at start-up, Open, Merge, Save as, the question at Quit,
// and File/Export.
#include <gtest/gtest.h>

#include "files/alias_table.h"
#include "formula/signs.h"
#include "platform/files_temp_folder.h"
#include "shell/alias_editor.h"
#include "shell/program.h"
#include "support/test_case.h"
#include "text/cp866.h"
#include "tui/tui_test_kit.h"

namespace vtx {
namespace {

using test::Rows;

const std::string kTree = std::string(VTX_BINARY_DIR) + "/install";

class AliasCommands : public test::FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        std::filesystem::create_directories(home / "protocol");
        std::filesystem::copy(kTree + "/logd", home / "logd");
        // Only the alias files a test puts there are offered.
        for (const auto& entry : std::filesystem::directory_iterator(home / "logd"))
            if (entry.path().extension() == ".ali") std::filesystem::remove(entry.path());
    }

    void start() {
        p = std::make_unique<Program>(t.console, HostPlaces{kTree + "/veritrax", home.string(), home.string()});
        t.backend.press("Enter");
        p->startUp();
        p->loadCurrentLogic();
    }
    // Keys, with a snapshot before each, so that every box is seen waiting.
    void keys(std::string_view names) {
        while (!names.empty()) {
            std::size_t blank = names.find(' ');
            t.backend.snapshot();
            t.backend.press(names.substr(0, blank));
            names = blank == std::string_view::npos ? std::string_view{} : names.substr(blank + 1);
        }
    }
    // One command of the main loop, with the last keys that drive it.
    void command(const char* names) {
        keys(names);
        p->commandCycle();
        EXPECT_EQ(t.backend.overruns(), 0) << names;
    }
    void type(const char* utf8) { t.backend.type(utf8); }

    // Rows of the derivation window, blanks at the end cut.
    Rows windowRows(int count) const {
        Rows rows;
        for (std::string r : t.now().text({2, 2, 79, 1 + count})) {
            while (r.ends_with(' ')) r.pop_back();
            rows.push_back(r);
        }
        return rows;
    }
    // Whether a snapshot (from the one numbered `from`) shows the text.
    bool snapshotShows(std::string_view text, std::size_t from = 0) const {
        const auto& shots = t.backend.snapshots();
        for (std::size_t i = from; i < shots.size(); ++i)
            for (const std::string& r : shots[i].textRows())
                if (r.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::pair<std::string, std::string>> entries() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (int n = 1; n <= p->context().aliases.count(); ++n)
            out.emplace_back(internalToUtf8(p->context().aliases.entry(n).name), internalToUtf8(p->context().aliases.entry(n).alias));
        return out;
    }

    test::TestKit t;
    std::unique_ptr<Program> p;
};

TEST_F(AliasCommands, TheEditorByKeys) {
    start();
    t.backend.press("Esc f a n");        // Aliases/New
    t.backend.press("Space");            // the empty entry
    type("влечёт");
    t.backend.press("Enter");
    t.backend.snapshot();                // "Name: " with the symbol keyboard's legend
    t.backend.press("F3 Enter");         // ⊃
    t.backend.press("Up Ins");           // a new entry before it
    type("Предикат");
    t.backend.press("Enter");
    type("P");
    t.backend.press("Enter");
    t.backend.snapshot();
    t.backend.press("Down Down Ins");    // one more before the empty entry
    type("Ку");
    t.backend.press("Enter");
    type("Q");
    t.backend.press("Enter");
    t.backend.snapshot();
    t.backend.press("Up Up Up Del");     // away with P
    t.backend.press("Esc n");            // "Вы уверены ?" No stays
    t.backend.snapshot();
    t.backend.press("Esc y");
    p->commandCycle();

    const auto& shots = t.backend.snapshots();
    EXPECT_TRUE(shots[0].textRow(21).starts_with("│Alias: влечёт ")) << shots[0].textRow(21);
    EXPECT_TRUE(shots[0].textRow(22).starts_with("│Name:  ")) << shots[0].textRow(22);
    // The fields end inside the line panel: its frame stays whole.
    for (std::size_t i = 0; i < shots.size(); ++i)
        EXPECT_EQ(shots[i].text({80, 20, 80, 25}), (Rows{"╕", "│", "│", "│", "│", "╛"})) << "snapshot " << i;
    auto rows = [](const ScreenDump& s, int n) {
        Rows out;
        for (std::string r : s.text({2, 2, 79, 1 + n})) {
            while (r.ends_with(' ')) r.pop_back();
            out.push_back(r);
        }
        return out;
    };
    EXPECT_EQ(rows(shots[1], 4), (Rows{"P         Предикат", "⊃         влечёт", "", ""}))
        << "Ins puts the new entry before the current one";
    EXPECT_EQ(rows(shots[2], 4), (Rows{"P         Предикат", "⊃         влечёт", "Q         Ку", ""}));
    EXPECT_EQ(rows(shots[3], 3), (Rows{"⊃         влечёт", "Q         Ку", ""}));
    EXPECT_EQ(entries(), (std::vector<std::pair<std::string, std::string>>{
                             {"⊃", "влечёт"}, {"Q", "Ку"}, {"", ""}}));
    EXPECT_FALSE(p->context().state.aliasTableSaved);
    EXPECT_EQ(t.backend.overruns(), 0);
}

TEST_F(AliasCommands, NamesTheEditorRefuses) {
    start();
    p->context().aliases.entry(1) = AliasEntry{"P", "Pred"};
    p->context().aliases.appendEmpty();
    AliasEditor editor(p->context());
    struct Case {
        const char* name;
        int self;
        bool valid;
    };
    const Case cases[] = {
        {"P", 2, false},  // another entry has it
        {"P", 1, true},   // the entry itself
        {"P", 0, false},  // a new entry is not in the table yet
        {"(x", 2, false}, {")", 2, false}, {"", 2, false}, {"Q", 2, true},
    };
    test::forEachCase(cases, &Case::name, [&](const Case& c) {
        EXPECT_EQ(editor.checkName(c.name, c.self), c.valid) << c.name << " " << c.self;
    });

    // Through the keys: the error box, and the entry emptied.
    t.backend.press("Down Space");
    type("again");
    t.backend.press("Enter");
    type("P");
    t.backend.press("Enter");
    t.backend.snapshot();
    t.backend.press("Enter Esc y");  // Ok, then leave
    editor.run();
    EXPECT_TRUE(snapshotShows(" Ошибка #13 "));
    EXPECT_TRUE(snapshotShows("Неверное имя"));
    EXPECT_EQ(entries(), (std::vector<std::pair<std::string, std::string>>{{"P", "Pred"}, {"", ""}}));
}

TEST_F(AliasCommands, TheAliasViewShowsTheAliases) {
    put("logd/null.ini", "[List of Aliases]\r\n\\386=" + std::string("влечёт"_cp866) + "\r\nP=" +
                             std::string("Чётно"_cp866) + "\r\n");
    start();
    EXPECT_TRUE(p->context().state.aliasTableSaved) << "read at start-up, the table counts as saved";
    t.backend.press("Esc f n y Ins");
    type("P(a) ⊃ Q(a)");
    t.backend.press("Enter Esc y");
    p->commandCycle();
    command("Ctrl+F");
    EXPECT_EQ(windowRows(2), (Rows{"2    P(a) ⊃ Q(a)", "1    ⊢"}));
    command("Ctrl+A");
    EXPECT_TRUE(p->menuMarks().switches.aliasView);
    EXPECT_EQ(windowRows(2), (Rows{"2    Чётно(a) влечёт Q(a)", "1    ⊢"}));
    Derivation& d = p->context().session.engine.derivation;
    d.setCurrent(d.firstLine());
    p->context().window.Redisplay();
    std::string panel = t.now().textRow(21);
    EXPECT_TRUE(panel.starts_with("│2    Чётно(a) влечёт Q(a)")) << panel;
    // The principal symbol is marked over the whole alias.
    EXPECT_EQ(t.now().attrs({15, 2, 22, 2}), Rows{"14 12 12 12 12 12 12 14"});

    command("Esc v a");  // View/Alias: off again
    EXPECT_EQ(windowRows(1), (Rows{"2    P(a) ⊃ Q(a)"}));
    command("Ctrl+A");
    std::size_t from = t.backend.snapshots().size() + 4;  // the snapshots in the editor
    command("Esc f m y Esc y");  // File/Modify: the editor's rows hold the names
    EXPECT_TRUE(snapshotShows("P(a) ⊃ Q(a)", from));
    EXPECT_FALSE(snapshotShows("Чётно", from));
    EXPECT_FALSE(p->context().session.switches.aliasView);
}

TEST_F(AliasCommands, OpenMergeAndSaveAs) {
    put("logd/first.ali", "[List of Aliases]\r\nP=one\r\nQ=two\r\n");
    put("logd/second.ali", "[List of Aliases]\r\nQ=again\r\nR=three\r\n");
    start();
    command("Esc f a o Enter Enter");  // the mask logd\*.ali, its first file
    EXPECT_TRUE(snapshotShows("Буду Читать алиасы"));
    EXPECT_EQ(p->context().config.aliases, "C:\\logd\\first.ali");
    EXPECT_FALSE(p->context().state.aliasTableSaved);
    command("Esc f a End Enter Enter Right Enter");  // Merge: the second file
    EXPECT_TRUE(snapshotShows("Буду Добавлять алиасы"));
    EXPECT_EQ(entries(), (std::vector<std::pair<std::string, std::string>>{
                             {"P", "one"}, {"Q", "two"}, {"R", "three"}, {"", ""}}));
    command("Esc f a o Enter Right Enter");  // Open replaces
    EXPECT_EQ(entries(), (std::vector<std::pair<std::string, std::string>>{
                             {"Q", "again"}, {"R", "three"}, {"", ""}}));

    keys("Esc f a s Home");  // Save as offers the file read last
    keys("Del Del Del Del Del Del Del Del Del Del Del Del Del Del Del Del Del Del");
    type("logd\\both.ali");
    command("Enter");
    EXPECT_TRUE(p->context().state.aliasTableSaved);
    EXPECT_EQ(bytesOf("logd/both.ali"), "[List of Aliases]\r\nQ=again\r\nR=three\r\n");
    EXPECT_EQ(p->context().config.aliases, "logd\\both.ali");

    t.backend.press("Esc q");  // saved: Quit asks nothing
    p->commandCycle();
    EXPECT_TRUE(p->context().state.quitRequested);
    EXPECT_EQ(t.backend.overruns(), 0);
}

TEST_F(AliasCommands, QuitAsksWhileTheTableIsNotSaved) {
    start();
    keys("Esc f a m Space");
    type("Чётно");
    keys("Enter");
    type("P");
    command("Enter Esc y");
    keys("Esc q y");
    keys("Esc");                // the file-name prompt cancelled: asked again
    command("y Enter y");       // logd\null.ini exists: overwrite it
    EXPECT_TRUE(snapshotShows("Таблица альтернативных имен изменена. Сохранить?"));
    EXPECT_TRUE(p->context().state.quitRequested);
    EXPECT_TRUE(p->context().state.aliasTableSaved);
    EXPECT_EQ(bytesOf("logd/null.ini"), "[List of Aliases]\r\nP=" + std::string("Чётно"_cp866) + "\r\n");
    EXPECT_EQ(t.backend.overruns(), 0);
}

TEST_F(AliasCommands, ExportWritesTheFileNamedAndRemembersIt) {
    start();
    command("Esc f x Enter Enter");  // the name offered, the first form
    EXPECT_TRUE(snapshotShows(" Буду Экспортировать вывод "));
    EXPECT_EQ(bytesOf("logd/new.tex"), "\\begin{tabular}{llll}\r\n"
                                       "    1 & $$ &   $\\vdash$       &  \\\\\r\n"
                                       "\\end{tabular}\r\n");
    keys("Esc f x End Backspace Backspace Backspace Backspace Backspace Backspace Backspace");
    type("d.tex");
    command("Enter Enter");
    EXPECT_EQ(p->context().config.printFile, "logd\\d.tex");
    command("Esc f x Enter n Esc");  // the name kept; No to overwriting, then cancelled
    EXPECT_EQ(p->context().config.printFile, "logd\\d.tex");
    EXPECT_TRUE(std::filesystem::exists(home / "logd" / "d.tex"));
}

}  // namespace
}  // namespace vtx
