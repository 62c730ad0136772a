// The error reporter: the title " Ошибка #<n> ", the message, one " Ok "
// button, and help on the error while the box is up.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "shell/report_error.h"
#include "text/cp866.h"

namespace vtx {
namespace {

using Rows = std::vector<std::string>;

struct Reporter {
    HeadlessBackend backend;
    Console console{backend};
    Kit kit{console};
};

TEST(ReportError, ShowsTheNumberedTitleTheMessageAndOk) {
    Reporter r;
    r.backend.snapshot();
    r.backend.press("Enter");
    ReportError(r.kit, err::WrongName);

    ASSERT_EQ(r.backend.snapshots().size(), 1u);
    // "Неверное имя" is 12 wide: w = 15, from column 33 to 48.
    EXPECT_EQ(r.backend.snapshots()[0].text({33, 10, 48, 15}), (Rows{
                                                                    "╒═ Ошибка #13 ═╕",
                                                                    "│              │",
                                                                    "│ Неверное имя │",
                                                                    "│              │",
                                                                    "│      Ok      │",
                                                                    "╘══════════════╛",
                                                                }));
    EXPECT_TRUE(r.backend.scriptDone());
}

TEST(ReportError, NoErrorDrawsNothing) {
    Reporter r;
    ReportError(r.kit, 0);
    ReportError(r.kit, -3);
    EXPECT_FALSE(r.backend.presented());
}

TEST(ReportError, EscAlsoClosesTheBox) {
    Reporter r;
    r.backend.snapshot();
    r.backend.press("Esc");
    reportDiagnostic(r.kit, Diagnostic(err::FileNotFound));
    const ScreenDump& box = r.backend.snapshots()[0];
    // "Файл не найден" is 14 wide: w = 17, from column 32 to 49.
    EXPECT_EQ(box.text({32, 10, 49, 10})[0], "╒══ Ошибка #27 ══╕");
    EXPECT_EQ(box.text({32, 12, 49, 12})[0], "│ Файл не найден │");
    EXPECT_TRUE(r.backend.scriptDone());
}

TEST(ReportError, HelpWhileTheBoxIsUpIsHelpOnTheError) {
    Reporter r;
    std::vector<int> topics;
    r.kit.help = [&](int, int topic) { topics.push_back(topic); };
    r.backend.press("F1 Enter");
    ReportError(r.kit, err::OutOfMemory);
    // Afterwards help is the caller's again.
    r.kit.help(0, 7);
    EXPECT_EQ(topics, (std::vector<int>{222, 7}));
}

}  // namespace
}  // namespace vtx
