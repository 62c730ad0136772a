#include "search/value_candidates.h"

#include <algorithm>
#include <set>

#include "search/sequent.h"

namespace vtx {

namespace {

bool isFormulaNode(const TermNode* t) {
    NameKind k = t->name ? t->name->kind : NameKind::NoMeaning;
    return k == NameKind::Predicate || k == NameKind::Connective || k == NameKind::Quantifier;
}

bool isTermNode(const TermNode* t) {
    NameKind k = t->name ? t->name->kind : NameKind::NoMeaning;
    return k == NameKind::Function || k == NameKind::IndivVar || k == NameKind::TempVar;
}

int size(const TermNode* t) {
    int n = 1;
    for (const TermNode* c = t->child; c; c = c->next) n += size(c);
    return n;
}

bool hasBoundLeaf(const TermNode* t) {
    if (!t->free) return true;
    for (const TermNode* c = t->child; c; c = c->next)
        if (hasBoundLeaf(c)) return true;
    return false;
}

struct Collector {
    FormulaContext& fc;
    std::vector<std::pair<int, std::string>> formulas, terms;
    std::set<std::string> variableNames;  // every individual variable written, bound or free
    std::vector<std::string> freeVariables;

    void add(std::vector<std::pair<int, std::string>>& to, const TermNode* t) {
        std::string text = lineText(fc, t);
        for (auto& [n, s] : to)
            if (s == text) return;
        to.emplace_back(size(t), text);
    }

    // Formulas are taken outside quantifiers only: inside one a subformula
    // would bring its bound variable out free.
    void walk(const TermNode* t, bool underQuantifier) {
        if (t->name && t->name->kind == NameKind::IndivVar) {
            std::string name(t->name->text.view());
            variableNames.insert(name);
            if (t->free && std::find(freeVariables.begin(), freeVariables.end(), name) == freeVariables.end())
                freeVariables.push_back(name);
        }
        if (isFormulaNode(t) && !underQuantifier) add(formulas, t);
        if (isTermNode(t) && !hasBoundLeaf(t)) add(terms, t);
        bool quantifier = t->name && t->name->kind == NameKind::Quantifier;
        for (const TermNode* c = t->child; c; c = c->next) walk(c, underQuantifier || quantifier);
    }
};

std::vector<std::string> bySize(std::vector<std::pair<int, std::string>> v) {
    std::stable_sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& [n, s] : v) out.push_back(s);
    return out;
}

// A variable name the problem does not use: the letters that begin
// individual variables, then the same with a digit.
std::string freshVariable(const SymbolTable& symbols, const std::set<std::string>& used) {
    std::vector<char> letters;
    for (int c = 'a'; c <= 'z'; ++c)
        if (symbols.charClass[std::size_t(c)] == NameKind::IndivVar) letters.push_back(char(c));
    for (int c = 'A'; c <= 'Z'; ++c)
        if (symbols.charClass[std::size_t(c)] == NameKind::IndivVar) letters.push_back(char(c));
    for (char l : letters)
        if (!used.count(std::string(1, l))) return std::string(1, l);
    for (int digit = 1; digit <= 9; ++digit)
        for (char l : letters) {
            std::string name = std::string(1, l) + char('0' + digit);
            if (!used.count(name)) return name;
        }
    return {};
}

}  // namespace

std::vector<std::string> ValueCandidates::forCategory(std::uint8_t category, std::size_t limit) const {
    std::vector<std::string> out;
    auto take = [&](const std::vector<std::string>& from) {
        for (const std::string& s : from)
            if (out.size() < limit && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    };
    switch (SyntacticCategory(category)) {
        case SyntacticCategory::Formula:
            take(formulas);
            break;
        case SyntacticCategory::Term:
            take(terms);
            if (!freshVariable.empty()) take({freshVariable});
            break;
        case SyntacticCategory::IndivOrTempVar:
        case SyntacticCategory::IndivVarOnly:
            if (!freshVariable.empty()) take({freshVariable});
            take(variables);
            break;
        default:
            break;
    }
    return out;
}

ValueCandidates valueCandidates(Session& session) {
    Collector c{session.fc, {}, {}, {}, {}};
    for (DerivationLine* l : linesInReach(session.derivation)) c.walk(l->formula, false);
    if (const DerivationLine* goal = session.derivation.currentOwner()->lastChild) c.walk(goal->formula, false);
    ValueCandidates v;
    v.formulas = bySize(c.formulas);
    v.terms = bySize(c.terms);
    v.variables = c.freeVariables;
    v.freshVariable = freshVariable(session.fc.symbols, c.variableNames);
    return v;
}

}  // namespace vtx
