// Pieces the level spawns as it goes: climbing gingerbread, collectibles and marshmallows.
#include <array>
#include <string>

#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/PrefabComponent.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/board/Tile.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"

namespace st {

namespace {

// Spawns and moves the pieces a level adds during play, each kind only while the level lists it as
// a target. Gingerbread changes the board directly: a piece of the last row turns into one, and
// each climb swaps it with the piece above until it runs out of cells and becomes a cookie. For
// collectibles and marshmallows the code only answers what is wanted, from the targets left and
// the pieces on the board. The climb and the spawn share flags on the board that stop either from
// running twice, so these must be reset before the next round. Without a loaded level nothing is
// spawned.
LevelLoader* Level() {
    return LevelLoader::instance;
}

float SwapTime() {
    return Configure::instance ? Configure::instance->swapTime : 0.2f;
}

// Effects stand in front of the board.
constexpr float kEffectDepth = -12;

void SetOrder(Item& item, int order) {
    if (auto* renderer = item.gameObject()->GetComponentInChildren<SpriteRenderer>(true))
        renderer->sortingOrder = order;
}

bool HasTarget(TARGET_TYPE type) {
    const LevelLoader* level = Level();
    return level && HasTargetType(level->Targets(), type);
}

int LeftOf(const Board& board, TARGET_TYPE type) {
    const LevelLoader* level = Level();
    return level ? LeftOfType(level->Targets(), board.TargetsLeft(), type) : 0;
}

// Nodes that are null or hold no piece are passed over, so `pred` can take its piece by reference.
template <class Pred>
int CountPieces(const Board& board, Pred pred) {
    int n = 0;
    for (const auto& node : board.nodes)
        if (node && node->item && pred(*node->item)) ++n;
    return n;
}

// Holes and pass-through cells keep no piece: the climb goes over them.
bool WalkedOver(const Node& node) {
    return !node.tile || node.tile->NoTile();
}

}  // namespace

// --- gingerbread ---

bool Board::IsGingerbreadTarget() const {
    return HasTarget(TARGET_TYPE::GINGERBREAD);
}

std::vector<Ref<Item>> Board::GingerbreadOnBoard() const {
    std::vector<Ref<Item>> list;
    for (const auto& node : nodes)
        if (node && node->item && node->item->IsGingerbread()) list.emplace_back(node->item.get());
    return list;
}

// Three outcomes: the nearest movable piece above; the node's own piece when the way is blocked by
// an empty cell or an immovable piece; null when no cell is left above. Callers tell "blocked"
// from "at the top" by this.
Item* Board::GetUpperItem(Node* node) const {
    if (!node) return nullptr;
    for (Node* up = node->TopNeighbor(); up; up = up->TopNeighbor()) {
        if (WalkedOver(*up)) continue;
        Item* piece = up->item.get();
        if (piece && piece->Movable()) return piece;
        // Blocked: the cells walked over hold no piece, so the last piece passed
        // is the starting node's own.
        return node->item.get();
    }
    return nullptr;
}

// True means gingerbread was on the board, even if none of it could move. A second call returns
// false until `movingGingerbread` is cleared.
bool Board::MoveGingerbread() {
    if (!IsGingerbreadTarget() || movingGingerbread) return false;
    movingGingerbread = true;
    // Listed before anything moves, so a piece swapped into a node further on is not met again and
    // climbs at most once per call.
    const std::vector<Ref<Item>> gingerbreads = GingerbreadOnBoard();
    for (const auto& ref : gingerbreads) {
        Item* gingerbread = ref.get();
        Node* from = gingerbread ? gingerbread->node.get() : nullptr;
        if (!from) continue;
        Item* upper = GetUpperItem(from);
        Node* to = upper ? upper->node.get() : nullptr;
        // A blocked gingerbread gets itself back as `upper`, so the gingerbread test also covers
        // that case. It then stays put, as it does under another gingerbread or in a cage, since
        // the branch below needs a null.
        if (upper && to && !upper->IsGingerbread() && !from->cage) {
            // Both targets come from the nodes, read before the swap: each piece glides to the
            // cell the other one leaves.
            const Vec3 gingerbreadTarget = NodeLocalPosition(to->i, to->j);
            const Vec3 upperTarget = NodeLocalPosition(from->i, from->j);
            Vec3 ring = upper->gameObject()->position();
            ring.z = kEffectDepth;
            // SwapItem takes no arguments, so the pair has to be set in these fields before the
            // call.
            gingerbread->neighborNode = to;
            gingerbread->swapItem = upper;
            touchedItem = gingerbread;
            swappedItem = upper;
            gingerbread->SwapItem();
            // The climb is no drag: nothing of it may linger for the next touch.
            gingerbread->Reset();
            // Drawn above the piece it passes while both are on the way; the tween's end puts the
            // order back to 0.
            SetOrder(*gingerbread, 1);
            runtime().tweens().MoveTo(gingerbread->gameObject(), gingerbreadTarget,
                                      {.time = SwapTime(),
                                       .ease = Ease::Linear,
                                       .isLocal = true,
                                       .name = "gingerbread",
                                       .onComplete = [gingerbread] { SetOrder(*gingerbread, 0); }});
            runtime().tweens().MoveTo(
                upper->gameObject(), upperTarget,
                {.time = SwapTime(), .ease = Ease::Linear, .isLocal = true, .name = "gingerbread"});
            ParticlePool::Get(runtime()).Spawn(Configure::RingExplosion(), ring);
        } else if (!upper || !to) {
            // It got away at the top: it becomes a cookie and counts for nothing.
            if (AudioManager* audio = AudioManager::instance) audio->GingerbreadExplodeAudio();
            if (LevelLoader* level = Level()) gingerbread->ChangeSpriteAndType(level->RandomColor());
            // Holds back GenerateGingerbread until the flag is cleared, so an escape is not
            // followed at once by a new one.
            skipGenerateGingerbread = true;
        }
    }
    return !gingerbreads.empty();
}

bool Board::GenerateGingerbread() {
    LevelLoader* level = Level();
    if (!level || !IsGingerbreadTarget() || skipGenerateGingerbread) return false;
    // Nothing new once the target is met, the board holds its maximum, or a spawn has already been
    // made since the flag was last cleared.
    if (LeftOf(*this, TARGET_TYPE::GINGERBREAD) <= 0 ||
        int(GingerbreadOnBoard().size()) >= level->maxGingerbread || generatingGingerbread)
        return false;
    if (level->gingerbreadMarkers.empty()) return false;
    Random& random = runtime().random();
    // Skip the chance half the time, but never more than twice in a row.
    if (skipGingerbreadCount < 2 && random.Range(0, 2) == 0) {
        ++skipGingerbreadCount;
        return false;
    }
    skipGingerbreadCount = 0;
    generatingGingerbread = true;
    const auto& markers = level->gingerbreadMarkers;
    const int column = markers[size_t(random.Range(0, int(markers.size())))];
    // The column is drawn from the level's markers, the row is always the last, so the gingerbread
    // has the whole column to climb.
    Node* node = GetNode(level->row - 1, column);
    Item* piece = node ? node->item.get() : nullptr;
    if (!piece) return false;
    piece->ChangeToGingerbread(level->RandomGingerbread());
    return true;
}

void Item::ChangeToGingerbread(ITEM_TYPE gingerbread) {
    if (IsGingerbread() || !ItemTypes::IsGingerbread(gingerbread)) return;
    if (Board* b = board.get()) {
        // No gingerbread directly below another. A blocked cell returns this piece itself, which
        // is not gingerbread here, so it may still change.
        if (Item* upper = b->GetUpperItem(node.get()); upper && upper->IsGingerbread()) return;
    }
    if (AudioManager* audio = AudioManager::instance) audio->GingerbreadAudio();
    // Must come before ChangeType, while the piece is still a cookie and has its colour for the
    // explosion.
    if (IsCookie()) ShowEffect(Configure::CookieExplosion(color));
    ChangeType(gingerbread);
    effect = BREAKER_EFFECT::NONE;
}

void Item::ChangeSpriteAndType(int newColor) {
    const ITEM_TYPE cookie = ItemTypes::CookieOfColor(newColor);
    if (cookie == ITEM_TYPE::NONE) return;
    ChangeType(cookie);
    // A plain cookie explodes as one, whatever the piece was before.
    effect = BREAKER_EFFECT::NORMAL;
}

// --- collectibles ---

std::vector<ITEM_TYPE> Board::CheckGenerateCollectible() const {
    const LevelLoader* level = Level();
    if (!level || !HasTarget(TARGET_TYPE::COLLECTIBLE)) return {};
    // The cap looks at collectibles of every colour together and only opens or closes the spawn;
    // it does not shorten the list below.
    if (CollectibleOnBoard(0) >= level->collectibleMaxOnBoard) return {};
    std::vector<ITEM_TYPE> wanted;
    const TargetSlots slots = level->Targets();
    for (size_t k = 0; k < slots.size(); ++k) {
        const LevelTarget& slot = slots[k];
        if (slot.type != TARGET_TYPE::COLLECTIBLE) continue;
        const ITEM_TYPE collectible = ColorToCollectible(slot.color);
        // A slot without a collectible colour asks for nothing the refill could make.
        if (collectible == ITEM_TYPE::NONE) continue;
        // One entry per missing piece: with 3 left to collect and 1 of that colour on the board,
        // the collectible is listed twice.
        for (int n = TargetLeft(int(k)) - CollectibleOnBoard(slot.color); n > 0; --n)
            wanted.push_back(collectible);
    }
    return wanted;
}

// Colour 0 counts collectibles of any colour.
int Board::CollectibleOnBoard(int color) const {
    return CountPieces(*this, [color](const Item& piece) {
        return piece.IsCollectible() && (color == 0 || piece.color == color);
    });
}

ITEM_TYPE Board::ColorToCollectible(int color) {
    // Colours 1 to 20 map to the enum values 54 to 73, so those entries of ITEM_TYPE must keep
    // their order. Colour 0 or anything else outside the range gives NONE.
    if (color < 1 || color > 20) return ITEM_TYPE::NONE;
    return ITEM_TYPE(53 + color);
}

// --- marshmallows ---

bool Board::CheckGenerateMarshmallow() const {
    const LevelLoader* level = Level();
    if (!level || !HasTarget(TARGET_TYPE::MARSHMALLOW)) return false;
    // With 5 left and 2 allowed beyond the target, more are made while fewer than 7 are on the
    // board. Once none are left to collect, the extra 2 may still appear.
    return MarshmallowOnBoard() < LeftOf(*this, TARGET_TYPE::MARSHMALLOW) + level->marshmallowMoreThanTarget;
}

int Board::MarshmallowOnBoard() const {
    return CountPieces(*this, [](const Item& piece) { return piece.IsMarshmallow(); });
}

}  // namespace st
