// What the search reads off a compiled rule before it tries it, from the
// rule's form alone (which names its premises bind, how large its patterns
// are), never from which signs it uses: the order in which rules are tried
// at a goal, and which forward rules may saturate the lines in reach.
#pragma once

#include "logic/rules.h"

namespace vtx {

enum class RuleUse {
    Unused,       // a global substitution, a rule that makes temporary names
    Saturating,   // forward, binds all it writes, writes smaller formulas
    Invertible,   // backward on a shaped goal, no premises, no alternatives, no values to choose
    Adding,       // backward on any goal that it keeps, adding assumptions in every group
    Decomposing,  // backward with premises, or alternatives, no formula or term to choose
    Instantiating,  // forward with premises, whose only values to choose are terms
    Indirect,     // backward on any goal, no premises, no values to choose
    Instances,    // forward without premises whose values are to be chosen
    Choosing,     // asks a formula or a term, or a forward rule that writes larger formulas
};

struct RuleShape {
    RuleUse use = RuleUse::Unused;
    bool backward = false;
    bool alternatives = false;
    int premises = 0;  // besides the goal of a backward rule
};

RuleShape shapeOf(const InferenceRule& rule);

}  // namespace vtx
