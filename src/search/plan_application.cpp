/*
 * Walks the plan tree depth first: forward steps in order, then the backward step, then each child
 * plan inside the subderivation that step opened. One name map lasts for the whole walk, so a
 * temporary variable made early is translated in later steps, whichever branch they stand in. The
 * first refusal ends the walk with false.
 */
#include "search/plan_application.h"

#include "search/search_dialogue.h"
#include "search/sequent.h"
#include "search/temporaries.h"

namespace vtx {

namespace {

// The engine names the temporary variables it makes as it goes; the plan
// knows them under the names the search's session gave them. Each step's
// texts are read with the names made so far.
class PlanCarrier {
public:
    explicit PlanCarrier(Session& session) : session_(session) {}

    bool carry(const PlanNode& plan) {
        for (const PlanStep& step : plan.forward)
            if (!apply(step)) return false;
        if (!plan.backward) return true;
        // Taken before the step is applied; its references are read afterwards to find the opened
        // subderivations.
        DerivationLine* goal = session_.derivation.currentOwner()->lastChild;
        if (!apply(plan.last)) return false;
        std::vector<DerivationLine*> owners;
        const auto& refs = goal->justification.refs;
        // Premises come first among the references, then the owners up to the first null: with two
        // premises, refs[2] is group 0.
        for (std::size_t r = plan.last.premises.size(); r < refs.size() && refs[r]; ++r) owners.push_back(refs[r]);
        for (const PlanChild& child : plan.children) {
            if (std::size_t(child.group) >= owners.size()) return false;
            session_.derivation.setCurrent(owners[std::size_t(child.group)]);
            if (!session_.enterCommand()) return false;
            bool ok = carry(*child.plan);
            // Left even when the child failed, so enter and leave stay paired.
            if (!session_.leaveCommand()) return false;
            if (!ok) return false;
        }
        return true;
    }

private:
    bool apply(const PlanStep& planned) {
        PlanStep step = planned;
        std::vector<DerivationLine*> premises;
        for (std::string& text : step.premises) {
            text = renamed(text, names_);
            DerivationLine* line = lineInReach(session_, text);
            if (!line) return false;
            premises.push_back(line);
        }
        for (StepAnswer& a : step.answers) a.value = renamed(a.value, names_);
        std::map<std::string, std::string> values;
        for (const auto& [name, value] : step.substitution) values[renamed(name, names_)] = renamed(value, names_);
        step.substitution = std::move(values);

        NameTable& table = session_.fc.symbols.names;
        const int before = table.currentNameCount;
        StepDialogue dialogue(session_.fc, premises, step);
        if (!session_.applyRule(step.slot, dialogue).applied) return false;
        std::size_t made = 0;
        // New names are paired in order: if the count goes from 40 to 43, entries 41 to 43 are
        // looked at and only temporary variables taken.
        for (int i = before + 1; i <= table.currentNameCount && made < step.temporaries.size(); ++i)
            if (table[i].kind == NameKind::TempVar) names_[step.temporaries[made++]] = std::string(table[i].text.view());
        // Fewer than planned is a failure: later steps could name variables the map lacks.
        return made == step.temporaries.size();
    }

    Session& session_;
    std::map<std::string, std::string> names_;  // the search's names to the engine's
};

}  // namespace

bool applyPlan(Session& session, const PlanNode& plan) { return PlanCarrier(session).carry(plan); }

}  // namespace vtx
