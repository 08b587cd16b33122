#include "game/board/Node.h"

#include <string>

#include "engine/Runtime.h"
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/PrefabComponent.h"
#include "game/board/Tile.h"
#include "game/core/Configure.h"
#include "game/core/ItemTypes.h"
#include "game/core/LevelLoader.h"

namespace st {

namespace {

using Getter = std::string (*)();

constexpr Getter kCookie[] = {&Configure::Cookie1, &Configure::Cookie2, &Configure::Cookie3,
                              &Configure::Cookie4, &Configure::Cookie5, &Configure::Cookie6};
constexpr Getter kColumn[] = {&Configure::Cookie1ColumnBreaker, &Configure::Cookie2ColumnBreaker,
                              &Configure::Cookie3ColumnBreaker, &Configure::Cookie4ColumnBreaker,
                              &Configure::Cookie5ColumnBreaker, &Configure::Cookie6ColumnBreaker};
constexpr Getter kRow[] = {&Configure::Cookie1RowBreaker, &Configure::Cookie2RowBreaker,
                           &Configure::Cookie3RowBreaker, &Configure::Cookie4RowBreaker,
                           &Configure::Cookie5RowBreaker, &Configure::Cookie6RowBreaker};
constexpr Getter kBomb[] = {&Configure::Cookie1BombBreaker, &Configure::Cookie2BombBreaker,
                            &Configure::Cookie3BombBreaker, &Configure::Cookie4BombBreaker,
                            &Configure::Cookie5BombBreaker, &Configure::Cookie6BombBreaker};
constexpr Getter kX[] = {&Configure::Cookie1XBreaker, &Configure::Cookie2XBreaker, &Configure::Cookie3XBreaker,
                         &Configure::Cookie4XBreaker, &Configure::Cookie5XBreaker, &Configure::Cookie6XBreaker};
constexpr Getter kGingerbread[] = {&Configure::Gingerbread1, &Configure::Gingerbread2, &Configure::Gingerbread3,
                                   &Configure::Gingerbread4, &Configure::Gingerbread5, &Configure::Gingerbread6};
constexpr Getter kChocolate[] = {&Configure::Chocolate1, &Configure::Chocolate2, &Configure::Chocolate3,
                                 &Configure::Chocolate4, &Configure::Chocolate5, &Configure::Chocolate6};
constexpr Getter kRockCandy[] = {&Configure::RockCandy1, &Configure::RockCandy2, &Configure::RockCandy3,
                                 &Configure::RockCandy4, &Configure::RockCandy5, &Configure::RockCandy6};
constexpr Getter kCollectible[] = {
    &Configure::Collectible1,  &Configure::Collectible2,  &Configure::Collectible3,  &Configure::Collectible4,
    &Configure::Collectible5,  &Configure::Collectible6,  &Configure::Collectible7,  &Configure::Collectible8,
    &Configure::Collectible9,  &Configure::Collectible10, &Configure::Collectible11, &Configure::Collectible12,
    &Configure::Collectible13, &Configure::Collectible14, &Configure::Collectible15, &Configure::Collectible16,
    &Configure::Collectible17, &Configure::Collectible18, &Configure::Collectible19, &Configure::Collectible20};

// The resource a piece of `type` is made from; empty for NONE and the placeholders.
std::string ItemResource(ITEM_TYPE type) {
    const int k = ItemTypes::Color(type);  // colour, or the collectible's number
    if (type == ITEM_TYPE::COOKIE_RAINBOW) return Configure::CookieRainbow();
    if (type == ITEM_TYPE::MARSHMALLOW) return Configure::Marshmallow();
    if (ItemTypes::IsCookie(type)) return kCookie[k - 1]();
    if (ItemTypes::IsColumnBreaker(type)) return kColumn[k - 1]();
    if (ItemTypes::IsRowBreaker(type)) return kRow[k - 1]();
    if (ItemTypes::IsBombBreaker(type)) return kBomb[k - 1]();
    if (ItemTypes::IsXBreaker(type)) return kX[k - 1]();
    if (ItemTypes::IsGingerbread(type)) return kGingerbread[k - 1]();
    if (ItemTypes::IsRockCandy(type)) return kRockCandy[k - 1]();
    if (ItemTypes::IsChocolate(type))
        return kChocolate[static_cast<int>(type) - static_cast<int>(ITEM_TYPE::CHOCOLATE_1_LAYER)]();
    if (ItemTypes::IsCollectible(type)) return kCollectible[k - 1]();
    return {};
}

}  // namespace

// --- neighbours ---

Node* Node::TopNeighbor() const { return board ? board->GetNode(i - 1, j) : nullptr; }
Node* Node::BottomNeighbor() const { return board ? board->GetNode(i + 1, j) : nullptr; }
Node* Node::LeftNeighbor() const { return board ? board->GetNode(i, j - 1) : nullptr; }
Node* Node::RightNeighbor() const { return board ? board->GetNode(i, j + 1) : nullptr; }
Node* Node::TopLeftNeighbor() const { return board ? board->GetNode(i - 1, j - 1) : nullptr; }
Node* Node::TopRightNeighbor() const { return board ? board->GetNode(i - 1, j + 1) : nullptr; }
Node* Node::BottomLeftNeighbor() const { return board ? board->GetNode(i + 1, j - 1) : nullptr; }
Node* Node::BottomRightNeighbor() const { return board ? board->GetNode(i + 1, j + 1) : nullptr; }

int Node::OrderOnBoard() const {
    const LevelLoader* level = LevelLoader::instance;
    return i * (level ? level->column : 0) + j;
}

bool Node::CanStoreItem() const {
    const Tile* t = tile.get();
    return t && (t->type == TILE_TYPE::LIGHT_TILE || t->type == TILE_TYPE::DARD_TILE);
}

bool Node::CanGoThrough() const {
    const Tile* t = tile.get();
    return t && t->type != TILE_TYPE::NONE;
}

// --- pieces ---

Item* Node::GenerateItem(ITEM_TYPE type) {
    switch (type) {
        case ITEM_TYPE::COOKIE_RAMDOM: return GenerateRandomCookie();
        case ITEM_TYPE::GINGERBREAD_RANDOM: return GenerateRandomGingerbread();
        case ITEM_TYPE::ROCK_CANDY_RANDOM: return GenerateRandomRockCandy();
        case ITEM_TYPE::NONE: return nullptr;
        default: return InstantiateItem(type);
    }
}

Item* Node::GenerateRandomCookie() {
    LevelLoader* level = LevelLoader::instance;
    return level ? InstantiateItem(level->RandomCookie()) : nullptr;
}

Item* Node::GenerateRandomGingerbread() {
    LevelLoader* level = LevelLoader::instance;
    if (!level) return nullptr;
    // The cookie weights, not the gingerbread ones: any level colour can appear.
    return InstantiateItem(ItemTypes::GingerbreadOfColor(ItemTypes::Color(level->RandomCookie())));
}

Item* Node::GenerateRandomRockCandy() {
    LevelLoader* level = LevelLoader::instance;
    if (!level) return nullptr;
    return InstantiateItem(ItemTypes::RockCandyOfColor(ItemTypes::Color(level->RandomCookie())));
}

Item* Node::InstantiateItem(ITEM_TYPE type) {
    const std::string path = ItemResource(type);
    if (path.empty() || !board) return nullptr;
    GameObject* obj = runtime().Instantiate(path, gameObject());
    if (!obj) return nullptr;
    obj->name = "Item";
    obj->SetLocalPosition(board->NodeLocalPosition(i, j));
    Item* piece = RequireComponent<Item>(*obj, path, "Item");
    piece->node = this;
    piece->board = board;
    piece->type = type;
    piece->color = ItemTypes::Color(type);
    item = piece;
    return piece;
}

// --- runs ---

CountedNodes& Node::FindMoreMatches(int color, CountedNodes& countedNodes, FIND_DIRECTION direction) {
    // The run walk: a node joins when its piece is of `color`, can match, is not being
    // destroyed and is not counted yet; then the walk goes on to the left (up) as far
    // as it can and then to the right (down). Walking one way at a time gives the same
    // order as visiting neighbours in turn: this node, the ones before it nearest
    // first, the ones after it nearest first.
    auto join = [&](Node* at) {
        Item* piece = at->item.get();
        if (!piece || piece->destroying || piece->color != color || !piece->Matchable() || !piece->node) return false;
        const int order = at->OrderOnBoard();
        if (countedNodes.Contains(order)) return false;
        countedNodes.Add(order, piece);
        return true;
    };
    if (!join(this)) return countedNodes;
    Board* b = board.get();
    if (!b || (direction != FIND_DIRECTION::ROW && direction != FIND_DIRECTION::COLUMN)) return countedNodes;
    const int di = direction == FIND_DIRECTION::COLUMN ? 1 : 0;
    const int dj = direction == FIND_DIRECTION::ROW ? 1 : 0;
    for (int step = 1;; ++step) {
        Node* at = b->GetNode(i - di * step, j - dj * step);
        if (!at || !join(at)) break;
    }
    for (int step = 1;; ++step) {
        Node* at = b->GetNode(i + di * step, j + dj * step);
        if (!at || !join(at)) break;
    }
    return countedNodes;
}

std::optional<std::vector<Ref<Item>>> Node::FindMatches(FIND_DIRECTION direction, int matches) {
    Item* piece = item.get();
    if (!piece || !piece->Matchable()) return std::nullopt;
    CountedNodes counted;
    if (direction != FIND_DIRECTION::COLUMN) FindMoreMatches(piece->color, counted, FIND_DIRECTION::ROW);
    if (int(counted.size()) < matches) counted.clear();
    // With NONE a retained row run stops the column walk at once: the start piece is counted.
    if (direction != FIND_DIRECTION::ROW) FindMoreMatches(piece->color, counted, FIND_DIRECTION::COLUMN);
    if (int(counted.size()) < matches) counted.clear();
    std::vector<Ref<Item>> run;
    run.reserve(counted.size());
    for (size_t k = 0; k < counted.size(); ++k) run.emplace_back(counted.at(k).second);
    return run;
}

}  // namespace st
