// Derivation files written from the format alone, as someone crafting a
// file by hand would: the line groups as literal rows (kind, formula in
// UTF-8, gap, number, justification, references), then the protocol
// records line by line.
#pragma once

#include <string>
#include <vector>

#include "logic/escaped_line.h"
#include "formula/signs.h"

namespace vtx::testing {

struct CraftedGroup {
    int kind;  // 0 ordinary, 1 owner, 2 last of its list
    std::string formula;
    bool gap;
    int number;
    std::string justification;
    std::vector<int> refs;
};

inline std::string craftedFile(const std::string& saveId, const std::vector<CraftedGroup>& groups,
                               const std::vector<std::string>& protocol) {
    std::string out = saveId + "\r\n0\r\n0\r\n";
    auto group = [&](int kind, const std::string& formula, bool gap, int number, const std::string& justification,
                     std::vector<int> refs) {
        refs.resize(9, 0);
        out += std::string(1, char(kind)) + "\r\n" + formula + "\r\n" + std::string(1, char(gap ? 1 : 0)) + "\r\n" +
               std::to_string(number) + "\r\n" + justification + "\r\n";
        for (int r : refs) out += std::to_string(r) + "\r\n";
    };
    for (const CraftedGroup& g : groups)
        group(g.kind, escapeLine(utf8ToInternal(g.formula, true)), g.gap, g.number, g.justification, g.refs);
    group(0, protocol.empty() ? " " : "protocol", false, 0, "", {});
    for (const std::string& record : protocol) out += escapeLine(utf8ToInternal(record, true)) + "\r\n";
    return out;
}

// A bare problem's rows: premises ("premise") and goals (any other text),
// each goal after a gap of its own, at the top level, numbered from 1.
inline std::vector<CraftedGroup> problemRows(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::vector<CraftedGroup> groups;
    int number = 1;
    for (const auto& [what, formula] : rows) {
        if (what == "premise") {
            groups.push_back({0, formula, false, number++, "premise", {}});
            continue;
        }
        groups.push_back({0, "⊢", true, number++, "", {}});
        groups.push_back({0, formula, false, number++, "", {}});
    }
    if (!groups.empty()) groups.back().kind = 2;
    return groups;
}

}  // namespace vtx::testing
