// Scenario tests of rule application: a logic file loaded into a session,
// problems set up as File/New does, rules applied with a script standing in
// for the person at the screen (premises chosen by line number, values typed
// as UTF-8 text), and the derivation dumped as text for the failure messages.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scripted_dialogue.h"
#include "platform/host_file_system.h"
#include "platform/program_path.h"

namespace vtx::testing {

class ScriptedDerivation : public ::testing::Test, public Session {
protected:
    explicit ScriptedDerivation(const std::string& logicFile) : d(derivation) {
        FileSystem files(hostPlacesOfThisProcess());
        report = loadLogic(files, logicFile);
    }

    void SetUp() override {
        ASSERT_TRUE(report.fileFound);
        ASSERT_TRUE(report.rules.empty()) << report.rules.front().header;
    }

    Derivation& d;
    LogicLoadReport report;
    ScriptedListDialogue script{fc};
    // The error the last step stopped on, after the answers' parse errors.
    std::vector<int> shown;

    // A formula as a premise or goal is typed: no temporary or schematic
    // names, unless the problem states a schema.
    FormulaTree formula(std::string_view utf8, bool schematic = false) {
        Result<FormulaTree> t = parseFormula(fc, utf8ToInternal(utf8, true), fc.symbols.names.currentNameCount,
                                             schematic, SyntacticCategory::Formula);
        EXPECT_TRUE(t.value) << utf8 << ": error " << (t.error ? t.error->code : 0);
        return t.value;
    }

    // File/New: premises before the gap, the goal after it.
    void problem(const std::vector<const char*>& premises, const char* goal, bool schematic = false) {
        d.clearDerivation();
        d.openInitialGap();
        std::vector<FormulaTree> trees;
        for (const char* p : premises) trees.push_back(formula(p, schematic));
        d.setUpProblem(trees, formula(goal, schematic));
        flags = WorkFlags{};
        switches = Switches{};
    }

    // Applies a rule with these lines as its premises and these answers to
    // the substitution prompt.
    void apply(int rule, std::vector<int> premiseLines = {}, std::vector<std::string> answers = {}) {
        applyScripted(*this, script, rule, premiseLines, answers, shown);
    }

    void enter(int line) {
        d.setCurrent(d.lineNumbered(line));
        ASSERT_TRUE(d.currentLine() && d.enterSubderivation()) << line << "\n" << dump();
    }
    void leave() { ASSERT_TRUE(d.leaveSubderivation()); }

    // The derivation as "number formula [justification refs]" lines, with
    // subderivations indented.
    std::string dump() { return derivationText(fc, d); }

    // No gap anywhere, the flag set, and every owner line on the way marked
    // finished.
    bool finished() {
        if (!flags.derivationComplete || d.hasGap() || d.nextGap(&d.derivationRoot)) return false;
        for (DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l))
            if (l->ownsSubderivation() && l->formula != &fc.symbols.plusMarkerNode) return false;
        return d.derivationRoot.formula == &fc.symbols.plusMarkerNode;
    }
};

// The default logic as the bundled installation holds it.
class NecScenario : public ScriptedDerivation {
protected:
    NecScenario() : ScriptedDerivation(std::string(VTX_BINARY_DIR) + "/install/logd/nec.vtx") {}

    enum Rule {
        ImpI = 1, ImpE = 2, ImpEBack = 3, AndI = 4, AndIBack = 5, AndE1 = 6, AndE2 = 7, OrI1 = 8, OrI2 = 9,
        OrIBack = 10, OrE = 11, NotI = 12, NotE = 13, Reductio = 14, FalseE = 15, EquivI = 16, EquivE1 = 17,
        EquivE2 = 18, AllE = 19, AllETerm = 20, AllI = 21, AllIForward = 22, ExI = 23, ExITerm = 24, ExE = 25,
        Tertium = 26,
    };
};

// The bundled logic with equality: nec.vtx's rules, reflexivity (40) and
// the replacement of chosen occurrences (41).
class EqualityScenario : public ScriptedDerivation {
protected:
    EqualityScenario() : ScriptedDerivation(std::string(VTX_BINARY_DIR) + "/install/logd/eq.vtx") {}

    enum Rule { ImpI = 1, AllETerm = 20, AllI = 21, AllIForward = 22, Refl = 40, EqSubst = 41 };
};

// tests/fixtures/engine/first_order.vtx: an eigenvariable that is asked for,
// quantifier shifts, and a negation that binds tighter than the quantifiers.
class FirstOrderScenario : public ScriptedDerivation {
protected:
    FirstOrderScenario() : ScriptedDerivation(std::string(VTX_FIXTURES) + "/engine/first_order.vtx") {}

    enum Rule {
        ImpE = 1, ImpI = 2, AllE = 3, AllETemp = 4, AllI = 5, ExI = 6, ExE = 7, ExENonFreeOnly = 8, Shift = 9,
        ShiftTwo = 10, NotExists = 11, AllITerm = 12, AllIRename = 13,
    };
};

}  // namespace vtx::testing
