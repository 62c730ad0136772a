// Reading the protocol records that follow the end group of a derivation
// file. Each record is read whole before anything is done with it — for
// "R" the rule number, the premise numbers up to the 0, the count, three
// lines per entry and the letter line where one follows — so a record that
// fails when it is executed never makes the rest of its lines be taken for
// further records. A record that cannot be read whole is a fault naming the
// record and the file line; the protocol cannot be followed past it.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "files/numbered_lines.h"
#include "files/protocol_records.h"

namespace vtx {

enum class RecordFaultKind {
    Truncated,      // the file ends inside a record
    BadNumber,      // a rule, line or count that is no number in range
    BadCategory,    // a category line that is not one byte 0..8
    BadLetterLine,  // an occurrence line that is not 64 letters "a"/"b"
};

struct RecordFault {
    RecordFaultKind kind = RecordFaultKind::Truncated;
    int recordNumber = 0;
    int fileLine = 0;
};

std::string describe(const RecordFault& fault);

// The end of the protocol: an "S" record, or the end of the file.
struct ProtocolEnd {
    bool stopRecord = false;  // an "S" ended it (a copy of a live recording has none)
    int recordNumber = 0;
};

using ProtocolItem = std::variant<ProtocolRecord, ProtocolEnd, RecordFault>;

class ProtocolReader {
public:
    // Reads on from where the derivation file reader stopped.
    explicit ProtocolReader(NumberedLines& lines) : lines_(lines) {}
    // Reads on after `records` records taken some other way.
    ProtocolReader(NumberedLines& lines, int records) : lines_(lines), records_(records) {}

    // The next whole record. After an end or a fault every further call
    // gives the same again.
    ProtocolItem next();

private:
    ProtocolItem read();
    bool readLine(std::string& line);
    bool readNumber(int& value, int max);
    RecordFault fault(RecordFaultKind kind, int fileLine) const { return {kind, records_, fileLine}; }

    NumberedLines& lines_;
    int records_ = 0;
    std::optional<ProtocolItem> final_;
    std::optional<RecordFault> pending_;
};

}  // namespace vtx
