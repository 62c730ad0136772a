// The derivation: a tree of numbered lines, each a formula with its
// justification, where a line may own a subderivation (a nested list of its
// own). Lines above a gap line are established, the line below it is a goal.
// This component holds the current position, the walks over the tree in
// display order, and the primitive changes every command is made of.
//
// Lines live on the heap above the mark taken after the axioms and are freed
// only all together, when the derivation is cleared. Formulas are shared by
// reference; owner lines carry one of the reserved marker nodes by identity.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/reach_index.h"
#include "engine/temporary_ages.h"
#include "formula/context.h"
#include "formula/fixed_text.h"

namespace vtx {

struct DerivationLine;

inline constexpr int kMaxReferences = 9;
// Line numbers are 16 bits: a derivation numbers at most this many lines.
inline constexpr int kMaxLineNumber = 0xFFFF;

// A justification as it is put together (by a rule application, a file, a
// command) and handed to Derivation::justify, which gives it to a line.
struct Justification {
    // The lines this one rests on; the first empty slot ends the list.
    std::array<DerivationLine*, kMaxReferences> refs{};
    // "premise", "assumption", "axiom", "equ", a rule's anal text, or empty.
    FixedText<10> text;
    // How many of the first refs are the rule's premise lines; those after
    // them are a backward rule's subderivations, or the lines that took a
    // dissolved one's place. A goal resting on alternatives is proved by
    // these alone.
    std::uint8_t premiseRefs = 0;

    int referenceCount() const;
    // Appends a reference; false (and nothing written) when all nine are used.
    bool addReference(DerivationLine* line);
};

// The references a line keeps, read as the nine slots of a Justification:
// the slots up to the last one used (a file may leave empty ones before
// it), one in place and more in a block on the heap. Lines rest on one or
// two lines as a rule, and tens of thousands of them are kept. A block is
// never written once filled, so copies may share it.
class LineReferences {
public:
    DerivationLine* operator[](std::size_t i) const {
        if (i >= count_) return nullptr;
        return count_ == 1 ? one_ : many_[i];
    }
    static constexpr std::size_t size() { return kMaxReferences; }

    class Iterator {
    public:
        DerivationLine* operator*() const { return (*refs_)[slot_]; }
        Iterator& operator++() {
            ++slot_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return slot_ == other.slot_; }

    private:
        friend class LineReferences;
        Iterator(const LineReferences* refs, std::size_t slot) : refs_(refs), slot_(slot) {}
        const LineReferences* refs_;
        std::size_t slot_;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

private:
    friend class Derivation;
    union {
        DerivationLine* one_ = nullptr;
        DerivationLine* const* many_;
    };
    std::uint8_t count_ = 0;
};

// A line's justification as the line keeps it; Derivation::justify sets it.
struct LineJustification {
    // The text and the counts go in the room the references leave.
    [[no_unique_address]] LineReferences refs;
    FixedText<10> text;
    std::uint8_t premiseRefs = 0;

    int referenceCount() const;
    // The same, to be changed and given back.
    Justification expanded() const;
};

// A line's fields fall in two kinds. Those the commands and the files set
// are public: the formula and its justification, the number a file or a
// renumbering gives, and the marks a check or a minimisation leaves
// (`needed`, `unverified`); so are the tree links, which only the primitive
// changes of Derivation write. What Derivation keeps in step with the tree
// (whether the line is a gap, in reach, still linked, its depth, the gap
// counts and the gap list, the index filing, the hints of plain runs, the
// hypothesis variables) is private with read access: it changes only
// through Derivation, so no command can leave it out of step. A derivation
// holds tens of thousands of lines, so a line is kept small: its marks are
// bits, references after the first are kept in a block on the heap, the gap
// list lives in Derivation, and only an owner line gets a list of
// hypothesis variables.
struct DerivationLine {
    DerivationLine* prev = nullptr;
    DerivationLine* next = nullptr;
    FormulaTree formula = nullptr;
    DerivationLine* firstChild = nullptr;
    DerivationLine* lastChild = nullptr;
    DerivationLine* owner = nullptr;
    [[no_unique_address]] LineJustification justification;
    std::uint16_t number = 0;

    bool ownsSubderivation() const { return firstChild != nullptr; }
    // Whether a gap line stands anywhere below this line.
    bool gapBelow() const { return gapsInList_ > 0 || ownersWithGaps_ > 0; }
    // Set only through Derivation::setGap.
    bool gap() const { return gap_ != 0; }
    bool reachable() const { return reachable_ != 0; }
    // Whether the line stands in the derivation: in its list, and every
    // line above it up to derivationRoot in its own.
    bool linked() const { return linked_ != 0; }
    // 1 on the top level, one more in each subderivation (0 for
    // derivationRoot).
    int depth() const { return depth_; }
    // The gap lines of this line's own list, and the lines of that list
    // whose subderivations hold a gap somewhere.
    int gapsInList() const { return gapsInList_; }
    int ownersWithGaps() const { return ownersWithGaps_; }
    // Head (a nameless node) of the free variables of the hypotheses of
    // this line's subderivation, chained through next; null until they are
    // first collected (most lines own no subderivation).
    const TermNode* hypothesisVars() const { return hypothesisVars_; }

private:
    friend class Derivation;
    friend class ReachIndex;

    // The fields follow one another so that no room is left between them:
    // the marks fill what the index filing leaves at its end.

    // A linked gap line's place in Derivation's list of all of them, one
    // above its index there; 0 when not listed.
    std::uint32_t gapSlot_ = 0;
    // Set when the line is made; only a dissolved subderivation's lines
    // move, one level up.
    std::int32_t depth_ = 0;
    // The line's place in the index of the lines in reach.
    [[no_unique_address]] IndexFiling filing_;

public:
    std::uint8_t needed = 0;
    // 1 on a line that no rule application here derived: a file brought it
    // in its starting state (a replay derives only what follows). A
    // checker that verifies the line clears it; while one stands, what
    // the derivation proves is not vouched for.
    std::uint8_t unverified = 0;

private:
    std::uint8_t reachable_ : 1 = 0;
    std::uint8_t gap_ : 1 = 0;
    // A line unlinked takes everything below it along.
    std::uint8_t linked_ : 1 = 0;
    // The lines of its list after and before it up to which no line is a
    // gap or an owner line (valid unless a run of its list was cut after
    // they were written).
    DerivationLine* plainRunEnd_ = nullptr;
    DerivationLine* plainRunStart_ = nullptr;
    TermNode* hypothesisVars_ = nullptr;
    // The runs clock of Derivation when the hints were written; as an
    // owner, when a run of plain lines of its own list was last cut.
    std::uint32_t plainRunStamp_ = 0;
    std::uint32_t runsCutAt_ = 0;
    std::int32_t gapsInList_ = 0;
    std::int32_t ownersWithGaps_ = 0;
};

// The marks the heap is released to when the logic's layers are dropped.
struct HeapLayers {
    Heap::Mark afterNameTable;
    Heap::Mark afterRules;
    Heap::Mark afterAxioms;
};

namespace justification {
std::string_view premise();
std::string_view assumption();
std::string_view axiom();
std::string_view equ();
}  // namespace justification

// What a derivation keeps outside the heap; with a copy of the heap
// (Heap::Image) it is the whole derivation at one moment.
struct DerivationCopy;

class Derivation {
public:
    Derivation(FormulaContext& fc, HeapLayers& layers);
    Derivation(const Derivation&) = delete;
    Derivation& operator=(const Derivation&) = delete;

    DerivationLine derivationRoot;
    // The line the user is at, and the owner of the subderivation the user
    // is in (derivationRoot on the top level and before any line is chosen).
    DerivationLine* currentLine() const { return currentLine_; }
    DerivationLine* currentOwner() const { return currentOwner_; }
    // The one way to move the current line, to any line that stands in the
    // derivation (derivationRoot included); the current subderivation
    // changes only by entering and leaving. A null or unlinked line is
    // refused (false) and the current line stays where it was.
    bool setCurrent(DerivationLine* line);
    // The number the next new line takes; 0 once the last number there is
    // (kMaxLineNumber) has been given out.
    std::uint16_t lineCounter = 1;
    // The ages of the temporary variables; forgotten with the derivation.
    TemporaryAges temporaries;

    // Walks; all return null at the end.
    DerivationLine* firstLine() const { return derivationRoot.firstChild; }
    DerivationLine* nextInDisplay(const DerivationLine* line) const;
    DerivationLine* prevInDisplay(const DerivationLine* line) const;
    DerivationLine* nextReachable(const DerivationLine* line) const;
    DerivationLine* prevReachable(const DerivationLine* line) const;
    DerivationLine* nextGap(const DerivationLine* line) const;
    // Whether any gap line is left: the derivation is finished when none is.
    bool hasGap() const { return derivationRoot.gapBelow(); }
    // The gap lines below an owner line (or derivationRoot), in display
    // order; the second form fills a vector the caller keeps.
    std::vector<DerivationLine*> gapsUnder(const DerivationLine* owner) const;
    void gapsUnder(const DerivationLine* owner, std::vector<DerivationLine*>& out) const;
    // Every gap line standing in the derivation, in no particular order.
    template <class Visit>
    void forEachGap(Visit visit) const {
        for (DerivationLine* g : gaps_) visit(g);
    }
    // Whether the line still stands in the derivation (no unlinked line on
    // its way up to derivationRoot).
    bool isLinked(const DerivationLine* line) const;
    // The same found by walking up to derivationRoot.
    bool isLinkedByWalk(const DerivationLine* line) const;

    // Primitive changes at a given line; they return the new line and
    // leave currentLine alone. A new line takes `reachable` from the line it
    // is put next to; the first line of a new subderivation starts at 0.
    DerivationLine* insertBefore(DerivationLine* at, FormulaTree formula, const Justification& j);
    DerivationLine* insertAfter(DerivationLine* at, FormulaTree formula, const Justification& j);
    // Takes the line out of its list (and everything below it with it); its
    // own links stay, so a walk can go on from it.
    void unlink(DerivationLine* line);
    // Gives a line without a subderivation one of one new line; the line
    // stops being a gap, the new line is one when its formula is the
    // turnstile itself.
    DerivationLine* openSubderivation(DerivationLine* line, FormulaTree formula);
    void setGap(DerivationLine* line, bool gap);
    // Gives the line the justification; references equal to those it has
    // keep their block.
    void justify(DerivationLine* line, const Justification& j);
    // Changes the line's justification through `change(Justification&)`.
    template <class Change>
    void rejustify(DerivationLine* line, Change change) {
        Justification j = line->justification.expanded();
        change(j);
        justify(line, j);
    }
    bool enterSubderivation();
    bool leaveSubderivation();
    void collectHypothesisVars(DerivationLine* owner);
    // The owner line's list takes the owner's place in the owner's own list
    // (the owner leaves it); references to the owner are not touched. The
    // current subderivation is not the owner's own (leave it first). Below
    // the owner, it keeps the marks of the moved lines (those up to the line
    // leading down to it are in reach); elsewhere the moved lines copy the
    // owner's reachable mark.
    void spliceIntoOwner(DerivationLine* owner);

    // The same at currentLine.
    DerivationLine* insertBefore(FormulaTree formula, const Justification& j) {
        return insertBefore(currentLine_, formula, j);
    }
    DerivationLine* insertAfter(FormulaTree formula, const Justification& j) {
        return insertAfter(currentLine_, formula, j);
    }
    void unlinkCurrent() { unlink(currentLine_); }
    DerivationLine* openSubderivation(FormulaTree formula) { return openSubderivation(currentLine_, formula); }

    // The first line a walk up from the gap meets (the lines before it in
    // its list, then its owner and the lines before that, and so on up to
    // the first top-level line) whose formula equals that of the line after
    // the gap; null when there is none.
    DerivationLine* equalLineAbove(const DerivationLine* gap) const;
    // The first line a walk back in display order from `from` (itself
    // first) meets that is one of `lines` or is justified "axiom"; null
    // when the walk runs out. Unless `axiomsOnlyAtTheHead` (no rule of the
    // logic justifies its lines "axiom" too), it is that walk.
    DerivationLine* lineOrAxiomBefore(const DerivationLine* from, std::span<DerivationLine* const> lines,
                                      bool axiomsOnlyAtTheHead = true) const;
    // The last of the lines after `line` in its list that follow it without
    // a gap or an owner line between; the line itself when its next line is
    // missing, a gap or an owner line.
    DerivationLine* endOfPlainRun(DerivationLine* line) const;
    // The same before the line: the first of the lines that precede it
    // without a gap or an owner line between; the line itself when its
    // previous line is missing, a gap or an owner line.
    DerivationLine* startOfPlainRun(DerivationLine* line) const;
    // After formulas of lines in the derivation were changed in place (not
    // through a new tree on a new line): files the lines in reach anew.
    void formulasChanged();

    // The derivation as a whole.
    void resetDerivation();
    void clearDerivation();
    void openInitialGap();
    void renumberLines();

    // Appends an axiom of the logic being loaded: the first becomes the first
    // line of the top level, each further one follows the previous one.
    DerivationLine* addAxiom(FormulaTree formula);

    // File/New after openInitialGap: the premises go before the gap, the
    // goal after it.
    void setUpProblem(const std::vector<FormulaTree>& premises, FormulaTree goal);

    // How many more lines can still be numbered.
    int numbersLeft() const { return lineCounter == 0 ? 0 : kMaxLineNumber - lineCounter + 1; }

    // The line with this number, or null.
    DerivationLine* lineNumbered(int number) const;
    // Whether an unverified line stands in the derivation: then it may rest
    // on lines no rule application derived. The answer is kept until lines
    // leave the derivation or unverifiedMarksChanged() says that marks were
    // set or cleared (new lines are never unverified).
    bool holdsUnverified() const;
    void unverifiedMarksChanged() { unverifiedHeld_.reset(); }

    // Going back to a copy is only sound together with the heap's copy of
    // the same moment.
    void copyTo(DerivationCopy& copy) const;
    void restore(const DerivationCopy& copy);

private:
    DerivationLine* makeLine(FormulaTree formula);
    TermNode* emptyHead();
    void setReachable(DerivationLine* line, bool on);
    void recomputeReachability();
    void enterReachability(DerivationLine* entered);
    void clearSubtree(DerivationLine* owner, bool deep);
    void markUnlinked(DerivationLine* top);
    void listGap(DerivationLine* line);
    void unlistGap(DerivationLine* line);
    void countGaps(DerivationLine* owner, int gaps, int owners);
    void collectGaps(const DerivationLine* owner, std::vector<DerivationLine*>& out) const;
    void resetRoot();
    void forgetLines();
    bool fromReach(const DerivationLine* line) const { return reach_.holds(line) && !reachUnsure_; }
    DerivationLine* equalLineAboveByWalk(const DerivationLine* gap) const;
    DerivationLine* lineOrAxiomBeforeByWalk(const DerivationLine* from, std::span<DerivationLine* const> lines) const;
    DerivationLine* lastEqualInList(DerivationLine* from, const TermNode* target) const;
    static DerivationLine* lastInList(std::span<DerivationLine* const> lines, int depth);

    FormulaContext& fc_;
    HeapLayers& layers_;
    DerivationLine* currentLine_ = &derivationRoot;
    DerivationLine* currentOwner_ = &derivationRoot;
    TermNode rootHypothesisHead_;
    // The lines in reach by their formulas. While reachUnsure_ is false the
    // `reachable` marks of the linked lines are exactly those of the current
    // subderivation and the lines before its owner, its owner's owner and so
    // on (what entering it computes), and the index holds exactly those
    // lines. A change that may leave the marks otherwise (a line put after
    // the owner of the current subderivation in its own list, the current
    // subderivation or one around it unlinked) sets reachUnsure_, and the
    // next Enter then computes the marks afresh over the whole derivation.
    mutable ReachIndex reach_;  // files its waiting lines when asked
    // The linked gap lines (each knows its place: gapSlot_).
    std::vector<DerivationLine*> gaps_;
    bool reachUnsure_ = false;
    mutable std::optional<bool> unverifiedHeld_;
    // Lines leave the derivation: where none was unverified, none is.
    void forgetUnverifiedHeld() {
        if (unverifiedHeld_ == true) unverifiedHeld_.reset();
    }
    // A run of plain lines of the owner's list may have been cut (a line
    // became a gap or an owner, a plain line was unlinked, lines moved in):
    // the hints written in that list before no longer count. The clock goes
    // on at every cut of any list, so lines that move into a list (a
    // dissolved subderivation's) bring no hint that counts there.
    void cutRuns(DerivationLine* owner);
    void restartRunsClock();
    template <DerivationLine* DerivationLine::*Step, DerivationLine* DerivationLine::*Hint>
    DerivationLine* farEndOfRun(DerivationLine* line) const;
    std::uint32_t runsClock_ = 1;
    static void raise(DerivationLine* owner);
};

struct DerivationCopy {
    DerivationLine root;
    DerivationLine* currentLine = nullptr;
    DerivationLine* currentOwner = nullptr;
    std::uint16_t lineCounter = 1;
    TemporaryAges temporaries;
    TermNode rootHypothesisHead;
    ReachIndex reach;
    std::vector<DerivationLine*> gaps;
    bool reachUnsure = false;
    bool unverifiedHeld = false;
    std::uint32_t runsClock = 1;
};

}  // namespace vtx
