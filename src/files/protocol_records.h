// The records of a protocol: one line with a capital letter, then the
// record's argument lines. What a rule application records ("R"): the rule's
// slot, the numbers of the lines used as its premises up to a 0, the count
// of substitution entries, each entry as three lines (the substituted
// name, escaped; the category the dialog asked for, one raw byte; the
// expression as printed, escaped), and for the marked rule kinds a line of
// 64 letters "a"/"b", the occurrence flags.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/protocol.h"

namespace vtx {

struct SubstitutionEntry {
    std::string name;  // code page 866 text of the substituted name
    std::uint8_t category = 0;
    std::string expression;  // as printed

    bool operator==(const SubstitutionEntry&) const = default;
};

struct RuleRecord {
    int slot = 0;
    std::vector<int> premises;  // line numbers, in premise order
    std::vector<SubstitutionEntry> entries;
    // The marked kinds only: one line of flags per occurrence choice.
    std::vector<OccurrenceFlags> occurrences;

    bool operator==(const RuleRecord&) const = default;
};

struct ProtocolRecord {
    char letter = 0;      // N Z G O A F I D M R S, and P E around a group
    int number = 0;       // "I": the number of the owner line entered
    std::string label;    // "M": the checkpoint label
    RuleRecord rule;      // "R"
    int recordNumber = 0; // 1 for the first record after the end group
    int fileLine = 0;     // the file line of the letter

    bool operator==(const ProtocolRecord&) const = default;
};

inline constexpr std::size_t kMaxCheckpointLabel = 60;

}  // namespace vtx
