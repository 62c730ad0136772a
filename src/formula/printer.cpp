#include "formula/printer.h"

#include "formula/names.h"

namespace vtx {

void Printer::append(char c) {
    if (out_.size() < kMaxText) out_ += c;
}

void Printer::append(std::string_view s) {
    out_.append(s.substr(0, std::min(s.size(), kMaxText - out_.size())));
}

void Printer::replaceLast(char c) {
    if (!out_.empty()) out_.back() = c;
}

void Printer::printTree(const TermNode* parent, const TermNode* node, const TermNode* marked) {
    marked_ = marked;
    print(parent, node);
}

void Printer::printList(const TermNode* first, const TermNode* marked) {
    marked_ = marked;
    for (const TermNode* n = first; n; n = n->next) {
        bool meaningless = n->name->kind == NameKind::NoMeaning;
        if (meaningless) replaceLast(' ');
        print(nullptr, n);
        append(meaningless ? ' ' : ';');
    }
    replaceLast(' ');
}

void Printer::print(const TermNode* parent, const TermNode* node) {
    if (!node) return;
    bool brackets = parent && (node->bracketed || (node->child && node->name->priority < parent->name->priority));
    if (brackets) append('(');
    switch (node->name->kind) {
        case NameKind::Function:
        case NameKind::TempFunction:
        case NameKind::Predicate:
        case NameKind::Connective:
            printOperator(node);
            break;
        case NameKind::LocalSubst:
        case NameKind::Quantifier:
            printBinder(node);
            break;
        default:
            printName(node);
            break;
    }
    if (brackets) append(')');
}

void Printer::printName(const TermNode* node) {
    if (node == marked_) markedPosition_ = int(out_.size()) + 1;
    const NameEntry& e = *node->name;
    if (aliasView && e.alias != 0 && aliasText) append(aliasText(e.alias));
    else append(e.text.view());
}

// Prints up to count children from `from` on, separated by ","; returns the
// first child not printed.
const TermNode* Printer::printChildren(const TermNode* from, int count, const TermNode* parent) {
    for (int i = 0; i < count && from; ++i, from = from->next) {
        if (i > 0) append(',');
        print(parent, from);
    }
    return from;
}

void Printer::printOperator(const TermNode* node) {
    const NameEntry& e = *node->name;
    int right = e.rightArity >= kArityUnfixed ? 0 : e.rightArity;
    int left = e.arity >= kArityUnfixed && e.rightArity >= kArityUnfixed ? 0 : std::max(0, e.arity - e.rightArity);
    const TermNode* c = node->child;
    if (left > 0) {
        if (left >= 2 || right == 0) {
            append('(');
            c = printChildren(c, left, nullptr);
            append(')');
        } else {
            if (!out_.empty()) append(' ');
            c = printChildren(c, 1, node);
            append(' ');
        }
    }
    printName(node);
    if (right > 0) {
        if (e.kind == NameKind::Connective || (right == 1 && left > 0)) {
            append(' ');
            printChildren(c, right, node);
            append(' ');
        } else {
            append('(');
            printChildren(c, right, nullptr);
            append(')');
        }
    }
}

void Printer::printBinder(const TermNode* node) {
    printName(node);
    append(' ');
    const TermNode* c = node->child;
    for (bool firstChild = true; c && c->next; c = c->next, firstChild = false) {
        if (!firstChild) append(',');
        print(nullptr, c);
    }
    append(' ');
    print(node, c);
}

void Printer::compact() {
    const std::string& in = out_;
    const int mark = markedPosition_;  // positions compared are those of the text before compaction
    int moved = 0;
    std::string result;
    result.reserve(in.size());
    auto before = [&](std::size_t index) { return mark > 0 && int(index) + 1 < mark; };
    std::size_t i = 0;
    while (i < in.size()) {
        char c = in[i];
        if (c == ' ') {
            std::size_t run = i;
            while (i < in.size() && in[i] == ' ') ++i;
            std::size_t k = i - run;
            bool dropped = i < in.size() && in[i] == ')';
            if (!dropped) result += ' ';
            if (before(run)) moved += int(k) - 1 + (dropped && before(i) ? 1 : 0);
        } else if (c == '(') {
            result += c;
            std::size_t blanks = ++i;
            while (i < in.size() && in[i] == ' ') ++i;
            if (before(blanks - 1)) moved += int(i - blanks);
        } else if (c == ')') {
            result += c;
            std::size_t blanks = ++i;
            std::size_t j = i;
            while (j < in.size() && in[j] == ' ') ++j;
            if (j < in.size() && in[j] == ')') {
                if (before(blanks - 1)) moved += int(j - blanks);
                i = j;
            }
        } else {
            result += c;
            ++i;
        }
    }
    out_ = std::move(result);
    if (mark > 0) markedPosition_ = mark - moved;
}

std::string formulaText(Printer& printer, const TermNode* tree) {
    printer.clear();
    printer.printTree(nullptr, tree);
    printer.compact();
    return printer.text();
}

}  // namespace vtx
