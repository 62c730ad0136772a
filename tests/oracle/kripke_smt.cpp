/*
 * Rewrites an intuitionistic sequent as a classical one about worlds and individuals, and hands
 * that to the solver. Forcing walks each formula from the root world, giving predicate atoms a
 * world as an extra first argument and turning implications, negations and universal quantifiers
 * into statements about later worlds. On the way it records the function and predicate symbols it
 * meets, and laws() makes axioms from those records. One Forcing object therefore serves the whole
 * sequent, which also keeps the fresh names distinct across premises and goal.
 */
#include "oracle/kripke_smt.h"

#include <map>
#include <set>
#include <utility>

namespace vtx::oracle {
namespace {

// The names of the frame carry "#", which no name of ours has.
const std::string kLe = "le#", kDom = "dom#";
// The root is a constant, not a quantified variable. It is put into atoms directly, without
// passing through term(), so it never enters functions_ and laws() does not declare it an
// individual.
const Term kRoot{Term::Kind::Function, "w0#", {}};

Term bound(const std::string& name) { return Term{Term::Kind::BoundVariable, name, {}}; }
Formula atom(const std::string& p, std::vector<Term> args) { return Formula{Formula::Op::Atom, p, std::move(args), {}}; }
Formula both(Formula::Op op, Formula a, Formula b) { return Formula{op, {}, {}, {std::move(a), std::move(b)}}; }
Formula quantified(Formula::Op op, const std::string& v, Formula body) { return Formula{op, v, {}, {std::move(body)}}; }

class Forcing {
public:
    // w ⊩ f.
    Formula forced(const Term& w, const Formula& f) {
        switch (f.op) {
            case Formula::Op::Atom: {
                // The arity is recorded without the world argument, which laws() adds itself. Name
                // and arity together form the key, so one letter used with two arities gets a law
                // for each.
                predicates_.insert({f.name, f.terms.size()});
                std::vector<Term> args{w};
                for (const Term& t : f.terms) args.push_back(term(t));
                return atom(f.name, args);
            }
            // Equality takes no world argument, so an equation true at one world is true at all of
            // them.
            case Formula::Op::Equal: return Formula{Formula::Op::Equal, {}, {term(f.terms[0]), term(f.terms[1])}, {}};
            case Formula::Op::Falsum: return f;
            case Formula::Op::And:
            case Formula::Op::Or: return both(f.op, forced(w, f.sub[0]), forced(w, f.sub[1]));
            case Formula::Op::Not: return arrow(w, f.sub[0], Formula{});
            case Formula::Op::Implies: return arrow(w, f.sub[0], f.sub[1]);
            case Formula::Op::Equiv:
                // Each direction gets its own later world from arrow(), as if the two implications
                // had been written out.
                return both(Formula::Op::And, arrow(w, f.sub[0], f.sub[1]), arrow(w, f.sub[1], f.sub[0]));
            case Formula::Op::Forall: {
                // Both names are drawn before the body is written, because the body mentions them.
                // At the root, ∀x P(x) becomes ∀v#1 ∀d#2 (le#(w0#, v#1) ∧ dom#(v#1, d#2) ⊃ P(v#1,
                // d#2)).
                const std::string v = fresh("v"), d = fresh("d");
                const Formula body = within(f.name, d, [&] { return forced(bound(v), f.sub[0]); });
                return quantified(Formula::Op::Forall, v,
                                  quantified(Formula::Op::Forall, d,
                                             both(Formula::Op::Implies,
                                                  both(Formula::Op::And, atom(kLe, {w, bound(v)}), atom(kDom, {bound(v), bound(d)})),
                                                  body)));
            }
            case Formula::Op::Exists: {
                const std::string d = fresh("d");
                // The body stays at w, since the witness must exist there already: at the root, ∃x
                // P(x) becomes ∃d#1 (dom#(w0#, d#1) ∧ P(w0#, d#1)).
                const Formula body = within(f.name, d, [&] { return forced(w, f.sub[0]); });
                return quantified(Formula::Op::Exists, d, both(Formula::Op::And, atom(kDom, {w, bound(d)}), body));
            }
        }
        return f;
    }

    // The laws of the frame and of the symbols met, once the formulas are written.
    std::vector<Formula> laws() {
        const Term u = bound("u#"), v = bound("v#"), w = bound("w#"), d = bound("d#");
        // The last of these laws keeps the root inhabited; without it ∀x P(x) ⊃ ∃x P(x) would be
        // refuted by a root where nothing exists.
        std::vector<Formula> out{
            quantified(Formula::Op::Forall, "w#", atom(kLe, {w, w})),
            forall({"u#", "v#", "w#"}, both(Formula::Op::Implies,
                                            both(Formula::Op::And, atom(kLe, {u, v}), atom(kLe, {v, w})),
                                            atom(kLe, {u, w}))),
            forall({"v#", "w#", "d#"}, monotone(kDom, v, w, {d})),
            quantified(Formula::Op::Exists, "d#", atom(kDom, {kRoot, d})),
        };
        for (const auto& [name, arity] : functions_) {
            std::vector<std::string> names{"w#"};
            std::vector<Term> args;
            // Starting from ¬⊥ lets the loop add each argument in the same way. For a binary f the
            // law reads ¬⊥ ∧ dom#(w#, x#0) ∧ dom#(w#, x#1) ⊃ dom#(w#, f(x#0, x#1)).
            Formula defined{Formula::Op::Not, {}, {}, {Formula{}}};  // true
            for (std::size_t i = 0; i < arity; ++i) {
                names.push_back("x#" + std::to_string(i));
                args.push_back(bound(names.back()));
                defined = both(Formula::Op::And, defined, atom(kDom, {w, args.back()}));
            }
            const Term value{Term::Kind::Function, name, args};
            if (arity == 0) {
                // Stating this at the root is enough, because the monotony of dom# carries the
                // constant to the worlds above it.
                out.push_back(atom(kDom, {kRoot, value}));
            } else {
                out.push_back(forall(names, both(Formula::Op::Implies, defined, atom(kDom, {w, value}))));
            }
        }
        for (const auto& [name, arity] : predicates_) {
            std::vector<std::string> names{"v#", "w#"};
            std::vector<Term> args;
            for (std::size_t i = 0; i < arity; ++i) {
                names.push_back("x#" + std::to_string(i));
                args.push_back(bound(names.back()));
            }
            out.push_back(forall(names, monotone(name, v, w, args)));
        }
        return out;
    }

private:
    // w ⊩ a ⊃ b; ¬a when b is ⊥.
    Formula arrow(const Term& w, const Formula& a, const Formula& b) {
        // Both sides are forced at the later world v, not at w. For ¬P at the root this gives ∀v#1
        // (le#(w0#, v#1) ∧ P(v#1) ⊃ ⊥).
        const std::string v = fresh("v");
        return quantified(Formula::Op::Forall, v,
                          both(Formula::Op::Implies, both(Formula::Op::And, atom(kLe, {w, bound(v)}), forced(bound(v), a)),
                               forced(bound(v), b)));
    }

    static Formula monotone(const std::string& p, const Term& v, const Term& w, std::vector<Term> args) {
        std::vector<Term> at{v}, later{w};
        at.insert(at.end(), args.begin(), args.end());
        later.insert(later.end(), args.begin(), args.end());
        return both(Formula::Op::Implies, both(Formula::Op::And, atom(kLe, {v, w}), atom(p, at)), atom(p, later));
    }

    static Formula forall(const std::vector<std::string>& names, Formula body) {
        // Wraps from the last name to the first, so names[0] ends up outermost. The test i-- > 0
        // also ends the unsigned countdown at zero without wrapping into the body, and an empty
        // list returns the body unchanged.
        for (std::size_t i = names.size(); i-- > 0;) body = quantified(Formula::Op::Forall, names[i], std::move(body));
        return body;
    }

    Term term(const Term& t) {
        if (t.kind == Term::Kind::BoundVariable) {
            auto found = bound_.find(t.name);
            return found != bound_.end() ? bound(found->second) : t;
        }
        if (t.kind == Term::Kind::FreeVariable) {
            // A free variable is a constant of the root world, kept apart
            // from a function of the same name.
            const std::string name = t.name + "#free";
            // Recorded with arity 0, the variable gets the same law as a constant: it exists at
            // the root.
            functions_.insert({name, 0});
            return Term{Term::Kind::Function, name, {}};
        }
        functions_.insert({t.name, t.args.size()});
        Term out{Term::Kind::Function, t.name, {}};
        for (const Term& a : t.args) out.args.push_back(term(a));
        return out;
    }

    // The scope of a quantifier: its variable stands for `value`.
    template <class Write>
    Formula within(const std::string& name, const std::string& value, Write write) {
        auto found = bound_.find(name);
        // A copy is needed because the next assignment overwrites the map entry. In ∀x (P(x) ∧ ∃x
        // Q(x)) the inner x stands for d#3, and afterwards x must stand for d#2 again. With no
        // outer binding the entry is erased, so that nothing outside the quantifier is renamed.
        std::optional<std::string> before;
        if (found != bound_.end()) before = found->second;
        bound_[name] = value;
        Formula out = write();
        if (before) {
            bound_[name] = *before;
        } else {
            bound_.erase(name);
        }
        return out;
    }

    // One counter serves all stems, so no number comes twice and nested quantifiers cannot capture
    // each other's variables.
    std::string fresh(const char* stem) { return stem + ("#" + std::to_string(++fresh_)); }

    std::set<std::pair<std::string, std::size_t>> functions_;
    std::set<std::pair<std::string, std::size_t>> predicates_;
    std::map<std::string, std::string> bound_;
    int fresh_ = 0;
};

}  // namespace

Sequent kripkeSequent(const Sequent& s) {
    Forcing f;
    std::vector<Formula> premises;
    for (const Formula& p : s.premises) premises.push_back(f.forced(kRoot, p));
    Formula goal = f.forced(kRoot, s.goal);
    // Must come after the goal is forced: a symbol that occurs only in the goal would otherwise
    // have no law, and the solver could answer with a model that is not a Kripke model.
    std::vector<Formula> all = f.laws();
    all.insert(all.end(), premises.begin(), premises.end());
    return Sequent{all, goal};
}

SolverAnswer solveKripke(const Sequent& s, int seconds) { return solve(kripkeSequent(s), seconds); }

}  // namespace vtx::oracle
