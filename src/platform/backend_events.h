// One piece of input as a backend delivers it: a DOS key or a mouse report.
#pragma once

#include "platform/keys.h"
#include "platform/mouse.h"

namespace vtx {

struct InputEvent {
    enum class Kind { None, Key, Mouse };

    Kind kind = Kind::None;
    Key key{};
    MouseReport mouse{};

    static constexpr InputEvent ofKey(Key k) { return {Kind::Key, k, {}}; }
    static constexpr InputEvent ofMouse(MouseReport m) { return {Kind::Mouse, {}, m}; }
    friend constexpr bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace vtx
