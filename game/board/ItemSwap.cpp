// A piece following the player's drag: the swap axis, the swap and undo
// animations, and what a completed swap sets off.
#include <cmath>
#include <functional>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/core/Configure.h"

namespace st {

namespace {

float SwapTime() {
    return Configure::instance ? Configure::instance->swapTime : 0.2f;
}

void SetOrder(Item& item, int order) {
    if (auto* renderer = item.gameObject()->GetComponentInChildren<SpriteRenderer>(true))
        renderer->sortingOrder = order;
}

// Moves a piece under another node, keeping its scene position.
void PutOn(Item& item, Node& node) {
    // Only the new pairing is written: the node the piece came from still points at it. An
    // exchange therefore needs two calls, one for each piece, to set all four links.
    node.item = &item;
    item.node = &node;
    item.gameObject()->SetParent(node.gameObject(), true);
}

// Two linear moves over the swap time: the dragged piece to the other's place
// (carrying the callbacks), the other to the dragged piece's.
void ExchangePlaces(Item& dragged, Item& other, std::function<void()> onStart,
                    std::function<void()> onComplete) {
    // Both places are read before either tween starts, so each piece heads for where the other
    // stood.
    const Vec3 mine = dragged.gameObject()->position();
    const Vec3 theirs = other.gameObject()->position();
    TweenParams params{.time = SwapTime(), .ease = Ease::Linear, .name = "swap"};
    // This tween gets the parameters while they hold no callbacks. They are added afterwards for
    // the dragged piece alone, so start and completion are reported once for each exchange, not
    // twice.
    other.runtime().tweens().MoveTo(other.gameObject(), mine, params);
    params.onStart = std::move(onStart);
    params.onComplete = std::move(onComplete);
    dragged.runtime().tweens().MoveTo(dragged.gameObject(), theirs, std::move(params));
}

// Zero covers three cases: no node, a piece that cannot match, and a run shorter than 3. A row run
// hides the column: with 2 in the row and 4 in the column the result is 4, with 3 and 4 it is 3.
// Callers should only test it for zero.
size_t RunSizeAt(Item& item) {
    Node* n = item.node.get();
    if (!n) return 0;
    auto run = n->FindMatches(FIND_DIRECTION::NONE, 3);
    return run ? run->size() : 0;
}

}  // namespace

// Pairs that take effect without lining up a run, in either order. A breaker with a plain cookie
// is not among them and has to make a run like two cookies.
bool Item::IsSpecialSwap(const Item& a, const Item& b) {
    auto rainbowPartner = [](ITEM_TYPE t) {
        return ItemTypes::IsCookie(t) || ItemTypes::IsBreaker(t) || t == ITEM_TYPE::COOKIE_RAINBOW;
    };
    if (a.type == ITEM_TYPE::COOKIE_RAINBOW && rainbowPartner(b.type)) return true;
    if (b.type == ITEM_TYPE::COOKIE_RAINBOW && rainbowPartner(a.type)) return true;
    return ItemTypes::IsBreaker(a.type) && ItemTypes::IsBreaker(b.type);
}

void Item::Update() {
    // A piece at rest waits, uncalled, for the board to pick it up.
    if (!drag) {
        PauseFrameCalls(true);
        return;
    }
    // Stored position minus current one, so the signs are opposite to the movement: from x 2.0 to
    // 2.3 gives -0.3, which SwapDirection reads as a drag to the right.
    deltaPosition = mousePostion - GetMousePosition();
    // The axis is chosen once; after that it stays fixed until Reset sets it back to zero.
    if (swapDirection == Vec3::Zero()) SwapDirection(deltaPosition);
}

Vec3 Item::GetMousePosition() const {
    Camera* camera = runtime().mainCamera();
    const Vec2 screen = runtime().input().mousePosition();
    Vec3 world = camera ? camera->ScreenToWorldPoint(screen) : Vec3(screen.x, screen.y, 0);
    world.z = 0;
    return world;
}

void Item::SwapDirection(Vec3 delta) {
    deltaPosition = delta;
    // Within 0.1 world units no axis is set, so Update asks again next frame. A delta of (0.06,
    // 0.05) is about 0.08 long and still waits.
    if (std::sqrt(delta.x * delta.x + delta.y * delta.y) <= 0.1f) return;

    const float ax = std::fabs(delta.x), ay = std::fabs(delta.y);
    // The longer component wins: (0.3, -0.1) goes left. An exact diagonal such as (0.2, 0.2) fits
    // no branch and leaves the direction at NONE.
    if (ax > ay && delta.x > 0)
        swapDirection.x = 1;  // the finger moved left
    else if (ax > ay && delta.x < 0)
        swapDirection.x = -1;  // right
    else if (delta.y > 0 && ax < ay)
        swapDirection.y = 1;  // down
    else if (delta.y < 0 && ax < ay)
        swapDirection.y = -1;  // up

    SWAP_DIRECTION direction = SWAP_DIRECTION::NONE;
    Node* neighbour = nullptr;
    if (Node* n = node.get()) {
        if (swapDirection.x > 0) {
            direction = SWAP_DIRECTION::LEFT;
            neighbour = n->LeftNeighbor();
        } else if (swapDirection.x < 0) {
            direction = SWAP_DIRECTION::RIGHT;
            neighbour = n->RightNeighbor();
        } else if (swapDirection.y > 0) {
            direction = SWAP_DIRECTION::BOTTOM;
            neighbour = n->BottomNeighbor();
        } else if (swapDirection.y < 0) {
            direction = SWAP_DIRECTION::TOP;
            neighbour = n->TopNeighbor();
        }
    }
    if (neighbour && neighbour->item && neighbour->item->Movable()) neighborNode = neighbour;

    Node* target = neighborNode.get();
    // The target is tested first, so the help check is asked only about a neighbour that holds a
    // piece.
    if (target && target->item && CheckHelpSwapable(direction)) {
        swapItem = target->item.get();
        if (Board* b = board.get()) {
            b->touchedItem = this;
            b->swappedItem = swapItem.get();
        }
        Swap(false);
    } else {
        // A refused drag ends here: with `drag` cleared, Update pauses instead of trying another
        // axis.
        Reset();
    }
}

void Item::Swap(bool forced) {
    Item* other = swapItem.get();
    if (swapDirection == Vec3::Zero() || !neighborNode || !other) return;
    ExchangePlaces(
        *this, *other, [this] { OnStartSwap(); }, [this, forced] { OnCompleteSwap(forced); });
}

void Item::OnStartSwap() {
    SetOrder(*this, 1);
    if (AudioManager* audio = AudioManager::instance) audio->SwapAudio();
    if (Board* b = board.get()) {
        // Set as the animation starts; OnCompleteSwapBack clears it when the swap is undone.
        b->lockSwap = true;
        b->HideHint();
        b->dropTime = 1;
        if (b->view().HelpRunning()) b->view().HideHelp();
    }
}

void Item::OnCompleteSwap(bool forced) {
    SetOrder(*this, 0);
    Item* other = swapItem.get();
    Board* b = board.get();
    if (!other || !b) {
        Reset();
        return;
    }
    // The links change before the runs are counted, because FindMatches reads the pieces through
    // their nodes. From here `node` is the neighbour's node.
    SwapItem();

    const size_t here = RunSizeAt(*this);
    const size_t there = RunSizeAt(*other);
    const bool special = IsSpecialSwap(*this, *other);
    const bool checkSwap = Configure::instance && Configure::instance->checkSwap;
    // The swap is undone only when neither piece has a run, the pair is not special, the swap is
    // not forced and checkSwap is on. Without a Configure instance it stands.
    if (here == 0 && there == 0 && !special && !forced && checkSwap) {
        // No Reset on this path: the way back still needs swapItem, and OnCompleteSwapBack resets
        // at its end.
        SwapBack();
        return;
    }
    // A forced swap costs no move.
    if (!forced) {
        --b->moveLeft;
        b->movingGingerbread = false;
        b->view().MoveSpent(false);
    }
    if (special) {
        RainbowDestroy(this, other);
        TwoColRowBreakerDestroy(this, other);
        TwoBombBreakerDestroy(this, other);
        TwoXBreakerDestory(this, other);
        ColRowBreakerAndBombBreakerDestroy(this, other);
        ColRowBreakerAndXBreakerDestroy(this, other);
        BombBreakerAndXBreakerDestroy(this, other);
    } else {
        SetNextFromSwap(*other);
        b->FindMatches();
    }
    Reset();
}

// All three pointers are taken first, since PutOn overwrites `node`.
void Item::SwapItem() {
    Item* other = swapItem.get();
    Node* mine = node.get();
    Node* theirs = neighborNode.get();
    if (!other || !mine || !theirs) return;
    PutOn(*other, *mine);
    PutOn(*this, *theirs);
}

// Only the pictures move back for now; the node links stay exchanged until the animation
// completes.
void Item::SwapBack() {
    Item* other = swapItem.get();
    if (!other) return;
    ExchangePlaces(
        *this, *other, [this] { OnStartSwapBack(); }, [this] { OnCompleteSwapBack(); });
}

void Item::OnStartSwapBack() {
    SetOrder(*this, 1);
    if (AudioManager* audio = AudioManager::instance) audio->SwapBackAudio();
    if (Board* b = board.get(); b && b->view().HelpRunning()) b->view().HideHelpOnSwapBack();
}

void Item::OnCompleteSwapBack() {
    SetOrder(*this, 0);
    SwapItemBack();
    Board* b = board.get();
    // Puts the piece exactly on its cell, whatever position the tween ended at.
    if (Node* n = node.get(); n && b) gameObject()->SetLocalPosition(b->NodeLocalPosition(n->i, n->j));
    Reset();
    if (b) {
        b->lockSwap = false;
        b->StartCoroutine(b->ShowHint());
    }
}

// The other node comes from the partner, not from neighborNode. After SwapItem a piece dragged
// from node 1 to node 2 has both `node` and neighborNode at 2, and only the partner still leads to
// 1.
void Item::SwapItemBack() {
    Item* other = swapItem.get();
    Node* mine = node.get();
    Node* theirs = other ? other->node.get() : nullptr;
    if (!other || !mine || !theirs) return;
    PutOn(*other, *mine);
    PutOn(*this, *theirs);
}

// Must come after the last use of swapItem and neighborNode, as the swap steps do nothing without
// them.
void Item::Reset() {
    drag = false;
    swapDirection = Vec3::Zero();
    neighborNode = nullptr;
    swapItem = nullptr;
}

}  // namespace st
