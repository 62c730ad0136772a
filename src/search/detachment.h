// Planning by detachment, for a logic whose rules are all forward rules
// over formula schemas (premise-free rules as axiom schemas, rules with
// premises combining lines), where instances built from the problem's
// subformulas do not reach far enough. The rules' schemas themselves are
// combined: a rule's metaformula names are variables of a first-order
// unification over formula trees, a fact is a schema, a rule with premises
// makes from facts the most general instance of its conclusion under which
// they are its premises, and facts are taken smallest first, a fact an
// instance of an older one left out, until one has the goal as an
// instance. The plan is then made concrete from the goal down (a variable
// nothing fixes becomes the goal's first letter) and carried out in the
// session step by step, values typed where a rule asks for them; so the
// engine checks every step, as it would a person's.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/session.h"
#include "search/proof_plan.h"
#include "search/sequent.h"

namespace vtx {

struct DetachmentFigures {
    long facts = 0;        // facts kept
    long combinations = 0; // unifications tried
};

class DetachmentPlanner {
public:
    // None when a rule of the session's logic is not of the kind planned
    // for here (a backward rule, strong variables, several conclusions,
    // anything but connectives, letters without arguments and metaformulas).
    static std::unique_ptr<DetachmentPlanner> forLogic(Session& session);
    ~DetachmentPlanner();

    // A plan of forward steps that the session, set up with the problem,
    // has carried out to a complete derivation; none when nothing was
    // found before `abandoned` said so or the facts ran out.
    std::unique_ptr<PlanNode> plan(const Sequent& problem, const std::function<bool()>& abandoned,
                                   DetachmentFigures& figures);

    struct Logic;

private:
    DetachmentPlanner(Session& session, std::unique_ptr<Logic> logic);
    Session& session_;
    std::unique_ptr<Logic> logic_;
};

}  // namespace vtx
