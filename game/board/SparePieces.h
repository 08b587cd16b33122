#pragma once
// Pieces out of play, by type: those a board put back in place took off
// (RestoreBoardSnapshot) and those a turn cleared. A piece of their type is one of
// them again before any is made anew from its prefab, by the restore and by the
// refill alike: a bot trying every move on one board then makes hardly any, and a
// turn's refill makes none once the first turns have cleared enough.
#include <map>
#include <vector>

#include "engine/Ref.h"
#include "game/core/Types.h"

namespace st {

class Item;
class Node;
class Runtime;

class SparePieces {
  public:
    // None before a restore kept any.
    static SparePieces* Find(Runtime& runtime);
    static SparePieces& Of(Runtime& runtime);

    // Takes `piece` out of play; it stays under its node, inactive, until taken.
    void Keep(Item& piece);
    // For a cleared piece, in place of destroying it: at the end of the frame it
    // goes as a destroyed one would (every handle to it reads none), then is kept.
    // One drawn differently from its prefab (grown over the board), or one past
    // kMostCleared spares of its type, is destroyed.
    void Discard(Item& piece);
    static constexpr size_t kMostCleared = 24;
    // A spare of `type` on `node`, as InstantiateItem makes one; none when there is none.
    Item* Take(ITEM_TYPE type, Node& node);
    // No type keeps more than `most`.
    void Trim(size_t most);

  private:
    std::map<ITEM_TYPE, std::vector<Ref<Item>>> byType_;
};

// `piece` as a fresh one on `node`: at rest in its cell, unturned, full size, drawn
// at the pieces' order, with nothing left of the turns it played.
void ResetPiece(Item& piece, Node& node);

}  // namespace st
