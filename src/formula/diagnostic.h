// Errors as data: a numbered error of the message table and where it was
// met — a file and line, a record of a protocol, a rule section of a logic
// file, or nowhere in particular. Operations return or collect diagnostics;
// the shell turns one into the error box (reportDiagnostic), the tools print
// them, and a replay or a batch check gathers them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formula/errors.h"

namespace vtx {

struct Where {
    enum class Kind { Nowhere, FileLine, ProtocolRecord, RuleSection };
    Kind kind = Kind::Nowhere;
    std::string file;     // FileLine
    int line = 0;         // FileLine: counted from 1
    int record = 0;       // ProtocolRecord: counted from 1
    std::string section;  // RuleSection: the section's header line

    static Where fileLine(std::string file, int line) { return {Kind::FileLine, std::move(file), line, 0, {}}; }
    static Where protocolRecord(int record) { return {Kind::ProtocolRecord, {}, 0, record, {}}; }
    static Where ruleSection(std::string header) { return {Kind::RuleSection, {}, 0, 0, std::move(header)}; }

    bool operator==(const Where&) const = default;
};

struct Diagnostic {
    Diagnostic() = default;
    explicit Diagnostic(int code, Where where = {}) : code(code), where(std::move(where)) {}

    int code = 0;  // 1..34, an error of the message table
    Where where;

    // The message of the table (code page 866).
    std::string_view text() const { return errorMessage(code); }

    bool operator==(const Diagnostic&) const = default;
};

// The error pending in the error state, taken out of it (the state is clear
// afterwards); none when no error is pending.
inline std::optional<Diagnostic> takePending(ErrorState& errors, Where where = {}) {
    if (!errors.pending()) return std::nullopt;
    Diagnostic d{errors.errorCode, std::move(where)};
    errors.clear();
    return d;
}

using Diagnostics = std::vector<Diagnostic>;

}  // namespace vtx
