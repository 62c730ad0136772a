/*
 * Searches for a countermodel by plain enumeration, over truth-table rows or over small Kripke
 * frames. Both searches first compile the sequent: its distinct atoms are collected and numbered,
 * then the formulas are rewritten to use those numbers. From there on sets are bit masks, of true
 * letters in a row and of worlds in a frame. The Kripke search evaluates a formula to the set of
 * worlds that force it, so asking about the root means testing bit 0.
 */
#include "oracle/propositional.h"

#include <cstdint>
#include <vector>

namespace vtx::oracle {
namespace {

// A formula over letters numbered 0…n-1.
struct Prop {
    Formula::Op op = Formula::Op::Falsum;
    // Bit number in a row and index in a valuation; -1 for anything but an atom.
    int letter = -1;
    std::vector<Prop> sub;
};

// Numbers atoms in order of first appearance, equal atoms sharing one number. collect() must have
// seen a formula before compile() does: an uncollected atom would get -1, which truth() would use
// as a shift count.
class Letters {
public:
    // False when the formula is not propositional in our sense.
    bool collect(const Formula& f) {
        switch (f.op) {
            case Formula::Op::Forall:
            case Formula::Op::Exists:
            case Formula::Op::Equal: return false;
            case Formula::Op::Atom:
                if (indexOf(f) < 0) letters.push_back(f);
                return true;
            default:
                for (const Formula& g : f.sub)
                    if (!collect(g)) return false;
                return true;
        }
    }
    int indexOf(const Formula& atom) const {
        for (std::size_t i = 0; i < letters.size(); ++i)
            if (letters[i] == atom) return int(i);
        return -1;
    }
    Prop compile(const Formula& f) const {
        Prop p{f.op, f.op == Formula::Op::Atom ? indexOf(f) : -1, {}};
        for (const Formula& g : f.sub) p.sub.push_back(compile(g));
        return p;
    }
    std::vector<Formula> letters;
};

struct Compiled {
    std::vector<Formula> letters;
    std::vector<Prop> premises;
    Prop goal;
};

std::optional<Compiled> compile(const Sequent& s) {
    Letters l;
    for (const Formula& p : s.premises)
        if (!l.collect(p)) return std::nullopt;
    if (!l.collect(s.goal) || int(l.letters.size()) > kMaxLetters) return std::nullopt;
    Compiled c{l.letters, {}, l.compile(s.goal)};
    for (const Formula& p : s.premises) c.premises.push_back(l.compile(p));
    return c;
}

// Bit i of the row is the value of letter i: row 2 (binary 10) makes letter 0 false and letter 1
// true.
bool truth(const Prop& p, std::uint32_t row) {
    switch (p.op) {
        case Formula::Op::Atom: return (row >> p.letter) & 1;
        case Formula::Op::Falsum: return false;
        case Formula::Op::Not: return !truth(p.sub[0], row);
        case Formula::Op::And: return truth(p.sub[0], row) && truth(p.sub[1], row);
        case Formula::Op::Or: return truth(p.sub[0], row) || truth(p.sub[1], row);
        case Formula::Op::Implies: return !truth(p.sub[0], row) || truth(p.sub[1], row);
        case Formula::Op::Equiv: return truth(p.sub[0], row) == truth(p.sub[1], row);
        default: return false;
    }
}

// A finite frame: world i sees (is below or equal to) the worlds of above[i];
// world 0 is the root, and i ≤ j only for i ≤ j as numbers.
struct Frame {
    int worlds = 0;
    std::vector<std::uint32_t> above;
};

// Tries every set of relations between worlds 1 to n-1 and keeps the transitive ones. For n = 4
// there are three pairs, hence 8 choices; the one with 1 ≤ 2 and 2 ≤ 3 but not 1 ≤ 3 is dropped,
// leaving 7 frames. The shift needs fewer than 32 pairs, so n can be at most 9 (28 pairs).
std::vector<Frame> rootedFrames(int n) {
    std::vector<std::pair<int, int>> pairs;
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j < n; ++j) pairs.push_back({i, j});
    std::vector<Frame> out;
    for (std::uint32_t choice = 0; choice < (1u << pairs.size()); ++choice) {
        Frame f{n, std::vector<std::uint32_t>(std::size_t(n))};
        f.above[0] = (1u << n) - 1;
        for (int i = 1; i < n; ++i) f.above[std::size_t(i)] = 1u << i;
        for (std::size_t k = 0; k < pairs.size(); ++k)
            if ((choice >> k) & 1) f.above[std::size_t(pairs[k].first)] |= 1u << pairs[k].second;
        bool transitive = true;
        // When i sees j, i must also see whatever j sees; one bit of above[j] outside above[i]
        // rejects the choice.
        for (int i = 0; i < n && transitive; ++i)
            for (int j = 0; j < n; ++j)
                if (((f.above[std::size_t(i)] >> j) & 1) && (f.above[std::size_t(j)] & ~f.above[std::size_t(i)]))
                    transitive = false;
        if (transitive) out.push_back(f);
    }
    return out;
}

// The values a letter may take in a monotone valuation. The empty set comes first, so the result
// is never empty. With w0 ≤ w1 the masks are 0, 2 and 3; mask 1 is out because it holds w0 without
// w1.
std::vector<std::uint32_t> upSets(const Frame& f) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t set = 0; set < (1u << f.worlds); ++set) {
        bool closed = true;
        for (int w = 0; w < f.worlds; ++w)
            if (((set >> w) & 1) && (f.above[std::size_t(w)] & ~set)) closed = false;
        if (closed) out.push_back(set);
    }
    return out;
}

// The worlds of every formula's forcing set, where w ⊩ A ⊃ B when every
// world above w that forces A forces B.
std::uint32_t forcing(const Prop& p, const Frame& f, const std::vector<std::uint32_t>& valuation) {
    // Negation is the case b = 0. With w0 ≤ w1 and P at {w1}, mask 2, both worlds see w1, so ¬P
    // gets mask 0 and P ∨ ¬P mask 2: the root does not force it.
    auto arrow = [&](std::uint32_t a, std::uint32_t b) {
        std::uint32_t out = 0;
        for (int w = 0; w < f.worlds; ++w)
            if ((f.above[std::size_t(w)] & a & ~b) == 0) out |= 1u << w;
        return out;
    };
    switch (p.op) {
        case Formula::Op::Atom: return valuation[std::size_t(p.letter)];
        case Formula::Op::Falsum: return 0;
        case Formula::Op::Not: return arrow(forcing(p.sub[0], f, valuation), 0);
        case Formula::Op::And: return forcing(p.sub[0], f, valuation) & forcing(p.sub[1], f, valuation);
        case Formula::Op::Or: return forcing(p.sub[0], f, valuation) | forcing(p.sub[1], f, valuation);
        case Formula::Op::Implies: return arrow(forcing(p.sub[0], f, valuation), forcing(p.sub[1], f, valuation));
        case Formula::Op::Equiv: {
            std::uint32_t a = forcing(p.sub[0], f, valuation), b = forcing(p.sub[1], f, valuation);
            return arrow(a, b) & arrow(b, a);
        }
        default: return 0;
    }
}

std::string worldSet(std::uint32_t set, int worlds) {
    std::string out;
    for (int w = 0; w < worlds; ++w)
        if ((set >> w) & 1) out += (out.empty() ? "w" : ", w") + std::to_string(w);
    return "{" + out + "}";
}

// Gives, for instance, "2 worlds, w0 ≤ w1; P at {w1}"; that each world sees itself is left out.
std::string describe(const Frame& f, const std::vector<Formula>& letters, const std::vector<std::uint32_t>& valuation) {
    std::string out = std::to_string(f.worlds) + " worlds";
    for (int i = 0; i < f.worlds; ++i)
        for (int j = i + 1; j < f.worlds; ++j)
            if ((f.above[std::size_t(i)] >> j) & 1) out += ", w" + std::to_string(i) + " ≤ w" + std::to_string(j);
    for (std::size_t l = 0; l < letters.size(); ++l)
        out += "; " + show(letters[l]) + " at " + worldSet(valuation[l], f.worlds);
    return out;
}

}  // namespace

// A sequent without atoms yields an empty list, which is different from none.
std::optional<std::vector<Formula>> propositionalLetters(const Sequent& s) {
    std::optional<Compiled> c = compile(s);
    if (!c) return std::nullopt;
    return c->letters;
}

// None also comes back when the sequent does not compile, so it means validity only if
// propositionalLetters() gives a list.
std::optional<std::string> truthTableCountermodel(const Sequent& s) {
    std::optional<Compiled> c = compile(s);
    if (!c) return std::nullopt;
    const std::uint32_t rows = 1u << c->letters.size();
    for (std::uint32_t row = 0; row < rows; ++row) {
        bool premisesHold = true;
        for (const Prop& p : c->premises) premisesHold = premisesHold && truth(p, row);
        if (!premisesHold || truth(c->goal, row)) continue;
        std::string out;
        for (std::size_t l = 0; l < c->letters.size(); ++l)
            out += (l ? ", " : "") + show(c->letters[l]) + " = " + std::to_string((row >> l) & 1);
        return out.empty() ? "the empty assignment" : out;
    }
    return std::nullopt;
}

// Smaller frames come first, so a countermodel found has as few worlds as possible. A sequent that
// does not compile returns the default result, which looks the same as a completed search without
// a countermodel.
KripkeSearch kripkeCountermodel(const Sequent& s, int maxWorlds, long budget) {
    KripkeSearch search;
    std::optional<Compiled> c = compile(s);
    if (!c) return search;
    const std::size_t letters = c->letters.size();
    for (int n = 1; n <= maxWorlds; ++n) {
        for (const Frame& f : rootedFrames(n)) {
            const std::vector<std::uint32_t> sets = upSets(f);
            // An odometer over the up-sets, one digit per letter.
            std::vector<std::size_t> digit(letters, 0);
            std::vector<std::uint32_t> valuation(letters, sets[0]);
            for (;;) {
                // One budget covers all frames of all sizes.
                if (--budget < 0) {
                    search.exhausted = false;
                    return search;
                }
                bool rootForcesAll = true;
                for (const Prop& p : c->premises) rootForcesAll = rootForcesAll && (forcing(p, f, valuation) & 1);
                if (rootForcesAll && !(forcing(c->goal, f, valuation) & 1)) {
                    search.countermodel = describe(f, c->letters, valuation);
                    return search;
                }
                // A digit that runs past the last up-set returns to the first and carries into the
                // next letter, so two letters over three up-sets give 9 valuations. k == letters
                // means that all digits have wrapped round; without letters that happens after one
                // valuation.
                std::size_t k = 0;
                while (k < letters && ++digit[k] == sets.size()) {
                    digit[k] = 0;
                    valuation[k] = sets[0];
                    ++k;
                }
                if (k == letters) break;
                valuation[k] = sets[digit[k]];
            }
        }
    }
    return search;
}

}  // namespace vtx::oracle
