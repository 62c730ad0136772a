// The kernel's verdict on a derivation tree. Only the kernel makes one (its
// constructor is private): a "complete" that the program or a tool shows
// rests on checkProofTree and on nothing else.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formula/term.h"

namespace vtx {

// Why a line does not check; rendered to text in one place (describe).
enum class KernelFaultKind {
    NumberUsedTwice,       // two lines carry one number
    ReferenceToNoLine,     // a reference names no line of the tree
    ReferenceOutOfReach,   // the cited line is not above the line in its list or an enclosing one
    ReferenceNotAFormula,  // a premise or "equ" cites a gap or an owner
    ReferenceAfterEmpty,   // a reference stands after an empty slot
    UnexpectedReferences,  // a premise, assumption, axiom or owner line with references
    NoJustification,       // a formula line without justification that is no open goal
    NoFormula,             // a formula line without a formula, or lines under a line that owns none
    NotAnAxiom,            // "axiom" on a line that is no axiom of the logic, or not at the top level
    PremiseNotTopLevel,    // "premise" inside a subderivation
    AssumptionAtTopLevel,  // "assumption" outside every subderivation
    NotEqual,              // "equ" citing a line with another formula
    NoSuchRule,            // no rule of the logic has this justification as its label
    NotAnInstance,         // no rule with this label has this line and its references as an instance
    StrongVariable,        // a strong variable is free in a hypothesis in scope
    NonFreeVariable,       // a variable of a non-free pair is free in its formula
    MisplacedGap,          // a gap without an open goal after it (only the top level may end in one)
    EmptySubderivation,    // an owner without lines
    OwnerMarker,           // "-->+" on an unfinished subderivation, or the other way round
    OwnerNotCited,         // no line of its list rests on the subderivation
    OwnerCitedTwice,       // more than one line rests on it
};

struct KernelFault {
    KernelFaultKind kind = KernelFaultKind::NotAnInstance;
    int line = 0;  // the number of the line that does not check
    // The system's error number where one fits (17, 20, 21), else 0.
    int error() const;
    // English, naming the line.
    std::string describe() const;
    // A short stable name of the kind ("not an instance"), for --json.
    std::string_view code() const;
};

class ProofChecker;

class Verdict {
public:
    enum class Status { Complete, Open, Refused };

    Status status() const { return status_; }
    // Every line that does not check, in display order; empty unless refused.
    const std::vector<KernelFault>& faults() const { return faults_; }
    const KernelFault* firstFault() const { return faults_.empty() ? nullptr : &faults_.front(); }
    // The numbers of the goals still open (the lines after gaps).
    const std::vector<int>& openGoals() const { return openGoals_; }
    // The problem the tree states: its top-level premises and its goal (the
    // last top-level line, when that is derived), as the tree holds them.
    const std::vector<const TermNode*>& premises() const { return premises_; }
    const TermNode* goal() const { return goal_; }
    // Every top-level line other than premises and axioms: what the tree
    // derives from its premises (or, after a gap, still has to).
    const std::vector<const TermNode*>& derived() const { return derived_; }

private:
    Verdict() = default;
    friend class ProofChecker;

    Status status_ = Status::Refused;
    std::vector<KernelFault> faults_;
    std::vector<int> openGoals_;
    std::vector<const TermNode*> premises_;
    const TermNode* goal_ = nullptr;
    std::vector<const TermNode*> derived_;
};

// "complete", "open", "refused".
std::string_view verdictName(Verdict::Status s);

}  // namespace vtx
