#pragma once
// One piece on the board: a scene object with a picture, created by
// Node::InstantiateItem and destroyed by the destruction logic.
#include <string>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "game/core/ItemTypes.h"
#include "game/core/Types.h"

namespace st {

class Board;
class Node;

class Item final : public MonoBehaviour {
  public:
    Ref<Board> board;
    Ref<Node> node;
    // Colour 1..6, collectible number 1..20, or 0.
    int color = 0;
    ITEM_TYPE type = ITEM_TYPE::NONE;
    // Made on this node when the destruction completes; NONE when nothing is pending.
    ITEM_TYPE next = ITEM_TYPE::NONE;
    BREAKER_EFFECT effect = BREAKER_EFFECT::NORMAL;
    bool drag = false;
    bool nextSound = true;
    // A piece being destroyed takes part in no run.
    bool destroying = false;
    bool dropping = false;
    bool changing = false;
    Vec3 mousePostion;
    Vec3 deltaPosition;
    Vec3 swapDirection;
    Ref<Node> neighborNode;
    Ref<Item> swapItem;
    // Way points of a fall that is not straight down, in travel order.
    std::vector<Vec3> dropPath;
    // The fall under way and the cell it ends on: a piece handed a lower cell
    // while still falling (another cycle refilled the board) goes on to that one.
    uint64_t dropTween = 0;
    Ref<Node> dropTo;

    // --- what this piece is ---
    bool IsCookie() const { return ItemTypes::IsCookie(type); }
    bool IsCollectible() const { return ItemTypes::IsCollectible(type); }
    bool IsGingerbread() const { return ItemTypes::IsGingerbread(type); }
    bool IsMarshmallow() const { return ItemTypes::IsMarshmallow(type); }
    bool IsChocolate() const { return ItemTypes::IsChocolate(type); }
    bool IsRockCandy() const { return ItemTypes::IsRockCandy(type); }
    bool Destroyable() const { return ItemTypes::Destroyable(type); }
    bool Matchable() const { return ItemTypes::Matchable(type); }
    // Also false while the node carries a cage.
    bool Movable() const;
    // What the level file asks for at this piece's node, whatever the piece is now;
    // COOKIE_RAMDOM tells a generated cookie from a placed one. NONE without a node.
    ITEM_TYPE OriginCookieType() const;

    // --- type helpers (they look only at `check`) ---
    static bool IsColumnBreaker(ITEM_TYPE check) { return ItemTypes::IsColumnBreaker(check); }
    static bool IsRowBreaker(ITEM_TYPE check) { return ItemTypes::IsRowBreaker(check); }
    static bool IsBombBreaker(ITEM_TYPE check) { return ItemTypes::IsBombBreaker(check); }
    static bool IsXBreaker(ITEM_TYPE check) { return ItemTypes::IsXBreaker(check); }
    static bool IsBreaker(ITEM_TYPE check) { return ItemTypes::IsBreaker(check); }
    static ITEM_TYPE GetColumnBreaker(ITEM_TYPE check) { return ItemTypes::GetColumnBreaker(check); }
    static ITEM_TYPE GetRowBreaker(ITEM_TYPE check) { return ItemTypes::GetRowBreaker(check); }
    static ITEM_TYPE GetBombBreaker(ITEM_TYPE check) { return ItemTypes::GetBombBreaker(check); }
    static ITEM_TYPE GetXBreaker(ITEM_TYPE check) { return ItemTypes::GetXBreaker(check); }
    static ITEM_TYPE GetCookie(ITEM_TYPE check) { return ItemTypes::GetCookie(check); }
    static ITEM_TYPE GetColRowBreaker(ITEM_TYPE check, Vec3 direction) {
        return ItemTypes::GetColRowBreaker(check, direction);
    }

    // Recolours the piece into the plain cookie of a level colour other than `except`
    // and the colours above, left and right of it (see Item.cpp for the fallback
    // when every colour is taken).
    void GenerateColor(int except);

    // The swap rule, called when a player's swap has been carried out (pieces
    // already exchanged): marks the dragged piece (this) or `other` when the swap
    // completed a straight run of 4 (column or row breaker by the swap's axis) or of
    // 5 and more (rainbow). Not for special swaps or undone swaps.
    void SetNextFromSwap(Item& other);

    // --- touch and swap ---
    // Follows a drag.
    void Update() override;
    // Once the swap has started, a drag only notes the unchanged touch point.
    bool NextFrameMatters() const override { return drag && swapDirection == Vec3::Zero(); }
    // The current touch point in world coordinates.
    Vec3 GetMousePosition() const;
    // Picks the swap axis from the drag (start point minus current point) once it
    // is longer than 0.1 units, and starts the swap or ends the drag.
    void SwapDirection(Vec3 delta);
    void Swap(bool forced);
    void OnStartSwap();
    void OnCompleteSwap(bool forced);
    // Exchanges this piece and `swapItem` in the grid.
    void SwapItem();
    // Animates the exchange back.
    void SwapBack();
    void OnStartSwapBack();
    void OnCompleteSwapBack();
    void SwapItemBack();
    void Reset();
    // A rainbow with a cookie, breaker or rainbow, or two breakers: carried out and
    // combined even when it makes no run.
    static bool IsSpecialSwap(const Item& a, const Item& b);
    // Whether the tutorial lets the player make this swap now.
    bool CheckHelpSwapable(SWAP_DIRECTION direction) const;

    // --- destruction ---
    // Idempotent; a caged piece loses its cage instead; collectibles only when forced.
    void Destroy(bool forced);
    void OnStartDestroy();
    void OnCompleteDestroy();
    // Clears `destroying` after a cage took the hit, so the piece can be hit again.
    Coroutine ResetDestroying();

    void CookieExplosion();
    void GingerbreadExplosion();
    void MarshmallowExplosion();
    void ChocolateExplosion();
    void RockCandyExplosion();
    void CollectibleExplosion();
    void RainbowExplosion();
    void BombBreakerExplosion();
    void XBreakerExplosion();
    void ColumnBreakerExplosion();
    void RowBreakerExplosion();
    void BigColumnBreakerExplosion();
    void BigRowBreakerExplosion();
    void CrossBreakerExplosion();
    void BombXBreakerExplosion();
    void CrossXBreakerExplosion();

    void BombBreakerDestroy();
    void XBreakerDestroy();
    // -1: this piece's own column (row).
    void ColumnDestroy(int col = -1);
    void RowDestroy(int row = -1);

    void ChangeToColRowBreaker();
    void ChangeToBombBreaker();
    void ChangeToXBreaker();
    void ChangeToRainbow();
    void SetRandomNextType();
    void ChangeToGingerbread(ITEM_TYPE gingerbread);
    // Becomes the plain cookie of `color`, picture included.
    void ChangeSpriteAndType(int color);

    // --- falling ---
    void Drop();
    void OnStartDrop();
    void OnCompleteDrop();

    // --- rainbow effects and combinations (thisItem is the dragged piece) ---
    void RainbowDestroy(Item* thisItem, Item* otherItem);
    void DestroyItemsSameColor(int color);
    void ChangeItemsType(int color, ITEM_TYPE changeToType);
    void TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem);
    void TwoBombBreakerDestroy(Item* thisItem, Item* otherItem);
    void TwoXBreakerDestory(Item* thisItem, Item* otherItem);
    void ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem);
    void ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);
    void BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);
    void ChangeToBig();
    void CompleteChangeToBig();

  private:
    // Turns this piece into `newType` in place: type, colour and picture.
    void ChangeType(ITEM_TYPE newType);
    // The picture of the line and area explosions, at the piece.
    void ShowEffect(const std::string& path);
    void ShowBeam(const std::string& path, float rotation);
    void DestroyArea(const std::vector<Ref<Item>>& items, bool clearLampIndex);
};

}  // namespace st
