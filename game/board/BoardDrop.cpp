// Closing the gaps after a destruction: straight falls, new pieces above the
// columns open to the top, and diagonal slides round obstacles. The grid is
// reassigned at once; the pieces catch up afterwards with one fall animation each.
//
// Positions are scene (world) positions throughout. Node objects sit at the
// board's origin, so a cell's scene position is its node object's transform of
// NodeLocalPosition; with the board at the scene origin that is NodeLocalPosition.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "game/audio/AudioManager.h"
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/board/Tile.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"

namespace st {

namespace {

// Pieces closer than this to their cell count as standing on it.
constexpr float kPlaced = 0.1f;

LevelLoader* Level() {
    return LevelLoader::instance;
}

// Where a piece rests on `node`, in scene units.
Vec3 CellPosition(const Node& node) {
    Board* board = node.board.get();
    const Vec3 local = board ? board->NodeLocalPosition(node.i, node.j) : Vec3::Zero();
    return node.gameObject()->TransformPoint(local);
}

bool Empty(const Node& node) {
    return !node.item;
}

// Hands `piece` from `from` to `to`; it stays where it is on screen until it falls.
void Reassign(Item& piece, Node& from, Node& to) {
    to.item = &piece;
    piece.node = &to;
    piece.gameObject()->SetParent(to.gameObject(), true);
    from.item = nullptr;
}

// Rows of tile PASS_THROUGH at the top of column j (the count stops at the first other cell).
int TopPassThroughCount(const Board& board, int j) {
    int count = 0;
    for (int i = 0;; ++i) {
        const Node* node = board.GetNode(i, j);
        const Tile* tile = node ? node->tile.get() : nullptr;
        if (!tile || tile->type != TILE_TYPE::PASS_THROUGH) return count;
        ++count;
    }
}

}  // namespace

// --- Board ---

void Board::Drop() {
    const LevelLoader* level = Level();
    const bool keepTaught = level && view().HelpRunning() && TaughtSwapAhead(level->level, view().HelpStep());
    std::vector<std::pair<const Item*, const Node*>> before;
    if (keepTaught)
        for (const Ref<Node>& node : nodes)
            if (const Node* n = node.get(); n && n->item) before.emplace_back(n->item.get(), n);
    SetDropTargets();
    GenerateNewItems(true, Vec3::Zero());
    Move();
    // The grid is final and nothing has moved on screen yet: a new sweet changes
    // colour unseen.
    if (keepTaught) BreakTutorialRefillRuns(before);
    DropItems();
}

void Board::SetDropTargets() {
    const LevelLoader* level = Level();
    if (!level) return;
    for (int j = 0; j < level->column; ++j) {
        // Bottom up: every piece below has already settled, so each column ends compact.
        for (int i = level->row - 1; i >= 0; --i) {
            Node* node = GetNode(i, j);
            Item* piece = node ? node->item.get() : nullptr;
            if (!piece || !piece->Movable()) continue;
            Node* candidate = GetNode(i + 1, j);
            if (!candidate || !candidate->CanGoThrough()) continue;
            if (Empty(*candidate)) {
                for (int k = i + 2;; ++k) {
                    Node* lower = GetNode(k, j);
                    if (!lower) break;
                    if (Empty(*lower) && lower->CanStoreItem()) candidate = lower;
                    if (!lower->CanGoThrough() || (lower->item && !lower->item->Movable())) break;
                }
            }
            if (Empty(*candidate) && candidate->CanStoreItem()) Reassign(*piece, *node, *candidate);
        }
    }
}

void Board::GenerateNewItems(bool IsDrop, Vec3 pos) {
    // Every caller lets the new pieces fall in from above the board.
    (void)IsDrop;
    LevelLoader* level = Level();
    if (!level) return;
    bool marshmallowMade = false;
    Random& random = runtime().random();
    for (int j = 0; j < level->column; ++j) {
        int lowestRow = -1;
        const int passThrough = TopPassThroughCount(*this, j);
        for (int i = level->row - 1; i >= 0; --i) {
            Node* node = GetNode(i, j);
            if (!node || !Empty(*node) || !node->CanGenerateNewItem()) continue;

            std::vector<ITEM_TYPE> collectibles;
            if (i == 0) collectibles = CheckGenerateCollectible();
            const auto& markers = level->collectibleGenerateMarkers;
            const bool collectibleHere =
                !collectibles.empty() &&
                (markers.empty() || std::find(markers.begin(), markers.end(), j) != markers.end());

            Vec3 spawn;
            if (pos != Vec3::Zero()) {
                spawn = pos + Vec3(0, NodeSize(), 0);
            } else {
                lowestRow = std::max(lowestRow, i);
                // The new pieces of a column enter as a stack, in the order they land,
                // starting one cell above the column's first cell that is not a pass-through.
                const Vec3 local =
                    NodeLocalPosition(i, j) + Vec3(0, float(lowestRow + 1 - passThrough) * NodeSize(), 0);
                spawn = node->gameObject()->TransformPoint(local);
            }

            ITEM_TYPE type = ITEM_TYPE::COOKIE_RAMDOM;
            bool chosen = false;
            if (collectibleHere && random.Range(0, 2) == 1) {
                type = collectibles[size_t(random.Range(0, int(collectibles.size())))];
                chosen = true;
            }
            if (!chosen && CheckGenerateMarshmallow()) {
                // At most one new marshmallow per call, however many gaps there are.
                if (random.Range(0, 2) == 1 && !marshmallowMade) {
                    type = ITEM_TYPE::MARSHMALLOW;
                    marshmallowMade = true;
                }
            }
            if (Item* piece = node->GenerateItem(type)) piece->gameObject()->SetPosition(spawn);
        }
    }
}

void Board::Move() {
    const LevelLoader* level = Level();
    if (!level) return;
    for (int i = level->row - 1; i >= 0; --i) {
        for (int j = 0; j < level->column; ++j) {
            Node* node = GetNode(i, j);
            if (!node || !Empty(*node) || !node->CanStoreItem()) continue;
            Node* source = node->GetSourceNode();
            Item* piece = source ? source->item.get() : nullptr;
            if (!piece) continue;

            // The source's column refills from above its highest piece as it stands now.
            const Vec3 columnTop = ColumnFirstItemPosition(0, source->j);

            std::vector<Vec3> path = node->GetMovePath();
            const Vec3 sourceCell = CellPosition(*source);
            if (source->gameObject()->position() != sourceCell) path.push_back(sourceCell);

            Reassign(*piece, *source, *node);
            if (path.size() > 1) {
                std::reverse(path.begin(), path.end());
                piece->dropPath = std::move(path);
            }

            SetDropTargets();
            GenerateNewItems(true, columnTop);
        }
    }
}

void Board::DropItems() {
    const LevelLoader* level = Level();
    if (!level) return;
    for (int j = 0; j < level->column; ++j) {
        for (int i = level->row - 1; i >= 0; --i) {
            Node* node = GetNode(i, j);
            if (Item* piece = node ? node->item.get() : nullptr) piece->Drop();
        }
    }
}

// --- Node ---

bool Node::CanGenerateNewItem() const {
    if (!CanStoreItem() || !board) return false;
    for (int k = i - 1; k >= 0; --k) {
        const Node* above = board->GetNode(k, j);
        if (!above || !above->CanGoThrough()) return false;
        if (above->item && !above->item->Movable()) return false;
    }
    return true;
}

Node* Node::GetSourceNode() const {
    // A piece straight above would already have fallen, so the node above only
    // passes the question on.
    Node* up = TopNeighbor();
    if (up && Empty(*up) && up->CanGoThrough())
        if (Node* source = up->GetSourceNode()) return source;
    for (Node* side : {TopLeftNeighbor(), TopRightNeighbor()}) {
        if (!side) continue;
        if (Empty(*side)) {
            if (side->CanGoThrough())
                if (Node* source = side->GetSourceNode()) return source;
        } else if (side->item->Movable()) {
            return side;
        }
    }
    return nullptr;
}

std::vector<Vec3> Node::GetMovePath() const {
    std::vector<Vec3> path{CellPosition(*this)};
    // The same order as GetSourceNode, so the path leads to the source it finds.
    Node* up = TopNeighbor();
    if (up && Empty(*up) && up->CanGoThrough() && up->GetSourceNode()) {
        const std::vector<Vec3> rest = up->GetMovePath();
        path.insert(path.end(), rest.begin(), rest.end());
        return path;
    }
    for (Node* side : {TopLeftNeighbor(), TopRightNeighbor()}) {
        if (!side) continue;
        if (Empty(*side)) {
            if (side->CanGoThrough() && side->GetSourceNode()) {
                const std::vector<Vec3> rest = side->GetMovePath();
                path.insert(path.end(), rest.begin(), rest.end());
                return path;
            }
        } else if (side->item->Movable()) {
            return path;
        }
    }
    return path;
}

// --- Item ---

void Item::Drop() {
    Board* b = board.get();
    Node* n = node.get();
    if (dropping) {
        if (!b || !n || dropTo.get() == n) return;
        // Handed a new cell mid-fall: the old fall would end on the cell it left.
        runtime().tweens().Stop(dropTween);
        --b->droppingItems;
        dropping = false;
        // A slide the refill gave it ends on its new cell; any other one is the old fall's.
        if (!dropPath.empty()) {
            const Vec3 end = dropPath.back();
            const Vec3 cell = CellPosition(*n);
            if (std::fabs(end.x - cell.x) > kPlaced || std::fabs(end.y - cell.y) > kPlaced) dropPath.clear();
        }
    }
    dropping = true;
    if (!b || !n) {
        dropping = false;
        return;
    }
    dropTo = n;
    GameObject* obj = gameObject();
    const Vec3 from = obj->position();
    // Most pieces of a pass are already in their cells: they are done before any fall is made up.
    if (dropPath.size() < 2) {
        const Vec3 to = CellPosition(*n);
        if (std::fabs(from.x - to.x) <= kPlaced && std::fabs(from.y - to.y) <= kPlaced) {
            dropping = false;
            return;
        }
    }
    const float secondsPerCell = Configure::instance ? Configure::instance->dropTime : 0.0f;
    Ref<Item> self(this);
    TweenParams params;
    params.ease = Ease::Linear;
    params.onStart = [self] {
        if (Item* piece = self.get()) piece->OnStartDrop();
    };
    params.onComplete = [self] {
        if (Item* piece = self.get()) piece->OnCompleteDrop();
    };

    if (dropPath.size() < 2) {
        const Vec3 to = CellPosition(*n);
        ++b->droppingItems;
        // Constant speed: the time follows the height fallen, in cells.
        params.time = (from.y - to.y) / Board::NodeSize() * secondsPerCell;
        dropTween = runtime().tweens().MoveTo(obj, to, std::move(params));
        return;
    }

    ++b->droppingItems;
    // A piece still hanging above its source cell starts the slide from about its own height.
    float gap = from.y - dropPath.front().y;
    while (gap > kPlaced) {
        gap -= Board::NodeSize();
        dropPath.front().y += Board::NodeSize();
    }
    // By height fallen, not by the length of the slide.
    params.time = (from.y - dropPath.back().y) / Board::NodeSize() * secondsPerCell;
    dropTween = runtime().tweens().MoveAlong(obj, dropPath, std::move(params));
}

void Item::OnStartDrop() {}

void Item::OnCompleteDrop() {
    if (!dropping) return;
    if (AudioManager* audio = AudioManager::instance) audio->DropAudio();
    dropPath.clear();
    if (Board* b = board.get()) --b->droppingItems;
    dropping = false;
}

}  // namespace st
