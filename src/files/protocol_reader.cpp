#include "files/protocol_reader.h"

#include <charconv>

#include "logic/rules.h"
#include "formula/bindings.h"
#include "logic/escaped_line.h"

namespace vtx {

namespace {

constexpr int kMaxPremiseNumbers = 12;  // the premise table and its end entry
constexpr int kMaxEntries = BindingTable::kCapacity;
constexpr std::uint8_t kLastCategory = bindingKind::NoValue;  // a name that needed no value

bool isRecordLetter(char c) {
    switch (c) {
        case 'N': case 'Z': case 'G': case 'O': case 'A': case 'F': case 'I': case 'D': case 'M': case 'R': case 'S':
        case 'P': case 'E':
            return true;
        default: return false;
    }
}

std::string_view trimEnd(std::string_view s) {
    while (!s.empty() && std::uint8_t(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

std::string describe(const RecordFault& fault) {
    std::string what;
    switch (fault.kind) {
        case RecordFaultKind::Truncated: what = "the protocol ends inside the record"; break;
        case RecordFaultKind::BadNumber: what = "not a number in range"; break;
        case RecordFaultKind::BadCategory: what = "a category that is not one byte 0 to 8"; break;
        case RecordFaultKind::BadLetterLine: what = "an occurrence line that is not 64 letters a or b"; break;
    }
    return "record " + std::to_string(fault.recordNumber) + " (line " + std::to_string(fault.fileLine) + "): " + what;
}

ProtocolItem ProtocolReader::next() {
    if (final_) return *final_;
    ProtocolItem item = read();
    if (!std::holds_alternative<ProtocolRecord>(item)) final_ = item;
    return item;
}

bool ProtocolReader::readLine(std::string& line) {
    if (lines_.next(line, kMaxEscapedLineLength)) return true;
    pending_ = fault(RecordFaultKind::Truncated, lines_.number() + 1);
    return false;
}

bool ProtocolReader::readNumber(int& value, int max) {
    std::string line;
    if (!readLine(line)) return false;
    std::string_view text = trimEnd(line);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty() && value >= 0 && value <= max)
        return true;
    pending_ = fault(RecordFaultKind::BadNumber, lines_.number());
    return false;
}

ProtocolItem ProtocolReader::read() {
    std::string line;
    std::string_view letter;
    // A line that is no record letter is passed over, and the line after it
    // read as a letter line of its own.
    do {
        if (!lines_.next(line)) return ProtocolEnd{false, records_};
        letter = trimEnd(line);
    } while (letter.size() != 1 || !isRecordLetter(letter[0]));
    ++records_;
    ProtocolRecord record;
    record.recordNumber = records_;
    record.fileLine = lines_.number();
    record.letter = letter[0];
    pending_.reset();
    switch (record.letter) {
        case 'S': return ProtocolEnd{true, records_};
        case 'I':
            if (!readNumber(record.number, 65535)) return *pending_;
            break;
        case 'M':
            if (!readLine(record.label)) return *pending_;
            record.label.resize(std::min(record.label.size(), kMaxCheckpointLabel));
            break;
        case 'R': {
            RuleRecord& r = record.rule;
            // The rule number is checked against the table when it is applied.
            if (!readNumber(r.slot, 65535)) return *pending_;
            for (;;) {
                int premise = 0;
                if (!readNumber(premise, 65535)) return *pending_;
                if (premise == 0) break;
                if (int(r.premises.size()) == kMaxPremiseNumbers) return fault(RecordFaultKind::BadNumber, lines_.number());
                r.premises.push_back(premise);
            }
            int count = 0;
            if (!readNumber(count, kMaxEntries)) return *pending_;
            for (int i = 0; i < count; ++i) {
                SubstitutionEntry e;
                std::string name, category, expression;
                if (!readLine(name) || !readLine(category)) return *pending_;
                if (category.size() != 1 || std::uint8_t(category[0]) > kLastCategory)
                    return fault(RecordFaultKind::BadCategory, lines_.number());
                if (!readLine(expression)) return *pending_;
                e.name = unescapeLine(name);
                e.category = std::uint8_t(category[0]);
                e.expression = unescapeLine(expression);
                r.entries.push_back(std::move(e));
            }
            // Letter lines follow only a marked rule, one per occurrence
            // choice; any other record begins with a capital, so a small
            // "a" or "b" says which.
            for (std::string letters; lines_.next(letters);) {
                if (letters.empty() || (letters[0] != 'a' && letters[0] != 'b')) {
                    lines_.unread();
                    break;
                }
                std::string_view flags = trimEnd(letters);
                if (flags.size() != std::size_t(kOccurrenceFlags) ||
                    flags.find_first_not_of("ab") != std::string_view::npos)
                    return fault(RecordFaultKind::BadLetterLine, lines_.number());
                OccurrenceFlags occurrences{};
                for (int i = 0; i < kOccurrenceFlags; ++i) occurrences[std::size_t(i)] = flags[std::size_t(i)] == 'b';
                r.occurrences.push_back(occurrences);
            }
            break;
        }
        default: break;
    }
    return record;
}

}  // namespace vtx
