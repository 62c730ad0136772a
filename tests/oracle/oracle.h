// The soundness oracle: whether a sequent holds, judged by methods that
// share nothing with the engine that derived it. Classical sequents that are
// propositional in the sense of propositional.h go to the truth tables,
// the others to the SMT solvers; intuitionistic ones first get the
// classical judgement (a classical countermodel is a Kripke model of one
// world), then the small Kripke frames where they are propositional, and
// the solver's search for a Kripke model (kripke_smt.h) where not.
//
// Every derivation of a sound logic proves a valid sequent, so a
// Countermodel verdict on what a derivation proved is a soundness fault.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "oracle/sequent.h"

namespace vtx::oracle {

enum class Semantics { Classical, Intuitionistic };

// What the shipped logics mean, by their SaveID; none for a logic the
// oracle has no semantics for (modal.vtx).
std::optional<Semantics> semanticsOfLogic(std::string_view saveId);

struct Verdict {
    enum class Kind {
        Valid,                // proved: every row of the table, or the solver's unsat
        Countermodel,         // refuted; `detail` is the model
        NoCountermodelFound,  // a bounded search found none (intuitionistic beyond the tables)
        NoVerdict,            // not understood, the solver missing or out of time; `detail` says
    } kind = Kind::NoVerdict;
    std::string method;  // "truth table", "z3", "cvc5", "Kripke frames of up to 4 worlds"
    std::string detail;
};

struct OracleOptions {
    int solverSeconds = 10;
    int kripkeWorlds = 4;
};

Verdict judge(const Sequent& s, Semantics semantics, const OracleOptions& options = {});

// "countermodel by z3: …" and the like, for failure messages.
std::string describe(const Verdict& v);

}  // namespace vtx::oracle
