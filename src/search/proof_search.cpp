#include "search/proof_search.h"

#include <algorithm>
#include <climits>

#include "search/plan_application.h"
#include "search/search_dialogue.h"
#include "search/unifiers.h"

namespace vtx {

namespace {

constexpr int kAbsolute = INT_MAX;
// Steps that give up nothing cost no depth; so many of them on one path.
constexpr int kFreeStepsOnAPath = 24;
// The narrow first pass: its share of the time (percent) and its depth.
constexpr int kNarrowShare = 35;
constexpr int kNarrowDepth = 10;
// Planning by detachment, where it applies, first: its share of the time.
constexpr int kDetachmentShare = 60;
// Failures kept per goal for the test by inclusion.
constexpr std::size_t kFailuresPerGoal = 256;

bool choosesFormula(const RuleShape& shape) {
    return shape.use == RuleUse::Instances || (shape.use == RuleUse::Choosing && shape.backward);
}

// A forward rule that asks for a term no premise binds (a backward one
// counts as choosing a formula).
bool asksTerm(const RuleShape& shape) { return shape.use == RuleUse::Instantiating && !shape.temporaries; }

bool givesUpNothing(RuleUse use) { return use == RuleUse::Invertible || use == RuleUse::Adding; }

// A step that chooses a formula has the problem's subformulas to choose
// from, and is worth as many steps as its choice is wide.
int costOf(const RuleShape& shape) {
    if (shape.use == RuleUse::Closing) return 0;
    return choosesFormula(shape) ? 2 : 1;
}

int rankOf(RuleUse use) {
    switch (use) {
        case RuleUse::Invertible: return 0;
        case RuleUse::Adding: return 1;
        case RuleUse::Decomposing: return 2;
        case RuleUse::Instantiating: return 3;
        case RuleUse::Indirect: return 4;
        case RuleUse::Choosing: return 5;
        case RuleUse::Instances: return 6;
        default: return 7;
    }
}

std::string useKey(const PlanStep& step) {
    std::string key = std::to_string(step.slot);
    for (const std::string& p : step.premises) key += "\n" + p;
    return key;
}

// Assumptions are added from the same premises once, by whichever rule:
// two rules that add from the same lines differ only in names.
std::string addingKey(const PlanStep& step) {
    std::string key = "+";
    for (const std::string& p : step.premises) key += "\n" + p;
    return key;
}

}  // namespace

const char* resultName(SearchResult result) {
    switch (result) {
        case SearchResult::Found: return "found";
        case SearchResult::NotFound: return "not found";
        case SearchResult::TimedOut: return "timed out";
        case SearchResult::Stopped: return "stopped";
    }
    return "";
}

ProofSearch::ProofSearch(Session& scratch, SearchLimits limits) : scratch_(scratch), limits_(limits) {
    shapes_.resize(kRuleSlots + 1);
    for (int slot = 1; slot <= kRuleSlots; ++slot)
        if (const InferenceRule* rule = scratch_.engine.rules[slot]) {
            shapes_[std::size_t(slot)] = shapeOf(*rule);
            if (shapes_[std::size_t(slot)].backward) forwardOnly_ = false;
        }
    scratch_.switches.generalizeOn = false;
    scratch_.switches.autoMinimize = false;
    scratch_.switches.unificationOn = true;
    detachment_ = DetachmentPlanner::forLogic(scratch_);
}

bool ProofSearch::abandoned() {
    if (timedOut_ || stopped_) return true;
    Clock::time_point now = Clock::now();
    if (now >= deadline_) timedOut_ = true;
    // Keys and the figures a tenth of a second apart: a search that ends
    // sooner reads no key.
    if (now - lastProgress_ >= std::chrono::milliseconds(100)) {
        lastProgress_ = now;
        figures_.seconds = std::chrono::duration<double>(now - start_).count();
        if (progress) progress(figures_);
        if (stopRequested && stopRequested()) stopped_ = true;
    }
    return timedOut_ || stopped_;
}

SearchOutcome ProofSearch::prove(const Sequent& problem) {
    start_ = lastProgress_ = Clock::now();
    const Clock::time_point end = start_ + std::chrono::microseconds(long(limits_.seconds * 1e6));
    timedOut_ = stopped_ = false;
    figures_ = {};
    temporaryCounter_ = 0;
    SearchOutcome out;
    bool cutShort = false;  // a part of the search ran out of time
    Clock::time_point begin = start_;
    if (detachment_) {
        deadline_ = start_ + (end - start_) * kDetachmentShare / 100;
        DetachmentFigures found;
        out.plan = detachment_->plan(problem, [this] { return abandoned(); }, found);
        figures_.goalsTried += found.facts;
        figures_.applications += found.combinations;
        if (out.plan && !verify(problem, *out.plan)) out.plan.reset();
        cutShort = timedOut_;
        timedOut_ = false;
        begin = Clock::now();
    }
    // First, for part of the time, without the steps that choose a formula
    // or a term, whose breadth keeps the search shallow, terms being left
    // to unification; then with every step but those that leave a term
    // open, terms taken from the problem.
    for (bool narrow : {true, false}) {
        if (out.plan || stopped_) break;
        narrow_ = narrow;
        deadline_ = narrow ? begin + (end - begin) * kNarrowShare / 100 : end;
        timedOut_ = false;
        failed_.clear();
        failedByGoal_.clear();
        out.plan = deepen(problem, narrow ? kNarrowDepth : limits_.maxDepth);
        if (out.plan || stopped_) break;
    }
    out.result = out.plan      ? SearchResult::Found
                 : stopped_    ? SearchResult::Stopped
                 : timedOut_ || cutShort ? SearchResult::TimedOut
                               : SearchResult::NotFound;
    figures_.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    out.figures = figures_;
    return out;
}

std::unique_ptr<PlanNode> ProofSearch::deepen(const Sequent& problem, int maxDepth) {
    for (int depth = 1; depth <= maxDepth && !abandoned(); ++depth) {
        figures_.depth = depth;
        path_.clear();
        bool notAbsolute = false;
        depthLimited_ = false;
        Substitutions made;
        std::unique_ptr<PlanNode> plan = search(problem, depth, notAbsolute, made);
        if (plan && verify(problem, *plan)) {
            std::unique_ptr<PlanNode> pruned = plan->clone();
            prunePlan(*pruned);
            if (verify(problem, *pruned)) plan = std::move(pruned);
            return plan;
        }
        if (!depthLimited_ && !abandoned()) break;  // nothing deeper to look at
    }
    return nullptr;
}

// The plan, carried out from the problem in the scratch session, leaves no
// goal open: what the search pieced together goal by goal holds as a whole.
bool ProofSearch::verify(const Sequent& problem, const PlanNode& plan) {
    if (!setUpSequent(scratch_, problem)) return false;
    return applyPlan(scratch_, plan) && complete();
}

bool ProofSearch::apply(PlanStep& step, std::optional<OpenQuestion>* unanswered) {
    std::vector<DerivationLine*> premises;
    for (const std::string& text : step.premises) premises.push_back(lineInReach(scratch_, text));
    StepDialogue dialogue(scratch_.fc, premises, step);
    ++figures_.applications;
    SymbolTable& symbols = scratch_.fc.symbols;
    symbols.tempVarCounter = std::max(symbols.tempVarCounter, temporaryCounter_);
    const int before = symbols.names.currentNameCount;
    RuleOutcome outcome = scratch_.applyRule(step.slot, dialogue);
    temporaryCounter_ = std::max(temporaryCounter_, symbols.tempVarCounter);
    if (unanswered) *unanswered = dialogue.unanswered;
    step.temporaries.clear();
    if (outcome.applied)
        for (int i = before + 1; i <= symbols.names.currentNameCount; ++i)
            if (symbols.names[i].kind == NameKind::TempVar) step.temporaries.emplace_back(symbols.names[i].text.view());
    return outcome.applied;
}

// How old the temporary variables of a sequent made from the scratch
// session's lines are, as that session knows it.
void ProofSearch::noteBirths(Sequent& sequent) {
    std::vector<std::string> texts = sequent.hypotheses;
    texts.push_back(sequent.goal);
    std::vector<NameEntry*> temporaries = temporariesIn(scratch_, texts);
    sequent.births = birthsOf(scratch_, temporaries);
    sequent.temporaries.clear();
    for (NameEntry* t : temporaries) sequent.temporaries.emplace_back(t->text.view());
}

// A goal with temporary variables closed by a global substitution whose
// values the engine's unification finds; the values are kept in the step,
// so that it is carried out with them wherever it is replayed.
std::unique_ptr<PlanNode> ProofSearch::closeByUnification(const Sequent& sequent) {
    if (sequent.temporaries.empty()) return nullptr;
    for (int slot = 1; slot <= kRuleSlots; ++slot) {
        if (shapes_[std::size_t(slot)].use != RuleUse::Closing) continue;
        std::vector<std::pair<const DerivationLine*, std::string>> before;
        for (const DerivationLine* l : linesInReach(scratch_.derivation))
            before.emplace_back(l, lineText(scratch_.fc, l->formula));
        PlanStep step;
        step.slot = slot;
        bool applied = apply(step);
        if (applied && complete()) {
            // The line the goal became equal to, as it was written before.
            const DerivationLine* goal = scratch_.derivation.derivationRoot.lastChild;
            for (const auto& [line, text] : before)
                if (goal && goal->justification.refs[0] == line) step.uses.push_back(text);
            const BindingTable& bindings = scratch_.fc.bindings;
            for (int i = 1; i <= bindings.count(); ++i)
                if (bindings[i].value)
                    step.substitution[std::string(bindings[i].name->text.view())] =
                        lineText(scratch_.fc, bindings[i].value);
            if (step.substitution.empty()) return nullptr;
            auto node = std::make_unique<PlanNode>();
            node->forward.push_back(std::move(step));
            return node;
        }
        if (applied && !setUpSequent(scratch_, sequent)) return nullptr;
    }
    return nullptr;
}

// Global substitutions with the values under which a rule takes lines it
// cannot take as they stand (unifiers.h).
std::vector<ProofSearch::Candidate> ProofSearch::unifyingSteps() {
    std::vector<Candidate> out;
    std::vector<TemporaryValues> seen;
    for (int slot = 1; slot <= kRuleSlots; ++slot) {
        const RuleShape& shape = shapes_[std::size_t(slot)];
        if (shape.premises != (shape.backward ? 1 : 2) || shape.temporaries || shape.use == RuleUse::Unused) continue;
        for (TemporaryValues& values : premiseUnifiers(scratch_, *scratch_.engine.rules[slot], limits_.premiseChoices)) {
            if (std::find(seen.begin(), seen.end(), values) != seen.end()) continue;
            seen.push_back(values);
            Candidate c;
            c.rank = rankOf(RuleUse::Decomposing);
            c.shape.use = RuleUse::Closing;
            c.step.substitution = std::move(values);
            out.push_back(std::move(c));
        }
    }
    return out;
}

// A global substitution with the step's values, by the first rule of
// global substitution that takes them.
bool ProofSearch::applySubstitution(PlanStep& step) {
    for (int slot = 1; slot <= kRuleSlots; ++slot) {
        if (shapes_[std::size_t(slot)].use != RuleUse::Closing) continue;
        step.slot = slot;
        if (apply(step)) return true;
    }
    return false;
}

// The global substitutions made in a subderivation proved, put into a
// sequent still to be proved, by the engine itself. `closed` when that
// made its goal equal to a line in reach: the substitution closes it.
bool ProofSearch::substitute(Sequent& sequent, const Substitutions& made, bool& closed) {
    closed = false;
    if (!setUpSequent(scratch_, sequent)) return false;
    for (const PlanStep& planned : made) {
        PlanStep step = planned;
        std::vector<std::string> texts = sequent.hypotheses;
        texts.push_back(sequent.goal);
        std::vector<NameEntry*> present = temporariesIn(scratch_, texts);
        bool touches = std::any_of(present.begin(), present.end(), [&](NameEntry* t) {
            return step.substitution.count(std::string(t->text.view())) > 0;
        });
        if (!touches) continue;
        if (!apply(step)) return false;
        if (complete()) {
            closed = true;
            return true;
        }
        sequent = sequentAtGoal(scratch_);
        noteBirths(sequent);
    }
    return true;
}

// A step just applied goes into the plan when it finished the derivation
// (-1) or made lines the sequent did not hold (their count, now in the
// sequent); a step that made nothing new is left out (0).
int ProofSearch::keepStep(PlanStep step, Sequent& sequent, PlanNode& node) {
    if (complete()) {
        node.forward.push_back(std::move(step));
        return -1;
    }
    step.results = newTexts(sequent);
    const int made = int(step.results.size());
    if (made == 0) return 0;
    for (const std::string& r : step.results) sequent.add(r);
    node.forward.push_back(std::move(step));
    return made;
}

std::vector<std::string> ProofSearch::newTexts(const Sequent& before) {
    std::vector<std::string> out;
    for (DerivationLine* l : linesInReach(scratch_.derivation)) {
        std::string text = lineText(scratch_.fc, l->formula);
        if (!before.holds(text) && std::find(out.begin(), out.end(), text) == out.end() &&
            !(l->justification.text == justification::axiom()))
            out.push_back(text);
    }
    return out;
}

std::vector<std::vector<DerivationLine*>> ProofSearch::premiseChoices(int slot) {
    PremiseEnumerator enumerator(linesInReach(scratch_.derivation), limits_.premiseChoices);
    scratch_.applyRule(slot, enumerator);
    return std::move(enumerator.choices);
}

// Forward rules that write smaller formulas, on the lines in reach, round
// after round until nothing new comes, the goal is written, or the bound.
bool ProofSearch::saturate(Sequent& sequent, PlanNode& node) {
    int added = 0;
    for (bool more = true; more && added < limits_.saturationLines;) {
        more = false;
        for (int slot = 1; slot <= kRuleSlots && added < limits_.saturationLines; ++slot) {
            if (shapes_[std::size_t(slot)].use != RuleUse::Saturating) continue;
            for (const auto& choice : premiseChoices(slot)) {
                if (abandoned()) return false;
                PlanStep step;
                step.slot = slot;
                for (DerivationLine* l : choice) step.premises.push_back(lineText(scratch_.fc, l->formula));
                if (!apply(step)) continue;
                const int made = keepStep(std::move(step), sequent, node);
                if (made < 0) return true;
                if (made == 0) continue;
                added += made;
                more = true;
                if (added >= limits_.saturationLines) break;
            }
        }
    }
    return false;
}

// In a logic without backward rules every theorem is built forward from
// instances: those of the rules without premises, with the values the
// problem offers, all at once, and then saturation.
bool ProofSearch::addInstances(Sequent& sequent, PlanNode& node) {
    ValueCandidates values = valueCandidates(scratch_);
    std::size_t made = 0;
    for (int slot = 1; slot <= kRuleSlots; ++slot) {
        if (shapes_[std::size_t(slot)].use != RuleUse::Instances) continue;
        PlanStep first;
        first.slot = slot;
        std::vector<PlanStep> pending{first};
        while (!pending.empty() && made < limits_.instances) {
            if (abandoned()) return false;
            PlanStep step = std::move(pending.back());
            pending.pop_back();
            std::optional<OpenQuestion> question;
            if (!apply(step, &question)) {
                if (question) {
                    std::vector<PlanStep> more = answersTo(step, *question, values);
                    pending.insert(pending.end(), std::make_move_iterator(more.rbegin()),
                                   std::make_move_iterator(more.rend()));
                }
                continue;
            }
            ++made;
            if (keepStep(std::move(step), sequent, node) < 0) return true;
        }
    }
    return false;
}

std::vector<PlanStep> ProofSearch::answersTo(const PlanStep& step, const OpenQuestion& q, const ValueCandidates& values) {
    std::vector<PlanStep> out;
    if (q.kind == OpenQuestion::Kind::Value) {
        for (const std::string& v : values.forCategory(q.category, limits_.valueChoices)) {
            PlanStep s = step;
            s.answers.push_back(StepAnswer{q.category, v});
            out.push_back(std::move(s));
        }
        return out;
    }
    // Occurrences: each non-empty choice among the first few, fewer first.
    int n = std::min(q.occurrences, 4);
    std::vector<unsigned> subsets;
    for (unsigned m = 1; m < (1u << n); ++m) subsets.push_back(m);
    std::stable_sort(subsets.begin(), subsets.end(),
                     [](unsigned a, unsigned b) { return __builtin_popcount(a) < __builtin_popcount(b); });
    for (unsigned m : subsets) {
        PlanStep s = step;
        OccurrenceFlags flags{};
        for (int k = 0; k < n; ++k) flags[std::size_t(k)] = (m >> k) & 1;
        s.occurrences.push_back(flags);
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<ProofSearch::Candidate> ProofSearch::candidates() {
    std::vector<Candidate> out;
    for (int slot = 1; slot <= kRuleSlots; ++slot) {
        const RuleShape& shape = shapes_[std::size_t(slot)];
        if (shape.use == RuleUse::Unused || shape.use == RuleUse::Saturating || shape.use == RuleUse::Closing) continue;
        if (shape.use == RuleUse::Instances && forwardOnly_) continue;
        if (narrow_ ? choosesFormula(shape) || asksTerm(shape) : shape.temporaries) continue;
        for (const auto& choice : premiseChoices(slot)) {
            Candidate c;
            c.rank = rankOf(shape.use);
            c.shape = shape;
            c.step.slot = slot;
            for (DerivationLine* l : choice) c.step.premises.push_back(lineText(scratch_.fc, l->formula));
            out.push_back(std::move(c));
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
    return out;
}

// `notAbsolute` is set when a failure here may hold only at this depth or
// on this path.
std::unique_ptr<PlanNode> ProofSearch::search(Sequent sequent, int depth, bool& notAbsolute, Substitutions& made) {
    if (abandoned()) return nullptr;
    ++figures_.goalsTried;
    auto known = [&](const std::string& key) {
        auto f = failed_.find(key);
        if (f != failed_.end() && f->second >= depth) {
            if (f->second != kAbsolute) notAbsolute = depthLimited_ = true;
            return true;
        }
        if (std::find(path_.begin(), path_.end(), key) == path_.end()) return false;
        notAbsolute = true;
        return true;
    };
    // A goal that failed with more lines in reach fails with these too.
    auto weaker = [&](const Sequent& s) {
        auto f = failedByGoal_.find(s.goal);
        if (f == failedByGoal_.end()) return false;
        std::vector<std::string> sorted = s.hypotheses;
        std::sort(sorted.begin(), sorted.end());
        for (const Failure& failure : f->second) {
            if (failure.depth < depth ||
                !std::includes(failure.hypotheses.begin(), failure.hypotheses.end(), sorted.begin(), sorted.end()))
                continue;
            if (failure.depth != kAbsolute) notAbsolute = depthLimited_ = true;
            return true;
        }
        return false;
    };
    std::string key = sequent.key();
    if (known(key) || weaker(sequent)) return nullptr;
    if (!setUpSequent(scratch_, sequent)) return nullptr;

    auto node = std::make_unique<PlanNode>();
    if (saturate(sequent, *node)) return node;
    if (forwardOnly_ && (addInstances(sequent, *node) || saturate(sequent, *node))) return node;
    if (abandoned()) return nullptr;
    std::string saturated = sequent.key();
    if (saturated != key && (known(saturated) || weaker(sequent))) return nullptr;
    if (std::unique_ptr<PlanNode> closing = closeByUnification(sequent)) {
        for (PlanStep& s : closing->forward) node->forward.push_back(s);
        made.push_back(closing->forward.back());
        return node;
    }

    bool cut = false;
    auto fail = [&]() -> std::unique_ptr<PlanNode> {
        if (cut) notAbsolute = true;
        if (!abandoned()) {
            int failedAt = cut ? depth : kAbsolute;
            failed_[key] = failed_[saturated] = failedAt;
            std::vector<Failure>& failures = failedByGoal_[sequent.goal];
            if (failures.size() < kFailuresPerGoal) {
                std::vector<std::string> sorted = sequent.hypotheses;
                std::sort(sorted.begin(), sorted.end());
                failures.push_back(Failure{std::move(sorted), failedAt});
            }
        }
        return nullptr;
    };

    path_.push_back(key);
    if (saturated != key) path_.push_back(saturated);
    struct PathGuard {
        std::vector<std::string>& path;
        std::size_t size;
        ~PathGuard() { path.resize(size); }
    } guard{path_, path_.size() - (saturated != key ? 2 : 1)};

    ValueCandidates values = valueCandidates(scratch_);
    std::vector<Candidate> todo = candidates();
    if (!sequent.temporaries.empty()) {
        std::vector<Candidate> unifying = unifyingSteps();
        todo.insert(todo.begin(), unifying.begin(), unifying.end());
        std::stable_sort(todo.begin(), todo.end(), [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
    }
    bool dirty = false;
    for (std::size_t i = 0; i < todo.size(); ++i) {
        if (abandoned()) return nullptr;
        if (dirty && !setUpSequent(scratch_, sequent)) return nullptr;
        dirty = false;
        Candidate c = todo[i];
        // Assumptions from the same premises are added once on a path.
        bool adding = c.shape.use == RuleUse::Adding;
        if (adding && std::find(addedOnPath_.begin(), addedOnPath_.end(), addingKey(c.step)) != addedOnPath_.end())
            continue;
        // Out of depth only the steps that cost none are taken.
        const bool freeStep = givesUpNothing(c.shape.use) && freeSteps_ < kFreeStepsOnAPath;
        const int cost = freeStep ? 0 : costOf(c.shape);
        if (depth < cost) {
            cut = depthLimited_ = true;
            continue;
        }
        if (c.shape.use == RuleUse::Closing) {
            if (!applySubstitution(c.step)) continue;
            dirty = true;
            if (complete()) {
                node->forward.push_back(c.step);
                made.push_back(c.step);
                return node;
            }
            Sequent next = sequentAtGoal(scratch_);
            noteBirths(next);
            Substitutions below;
            std::unique_ptr<PlanNode> sub = search(next, depth - cost, cut, below);
            if (!sub) continue;
            node->forward.push_back(c.step);
            for (PlanStep& s : sub->forward) node->forward.push_back(std::move(s));
            node->backward = sub->backward;
            node->last = std::move(sub->last);
            node->children = std::move(sub->children);
            node->closedGoals = std::move(sub->closedGoals);
            made.push_back(c.step);
            made.insert(made.end(), below.begin(), below.end());
            return node;
        }
        std::optional<OpenQuestion> question;
        if (!apply(c.step, &question)) {
            if (question) {
                std::vector<PlanStep> more = answersTo(c.step, *question, values);
                std::vector<Candidate> expanded;
                for (PlanStep& s : more) expanded.push_back(Candidate{c.rank, std::move(s), c.shape});
                todo.insert(todo.begin() + std::ptrdiff_t(i) + 1, expanded.begin(), expanded.end());
            }
            continue;
        }
        dirty = true;
        if (complete()) {
            if (c.shape.backward) {
                node->backward = true;
                node->last = std::move(c.step);
            } else {
                node->forward.push_back(std::move(c.step));
            }
            return node;
        }
        if (!c.shape.backward) {
            // A forward rule that writes larger formulas counts only where it
            // writes the goal; instances add lines to go on from.
            if (c.shape.use != RuleUse::Instances && c.shape.use != RuleUse::Instantiating) continue;
            c.step.results = newTexts(sequent);
            if (c.step.results.empty()) continue;
            // A term left open is left open once on a path for each premise.
            const std::string use = useKey(c.step);
            if (c.shape.temporaries &&
                std::find(addedOnPath_.begin(), addedOnPath_.end(), use) != addedOnPath_.end())
                continue;
            Sequent next = sequent;
            for (const std::string& r : c.step.results) next.add(r);
            noteBirths(next);
            if (c.shape.temporaries) addedOnPath_.push_back(use);
            std::unique_ptr<PlanNode> sub = search(next, depth - cost, cut, made);
            if (c.shape.temporaries) addedOnPath_.pop_back();
            if (!sub) continue;
            node->forward.push_back(std::move(c.step));
            for (PlanStep& s : sub->forward) node->forward.push_back(std::move(s));
            node->backward = sub->backward;
            node->last = std::move(sub->last);
            node->children = std::move(sub->children);
            return node;
        }

        // The subderivations the backward step opened, in group order.
        std::vector<std::pair<int, Sequent>> open;
        std::vector<std::string> closed;
        const DerivationLine* goal = scratch_.derivation.currentOwner()->lastChild;
        const auto& refs = goal->justification.refs;
        for (std::size_t r = c.step.premises.size(), group = 0; r < refs.size() && refs[r]; ++r, ++group) {
            const DerivationLine* owner = refs[r];
            if (!owner->gapBelow()) {
                if (owner->lastChild) closed.push_back(lineText(scratch_.fc, owner->lastChild->formula));
                continue;
            }
            Sequent child = sequent;
            for (const DerivationLine* l = owner->firstChild; l && l != owner->lastChild; l = l->next)
                if (!l->gap()) child.add(lineText(scratch_.fc, l->formula));
            child.goal = lineText(scratch_.fc, owner->lastChild->formula);
            noteBirths(child);
            open.emplace_back(int(group), std::move(child));
        }
        // A step that only adds assumptions must add some in each group.
        if (c.shape.use == RuleUse::Adding &&
            std::any_of(open.begin(), open.end(),
                        [&](const auto& o) { return o.second.hypotheses.size() == sequent.hypotheses.size(); }))
            continue;
        bool free = freeStep;
        if (free) ++freeSteps_;
        std::string use = adding ? addingKey(c.step) : std::string();
        if (adding) addedOnPath_.push_back(use);
        struct FreeGuard {
            int& count;
            bool on;
            std::vector<std::string>& uses;
            bool added;
            ~FreeGuard() {
                if (on) --count;
                if (added) uses.pop_back();
            }
        } freeGuard{freeSteps_, free, addedOnPath_, adding};
        int childDepth = depth - cost;
        std::vector<PlanChild> proved;
        Substitutions madeBelow;
        bool ok = !c.shape.alternatives;
        for (std::size_t k = 0; k < open.size(); ++k) {
            if (abandoned()) return nullptr;
            auto& [group, child] = open[k];
            // What the subderivations before this one substituted stands here too.
            bool closedBySubstitution = false;
            if (!madeBelow.empty() && !substitute(child, madeBelow, closedBySubstitution)) {
                ok = false;
                break;
            }
            if (closedBySubstitution) {
                if (!c.shape.alternatives) continue;
                ok = true;
                break;
            }
            Substitutions madeHere;
            std::unique_ptr<PlanNode> sub = search(child, childDepth, cut, madeHere);
            if (c.shape.alternatives) {
                if (sub) {
                    proved.push_back(PlanChild{group, std::move(sub)});
                    madeBelow.insert(madeBelow.end(), madeHere.begin(), madeHere.end());
                    ok = true;
                    break;
                }
            } else if (!sub) {
                ok = false;
                break;
            } else {
                proved.push_back(PlanChild{group, std::move(sub)});
                madeBelow.insert(madeBelow.end(), madeHere.begin(), madeHere.end());
            }
        }
        if (ok) {
            made.insert(made.end(), madeBelow.begin(), madeBelow.end());
            node->backward = true;
            node->last = std::move(c.step);
            node->children = std::move(proved);
            node->closedGoals = std::move(closed);
            return node;
        }
        // A step that gives up nothing is the only one worth trying here,
        // unless the depth bound cut it short: another step may then still
        // lead to a shorter proof.
        if (givesUpNothing(c.shape.use) && !cut) break;
    }
    return fail();
}

}  // namespace vtx
