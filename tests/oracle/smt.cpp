#include "oracle/smt.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

extern char** environ;

namespace vtx::oracle {
std::string smtSymbol(std::string_view role, std::string_view name, std::size_t arity) {
    std::string out(role);
    for (unsigned char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            out += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "_%02x", c);
            out += hex;
        }
    }
    return out + "_" + std::to_string(arity);
}

namespace {

// Each assertion is put in negation normal form as it is written out and
// its existential quantifiers are replaced by Skolem functions of the
// universal variables around them: the solver is left with universal
// formulas only, on which its model search and its instantiation are far
// surer than on alternating quantifiers (Pelletier's 36 and 37 time out
// without).
class Translation {
public:
    // The formula, or its negation when `positive` is false.
    std::string assertion(const Formula& f, bool positive) {
        bound_.clear();
        universals_.clear();
        return formula(f, positive);
    }

    std::string declarations() const {
        std::string out = "(declare-sort U 0)\n";
        for (const auto& [name, arity] : functions_) out += declaration(name, arity, "U");
        for (const auto& [name, arity] : predicates_) out += declaration(name, arity, "Bool");
        return out;
    }

private:
    std::string formula(const Formula& f, bool positive) {
        auto both = [&](std::string_view op, const std::string& a, const std::string& b) {
            return "(" + std::string(op) + " " + a + " " + b + ")";
        };
        const std::string_view conjunction = positive ? "and" : "or", disjunction = positive ? "or" : "and";
        switch (f.op) {
            case Formula::Op::Atom: {
                std::string p = smtSymbol("p_", f.name, f.terms.size());
                predicates_.insert({p, f.terms.size()});
                return literal(application(p, f.terms), positive);
            }
            case Formula::Op::Equal: return literal("(= " + term(f.terms[0]) + " " + term(f.terms[1]) + ")", positive);
            case Formula::Op::Falsum: return positive ? "false" : "true";
            case Formula::Op::Not: return formula(f.sub[0], !positive);
            case Formula::Op::And: return both(conjunction, formula(f.sub[0], positive), formula(f.sub[1], positive));
            case Formula::Op::Or: return both(disjunction, formula(f.sub[0], positive), formula(f.sub[1], positive));
            case Formula::Op::Implies:
                return both(disjunction, formula(f.sub[0], !positive), formula(f.sub[1], positive));
            case Formula::Op::Equiv:
                // (¬A ∨ B) ∧ (A ∨ ¬B), and its dual for the negation.
                return both(conjunction, both(disjunction, formula(f.sub[0], !positive), formula(f.sub[1], positive)),
                            both(disjunction, formula(f.sub[0], positive), formula(f.sub[1], !positive)));
            case Formula::Op::Forall:
            case Formula::Op::Exists:
                return (f.op == Formula::Op::Forall) == positive ? universal(f, positive) : existential(f, positive);
        }
        return "false";
    }

    static std::string literal(const std::string& atom, bool positive) { return positive ? atom : "(not " + atom + ")"; }

    std::string universal(const Formula& f, bool positive) {
        const std::string v = "u" + std::to_string(++fresh_);
        Scope scope(*this, f.name, v);
        universals_.push_back(v);
        std::string body = formula(f.sub[0], positive);
        universals_.pop_back();
        return "(forall ((" + v + " U)) " + body + ")";
    }

    std::string existential(const Formula& f, bool positive) {
        const std::string skolem = "sk" + std::to_string(++fresh_);
        functions_.insert({skolem, universals_.size()});
        std::string witness = skolem;
        if (!universals_.empty()) {
            witness = "(" + skolem;
            for (const std::string& u : universals_) witness += " " + u;
            witness += ")";
        }
        Scope scope(*this, f.name, witness);
        return formula(f.sub[0], positive);
    }

    // What a bound variable stands for while its quantifier's scope is written.
    class Scope {
    public:
        Scope(Translation& t, const std::string& name, const std::string& value) : t_(t), name_(name) {
            auto found = t.bound_.find(name);
            if (found != t.bound_.end()) before_ = found->second;
            t.bound_[name] = value;
        }
        ~Scope() {
            if (before_) {
                t_.bound_[name_] = *before_;
            } else {
                t_.bound_.erase(name_);
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Translation& t_;
        std::string name_;
        std::optional<std::string> before_;
    };

    std::string term(const Term& t) {
        switch (t.kind) {
            case Term::Kind::BoundVariable: {
                auto found = bound_.find(t.name);
                return found != bound_.end() ? found->second : smtSymbol("b_", t.name, 0);
            }
            case Term::Kind::FreeVariable: {
                std::string v = smtSymbol("v_", t.name, 0);
                functions_.insert({v, 0});
                return v;
            }
            case Term::Kind::Function: {
                std::string f = smtSymbol("f_", t.name, t.args.size());
                functions_.insert({f, t.args.size()});
                return application(f, t.args);
            }
        }
        return "";
    }

    std::string application(const std::string& head, const std::vector<Term>& args) {
        if (args.empty()) return head;
        std::string out = "(" + head;
        for (const Term& a : args) out += " " + term(a);
        return out + ")";
    }

    static std::string declaration(const std::string& name, std::size_t arity, std::string_view sort) {
        std::string out = "(declare-fun " + name + " (";
        for (std::size_t i = 0; i < arity; ++i) out += i ? " U" : "U";
        return out + ") " + std::string(sort) + ")\n";
    }

    std::set<std::pair<std::string, std::size_t>> functions_;
    std::set<std::pair<std::string, std::size_t>> predicates_;
    std::map<std::string, std::string> bound_;
    std::vector<std::string> universals_;
    int fresh_ = 0;
};

struct Run {
    bool started = false;
    std::string output;
};

// The solver on a problem file, its output read through a pipe; killed when
// it outlives its own time bound by a margin.
Run runSolver(const std::vector<std::string>& arguments, int seconds) {
    Run run;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds + 5);
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{out[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) == 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        run.output.append(buffer, std::size_t(n));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // z3 exits 0 after "sat" and "unsat" and 1 after a (get-model) it
    // cannot answer; only a start that failed counts against it here.
    run.started = !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
    return run;
}

// A private file for one problem, removed with the object.
class ProblemFile {
public:
    explicit ProblemFile(const std::string& text) {
        const char* folder = std::getenv("TMPDIR");
        path_ = std::string(folder && *folder ? folder : "/tmp") + "/vtx-oracle-XXXXXX.smt2";
        const int fd = ::mkstemps(path_.data(), 5);
        if (fd < 0) {
            path_.clear();
            return;
        }
        const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
        ::close(fd);
        if (!written) {
            ::unlink(path_.c_str());
            path_.clear();
        }
    }
    ~ProblemFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    ProblemFile(const ProblemFile&) = delete;
    ProblemFile& operator=(const ProblemFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

std::string smtLibProblem(const Sequent& s) {
    Translation t;
    std::string assertions;
    for (const Formula& p : s.premises) assertions += "(assert " + t.assertion(p, true) + ")\n";
    assertions += "(assert " + t.assertion(s.goal, false) + ")\n";
    return "(set-logic UF)\n(set-option :produce-models true)\n" + t.declarations() + assertions +
           "(check-sat)\n(get-model)\n";
}

namespace {

// Whether a solver answers its version question.
bool present(const std::vector<std::string>& versionQuestion, std::string_view answer) {
    Run run = runSolver(versionQuestion, 10);
    return run.started && run.output.find(answer) != std::string::npos;
}

bool z3Present() {
    static const bool yes = present({"z3", "-version"}, "Z3");
    return yes;
}

bool cvc5Present() {
    static const bool yes = present({"cvc5", "--version"}, "cvc5");
    return yes;
}

SolverAnswer answerOf(const Run& run, std::string_view solver, int seconds) {
    SolverAnswer answer;
    answer.solver = std::string(solver);
    const std::string verdict = firstLine(run.output);
    if (verdict == "unsat") {
        answer.kind = SolverAnswer::Kind::Valid;
    } else if (verdict == "sat") {
        answer.kind = SolverAnswer::Kind::Countermodel;
        answer.text = run.output.substr(run.output.find('\n') + 1);
    } else {
        answer.text = answer.solver + ": " + (verdict.empty() ? "no answer in " + std::to_string(seconds) + " s" : verdict);
    }
    return answer;
}

}  // namespace

std::optional<std::string> solverMissing() {
    if (z3Present() || cvc5Present()) return std::nullopt;
    return std::string("neither z3 nor cvc5 can be started (scripts/deps installs them as root)");
}

namespace {

// z3 first, for a short while: it proves most valid sequents at once. Then
// cvc5's finite model finding, which finds the countermodels z3's search
// misses (Kripke models with Skolem functions above all), and z3 again for
// what is left of the time.
SolverAnswer solveProblem(const std::string& problem, int seconds) {
    SolverAnswer answer;
    if (std::optional<std::string> missing = solverMissing()) {
        answer.text = *missing;
        return answer;
    }
    ProblemFile file(problem);
    if (file.path().empty()) {
        answer.text = "the problem file could not be written";
        return answer;
    }
    const int first = std::min(seconds, 2), second = std::max(1, (seconds - first) / 2),
              third = std::max(1, seconds - first - second);
    auto z3 = [&](int s) {
        return answerOf(runSolver({"z3", "-smt2", "-T:" + std::to_string(s), file.path()}, s), "z3", s);
    };
    auto cvc5 = [&](int s) {
        return answerOf(runSolver({"cvc5", "--lang=smt2", "--finite-model-find", "--tlimit=" + std::to_string(s * 1000),
                                   file.path()},
                                  s),
                        "cvc5", s);
    };
    std::string said;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt == 1 ? !cvc5Present() : !z3Present()) continue;
        answer = attempt == 0 ? z3(first) : attempt == 1 ? cvc5(second) : z3(third);
        if (answer.kind != SolverAnswer::Kind::Unknown) return answer;
        said += (said.empty() ? "" : "; ") + answer.text;
    }
    answer.text = said;
    return answer;
}

}  // namespace

SolverAnswer solve(const Sequent& s, int seconds) { return solveProblem(smtLibProblem(s), seconds); }

}  // namespace vtx::oracle
