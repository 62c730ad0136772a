#include "tools/vtxcheck.h"

#include "tools/logic_path.h"
#include "tools/tool_texts.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/session.h"
#include "tools/derivation_check.h"
#include "formula/parser.h"
#include "formula/signs.h"
#include "logic/sectioned_file.h"
#include "logic/source_file.h"
#include "platform/host_file_system.h"
#include "platform/program_info.h"
#include "platform/program_path.h"

namespace vtx {

namespace {

std::string utf8(std::string_view internal) { return internalToUtf8(internal); }

std::string message(int error) { return std::to_string(error) + " " + errorText(error); }

// Printed and compacted, without the printer's trailing blank.
std::string printed(Printer& p) {
    p.compact();
    std::string s(p.text());
    if (!s.empty() && s.back() == ' ') s.pop_back();
    return utf8(s);
}

std::string kindName(RuleKind k) {
    switch (behaviour(k)) {
        case RuleKind::Backward: return "Backward";
        case RuleKind::Forward: return "Forward";
        default: return "GlobalSubstitutionRule";
    }
}

std::string sExpression(const TermNode* n) {
    std::string s = n->bracketed ? "#" : "";
    if (!n->child) {
        s += utf8(n->name->text.view());
    } else {
        s += "(" + utf8(n->name->text.view());
        for (const TermNode* c = n->child; c; c = c->next) s += " " + sExpression(c);
        s += ")";
    }
    if (!n->free) s += "^";
    return s;
}

// The checker's core is the program's: a session, and the host's files.
struct Checker : Session {
    FileSystem files{hostPlacesOfThisProcess()};
};

void reportClasses(const SymbolTable& st, std::ostream& out) {
    for (int k = 0; k < kNameKindCount; ++k) {
        if (NameKind(k) == NameKind::NoMeaning) continue;
        std::string chars;
        for (int c = 0; c < 512; ++c) {
            if (st.charClass[std::size_t(c)] != NameKind(k)) continue;
            chars += c < 256 ? utf8(std::string(1, char(c))) : utf8(symbolText(std::uint8_t(c - 256)));
        }
        if (!chars.empty()) out << "class " << nameKindName(NameKind(k)) << ": " << chars << "\n";
    }
}

void reportNames(const SymbolTable& st, std::ostream& out) {
    for (int i = 3; i <= st.names.currentNameCount; ++i) {
        const NameEntry& e = st.names[i];
        out << "name " << i << ": " << utf8(e.text.view()) << " kind=" << nameKindName(e.kind)
            << " arity=" << e.arity << " right=" << e.rightArity << " priority=" << e.priority << "\n";
    }
}

int reportLogic(Checker& p, const LogicLoadReport& report, std::ostream& out) {
    const LogicTitle& t = p.engine.title;
    out << "title: name=" << utf8(t.name) << " saveid=" << utf8(t.saveId) << " description=" << utf8(t.description)
        << "\n";
    reportClasses(p.fc.symbols, out);
    reportNames(p.fc.symbols, out);
    for (int slot = 1; slot <= kRuleSlots; ++slot) {
        const InferenceRule* r = p.engine.rules[slot];
        if (!r) continue;
        p.fc.printer.clear();
        renderRule(p.fc.printer, r);
        out << "rule " << slot << ": name=" << utf8(r->name.view()) << " anal=" << utf8(r->anal.view())
            << " kind=" << kindName(r->kind) << " text=" << printed(p.fc.printer) << "\n";
    }
    for (const auto& problem : report.rules) {
        out << "rule error " << utf8(problem.header) << ": "
            << (problem.error ? message(problem.error) : problem.reason) << "\n";
    }
    for (const int error : report.otherErrors) out << "name error: " << message(error) << "\n";
    int k = 0;
    for (DerivationLine* l = p.engine.derivation.firstLine(); l; l = l->next) {
        p.fc.printer.clear();
        p.fc.printer.printTree(nullptr, l->formula);
        out << "axiom " << ++k << ": " << printed(p.fc.printer) << "\n";
    }
    for (const auto& skipped : report.axioms)
        out << "axiom skipped: " << utf8(skipped.line) << ": " << message(skipped.error) << "\n";

    if (report.axiomsLeftOut > 0)
        out << "axioms left out: " << report.axiomsLeftOut << " of " << report.axiomsInFile
            << ": the program's heap would not keep room for a derivation\n";
    if (report.readError == EFBIG)
        out << "file too large: more than " << kMaxSourceFile << " bytes, or a line of " << kMaxSourceLine
            << " bytes or more\n";
    for (const SourceProblem& problem : report.encoding) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", unsigned(problem.character));
        out << "line " << problem.line << ": " << code << " has no code page 866 form\n";
    }

    std::size_t problems =
        report.rules.size() + report.axioms.size() + report.otherErrors.size() + report.encoding.size() +
        (report.axiomsLeftOut > 0) + (report.readError != 0);
    if (problems == 0) {
        out << "ok\n";
        return 0;
    }
    out << "failed: " << problems << " problems\n";
    return 1;
}

int reportFormulas(Checker& p, const CheckOptions& options, std::ostream& out) {
    int status = 0;
    for (const std::string& text : options.formulas) {
        std::uint16_t& region = p.fc.symbols.names.currentNameCount;
        auto category = options.ruleText ? SyntacticCategory::FormulaOrHole : SyntacticCategory::Formula;
        Result<FormulaTree> parsed = parseFormula(p.fc, utf8ToInternal(text, true), region, options.ruleText, category);
        if (parsed.error) {
            out << "error " << parsed.error->code << ": " << errorText(parsed.error->code) << "\n";
            status = 1;
            continue;
        }
        FormulaTree tree = parsed.value;
        if (!tree) {
            out << "error: no formula\n";
            status = 1;
            continue;
        }
        p.fc.printer.clear();
        p.fc.printer.printTree(nullptr, tree);
        out << "ok: " << printed(p.fc.printer) << "\n";
        if (options.tree) out << "tree: " << sExpression(tree) << "\n";
    }
    return status;
}

int reportChecks(Checker& p, const CheckOptions& options, std::ostream& out) {
    int status = 0;
    for (const std::string& file : options.checkFiles) {
        FileCheck check = checkDerivationFile(p, p.files, hostPathOf(file), options.otherLogic);
        check.file = file;
        out << (options.json ? checkJson(check) : checkLine(check)) << "\n";
        bool unreadable = check.status == FileCheck::Status::Unreadable || check.status == FileCheck::Status::Damaged;
        status = std::max(status, unreadable ? 2 : check.status == FileCheck::Status::Complete ? 0 : 1);
    }
    return status;
}

constexpr const char* kUsage =
    "usage: vtxcheck LOGIC\n"
    "       vtxcheck LOGIC --formula TEXT... [--rule-text] [--tree]\n"
    "       vtxcheck LOGIC --check FILE... [--json] [--other-logic-yes]\n"
    "\n"
    "Loads the logic description file LOGIC as veritrax does and prints a report:\n"
    "  title: name=... saveid=... description=...\n"
    "  class <kind>: <characters>          for every kind that has characters\n"
    "  name <index>: <text> kind=<kind> arity=<a> right=<r> priority=<p>\n"
    "  rule <slot>: name=<name> anal=<anal> kind=<kind> text=<rule>\n"
    "                   kind: Forward, Backward or GlobalSubstitutionRule\n"
    "  rule error [<SECTION>]: <n> <message>  (or a plain reason)\n"
    "  axiom <k>: <formula>    axiom skipped: <line>: <n> <message>\n"
    "  ok    or    failed: <count> problems\n"
    "\n"
    "With --formula, each TEXT is parsed in the loaded logic as a premise is\n"
    "(a formula, no temporary names), or with --rule-text as in a rule text, and\n"
    "one line is printed per TEXT: 'ok: <printed>' or 'error <n>: <message>';\n"
    "--tree adds 'tree: <S-expression>' ((name child ...), # before a bracketed\n"
    "node, ^ after a bound one). TEXT may use the signs (∀ ⊃) or \\forall, \\supset.\n"
    "\n"
    "With --check, each derivation FILE is read as veritrax reads it, its protocol\n"
    "is replayed through the same engine without questions, and one line is\n"
    "printed per FILE:\n"
    "  FILE: complete                          no goal is left\n"
    "  FILE: open: <k> goals (lines <n>, ...)  goals are left\n"
    "  FILE: stopped at record <r> (file line <l>): error <n> <message>\n"
    "  FILE: other logic <SaveID>              written in another logic; not replayed\n"
    "                                          (unless --other-logic-yes)\n"
    "  FILE: unverified: <why>                 no protocol, or it does not start from\n"
    "                                          a bare problem (premises, gap, goal,\n"
    "                                          typed without temporary names,\n"
    "                                          metaletters or substitutions)\n"
    "  FILE: no goal                           the problem states no goal to prove\n"
    "  FILE: damaged: line <l>: <why>          the file is no derivation file\n"
    "  FILE: cannot be read\n"
    "--json prints one JSON object per FILE instead, with the keys file, status,\n"
    "save_id, open_goals, records, applications, premises, goals, sequents (each\n"
    "goal with the premises above it: {\"premises\": [...], \"goal\": ...}) and error\n"
    "(null, or code, record, line and message).\n"
    "--other-logic-yes answers Yes where veritrax asks whether to read a file\n"
    "written in another logic (\"Протокол записан в системе <SaveID>. Читать?\"):\n"
    "such a FILE is replayed in LOGIC as if the logics matched, rule numbers and\n"
    "line numbers as they stand, and judged like any other.\n"
    "\n"
    "LOGIC's path may have at most 79 bytes, as the file names of veritrax; a longer\n"
    "one is read through its path from the working folder if that is short enough.\n"
    "\n"
    "Exit status: 0 all loaded or parsed, or every FILE complete; 1 a rule, axiom\n"
    "or formula failed, or a FILE is not complete; 2 the logic or a FILE cannot be\n"
    "read, or the arguments are wrong.\n";

}  // namespace

int checkLogic(const CheckOptions& options, std::ostream& out, std::ostream& err) {
    Checker p;
    std::string path = hostPathOf(options.logicFile);
    if (!p.files.fileExists(path)) {
        err << "vtxcheck: cannot read " << options.logicFile << "\n";
        return 2;
    }
    std::string name = loaderName(p.files, path);
    if (name.empty()) {
        err << "vtxcheck: " << options.logicFile << ": a logic file's name may have at most " << kMaxSectionName
            << " bytes; this path is longer, and so is its path from the working folder\n";
        return 2;
    }
    LogicLoadReport report = p.loadLogic(p.files, name);
    if (!options.checkFiles.empty()) return reportChecks(p, options, out);
    if (!options.formulas.empty()) return reportFormulas(p, options, out);
    return reportLogic(p, report, out);
}

int runVtxcheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CheckOptions options;
    bool formulaMode = false;
    bool checkMode = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out << kUsage << infoOptionsHelp();
            return out.flush() ? 0 : 1;
        }
        if (a == "--version") {
            out << versionText("vtxcheck");
            return out.flush() ? 0 : 1;
        }
        if (a == "--formula") formulaMode = true;
        else if (a == "--check") checkMode = true;
        else if (a == "--json") options.json = true;
        else if (a == "--other-logic-yes") options.otherLogic = true;
        else if (a == "--rule-text") options.ruleText = true;
        else if (a == "--tree") options.tree = true;
        else if (a.starts_with("--")) {
            err << "vtxcheck: unknown option " << a << "\n" << kUsage;
            return 2;
        } else if (options.logicFile.empty()) options.logicFile = a;
        else if (checkMode && !formulaMode) options.checkFiles.push_back(a);
        else if (formulaMode && !checkMode) options.formulas.push_back(a);
        else {
            err << "vtxcheck: more than one logic file\n" << kUsage;
            return 2;
        }
    }
    if (options.logicFile.empty() || (formulaMode && options.formulas.empty()) ||
        (checkMode && options.checkFiles.empty()) || ((options.json || options.otherLogic) && !checkMode)) {
        err << kUsage;
        return 2;
    }
    return checkLogic(options, out, err);
}

}  // namespace vtx
