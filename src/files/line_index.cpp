#include "files/line_index.h"

namespace vtx {

DerivationLine* LineIndex::known(int number) {
    if (derivation_.lineCounter < counter_) lines_.clear();
    counter_ = derivation_.lineCounter;
    if (number < 0 || std::size_t(number) >= lines_.size()) return nullptr;
    DerivationLine* line = lines_[std::size_t(number)];
    return line && line->number == number && derivation_.isLinked(line) ? line : nullptr;
}

void LineIndex::learn(DerivationLine* line) {
    if (lines_.empty()) lines_.assign(std::size_t(kMaxLineNumber) + 1, nullptr);
    lines_[line->number] = line;
}

DerivationLine* LineIndex::reachable(int number) {
    if (DerivationLine* line = known(number)) return line->reachable() ? line : nullptr;
    const DerivationLine* root = &derivation_.derivationRoot;
    for (DerivationLine* l = derivation_.currentOwner()->lastChild; l && l != root; l = l->prev ? l->prev : l->owner) {
        learn(l);
        if (l->number == number && l->reachable()) return l;
    }
    return nullptr;
}

DerivationLine* LineIndex::anywhere(int number) {
    if (DerivationLine* line = known(number)) return line;
    if (DerivationLine* line = reachable(number)) return line;
    for (DerivationLine* l = derivation_.firstLine(); l; l = derivation_.nextInDisplay(l)) {
        learn(l);
        if (l->number == number) return l;
    }
    return nullptr;
}

}  // namespace vtx
