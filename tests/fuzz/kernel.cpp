// The kernel against the replay, on any derivation file. A file with a
// protocol is replayed as vtxcheck replays it, and the kernel must judge
// the tree the replay leaves as the replay does: a disagreement is a
// finding. A file without one (the seeds include the samples' finished
// trees, which the fuzzer mutates: formulas, references, justifications,
// nesting) is judged by the kernel alone, and must never bring it down. The
// replayed tree, saved by Save Tree and read back through the file's
// adapter, gets the verdict the engine's adapter gave it.
#include "files/derivation_writer.h"
#include "files/kernel_tree.h"
#include "loaded_logic.h"
#include "tools/derivation_check.h"

using namespace vtx;

namespace {

std::string verdictText(const Verdict& v) {
    std::string out(verdictName(v.status()));
    if (const KernelFault* f = v.firstFault()) out += " " + f->describe();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder scratch;
    const std::string_view bytes = fuzz::bytesOf(data, size);
    scratch.put("input.prt", bytes);
    FileSystem files(scratch.places());
    fuzz::LoadedLogic l(files, fuzz::logicFor(bytes));

    FileCheck check = checkDerivationFile(l, files, scratch.file("input.prt"), true);
    VTX_FUZZ_CHECK(check.status != FileCheck::Status::Disagreement, check.message.c_str());
    bool replayed = (check.status == FileCheck::Status::Complete || check.status == FileCheck::Status::Open) &&
                    !check.kernel.withoutProtocol;
    if (!replayed) return 0;

    const std::string byEngine = verdictText(checkProofTree(kernelLogicOf(l.engine), proofTreeOf(l.d, l.fc.symbols)));
    WriteResult saved = WriteDerivation(files, "tree.prt", l.engine);
    if (saved.status == WriteStatus::NotExpressible) return 0;
    VTX_FUZZ_CHECK(saved.ok(), "the replayed tree is saved");
    HostFile file = files.openForReading("tree.prt");
    VTX_FUZZ_CHECK(file.isOpen(), "the saved tree opens");
    NumberedLines lines(file);
    auto staged = stageDerivation(lines, l.engine);
    VTX_FUZZ_CHECK(std::holds_alternative<StagedDerivation>(staged), "the saved tree reads");
    StagedProofTree tree(l.engine, std::get<StagedDerivation>(staged));
    const std::string byFile = verdictText(checkProofTree(kernelLogicOf(l.engine), tree.tree()));
    VTX_FUZZ_CHECK(byFile == byEngine, ("the saved tree: " + byFile + ", the engine's: " + byEngine).c_str());
    return 0;
}
