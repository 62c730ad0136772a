// Parsing that must leave no trace: formulas read in the names as a file
// would make them, to check the file or to build a tree the kernel judges,
// while the program's own derivation still lives in the same names. For
// the life of this object the name table, the temporary-name counters, the
// heap and the memory warning's hook are borrowed; all are given back as
// they were when it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "formula/context.h"

namespace vtx {

class BorrowedNames {
public:
    explicit BorrowedNames(FormulaContext& fc);
    ~BorrowedNames();
    BorrowedNames(const BorrowedNames&) = delete;
    BorrowedNames& operator=(const BorrowedNames&) = delete;

private:
    FormulaContext& fc_;
    NameTable savedNames_;
    std::vector<std::pair<NameText, NameEntry*>> savedCache_;
    std::uint16_t savedVars_;
    std::uint16_t savedFunctions_;
    Heap::Mark mark_;
    std::function<void(int)> showNow_;
};

}  // namespace vtx
