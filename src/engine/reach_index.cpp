#include "engine/reach_index.h"

#include <algorithm>

#include "engine/derivation.h"
#include "formula/tree_hash.h"

namespace vtx {

namespace {
constexpr std::size_t kFirstBuckets = 1024;
using State = IndexFiling::State;
}  // namespace

DerivationLine*& ReachIndex::head(const DerivationLine* line) {
    return line->filing_.state == State::Waiting ? waiting_ : buckets_[slot(line->filing_.hash)];
}

void ReachIndex::push(DerivationLine*& first, DerivationLine* line) {
    line->filing_.prev = nullptr;
    line->filing_.next = first;
    if (first) first->filing_.prev = line;
    first = line;
}

bool ReachIndex::holds(const DerivationLine* line) const { return line->filing_.state != State::Out; }

void ReachIndex::add(DerivationLine* line) {
    if (holds(line)) return;
    line->filing_.state = State::Waiting;
    push(waiting_, line);
    ++count_;
}

void ReachIndex::remove(DerivationLine* line) {
    IndexFiling& f = line->filing_;
    if (f.state == State::Out) return;
    if (f.prev) f.prev->filing_.next = f.next;
    else head(line) = f.next;
    if (f.next) f.next->filing_.prev = f.prev;
    f = IndexFiling{};
    --count_;
}

void ReachIndex::clear() {
    auto drop = [](DerivationLine*& first) {
        for (DerivationLine* l = first; l;) {
            DerivationLine* next = l->filing_.next;
            l->filing_ = IndexFiling{};
            l = next;
        }
        first = nullptr;
    };
    for (DerivationLine*& first : buckets_) drop(first);
    drop(waiting_);
    count_ = 0;
}

void ReachIndex::forget() {
    std::fill(buckets_.begin(), buckets_.end(), nullptr);
    waiting_ = nullptr;
    count_ = 0;
}

void ReachIndex::fileWaiting() {
    if (!waiting_) return;
    if (count_ > buckets_.size()) grow(count_);
    for (DerivationLine* l = waiting_; l;) {
        DerivationLine* next = l->filing_.next;
        l->filing_.hash = treeHash(l->formula);
        l->filing_.state = State::Filed;
        push(buckets_[slot(l->filing_.hash)], l);
        l = next;
    }
    waiting_ = nullptr;
}

DerivationLine* ReachIndex::bucket(std::uint32_t hash) {
    fileWaiting();
    return buckets_.empty() ? nullptr : buckets_[slot(hash)];
}

void ReachIndex::grow(std::size_t filed) {
    std::size_t size = buckets_.empty() ? kFirstBuckets : buckets_.size();
    while (size < filed) size *= 2;
    std::vector<DerivationLine*> old(size, nullptr);
    old.swap(buckets_);
    for (DerivationLine* first : old) {
        for (DerivationLine* l = first; l;) {
            DerivationLine* next = l->filing_.next;
            push(buckets_[slot(l->filing_.hash)], l);
            l = next;
        }
    }
}

}  // namespace vtx
