// The derivation file reader on any file, with a problem on the screen
// before it. A file that does not read leaves that derivation as it was,
// line for line and counter for counter. A file that reads gives a
// well-formed derivation; saved, it reads again, and saved once more it
// gives the same bytes.
#include "files/derivation_reader.h"
#include "files/derivation_writer.h"
#include "formula/parser.h"
#include "formula/signs.h"
#include "loaded_logic.h"
#include "shell/derivation_check.h"

using namespace vtx;

namespace {

// File/New with one premise and a goal, where the logic has the names.
void setUpProblem(fuzz::LoadedLogic& l) {
    auto parse = [&](std::string_view utf8) {
        return parseFormula(l.fc, utf8ToInternal(utf8), l.fc.symbols.names.currentNameCount, false,
                            SyntacticCategory::Formula)
            .value;
    };
    l.d.clearDerivation();
    l.d.openInitialGap();
    FormulaTree premise = parse("P(a) ∨ Q(a)"), goal = parse("Q(a) ∨ P(a)");
    if (premise && goal) l.d.setUpProblem({premise}, goal);
}

std::variant<StagedDerivation, FileFault> stage(FileSystem& files, const char* name, Engine& engine) {
    HostFile file = files.openForReading(name);
    VTX_FUZZ_CHECK(file.isOpen(), "the file opens");
    NumberedLines lines(file);
    return stageDerivation(lines, engine);
}

std::string bytesOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder scratch;
    const std::string_view bytes = fuzz::bytesOf(data, size);
    scratch.put("input.prt", bytes);
    FileSystem files(scratch.places());
    fuzz::LoadedLogic l(files, fuzz::logicFor(bytes));
    setUpProblem(l);
    const std::string before = l.dump();

    auto staged = stage(files, "input.prt", l.engine);
    if (std::holds_alternative<FileFault>(staged)) {
        VTX_FUZZ_CHECK(l.dump() == before, "a file that does not read leaves the derivation as it was");
        return 0;
    }
    buildDerivation(l.engine, std::get<StagedDerivation>(staged));
    std::string fault = test::derivationFault(l.d);
    VTX_FUZZ_CHECK(fault.empty(), fault.c_str());

    WriteResult saved = WriteDerivation(files, "saved.prt", l.engine);
    if (saved.status == WriteStatus::NotExpressible) return 0;
    VTX_FUZZ_CHECK(saved.ok(), "a derivation that was read is saved");
    const std::string first = bytesOfFile(scratch.file("saved.prt"));
    auto again = stage(files, "saved.prt", l.engine);
    if (auto* f = std::get_if<FileFault>(&again)) VTX_FUZZ_CHECK(false, ("a saved file reads: " + describe(*f)).c_str());
    buildDerivation(l.engine, std::get<StagedDerivation>(again));
    fault = test::derivationFault(l.d);
    VTX_FUZZ_CHECK(fault.empty(), fault.c_str());
    VTX_FUZZ_CHECK(WriteDerivation(files, "saved.prt", l.engine).ok(), "the file read back is saved");
    VTX_FUZZ_CHECK(bytesOfFile(scratch.file("saved.prt")) == first, "saved, read and saved again: the same bytes");
    return 0;
}
