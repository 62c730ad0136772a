#include "output/derivation_walk.h"

#include "formula/signs.h"

namespace vtx {

namespace {

int depthOf(const Derivation& d, const DerivationLine* line) {
    int depth = 0;
    for (const DerivationLine* o = line->owner; o && o != &d.derivationRoot; o = o->owner) ++depth;
    return depth;
}

// The first and the last line of a subderivation that have rows: owner
// lines have none, so a subderivation that begins or ends with another one
// is cited by the lines inside that one.
const DerivationLine* firstRowLine(const DerivationLine* owner) {
    const DerivationLine* l = owner->firstChild;
    while (l->ownsSubderivation()) l = l->firstChild;
    return l;
}

const DerivationLine* lastRowLine(const DerivationLine* owner) {
    const DerivationLine* l = owner->lastChild;
    while (l->ownsSubderivation()) l = l->lastChild;
    return l;
}

// The justification text and the references: a referenced owner line
// stands for its subderivation, "first-last" (one number for one line).
std::string justificationOf(const DerivationLine* line) {
    const LineJustification& j = line->justification;
    std::string s(j.text.view());
    for (int r = 0; r < kMaxReferences && j.refs[std::size_t(r)]; ++r) {
        s += r == 0 ? "; " : ",";
        const DerivationLine* ref = j.refs[std::size_t(r)];
        if (!ref->ownsSubderivation()) {
            s += std::to_string(ref->number);
            continue;
        }
        const DerivationLine* first = firstRowLine(ref);
        const DerivationLine* last = lastRowLine(ref);
        s += std::to_string(first->number);
        if (last != first) s += "-" + std::to_string(last->number);
    }
    return s;
}

// The TeX macros of the signs that have no name in the symbol table.
std::string_view signMacro(char32_t sign) {
    switch (sign) {
        case U'≠': return "neq";
        case U'≤': return "leq";
        case U'≥': return "geq";
        case U'⊣': return "dashv";
        case U'∗': return "ast";
        case U'≈': return "approx";
        default: return " ";
    }
}

bool isHypothesis(const DerivationLine* line) {
    std::string_view text = line->justification.text.view();
    return !line->ownsSubderivation() && (text == justification::premise() || text == justification::assumption());
}

std::string_view macroOf(std::uint8_t code) {
    return code <= kLastNamedSymbolCode ? symbolName(code) : signMacro(symbolSign(code));
}

}  // namespace

std::string numberColumn(int number) {
    std::string s = std::to_string(number);
    return s.size() < 5 ? std::string(5 - s.size(), ' ') + s : s;
}

std::vector<WalkRow> derivationRows(Printer& printer, const Derivation& d) {
    std::vector<WalkRow> rows;
    for (const DerivationLine* l = d.nextInDisplay(&d.derivationRoot); l; l = d.nextInDisplay(l)) {
        int depth = depthOf(d, l);
        if (l->ownsSubderivation()) {
            if (l->prev && l->prev->ownsSubderivation()) rows.push_back({true, 0, depth, {}, {}});
            continue;
        }
        bool bar = isHypothesis(l) && !(l->next && isHypothesis(l->next));
        rows.push_back({false, l->number, depth, formulaText(printer, l->formula), justificationOf(l), bar});
    }
    return rows;
}

std::string rowText(const WalkRow& row) {
    std::string bars(std::size_t(row.depth), '|');
    std::string s;
    if (row.separator) {
        s = std::string(6, ' ') + " & $" + bars + "$ & & ";
    } else {
        s = numberColumn(row.number) + " & $" + bars + "$ & ";
        s += "  " + texText(row.formula) + std::string(7, ' ') + "& " + texText(row.justification);
    }
    return s + " \\\\";
}

namespace {

// How a mode spells what TeX would otherwise read as markup; the
// characters "_&%#${}" take a backslash in both.
struct TexMode {
    bool math;
    std::string_view backslash, tilde, caret;
};

constexpr TexMode kTextMode{false, "\\textbackslash{}", "\\textasciitilde{}", "\\textasciicircum{}"};
constexpr TexMode kMathMode{true, "\\backslash ", "\\mbox{\\textasciitilde}", "\\mbox{\\textasciicircum}"};

std::string texEscaped(std::string_view text, const TexMode& mode) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == kSymbolPrefix && i + 1 < text.size()) {
            std::string macro = "\\" + std::string(macroOf(std::uint8_t(text[++i])));
            out += mode.math ? macro + " " : "$" + macro + "$";
            continue;
        }
        if (mode.math && std::uint8_t(c) >= 0x80) {
            std::size_t end = i;
            while (end < text.size() && std::uint8_t(text[end]) >= 0x80 && text[end] != kSymbolPrefix) ++end;
            out += "\\mbox{" + std::string(text.substr(i, end - i)) + "}";
            i = end - 1;
            continue;
        }
        switch (c) {
            case '\\': out += mode.backslash; break;
            case '~': out += mode.tilde; break;
            case '^': out += mode.caret; break;
            case '_':
            case '&':
            case '%':
            case '#':
            case '$':
            case '{':
            case '}':
                out += '\\';
                out += c;
                break;
            default: out += c; break;
        }
    }
    return out;
}

}  // namespace

std::string texText(std::string_view text) { return texEscaped(text, kTextMode); }

std::string texMath(std::string_view text) { return texEscaped(text, kMathMode); }

}  // namespace vtx
