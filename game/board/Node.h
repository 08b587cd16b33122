#pragma once
// One cell of the board with its layers (tile, waffle, piece, cage) and its
// neighbours. Node objects sit at the board's origin; everything on a node is a
// child placed at the node's NodeLocalPosition.
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "game/core/Types.h"

namespace st {

class Board;
class Cage;
class Item;
class Tile;
class Waffle;

// The pieces of a run being counted, keyed by node order, in the order found.
// Runs are short: the first few entries live in place, without an allocation.
class CountedNodes {
  public:
    using Entry = std::pair<int, Item*>;
    bool Contains(int order) const {
        for (size_t k = 0; k < size_; ++k)
            if (at(k).first == order) return true;
        return false;
    }
    void Add(int order, Item* item) {
        if (size_ < kInPlace)
            inPlace_[size_] = {order, item};
        else
            more_.emplace_back(order, item);
        ++size_;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() {
        size_ = 0;
        more_.clear();
    }
    const Entry& at(size_t k) const { return k < kInPlace ? inPlace_[k] : more_[k - kInPlace]; }

  private:
    static constexpr size_t kInPlace = 12;
    std::array<Entry, kInPlace> inPlace_{};
    std::vector<Entry> more_;
    size_t size_ = 0;
};

class Node final : public Component {
  public:
    Ref<Board> board;
    Ref<Tile> tile;
    Ref<Waffle> waffle;
    Ref<Item> item;
    Ref<Cage> cage;
    // Highlight while the oven booster marks this node.
    Ref<GameObject> ovenActive;
    int i = 0;  // row, 0 at the top
    int j = 0;  // column, 0 at the left

    // None outside the grid.
    Node* TopNeighbor() const;
    Node* BottomNeighbor() const;
    Node* LeftNeighbor() const;
    Node* RightNeighbor() const;
    Node* TopLeftNeighbor() const;
    Node* TopRightNeighbor() const;
    Node* BottomLeftNeighbor() const;
    Node* BottomRightNeighbor() const;

    int OrderOnBoard() const;

    // The oven booster's marker on this node (kept in ovenActive) and its removal.
    void AddOvenBoosterActive();
    void RemoveOvenBoosterActive();

    // A piece of `type` on this node (placeholders drawn at random); none for NONE
    // or when the resource cannot be created. The node's previous piece is left alone.
    Item* GenerateItem(ITEM_TYPE type);
    Item* GenerateRandomCookie();
    // Gingerbread and rock candy take the colour of a drawn cookie (cookie weights).
    Item* GenerateRandomGingerbread();
    Item* GenerateRandomRockCandy();
    Item* InstantiateItem(ITEM_TYPE type);

    // A light or dark tile: pieces rest here.
    bool CanStoreItem() const;
    // Any tile but NONE: pieces pass through.
    bool CanGoThrough() const;

    // --- layers hit by a destruction ---
    // A plain cookie, breaker or rainbow piece on the node breaks one waffle layer.
    void WaffleExplode();
    // The cage takes the hit instead of its piece.
    void CageExplode();

    // --- refill ---
    // Storable, with a clear straight line to the top edge of the board.
    bool CanGenerateNewItem() const;
    // The node whose piece should slide into this empty node: straight up first,
    // then upper left, then upper right, at every step. None when there is none.
    Node* GetSourceNode() const;
    // Positions from this node up to (not including) the source.
    std::vector<Vec3> GetMovePath() const;

    // Extends `countedNodes` with the run of `color` through this node along one
    // axis (ROW: left then right; COLUMN: up then down; otherwise this node only).
    CountedNodes& FindMoreMatches(int color, CountedNodes& countedNodes, FIND_DIRECTION direction);
    // The straight run through this node's piece (row first with NONE): empty when
    // shorter than `matches`; no list when the node has no piece or it cannot match.
    std::optional<std::vector<Ref<Item>>> FindMatches(FIND_DIRECTION direction, int matches);
};

}  // namespace st
