// A kit on the headless backend, with a symbol font of the program's signs,
// for the tests of the dialogues.
#pragma once

#include <string_view>

#include "platform/headless.h"
#include "platform/screen_console.h"
#include "text/cp866.h"
#include "tui/kit.h"

namespace vtx::test {

// The signs of the codes 0x80..0xAF, as the program's symbol font has them.
inline SymbolFont symbolFont() {
    constexpr std::u32string_view kSigns = U"&∨⊃≡¬∀∃∼□◊⊕⊗∧⩒→↔∘⊓⊔ΓΔ◇⊑⊒⊤⊥⇒⇔⊢⊨⊩ελ∅⊆⊇∩∪⊂∈∉⊬≠≤≥⊣∗≈";
    static_assert(kSigns.size() == 48);
    SymbolFont font;
    for (std::size_t i = 0; i < kSigns.size(); ++i) font.setSign(std::uint8_t(0x80 + i), kSigns[i]);
    return font;
}

struct TestKit {
    TestKit() { console.setSymbolFont(symbolFont()); }

    // The screen as the backend last showed it.
    ScreenDump shown() const { return backend.shown(); }
    // The screen as it is in the buffer now.
    ScreenDump now() const { return ScreenDump(console.screen(), symbolFont()); }

    HeadlessBackend backend;
    Console console{backend};
    Kit kit{console};
};

using Rows = std::vector<std::string>;

}  // namespace vtx::test
