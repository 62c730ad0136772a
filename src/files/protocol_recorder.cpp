#include "files/protocol_recorder.h"

#include "files/derivation_writer.h"
#include "logic/escaped_line.h"
#include "platform/atomic_file.h"
#include "platform/host_file_system.h"

namespace vtx {

namespace {

void line(std::string& out, std::string_view text) {
    out += text;
    out += "\r\n";
}

ProtocolRecord letterRecord(char letter) {
    ProtocolRecord r;
    r.letter = letter;
    return r;
}

std::string letterText(char letter) { return recordText(letterRecord(letter)); }

}  // namespace

std::string recordText(const ProtocolRecord& record) {
    std::string out;
    line(out, std::string_view(&record.letter, 1));
    switch (record.letter) {
        case 'I': line(out, std::to_string(record.number)); break;
        case 'M': line(out, record.label.substr(0, kMaxCheckpointLabel)); break;
        case 'R': {
            const RuleRecord& r = record.rule;
            line(out, std::to_string(r.slot));
            for (int p : r.premises) line(out, std::to_string(p));
            line(out, "0");
            line(out, std::to_string(r.entries.size()));
            for (const SubstitutionEntry& e : r.entries) {
                line(out, escapeLine(e.name));
                line(out, std::string(1, char(e.category)));
                line(out, escapeLine(e.expression));
            }
            for (const OccurrenceFlags& flags : r.occurrences) {
                std::string letters;
                for (bool flag : flags) letters += flag ? 'b' : 'a';
                line(out, letters);
            }
            break;
        }
        default: break;
    }
    return out;
}

bool ProtocolRecorder::start(std::string_view dosPath, Engine& engine) {
    close();
    Derivation& d = engine.derivation;
    failure_ = 0;
    if (unexpressibleLine(engine)) return false;
    // The recording is flushed record by record: it must outlive the program,
    // and waiting for the disk at every new derivation would cost more than
    // the rest of starting one.
    std::string tail = switchRecords();
    int tailRecords = 2;
    const bool written = writeAnew(dosPath, [&](HostFile& out) {
        if (!writeDerivationText(out, engine, DerivationEnd::Protocol)) return false;
        while (d.currentOwner() != &d.derivationRoot && d.leaveSubderivation()) {
            tail += letterText('D');
            ++tailRecords;
        }
        return out.write(tail);
    });
    if (!written) return false;
    stepCounter = 2;
    ++generation_;
    records_ = std::move(tail);
    recordCount_ = tailRecords;
    levelsLeft_ = tailRecords - 2;
    return true;
}

std::string ProtocolRecorder::switchRecords() const {
    return letterText(switches_.generalizeOn ? 'G' : 'O') + letterText(switches_.autoMinimize ? 'A' : 'F');
}

bool ProtocolRecorder::resume(std::string_view dosPath, std::string_view header, std::string records,
                              int recordCount, std::uint16_t steps, std::uint64_t generation) {
    close();
    failure_ = 0;
    if (!writeAnew(dosPath, [&](HostFile& out) { return out.write(header) && out.write(records); })) return false;
    stepCounter = steps;
    generation_ = generation;
    records_ = std::move(records);
    recordCount_ = recordCount;
    levelsLeft_ = 0;
    return true;
}

bool ProtocolRecorder::writeAnew(std::string_view dosPath, const std::function<bool(HostFile&)>& fill) {
    AtomicFile out(files_, dosPath, Naming::WorkingFile);
    if (!out.isOpen()) {
        failure_ = out.commit().hostError;
        return false;
    }
    if (!fill(out.file())) {
        failure_ = out.file().error();
        return false;
    }
    // The file written stays the one recorded into: the name is never
    // opened again, so nothing put there in between is written through.
    ReplaceResult placed = out.commitKeepingOpen(file_);
    if (!placed.ok()) {
        failure_ = placed.hostError;
        return false;
    }
    writeFailed_ = false;
    grouping_ = false;
    recording_ = true;
    return true;
}

void ProtocolRecorder::stop() {
    if (!recording_) return;
    write(letterText('S'));
    close();
}

void ProtocolRecorder::close() {
    if (file_.isOpen() && !file_.close()) writeFailed_ = true;
    file_ = HostFile();
    recording_ = false;
    grouping_ = false;
}

void ProtocolRecorder::write(const std::string& record) {
    if (file_.write(record) && (holding_ || file_.flush())) {
        records_ += record;
        ++recordCount_;
        return;
    }
    stopOnFailure();
}

void ProtocolRecorder::write(ProtocolRecord record) {
    write(recordText(record));
    lastWritten_ = std::move(record);
}

void ProtocolRecorder::flush() {
    if (!file_.isOpen() || file_.flush()) return;
    stopOnFailure();
}

void ProtocolRecorder::stopOnFailure() {
    writeFailed_ = true;
    failure_ = file_.error();
    close();
}

void ProtocolRecorder::counted(std::string_view letter) {
    if (recording_) write(letterRecord(letter[0]));
    ++stepCounter;
}

void ProtocolRecorder::entered(int lineNumber) {
    if (!recording_) return;
    ProtocolRecord r = letterRecord('I');
    r.number = lineNumber;
    write(std::move(r));
}

void ProtocolRecorder::left() {
    if (recording_) write(letterRecord('D'));
}

void ProtocolRecorder::checkpoint(std::string_view label) {
    if (!recording_) return;
    ProtocolRecord r = letterRecord('M');
    r.label = std::string(label);
    write(std::move(r));
    ++stepCounter;
}

void ProtocolRecorder::applied(const RuleRecord& record) {
    if (!recording_) return;
    ProtocolRecord r = letterRecord('R');
    r.rule = record;
    write(std::move(r));
    if (!grouping_) ++stepCounter;
}

void ProtocolRecorder::groupBegan() {
    if (!recording_ || grouping_) return;
    write(letterRecord('P'));
    ++stepCounter;
    grouping_ = true;
}

void ProtocolRecorder::groupEnded() {
    if (!grouping_) return;
    grouping_ = false;
    if (recording_) write(letterRecord('E'));
}

}  // namespace vtx
