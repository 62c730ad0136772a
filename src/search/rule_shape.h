// What the search reads off a compiled rule before it tries it, from the
// rule's form alone (which names its premises bind, how large its patterns
// are), never from which signs it uses: the order in which rules are tried
// at a goal, and which forward rules may saturate the lines in reach. A
// rule that makes a temporary variable asks for nothing: its term is left
// to a later unification, so it ranks with the rules that take formulas
// apart where they have premises or a shaped goal.
#pragma once

#include "logic/rules.h"

namespace vtx {

enum class RuleUse {
    Unused,       // a rule that makes temporary functions
    Closing,      // a global substitution: closes a goal by unification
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
    bool temporaries = false;  // makes temporary variables: a term left to unification
};

RuleShape shapeOf(const InferenceRule& rule);

}  // namespace vtx
