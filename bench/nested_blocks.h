// The long derivation of the replay and kernel benchmarks, typed through the
// engine in blocks that nest: a backward rule opening two subderivations,
// Enter, a forward step that closes the first one, Leave, Enter into the
// second, forward steps there, and now and then Generalization switched on
// for one step. About 1.6 lines an application.
#pragma once

#include <vector>

#include "engine/nec_logic.h"
#include "engine/rule_application.h"

namespace vtx::bench {

class BlockPremises : public RuleDialogue {
public:
    std::vector<DerivationLine*> lines;
    std::size_t next = 0;
    PremiseAction nextPremiseAction(const PremiseSelection&) override {
        if (next < lines.size()) return PremiseAction::choose(lines[next++]);
        return PremiseAction::confirm();
    }
    FormulaTree askSubstitution(std::string_view, std::uint8_t, const NameEntry&) override { return nullptr; }
};

// The problem the blocks work on, as File/New sets it up.
inline void blocksProblem(vtx::testing::NecLogic& nec) { nec.problem({"P(a)", "P(a) ⊃ Q(a)", "P(a) ∨ R(a)"}, "Q(a)"); }

// Types blocks on that problem until `wanted` applications are made;
// returns how many were.
inline int typeNestedBlocks(vtx::testing::NecLogic& nec, int wanted) {
    enum { ImpE = 2, AndI = 4, OrE = 11 };
    Derivation& d = nec.d;
    DerivationLine* p = d.lineNumbered(2);
    DerivationLine* pImpliesQ = d.lineNumbered(3);
    DerivationLine* pOrR = d.lineNumbered(4);
    BlockPremises dialogue;
    int applications = 0;
    auto apply = [&](int rule, std::vector<DerivationLine*> premises) {
        dialogue.lines = std::move(premises);
        dialogue.next = 0;
        nec.applyRule(rule, dialogue);
        ++applications;
    };
    for (int block = 0; applications < wanted; ++block) {
        DerivationLine* goal = d.currentOwner()->lastChild;
        apply(OrE, {pOrR});
        DerivationLine* first = goal->justification.refs[1];
        DerivationLine* second = goal->justification.refs[2];
        d.setCurrent(first);
        nec.enterCommand();
        apply(ImpE, {p, pImpliesQ});
        nec.leaveCommand();
        d.setCurrent(second);
        nec.enterCommand();
        for (int i = 0; i < 6; ++i) apply(AndI, {p, p});
        if (block % 50 == 49) {
            nec.setGeneralization(true);
            apply(AndI, {p, pImpliesQ});
            nec.setGeneralization(false);
        }
    }
    return applications;
}

}  // namespace vtx::bench
