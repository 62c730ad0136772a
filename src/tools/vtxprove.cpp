#include "tools/vtxprove.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "engine/session.h"
#include "files/engine_protocol.h"
#include "files/protocol_recorder.h"
#include "formula/parser.h"
#include "formula/signs.h"
#include "logic/sectioned_file.h"
#include "platform/host_file_system.h"
#include "platform/program_path.h"
#include "search/plan_application.h"
#include "search/proof_search.h"
#include "tools/derivation_check.h"
#include "tools/json_text.h"
#include "tools/logic_path.h"

namespace vtx {

namespace {

std::string seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", s);
    return buf;
}

bool loadInto(Session& session, FileSystem& files, const std::string& logicFile, std::ostream& err) {
    std::string name = loaderName(files, hostPathOf(logicFile));
    LogicLoadReport report;
    if (!name.empty()) report = session.loadLogic(files, name);
    if (name.empty() || !report.fileFound) {
        err << "vtxprove: cannot read the logic file " << logicFile << "\n";
        return false;
    }
    return true;
}

// The text as the engine writes it, or empty when it is no formula here.
std::string formulaOf(Session& session, const std::string& utf8) {
    FormulaContext& fc = session.fc;
    FormulaTree t = parseFormula(fc, utf8ToInternal(utf8, true), fc.symbols.names.currentNameCount, false,
                                 SyntacticCategory::Formula)
                        .value;
    return t && !isTurnstileAlone(fc, t) ? lineText(fc, t) : std::string();
}

int derivationLines(const Derivation& d) {
    int n = 0;
    for (const DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l))
        if (!(l->justification.text == justification::axiom())) ++n;
    return n;
}

}  // namespace

std::string writeProof(Session& session, const Sequent& problem, const PlanNode& plan,
                       const std::string& hostPath, int& lines) {
    std::filesystem::path path(hostPath);
    HostPlaces places = hostPlacesOfThisProcess();
    places.workingFolder = path.parent_path().empty() ? places.workingFolder : path.parent_path().string();
    FileSystem files(places);
    ProtocolRecorder recorder(files, session.switches);
    session.setProtocol(std::make_unique<RecorderProtocol>(recorder, session.fc));
    if (!setUpSequent(session, problem)) return "the problem does not parse";
    if (!recorder.start(path.filename().string(), session.engine)) return "cannot write " + hostPath;
    bool carried = applyPlan(session, plan);
    recorder.stop();
    session.setProtocol(std::make_unique<Protocol>());
    lines = derivationLines(session.derivation);
    // A file that does not hold a complete derivation is not left behind.
    auto fail = [&](std::string why) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return why;
    };
    if (!carried) return fail("the engine did not accept a step of the plan");
    if (recorder.writeFailed()) return fail("cannot write " + hostPath);
    FileCheck check = checkDerivationFile(session, files, hostPath);
    if (check.status != FileCheck::Status::Complete)
        return fail("the derivation file does not replay complete: " + checkLine(check));
    return {};
}

int proveProblem(const ProveOptions& options, std::ostream& out, std::ostream& err) {
    FileSystem files{hostPlacesOfThisProcess()};
    Session scratch;
    if (!loadInto(scratch, files, options.logicFile, err)) return 2;
    Sequent problem;
    for (const std::string& p : options.premises) {
        std::string text = formulaOf(scratch, p);
        if (text.empty()) {
            err << "vtxprove: not a formula of this logic: " << p << "\n";
            return 2;
        }
        problem.add(text);
    }
    problem.goal = formulaOf(scratch, options.goal);
    if (problem.goal.empty()) {
        err << "vtxprove: not a formula of this logic: " << options.goal << "\n";
        return 2;
    }

    // The search carries formulas as the texts of lines, which the printer
    // cuts at 255 bytes (a derivation file could not hold them either).
    auto tooLong = [](const std::string& text) { return text.size() + 1 >= kMaxFormulaText; };
    if (tooLong(problem.goal) || std::any_of(problem.hypotheses.begin(), problem.hypotheses.end(), tooLong) ||
        !setUpSequent(scratch, problem)) {
        err << "vtxprove: a formula of the problem is too long to be written back as a line\n";
        return 2;
    }
    SearchLimits limits;
    limits.seconds = options.seconds;
    ProofSearch search(scratch, limits);
    SearchOutcome outcome = search.prove(problem);

    int lines = 0;
    std::string failure;
    if (outcome.plan) {
        Session session;
        if (!loadInto(session, files, options.logicFile, err)) return 2;
        failure = writeProof(session, problem, *outcome.plan, hostPathOf(options.outFile), lines);
    }
    const SearchFigures& f = outcome.figures;
    int steps = outcome.plan ? outcome.plan->steps() : 0;
    if (options.json) {
        out << "{\"result\": " << jsonString(resultName(outcome.result)) << ", \"out\": "
            << (outcome.plan && failure.empty() ? jsonString(options.outFile) : std::string("null"))
            << ", \"steps\": " << steps << ", \"lines\": " << lines << ", \"depth\": " << f.depth
            << ", \"goals_tried\": " << f.goalsTried << ", \"applications\": " << f.applications
            << ", \"seconds\": " << seconds(f.seconds) << "}\n";
    } else {
        out << resultName(outcome.result);
        if (outcome.plan) out << ": " << steps << " steps, " << lines << " lines, " << options.outFile;
        out << " (depth " << f.depth << ", " << f.goalsTried << " goals tried, " << f.applications
            << " applications, " << seconds(f.seconds) << " s)\n";
    }
    if (!failure.empty()) {
        err << "vtxprove: " << failure << "\n";
        return 2;
    }
    switch (outcome.result) {
        case SearchResult::Found: return 0;
        case SearchResult::TimedOut: return 3;
        default: return 1;
    }
}

namespace {

constexpr const char* kUsage =
    "usage: vtxprove LOGIC [--premise TEXT]... --goal TEXT --out FILE [--seconds N] [--json]\n"
    "\n"
    "Searches for a derivation of the goal from the premises in the logic LOGIC\n"
    "with its own rules only, for at most N seconds (10). A derivation found is\n"
    "written to FILE with its protocol, as if typed in veritrax, and checked by\n"
    "replaying it. TEXT may use the signs (∀ ⊃) or \\forall, \\supset.\n"
    "One line is printed: found / not found / timed out, with the figures\n"
    "(steps and lines of the derivation, depth reached, goals tried, rule\n"
    "applications tried, seconds); --json prints it as one JSON object.\n"
    "Exit status: 0 found, 1 not found, 3 timed out, 2 when the command, the\n"
    "logic, a formula or FILE cannot be used.\n";

}  // namespace

int runVtxprove(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ProveOptions options;
    bool haveGoal = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool valued = a == "--premise" || a == "--goal" || a == "--out" || a == "--seconds";
        if (valued && i + 1 >= args.size()) {
            err << kUsage;
            return 2;
        }
        if (a == "--premise") options.premises.push_back(args[++i]);
        else if (a == "--goal") {
            options.goal = args[++i];
            haveGoal = true;
        } else if (a == "--out") options.outFile = args[++i];
        else if (a == "--seconds") {
            std::istringstream in(args[++i]);
            if (!(in >> options.seconds) || options.seconds <= 0) {
                err << kUsage;
                return 2;
            }
        } else if (a == "--json") options.json = true;
        else if (a == "--help") {
            out << kUsage;
            return 0;
        } else if (options.logicFile.empty() && !a.starts_with("--")) options.logicFile = a;
        else {
            err << kUsage;
            return 2;
        }
    }
    if (options.logicFile.empty() || !haveGoal || options.outFile.empty()) {
        err << kUsage;
        return 2;
    }
    return proveProblem(options, out, err);
}

}  // namespace vtx
