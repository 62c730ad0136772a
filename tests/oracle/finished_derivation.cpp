/*
 * Reads the sequents a derivation proves off its lines and has them judged, failing the running
 * gtest test when one has a countermodel. A ProblemWatch reads the stated problem in its
 * constructor, so it must be built before rules change the tree; expectSound later reads the tree
 * again, compares the two problems, then judges the stated sequent and those of the lines.
 * Formulas that cannot be read come back as a reason string in the variant. Verdicts sit in a
 * cache shared by the watches of the process, while counts go to the tally the caller may supply.
 */
#include "oracle/finished_derivation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <utility>

#include "oracle/read_formula.h"
#include "oracle/smt.h"

namespace vtx::oracle {
namespace {

bool isHypothesis(const DerivationLine& l) {
    std::string_view j = l.justification.text.view();
    return j == justification::premise() || j == justification::axiom() || j == justification::assumption();
}

// The marker nodes are told apart by address, so a line pointing at one of them is not a formula
// line. A null formula is refused as well, which lets callers use l.formula after a true result.
bool isFormulaLine(const FormulaContext& fc, const DerivationLine& l) {
    const SymbolTable& s = fc.symbols;
    return !l.ownsSubderivation() && l.formula && l.formula != &s.turnstileNode && l.formula != &s.queryMarkerNode &&
           l.formula != &s.bangMarkerNode && l.formula != &s.plusMarkerNode;
}

// The hypotheses of a list, the lists around it up to the top level.
std::variant<std::vector<Formula>, std::string> hypothesesInScope(const FormulaContext& fc, const Derivation& d,
                                                                  const DerivationLine& line) {
    std::vector<Formula> out;
    // Goes from the innermost list outwards and ends after derivationRoot, whose own owner is not
    // followed. For a line in a subderivation that assumes Q, under the premise P, out becomes Q,
    // P.
    for (const DerivationLine* owner = line.owner; owner; owner = owner == &d.derivationRoot ? nullptr : owner->owner)
        for (const DerivationLine* l = owner->firstChild; l; l = l->next) {
            if (!isHypothesis(*l) || !isFormulaLine(fc, *l)) continue;
            std::variant<Formula, std::string> f = readFormula(l->formula);
            // One unreadable hypothesis gives up the whole sequent: with a premise dropped, a
            // countermodel would no longer count against the derivation.
            if (auto* why = std::get_if<std::string>(&f)) return "line " + std::to_string(l->number) + ": " + *why;
            out.push_back(std::get<Formula>(f));
        }
    return out;
}

// One sequent judged once per process: the walks meet the same ones often.
std::map<std::pair<int, std::string>, Verdict>& verdictCache() {
    // The key leaves out OracleOptions, which works as long as judgeOnce calls judge with the
    // default ones.
    static std::map<std::pair<int, std::string>, Verdict> cache;
    return cache;
}

}  // namespace

std::variant<Sequent, std::string> problemOf(const FormulaContext& fc, const Derivation& d) {
    const DerivationLine* goal = d.derivationRoot.lastChild;
    // An empty derivation, or one whose last top-level line is a marker, a subderivation or a
    // hypothesis, yields a reason instead of a sequent.
    if (!goal || !isFormulaLine(fc, *goal) || isHypothesis(*goal)) return std::string("the derivation has no goal line");
    std::variant<std::vector<Formula>, std::string> premises = hypothesesInScope(fc, d, *goal);
    if (auto* why = std::get_if<std::string>(&premises)) return *why;
    std::variant<Formula, std::string> g = readFormula(goal->formula);
    if (auto* why = std::get_if<std::string>(&g)) return "the goal: " + *why;
    return Sequent{std::get<std::vector<Formula>>(premises), std::get<Formula>(g)};
}

std::vector<LineSequent> lineSequents(const FormulaContext& fc, const Derivation& d) {
    std::vector<LineSequent> out;
    for (const DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l)) {
        // The line after a gap is not derived yet, so it claims nothing. Hypotheses are left out
        // because each stands in its own scope and would only follow from itself.
        if (!isFormulaLine(fc, *l) || isHypothesis(*l) || l->gap() || (l->prev && l->prev->gap())) continue;
        std::variant<std::vector<Formula>, std::string> hypotheses = hypothesesInScope(fc, d, *l);
        std::variant<Formula, std::string> f = readFormula(l->formula);
        if (auto* why = std::get_if<std::string>(&hypotheses)) {
            out.push_back({l->number, *why});
        } else if (auto* fwhy = std::get_if<std::string>(&f)) {
            out.push_back({l->number, *fwhy});
        } else {
            out.push_back({l->number, Sequent{std::get<std::vector<Formula>>(hypotheses), std::get<Formula>(f)}});
        }
    }
    return out;
}

// The number of sequents is the sum of valid, noCountermodel, noVerdict and faults; notUnderstood
// stands apart, since what cannot be read never reaches judgeOnce.
std::string OracleTally::summary() const {
    return std::to_string(derivations) + " finished derivations, " + std::to_string(sequents) +
           " sequents judged: " + std::to_string(valid) + " valid, " + std::to_string(noCountermodel) +
           " without a small countermodel, " + std::to_string(noVerdict) + " without a verdict, " +
           std::to_string(notUnderstood) + " not understood, " + std::to_string(faults) + " countermodels";
}

ProblemWatch::ProblemWatch(Session& session, OracleTally* tally, std::optional<Semantics> semantics)
    : session_(session), tally_(tally), semantics_(semantics ? semantics : semanticsOfLogic(session.engine.title.saveId)),
      stated_(problemOf(session.fc, session.derivation)) {}

// Needs semantics_ to hold a value, which expectSound checks first. The tally grows on a cache
// miss only, so a sequent met earlier, even by a watch with another tally, returns its verdict
// uncounted.
Verdict ProblemWatch::judgeOnce(const Sequent& s) {
    auto key = std::make_pair(int(*semantics_), show(s));
    auto& cache = verdictCache();
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    Verdict v = judge(s, *semantics_);
    cache.emplace(key, v);
    static bool toldMissing = false;
    // The exchange comes last so that the flag flips only when the message is due.
    if (v.kind == Verdict::Kind::NoVerdict && solverMissing() && !std::exchange(toldMissing, true))
        std::fprintf(stderr, "oracle: %s; first-order sequents go unjudged\n", solverMissing()->c_str());
    if (tally_) {
        ++tally_->sequents;
        switch (v.kind) {
            case Verdict::Kind::Valid: ++tally_->valid; break;
            case Verdict::Kind::NoCountermodelFound: ++tally_->noCountermodel; break;
            case Verdict::Kind::NoVerdict: ++tally_->noVerdict; break;
            case Verdict::Kind::Countermodel: ++tally_->faults; break;
        }
    }
    return v;
}

void ProblemWatch::expectSound(const std::string& derivationText) {
    if (!semantics_) return;
    if (tally_) ++tally_->derivations;
    if (std::holds_alternative<std::string>(stated_)) {
        if (tally_) ++tally_->notUnderstood;
        return;
    }
    const Sequent& stated = std::get<Sequent>(stated_);
    std::variant<Sequent, std::string> shown = problemOf(session_.fc, session_.derivation);
    // ADD_FAILURE does not return, so after a changed problem the stated sequent and the lines are
    // still judged.
    if (!std::holds_alternative<Sequent>(shown) || !(std::get<Sequent>(shown) == stated))
        ADD_FAILURE() << "the finished derivation shows another problem than " << show(stated) << ":\n"
                      << derivationText;
    Verdict problem = judgeOnce(stated);
    if (problem.kind == Verdict::Kind::Countermodel)
        ADD_FAILURE() << "soundness fault: the derivation proves " << show(stated) << ", which has a "
                      << describe(problem) << "\n" << derivationText;
    for (const LineSequent& l : lineSequents(session_.fc, session_.derivation)) {
        if (std::holds_alternative<std::string>(l.sequent)) {
            if (tally_) ++tally_->notUnderstood;
            continue;
        }
        const Sequent& s = std::get<Sequent>(l.sequent);
        if (s == stated) continue;  // the goal line, judged above
        Verdict v = judgeOnce(s);
        // A cached countermodel is reported again for each line that shows it, although faults
        // grew only once.
        if (v.kind == Verdict::Kind::Countermodel)
            ADD_FAILURE() << "soundness fault at line " << l.line << ": " << show(s) << " has a " << describe(v)
                          << "\n" << derivationText;
    }
}

}  // namespace vtx::oracle
