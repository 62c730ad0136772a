// A small logic shared by the formula tests: x, y, z individual variables; P a
// predicate 1/1 and Q one 2/2; f a function not yet fixed; & and ⊃
// connectives 2/1 with priorities 20 and 21; ¬ a connective 1/1; ∀ a
// quantifier of rightArity 2 and ∃ one of any number of variables; A, B
// metaformulas; t, s metaterms; T temporary variables; g temporary
// functions; $ a local substitution; H a hole. Texts are written in UTF-8
// and turned into the program's bytes by T().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formula/context.h"
#include "formula/parser.h"
#include "formula/signs.h"

namespace vtx::testing {

inline std::string T(std::string_view utf8) { return utf8ToInternal(utf8); }

struct ExampleLogic {
    ErrorState errors;
    Heap heap;
    FormulaContext fc;
    std::vector<int> reported;  // errors shown at once
    NameEntry missing;          // what entry() gives for a name not in the table

    explicit ExampleLogic(std::size_t heapCapacity = Heap::kDefaultCapacity)
        : heap(errors, heapCapacity), fc(errors, heap) {
        errors.showNow = [this](int n) { reported.push_back(n); };
        SymbolTable& st = fc.symbols;
        for (char c : std::string_view("xyz")) cls(c, NameKind::IndivVar);
        cls('P', NameKind::Predicate);
        cls('Q', NameKind::Predicate);
        cls('f', NameKind::Function);
        cls('&', NameKind::Connective);
        cls('A', NameKind::MetaFormula);
        cls('B', NameKind::MetaFormula);
        cls('t', NameKind::MetaTerm);
        cls('s', NameKind::MetaTerm);
        cls('T', NameKind::TempVar);
        cls('g', NameKind::TempFunction);
        cls('H', NameKind::GlobalSubst);
        symbolCls(U'⊃', NameKind::Connective);
        symbolCls(U'¬', NameKind::Connective);
        symbolCls(U'∀', NameKind::Quantifier);
        symbolCls(U'∃', NameKind::Quantifier);
        cls('$', NameKind::LocalSubst);
        st.tempVarLetter = 'T';
        st.tempFunctionLetter = 'g';
        declare("P", NameKind::Predicate, 1, 1, 40);
        declare("Q", NameKind::Predicate, 2, 2, 40);
        declare("f", NameKind::Function, kArityUnfixed, kArityUnfixed, 50);
        declare("&", NameKind::Connective, 2, 1, 20);
        declare("⊃", NameKind::Connective, 2, 1, 21);
        declare("¬", NameKind::Connective, 1, 1, 30);
        declare("∀", NameKind::Quantifier, 2, 2, 20);
        declare("∃", NameKind::Quantifier, 100, 100, 20);
        st.names.ruleNameCount = st.names.logicNameCount;
        st.names.axiomNameCount = st.names.logicNameCount;
        st.resetCurrentNames(st.names.logicNameCount);
    }

    void cls(char c, NameKind k) { fc.symbols.charClass[std::uint8_t(c)] = k; }
    void symbolCls(char32_t sign, NameKind k) { fc.symbols.charClass[256 + *symbolCodeForSign(sign)] = k; }

    // A line of the logic's name table.
    void declare(std::string_view utf8, NameKind kind, std::uint16_t arity, std::uint16_t right,
                 std::uint16_t priority) {
        NameTable& t = fc.symbols.names;
        NameEntry& e = t[++t.logicNameCount];
        e = NameEntry{};
        e.text = NameText::of(T(utf8));
        e.kind = kind;
        e.arity = arity;
        e.rightArity = right;
        e.priority = priority;
    }

    std::uint16_t& current() { return fc.symbols.names.currentNameCount; }

    // The fault of the last parse() or term(); none after one that succeeded.
    std::optional<Diagnostic> parseFault;
    int parseError() const { return parseFault ? parseFault->code : 0; }

    FormulaTree parse(std::string_view utf8, SyntacticCategory c = SyntacticCategory::Formula,
                      bool allowTemporary = true) {
        Result<FormulaTree> parsed = parseFormula(fc, T(utf8), current(), allowTemporary, c);
        parseFault = parsed.error;
        return parsed.value;
    }

    FormulaTree term(std::string_view utf8) { return parse(utf8, SyntacticCategory::Term); }

    NameEntry& entry(std::string_view utf8) {
        NameTable& t = fc.symbols.names;
        NameText key = NameText::of(T(utf8));
        for (int i = 1; i <= t.currentNameCount; ++i)
            if (t[i].text == key && !t[i].withdrawn) return t[i];
        missing = NameEntry{};
        return missing;
    }
};

// The error of a returned diagnostic; 0 for none.
inline int errorOf(const std::optional<Diagnostic>& d) { return d ? d->code : 0; }

// The shape of a tree: name(children), {…} around a bracketed node, ! after
// a bound leaf, in UTF-8.
inline std::string shape(const TermNode* n) {
    if (!n) return "-";
    std::string s = internalToUtf8(n->name->text.view());
    if (!n->child && !n->free) s += '!';
    if (n->child) {
        s += '(';
        for (const TermNode* c = n->child; c; c = c->next) {
            if (c != n->child) s += ',';
            s += shape(c);
        }
        s += ')';
    }
    return n->bracketed ? "{" + s + "}" : s;
}

}  // namespace vtx::testing
