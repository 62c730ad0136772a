#include "tools/kernel_check.h"

#include <algorithm>

#include "engine/session.h"
#include "files/kernel_tree.h"
#include "formula/parser.h"
#include "formula/signs.h"
#include "tools/derivation_check.h"
#include "tools/json_text.h"
#include "tools/tool_texts.h"

namespace vtx {

namespace {

KernelSummary summarise(Session& session, const ProofTree& tree) {
    Verdict v = checkProofTree(kernelLogicOf(session.engine), tree);
    KernelSummary k;
    k.status = std::string(verdictName(v.status()));
    k.openGoals = v.openGoals();
    if (const KernelFault* f = v.firstFault()) {
        k.line = f->line;
        k.error = f->error();
        k.code = std::string(f->code());
        k.message = f->describe();
    }
    Printer& printer = session.fc.printer;
    for (const TermNode* p : v.premises()) k.premises.push_back(formulaUtf8(printer, p));
    if (v.goal()) k.goals.push_back(formulaUtf8(printer, v.goal()));
    for (const TermNode* d : v.derived()) k.derived.push_back(formulaUtf8(printer, d));
    return k;
}

// The file's formula texts as the printer writes them, so that the
// problem the file states and the one the tree states compare whatever
// blanks the file has; a text that does not parse stays as it is.
std::vector<std::string> printedAgain(Session& session, const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (const std::string& text : texts) {
        Heap::Mark mark = session.heap.mark();
        std::uint16_t region = session.fc.symbols.names.currentNameCount;
        FormulaTree t =
            parseFormula(session.fc, utf8ToInternal(text), region, true, SyntacticCategory::Formula).value;
        out.push_back(t ? formulaUtf8(session.fc.printer, t) : text);
        session.heap.release(mark);
    }
    return out;
}

}  // namespace

KernelSummary kernelCheckStaged(Session& session, const StagedDerivation& staged) {
    StagedProofTree tree(session.engine, staged);
    return summarise(session, tree.tree());
}

KernelSummary kernelCheckDerivation(Session& session) {
    return summarise(session, proofTreeOf(session.derivation, session.fc.symbols));
}

void judgeTreeByKernel(Session& session, const StagedDerivation& staged, FileCheck& check) {
    check.kernel = kernelCheckStaged(session, staged);
    check.kernel.withoutProtocol = true;
    check.premises = check.kernel.premises;
    check.goals = check.kernel.goals;
    check.openGoals = check.kernel.openGoals;
    if (check.kernel.status == "complete") check.status = FileCheck::Status::Complete;
    else if (check.kernel.status == "open") check.status = FileCheck::Status::Open;
    else check.status = FileCheck::Status::Refused;
}

void crossCheckByKernel(Session& session, FileCheck& check) {
    check.kernel = kernelCheckDerivation(session);
    const char* replay = check.status == FileCheck::Status::Complete ? "complete" : "open";
    bool agree = check.kernel.status == replay && check.kernel.openGoals == check.openGoals;
    auto within = [](const std::vector<std::string>& some, const std::vector<std::string>& all) {
        return std::all_of(some.begin(), some.end(),
                           [&](const std::string& s) { return std::find(all.begin(), all.end(), s) != all.end(); });
    };
    bool sameProblem = within(check.kernel.premises, printedAgain(session, check.premises)) &&
                       within(printedAgain(session, check.goals), check.kernel.derived);
    if (agree && !sameProblem) {
        check.status = FileCheck::Status::Disagreement;
        check.message = std::string("replay ") + replay + ", kernel " + check.kernel.status +
                        ": the tree states another problem than the file";
        return;
    }
    if (agree) return;
    check.status = FileCheck::Status::Disagreement;
    check.message = std::string("replay ") + replay + ", kernel " +
                    (check.kernel.status == "refused" ? refusalText(check.kernel) : check.kernel.status);
}

std::string refusalText(const KernelSummary& k) {
    std::string why = k.message.substr(k.message.find(": ") + 2);
    std::string head = "refused at line " + std::to_string(k.line) + ": ";
    if (!k.error) return head + why;
    return head + "error " + std::to_string(k.error) + " " + errorText(k.error) + " (" + why + ")";
}

std::string kernelJson(const KernelSummary& k) {
    if (k.status.empty()) return "null";
    std::string fault = "null";
    if (k.line)
        fault = "{\"line\": " + std::to_string(k.line) + ", \"code\": " + (k.error ? std::to_string(k.error) : "null") +
                ", \"kind\": " + jsonString(k.code) + ", \"message\": " + jsonString(k.message) + "}";
    return "{\"status\": " + jsonString(k.status) + ", \"open_goals\": " + jsonNumbers(k.openGoals) + ", \"refused\": " + fault +
           ", \"premises\": " + jsonStrings(k.premises) + ", \"goals\": " + jsonStrings(k.goals) + "}";
}

}  // namespace vtx
