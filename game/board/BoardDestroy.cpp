// The areas explosions take, the damage a destruction does to the obstacles
// next to it, and the layers (waffle, cage) a destruction breaks on its node.
#include "engine/Particles.h"
#include "engine/PrefabComponent.h"
#include "engine/Runtime.h"
#include "game/audio/AudioManager.h"
#include "game/board/Board.h"
#include "game/board/Cage.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/board/Waffle.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"

namespace st {

namespace {

// Takes a null node as well as an empty one, so results of GetNode and the neighbour getters can
// be passed in unchecked.
Item* ItemOn(const Node* node) {
    return node ? node->item.get() : nullptr;
}

// With no level loaded the size is 0, so loops over the rows make no pass and the area comes back
// empty.
int Rows() {
    return LevelLoader::instance ? LevelLoader::instance->row : 0;
}
int Columns() {
    return LevelLoader::instance ? LevelLoader::instance->column : 0;
}

// Kinds that never damage their neighbours.
bool HarmlessToNeighbours(const Item& item) {
    // The test is made on the destroyed piece, not on its neighbours: a marshmallow broken by a
    // match doesn't go on to break the marshmallows beside it.
    return item.IsMarshmallow() || item.IsCollectible() || item.IsGingerbread() || item.IsChocolate() ||
           item.IsRockCandy();
}

}  // namespace

// --- areas ---

std::vector<Ref<Item>> Board::ItemAround(const Node* node) const {
    // The 3x3 block with the node itself in the middle. Positions without a node are skipped, but
    // a node without a piece still adds a null entry, so callers must test each one.
    std::vector<Ref<Item>> items;
    if (!node) return items;
    for (int i = node->i - 1; i <= node->i + 1; ++i)
        for (int j = node->j - 1; j <= node->j + 1; ++j)
            if (Node* n = GetNode(i, j)) items.emplace_back(n->item.get());
    return items;
}

std::vector<Ref<Item>> Board::XCrossItems(const Node* node) const {
    std::vector<Ref<Item>> items;
    if (!node) return items;
    // Unlike the other areas, this one leaves out empty cells, so the list holds no null entries
    // when it is built.
    auto add = [&](int i, int j) {
        if (Item* piece = ItemOn(GetNode(i, j))) items.emplace_back(piece);
    };
    for (int r = 0; r < Rows(); ++r) {
        if (r == node->i) {
            add(r, node->j);
        } else {
            // The distance in rows is also the distance in columns on both diagonals: from row 4,
            // column 3, row 2 gives d = 2 and columns 1 and 5. At d = 0 both would be the same
            // cell, hence the single add above.
            const int d = r < node->i ? node->i - r : r - node->i;
            add(r, node->j - d);
            add(r, node->j + d);
        }
    }
    return items;
}

// Runs from row 0 down; empty cells give null entries, as in ItemAround.
std::vector<Ref<Item>> Board::ColumnItems(int column) const {
    std::vector<Ref<Item>> items;
    for (int i = 0; i < Rows(); ++i)
        if (Node* n = GetNode(i, column)) items.emplace_back(n->item.get());
    return items;
}

std::vector<Ref<Item>> Board::RowItems(int row) const {
    std::vector<Ref<Item>> items;
    for (int j = 0; j < Columns(); ++j)
        if (Node* n = GetNode(row, j)) items.emplace_back(n->item.get());
    return items;
}

// --- neighbour damage ---

void Board::DestroyNeighborItems(Item* item) {
    // Each pass reads the four sides afresh, so a later one sees the grid as the earlier ones left
    // it.
    DestroyMarshmallow(item);
    DestroyChocolate(item);
    DestroyRockCandy(item);
}

namespace {

// The pieces on the four sides of a destroyed piece, top, right, bottom, left,
// that `hit` accepts; none when the destroyed piece does no damage.
template <class Accept>
std::vector<Ref<Item>> HitNeighbours(const Board& board, Item* item, Accept hit) {
    // The hits are gathered before any is destroyed, so a Destroy can't change the neighbours
    // while they are still being read.
    std::vector<Ref<Item>> found;
    if (!item || HarmlessToNeighbours(*item) || board.state == GAME_STATE::PRE_WIN_AUTO_PLAYING) return found;
    const Node* n = item->node.get();
    if (!n) return found;
    for (Node* side : {n->TopNeighbor(), n->RightNeighbor(), n->BottomNeighbor(), n->LeftNeighbor()})
        if (Item* piece = ItemOn(side); piece && hit(*piece)) found.emplace_back(piece);
    return found;
}

void DestroyAll(const std::vector<Ref<Item>>& items) {
    // Each reference is read at its own turn, so an entry that is null by then is passed over.
    for (const auto& ref : items)
        if (Item* piece = ref.get()) piece->Destroy(false);
}

}  // namespace

void Board::DestroyMarshmallow(Item* item) {
    DestroyAll(HitNeighbours(*this, item, [](const Item& piece) { return piece.IsMarshmallow(); }));
}

void Board::DestroyChocolate(Item* item) {
    DestroyAll(HitNeighbours(*this, item, [](const Item& piece) { return piece.IsChocolate(); }));
}

void Board::DestroyRockCandy(Item* item) {
    // The 0 for a null item never gets compared, since HitNeighbours returns an empty list in that
    // case.
    const int color = item ? item->color : 0;
    DestroyAll(HitNeighbours(
        *this, item, [color](const Item& piece) { return piece.IsRockCandy() && piece.color == color; }));
}

// --- layers on the node ---

void Node::WaffleExplode() {
    Waffle* w = waffle.get();
    Item* piece = item.get();
    if (!w || !piece) return;
    // Any other kind of piece leaves the waffle as it is.
    const bool breaks =
        piece->IsCookie() || Item::IsBreaker(piece->type) || piece->type == ITEM_TYPE::COOKIE_RAINBOW;
    if (!breaks) return;
    if (AudioManager* audio = AudioManager::instance) audio->WaffleExplodeAudio();
    // Reported before the type steps down, so the board gets the waffle with the layer being
    // broken. A WAFFLE_3 is therefore reported three times, once per explosion, before it is gone.
    if (Board* b = board.get()) b->CollectWaffle(w);
    switch (w->type) {
        case WAFFLE_TYPE::WAFFLE_3:
            w->type = WAFFLE_TYPE::WAFFLE_2;
            SetPictureFromPrefab(*w->gameObject(), Configure::Waffle2());
            break;
        case WAFFLE_TYPE::WAFFLE_2:
            w->type = WAFFLE_TYPE::WAFFLE_1;
            SetPictureFromPrefab(*w->gameObject(), Configure::Waffle1());
            break;
        default:
            runtime().Destroy(w->gameObject());
            // Cleared along with the object, so the next explosion here stops at the null check
            // above.
            waffle = nullptr;
            break;
    }
}

void Node::CageExplode() {
    Cage* c = cage.get();
    if (!c) return;
    // The piece only supplies the effect's colour and place; a cage over an empty node still
    // breaks, without particles.
    if (Item* piece = item.get()) {
        const std::string effect = Configure::CookieExplosion(ItemTypes::Color(Item::GetCookie(piece->type)));
        if (!effect.empty()) ParticlePool::Get(runtime()).Spawn(effect, piece->gameObject()->position());
    }
    // Must come before the Destroy below, as the board is handed the cage itself.
    if (Board* b = board.get()) b->CollectCage(c);
    if (AudioManager* audio = AudioManager::instance) audio->CageExplodeAudio();
    runtime().Destroy(c->gameObject());
    cage = nullptr;
    // The piece stays on the node. Its coroutine starts after the cage reference is cleared, so it
    // finds the node already uncaged.
    if (Item* piece = item.get()) piece->StartCoroutine(piece->ResetDestroying());
}

}  // namespace st
