// Writing a derivation file: the SaveID of the logic, the two counters of
// temporary names, one group of 14 lines for every line of the derivation
// that is not an axiom (in display order), and the end group, whose text
// says whether protocol records follow. A file on disk is replaced only
// once its new content is complete (AtomicFile); the recording file is
// begun with the same writer and then kept open for its records.
//
// A group: the kind byte (0 ordinary, 1 owner of a subderivation, 2 last of
// its list; raw bytes alone on their line), the printed formula (escaped),
// the gap byte (raw 0 or 1), the line number, the justification text
// (escaped), and the numbers of the nine referenced lines (0 where empty).
#pragma once

#include <string_view>

#include "engine/engine.h"
#include "platform/host_file.h"

namespace vtx {

class FileSystem;

// What follows the end group: nothing (a tree file) or protocol records.
enum class DerivationEnd { Tree, Protocol };

enum class WriteStatus {
    Done,
    // An owner line ends its list (the kinds cannot say so), a line has the
    // number 0 (which marks the end group), or a formula's text is too long
    // for a line: the file would read back as another derivation. Nothing
    // was written.
    NotExpressible,
    NoTemporaryFile,  // the new file could not be made; the old one is untouched
    Failed,           // writing or replacing failed; the old file is untouched
};

struct WriteResult {
    WriteStatus status = WriteStatus::Done;
    int hostError = 0;   // the host's error number, when known
    int lineNumber = 0;  // NotExpressible: the number of the line

    bool ok() const { return status == WriteStatus::Done; }
};

// The first line the format cannot express (an owner line that is the last
// line of its list, a line numbered 0 after the 16-bit counter wrapped), or
// null.
const DerivationLine* unexpressibleLine(const Derivation& derivation);
// The same, and also a line whose formula prints to the printer's limit of
// 255 bytes or more, so that its text may have been cut: the file would
// read back as another formula, or not at all.
const DerivationLine* unexpressibleLine(const Engine& engine);

// Writes the whole derivation into an open file (the header, the groups,
// the end group). False when a write failed.
bool writeDerivationText(HostFile& file, const Engine& engine, DerivationEnd end);

// Save Tree and the start of a recording: the derivation file at `dosPath`
// is replaced as a whole, or left as it was.
WriteResult WriteDerivation(FileSystem& files, std::string_view dosPath, const Engine& engine,
                            DerivationEnd end = DerivationEnd::Tree);

}  // namespace vtx
