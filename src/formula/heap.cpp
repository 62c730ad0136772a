#include "formula/heap.h"

#include <algorithm>

namespace vtx {

namespace {
constexpr std::size_t kChunkSize = std::size_t(64) << 10;
}

Heap::Heap(ErrorState& errors, std::size_t capacity) : errors_(errors), capacity_(capacity) {}

void Heap::release(const Mark& m) {
    // Everything from the mark up to the end of the chunk being filled.
    for (std::size_t c = m.chunk; c <= current_ && c < chunks_.size(); ++c) {
        std::size_t from = c == m.chunk ? m.offset : 0;
        if (from < chunks_[c].size) ASAN_POISON_MEMORY_REGION(chunks_[c].bytes.get() + from, chunks_[c].size - from);
    }
    current_ = m.chunk;
    offset_ = m.offset;
    used_ = m.used;
    if (remaining() >= kLowWater) lowShown_ = false;
}

void* Heap::allocateInNewChunk(std::size_t size, std::size_t align) {
    for (;;) {
        if (current_ < chunks_.size()) {
            ++current_;
            offset_ = 0;
        }
        if (current_ == chunks_.size()) chunks_.emplace_back();
        Chunk& c = chunks_[current_];
        // A chunk not yet written to since the last release holds nothing
        // live, so one too small for this request is simply replaced.
        if (c.size < size + align) {
            std::size_t want = std::max(kChunkSize, size + align);
            // Not zeroed: every object is constructed where it is carved.
            c.bytes = std::make_unique_for_overwrite<std::byte[]>(want);
            c.size = want;
        }
        std::size_t start = (offset_ + align - 1) & ~(align - 1);
        if (start + size <= c.size) return take(start, size);
    }
}

}  // namespace vtx
