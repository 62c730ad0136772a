// The engine object of one program: what a loaded logic is made of (its
// title, the rule table, the heap layers) and the derivation built in it.
#pragma once

#include "engine/derivation.h"
#include "formula/context.h"
#include "logic/logic_title.h"
#include "logic/rules.h"

namespace vtx {

// The derivation engine of one program.
struct Engine {
    explicit Engine(FormulaContext& formulas) : fc(formulas), derivation(formulas, layers) {}
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    FormulaContext& fc;
    HeapLayers layers;
    RuleTable rules;
    LogicTitle title;
    Derivation derivation;
    bool logicLoaded = false;
};

}  // namespace vtx
