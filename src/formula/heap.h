// The heap of term trees, derivation lines and rules.
//
// Objects are carved from chunks and never move, so pointers into the heap
// stay valid until the layer they were made in is released. Nothing is freed
// one by one: a phase takes a mark and later releases everything made after
// it (the layers after the name table, after the rules, after the axioms, and
// each parse's own mark). The heap has a capacity; when less than 2048 bytes
// of it remain after an allocation, error 22 is shown at once (once, until
// a release makes room again) and the allocation still succeeds, so the
// work in hand can finish.
//
// Under AddressSanitizer a released layer is poisoned until it is handed out
// again, so that a pointer kept into it faults at its first use.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include <sanitizer/asan_interface.h>

#include "formula/errors.h"

namespace vtx {

class Heap {
public:
    static constexpr std::size_t kDefaultCapacity = std::size_t(64) << 20;
    static constexpr std::size_t kLowWater = 2048;

    struct Mark {
        std::size_t chunk = 0;
        std::size_t offset = 0;
        std::size_t used = 0;
    };

    explicit Heap(ErrorState& errors, std::size_t capacity = kDefaultCapacity);
    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;

    Mark mark() const { return {current_, offset_, used_}; }
    void release(const Mark& m);

    // A copy of every chunk in use, to go back to later (the state a replay
    // reached, which Undo starts from instead of the beginning). Going back
    // puts the bytes where they were, so every pointer into the heap means
    // what it meant; it is refused (false, nothing changed) when a chunk has
    // been replaced since the copy was made.
    struct Image {
        std::vector<std::byte> bytes;
        std::vector<std::pair<const std::byte*, std::size_t>> chunks;  // where each was, and its size
        Mark end;
        bool lowShown = false;
    };
    void copyTo(Image& image) const;
    bool restore(const Image& image);

    std::size_t used() const { return used_; }
    std::size_t capacity() const { return capacity_; }
    std::size_t remaining() const { return used_ >= capacity_ ? 0 : capacity_ - used_; }

    // A new object of a trivially destructible type; error 22 is shown when
    // the heap runs low.
    template <class T, class... Args>
    T* make(Args&&... args) {
        static_assert(std::is_trivially_destructible_v<T>, "heap objects are never destroyed");
        void* p = allocate(sizeof(T), alignof(T));
        return new (p) T{std::forward<Args>(args)...};
    }

    // Room for `n` objects of a trivial type, not initialised.
    template <class T>
    T* makeArray(std::size_t n) {
        static_assert(std::is_trivial_v<T>, "an array is filled by its maker");
        return static_cast<T*>(allocate(sizeof(T) * n, alignof(T)));
    }

private:
    void* allocate(std::size_t size, std::size_t align) {
        if (current_ < chunks_.size()) {
            std::size_t start = (offset_ + align - 1) & ~(align - 1);
            if (start + size <= chunks_[current_].size) return take(start, size);
        }
        return allocateInNewChunk(size, align);
    }
    void* take(std::size_t start, std::size_t size) {
        used_ += start + size - offset_;
        offset_ = start + size;
        if (remaining() < kLowWater && !lowShown_) {
            lowShown_ = true;
            errors_.reportNow(err::OutOfMemory);
        }
        ASAN_UNPOISON_MEMORY_REGION(chunks_[current_].bytes.get() + start, size);
        return chunks_[current_].bytes.get() + start;
    }
    void* allocateInNewChunk(std::size_t size, std::size_t align);

    struct Chunk {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size = 0;
    };

    ErrorState& errors_;
    std::size_t capacity_;
    std::vector<Chunk> chunks_;
    std::size_t current_ = 0;  // chunk being filled
    std::size_t offset_ = 0;   // first free byte in it
    std::size_t used_ = 0;     // bytes handed out, padding included
    // Error 22 was shown and the heap has stayed low since: it is shown once,
    // not at every allocation (which would be after every key).
    bool lowShown_ = false;
};

}  // namespace vtx
