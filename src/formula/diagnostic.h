// Errors as data: a numbered error of the message table and where it was
// met — a file and line, a record of a protocol, a rule section of a logic
// file, or nowhere in particular, and for a parse the offset in the text.
// Operations return or collect diagnostics (an operation with a value
// returns a Result); the shell turns one into the error box
// (reportDiagnostic), the tools print them, and a replay or a batch check
// gathers them.
#pragma once

#include <cstddef>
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

    // A fault found by a parse: the byte offset in the parsed text of the
    // token the parse stopped at (the text's length when the fault lies at
    // its end), for putting the cursor there.
    static Diagnostic atOffset(int code, std::size_t offset) {
        Diagnostic d{code};
        d.offset = offset;
        return d;
    }

    int code = 0;  // 1..34, an error of the message table
    Where where;
    std::optional<std::size_t> offset;

    // The message of the table (code page 866).
    std::string_view text() const { return errorMessage(code); }

    bool operator==(const Diagnostic&) const = default;
};

// What an operation that can fail gives back: its value, or the diagnostic
// of the fault that stopped it, and then the value is T's empty one (null,
// 0, false). An operation without a value returns std::optional<Diagnostic>.
template <class T>
struct Result {
    Result(T value = T{}) : value(value) {}
    static Result failed(Diagnostic d) {
        Result r;
        r.error = std::move(d);
        return r;
    }

    T value;
    std::optional<Diagnostic> error;
};

using Diagnostics = std::vector<Diagnostic>;

}  // namespace vtx
