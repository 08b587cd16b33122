/*
 * Looks swaps up in two tables, the current turn's and the previous one's, and writes only to the
 * current one.
 */
#include "tools/sim/MoveCache.h"

namespace st::sim {

size_t MoveCache::KeyHash::operator()(const Key& key) const {
    // The + 1 turns a step of -1 into 0 before the cast to size_t.
    const size_t move = size_t(key.move.i) * 131 + size_t(key.move.j) * 7 + size_t(key.move.di + 1) * 3 +
                        size_t(key.move.dj + 1);
    return key.from.Hash() ^ (move * 0x9E3779B97F4A7C15ull);
}

MoveOutcome* MoveCache::Find(const PreparedSnapshot& from, const SwapMove& move) {
    const Key key{from, move};
    if (auto it = now_.find(key); it != now_.end()) return &it->second;
    // A hit here stays in the old table, so it still goes at the next NextTurn.
    if (auto it = before_.find(key); it != before_.end()) return &it->second;
    return nullptr;
}

MoveOutcome& MoveCache::Add(const PreparedSnapshot& from, const SwapMove& move, MoveOutcome outcome) {
    return now_.insert_or_assign(Key{from, move}, std::move(outcome)).first->second;
}

void MoveCache::NextTurn() {
    before_ = std::move(now_);
    // A moved-from map has unspecified contents, so it is emptied explicitly.
    now_.clear();
}

void MoveCache::Clear() {
    now_.clear();
    before_.clear();
}

}  // namespace st::sim
