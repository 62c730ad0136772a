// The tests' hook to the soundness oracle: the sequents a derivation proves,
// read off its lines, and a watch that a test sets on a problem when it is
// stated and asks once a derivation of it is finished. The sequents are
//
//   the problem   the premises (and axioms) ⊢ the goal, as stated: copied
//                 into the oracle's own formulas before any rule runs, so
//                 a rule that rewrites the goal's tree in place cannot
//                 change what is judged (the finished tree must still
//                 show the same problem);
//   every line    the premises, axioms and assumptions in its scope (its
//                 own list and those of the subderivations around it) ⊢
//                 the line, for every line of a formula that is not an
//                 open goal (the line after a gap).
//
// A countermodel to any of them is a soundness fault; the watch reports it
// as a test failure with the derivation.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/session.h"
#include "oracle/oracle.h"

namespace vtx::oracle {

// The problem of the derivation as its top level shows it, or why the
// oracle cannot read it.
std::variant<Sequent, std::string> problemOf(const FormulaContext& fc, const Derivation& d);

struct LineSequent {
    int line = 0;  // its number
    std::variant<Sequent, std::string> sequent;
};
std::vector<LineSequent> lineSequents(const FormulaContext& fc, const Derivation& d);

// What a run of watched derivations met, for the tests' records.
struct OracleTally {
    int derivations = 0;
    int sequents = 0;  // sent to the oracle (the same sequent judged once)
    int valid = 0;
    int noCountermodel = 0;  // a bounded search found none
    int noVerdict = 0;
    int notUnderstood = 0;
    int faults = 0;
    std::string summary() const;
};

class ProblemWatch {
public:
    // Right after the problem is set up; the logic's SaveID says its
    // meaning unless `semantics` does (a test's own logic).
    explicit ProblemWatch(Session& session, OracleTally* tally = nullptr,
                          std::optional<Semantics> semantics = std::nullopt);

    // For a finished derivation: every sequent it proves is judged; a
    // countermodel, or a finished tree that shows another problem than the
    // one stated, fails the test with `derivationText`.
    void expectSound(const std::string& derivationText);

    // The logic has a meaning the oracle knows and the problem was read.
    bool judging() const { return semantics_ && std::holds_alternative<Sequent>(stated_); }
    const std::variant<Sequent, std::string>& stated() const { return stated_; }

private:
    Verdict judgeOnce(const Sequent& s);

    Session& session_;
    OracleTally* tally_;
    std::optional<Semantics> semantics_;
    std::variant<Sequent, std::string> stated_;
};

}  // namespace vtx::oracle
