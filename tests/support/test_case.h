// The one way tests run a table of cases: the rows stand in an array (or any
// range) inside one TEST, and forEachCase runs the check on each under a
// trace naming its number and its input, so a failing assertion says which
// row broke and with what.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <source_location>
#include <span>
#include <sstream>
#include <string>
#include <tuple>

namespace vtx::test {

// While it lives, every failing assertion is reported with "case <n>: <input>"
// and the place of the table's check.
class TestCase {
public:
    TestCase(std::size_t number, const std::string& input,
             std::source_location where = std::source_location::current())
        : trace_(where.file_name(), int(where.line()), "case " + std::to_string(number) + ": " + input) {}

private:
    ::testing::ScopedTrace trace_;
};

// Runs the check on every row; `input` (a member or a function of the row,
// giving anything a stream takes) is what identifies the row.
template <class Rows, class Input, class Check>
void forEachCase(const Rows& rows, Input input, Check check,
                 std::source_location where = std::source_location::current()) {
    std::size_t number = 0;
    for (const auto& row : rows) {
        std::ostringstream name;
        name << std::invoke(input, row);
        TestCase here(++number, name.str(), where);
        check(row);
    }
}

// The same for rows written in place: forEachCase({Row{...}, Row{...}}, ...).
template <class Row, class Input, class Check>
void forEachCase(std::initializer_list<Row> rows, Input input, Check check,
                 std::source_location where = std::source_location::current()) {
    forEachCase(std::span<const Row>(rows.begin(), rows.size()), input, check, where);
}

// Names a row that is its own name (a file name, a formula).
inline constexpr auto itself = [](const auto& row) -> const auto& { return row; };

// Names a row that is a pair or a tuple by its first element.
inline constexpr auto firstOf = [](const auto& row) -> const auto& { return std::get<0>(row); };

}  // namespace vtx::test
