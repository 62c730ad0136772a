/*
 * Chooses the method that judges a sequent and turns its answer into a Verdict. judge() sends
 * classical sequents to the truth table or the solver; intuitionistic ones take that same path
 * first and go on to Kripke models only if it finds no countermodel.
 */
#include "oracle/oracle.h"

#include "oracle/kripke_smt.h"
#include "oracle/propositional.h"
#include "oracle/smt.h"

namespace vtx::oracle {
namespace {

Verdict classical(const Sequent& s, const OracleOptions& options) {
    // The table settles the matter either way, so NoVerdict can only come from the solver path
    // below.
    if (propositionalLetters(s)) {
        std::optional<std::string> row = truthTableCountermodel(s);
        return row ? Verdict{Verdict::Kind::Countermodel, "truth table", *row}
                   : Verdict{Verdict::Kind::Valid, "truth table", {}};
    }
    SolverAnswer answer = solve(s, options.solverSeconds);
    switch (answer.kind) {
        case SolverAnswer::Kind::Valid: return {Verdict::Kind::Valid, answer.solver, {}};
        case SolverAnswer::Kind::Countermodel: return {Verdict::Kind::Countermodel, answer.solver, answer.text};
        case SolverAnswer::Kind::Unknown: break;
    }
    return {Verdict::Kind::NoVerdict, "the solvers", answer.text};
}

// P ∨ ¬P shows why two stages are needed: the truth table finds it valid, yet a root without P
// below a world with P refutes it. For first-order sequents each stage hands the full
// solverSeconds to its own solver call.
Verdict intuitionistic(const Sequent& s, const OracleOptions& options) {
    Verdict c = classical(s, options);
    if (c.kind == Verdict::Kind::Countermodel) {
        c.method = "classical " + c.method + " (a Kripke model of one world)";
        return c;
    }
    const std::string method = "Kripke frames of up to " + std::to_string(options.kripkeWorlds) + " worlds";
    if (!propositionalLetters(s)) {
        SolverAnswer answer = solveKripke(s, options.solverSeconds);
        const std::string kripke = answer.solver + ", Kripke semantics";
        switch (answer.kind) {
            case SolverAnswer::Kind::Countermodel: return {Verdict::Kind::Countermodel, kripke, answer.text};
            case SolverAnswer::Kind::Valid:
                // A proof counts as Valid only without equality, because the translation fixes
                // identity across worlds and so covers fewer models.
                if (!hasEquality(s)) return {Verdict::Kind::Valid, kripke, {}};
                return {Verdict::Kind::NoCountermodelFound, kripke, "none with fixed identity"};
            case SolverAnswer::Kind::Unknown: break;
        }
        // Here the Kripke search was undecided. If the classical stage had no answer either, its
        // reason is kept; otherwise that stage found the sequent valid, which alone does not prove
        // it intuitionistically.
        if (c.kind == Verdict::Kind::NoVerdict) return c;
        return {Verdict::Kind::NoCountermodelFound, "the solvers, Kripke semantics", answer.text};
    }
    KripkeSearch search = kripkeCountermodel(s, options.kripkeWorlds);
    if (search.countermodel) return {Verdict::Kind::Countermodel, method, *search.countermodel};
    // Even an exhausted search is no proof, since a larger frame might still refute the sequent.
    return {Verdict::Kind::NoCountermodelFound, method, search.exhausted ? "" : "the search ran out of its budget"};
}

}  // namespace

std::optional<Semantics> semanticsOfLogic(std::string_view saveId) {
    if (saveId == "NEC-ND-1" || saveId == "EQ-ND-1" || saveId == "HIL-PC-1") return Semantics::Classical;
    if (saveId == "INT-ND-1") return Semantics::Intuitionistic;
    return std::nullopt;
}

Verdict judge(const Sequent& s, Semantics semantics, const OracleOptions& options) {
    return semantics == Semantics::Classical ? classical(s, options) : intuitionistic(s, options);
}

std::string describe(const Verdict& v) {
    switch (v.kind) {
        case Verdict::Kind::Valid: return "valid (" + v.method + ")";
        case Verdict::Kind::Countermodel: return "countermodel by " + v.method + ":\n" + v.detail;
        case Verdict::Kind::NoCountermodelFound:
            return "no countermodel in " + v.method + (v.detail.empty() ? "" : " (" + v.detail + ")");
        case Verdict::Kind::NoVerdict: return "no verdict (" + v.method + "): " + v.detail;
    }
    return "";
}

}  // namespace vtx::oracle
