#include "game/board/Node.h"

#include <string>

#include "engine/PrefabComponent.h"
#include "engine/Runtime.h"
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/RunGrid.h"
#include "game/board/SparePieces.h"
#include "game/board/Tile.h"
#include "game/core/Configure.h"
#include "game/core/ItemTypes.h"
#include "game/core/LevelLoader.h"

namespace st {

// --- neighbours ---

Node* Node::TopNeighbor() const {
    return board ? board->GetNode(i - 1, j) : nullptr;
}
Node* Node::BottomNeighbor() const {
    return board ? board->GetNode(i + 1, j) : nullptr;
}
Node* Node::LeftNeighbor() const {
    return board ? board->GetNode(i, j - 1) : nullptr;
}
Node* Node::RightNeighbor() const {
    return board ? board->GetNode(i, j + 1) : nullptr;
}
Node* Node::TopLeftNeighbor() const {
    return board ? board->GetNode(i - 1, j - 1) : nullptr;
}
Node* Node::TopRightNeighbor() const {
    return board ? board->GetNode(i - 1, j + 1) : nullptr;
}
Node* Node::BottomLeftNeighbor() const {
    return board ? board->GetNode(i + 1, j - 1) : nullptr;
}
Node* Node::BottomRightNeighbor() const {
    return board ? board->GetNode(i + 1, j + 1) : nullptr;
}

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
        case ITEM_TYPE::COOKIE_RAMDOM:
            return GenerateRandomCookie();
        case ITEM_TYPE::GINGERBREAD_RANDOM:
            return GenerateRandomGingerbread();
        case ITEM_TYPE::ROCK_CANDY_RANDOM:
            return GenerateRandomRockCandy();
        case ITEM_TYPE::NONE:
            return nullptr;
        default:
            return InstantiateItem(type);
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
    const std::string path = Configure::ItemResource(type);
    if (path.empty() || !board) return nullptr;
    if (SparePieces* spares = SparePieces::Find(runtime()))
        if (Item* spare = spares->Take(type, *this)) return spare;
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
        if (RunGrid::CodeOf(piece) == RunGrid::kNone || piece->color != color) return false;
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

namespace {

// The run walk of FindMatches into `counted`; false when the node has no piece that can match.
bool WalkRun(Node& node, FIND_DIRECTION direction, int matches, CountedNodes& counted) {
    Item* piece = node.item.get();
    if (!piece || !piece->Matchable()) return false;
    if (direction != FIND_DIRECTION::COLUMN) node.FindMoreMatches(piece->color, counted, FIND_DIRECTION::ROW);
    if (int(counted.size()) < matches) counted.clear();
    // With NONE a retained row run stops the column walk at once: the start piece is counted.
    if (direction != FIND_DIRECTION::ROW) node.FindMoreMatches(piece->color, counted, FIND_DIRECTION::COLUMN);
    if (int(counted.size()) < matches) counted.clear();
    return true;
}

}  // namespace

std::optional<std::vector<Ref<Item>>> Node::FindMatches(FIND_DIRECTION direction, int matches) {
    CountedNodes counted;
    if (!WalkRun(*this, direction, matches, counted)) return std::nullopt;
    std::vector<Ref<Item>> run;
    run.reserve(counted.size());
    for (size_t k = 0; k < counted.size(); ++k) run.emplace_back(counted.at(k).second);
    return run;
}

}  // namespace st
