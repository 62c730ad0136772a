#include "kernel/kernel.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "formula/tree.h"
#include "kernel/instance.h"

namespace vtx {

// Walks the tree once into display order, then judges each line.
class ProofChecker {
public:
    ProofChecker(const KernelLogic& logic, const ProofTree& tree) : logic_(logic), top_(&tree.lines) {
        flatten(tree.lines);
    }

    Verdict run() {
        Verdict v;
        indexNumbers(v);
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            const ProofLine& l = *nodes_[i].line;
            if (l.form == ProofLine::Form::Gap) gaps_ = true;
            if (!nodes_[i].afterGap) continue;
            v.openGoals_.push_back(l.number);
        }
        countCitations();
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            if (auto fault = checkLine(int(i))) v.faults_.push_back(KernelFault{*fault, nodes_[i].line->number});
        }
        std::stable_sort(v.faults_.begin(), v.faults_.end(), [&](const KernelFault& a, const KernelFault& b) {
            return displayIndex(a.line) < displayIndex(b.line);
        });
        stateProblem(v);
        v.status_ = !v.faults_.empty() ? Verdict::Status::Refused : gaps_ ? Verdict::Status::Open : Verdict::Status::Complete;
        return v;
    }

private:
    struct Node {
        const ProofLine* line;
        int parent;  // the owner's node, -1 at the top level
        bool last;   // the last line of its list
        bool afterGap;
        bool finished;  // owners: no gap and no unfinished owner below
        int citations = 0;
        int citedBy = -1;
        int end = 0;  // one past the last display index below the line
    };

    // Display order without recursion (a file may nest its lines as deep as
    // it numbers them): one frame per list being walked.
    void flatten(const std::vector<ProofLine>& top) {
        struct Frame {
            const std::vector<ProofLine>* list;
            int parent;
            std::size_t next;
            bool finished;
        };
        std::vector<Frame> stack{{&top, -1, 0, true}};
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next == f.list->size()) {
                const Frame done = f;
                stack.pop_back();
                if (done.parent < 0) continue;
                Node& owner = nodes_[std::size_t(done.parent)];
                owner.end = int(nodes_.size());
                if (owner.line->form != ProofLine::Form::Owner) continue;
                owner.finished = done.finished && !done.list->empty();
                if (!owner.finished) stack.back().finished = false;
                continue;
            }
            const std::size_t p = f.next++;
            const ProofLine& l = (*f.list)[p];
            const bool afterGap = p > 0 && (*f.list)[p - 1].form == ProofLine::Form::Gap;
            if (l.form == ProofLine::Form::Gap) f.finished = false;
            const int self = int(nodes_.size());
            nodes_.push_back(Node{&l, f.parent, p + 1 == f.list->size(), afterGap, false});
            // Lines under a line that owns none are walked too, and refused.
            stack.push_back({&l.children, self, 0, true});
        }
    }

    void indexNumbers(Verdict& v) {
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            int n = nodes_[i].line->number;
            if (!byNumber_.emplace(n, int(i)).second) v.faults_.push_back({KernelFaultKind::NumberUsedTwice, n});
        }
    }

    int displayIndex(int number) const {
        auto found = byNumber_.find(number);
        return found == byNumber_.end() ? 0 : found->second;
    }

    // The references up to the first empty slot.
    std::vector<int> references(const ProofLine& l) const {
        std::vector<int> out;
        for (int r : l.refs) {
            if (r == 0) break;
            out.push_back(r);
        }
        return out;
    }

    void countCitations() {
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            for (int r : references(*nodes_[i].line)) {
                auto found = byNumber_.find(r);
                if (found == byNumber_.end()) continue;
                Node& cited = nodes_[std::size_t(found->second)];
                if (cited.line->form != ProofLine::Form::Owner) continue;
                ++cited.citations;
                cited.citedBy = int(i);
            }
        }
    }

    // Whether display index i lies below the owner (anywhere at -1).
    bool below(int i, int owner) const { return owner == -1 || (owner < i && i < nodes_[std::size_t(owner)].end); }

    // Above the line in its own list, or above an owner it lies under:
    // before it in display order, in a list that holds it, and not the
    // owner of a subderivation it lies in.
    bool inReach(int from, int cited) const {
        return cited < from && below(from, nodes_[std::size_t(cited)].parent) && !below(from, cited);
    }

    // A formula line may be cited: a justified one, or an open goal — the
    // goal's own justification is still due, and a tree with an open goal
    // is never complete, so resting on one is resting on a promise that
    // must be kept from above it (a later list using an earlier goal as a
    // lemma).
    bool citable(int i) const {
        const Node& n = nodes_[std::size_t(i)];
        return n.line->form == ProofLine::Form::Formula && (!n.line->justification.empty() || n.afterGap);
    }

    std::optional<KernelFaultKind> checkLine(int i) {
        const Node& n = nodes_[std::size_t(i)];
        const ProofLine& l = *n.line;
        std::vector<int> refs = references(l);
        for (std::size_t k = refs.size(); k < l.refs.size(); ++k)
            if (l.refs[k] != 0) return KernelFaultKind::ReferenceAfterEmpty;
        std::vector<int> cited;
        for (int r : refs) {
            auto found = byNumber_.find(r);
            if (found == byNumber_.end()) return KernelFaultKind::ReferenceToNoLine;
            if (!inReach(i, found->second)) return KernelFaultKind::ReferenceOutOfReach;
            cited.push_back(found->second);
        }
        switch (l.form) {
            case ProofLine::Form::Gap:
                if (!l.children.empty()) return KernelFaultKind::NoFormula;
                if (!refs.empty()) return KernelFaultKind::UnexpectedReferences;
                if (!(n.last ? n.parent == -1 : goalFollows(i))) return KernelFaultKind::MisplacedGap;
                return std::nullopt;
            case ProofLine::Form::Owner: return checkOwner(n, refs);
            case ProofLine::Form::Formula: break;
        }
        if (!l.formula || !l.children.empty()) return KernelFaultKind::NoFormula;
        const std::string& j = l.justification;
        bool top = n.parent == -1;
        if (j == "premise" || j == "assumption" || j == "axiom") {
            if (!refs.empty()) return KernelFaultKind::UnexpectedReferences;
            if (j == "premise" && !top) return KernelFaultKind::PremiseNotTopLevel;
            if (j == "assumption" && top) return KernelFaultKind::AssumptionAtTopLevel;
            if (j == "axiom" && !(top && isAxiom(l.formula))) return KernelFaultKind::NotAnAxiom;
            return std::nullopt;
        }
        if (j.empty()) return n.afterGap ? std::nullopt : std::optional(KernelFaultKind::NoJustification);
        if (j == "equ") {
            if (cited.size() != 1) return KernelFaultKind::NotEqual;
            const ProofLine& m = *nodes_[std::size_t(cited[0])].line;
            if (!citable(cited[0])) return KernelFaultKind::ReferenceNotAFormula;
            if (!treesEqual(m.formula, l.formula)) return KernelFaultKind::NotEqual;
            return std::nullopt;
        }
        return checkRule(i, cited);
    }

    // The line after a gap in its list is its goal: a formula not yet
    // justified (closing a goal takes its gap away).
    bool goalFollows(int i) const {
        std::size_t next = std::size_t(i) + 1;
        if (next >= nodes_.size() || nodes_[next].parent != nodes_[std::size_t(i)].parent) return false;
        const ProofLine& goal = *nodes_[next].line;
        return goal.form == ProofLine::Form::Formula && goal.justification.empty();
    }

    std::optional<KernelFaultKind> checkOwner(const Node& n, const std::vector<int>& refs) const {
        const ProofLine& l = *n.line;
        if (!refs.empty()) return KernelFaultKind::UnexpectedReferences;
        if (l.children.empty()) return KernelFaultKind::EmptySubderivation;
        if (n.finished != (l.mark == ProofLine::Mark::Finished)) return KernelFaultKind::OwnerMarker;
        if (n.citations == 0) return KernelFaultKind::OwnerNotCited;
        if (n.citations > 1) return KernelFaultKind::OwnerCitedTwice;
        if (nodes_[std::size_t(n.citedBy)].parent != n.parent) return KernelFaultKind::OwnerNotCited;
        return std::nullopt;
    }

    bool isAxiom(const TermNode* f) const {
        return std::any_of(logic_.axioms.begin(), logic_.axioms.end(), [&](const TermNode* a) { return treesEqual(a, f); });
    }

    // The premises and assumptions of the line's list and of every list
    // above it.
    std::vector<const TermNode*> hypotheses(int i) const {
        std::vector<const TermNode*> out;
        for (int at = i; at != -1; at = nodes_[std::size_t(at)].parent) {
            int parent = nodes_[std::size_t(at)].parent;
            const std::vector<ProofLine>& list = parent == -1 ? *top_ : nodes_[std::size_t(parent)].line->children;
            for (const ProofLine& h : list)
                if (h.form == ProofLine::Form::Formula && h.formula &&
                    (h.justification == "premise" || h.justification == "assumption"))
                    out.push_back(h.formula);
        }
        return out;
    }

    std::optional<KernelFaultKind> checkRule(int i, const std::vector<int>& cited) const {
        const Node& n = nodes_[std::size_t(i)];
        RuleUse use;
        use.line = n.line;
        for (int c : cited) {
            const Node& m = nodes_[std::size_t(c)];
            if (m.line->form == ProofLine::Form::Owner && m.parent != n.parent) return KernelFaultKind::ReferenceOutOfReach;
            if (m.line->form != ProofLine::Form::Owner && !citable(c)) return KernelFaultKind::ReferenceNotAFormula;
            use.cited.push_back(m.line);
        }
        bool named = false;
        bool scoped = false;
        InstanceResult best = InstanceResult::NotAnInstance;
        for (int slot = 1; slot <= kRuleSlots; ++slot) {
            const InferenceRule* rule = (*logic_.rules)[slot];
            if (!rule || rule->kind == RuleKind::GlobalSubstitutionRule) continue;
            if (rule->anal.view() != n.line->justification) continue;
            named = true;
            if (!scoped && rule->strongVars[0]) {
                use.hypotheses = hypotheses(i);
                scoped = true;
            }
            InstanceResult r = checkInstance(*rule, use);
            if (r == InstanceResult::Instance) return std::nullopt;
            if (best == InstanceResult::NotAnInstance) best = r;
        }
        if (!named) return KernelFaultKind::NoSuchRule;
        switch (best) {
            case InstanceResult::StrongVariable: return KernelFaultKind::StrongVariable;
            case InstanceResult::NonFreeVariable: return KernelFaultKind::NonFreeVariable;
            default: return KernelFaultKind::NotAnInstance;
        }
    }

    void stateProblem(Verdict& v) const {
        for (const ProofLine& l : *top_) {
            if (l.form != ProofLine::Form::Formula) continue;
            if (l.justification == "premise") v.premises_.push_back(l.formula);
            else if (l.justification != "axiom") v.derived_.push_back(l.formula);
        }
        if (top_->empty()) return;
        const ProofLine& last = top_->back();
        if (last.form == ProofLine::Form::Formula && last.justification != "premise" && last.justification != "axiom")
            v.goal_ = last.formula;
    }

    const KernelLogic& logic_;
    const std::vector<ProofLine>* top_;
    std::vector<Node> nodes_;
    std::unordered_map<int, int> byNumber_;
    bool gaps_ = false;
};

Verdict checkProofTree(const KernelLogic& logic, const ProofTree& tree) {
    return ProofChecker(logic, tree).run();
}

}  // namespace vtx
