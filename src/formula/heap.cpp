#include "formula/heap.h"

#include <algorithm>
#include <cstring>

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

void Heap::copyTo(Image& image) const {
    image.chunks.clear();
    std::size_t total = 0;
    for (std::size_t c = 0; c <= current_ && c < chunks_.size(); ++c) {
        std::size_t size = c == current_ ? offset_ : chunks_[c].size;
        image.chunks.emplace_back(chunks_[c].bytes.get(), size);
        total += size;
    }
    image.bytes.resize(total);
    std::byte* out = image.bytes.data();
    for (const auto& [at, size] : image.chunks) {
        // Padding between objects may still be poisoned from a release.
        ASAN_UNPOISON_MEMORY_REGION(at, size);
        std::memcpy(out, at, size);
        out += size;
    }
    image.end = mark();
    image.lowShown = lowShown_;
}

bool Heap::restore(const Image& image) {
    if (image.chunks.size() > chunks_.size()) return false;
    for (std::size_t c = 0; c < image.chunks.size(); ++c) {
        const auto& [at, size] = image.chunks[c];
        if (chunks_[c].bytes.get() != at || chunks_[c].size < size) return false;
    }
    const std::byte* in = image.bytes.data();
    for (std::size_t c = 0; c < image.chunks.size(); ++c) {
        const std::size_t size = image.chunks[c].second;
        ASAN_UNPOISON_MEMORY_REGION(chunks_[c].bytes.get(), size);
        std::memcpy(chunks_[c].bytes.get(), in, size);
        in += size;
    }
    release(image.end);
    lowShown_ = image.lowShown;
    return true;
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
