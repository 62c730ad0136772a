// The file-name prompt against a temporary machine: the framed editor as
// it is drawn, names typed and picked from a list, the overwrite question,
// and errors 26 and 27 bringing the editor back.
#include "shell/file_name_prompt.h"

#include <gtest/gtest.h>

#include "platform/files_temp_folder.h"
#include "support/test_case.h"
#include "text/cp866.h"
#include "tui/tui_test_kit.h"

namespace vtx {
namespace {

using test::Rows;

class FileNamePromptTest : public test::FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        put("logd/old.ali", "[List of Aliases]\r\n");
        put("logd/other.ali", "");
        std::filesystem::create_directories(home / "empty");
    }

    bool prompt(std::string& name, FileNameMode mode, const char* keys) {
        t.backend.press(keys);
        return PromptFileName(t.kit, *files, name, "Буду Записывать алиасы"_cp866, mode);
    }

    static bool shows(const test::TestKit& k, std::string_view text) {
        for (const ScreenDump& shot : k.backend.snapshots())
            for (const std::string& row : shot.textRows())
                if (row.find(text) != std::string::npos) return true;
        return false;
    }

    test::TestKit t;
};

TEST_F(FileNamePromptTest, TheFramedEditorHoldsTheName) {
    std::string name = "logd\\new.ali";
    t.backend.snapshot();
    EXPECT_TRUE(prompt(name, FileNameMode::Write, "Enter"));
    EXPECT_EQ(t.backend.snapshots()[0].text({10, 10, 51, 12}), (Rows{
        "╒════════ Буду Записывать алиасы ════════╕",
        "│logd\\new.ali                            │",
        "╘════════════════════════════════════════╛",
    }));
    EXPECT_EQ(name, "logd\\new.ali") << "a typed name is taken as it is";
    EXPECT_EQ(t.now().text({10, 10, 51, 12}), Rows(3, std::string(42, ' '))) << "the screen under it is back";
}

// Each case: the mode, the name offered, the keys, then what comes out.
struct Case {
    const char* what;
    FileNameMode mode;
    const char* offered;
    const char* keys;
    bool accepted;
    const char* name;      // the name afterwards
    const char* shown;     // a text some snapshot shows, or ""
};

TEST_F(FileNamePromptTest, VerdictsOnTheName) {
    const auto W = FileNameMode::Write;
    const auto R = FileNameMode::Read;
    const Case cases[] = {
        {"write: a new file", W, "logd\\new.ali", "Enter", true, "logd\\new.ali", ""},
        {"write: an existing file, Yes", W, "logd\\old.ali", "Enter y", true, "logd\\old.ali",
         "Переписать старый файл ?"},
        {"write: an existing file, No, then Esc", W, "logd\\old.ali", "Enter n Esc", false, "logd\\old.ali",
         "Переписать старый файл ?"},
        {"read: an existing file, no question", R, "LOGD\\OLD.ALI", "Enter", true, "LOGD\\OLD.ALI", ""},
        {"read: no such file", R, "logd\\new.ali", "Enter Enter Esc", false, "logd\\new.ali", " Ошибка #27 "},
        {"write: no such folder", W, "nosuch\\new.ali", "Enter Enter Esc", false, "nosuch\\new.ali",
         "Путь(path) не найден"},
        {"read: no such folder", R, "nosuch\\*.ali", "Enter Enter Esc", false, "nosuch\\*.ali", " Ошибка #26 "},
        {"write: a name ending in a backslash", W, "logd\\", "Enter Enter Esc", false, "logd\\", "Файл не найден"},
        {"write: a drive alone", W, "C:", "Enter Enter Esc", false, "C:", "Файл не найден"},
        {"read: a mask that matches nothing is listed, and left", R, "empty\\*.ali", "Enter Esc Esc", false,
         "empty\\*.ali", " C:\\empty\\*.ali "},
        {"read: picked from the list", R, "logd\\*.ALI", "Enter Right Enter", true, "C:\\logd\\other.ali",
         " C:\\logd\\*.ALI "},
        {"write: picked, overwrite Yes", W, "logd\\*.ali", "Enter Enter y", true, "C:\\logd\\old.ali",
         "Переписать старый файл ?"},
        {"Esc in the list goes back to the editor", R, "logd\\*.ali", "Enter Esc Esc", false, "logd\\*.ali", ""},
        {"Esc in the editor", W, "logd\\new.ali", "Esc", false, "logd\\new.ali", ""},
    };
    test::forEachCase(cases, &Case::what, [&](const Case& c) {
        // A snapshot after every key: the boxes are seen while they wait.
        test::TestKit k;
        for (std::string_view rest = c.keys; !rest.empty();) {
            std::size_t blank = rest.find(' ');
            k.backend.snapshot();
            k.backend.press(rest.substr(0, blank));
            rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
        }
        std::string name = c.offered;
        bool result = PromptFileName(k.kit, *files, name, "Буду Читать алиасы"_cp866, c.mode);
        EXPECT_EQ(result, c.accepted) << c.what;
        EXPECT_EQ(name, c.name) << c.what;
        EXPECT_TRUE(*c.shown == 0 || shows(k, c.shown)) << c.what << ": never showed " << c.shown;
        EXPECT_EQ(k.backend.overruns(), 0) << c.what << ": keys left over or missing";
        EXPECT_TRUE(k.backend.scriptDone()) << c.what;
    });
}

TEST_F(FileNamePromptTest, AfterAnErrorTheNameCanBeMended) {
    std::string name = "nosuch\\a.ali";
    t.backend.press("Enter Enter");             // error 26, Ok
    t.backend.press("Home Del Del Del Del Del Del");  // "\a.ali"
    t.backend.type("logd");
    t.backend.press("Enter");
    EXPECT_TRUE(PromptFileName(t.kit, *files, name, "Буду Записывать алиасы"_cp866, FileNameMode::Write));
    EXPECT_EQ(name, "logd\\a.ali");
}

}  // namespace
}  // namespace vtx
