#include "files/line_index.h"

namespace vtx {

DerivationLine* LineIndex::known(int number) {
    if (derivation_.lineCounter < counter_) lines_.clear();
    counter_ = derivation_.lineCounter;
    auto found = lines_.find(number);
    if (found == lines_.end()) return nullptr;
    DerivationLine* line = found->second;
    return line->number == number && derivation_.isLinked(line) ? line : nullptr;
}

DerivationLine* LineIndex::reachable(int number) {
    if (DerivationLine* line = known(number)) return line->reachable() ? line : nullptr;
    const DerivationLine* root = &derivation_.derivationRoot;
    for (DerivationLine* l = derivation_.currentOwner()->lastChild; l && l != root; l = l->prev ? l->prev : l->owner) {
        lines_[l->number] = l;
        if (l->number == number && l->reachable()) return l;
    }
    return nullptr;
}

DerivationLine* LineIndex::anywhere(int number) {
    if (DerivationLine* line = known(number)) return line;
    if (DerivationLine* line = reachable(number)) return line;
    for (DerivationLine* l = derivation_.firstLine(); l; l = derivation_.nextInDisplay(l)) {
        lines_[l->number] = l;
        if (l->number == number) return l;
    }
    return nullptr;
}

}  // namespace vtx
