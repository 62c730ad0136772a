#include "formula/parser.h"

#include <array>

#include "formula/signs.h"
#include "formula/tree.h"

namespace vtx {

namespace {

using K = NameKind;
using Cat = SyntacticCategory;

// A wanted count of 100 or more means "any number".
constexpr std::uint16_t kAnyCount = 100;
constexpr int kMaxArguments = 20;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isTemporaryClass(K k) {
    return k == K::TempFunction || k == K::TempVar || k == K::GlobalSubst || k == K::LocalSubst ||
           k == K::MetaTerm || k == K::MetaFormula;
}

class Parser {
public:
    // Only a rule text may bring in a connective or quantifier the name
    // table does not have (its number of arguments is not fixed then): in a
    // derivation line one with no arguments, printed bare, would read back
    // as gathering the formulas beside it.
    Parser(FormulaContext& fc, std::uint16_t& region)
        : heap_(fc.heap), symbols_(fc.symbols), region_(region),
          newOperators_(&region == &fc.symbols.names.ruleNameCount) {}

    FormulaTree parse(std::string_view text, bool allowTemporary, Cat category) {
        textLength_ = text.size();
        tokenize(text, allowTemporary);
        if (failed()) return nullptr;
        sortOperators();
        for (int i = opCount_; i >= 1 && !failed(); --i) reduce(ops_[i]);
        if (failed()) return nullptr;
        return result(category);
    }

private:
    struct Operator {
        int position;
        std::uint16_t priority;
        TermNode* node;
    };

public:
    // The first fault found, at the byte offset of its token; none after a
    // parse that succeeded.
    std::optional<Diagnostic> fault() const {
        if (!failed()) return std::nullopt;
        return Diagnostic::atOffset(error_, errorOffset_);
    }

private:
    bool failed() const { return error_ != 0; }
    void fail(int n) {
        if (failed()) return;
        error_ = n;
        errorOffset_ = at_;
    }
    K kindAt(int p) const { return tokens_[p]->name->kind; }

    // Step 1: tokens, and the operator list with effective priorities.
    void tokenize(std::string_view text, bool allowTemporary) {
        std::uint16_t depth = 0;
        std::size_t i = 0;
        while (i < text.size() && !failed()) {
            at_ = i;
            char c = text[i];
            if (c == ' ' || c == ',') {
                ++i;
            } else if (c == '(') {
                depth = std::uint16_t(depth + 100);
                append(&symbols_.leftBracketNode);
                ++i;
            } else if (c == ')') {
                if (depth < 100) {
                    fail(err::ExtraRightBracket);
                } else {
                    depth = std::uint16_t(depth - 100);
                    append(&symbols_.rightBracketNode);
                }
                ++i;
            } else {
                i = readName(text, i, allowTemporary, depth);
            }
        }
        at_ = text.size();
    }

    std::size_t readName(std::string_view text, std::size_t start, bool allowTemporary, std::uint16_t depth) {
        K cls = symbols_.classOf(text.substr(start));
        if (cls == K::NoMeaning) {
            fail(err::NameKindUnknown);
            return start;
        }
        if (!allowTemporary && isTemporaryClass(cls)) {
            fail(err::TemporaryName);
            return start;
        }
        std::size_t end = start + (text[start] == kSymbolPrefix ? 2 : 1);
        if (cls != K::LocalSubst)
            while (end < text.size() && isDigit(text[end])) ++end;
        if (end - start > std::size_t(NameText::kMaxLength)) {
            fail(err::NameTooLong);
            return end;
        }
        const std::uint16_t known = region_;
        Result<int> found = symbols_.lookupName(text.substr(start, end - start), cls, region_);
        if (found.error) {
            fail(found.error->code);
            return end;
        }
        const int index = found.value;
        if (index > known && (cls == K::Connective || cls == K::Quantifier) && !newOperators_) {
            fail(err::NameKindUnknown);
            return end;
        }
        NameEntry& entry = symbols_.names[index];
        append(heap_.make<TermNode>(nullptr, nullptr, &entry, std::uint8_t(1), std::uint8_t(0)));
        if (entry.kind != cls) {
            fail(err::WrongKind);
            return end;
        }
        if (isOperatorKind(entry.kind)) ops_[++opCount_] = {tokenCount_, std::uint16_t(entry.priority + depth), tokens_[tokenCount_]};
        return end;
    }

    void append(TermNode* node) {
        tokens_[++tokenCount_] = node;
        offsets_[std::size_t(tokenCount_)] = at_;
    }

    // Step 2: stable insertion sort, ascending by priority.
    void sortOperators() {
        for (int i = 2; i <= opCount_; ++i) {
            Operator op = ops_[i];
            int j = i - 1;
            while (j >= 1 && ops_[j].priority > op.priority) {
                ops_[j + 1] = ops_[j];
                --j;
            }
            ops_[j + 1] = op;
        }
    }

    // Step 3: one operator gathers its arguments and sheds its brackets.
    // An operator may already have been taken as the argument of one that
    // binds tighter (¬ P(x) where ¬ binds tighter than the predicates, or
    // ∀ x ¬ P(x) where the quantifiers bind tighter than ¬): its place in
    // the token list is empty then, but it gathers its own arguments from
    // there all the same, and the tree that took it gets them with it.
    void reduce(const Operator& op) {
        const int t = op.position;
        at_ = offsets_[std::size_t(t)];
        TermNode* node = op.node;
        reducing_ = node;
        takenFirst_ = tokens_[t] != node;
        NameEntry& e = *node->name;
        argCount_ = 0;
        switch (e.kind) {
            case K::Quantifier: {
                int p = t;
                std::uint16_t vars = e.rightArity >= kAnyCount ? kAnyCount : std::uint16_t(e.rightArity - 1);
                gatherRight(t, p, vars, Cat::IndivVarOnly);
                if (!failed()) gatherRight(t, p, 1, Cat::Formula);
                break;
            }
            case K::Connective:
                gatherOnBothSides(t, e, Cat::Formula, true);
                break;
            case K::Predicate:
            case K::Function:
            case K::TempFunction:
                gatherOnBothSides(t, e, Cat::Term, e.arity < kAnyCount);
                break;
            case K::LocalSubst:
                gatherLocalSubst(t);
                e.arity = 3;
                e.rightArity = 3;
                break;
            case K::GlobalSubst:
                e.arity = 0;
                e.rightArity = 0;
                break;
            default:
                break;
        }
        if (!failed() && argCount_ > 0) adoptArguments(node);
        // A local substitution is what its body is, which it has only now:
        // one taken before its turn must be what the operator took it as.
        if (!failed() && e.kind == K::LocalSubst && takenFirst_ && !isOfCategory(takenAs_[std::size_t(t)], node))
            fail(err::WrongArguments);
        if (failed()) return;
        // A taken operator stands inside another tree: the brackets that
        // now enclose a whole tree are those around that tree's root.
        int at = takenFirst_ ? positionHolding(node) : t;
        if (at) stripBrackets(at, tokens_[at]);
    }

    int positionHolding(const TermNode* node) const {
        for (int q = 1; q <= tokenCount_; ++q)
            if (tokens_[q] && contains(tokens_[q], node)) return q;
        return 0;
    }

    // A taken operator must not gather the tree that took it: that tree
    // would become its own descendant.
    bool holdsTakenOperator(const TermNode* tree) const { return takenFirst_ && contains(tree, reducing_); }
    static bool contains(const TermNode* tree, const TermNode* node) {
        if (tree == node) return true;
        for (const TermNode* c = tree->child; c; c = c->next)
            if (contains(c, node)) return true;
        return false;
    }
    bool isArgument(Cat category, int q) const {
        return isOfCategory(category, tokens_[q]) && !holdsTakenOperator(tokens_[q]);
    }

    void gatherOnBothSides(int t, NameEntry& e, Cat category, bool leftSide) {
        int left = 0;
        if (leftSide) left = gatherLeft(t, std::uint16_t(e.arity - e.rightArity), category);
        if (failed()) return;
        int p = t;
        int right = gatherRight(t, p, e.rightArity, category);
        if (!failed() && e.arity >= kAnyCount) {
            e.arity = std::uint16_t(left + right);
            e.rightArity = std::uint16_t(right);
        }
    }

    // Three arguments to the right; the first two are tried as each pair of
    // categories in turn, every attempt starting again at the operator.
    void gatherLocalSubst(int t) {
        static constexpr std::array<std::array<Cat, 2>, 4> kPairs = {{
            {Cat::IndivVarOnly, Cat::TempVarOrFunction},
            {Cat::Term, Cat::IndivVarOnly},
            {Cat::Formula, Cat::Formula},
            {Cat::Term, Cat::Term},
        }};
        int p = t;
        for (const auto& pair : kPairs) {
            error_ = 0;
            argCount_ = 0;
            p = t;
            gatherRight(t, p, 1, pair[0]);
            if (!failed()) gatherRight(t, p, 1, pair[1]);
            if (!failed()) break;
        }
        if (!failed()) gatherRight(t, p, 1, Cat::FormulaOrTerm);
    }

    bool addArgument(int position, Cat category) {
        if (argCount_ == kMaxArguments) {
            fail(err::ExtraArguments);
            return false;
        }
        argCategories_[std::size_t(argCount_)] = category;
        args_[argCount_++] = position;
        return true;
    }

    // Gathering to the right of the operator at t, continuing after position
    // p, which is left where a following gathering for the same operator
    // goes on. Returns the number of arguments gathered.
    int gatherRight(int t, int& p, std::uint16_t n, Cat category) {
        const bool zeroFromStart = n == 0;
        bool first = true;
        bool open = false;
        int count = 0;
        for (int q = p + 1;; ++q) {
            while (q <= tokenCount_ && !tokens_[q]) ++q;
            if (q > tokenCount_) {
                p = tokenCount_;
                break;
            }
            K kind = kindAt(q);
            if (first) {
                first = false;
                if (n >= kAnyCount && kind != K::LeftBracket) n = tokens_[q]->bracketed ? 1 : 0;
                if (n > 1 && n < kAnyCount && kind != K::LeftBracket) {
                    p = q - 1;
                    break;
                }
            }
            if (n < kAnyCount && count >= n && !open) {
                p = q - 1;
                break;
            }
            if (kind == K::LeftBracket) {
                if (open) {
                    fail(err::NoLeftBracket);
                    break;
                }
                if (count > 0) {
                    p = q - 1;
                    break;
                }
                open = true;
                tokens_[q] = nullptr;
                p = q;
            } else if (kind == K::RightBracket) {
                if (open) {
                    tokens_[q] = nullptr;
                    open = false;
                    p = q;
                } else {
                    p = q - 1;
                }
                break;
            } else if (isArgument(category, q)) {
                if (!addArgument(q, category)) break;
                ++count;
                p = q;
                if (n < kAnyCount && count >= n && !open) break;
            } else {
                p = q - 1;
                break;
            }
        }
        if (zeroFromStart) wrapBareOperator(t);
        if (open) {
            // The bracket that is never closed: the fault is where the
            // arguments stop.
            at_ = p < tokenCount_ ? offsets_[std::size_t(p + 1)] : textLength_;
            fail(err::NoLeftBracket);
        }
        if (n < kAnyCount && count != n) fail(err::WrongArguments);
        return count;
    }

    // An operator that wants nothing on its right and stands alone in
    // brackets, "(c)", takes those brackets as its own.
    void wrapBareOperator(int t) {
        int r = nextFilled(t);
        if (r > tokenCount_ || kindAt(r) != K::RightBracket) return;
        int l = previousFilled(t);
        if (l < 1 || kindAt(l) != K::LeftBracket) return;
        tokens_[l] = nullptr;
        tokens_[r] = nullptr;
        reducing_->bracketed = 1;
    }

    // Gathering to the left mirrors the right, without the first-token rule.
    // The arguments go ahead of the right ones, leftmost first.
    int gatherLeft(int t, std::uint16_t n, Cat category) {
        bool open = false;
        int count = 0;
        int firstArg = argCount_;
        for (int q = t - 1;; --q) {
            while (q >= 1 && !tokens_[q]) --q;
            if (q < 1) break;
            if (n < kAnyCount && count >= n && !open) break;
            K kind = kindAt(q);
            if (kind == K::RightBracket) {
                if (open) {
                    fail(err::ExtraRightBracket);
                    break;
                }
                if (count > 0) break;
                open = true;
                tokens_[q] = nullptr;
            } else if (kind == K::LeftBracket) {
                if (open) {
                    tokens_[q] = nullptr;
                    open = false;
                }
                break;
            } else if (isArgument(category, q)) {
                if (!addArgument(q, category)) break;
                ++count;
                if (n < kAnyCount && count >= n && !open) break;
            } else {
                break;
            }
        }
        std::reverse(args_.begin() + firstArg, args_.begin() + argCount_);
        if (open) fail(err::ExtraRightBracket);
        if (n < kAnyCount && count != n) fail(err::WrongArguments);
        return count;
    }

    void adoptArguments(TermNode* node) {
        TermNode** link = &node->child;
        for (int i = 0; i < argCount_; ++i) {
            TermNode* arg = tokens_[args_[i]];
            if (arg->name->kind == K::LocalSubst && !arg->child)
                takenAs_[std::size_t(args_[i])] = argCategories_[std::size_t(i)];
            tokens_[args_[i]] = nullptr;
            arg->next = nullptr;
            *link = arg;
            link = &arg->next;
        }
    }

    void stripBrackets(int t, TermNode* node) {
        int l = previousFilled(t);
        int r = nextFilled(t);
        while (l >= 1 && r <= tokenCount_ && tokens_[l] && tokens_[r] && kindAt(l) == K::LeftBracket &&
               kindAt(r) == K::RightBracket) {
            tokens_[l] = nullptr;
            tokens_[r] = nullptr;
            node->bracketed = 1;
            --l;
            ++r;
        }
    }

    int previousFilled(int t) const {
        int l = t - 1;
        while (l >= 1 && !tokens_[l]) --l;
        return l;
    }
    int nextFilled(int t) const {
        int r = t + 1;
        while (r <= tokenCount_ && !tokens_[r]) ++r;
        return r;
    }

    // Step 4: exactly one node of the requested category must remain.
    FormulaTree result(Cat category) {
        TermNode* root = nullptr;
        int remaining = 0;
        for (int p = 1; p <= tokenCount_; ++p) {
            if (!tokens_[p]) continue;
            ++remaining;
            root = tokens_[p];
            at_ = offsets_[std::size_t(p)];
            // A bracket left over is never a formula or a term.
            K kind = root->name->kind;
            if (kind == K::LeftBracket || kind == K::RightBracket || !isOfCategory(category, root))
                fail(err::WrongKind);
        }
        if (remaining > 1) fail(err::WrongKind);
        if (failed() || remaining == 0) return nullptr;
        markFreeOccurrences(root);
        return root;
    }

    Heap& heap_;
    SymbolTable& symbols_;
    std::uint16_t& region_;
    const bool newOperators_;

    // Only the filled part of each list is ever read, so they are left
    // uninitialised (every formula read from a file goes through here).
    std::array<TermNode*, kMaxFormulaText + 1> tokens_;  // positions 1..tokenCount_
    int tokenCount_ = 0;
    std::array<Operator, kMaxFormulaText + 1> ops_;  // entries 1..opCount_
    int opCount_ = 0;
    std::array<int, kMaxArguments> args_;
    std::array<Cat, kMaxArguments> argCategories_;  // the category each argument was gathered as
    int argCount_ = 0;
    // The category each local substitution taken before its turn was taken
    // as, by its position (set when it is taken, read when it is reduced).
    std::array<Cat, kMaxFormulaText + 1> takenAs_;
    std::array<std::size_t, kMaxFormulaText + 1> offsets_;  // each token's byte offset in the text
    std::size_t at_ = 0;           // the offset of what is being looked at
    std::size_t textLength_ = 0;
    int error_ = 0;  // the first fault's error, 0 while there is none
    std::size_t errorOffset_ = 0;
    TermNode* reducing_ = nullptr;  // the operator being reduced
    bool takenFirst_ = false;       // whether another operator took it before its turn
};

}  // namespace

Result<FormulaTree> parseFormula(FormulaContext& fc, std::string_view text, std::uint16_t& region,
                                 bool allowTemporary, SyntacticCategory category) {
    Heap::Mark mark = fc.heap.mark();
    const std::uint16_t savedRegion = region;
    const std::uint16_t savedTempVars = fc.symbols.tempVarCounter;
    const std::uint16_t savedTempFunctions = fc.symbols.tempFunctionCounter;
    text = text.substr(0, std::min(text.size(), kMaxFormulaText));

    if (text == std::string_view("\xFF\x9C", 2)) return copyTree(fc.heap, &fc.symbols.turnstileNode);

    Parser parser(fc, region);
    FormulaTree tree = parser.parse(text, allowTemporary, category);
    if (std::optional<Diagnostic> fault = parser.fault()) {
        fc.heap.release(mark);
        region = savedRegion;
        fc.symbols.tempVarCounter = savedTempVars;
        fc.symbols.tempFunctionCounter = savedTempFunctions;
        return Result<FormulaTree>::failed(std::move(*fault));
    }
    return tree;
}

}  // namespace vtx
