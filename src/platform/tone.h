// A tone of the PC speaker: a frequency for a time. The program sounds only
// its beep, 440 Hz for 20 ms; a terminal rings its bell for it.
#pragma once

namespace vtx {

struct Tone {
    int frequency = 0;     // Hz
    int milliseconds = 0;
    friend constexpr bool operator==(const Tone&, const Tone&) = default;
};

inline constexpr Tone kBeep{440, 20};

}  // namespace vtx
