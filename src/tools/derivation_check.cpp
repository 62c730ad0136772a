#include "tools/derivation_check.h"

#include "engine/session.h"
#include "files/derivation_reader.h"
#include "files/engine_protocol.h"
#include "files/protocol_reader.h"
#include "files/replay_driver.h"
#include "formula/signs.h"
#include "platform/host_file_system.h"
#include "tools/json_text.h"
#include "tools/tool_texts.h"

namespace vtx {

namespace {

std::string utf8(std::string_view internal) { return internalToUtf8(internal); }

// The lines a protocol may start from: premises, gap lines and the goals
// after them, all at the top level and resting on nothing.
bool bareProblem(const StagedDerivation& staged, FileCheck& check) {
    bool afterGap = false;
    for (const StagedGroup& g : staged.groups) {
        bool noRefs = true;
        for (int r : g.refs) noRefs = noRefs && r == 0;
        bool premise = g.justification == "premise" && !g.gap;
        bool gapLine = g.gap && g.justification.empty();
        bool goal = afterGap && !g.gap && g.justification.empty();
        if (g.kind == 1 || !noRefs || !(premise || gapLine || goal)) {
            check.status = FileCheck::Status::Unverified;
            check.fileLine = g.fileLine;
            check.message = "the protocol starts from a derived line (line " + std::to_string(g.number) + ")";
            return false;
        }
        afterGap = gapLine;
    }
    return true;
}

// The sequents of the problem as built, printed as the program prints
// them: each goal with the premises in its reach, those above it.
void stateProblem(Engine& engine, FileCheck& check) {
    std::vector<std::string> premises;
    for (const DerivationLine* l = engine.derivation.derivationRoot.firstChild; l; l = l->next) {
        if (l->gap()) continue;
        std::string text = formulaUtf8(engine.fc.printer, l->formula);
        if (l->justification.text == justification::premise()) {
            premises.push_back(text);
            check.premises.push_back(text);
        } else if (l->prev && l->prev->gap()) {
            check.goals.push_back(text);
            check.sequents.push_back({premises, text});
        }
    }
}

// What File/New cannot type: a temporary name, which a global substitution
// would rewrite, until premises and goals close each other; a metaletter or
// a substitution, which are the rules' own (the problem would be a schema,
// not a sequent of the logic).
std::string_view untypable(const TermNode* t) {
    for (; t; t = t->next) {
        if (t->name) {
            switch (t->name->kind) {
                case NameKind::TempVar:
                case NameKind::TempFunction: return "a temporary name";
                case NameKind::MetaFormula:
                case NameKind::MetaTerm: return "a metaletter";
                case NameKind::LocalSubst:
                case NameKind::GlobalSubst: return "a substitution";
                default: break;
            }
        }
        if (std::string_view what = untypable(t->child); !what.empty()) return what;
    }
    return {};
}

bool typedProblem(const Derivation& d, FileCheck& check) {
    for (const DerivationLine* l = d.derivationRoot.firstChild; l; l = l->next) {
        std::string_view what = l->gap() ? std::string_view() : untypable(l->formula);
        if (what.empty()) continue;
        check.status = FileCheck::Status::Unverified;
        check.message = "the problem holds " + std::string(what) + " (line " + std::to_string(l->number) + ")";
        return false;
    }
    return true;
}

void stopped(FileCheck& check, const ReplayFault& fault) {
    check.status = FileCheck::Status::Stopped;
    check.record = fault.recordNumber;
    check.fileLine = fault.fileLine;
    check.error = fault.error;
    if (fault.kind == ReplayFaultKind::ApplicationFailed && !check.error) check.error = err::RuleNotApplicable;
    check.message = check.error ? errorText(check.error) : describe(fault);
    if (fault.kind == ReplayFaultKind::Record && fault.record) {
        check.message = describe(*fault.record);
    } else if (fault.kind == ReplayFaultKind::ApplicationFailed && fault.choice != ReplayChoiceFault::None) {
        std::string reason = describe(fault);
        check.message += " (" + reason.substr(reason.find(": ") + 2) + ")";
    }
}

std::string_view statusName(FileCheck::Status s) {
    switch (s) {
        case FileCheck::Status::Complete: return "complete";
        case FileCheck::Status::Open: return "open";
        case FileCheck::Status::Stopped: return "stopped";
        case FileCheck::Status::OtherLogic: return "other logic";
        case FileCheck::Status::Damaged: return "damaged";
        case FileCheck::Status::Unverified: return "unverified";
        case FileCheck::Status::Unreadable: return "unreadable";
        case FileCheck::Status::NoGoal: return "no goal";
        case FileCheck::Status::Refused: return "refused";
        case FileCheck::Status::Disagreement: return "disagreement";
    }
    return "";
}

}  // namespace

FileCheck checkDerivationFile(Session& session, FileSystem& files, const std::string& path, bool otherLogic) {
    Engine& engine = session.engine;
    FileCheck check;
    check.file = path;
    HostFile file = files.openForReading(path);
    if (!file.isOpen()) {
        check.message = "cannot be read";
        return check;
    }
    NumberedLines lines(file);
    auto staged = stageDerivation(lines, engine);
    if (auto* fault = std::get_if<FileFault>(&staged)) {
        check.status = FileCheck::Status::Damaged;
        check.fileLine = fault->fileLine;
        check.message = describe(*fault);
        return check;
    }
    const StagedDerivation& s = std::get<StagedDerivation>(staged);
    check.saveId = utf8(s.saveId);
    if (fromOtherLogic(s, engine) && !otherLogic) {
        check.status = FileCheck::Status::OtherLogic;
        return check;
    }
    if (!s.protocolFollows) {
        judgeTreeByKernel(session, s, check);
        if (check.goals.empty()) check.status = FileCheck::Status::NoGoal;
        return check;
    }
    if (!bareProblem(s, check)) return check;
    buildDerivation(engine, s);
    stateProblem(engine, check);
    if (check.goals.empty()) {
        check.status = FileCheck::Status::NoGoal;
        return check;
    }
    if (!typedProblem(engine.derivation, check)) return check;

    // Each file replays from switches off, as a fresh program would.
    session.flags = WorkFlags{};
    session.flags.replaying = true;
    session.switches = Switches{};
    EngineReplayTarget target(session);
    ProtocolReader reader(lines);
    ReplayOptions options;
    options.stopOnFailedApplication = true;
    ReplayDriver driver(reader, engine, target, options);
    driver.run();
    check.records = driver.recordsExecuted();
    check.applications = driver.applications();
    if (driver.fault()) {
        stopped(check, *driver.fault());
        return check;
    }
    for (const DerivationLine* goal : openGoals(engine.derivation)) check.openGoals.push_back(goal->number);
    check.status = check.openGoals.empty() ? FileCheck::Status::Complete : FileCheck::Status::Open;
    crossCheckByKernel(session, check);
    return check;
}

std::string checkLine(const FileCheck& c) {
    std::string head = c.file + ": ";
    std::string byKernel = c.kernel.withoutProtocol ? " (kernel, no protocol)" : "";
    switch (c.status) {
        case FileCheck::Status::Complete: return head + "complete" + byKernel;
        case FileCheck::Status::Open: {
            std::string lines;
            for (std::size_t i = 0; i < c.openGoals.size(); ++i) lines += (i ? ", " : "") + std::to_string(c.openGoals[i]);
            return head + "open: " + std::to_string(c.openGoals.size()) + " goals (lines " + lines + ")" + byKernel;
        }
        case FileCheck::Status::Stopped: {
            std::string where = "stopped at record " + std::to_string(c.record) + " (file line " + std::to_string(c.fileLine) + "): ";
            return head + where + (c.error ? "error " + std::to_string(c.error) + " " : "") + c.message;
        }
        case FileCheck::Status::OtherLogic: return head + "other logic " + c.saveId;
        case FileCheck::Status::Damaged: return head + "damaged: " + c.message;
        case FileCheck::Status::Unverified: return head + "unverified: " + c.message;
        case FileCheck::Status::Unreadable: return head + "cannot be read";
        case FileCheck::Status::NoGoal: return head + "no goal";
        case FileCheck::Status::Refused: return head + refusalText(c.kernel) + " (kernel, no protocol)";
        case FileCheck::Status::Disagreement: return head + "disagreement: " + c.message;
    }
    return head;
}

std::string checkJson(const FileCheck& c) {
    std::string error = "null";
    if (c.status == FileCheck::Status::Stopped || c.status == FileCheck::Status::Damaged ||
        c.status == FileCheck::Status::Unverified || c.status == FileCheck::Status::Unreadable ||
        c.status == FileCheck::Status::Disagreement) {
        error = "{\"code\": " + (c.error ? std::to_string(c.error) : std::string("null")) +
                ", \"record\": " + (c.record ? std::to_string(c.record) : std::string("null")) +
                ", \"line\": " + (c.fileLine ? std::to_string(c.fileLine) : std::string("null")) +
                ", \"message\": " + jsonString(c.message) + "}";
    }
    std::string sequents = "[";
    for (std::size_t i = 0; i < c.sequents.size(); ++i)
        sequents += std::string(i ? ", " : "") + "{\"premises\": " + jsonStrings(c.sequents[i].premises) +
                    ", \"goal\": " + jsonString(c.sequents[i].goal) + "}";
    sequents += "]";
    return "{\"file\": " + jsonString(c.file) + ", \"status\": " + jsonString(statusName(c.status)) +
           ", \"save_id\": " + jsonString(c.saveId) + ", \"open_goals\": " + jsonNumbers(c.openGoals) +
           ", \"records\": " + std::to_string(c.records) + ", \"applications\": " + std::to_string(c.applications) +
           ", \"premises\": " + jsonStrings(c.premises) + ", \"goals\": " + jsonStrings(c.goals) +
           ", \"sequents\": " + sequents + ", \"error\": " + error + ", \"kernel\": " + kernelJson(c.kernel) + "}";
}

}  // namespace vtx
