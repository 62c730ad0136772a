#include "shell/derivation_window.h"

#include "text/cp866.h"
#include "tui/frame.h"
#include "tui/text_writer.h"

namespace vtx {

namespace {

// ╒ ╘ and the arrows 0x18, 0x19 at the right: the right edge is the scroll column.
constexpr FrameChars kDerivationFrame = FrameChars::of("\xD5\xD4\x18\x19\xCD\xB3");

constexpr std::uint8_t kFrameAttr = 0x47;
constexpr std::uint8_t kWindowAttr = 0x40;
constexpr std::uint8_t kPanelFrameAttr = 0x17;
constexpr std::uint8_t kPanelAttr = 0x14;
constexpr std::uint8_t kPanelMarkAttr = 0x12;
constexpr std::uint8_t kInfoAttr = 0x32;

std::string field(bool on, std::string_view text, std::size_t width) {
    return on ? std::string(text) : std::string(width, '\xCD');
}

}  // namespace

DerivationWindow::DerivationWindow(Kit& kit, FormulaContext& fc, Derivation& derivation, const WorkFlags& flags)
    : kit_(kit), fc_(fc), d_(derivation), flags_(flags), context_{kit, cursorPlacement, hotKeyRule, {}, {}} {
    context_.help = [this] {
        if (help) help();
    };
    list_.select = [this] { selectMain(); };
    list_.afterMove = [this] { ShowLinePanel(); };
    installCallbacks();
}

void DerivationWindow::selectMain() {
    kit_.screen().setWindow(inside());
    kit_.screen().setTextAttr(kWindowAttr);
}

void DerivationWindow::selectPanel() {
    kit_.screen().setWindow(panel());
    kit_.screen().setTextAttr(kPanelAttr);
}

void DerivationWindow::SetUpScreen() {
    Screen& s = kit_.screen();
    s.showCursor(false);
    s.setBlinking(false);
    s.setWindow(s.full());
    drawFrame(s, panelFrame(), kDefaultFrame, kPanelFrameAttr, "", kPanelFrameAttr);
    selectPanel();
    s.clearWindow();
    s.setWindow(s.full());
    drawFrame(s, frame(), kDerivationFrame, kFrameAttr, "", kFrameAttr);
    selectMain();
    s.clearWindow();
    list_.width = 78;
    list_.height = inside().height();
    clearInfoRow();
    selectMain();
}

void DerivationWindow::DrawStatusLine(const StatusFlags& status) {
    Screen& s = kit_.screen();
    Region saved = s.window();
    s.setWindow(s.full());
    WriteText(s, " Alt H - Help ", 1, 3, kFrameAttr, kFrameAttr, kTextWidth);
    const Switches& on = status.switches;
    std::string text = field(status.replaying, " Protocol ", 10) + field(on.generalizeOn, " Generalization  ", 17) +
                       field(on.filterOn, " Filter ", 8) + field(on.unificationOn, " Unification ", 13);
    WriteText(s, text, 1, 28, kFrameAttr, kFrameAttr, kTextWidth);
    WriteText(s, field(status.unverified, " Unverified", 11), 1, 17, kFrameAttr, kFrameAttr, kTextWidth);
    s.setWindow(saved);
}

void DerivationWindow::clearInfoRow(std::uint8_t attr) { writeInfoRow("", attr); }

void DerivationWindow::writeInfoRow(std::string_view text, std::uint8_t attr) {
    Screen& s = kit_.screen();
    Region saved = s.window();
    s.setWindow(s.full());
    WriteText(s, kit_.texts(text), infoRow(), 1, attr, attr, 80);
    s.setWindow(saved);
}

void DerivationWindow::installCallbacks() {
    list_.next = [this] {
        DerivationLine* n = nextShown(d_, d_.currentLine(), style_);
        if (!n) return false;
        d_.setCurrent(n);
        return true;
    };
    list_.previous = [this] {
        DerivationLine* p = prevShown(d_, d_.currentLine(), style_);
        if (!p) return false;
        d_.setCurrent(p);
        return true;
    };
    list_.first = [this] {
        if (DerivationLine* l = firstShown(d_, style_)) d_.setCurrent(l);
    };
    list_.last = [this] {
        if (DerivationLine* l = lastShown(d_, style_)) d_.setCurrent(l);
    };
    list_.itemText = [this] {
        if (d_.currentLine() == &d_.derivationRoot) return std::string();
        return lineText(fc_, d_, d_.currentLine(), style_, std::size_t(list_.width));
    };
}

void DerivationWindow::SetViewStyle(ViewStyle style) {
    style_ = style;
    d_.setCurrent(&d_.derivationRoot);
    list_.next();
    Redisplay();
}

void DerivationWindow::setViewStyleKeepingLine(ViewStyle style) {
    DerivationLine* kept = d_.currentLine();
    style_ = style;
    while (kept && kept != &d_.derivationRoot && !shownInView(d_, kept, style_)) kept = d_.prevInDisplay(kept);
    d_.setCurrent(kept ? kept : &d_.derivationRoot);
    Redisplay();
}

void DerivationWindow::Redisplay() {
    if (style_ == ViewStyle::Graph && !nextShown(d_, &d_.derivationRoot, ViewStyle::Graph)) {
        DerivationLine* current = d_.currentLine();
        SetViewStyle(ViewStyle::Full);
        d_.setCurrent(current);
    }
    if (flags_.continuousReplay()) {
        changedUndrawn_ = true;
        return;
    }
    // While a derivation is being set up the cursor may still be on the root.
    if (d_.currentLine() == &d_.derivationRoot) {
        DerivationLine* first = nextShown(d_, &d_.derivationRoot, style_);
        if (first) d_.setCurrent(first);
    }
    // The row the current line had before a continuous replay says nothing
    // of where it is now: it goes to the last row, the lines above it in view.
    const int placement = cursorPlacement;
    if (changedUndrawn_) cursorPlacement = 2;
    changedUndrawn_ = false;
    RedrawList(context_, list_);
    cursorPlacement = placement;
}

NumberFound DerivationWindow::showLineNumbered(int number) {
    const std::string digits = std::to_string(number);
    bool begins = false;
    for (DerivationLine* l = firstShown(d_, style_); l; l = nextShown(d_, l, style_)) {
        if (l->number == number) {
            d_.setCurrent(l);
            return NumberFound::Item;
        }
        begins = begins || std::to_string(l->number).starts_with(digits);
    }
    return begins ? NumberFound::Beginning : NumberFound::Nothing;
}

void DerivationWindow::ShowLinePanel() {
    if (!d_.currentLine() || d_.currentLine() == &d_.derivationRoot) return;
    Screen& s = kit_.screen();
    selectPanel();
    s.clearWindow();
    std::string text = lineText(fc_, d_, d_.currentLine(), ViewStyle::Short);
    std::vector<std::string> rows = panelRows(text, panel().width());
    for (std::size_t r = 0; r < rows.size() && r < 4; ++r)
        WriteWindowText(s, rows[r], int(r) + 1, 1, kPanelAttr, kPanelMarkAttr, kTextWidth);
    std::string just = justificationText(d_.currentLine());
    if (d_.currentLine()->unverified) just = kit_.texts(std::string("не проверена: "_cp866) + just);
    WriteWindowText(s, just, 4, -(panel().width() + 1), kPanelAttr, kPanelAttr, DisplayWidth(just));
    selectMain();
}

}  // namespace vtx
