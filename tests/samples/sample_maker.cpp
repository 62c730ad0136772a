#include "samples/sample_maker.h"


#include "engine/derivation_script.h"
#include "files/derivation_writer.h"
#include "platform/files_temp_folder.h"
#include "shell/menu_bar.h"
#include "shell/program.h"
#include "support/host_files.h"
#include "tui/tui_test_kit.h"

namespace vtx::testing {

namespace {

}  // namespace

MadeSample makeSample(const std::string& installTree, const ScriptFile& file) {
    MadeSample made;
    if (file.sample.empty()) {
        made.failure = file.path.string() + " gives no 8.3 sample name";
        return made;
    }
    DerivationScript script;
    std::string error;
    if (!parseScript(test::hostFileBytes(file.path), script, error)) {
        made.failure = file.path.string() + ": " + error;
        return made;
    }

    // The program started in a folder of its own (its protocol folder
    // there), with the script's logic chosen.
    test::TempFolder work;
    std::filesystem::create_directories(work.path() / "protocol");
    test::TestKit t;
    Program p(t.console, HostPlaces{installTree + "/veritrax", work.path().string(), work.path().string()});
    t.backend.press("Enter");  // the about box
    p.startUp();
    p.context().config.logicFile = p.context().config.logicDir + file.folder->logic;
    if (!p.claimWorkingFiles()) {
        made.failure = "the protocol folder cannot be claimed";
        return made;
    }
    p.loadCurrentLogic();
    if (p.context().session.engine.title.saveId.empty()) {
        made.failure = "the logic " + p.context().config.logicFile + " did not load";
        return made;
    }

    // File/New ends with the problem standing and the recording stopped;
    // the next command cycle starts the recording from it.
    bool recorded = false;
    ScriptOutcome outcome = replayScript(p.context().session, script, [&] {
        p.context().session.protocol().StopRecording();
        p.context().session.protocol().StartRecording();
        recorded = p.context().session.protocol().recording();
    });
    made.ruleSteps = outcome.ruleSteps;
    if (!outcome.failure.empty()) {
        made.failure = file.path.string() + ": " + outcome.failure + "\n" + outcome.derivation;
        return made;
    }
    if (!recorded) {
        // Only a line the file format cannot hold keeps a derivation out of
        // a file; anything else is a fault.
        WriteResult tree = WriteDerivation(p.context().files, "tree.prt", p.context().session.engine);
        if (tree.status == WriteStatus::NotExpressible)
            made.unsavable = "line " + std::to_string(tree.lineNumber) + " of the problem is too long for a derivation file";
        else
            made.failure = "the recording did not start";
        p.shutDown();
        return made;
    }

    // File/Save as: the offered protocol\noname.prt becomes protocol\<name>.
    t.backend.press("End");
    for (std::size_t i = 0; i < std::string("noname.prt").size(); ++i) t.backend.press("Backspace");
    t.backend.type(file.sample);
    t.backend.press("Enter");
    p.DispatchMenuCommand(menu::SaveAs);
    std::filesystem::path saved = work.path() / "protocol" / file.sample;
    if (!std::filesystem::exists(saved)) {
        made.failure = "Save as wrote no " + saved.string();
        for (const std::string& row : t.now().textRows()) made.failure += "\n" + row;
        return made;
    }
    made.bytes = test::hostFileBytes(saved);
    p.shutDown();
    return made;
}

}  // namespace vtx::testing
