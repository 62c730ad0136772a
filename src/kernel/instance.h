// Whether one line, with the lines it cites, is an instance of one rule.
//
// A rule's schematic names (metaformulas, metaterms, its individual
// variables, and in conclusions its temporary variables, which stand for
// terms fixed later) are bound by matching the rule's formulas against the
// cited formulas, the line and the cited subderivations. A local
// substitution of the rule is solved last, once what it is put into is
// known: for a variable, the substituted term is read off the target at a
// free occurrence; for an occurrence choice, the target must be the body
// with some occurrences of one term replaced. Then the strong variables
// and the non-free pairs are checked on the bindings.
#pragma once

#include <span>
#include <vector>

#include "kernel/proof_tree.h"

namespace vtx {

enum class InstanceResult { Instance, NotAnInstance, StrongVariable, NonFreeVariable };

struct RuleUse {
    const ProofLine* line = nullptr;
    // The cited lines in reference order: formula lines for the premises,
    // then for a backward rule one per subderivation — its owner, or, for
    // a subderivation without assumptions that was dissolved into the
    // list, the line that was its goal.
    std::vector<const ProofLine*> cited;
    // The formulas of the hypotheses in scope of the line: the premises and
    // assumptions of its list and of every enclosing one.
    std::vector<const TermNode*> hypotheses;
};

InstanceResult checkInstance(const InferenceRule& rule, const RuleUse& use);

// Whether the variable (an individual or temporary variable) occurs free.
bool occursFree(const NameEntry* variable, const TermNode* tree);

}  // namespace vtx
