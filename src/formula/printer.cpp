#include "formula/printer.h"

#include "formula/names.h"

namespace vtx {

void Printer::append(char c) {
    if (length_ < kMaxText) buffer_[length_++] = c;
}

// Names are a few bytes: a loop, not a call of memmove.
void Printer::append(std::string_view s) {
    const std::size_t n = std::min(s.size(), kMaxText - length_);
    for (std::size_t i = 0; i < n; ++i) buffer_[length_ + i] = s[i];
    length_ += n;
}

void Printer::replaceLast(char c) {
    if (length_ > 0) buffer_[length_ - 1] = c;
}

void Printer::printTree(const TermNode* parent, const TermNode* node, const TermNode* marked) {
    marked_ = marked;
    print(parent, node);
}

void Printer::printList(const TermNode* first, const TermNode* marked) {
    if (!first) return;
    marked_ = marked;
    for (const TermNode* n = first; n; n = n->next) {
        bool meaningless = n->name->kind == NameKind::NoMeaning;
        if (meaningless) replaceLast(' ');
        print(nullptr, n);
        append(meaningless ? ' ' : ';');
    }
    replaceLast(' ');
}

// Operators of one priority group to the right, so a compound left operand
// of that priority needs its brackets too.
void Printer::print(const TermNode* parent, const TermNode* node, bool leftOperand) {
    if (!node) return;
    bool weaker = parent && node->child && (node->name->priority < parent->name->priority ||
                                  (leftOperand && node->name->priority == parent->name->priority));
    bool brackets = parent && (node->bracketed || weaker);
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
    if (node == marked_) markedPosition_ = int(length_) + 1;
    const NameEntry& e = *node->name;
    if (aliasView() && e.alias != 0 && aliasText) append(aliasText(e.alias));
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
            if (length_ > 0) append(' ');
            print(node, c, true);
            if (c) c = c->next;
            append(' ');
        }
    }
    printName(node);
    if (right > 0) {
        // Several arguments after a connective go in brackets as a
        // function's do: bare, "¬0 A ∧ B,C" would read back otherwise.
        if ((e.kind == NameKind::Connective && right == 1) || (right == 1 && left > 0)) {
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
        // A compound argument before the last is bracketed: bare, its
        // operator would gather the arguments after it when read back.
        if (c->child) append('(');
        print(nullptr, c);
        if (c->child) append(')');
    }
    append(' ');
    print(node, c);
}

// Compaction never lengthens the text, so it rewrites the buffer in place.
void Printer::compact() {
    const std::size_t n = length_;
    const int mark = markedPosition_;  // positions compared are those before compaction
    int moved = 0;
    auto before = [&](std::size_t index) { return mark > 0 && int(index) + 1 < mark; };
    auto blanksFrom = [&](std::size_t i) {
        while (i < n && buffer_[i] == ' ') ++i;
        return i;
    };
    std::size_t out = 0;
    std::size_t i = 0;
    while (i < n) {
        char c = buffer_[i];
        if (c == ' ') {
            std::size_t end = blanksFrom(i);
            bool dropped = end < n && buffer_[end] == ')';
            if (!dropped) buffer_[out++] = ' ';
            if (before(i)) moved += int(end - i) - 1 + (dropped && before(end) ? 1 : 0);
            i = end;
        } else if (c == '(') {
            buffer_[out++] = c;
            std::size_t end = blanksFrom(i + 1);
            if (before(i)) moved += int(end - i - 1);
            i = end;
        } else if (c == ')') {
            buffer_[out++] = c;
            std::size_t end = blanksFrom(i + 1);
            if (end < n && buffer_[end] == ')') {
                if (before(i)) moved += int(end - i - 1);
                i = end;
            } else {
                ++i;
            }
        } else {
            buffer_[out++] = c;
            ++i;
        }
    }
    length_ = out;
    if (mark > 0) markedPosition_ = mark - moved;
}

std::string formulaText(Printer& printer, const TermNode* tree) {
    printer.clear();
    printer.printTree(nullptr, tree);
    printer.compact();
    return std::string(printer.text());
}

std::string plainFormulaText(Printer& printer, const TermNode* tree) {
    const Switches* shown = printer.switches;
    printer.switches = nullptr;
    std::string text = formulaText(printer, tree);
    printer.switches = shown;
    // Brackets written around a whole formula are not shown, but they go
    // with it where a rule puts it into another one; the file keeps them so
    // that it reads back as it was.
    return tree && tree->bracketed ? "(" + text + ")" : text;
}

}  // namespace vtx
