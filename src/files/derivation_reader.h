// Reading a derivation file in two steps, so that a damaged file never
// leaves a half-read derivation: first the whole file up to its end group is
// read and checked into a staged form (every number, byte and formula,
// the nesting and every reference) while the derivation stays as it is;
// only a file that passed is then built into the derivation, which is
// cleared down to its axioms first.
//
// The two questions of opening a file — whether to read a file written in
// another logic, and whether to start the protocol after it — belong to
// whoever opens the file; the reader asks them through OpenDecisions.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/engine.h"
#include "files/numbered_lines.h"

namespace vtx {

// One line group as the file holds it.
struct StagedGroup {
    std::uint8_t kind = 0;  // 0 ordinary, 1 owner, 2 last of its list
    std::string formula;    // decoded text: printed formula or marker text
    std::uint8_t gap = 0;
    std::uint16_t number = 0;
    std::string justification;
    std::array<int, kMaxReferences> refs{};
    int fileLine = 0;  // the file line of its kind byte
};

struct StagedDerivation {
    std::string saveId;
    std::uint16_t tempVarCounter = 0;
    std::uint16_t tempFunctionCounter = 0;
    std::vector<StagedGroup> groups;
    bool protocolFollows = false;
};

enum class FileFaultKind {
    Truncated,              // the file ends inside the header or a group, or has no end group
    BadKind,                // a group kind that is not the byte 0, 1 or 2
    BadGap,                 // a gap that is not the byte 0 or 1, or marks a line other than the turnstile
    BadNumber,              // a counter, line number or reference that is no number in range
    JustificationTooLong,   // more than 10 characters
    AxiomInFile,            // axioms come from the logic, never from a file
    FormulaRejected,        // the parser rejects the formula (error holds its error number)
    FormulaNotKept,         // the formula reads, but would not read back as itself once saved
    NumberUsedTwice,        // two lines with one number
    ReferenceToLaterLine,   // a reference to a line that comes only later in the file
    ReferenceToNoLine,      // a reference to a number that no line has
    EmptySubderivation,     // an owner line without a line after it
    UnclosedSubderivation,  // the end group comes inside a subderivation
};

struct FileFault {
    FileFaultKind kind = FileFaultKind::Truncated;
    int fileLine = 0;  // the line of the file the fault is on
    int error = 0;     // FormulaRejected: the parser's error number
};

// An English description for logs and tools, naming the file line.
std::string describe(const FileFault& fault);

// Reads and checks the file from its first line to its end group; after a
// success the lines read so far end with the end group (a protocol may
// follow). The engine is only consulted: the formulas are parsed against
// the logic's names as they will be once the derivation is cleared, and
// every trace of that is taken back.
std::variant<StagedDerivation, FileFault> stageDerivation(NumberedLines& lines, Engine& engine);

// The same, asked as soon as the header is read whether a file written in
// another logic (another SaveID) is to be read at all: its formulas may not
// parse in this one. False leaves the rest of the file unread.
struct OtherLogicDeclined {};
std::variant<StagedDerivation, FileFault, OtherLogicDeclined> stageDerivation(
    NumberedLines& lines, Engine& engine, const std::function<bool(std::string_view saveId)>& readOtherLogic);

// Whether the file was written in another logic (its SaveID differs).
bool fromOtherLogic(const StagedDerivation& staged, const Engine& engine);

// Clears the derivation down to its axioms and builds the staged lines
// into it: first-line mode for the first line of a derivation without
// lines and of every subderivation, append mode otherwise; references by
// number; lineCounter one above the largest number. Every line but the
// premises, gap lines and goals of the top level is built unverified: no
// rule application here derived it.
void buildDerivation(Engine& engine, const StagedDerivation& staged);

class OpenDecisions {
public:
    virtual ~OpenDecisions() = default;
    // "Протокол записан в системе " + saveId + ". Читать?"
    virtual bool readOtherLogic(std::string_view saveId) = 0;
    // "После данных есть протокол.Запустить его ?"
    virtual bool startProtocol() = 0;
};

struct ReadOutcome {
    enum class Status { Read, Declined, Fault };
    Status status = Status::Read;
    FileFault fault;
    // A protocol follows and is to be replayed: the lines go on with it.
    bool replay = false;
};

// The reader of File/Open, Undo and Redo: stage, ask, build, ask.
ReadOutcome ReadDerivation(NumberedLines& lines, Engine& engine, OpenDecisions& decisions);

}  // namespace vtx
