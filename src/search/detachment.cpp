#include "search/detachment.h"

#include <deque>
#include <map>
#include <queue>
#include <unordered_set>
#include <string>
#include <vector>

#include "formula/parser.h"
#include "search/search_dialogue.h"

namespace vtx {

namespace {

// Facts larger than the goal by more than this many signs are not kept:
// the detours a proof takes run through formulas a few signs larger than
// what it proves, and without a bound the facts grow without end.
constexpr int kGrowth = 11;
constexpr int kLeastBound = 20;
// Every so many facts taken, the oldest not yet taken instead of the smallest.
constexpr long kOldestEvery = 4;

// A formula schema: a sign with its arguments, or a variable.
struct Node;
using Tree = std::shared_ptr<const Node>;
struct Node {
    const NameEntry* head = nullptr;
    int var = -1;
    std::vector<Tree> args;
    int size = 1;
};

Tree variable(int v) {
    auto n = std::make_shared<Node>();
    n->var = v;
    return n;
}

Tree compound(const NameEntry* head, std::vector<Tree> args) {
    auto n = std::make_shared<Node>();
    n->head = head;
    for (const Tree& a : args) n->size += a->size;
    n->args = std::move(args);
    return n;
}

using Substitution = std::vector<Tree>;  // by variable; null where unbound

// The tree a walk ends at, as a shared pointer.
Tree walked(const Tree& t, const Substitution& s) {
    Tree r = t;
    while (r->var >= 0 && s[std::size_t(r->var)]) r = s[std::size_t(r->var)];
    return r;
}

bool equal(const Node* a, const Node* b) {
    if (a->var != b->var || a->head != b->head || a->args.size() != b->args.size()) return false;
    for (std::size_t i = 0; i < a->args.size(); ++i)
        if (!equal(a->args[i].get(), b->args[i].get())) return false;
    return true;
}

// Binds the pattern's variables so that it becomes the target, whose own
// variables stand for themselves.
bool match(const Node* pattern, const Tree& target, Substitution& s) {
    if (pattern->var >= 0) {
        Tree& bound = s[std::size_t(pattern->var)];
        if (bound) return equal(bound.get(), target.get());
        bound = target;
        return true;
    }
    if (pattern->head != target->head || pattern->args.size() != target->args.size()) return false;
    for (std::size_t i = 0; i < pattern->args.size(); ++i)
        if (!match(pattern->args[i].get(), target->args[i], s)) return false;
    return true;
}

int variableCount(const Node* t) {
    if (t->var >= 0) return t->var + 1;
    int n = 0;
    for (const Tree& a : t->args) n = std::max(n, variableCount(a.get()));
    return n;
}

// A schema's text for telling schemas apart: each sign by its name entry.
void writeHead(const NameEntry* head, std::string& out) {
    out.append(reinterpret_cast<const char*>(&head), sizeof head);
}

void key(const Node* t, std::string& out) {
    if (t->var >= 0) {
        out += '#';
        out += char(t->var);
        return;
    }
    writeHead(t->head, out);
    if (t->args.empty()) return;
    out += '(';
    for (const Tree& a : t->args) key(a.get(), out);
    out += ')';
}

// A formula of a line or a rule as a tree: the rule's metaformulas are
// variables (numbered by `vars`), connectives and letters without
// arguments signs; none where anything else occurs.
Tree treeOf(const TermNode* n, std::map<const NameEntry*, int>* vars) {
    if (!n || !n->name || !n->free) return nullptr;
    const NameKind kind = n->name->kind;
    if (kind == NameKind::MetaFormula) {
        if (!vars || n->child) return nullptr;
        auto [it, added] = vars->emplace(n->name, int(vars->size()));
        return variable(it->second);
    }
    if (kind == NameKind::Predicate && !n->child) return compound(n->name, {});
    if (kind != NameKind::Connective) return nullptr;
    std::vector<Tree> args;
    for (const TermNode* c = n->child; c; c = c->next) {
        Tree a = treeOf(c, vars);
        if (!a) return nullptr;
        args.push_back(std::move(a));
    }
    return compound(n->name, std::move(args));
}

const Node* firstLetter(const Node* t) {
    while (!t->args.empty()) t = t->args.front().get();
    return t;
}

Tree ground(const Tree& t, const Substitution& s, const Tree& filler) {
    Tree r = walked(t, s);
    if (r->var >= 0) return filler;
    if (r->args.empty()) return r;
    std::vector<Tree> args;
    for (const Tree& a : r->args) args.push_back(ground(a, s, filler));
    return compound(r->head, std::move(args));
}

// Unification of schemas each read with its own offset added to its
// variables, so that facts are combined without being copied first; the
// bindings are undone from a trail.
class SharedUnifier {
public:
    struct Ref {
        const Node* node = nullptr;
        int offset = 0;
    };

    void reset(int vars) {
        undo(0);
        if (bindings_.size() < std::size_t(vars)) bindings_.resize(std::size_t(vars));
    }

    bool unify(Ref a, Ref b) {
        a = walk(a);
        b = walk(b);
        if (a.node->var >= 0 && b.node->var >= 0 && a.node->var + a.offset == b.node->var + b.offset) return true;
        if (a.node->var >= 0) return bind(a, b);
        if (b.node->var >= 0) return bind(b, a);
        if (a.node->head != b.node->head || a.node->args.size() != b.node->args.size()) return false;
        for (std::size_t i = 0; i < a.node->args.size(); ++i)
            if (!unify({a.node->args[i].get(), a.offset}, {b.node->args[i].get(), b.offset})) return false;
        return true;
    }

    // How many signs the schema has under the bindings.
    int size(Ref r) const {
        r = walk(r);
        int n = 1;
        for (const Tree& a : r.node->args) n += size({a.get(), r.offset});
        return n;
    }

    // The key of the schema under the bindings, its variables renumbered
    // in order of first occurrence: that of the schema resolve makes.
    void key(Ref r, std::map<int, int>& map, std::string& out) const {
        r = walk(r);
        if (r.node->var >= 0) {
            auto [it, added] = map.emplace(r.node->var + r.offset, int(map.size()));
            out += '#';
            out += char(it->second);
            return;
        }
        writeHead(r.node->head, out);
        if (r.node->args.empty()) return;
        out += '(';
        for (const Tree& a : r.node->args) key({a.get(), r.offset}, map, out);
        out += ')';
    }

    // The schema under the bindings, its variables renumbered by `map`.
    Tree resolve(Ref r, std::map<int, int>& map) {
        r = walk(r);
        if (r.node->var >= 0) {
            auto [it, added] = map.emplace(r.node->var + r.offset, int(map.size()));
            return variable(it->second);
        }
        if (r.node->args.empty()) return compound(r.node->head, {});
        std::vector<Tree> args;
        for (const Tree& a : r.node->args) args.push_back(resolve({a.get(), r.offset}, map));
        return compound(r.node->head, std::move(args));
    }

private:
    Ref walk(Ref r) const {
        while (r.node->var >= 0 && bindings_[std::size_t(r.node->var + r.offset)].node)
            r = bindings_[std::size_t(r.node->var + r.offset)];
        return r;
    }

    bool occurs(int v, Ref r) const {
        r = walk(r);
        if (r.node->var >= 0) return r.node->var + r.offset == v;
        for (const Tree& a : r.node->args)
            if (occurs(v, {a.get(), r.offset})) return true;
        return false;
    }

    bool bind(Ref var, Ref value) {
        const int v = var.node->var + var.offset;
        if (occurs(v, value)) return false;
        bindings_[std::size_t(v)] = value;
        trail_.push_back(v);
        return true;
    }

    void undo(std::size_t to) {
        while (trail_.size() > to) {
            bindings_[std::size_t(trail_.back())] = {};
            trail_.pop_back();
        }
    }

    std::vector<Ref> bindings_;
    std::vector<int> trail_;
};

}  // namespace

struct DetachmentPlanner::Logic {
    struct Rule {
        int slot = 0;
        std::vector<Tree> premises;  // over the rule's variables 0..vars-1
        Tree conclusion;
        int vars = 0;
        std::vector<std::string> names;  // the metaformula of each variable
    };
    std::vector<Rule> axioms;     // without premises
    std::vector<Rule> combining;  // with premises
};

namespace {

using Rule = DetachmentPlanner::Logic::Rule;

struct Fact {
    Tree schema;  // variables 0..vars-1
    int vars = 0;
    // How it was made: an axiom rule (its conclusion the schema), a rule
    // with premises (the facts it took, and what they became under the
    // unifier, over the schema's variables and those beyond), or a line of
    // the problem (no rule).
    const Rule* rule = nullptr;
    std::vector<int> from;
    std::vector<Tree> premises;
};

// Turns a found fact into steps, from the goal down.
class Concretizer {
public:
    Concretizer(Session& session, const std::vector<Fact>& facts, Tree filler)
        : session_(session), facts_(facts), filler_(std::move(filler)) {
        noteLines();
    }

    std::vector<PlanStep> steps;

    bool realize(int index, const Tree& instance) {
        std::string text;
        key(instance.get(), text);
        if (lineTexts_.count(text)) return true;
        const Fact& fact = facts_[std::size_t(index)];
        if (!fact.rule) return true;
        int vars = fact.vars;
        for (const Tree& p : fact.premises) vars = std::max(vars, variableCount(p.get()));
        Substitution s(std::size_t(vars) + 1);
        if (!match(fact.schema.get(), instance, s)) return false;
        PlanStep step;
        step.slot = fact.rule->slot;
        if (fact.from.empty()) {
            std::map<std::string, std::string> values;
            for (int v = 0; v < fact.rule->vars; ++v)
                values[fact.rule->names[std::size_t(v)]] = textOf(ground(variable(v), s, filler_));
            return apply(step, &values);
        }
        for (std::size_t k = 0; k < fact.from.size(); ++k) {
            Tree premise = ground(fact.premises[k], s, filler_);
            if (!realize(fact.from[k], premise)) return false;
            std::string k2;
            key(premise.get(), k2);
            auto line = lineTexts_.find(k2);
            if (line == lineTexts_.end()) return false;
            step.premises.push_back(line->second);
        }
        return apply(step, nullptr);
    }

private:
    // The step in the session, the metaformulas' values typed as asked.
    bool apply(PlanStep& step, const std::map<std::string, std::string>* values) {
        for (;;) {
            std::vector<DerivationLine*> premises;
            for (const std::string& t : step.premises) premises.push_back(lineInReach(session_, t));
            StepDialogue dialogue(session_.fc, premises, step);
            if (session_.applyRule(step.slot, dialogue).applied) {
                noteLines();
                steps.push_back(step);
                return true;
            }
            const auto& q = dialogue.unanswered;
            if (!values || !q || q->kind != OpenQuestion::Kind::Value) return false;
            auto it = values->find(q->name);
            if (it == values->end() || step.answers.size() > values->size()) return false;
            step.answers.push_back(StepAnswer{q->category, it->second});
        }
    }

    // The lines in reach by their trees: a plan names a premise by the
    // text its line shows, which keeps the brackets its values were typed with.
    void noteLines() {
        for (const DerivationLine* l : linesInReach(session_.derivation))
            if (Tree t = treeOf(l->formula, nullptr)) {
                std::string k;
                key(t.get(), k);
                lineTexts_.emplace(std::move(k), lineText(session_.fc, l->formula));
            }
    }

    // A value as typed: every compound argument of two or more in brackets.
    std::string textOf(const Tree& t) {
        std::deque<TermNode> nodes;
        TermNode* root = build(t.get(), nodes);
        return lineText(session_.fc, root);
    }

    TermNode* build(const Node* t, std::deque<TermNode>& nodes) {
        TermNode& n = nodes.emplace_back();
        n.name = const_cast<NameEntry*>(t->head);
        TermNode* last = nullptr;
        for (const Tree& a : t->args) {
            TermNode* c = build(a.get(), nodes);
            c->bracketed = a->args.size() > 1;
            (last ? last->next : n.child) = c;
            last = c;
        }
        return &n;
    }

    Session& session_;
    const std::vector<Fact>& facts_;
    Tree filler_;
    std::map<std::string, std::string> lineTexts_;  // tree key to line text
};

// The facts, smallest first, each combined with those taken before it.
class Saturation {
public:
    Saturation(const DetachmentPlanner::Logic& logic, Tree goal, int bound)
        : logic_(logic), goal_(std::move(goal)), bound_(bound) {}

    std::vector<Fact> facts;

    void offer(Fact fact) {
        std::string k;
        key(fact.schema.get(), k);
        if (fact.schema->size > bound_ || !seen_.insert(std::move(k)).second) return;
        facts.push_back(std::move(fact));
        const int index = int(facts.size()) - 1;
        Substitution s(std::size_t(facts.back().vars) + 1);
        if (!found_ && match(facts.back().schema.get(), goal_, s)) found_ = index;
        queue_.push({facts.back().schema->size, index});
        taken_.push_back(false);
    }

    // The fact the goal is an instance of, when found; run again, the next.
    std::optional<int> run(const std::function<bool()>& abandoned, DetachmentFigures& figures) {
        found_.reset();
        for (long picks = 1; !found_; ++picks) {
            if (abandoned()) return std::nullopt;
            std::optional<int> given = pick(picks);
            if (!given) break;
            if (subsumed(*given)) continue;
            active_.push_back(*given);
            ++figures.facts;
            for (const Rule& rule : logic_.combining) {
                combine(rule, *given, figures);
                if (found_) break;
            }
        }
        return found_;
    }

private:
    // Mostly the smallest fact, now and then the oldest, so that a large
    // fact made early is not put off for ever.
    std::optional<int> pick(long picks) {
        if (picks % ratio_ == 0)
            while (oldest_ < taken_.size())
                if (!taken_[oldest_++]) {
                    taken_[oldest_ - 1] = true;
                    return int(oldest_ - 1);
                }
        while (!queue_.empty()) {
            const int index = queue_.top().second;
            queue_.pop();
            if (taken_[std::size_t(index)]) continue;
            taken_[std::size_t(index)] = true;
            return index;
        }
        return std::nullopt;
    }

    bool subsumed(int index) const {
        const Fact& f = facts[std::size_t(index)];
        for (int a : active_) {
            const Fact& g = facts[std::size_t(a)];
            if (g.schema->size > f.schema->size) continue;
            Substitution s(std::size_t(g.vars) + 1);
            if (match(g.schema.get(), f.schema, s)) return true;
        }
        return false;
    }

    // Every choice of active facts for the rule's premises that takes the
    // given fact at least once.
    void combine(const Rule& rule, int given, DetachmentFigures& figures) {
        std::vector<int> chosen(rule.premises.size());
        choose(rule, given, chosen, 0, false, figures);
    }

    void choose(const Rule& rule, int given, std::vector<int>& chosen, std::size_t k, bool tookGiven,
                DetachmentFigures& figures) {
        if (k == chosen.size()) {
            if (tookGiven) unifyPremises(rule, chosen, figures);
            return;
        }
        const std::size_t count = active_.size();
        for (std::size_t i = 0; i < count; ++i) {
            chosen[k] = active_[i];
            choose(rule, given, chosen, k + 1, tookGiven || active_[i] == given, figures);
        }
    }

    void unifyPremises(const Rule& rule, const std::vector<int>& chosen, DetachmentFigures& figures) {
        ++figures.combinations;
        int offset = rule.vars;
        std::vector<int> offsets;
        for (int index : chosen) {
            offsets.push_back(offset);
            offset += facts[std::size_t(index)].vars;
        }
        unifier_.reset(offset);
        for (std::size_t k = 0; k < chosen.size(); ++k)
            if (!unifier_.unify({rule.premises[k].get(), 0},
                                {facts[std::size_t(chosen[k])].schema.get(), offsets[k]}))
                return;
        if (unifier_.size({rule.conclusion.get(), 0}) > bound_) return;
        std::map<int, int> numbering;
        std::string k;
        unifier_.key({rule.conclusion.get(), 0}, numbering, k);
        if (seen_.count(k)) return;
        numbering.clear();
        Fact fact;
        fact.schema = unifier_.resolve({rule.conclusion.get(), 0}, numbering);
        fact.vars = int(numbering.size());
        fact.rule = &rule;
        fact.from = chosen;
        for (const Tree& p : rule.premises) fact.premises.push_back(unifier_.resolve({p.get(), 0}, numbering));
        offer(std::move(fact));
    }

    const DetachmentPlanner::Logic& logic_;
    Tree goal_;
    int bound_;
    std::unordered_set<std::string> seen_;
    std::priority_queue<std::pair<int, int>, std::vector<std::pair<int, int>>, std::greater<>> queue_;
    std::vector<int> active_;
    SharedUnifier unifier_;
    std::vector<bool> taken_;
    std::size_t oldest_ = 0;
    long ratio_ = kOldestEvery;
    std::optional<int> found_;
};

}  // namespace

DetachmentPlanner::DetachmentPlanner(Session& session, std::unique_ptr<Logic> logic)
    : session_(session), logic_(std::move(logic)) {}

DetachmentPlanner::~DetachmentPlanner() = default;

std::unique_ptr<DetachmentPlanner> DetachmentPlanner::forLogic(Session& session) {
    auto logic = std::make_unique<Logic>();
    for (int slot = 1; slot <= kRuleSlots; ++slot) {
        const InferenceRule* rule = session.engine.rules[slot];
        if (!rule) continue;
        if (behaviour(rule->kind) != RuleKind::Forward || rule->strongVars[0] || rule->nonFreeFormulas[0] ||
            rule->groupCount() != 1)
            return nullptr;
        const TermNode* conclusion = rule->conclusionGroups[0]->child;
        if (!conclusion || conclusion->next) return nullptr;
        std::map<const NameEntry*, int> vars;
        Rule r;
        r.slot = slot;
        for (const TermNode* p = rule->premiseSide ? rule->premiseSide->child : nullptr; p; p = p->next) {
            Tree t = treeOf(p, &vars);
            if (!t) return nullptr;
            r.premises.push_back(std::move(t));
        }
        r.conclusion = treeOf(conclusion, &vars);
        if (!r.conclusion) return nullptr;
        r.vars = int(vars.size());
        r.names.resize(vars.size());
        for (const auto& [name, v] : vars) r.names[std::size_t(v)] = std::string(name->text.view());
        (r.premises.empty() ? logic->axioms : logic->combining).push_back(std::move(r));
    }
    if (logic->axioms.empty() || logic->combining.empty()) return nullptr;
    return std::unique_ptr<DetachmentPlanner>(new DetachmentPlanner(session, std::move(logic)));
}

std::unique_ptr<PlanNode> DetachmentPlanner::plan(const Sequent& problem, const std::function<bool()>& abandoned,
                                                  DetachmentFigures& figures) {
    if (!setUpSequent(session_, problem)) return nullptr;
    FormulaContext& fc = session_.fc;
    auto parsed = [&](const std::string& text) {
        return treeOf(
            parseFormula(fc, text, fc.symbols.names.currentNameCount, true, SyntacticCategory::Formula).value,
            nullptr);
    };
    Tree goal = parsed(problem.goal);
    if (!goal) return nullptr;
    Saturation saturation(*logic_, goal, std::max(kLeastBound, goal->size + kGrowth));
    for (const Rule& rule : logic_->axioms) {
        // The axiom's variables keep the rule's numbers: the answers name them.
        Fact fact;
        fact.schema = rule.conclusion;
        fact.vars = rule.vars;
        fact.rule = &rule;
        saturation.offer(std::move(fact));
    }
    for (const std::string& h : problem.hypotheses)
        if (Tree t = parsed(h)) saturation.offer(Fact{t, 0, nullptr, {}, {}});
    // Each fact found is carried out in the session set up afresh; one
    // whose lines come out longer than a line may be gives way to the next.
    while (std::optional<int> found = saturation.run(abandoned, figures)) {
        if (!setUpSequent(session_, problem)) return nullptr;
        Concretizer concretizer(session_, saturation.facts, compound(firstLetter(goal.get())->head, {}));
        if (!concretizer.realize(*found, goal) || session_.derivation.hasGap()) continue;
        auto plan = std::make_unique<PlanNode>();
        plan->forward = std::move(concretizer.steps);
        return plan;
    }
    return nullptr;
}

}  // namespace vtx
