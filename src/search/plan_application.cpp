#include "search/plan_application.h"

#include "search/search_dialogue.h"
#include "search/sequent.h"

namespace vtx {

namespace {

bool applyStep(Session& session, const PlanStep& step) {
    std::vector<DerivationLine*> premises;
    for (const std::string& text : step.premises) {
        DerivationLine* line = lineInReach(session, text);
        if (!line) return false;
        premises.push_back(line);
    }
    StepDialogue dialogue(session.fc, premises, step);
    return session.applyRule(step.slot, dialogue).applied;
}

}  // namespace

bool applyPlan(Session& session, const PlanNode& plan) {
    for (const PlanStep& step : plan.forward)
        if (!applyStep(session, step)) return false;
    if (!plan.backward) return true;
    DerivationLine* goal = session.derivation.currentOwner()->lastChild;
    if (!applyStep(session, plan.last)) return false;
    std::vector<DerivationLine*> owners;
    const auto& refs = goal->justification.refs;
    for (std::size_t r = plan.last.premises.size(); r < refs.size() && refs[r]; ++r) owners.push_back(refs[r]);
    for (const PlanChild& child : plan.children) {
        if (std::size_t(child.group) >= owners.size()) return false;
        session.derivation.setCurrent(owners[std::size_t(child.group)]);
        if (!session.enterCommand()) return false;
        bool ok = applyPlan(session, *child.plan);
        if (!session.leaveCommand()) return false;
        if (!ok) return false;
    }
    return true;
}

}  // namespace vtx
