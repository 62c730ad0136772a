/*
 * Carries goals between formula texts and a session's derivation: a sequent is parsed into a
 * problem, and the lines in reach are printed back into a sequent. Formulas are compared by text,
 * so hypotheses and lookups rely on lineText giving one formula one spelling. Setting up a sequent
 * replaces the derivation, so lines are found again by text, not kept.
 */
#include "search/sequent.h"

#include <algorithm>
#include <map>

#include "formula/parser.h"
#include "formula/printer.h"

namespace vtx {

std::string Sequent::key() const {
    std::vector<std::string> sorted = hypotheses;
    std::string first = goal;
    if (!temporaries.empty()) {
        // Sorted with every temporary variable alike, then each named by
        // where it first occurs.
        std::map<std::string, std::string> alike;
        // Names must not sway the sorting, or renaming would change the key. Goal P(u) with line
        // Q(w) and goal P(v) with line Q(u) both number the goal's variable first and get the same
        // key.
        for (const std::string& t : temporaries) alike[t] = "\x01";
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const std::string& h : sorted) pairs.emplace_back(renamed(h, alike), h);
        std::stable_sort(pairs.begin(), pairs.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::map<std::string, std::string> order;
        std::vector<std::string> texts{goal};
        for (auto& [a, h] : pairs) texts.push_back(h);
        // The goal is read first, so its temporaries take the lowest numbers; a number once given
        // is kept.
        for (const std::string& text : texts)
            for (const std::string& t : temporaries)
                if (!order.count(t) && mentions(text, t)) order[t] = "\x01" + std::to_string(order.size());
        first = renamed(goal, order);
        sorted.clear();
        for (auto& [a, h] : pairs) sorted.push_back(renamed(h, order));
    } else {
        // The order in which hypotheses were added must not show in the key.
        std::sort(sorted.begin(), sorted.end());
    }
    std::string k = first;
    for (const std::string& h : sorted) {
        k += '\n';
        k += h;
    }
    return k;
}

bool Sequent::holds(const std::string& text) const {
    return std::find(hypotheses.begin(), hypotheses.end(), text) != hypotheses.end();
}

void Sequent::add(const std::string& text) {
    if (!holds(text)) hypotheses.push_back(text);
}

// Brackets around the whole formula are left out, so that a formula has
// one text wherever it was written.
std::string lineText(FormulaContext& fc, const TermNode* formula) {
    // The flag is cleared in the tree itself and put back after printing, so the caller's formula
    // ends unchanged.
    TermNode& root = const_cast<TermNode&>(*formula);
    std::uint8_t bracketed = root.bracketed;
    root.bracketed = 0;
    std::string text = plainFormulaText(fc.printer, formula);
    root.bracketed = bracketed;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

bool setUpSequent(Session& session, const Sequent& sequent) {
    // Emptied before anything is parsed: when a text fails and false is returned, the former
    // derivation is already gone.
    Derivation& d = session.derivation;
    d.clearDerivation();
    d.openInitialGap();
    FormulaContext& fc = session.fc;
    auto parse = [&](const std::string& text) {
        return parseFormula(fc, text, fc.symbols.names.currentNameCount, true, SyntacticCategory::Formula).value;
    };
    std::vector<FormulaTree> premises;
    for (const std::string& h : sequent.hypotheses) {
        FormulaTree t = parse(h);
        if (!t) return false;
        premises.push_back(t);
    }
    FormulaTree goal = parse(sequent.goal);
    if (!goal) return false;
    d.setUpProblem(premises, goal);
    restoreBirths(session, sequent.births);
    return true;
}

std::vector<DerivationLine*> linesInReach(const Derivation& d) {
    std::vector<DerivationLine*> lines;
    for (DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l)) {
        if (!l->reachable() || l->gap() || l->ownsSubderivation()) continue;
        // The line after a gap is what the gap has still to prove; listing it would let a goal
        // serve as its own hypothesis.
        if (l->prev && l->prev->gap()) continue;
        lines.push_back(l);
    }
    return lines;
}

Sequent sequentAtGoal(Session& session) {
    Sequent s;
    for (DerivationLine* l : linesInReach(session.derivation))
        if (!(l->justification.text == justification::axiom())) s.add(lineText(session.fc, l->formula));
    const DerivationLine* goal = session.derivation.currentOwner()->lastChild;
    if (goal) s.goal = lineText(session.fc, goal->formula);
    return s;
}

DerivationLine* lineInReach(Session& session, const std::string& text) {
    // With several lines of the same text the last in display order is returned, with none a null
    // pointer.
    DerivationLine* found = nullptr;
    for (DerivationLine* l : linesInReach(session.derivation))
        if (lineText(session.fc, l->formula) == text) found = l;
    return found;
}

}  // namespace vtx
