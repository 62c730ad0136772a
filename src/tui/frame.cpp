#include "tui/frame.h"

#include <algorithm>

namespace vtx {

void drawFrame(Screen& screen, const Region& outer, const FrameChars& frame, std::uint8_t frameAttr,
               std::string_view title, std::uint8_t titleAttr) {
    if (frame.none() || outer.width() < 2 || outer.height() < 2) return;
    const Region& r = outer;
    screen.put(r.top, r.left, {frame.topLeft(), frameAttr});
    screen.put(r.top, r.right, {frame.topRight(), frameAttr});
    screen.put(r.bottom, r.left, {frame.bottomLeft(), frameAttr});
    screen.put(r.bottom, r.right, {frame.bottomRight(), frameAttr});
    for (int column = r.left + 1; column < r.right; ++column) {
        screen.put(r.top, column, {frame.horizontal(), frameAttr});
        screen.put(r.bottom, column, {frame.horizontal(), frameAttr});
    }
    for (int row = r.top + 1; row < r.bottom; ++row) {
        screen.put(row, r.left, {frame.vertical(), frameAttr});
        screen.put(row, r.right, {frame.vertical(), frameAttr});
    }
    int inside = r.width() - 2;
    if (title.empty() || inside <= 0) return;
    title = title.substr(0, std::size_t(inside));
    int start = r.left + 1 + (inside - int(title.size())) / 2;
    for (std::size_t i = 0; i < title.size(); ++i)
        screen.put(r.top, start + int(i), {std::uint8_t(title[i]), titleAttr});
}

}  // namespace vtx
