// Automatic proof search in whatever logic is loaded: a client of the
// rule engine and nothing more. Every step it tries is a rule application
// of the engine, through the same path the keys and the protocol replay
// take, in a session of its own where each goal is set up as a problem of
// its own; so the search can only find what the engine accepts, and knows
// nothing of particular signs. How it searches:
//
// - at each goal, first the forward rules that write smaller formulas are
//   applied to the lines in reach until nothing new comes or a bound is
//   met (saturation);
// - then the rules are tried in an order read off their form (rule_shape.h):
//   backward rules that only change a shaped goal, backward rules that
//   keep the goal and add assumptions (these two give up nothing: they
//   cost no depth, and when one leads to a proof nothing else is tried),
//   backward rules with premises or alternatives, forward rules that ask
//   only for terms, backward rules on any goal, rules that ask for a
//   formula, forward rules without premises; a forward rule that writes
//   larger formulas counts only where it writes the goal;
// - values come from the problem (value_candidates.h);
// - iterative deepening on the steps that cost depth; a goal that failed
//   with the same or more lines in reach is not tried again at that depth,
//   a goal met again on its own path is given up (loop check), and the
//   assumptions from the same premises are added once on a path;
// - a first pass leaves out the steps that choose a formula or ask for a
//   term (whose breadth keeps the search shallow) for part of the time,
//   leaving terms to unification; the second takes every step but those
//   that leave a term open, a formula's choice costing two steps of depth;
// - a rule that makes a temporary variable leaves its term open; a goal
//   with temporary variables is first tried by a global substitution,
//   which closes it when the engine unifies it with a line in reach, and
//   the values it took are put into the goals still to be proved (as the
//   engine puts them into every line);
// - time, depth and the breadth of each choice are bounded;
// - in a logic of forward rules over formula schemas, the schemas are
//   first combined by unification (detachment.h), for part of the time;
// - a plan found is carried out once more from the problem, and again
//   without the forward steps nothing uses, before it is handed out.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/session.h"
#include "search/detachment.h"
#include "search/proof_plan.h"
#include "search/rule_shape.h"
#include "search/search_dialogue.h"
#include "search/sequent.h"
#include "search/value_candidates.h"

namespace vtx {

struct SearchLimits {
    double seconds = 5;
    int maxDepth = 16;
    std::size_t premiseChoices = 64;  // per rule at a goal
    std::size_t valueChoices = 8;     // per question
    int saturationLines = 40;         // new lines per goal
    std::size_t instances = 200;      // per goal, of forward rules without premises
};

struct SearchFigures {
    int depth = 0;          // the depth bound reached
    long goalsTried = 0;    // goals set up and searched
    long applications = 0;  // rule applications tried
    double seconds = 0;
};

enum class SearchResult { Found, NotFound, TimedOut, Stopped };

struct SearchOutcome {
    SearchResult result = SearchResult::NotFound;
    std::unique_ptr<PlanNode> plan;
    SearchFigures figures;
};

class ProofSearch {
public:
    // `scratch` holds the logic of the problems to be proved; its derivation
    // is the search's to change.
    ProofSearch(Session& scratch, SearchLimits limits);

    // Asked now and then while searching: true stops the search (Esc at
    // the screen).
    std::function<bool()> stopRequested;
    // Told the figures now and then.
    std::function<void(const SearchFigures&)> progress;

    SearchOutcome prove(const Sequent& problem);

private:
    struct Candidate {
        int rank = 0;
        PlanStep step;
        RuleShape shape;
    };
    using Clock = std::chrono::steady_clock;

    std::unique_ptr<PlanNode> deepen(const Sequent& problem, int maxDepth);
    using Substitutions = std::vector<PlanStep>;  // global substitutions, in order
    std::unique_ptr<PlanNode> search(Sequent sequent, int depth, bool& notAbsolute, Substitutions& made);
    std::unique_ptr<PlanNode> closeByUnification(const Sequent& sequent);
    std::vector<Candidate> unifyingSteps();
    bool applySubstitution(PlanStep& step);
    bool substitute(Sequent& sequent, const Substitutions& made, bool& closed);
    void noteBirths(Sequent& sequent);
    bool saturate(Sequent& sequent, PlanNode& node);
    bool addInstances(Sequent& sequent, PlanNode& node);
    std::vector<Candidate> candidates();
    std::vector<std::vector<DerivationLine*>> premiseChoices(int slot);
    bool apply(PlanStep& step, std::optional<OpenQuestion>* unanswered = nullptr);
    std::vector<PlanStep> answersTo(const PlanStep& step, const OpenQuestion& question, const ValueCandidates& values);
    std::vector<std::string> newTexts(const Sequent& before);
    int keepStep(PlanStep step, Sequent& sequent, PlanNode& node);
    bool complete() const { return !scratch_.derivation.hasGap(); }
    bool abandoned();
    bool verify(const Sequent& problem, const PlanNode& plan);

    Session& scratch_;
    SearchLimits limits_;
    std::vector<RuleShape> shapes_;
    bool forwardOnly_ = true;  // the logic has no backward rule
    std::unique_ptr<DetachmentPlanner> detachment_;  // where the logic is of its kind
    SearchFigures figures_;
    Clock::time_point start_, deadline_, lastProgress_;
    bool timedOut_ = false, stopped_ = false;
    std::map<std::string, int> failed_;  // goal and lines in reach: the depth it failed at
    struct Failure {
        std::vector<std::string> hypotheses;  // sorted
        int depth = 0;
    };
    std::map<std::string, std::vector<Failure>> failedByGoal_;
    std::vector<std::string> path_;
    int freeSteps_ = 0;
    // Temporary variables are numbered across the whole search, so that
    // one name never stands for two of them.
    std::uint16_t temporaryCounter_ = 0;
    std::vector<std::string> addedOnPath_;  // rule and premises of the adding steps on the path
    bool depthLimited_ = false;
    // The first pass: no step that chooses a formula or asks for a term,
    // the rules that make temporary variables instead; only it takes them.
    bool narrow_ = false;
};

// "found", "not found", "timed out", "stopped".
const char* resultName(SearchResult result);

}  // namespace vtx
