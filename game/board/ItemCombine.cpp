// What a swap of a rainbow piece, or of two special pieces, sets off. Each
// operation looks only at its own pair of kinds, so the swap can call all of
// them in turn. The long effects run as sequences on the board, never on a
// piece: the pieces they walk over are destroyed while they run.
#include <utility>

#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/core/Configure.h"

namespace st {

namespace {

bool IsColRowBreaker(ITEM_TYPE type) {
    return Item::IsColumnBreaker(type) || Item::IsRowBreaker(type);
}

// The piece of the pair that `first` accepts and the other one; both none when
// the pair is not of these two kinds (in either order).
template <class First, class Second>
std::pair<Item*, Item*> PairOf(Item* a, Item* b, First first, Second second) {
    if (!a || !b) return {nullptr, nullptr};
    if (first(a->type) && second(b->type)) return {a, b};
    if (first(b->type) && second(a->type)) return {b, a};
    return {nullptr, nullptr};
}

float ChangingTime() {
    return Configure::instance ? Configure::instance->changingTime : 0.4f;
}

}  // namespace

// --- rainbow ---

void Item::RainbowDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem) return;
    if (thisItem->IsCollectible() || otherItem->IsCollectible()) return;
    // The dragged piece is looked at first as the rainbow.
    Item* rainbow = thisItem->type == ITEM_TYPE::COOKIE_RAINBOW    ? thisItem
                    : otherItem->type == ITEM_TYPE::COOKIE_RAINBOW ? otherItem
                                                                   : nullptr;
    if (!rainbow) return;
    Item* other = rainbow == thisItem ? otherItem : thisItem;
    Board* b = rainbow->board.get();
    if (!b) return;

    if (other->IsCookie()) {
        rainbow->DestroyItemsSameColor(other->color);
        b->Grenades_lamp_index = false;
        rainbow->Destroy(false);
    } else if (IsBreaker(other->type)) {
        // The swapped breaker itself stays: only plain cookies are changed.
        rainbow->ChangeItemsType(other->color, other->type);
        b->Grenades_lamp_index = false;
        rainbow->Destroy(false);
    } else if (other->type == ITEM_TYPE::COOKIE_RAINBOW) {
        b->DoubleRainbowDestroy();
        b->Grenades_lamp_index = false;
        thisItem->Destroy(false);
        otherItem->Destroy(false);
    }
}

void Item::DestroyItemsSameColor(int color) {
    Board* b = board.get();
    if (!b) return;
    // No colour (a level without one to draw) lists nothing: colour 0 would
    // take marshmallows, chocolate and rainbows. The sequence still runs and
    // ends with a cycle, as its callers expect.
    const bool colored = color >= 1 && color <= Configure::maxCookies;
    for (const auto& ref : b->GetListItems()) {
        Item* piece = ref.get();
        // A collectible's `color` is its number, not a colour.
        if (colored && piece && piece->color == color && !piece->IsCollectible())
            b->sameColorList.push_back(ref);
    }
    b->DestroySameColorList();
}

void Item::ChangeItemsType(int color, ITEM_TYPE changeToType) {
    Board* b = board.get();
    if (!b) return;
    for (const auto& ref : b->GetListItems()) {
        Item* piece = ref.get();
        if (!piece || !piece->IsCookie() || piece->color != color) continue;
        piece->ShowEffect(Configure::RainbowExplosion());
        if (IsColRowBreaker(changeToType))
            piece->ChangeToColRowBreaker();
        else if (IsBombBreaker(changeToType))
            piece->ChangeToBombBreaker();
        else if (IsXBreaker(changeToType))
            piece->ChangeToXBreaker();
        b->changingList.push_back(ref);
    }
    b->DestroyChangingList();
}

// --- two specials ---

void Item::TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || !IsColRowBreaker(thisItem->type) || !IsColRowBreaker(otherItem->type))
        return;
    // One cross from the dragged piece; the other goes without a line of its own.
    thisItem->effect = BREAKER_EFFECT::CROSS;
    otherItem->effect = BREAKER_EFFECT::NONE;
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    if (Board* b = thisItem->board.get()) b->FindMatches();
}

void Item::TwoBombBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || !IsBombBreaker(thisItem->type) || !IsBombBreaker(otherItem->type)) return;
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    if (Board* b = thisItem->board.get()) b->FindMatches();
}

void Item::TwoXBreakerDestory(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || !IsXBreaker(thisItem->type) || !IsXBreaker(otherItem->type)) return;
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    if (Board* b = thisItem->board.get()) b->FindMatches();
}

void Item::ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem) {
    auto [line, bomb] = PairOf(thisItem, otherItem, IsColRowBreaker, IsBombBreaker);
    if (!line) return;
    line->effect =
        IsColumnBreaker(line->type) ? BREAKER_EFFECT::BIG_COLUMN_BREAKER : BREAKER_EFFECT::BIG_ROW_BREAKER;
    // The bomb, now a plain cookie, lies inside the big blast and goes with it.
    bomb->ChangeType(GetCookie(bomb->type));
    line->ChangeToBig();
}

void Item::ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
    auto [line, x] = PairOf(thisItem, otherItem, IsColRowBreaker, IsXBreaker);
    if (!line) return;
    // The dragged piece carries the whole blast, whichever kind it is.
    Item* other = thisItem == line ? x : line;
    thisItem->effect = BREAKER_EFFECT::CROSS_X_BREAKER;
    other->ChangeType(GetCookie(other->type));
    thisItem->Destroy(false);
    other->Destroy(false);
    if (Board* b = thisItem->board.get()) b->FindMatches();
}

void Item::BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
    auto [bomb, x] = PairOf(thisItem, otherItem, IsBombBreaker, IsXBreaker);
    if (!bomb) return;
    Item* other = thisItem == bomb ? x : bomb;
    thisItem->effect = BREAKER_EFFECT::BOMB_X_BREAKER;
    other->ChangeType(GetCookie(other->type));
    thisItem->Destroy(false);
    other->Destroy(false);
    if (Board* b = thisItem->board.get()) b->FindMatches();
}

// --- the big line breaker ---

void Item::ChangeToBig() {
    if (changing) return;
    changing = true;
    // Drawn over the board while it grows.
    if (auto* renderer = gameObject()->GetComponentInChildren<SpriteRenderer>(true))
        renderer->SetSortingLayer("Effect");
    TweenParams grow;
    grow.time = ChangingTime();
    grow.ease = Ease::Linear;
    grow.name = "changing";
    grow.onComplete = [this] { CompleteChangeToBig(); };
    runtime().tweens().ScaleTo(gameObject(), {2.5f, 2.5f, 0}, std::move(grow));
}

void Item::CompleteChangeToBig() {
    Destroy(false);
    if (Board* b = board.get()) b->FindMatches();
}

}  // namespace st
