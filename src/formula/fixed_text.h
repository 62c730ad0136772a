// A text of at most N bytes held inside its record, for the fields that live
// in heap objects (rule names, justification texts): assigning cuts the text
// to N bytes, as the record's field width says.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vtx {

template <std::size_t N>
class FixedText {
public:
    static constexpr std::size_t kCapacity = N;

    FixedText() = default;
    FixedText(std::string_view s) { assign(s); }  // NOLINT: a text converts to a field

    void assign(std::string_view s) {
        length_ = std::uint8_t(std::min(s.size(), N));
        std::copy_n(s.data(), length_, bytes_.data());
    }
    void clear() { length_ = 0; }
    std::string_view view() const { return {bytes_.data(), length_}; }
    bool empty() const { return length_ == 0; }
    friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

private:
    std::uint8_t length_ = 0;
    std::array<char, N> bytes_{};
};

}  // namespace vtx
