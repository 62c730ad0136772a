#include "shell/derivation_view.h"

#include <algorithm>

#include "text/cp866.h"

namespace vtx {

namespace {

constexpr char kBar = '\xB3';    // │
constexpr char kShade = '\xB1';  // ▒
constexpr std::size_t kNumberWidth = 5;
constexpr std::size_t kJustificationTextMax = 70;
constexpr int kPanelReferences = 8;

// A number of five digits keeps one space before the formula, which would
// otherwise read as part of it ("32002R(a)").
std::string numberText(const DerivationLine* line) {
    std::string s = std::to_string(line->number);
    s.resize(std::max(kNumberWidth, s.size() + 1), ' ');
    return s;
}

// Of the first `levels` owner lines enclosing a line (outermost first,
// derivationRoot not counted), the one that is the current subderivation's
// owner; npos when none is. Only the walk from the line up to that owner's
// depth is needed, none when it lies beyond what is shown.
std::size_t currentOwnerLevel(const Derivation& d, const DerivationLine* line, std::size_t levels) {
    const DerivationLine* current = d.currentOwner();
    if (current == &d.derivationRoot || current->depth() >= line->depth() || std::size_t(current->depth()) > levels)
        return std::string::npos;
    const DerivationLine* o = line->owner;
    while (o && o->depth() > current->depth()) o = o->owner;
    return o == current ? std::size_t(current->depth() - 1) : std::string::npos;
}

// The bars of the first `levels` enclosing owners, `gap` spaces before each.
std::string ownerBars(const Derivation& d, const DerivationLine* line, std::size_t levels, std::size_t gap) {
    const std::size_t shaded = currentOwnerLevel(d, line, levels);
    std::string bars;
    bars.reserve(levels * (gap + 1));
    for (std::size_t i = 0; i < levels; ++i) {
        bars.append(gap, ' ');
        bars += i == shaded ? kShade : kBar;
    }
    return bars;
}

int columns(std::string_view text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == kMarkOn || c == kMarkOff) continue;
        if (c == '\xFF') ++i;
        ++n;
    }
    return n;
}

}  // namespace

bool shownInView(const Derivation& d, const DerivationLine* line, ViewStyle style) {
    switch (style) {
        case ViewStyle::Full: return true;
        case ViewStyle::Short:
            return line->reachable() && (!line->ownsSubderivation() || line->owner == d.currentOwner());
        case ViewStyle::Graph: return line->ownsSubderivation() || line->gap();
    }
    return false;
}

namespace {

bool plainLine(const DerivationLine* line) { return !line->gap() && !line->firstChild; }

// The Graph view shows exactly the lines that are not plain, so it passes a
// run of plain lines in one jump.
DerivationLine* nextNotPlain(const Derivation& d, const DerivationLine* line) {
    DerivationLine* l = line->firstChild;
    if (l && !plainLine(l)) return l;
    if (!l) l = const_cast<DerivationLine*>(line);
    // l is passed with everything below it: on to the line after the plain
    // lines that follow it, or up when its list ends.
    for (;;) {
        DerivationLine* end = d.endOfPlainRun(l);
        if (end->next) return end->next;
        l = end->owner;
        if (!l || l == &d.derivationRoot) return nullptr;
    }
}

DerivationLine* prevNotPlain(const Derivation& d, const DerivationLine* line) {
    DerivationLine* l = const_cast<DerivationLine*>(line);
    for (;;) {
        // The first of the plain lines before l; before it the deepest last
        // line below the line there, or the owner when the list begins.
        DerivationLine* first = d.startOfPlainRun(l);
        DerivationLine* before = first->prev;
        if (!before) return first->owner == &d.derivationRoot ? nullptr : first->owner;
        while (before->lastChild) before = before->lastChild;
        if (!plainLine(before)) return before;
        l = before;
    }
}

}  // namespace

DerivationLine* nextShown(const Derivation& d, const DerivationLine* line, ViewStyle style) {
    if (style == ViewStyle::Graph) return nextNotPlain(d, line);
    DerivationLine* l = d.nextInDisplay(line);
    while (l && !shownInView(d, l, style)) l = d.nextInDisplay(l);
    return l;
}

DerivationLine* prevShown(const Derivation& d, const DerivationLine* line, ViewStyle style) {
    if (style == ViewStyle::Graph) return prevNotPlain(d, line);
    DerivationLine* l = d.prevInDisplay(line);
    while (l && !shownInView(d, l, style)) l = d.prevInDisplay(l);
    return l;
}

DerivationLine* firstShown(const Derivation& d, ViewStyle style) { return nextShown(d, &d.derivationRoot, style); }

DerivationLine* lastShown(const Derivation& d, ViewStyle style) {
    DerivationLine* l = d.derivationRoot.lastChild;
    if (!l) return nullptr;
    while (l->lastChild) l = l->lastChild;
    return shownInView(d, l, style) ? l : prevShown(d, l, style);
}

std::string formatFormula(FormulaContext& fc, const DerivationLine* line) {
    Printer& p = fc.printer;
    p.clear();
    const TermNode* root = line->formula;
    p.printTree(nullptr, root, root);
    p.compact();
    std::string text(p.text());
    int at = p.markedPosition();
    if (!root || at <= 0 || std::size_t(at) > text.size() + 1) return text;
    const NameEntry& e = *root->name;
    std::size_t length = p.aliasView() && e.alias != 0 && p.aliasText ? p.aliasText(e.alias).size() : e.text.size();
    std::size_t begin = std::size_t(at - 1);
    std::size_t end = std::min(text.size(), begin + length);
    text.insert(end, 1, kMarkOff);
    text.insert(begin, 1, kMarkOn);
    return text;
}

std::string lineText(FormulaContext& fc, const Derivation& d, const DerivationLine* line, ViewStyle style,
                     std::size_t width) {
    // The Short view draws no bars: its rows cost the same at any depth.
    if (style == ViewStyle::Short) return numberText(line) + formatFormula(fc, line);
    // Bars beyond the row's width are not drawn, nor what follows them: a
    // row deep down costs no more than one near the top.
    const std::size_t levels = std::size_t(std::max(0, line->depth() - 1));
    if (style == ViewStyle::Full) {
        std::string number = numberText(line);
        const std::size_t room = width > number.size() ? width - number.size() : 0;
        if (levels > room) return number + ownerBars(d, line, room, 0);
        std::string bars = ownerBars(d, line, levels, 0);
        if (!bars.empty()) bars += ' ';
        return number + bars + formatFormula(fc, line);
    }
    std::string bars(1, d.currentOwner() == &d.derivationRoot ? kShade : kBar);
    const std::size_t shown = width == kWholeRow ? levels : std::min(levels, (width + 3) / 4);
    bars += ownerBars(d, line, shown, 3);
    if (shown < levels) return bars;
    if (line->gap()) bars += "   ";
    return bars + formatFormula(fc, line) + "  " + numberText(line);
}

std::vector<std::string> panelRows(std::string_view text, int width) {
    std::vector<std::string> rows;
    bool marked = false;
    while (!text.empty()) {
        if (columns(text) <= width) {
            rows.push_back((marked ? std::string(1, kMarkOn) : std::string()) + std::string(text));
            break;
        }
        // The byte after the last column that fits, and the last break before it.
        std::size_t limit = 0;
        std::size_t breakAfter = std::string_view::npos;
        for (int cols = 0; limit < text.size();) {
            char c = text[limit];
            bool control = c == kMarkOn || c == kMarkOff;
            if (!control) {
                if (cols == width) break;
                ++cols;
            }
            std::size_t size = c == '\xFF' && limit + 1 < text.size() ? 2 : 1;
            if (c == ' ' || c == '(' || c == ')') breakAfter = limit + 1;
            limit += size;
        }
        std::size_t cut = breakAfter != std::string_view::npos && breakAfter > 0 ? breakAfter : limit;
        std::string row(text.substr(0, cut));
        rows.push_back((marked ? std::string(1, kMarkOn) : std::string()) + row);
        for (char c : row) {
            if (c == kMarkOn) marked = true;
            if (c == kMarkOff) marked = false;
        }
        text.remove_prefix(cut);
    }
    return rows;
}

std::string justificationText(const DerivationLine* line) {
    const LineJustification& j = line->justification;
    std::string s(j.text.view().substr(0, kJustificationTextMax));
    for (int r = 0; r < kPanelReferences && j.refs[std::size_t(r)]; ++r) {
        s += r == 0 ? "; " : ",";
        const DerivationLine* ref = j.refs[std::size_t(r)];
        if (ref->firstChild) {
            s += std::to_string(ref->firstChild->number);
            if (ref->lastChild != ref->firstChild) s += "-" + std::to_string(ref->lastChild->number);
        } else {
            s += std::to_string(ref->number);
        }
    }
    return s + "  ";
}

}  // namespace vtx
