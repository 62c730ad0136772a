#include "search/temporaries.h"

#include <algorithm>

namespace vtx {

namespace {

constexpr char kSymbolPrefix = char(0xFF);

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The names of a text as the parser cuts them: one character or special
// symbol, and the digits after it.
template <class Visit>
void eachName(const std::string& text, Visit visit) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i + (text[i] == kSymbolPrefix ? 2 : 1);
        while (end < text.size() && isDigit(text[end])) ++end;
        end = std::min(end, text.size());
        visit(i, end);
        i = end;
    }
}

NameEntry* findName(Session& session, const std::string& text, NameKind kind) {
    NameTable& names = session.fc.symbols.names;
    for (int i = 1; i <= names.currentNameCount; ++i)
        if (names[i].kind == kind && !names[i].withdrawn && names[i].text.view() == text) return &names[i];
    return nullptr;
}

}  // namespace

bool mentions(const std::string& text, const std::string& name) {
    bool found = false;
    eachName(text, [&](std::size_t a, std::size_t b) { found = found || text.compare(a, b - a, name) == 0; });
    return found;
}

std::string renamed(const std::string& text, const std::map<std::string, std::string>& names) {
    if (names.empty()) return text;
    std::string out;
    eachName(text, [&](std::size_t a, std::size_t b) {
        std::string name = text.substr(a, b - a);
        auto it = names.find(name);
        out += it == names.end() ? name : it->second;
    });
    return out;
}

std::vector<NameEntry*> temporariesIn(Session& session, const std::vector<std::string>& texts) {
    std::vector<NameEntry*> out;
    NameTable& names = session.fc.symbols.names;
    for (int i = names.ruleNameCount + 1; i <= names.currentNameCount; ++i) {
        NameEntry& n = names[i];
        if (n.kind != NameKind::TempVar || n.withdrawn) continue;
        std::string name(n.text.view());
        if (std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return mentions(t, name); }))
            out.push_back(&n);
    }
    return out;
}

TemporaryBirths birthsOf(Session& session, const std::vector<NameEntry*>& temporaries) {
    const TemporaryAges& ages = session.derivation.temporaries;
    TemporaryBirths out;
    int oldest = -1;
    for (NameEntry* t : temporaries) {
        int birth = ages.birthOf(t);
        if (birth != TemporaryAges::kUnknown && (oldest < 0 || birth < oldest)) oldest = birth;
    }
    if (oldest < 0) return out;
    for (const NameEntry* v : ages.youngerEigenvariables(oldest)) out.eigenvariables.emplace_back(v->text.view());
    for (NameEntry* t : temporaries) {
        int birth = ages.birthOf(t);
        if (birth != TemporaryAges::kUnknown) out.births[std::string(t->text.view())] = birth - oldest;
    }
    return out;
}

void restoreBirths(Session& session, const TemporaryBirths& births) {
    TemporaryAges& ages = session.derivation.temporaries;
    const int count = int(births.eigenvariables.size());
    for (int i = 0; i <= count; ++i) {
        std::vector<const NameEntry*> born;
        for (const auto& [name, birth] : births.births)
            if (std::min(birth, count) == i)
                if (NameEntry* t = findName(session, name, NameKind::TempVar)) born.push_back(t);
        std::vector<const NameEntry*> introduced;
        if (i < count) {
            NameTable& names = session.fc.symbols.names;
            Result<int> index = session.fc.symbols.lookupName(births.eigenvariables[std::size_t(i)],
                                                              NameKind::IndivVar, names.currentNameCount);
            if (!index.error && index.value > 0) introduced.push_back(&names[index.value]);
        }
        ages.applied(introduced, born);
    }
}

}  // namespace vtx
