// Going back to a copy of the heap: every object made before the copy holds
// again what it held then, at the same address, and what was made after it
// is handed out anew; a copy whose chunk has since been replaced is refused
// and changes nothing.
#include <gtest/gtest.h>

#include <vector>

#include "formula/heap.h"

namespace vtx {
namespace {

struct Cell {
    long value;
};

TEST(HeapImage, GoingBackRestoresEveryObjectWhereItWas) {
    ErrorState errors;
    Heap heap(errors);
    std::vector<Cell*> cells;
    for (long i = 0; i < 20000; ++i) cells.push_back(heap.make<Cell>(i));  // several chunks
    Heap::Image image;
    heap.copyTo(image);
    const std::size_t used = heap.used();
    for (Cell* c : cells) c->value = -1;
    for (int i = 0; i < 5000; ++i) heap.make<Cell>(7);
    ASSERT_TRUE(heap.restore(image));
    for (long i = 0; i < 20000; ++i) EXPECT_EQ(cells[std::size_t(i)]->value, i);
    EXPECT_EQ(heap.used(), used);
    // The next object takes the place the first one made after the copy took.
    Cell* next = heap.make<Cell>(1);
    heap.restore(image);
    EXPECT_EQ(heap.make<Cell>(2), next);
}

TEST(HeapImage, ACopyWhoseChunkWasReplacedIsRefused) {
    ErrorState errors;
    Heap heap(errors);
    const Heap::Mark empty = heap.mark();
    for (int i = 0; i < 10000; ++i) heap.make<Cell>(1);  // into the second chunk
    Heap::Image image;
    heap.copyTo(image);
    heap.release(empty);
    struct Big {
        char bytes[1 << 20];
    };
    heap.make<Big>();  // too large for the first chunk, and the second is replaced
    Cell* after = heap.make<Cell>(5);
    EXPECT_FALSE(heap.restore(image));
    EXPECT_EQ(after->value, 5);
}

}  // namespace
}  // namespace vtx
