// The heap's warning that it runs low: shown once when it crosses the low
// water mark, not at every allocation after (which would put it after every
// key), and again only once a release has made room and it runs low anew.
#include <gtest/gtest.h>

#include <vector>

#include "formula/heap.h"

namespace vtx {
namespace {

struct Cell {
    long a, b, c, d;
};

TEST(HeapLowWater, TheWarningIsShownOncePerCrossing) {
    ErrorState errors;
    std::vector<int> shown;
    errors.showNow = [&](int n) { shown.push_back(n); };
    Heap heap(errors, 16 * 1024);
    const Heap::Mark empty = heap.mark();
    auto fill = [&] {
        while (heap.remaining() >= Heap::kLowWater) heap.make<Cell>();
        for (int i = 0; i < 100; ++i) heap.make<Cell>();  // the work goes on beyond it
    };
    fill();
    EXPECT_EQ(shown, std::vector<int>{err::OutOfMemory});
    heap.release(empty);
    fill();
    EXPECT_EQ(shown, (std::vector<int>{err::OutOfMemory, err::OutOfMemory}));
}

}  // namespace
}  // namespace vtx
