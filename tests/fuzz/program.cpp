// The whole program on the headless screen, fed keys and mouse events, on a
// copy of the bundled installation: no input crashes it, and after every
// command the derivation is well-formed.
//
// Bytes 0x00-0x2F are the 48 function keys, 0x30-0x3F the cursor block,
// Enter, Esc, Tab, Shift+Tab, Backspace and Ctrl+Home; 0x60 and the next
// byte a Ctrl+letter; 0x7F and the next three bytes a mouse event (button
// and press, column, row); every other byte that character.
#include "fuzz_support.h"
#include "shell/derivation_check.h"
#include "shell/program_driver.h"
#include "tui/tui_test_kit.h"

using namespace vtx;

namespace {

const Key kOtherKeys[16] = {keys::Home,  keys::Up,  keys::PgUp, keys::Left,     keys::Right,     keys::End,
                            keys::Down,  keys::PgDn, keys::Ins,  keys::Del,      keys::Enter,     keys::Esc,
                            keys::Tab,   keys::ShiftTab, keys::Backspace, keys::CtrlHome};

void script(HeadlessBackend& backend, const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        std::uint8_t b = data[i];
        if (b < 0x30) {
            backend.pressKey(functionKey(1 + b % 12, FunctionRow(b / 12)));
        } else if (b < 0x40) {
            backend.pressKey(kOtherKeys[b - 0x30]);
        } else if (b == 0x60 && i + 1 < size) {
            backend.pressKey(keys::ctrl(char('a' + data[++i] % 26)));
        } else if (b == 0x7F && i + 3 < size) {
            static constexpr MouseButton kButtons[] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};
            std::uint8_t how = data[i + 1];
            backend.mouse(kButtons[how % 3], how & 4, 1 + data[i + 2] % 80, 1 + data[i + 3] % 50);
            i += 3;
        } else {
            backend.pressKey(Key::ch(b));
        }
    }
}

struct Installation {
    fuzz::ScratchFolder scratch;
    Installation() {
        std::filesystem::copy(fuzz::installTree(), scratch.path(), std::filesystem::copy_options::recursive);
    }
    // What a run may have left: a saved configuration, protocol files.
    void reset() const {
        std::error_code ignored;
        std::filesystem::remove(scratch.path() / "veritrax.cfg", ignored);
        std::filesystem::remove_all(scratch.path() / "protocol", ignored);
        std::filesystem::create_directory(scratch.path() / "protocol", ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Installation installation;
    if (size > 4096) return -1;
    installation.reset();
    test::TestKit t;
    Program p(t.console, installation.scratch.places());
    test::ProgramDriver driver(p, t.backend);
    driver.start();
    script(t.backend, data, size);
    driver.runScript([&] {
        std::string fault = test::derivationFault(p.context().session.engine.derivation);
        VTX_FUZZ_CHECK(fault.empty(), fault.c_str());
    });
    driver.finish();
    return 0;
}
