// veritrax on the headless backend driven as its main loop drives it: the
// about box answered, start-up, then command cycles until the script ends;
// a pass that ends (another logic chosen) goes on with the logic choice
// and the new logic's load, as run() does. For the soak test and the fuzz
// harness of the whole program.
#pragma once

#include <functional>

#include "platform/headless.h"
#include "shell/program.h"

namespace vtx::test {

class ProgramDriver {
public:
    // The script may end anywhere: in a dialogue, the run ends there.
    ProgramDriver(Program& program, HeadlessBackend& backend) : p_(program), backend_(backend) {
        backend_.setEndThrows(true);
    }

    void start() {
        backend_.press("Enter");
        p_.startUp();
        p_.claimWorkingFiles();
        p_.loadCurrentLogic();
    }

    // Command cycles until the script is used up or Quit is chosen, with
    // `afterStep` called after each; false once Quit was chosen.
    bool runScript(const std::function<void()>& afterStep) {
        try {
            while (!p_.context().state.quitRequested) {
                if (passEnded_) {
                    p_.ChooseLogicSystem();
                    p_.loadCurrentLogic();
                    passEnded_ = false;
                } else if (!p_.commandCycle()) {
                    passEnded_ = !p_.context().state.quitRequested;
                    if (passEnded_) {
                        p_.context().session.protocol().StopRecording();
                        p_.context().session.protocol().StopReplay();
                    }
                }
                afterStep();
            }
        } catch (const HeadlessBackend::ScriptEnded&) {
            afterStep();
        }
        return !p_.context().state.quitRequested;
    }

    // Shut-down after Quit (its dialogues may meet the end of the script).
    void finish() {
        try {
            if (p_.context().state.quitRequested) p_.shutDown();
        } catch (const HeadlessBackend::ScriptEnded&) {
        }
    }

private:
    Program& p_;
    HeadlessBackend& backend_;
    bool passEnded_ = false;
};

}  // namespace vtx::test
