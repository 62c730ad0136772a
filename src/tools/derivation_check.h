// Checking derivation files without a screen, for teachers and graders: a
// file is read with the program's own reader, its protocol is replayed
// continuously through the same engine code with no questions, and what is
// left is judged: complete, open goals, or where and why the replay
// stopped. What the replay does not check is said too: a protocol must
// start from a bare problem (premises, gap lines and goals), for lines the
// starting derivation brings with it are not derived by the protocol, and
// its premises and goals must hold no temporary name, as File/New types
// them, for a global substitution would change the sequent they state.
// The kernel judges the tree every replay leaves, and alone a file saved
// without protocol (kernel_check.h).
#pragma once

#include <string>
#include <vector>

#include "tools/kernel_check.h"

namespace vtx {

class FileSystem;
class Session;

struct FileCheck {
    enum class Status {
        Complete,    // no gap is left
        Open,        // goals are left (openGoals)
        Stopped,     // the replay stopped at a record
        OtherLogic,  // written in another logic (saveId); not replayed
        Damaged,     // the derivation part of the file is damaged
        Unverified,  // no protocol, or it starts from derived lines
        Unreadable,  // the file cannot be opened
        NoGoal,      // the problem states no goal: there is nothing it proves
        Refused,       // the kernel refuses the tree of a file without protocol
        Disagreement,  // the replay and the kernel judge the tree differently
    };
    struct Sequent {
        std::vector<std::string> premises;  // UTF-8, as printed
        std::string goal;
    };
    std::string file;
    Status status = Status::Unreadable;
    std::string saveId;          // UTF-8
    std::vector<int> openGoals;  // the numbers of the open goal lines
    int records = 0;             // records replayed
    int applications = 0;        // rule applications replayed
    int error = 0;               // the system's error number, when there is one
    int record = 0;              // the record the replay stopped at
    int fileLine = 0;            // the file line of the fault
    std::string message;         // UTF-8: what went wrong
    // UTF-8, as printed: the problem the protocol starts from, and each
    // goal with the premises in its reach.
    std::vector<std::string> premises;
    std::vector<std::string> goals;
    std::vector<Sequent> sequents;
    KernelSummary kernel;  // the kernel's verdict on the tree (kernel_check.h)
};

// Reads and replays one file (a host path) in the loaded logic. A file
// written in another logic is not replayed unless `otherLogic` is true: the
// batch form of Yes to the program's question "Протокол записан в системе
// … Читать?", after which the file is read as if the logics matched.
FileCheck checkDerivationFile(Session& session, FileSystem& files, const std::string& path,
                              bool otherLogic = false);

// "FILE: complete", "FILE: open: <k> goals (lines <n>, …)", "FILE: stopped at
// record <r> (file line <l>): error <n> <message>", "FILE: other logic <id>", …
std::string checkLine(const FileCheck& check);
// One JSON object, on one line.
std::string checkJson(const FileCheck& check);

}  // namespace vtx
