#include "kernel/instance.h"

#include <algorithm>
#include <forward_list>

#include "formula/names.h"
#include "formula/tree.h"

namespace vtx {

namespace {

using Cat = SyntacticCategory;
using Names = std::vector<const NameEntry*>;

// Premises and goal patterns name given lines; in conclusions a rule's
// temporary variable stands for a term that the derivation fixes later.
enum class Side { Given, Conclusion };

NameKind kindOf(const TermNode* n) { return n->name->kind; }
bool isQuantifier(const TermNode* n) { return kindOf(n) == NameKind::Quantifier; }
bool isVariable(const TermNode* n) {
    return n && !n->child && (kindOf(n) == NameKind::IndivVar || kindOf(n) == NameKind::TempVar);
}
// The turnstile element of a compiled list (a reserved leaf of no kind).
bool isTurnstile(const TermNode* n) { return !n->child && kindOf(n) == NameKind::NoMeaning; }
bool holds(const Names& names, const NameEntry* n) { return std::find(names.begin(), names.end(), n) != names.end(); }

bool isSchematic(NameKind k, Side side) {
    return k == NameKind::MetaFormula || k == NameKind::MetaTerm || k == NameKind::IndivVar ||
           (k == NameKind::TempVar && side == Side::Conclusion);
}

void collectFree(const TermNode* t, Names& bound, Names& out) {
    if (!t->child) {
        if (isVariable(t) && !holds(bound, t->name) && !holds(out, t->name)) out.push_back(t->name);
        return;
    }
    std::size_t depth = bound.size();
    for (const TermNode* c = t->child; c; c = c->next) {
        if (isQuantifier(t) && c->next) bound.push_back(c->name);
        else collectFree(c, bound, out);
    }
    bound.resize(depth);
}

Names freeVariables(const TermNode* t) {
    Names bound, out;
    collectFree(t, bound, out);
    return out;
}

// A free variable of the value would be caught by one of the binders.
bool captured(const TermNode* value, const Names& binders) {
    for (const NameEntry* v : freeVariables(value))
        if (holds(binders, v)) return true;
    return false;
}

// Whether some variable leaf of t is bound, inside t or by the binders.
bool hasBoundLeaf(const TermNode* t, const Names& binders) {
    if (isQuantifier(t)) return true;
    if (!t->child) return isVariable(t) && holds(binders, t->name);
    for (const TermNode* c = t->child; c; c = c->next)
        if (hasBoundLeaf(c, binders)) return true;
    return false;
}

struct Binding {
    const NameEntry* name;
    const TermNode* value;
};

struct Deferred {
    const TermNode* pattern;  // a local substitution of the rule
    const TermNode* target;
    Side side;
};

// The bindings of one attempt. Copied to try alternatives; the trees it
// builds go to an arena that the copies share.
class Matcher {
public:
    explicit Matcher(std::forward_list<TermNode>& arena) : arena_(&arena) {}

    const TermNode* value(const NameEntry* n) const {
        for (const Binding& b : bindings_)
            if (b.name == n) return b.value;
        return nullptr;
    }

    bool match(const TermNode* p, const TermNode* t, Side side) {
        if (!p || !t || !p->name || !t->name) return false;
        if (kindOf(p) == NameKind::LocalSubst) {
            deferred_.push_back({p, t, side});
            return true;
        }
        if (!p->child && isSchematic(kindOf(p), side)) return bind(p->name, t, demand(p));
        if (p->name != t->name || childCount(p) != childCount(t)) return false;
        std::size_t depth = patternBound_.size();
        bool ok = true;
        const TermNode* tc = t->child;
        for (const TermNode* pc = p->child; ok && pc; pc = pc->next, tc = tc->next) {
            if (isQuantifier(p) && pc->next) {
                ok = matchBinder(pc, tc, side);
                patternBound_.push_back(pc->name);
            } else {
                ok = match(pc, tc, side);
            }
        }
        patternBound_.resize(depth);
        return ok;
    }

    // Solves the local substitutions met, as far as what they need is
    // bound; false when one fails or cannot be solved.
    bool solveAll() {
        while (!deferred_.empty()) {
            bool progress = false;
            std::vector<Deferred> waiting;
            std::vector<Deferred> todo;
            todo.swap(deferred_);
            for (const Deferred& d : todo) {
                switch (solve(d)) {
                    case Outcome::Failed: return false;
                    case Outcome::Waiting: waiting.push_back(d); break;
                    case Outcome::Solved: progress = true; break;
                }
            }
            deferred_.insert(deferred_.end(), waiting.begin(), waiting.end());
            if (!progress) return false;
        }
        return true;
    }

private:
    enum class Outcome { Solved, Waiting, Failed };

    Cat demand(const TermNode* p) const {
        switch (kindOf(p)) {
            case NameKind::MetaFormula: return Cat::Formula;
            case NameKind::IndivVar: return holds(patternBound_, p->name) ? Cat::IndivVarOnly : Cat::IndivOrTempVar;
            default: return Cat::Term;
        }
    }

    bool bind(const NameEntry* n, const TermNode* v, Cat c) {
        if (!isOfCategory(c, v)) return false;
        if (const TermNode* old = value(n)) return treesEqual(old, v);
        bindings_.push_back({n, v});
        return true;
    }

    // A quantifier's variable: an individual variable, and nothing else.
    bool matchBinder(const TermNode* p, const TermNode* t, Side side) {
        if (!t || t->child) return false;
        if (kindOf(p) == NameKind::IndivVar) return bind(p->name, t, Cat::IndivVarOnly);
        (void)side;
        return p->name == t->name;
    }

    TermNode* copy(const TermNode* v) {
        TermNode& n = arena_->emplace_front();
        n.name = v->name;
        n.free = v->free;
        TermNode** link = &n.child;
        for (const TermNode* c = v->child; c; c = c->next) {
            *link = copy(c);
            link = &(*link)->next;
        }
        return &n;
    }

    // The pattern with its bindings put in; null while a name of it is
    // unbound (or it holds a local substitution of its own).
    TermNode* instantiate(const TermNode* p, Side side) {
        if (kindOf(p) == NameKind::LocalSubst) return nullptr;
        if (!p->child && isSchematic(kindOf(p), side)) {
            const TermNode* v = value(p->name);
            return v ? copy(v) : nullptr;
        }
        TermNode& n = arena_->emplace_front();
        n.name = p->name;
        n.free = p->free;
        TermNode** link = &n.child;
        for (const TermNode* c = p->child; c; c = c->next) {
            *link = instantiate(c, side);
            if (!*link) return nullptr;
            link = &(*link)->next;
        }
        return &n;
    }

    Outcome solve(const Deferred& d) {
        const TermNode* first = d.pattern->child;
        const TermNode* second = first ? first->next : nullptr;
        const TermNode* body = second ? second->next : nullptr;
        if (!body || body->next) return Outcome::Failed;
        const TermNode* e = instantiate(body, d.side);
        if (!e) return Outcome::Waiting;
        Names binders;
        if (!first->child && kindOf(first) == NameKind::IndivVar) {
            const TermNode* x = value(first->name);
            if (!x) return Outcome::Waiting;
            if (kindOf(x) != NameKind::IndivVar) return Outcome::Failed;
            Names renamed;
            return substituted(e, d.target, x->name, second, d.side, binders, renamed) ? Outcome::Solved
                                                                                       : Outcome::Failed;
        }
        Choice c;
        c.replacement = instantiate(second, d.side);
        if (!c.replacement) return Outcome::Waiting;
        if (!first->child && isSchematic(kindOf(first), d.side)) {
            c.open = first;
            c.target = value(first->name);
        } else {
            c.target = instantiate(first, d.side);
            if (!c.target) return Outcome::Waiting;
        }
        c.variable = kindOf(c.replacement) == NameKind::IndivVar && !c.replacement->child;
        if (!chosen(e, d.target, c, binders)) return Outcome::Failed;
        if (!c.replacementKept) return Outcome::Solved;
        // A replacement variable left in the body is only harmless when
        // the term replaced is that variable itself (nothing changes).
        if (!c.target) return bind(c.open->name, c.replacement, demand(c.open)) ? Outcome::Solved : Outcome::Failed;
        return treesEqual(c.target, c.replacement) ? Outcome::Solved : Outcome::Failed;
    }

    // The target is e with every free occurrence of x replaced by one term
    // (the value of `second`), none of whose variables is caught. A
    // quantifier's variable may stand renamed in the target, as a
    // substitution that avoids capture renames it, to a variable that is
    // not free in the quantifier's scope; `binders` are e's bound
    // variables, `renamed` the target's name for each, in the same order.
    bool substituted(const TermNode* e, const TermNode* t, const NameEntry* x, const TermNode* second, Side side,
                     Names& binders, Names& renamed) {
        if (!e->child && e->name == x && !holds(binders, x)) return !captured(t, renamed) && match(second, t, side);
        if (!e->child) {
            // A variable bound in e is the target's name for it, innermost binder first.
            for (std::size_t i = binders.size(); i-- > 0;)
                if (binders[i] == e->name) return !t->child && t->name == renamed[i];
            return !t->child && t->name == e->name && !holds(renamed, t->name);
        }
        if (e->name != t->name || childCount(e) != childCount(t)) return false;
        const std::size_t depth = binders.size();
        bool ok = true;
        const TermNode* b = t->child;
        for (const TermNode* a = e->child; ok && a; a = a->next, b = b->next) {
            if (isQuantifier(e) && a->next) {
                const TermNode* scope = a;
                while (scope->next) scope = scope->next;
                ok = !a->child && !b->child && kindOf(a) == kindOf(b) &&
                     (a->name == b->name || !occursFree(b->name, scope));
                binders.push_back(a->name);
                renamed.push_back(b->name);
            } else {
                ok = substituted(a, b, x, second, side, binders, renamed);
            }
        }
        binders.resize(depth);
        renamed.resize(depth);
        return ok;
    }

    struct Choice {
        const TermNode* replacement = nullptr;
        const TermNode* target = nullptr;  // the term replaced; null while open
        const TermNode* open = nullptr;    // the rule's name for it, while open
        bool variable = false;             // the replacement is an individual variable
        bool replacementKept = false;      // it occurs free where nothing was replaced
    };

    // The target is e with some occurrences of one term replaced by the
    // replacement: occurrences without bound variables, outside quantifiers
    // that would catch the replacement; a replacement variable occurs in e
    // only where it was put.
    bool chosen(const TermNode* e, const TermNode* t, Choice& c, Names& binders) {
        if (treesEqual(e, t)) {
            if (c.variable && !holds(binders, c.replacement->name) && occursFree(c.replacement->name, e))
                c.replacementKept = true;
            return true;
        }
        if (treesEqual(t, c.replacement)) {
            if (hasBoundLeaf(e, binders) || captured(c.replacement, binders)) return false;
            if (c.target) return treesEqual(e, c.target);
            if (!bind(c.open->name, e, demand(c.open))) return false;
            c.target = e;
            return true;
        }
        if (!e->child || e->name != t->name || childCount(e) != childCount(t)) return false;
        return sameShape(e, t, binders, [&](const TermNode* a, const TermNode* b) { return chosen(a, b, c, binders); });
    }

    // e and t have one name and as many children: a quantifier's variables
    // must be the same, and its scope is compared with them bound.
    template <typename Compare>
    bool sameShape(const TermNode* e, const TermNode* t, Names& binders, Compare compare) {
        std::size_t depth = binders.size();
        bool ok = true;
        const TermNode* b = t->child;
        for (const TermNode* a = e->child; ok && a; a = a->next, b = b->next) {
            if (isQuantifier(e) && a->next) {
                ok = a->name == b->name && !a->child && !b->child;
                binders.push_back(a->name);
            } else {
                ok = compare(a, b);
            }
        }
        binders.resize(depth);
        return ok;
    }

    std::forward_list<TermNode>* arena_;
    std::vector<Binding> bindings_;
    std::vector<Deferred> deferred_;
    Names patternBound_;
};

bool isFormula(const ProofLine* l) { return l->form == ProofLine::Form::Formula; }

std::vector<const TermNode*> elements(const TermNode* list) {
    std::vector<const TermNode*> out;
    for (const TermNode* e = list ? list->child : nullptr; e; e = e->next) out.push_back(e);
    return out;
}

InstanceResult sideConditions(const InferenceRule& rule, const Matcher& m, const RuleUse& use) {
    for (const NameEntry* strong : rule.strongVars) {
        const TermNode* v = strong ? m.value(strong) : nullptr;
        if (!v) continue;
        if (!isVariable(v)) return InstanceResult::StrongVariable;
        for (const TermNode* h : use.hypotheses)
            if (occursFree(v->name, h)) return InstanceResult::StrongVariable;
    }
    for (std::size_t j = 0; j < rule.nonFreeFormulas.size(); ++j) {
        const NameEntry* f = rule.nonFreeFormulas[j];
        const NameEntry* x = rule.nonFreeVars[j];
        const TermNode* fv = f ? m.value(f) : nullptr;
        const TermNode* xv = x ? m.value(x) : nullptr;
        if (!fv || !xv) continue;
        if (!isVariable(xv) || occursFree(xv->name, fv)) return InstanceResult::NonFreeVariable;
    }
    return InstanceResult::Instance;
}

// Keeps the most telling result over several attempts.
void keep(InstanceResult& best, InstanceResult r) {
    if (r == InstanceResult::Instance || best == InstanceResult::NotAnInstance) best = r;
}

InstanceResult finish(const InferenceRule& rule, Matcher m, const RuleUse& use) {
    if (!m.solveAll()) return InstanceResult::NotAnInstance;
    return sideConditions(rule, m, use);
}

InstanceResult forwardInstance(const InferenceRule& rule, const RuleUse& use, Matcher m) {
    std::vector<const TermNode*> premises = elements(rule.premiseSide);
    if (use.cited.size() != premises.size()) return InstanceResult::NotAnInstance;
    for (std::size_t i = 0; i < premises.size(); ++i)
        if (!isFormula(use.cited[i]) || !m.match(premises[i], use.cited[i]->formula, Side::Given))
            return InstanceResult::NotAnInstance;
    InstanceResult best = InstanceResult::NotAnInstance;
    for (int g = 0; g < rule.groupCount(); ++g) {
        for (const TermNode* c : elements(rule.conclusionGroups[std::size_t(g)])) {
            if (isTurnstile(c)) continue;
            Matcher attempt = m;
            if (attempt.match(c, use.line->formula, Side::Conclusion)) keep(best, finish(rule, attempt, use));
            if (best == InstanceResult::Instance) return best;
        }
    }
    return best;
}

// The assumption lines of a subderivation, in order, are some of the
// group's assumptions in their order (a line equal to the subgoal ends
// them; minimisation drops unused ones).
bool matchAssumptions(Matcher& m, const std::vector<const TermNode*>& lines, std::size_t i,
                      const std::vector<const TermNode*>& patterns, std::size_t j) {
    if (i == lines.size()) return true;
    for (; j < patterns.size(); ++j) {
        Matcher attempt = m;
        if (attempt.match(patterns[j], lines[i], Side::Conclusion) && matchAssumptions(attempt, lines, i + 1, patterns, j + 1)) {
            m = attempt;
            return true;
        }
    }
    return false;
}

bool matchSubderivation(Matcher& m, const InferenceRule& rule, const ProofLine& owner, const TermNode* group) {
    std::vector<const TermNode*> parts = elements(group);
    if (parts.size() < 2) return false;
    if (isFormula(&owner)) return parts.size() == 2 && m.match(parts.back(), owner.formula, Side::Conclusion);
    if (owner.children.empty()) return false;
    const ProofLine& last = owner.children.back();
    if (last.form != ProofLine::Form::Formula) return false;
    ProofLine::Mark open = rule.alternatives ? ProofLine::Mark::Alternative : ProofLine::Mark::Open;
    if (owner.mark != ProofLine::Mark::Finished && owner.mark != open) return false;
    if (!m.match(parts.back(), last.formula, Side::Conclusion)) return false;
    std::vector<const TermNode*> lines;
    for (const ProofLine& l : owner.children)
        if (l.form == ProofLine::Form::Formula && l.justification == "assumption") lines.push_back(l.formula);
    parts.resize(parts.size() - 2);
    return matchAssumptions(m, lines, 0, parts, 0);
}

// Subderivations k.. (cited from `first` on) against groups g..: all
// groups in order, or for alternatives any of them in order, at least one.
InstanceResult assignOwners(const InferenceRule& rule, const RuleUse& use, const Matcher& m, std::size_t k, int g) {
    if (k == use.cited.size()) {
        if (!rule.alternatives && g != rule.groupCount()) return InstanceResult::NotAnInstance;
        return finish(rule, m, use);
    }
    InstanceResult best = InstanceResult::NotAnInstance;
    int last = rule.alternatives ? rule.groupCount() - 1 : g;
    for (int j = g; j <= last && j < rule.groupCount(); ++j) {
        Matcher attempt = m;
        if (matchSubderivation(attempt, rule, *use.cited[k], rule.conclusionGroups[std::size_t(j)]))
            keep(best, assignOwners(rule, use, attempt, k + 1, j + 1));
        if (best == InstanceResult::Instance) break;
    }
    return best;
}

InstanceResult backwardInstance(const InferenceRule& rule, const RuleUse& use, Matcher m) {
    std::vector<const TermNode*> side = elements(rule.premiseSide);
    if (side.size() < 2) return InstanceResult::NotAnInstance;
    std::size_t n = side.size() - 2;
    if (use.cited.size() < n) return InstanceResult::NotAnInstance;
    std::size_t owners = use.cited.size() - n;
    if (rule.alternatives ? owners == 0 : int(owners) != rule.groupCount()) return InstanceResult::NotAnInstance;
    for (std::size_t i = 0; i < n; ++i)
        if (!isFormula(use.cited[i]) || !m.match(side[i], use.cited[i]->formula, Side::Given))
            return InstanceResult::NotAnInstance;
    if (!m.match(side.back(), use.line->formula, Side::Given)) return InstanceResult::NotAnInstance;
    return assignOwners(rule, use, m, n, 0);
}

}  // namespace

bool occursFree(const NameEntry* variable, const TermNode* t) {
    if (!t->child) return t->name == variable;
    for (const TermNode* c = t->child; c; c = c->next) {
        if (isQuantifier(t) && c->next) {
            if (c->name == variable) return false;
        } else if (occursFree(variable, c)) {
            return true;
        }
    }
    return false;
}

InstanceResult checkInstance(const InferenceRule& rule, const RuleUse& use) {
    std::forward_list<TermNode> arena;
    Matcher m(arena);
    switch (rule.kind) {
        case RuleKind::Forward:
        case RuleKind::ForwardMarked: return forwardInstance(rule, use, m);
        case RuleKind::Backward:
        case RuleKind::BackwardMarked: return backwardInstance(rule, use, m);
        case RuleKind::GlobalSubstitutionRule: break;
    }
    return InstanceResult::NotAnInstance;
}

}  // namespace vtx
