#include "tui/window.h"

namespace vtx {

bool WindowStack::open(const WindowOptions& options) {
    if (depth() >= kCapacity) return false;
    const Region& o = options.outer;
    bool framed = !options.frame.none();
    Region inside = framed ? Region{o.left + 1, o.top + 1, o.right - 1, o.bottom - 1} : o;
    Region visible = screen_.full();
    if (inside.left > inside.right || inside.top > inside.bottom || inside.right < visible.left ||
        inside.left > visible.right || inside.bottom < visible.top || inside.top > visible.bottom)
        return false;
    open_.push_back({screen_.save(o), screen_.window(), screen_.textAttr()});
    screen_.setWindow(inside);
    screen_.setTextAttr(options.bodyAttr);
    screen_.clearWindow();
    const std::string title = texts_ ? (*texts_)(options.title) : options.title;
    drawFrame(screen_, o, options.frame, options.frameAttr, title, options.titleAttr);
    return true;
}

bool WindowStack::close() {
    if (open_.empty()) return false;
    OpenWindow& w = open_.back();
    screen_.restore(w.under);
    screen_.setWindow(w.previousWindow);
    screen_.setTextAttr(w.previousAttr);
    open_.pop_back();
    return true;
}

}  // namespace vtx
