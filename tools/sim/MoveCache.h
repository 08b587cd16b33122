#pragma once
// What swaps did on the scratch game, by the position they were played from. A
// board plays a swap from a position always the same way, so a bot that meets the
// same position and swap again (a rollout drawing the swap another rollout drew,
// the next turn trying the swaps the last turn's rollouts made from the position
// it chose) takes the outcome from here instead of playing it again. Entries last
// for the turn that made them and the next.
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "game/board/BoardMoves.h"
#include "game/board/BoardSnapshot.h"
#include "tools/sim/PlaySession.h"

namespace st::sim {

// One swap played to the player's next turn or the level's end.
struct MoveOutcome {
    Phase end = Phase::PlayerTurn;
    TargetsLeft targets;
    int score = 0;
    int movesLeft = 0;  // at completion for a won level
    // The settled position after it, while the level goes on, and the swaps that
    // can be made there once a trial has looked.
    PreparedSnapshot after;
    std::optional<std::vector<SwapMove>> movesAfter;
};

class MoveCache {
  public:
    // The outcome of `move` from `from`, if it has been played; none otherwise.
    MoveOutcome* Find(const PreparedSnapshot& from, const SwapMove& move);
    MoveOutcome& Add(const PreparedSnapshot& from, const SwapMove& move, MoveOutcome outcome);
    // A new turn: the outcomes of the turn before the last go.
    void NextTurn();
    void Clear();
    size_t size() const { return now_.size() + before_.size(); }

  private:
    struct Key {
        PreparedSnapshot from;
        SwapMove move;
        bool operator==(const Key& other) const { return move == other.move && from == other.from; }
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    using Table = std::unordered_map<Key, MoveOutcome, KeyHash>;
    Table now_, before_;
};

}  // namespace st::sim
