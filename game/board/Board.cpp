/*
 * Builds the playing field from the loaded level and finds runs of matching pieces on it. Start
 * copies moves and targets, creates the nodes and their layers, applies the begin boosters,
 * recolours accidental runs and then opens the target popup. Nodes lie row by row in one list, and
 * that order also indexes the level's layer data and the cells of the run grid, so a slot must
 * never be dropped or moved. GetMatches turns the runs into one list per cell; recolouring works
 * on those lists, and the special-piece methods record what a piece is to become in its `next`.
 */
#include "game/board/Board.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/PrefabComponent.h"
#include "engine/Runtime.h"
#include "game/board/Cage.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/board/Tile.h"
#include "game/board/Waffle.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"
#include "game/services/GameAnalytics.h"
#include "game/services/GoogleMediationScript_Updated.h"
#include "game/services/RemoteData.h"

namespace st {

namespace {

LevelLoader* Level() {
    return LevelLoader::instance;
}

bool HasCollectibleTarget(const LevelLoader& level) {
    return HasTargetType(level.Targets(), TARGET_TYPE::COLLECTIBLE);
}

// A null item is never found, even if the list holds an empty reference, so a neighbour cell
// without a piece fails the shape tests below.
bool Contains(const RunList& list, const Item* item) {
    if (!item) return false;
    for (const auto& r : list)
        if (r.get() == item) return true;
    return false;
}

Item* ItemOn(const Node* node) {
    return node ? node->item.get() : nullptr;
}

}  // namespace

// --- lifecycle ---

void Board::Awake() {
    mapBtnClicked = false;
    Instance = this;
    // Level number 0 makes the loader load here, before Start compares loadedLevel with level and
    // reads the data.
    if (LevelLoader* level = Level(); level && level->level == 0) level->LoadLevel(true);
}

void Board::Start() {
    LevelLoader* level = Level();
    if (!level) {
        LogError("Board: no LevelLoader in the scene, the board stays empty");
        return;
    }
    if (level->loadedLevel != level->level) {
        // The previous level's data would be played under this level's number.
        LogError("Level " + std::to_string(level->level) +
                 " can not be played: its level file did not load (the line above says why)");
        if (Dialogs* dialogs = runtime().GetService<Dialogs>())
            dialogs->ShowMessage("Level " + std::to_string(level->level),
                                 "This level could not be loaded, so it can not be played.");
        // Back to the map, where the player came from.
        if (runtime().HasScene("Map")) runtime().LoadScene("Map");
        return;
    }
    state = GAME_STATE::PREPARING_LEVEL;
    moveLeft = level->moves;
    // Slots 0 to 3 fill target1Left to target4Left; the level must supply four targets, since the
    // index is not checked here.
    for (int k = 0; k < 4; ++k) TargetLeft(k) = level->Targets()[size_t(k)].amount;

    GenerateBoard();

    // The begin boosters chosen on the map, before the accidental runs are removed.
    BeginBooster();

    GenerateNoMatches();

    // Shows the targets, then hands the board to the player.
    StartCoroutine(StartTargetPopup());
    // An interstitial loads while the level is played, ready for its end.
    if (GoogleMediationScript_Updated* ads = GoogleMediationScript_Updated::Instance;
        ads && RemoteData::isAdsEnabled)
        ads->RequestInterstitial();
    GameAnalytics::LevelStart(level->level);

    currentLevelScore = 0;
}

// Returns a reference, so callers can write the counter through it. Any slot other than 0, 1 or 2
// lands on the fourth target.
int& Board::TargetLeft(int slot) {
    switch (slot) {
        case 0:
            return target1Left;
        case 1:
            return target2Left;
        case 2:
            return target3Left;
        default:
            return target4Left;
    }
}

void Board::OnDestroy() {
    // A newer board may have taken over Instance in its Awake; the comparison keeps this board's
    // end from clearing it.
    if (Instance == this) Instance = nullptr;
}

// --- geometry ---

int Board::NodeOrder(int i, int j) const {
    const LevelLoader* level = Level();
    // Row by row: with 9 columns, row 2, column 3 gives 2 * 9 + 3 = 21. Without a loader the row
    // is lost and only j remains.
    return i * (level ? level->column : 0) + j;
}

// Gives the centre of the top left cell, with the grid centred on the board's origin. For 9
// columns and 8 rows that is x = -4 and y = 3.5 node sizes. The result is cached, so a later
// change of the level's size does not move it.
Vec3 Board::CalculateFirstNodePosition() {
    // A cached zero counts as not computed: a 1 x 1 board just recomputes it.
    if (firstNodePosition == Vec3::Zero()) {
        const LevelLoader* level = Level();
        const int column = level ? level->column : 0;
        const int row = level ? level->row : 0;
        firstNodePosition = Vec3(-(column - 1) * NodeSize() * 0.5f, (row - 1) * NodeSize() * 0.5f, 0);
    }
    return firstNodePosition;
}

Vec3 Board::NodeLocalPosition(int i, int j) {
    Vec3 first = CalculateFirstNodePosition();
    // Rows count downwards while y grows upwards, hence the minus on y.
    return {first.x + j * NodeSize(), first.y - i * NodeSize(), 0};
}

// Walks down column j from row i to the first node that holds a piece and returns that piece's
// world position. The loop has no bound of its own: it relies on GetNode returning null below the
// last row. A zero vector means that no piece was found.
Vec3 Board::ColumnFirstItemPosition(int i, int j) const {
    for (int row = i;; ++row) {
        Node* node = GetNode(row, j);
        if (!node) return Vec3::Zero();
        if (Item* item = node->item.get()) return item->gameObject()->position();
    }
}

std::vector<Ref<Item>> Board::GetListItems() const {
    std::vector<Ref<Item>> items;
    items.reserve(nodes.size());
    // Cells without a node or piece still add an empty reference, so index k in the result is the
    // cell of order k.
    for (const auto& node : nodes) items.emplace_back(node ? node->item.get() : nullptr);
    return items;
}

// --- building ---

void Board::GenerateBoard() {
    const LevelLoader* level = Level();
    if (!level) return;
    // The size is copied from the level before the nodes are made. Nodes are appended without
    // clearing the list, so this must run once, on an empty list, for slot k to be the cell of
    // order k.
    gridRows_ = level->row;
    gridColumns_ = level->column;
    for (int i = 0; i < level->row; ++i) {
        for (int j = 0; j < level->column; ++j) {
            Node* node = nullptr;
            if (GameObject* obj = runtime().Instantiate(Configure::Node(), gameObject())) {
                obj->name = "Node " + std::to_string(NodeOrder(i, j));
                node = RequireComponent<Node>(*obj, Configure::Node(), "Node");
                node->board = this;
                node->i = i;
                node->j = j;
            }
            // A node that could not be made still keeps its slot, so orders stay right.
            nodes.emplace_back(node);
        }
    }
    // The tile layer comes first because borders are set only once every tile has been placed. The
    // later layers hang their objects on the nodes made above.
    GenerateTileLayer();
    GenerateTileBorder();
    GenerateWaffleLayer();
    GenerateItemLayer();
    GenerateCageLayer();
    GenerateCollectibleBoxByColumn();
    GenerateCollectibleBoxByNode();
}

void Board::GenerateTileLayer() {
    const LevelLoader* level = Level();
    if (!level) return;
    for (int i = 0; i < level->row; ++i) {
        for (int j = 0; j < level->column; ++j) {
            Node* node = GetNode(i, j);
            const size_t order = size_t(NodeOrder(i, j));
            // Layer data shorter than the grid is allowed: the cells past its end simply get no
            // tile.
            if (!node || order >= level->tileLayerData.size()) continue;
            const TILE_TYPE type = level->tileLayerData[order];
            std::string path;
            switch (type) {
                case TILE_TYPE::LIGHT_TILE:
                    path = Configure::LightTile();
                    break;
                case TILE_TYPE::DARD_TILE:
                    path = Configure::DarkTile();
                    break;
                // Any other type still gets a Tile object, so that cell takes part in the border
                // pass too.
                default:
                    path = Configure::NoneTile();
                    break;
            }
            GameObject* obj = PlaceOnNode(*node, path, "Tile");
            if (!obj) continue;
            Tile* tile = RequireComponent<Tile>(*obj, path, "Tile");
            tile->type = type;
            tile->node = node;
            node->tile = tile;
        }
    }
}

void Board::GenerateTileBorder() {
    for (const auto& node : nodes)
        if (node && node->tile) node->tile->SetBorder();
}

void Board::GenerateWaffleLayer() {
    const LevelLoader* level = Level();
    if (!level) return;
    for (int i = 0; i < level->row; ++i) {
        for (int j = 0; j < level->column; ++j) {
            Node* node = GetNode(i, j);
            const size_t order = size_t(NodeOrder(i, j));
            if (node && order < level->waffleLayerData.size())
                PlaceWaffle(*node, level->waffleLayerData[order]);
        }
    }
}

// Creates the waffle and links it with its node in both directions. A type outside the three
// listed, or a prefab that can not be made, returns null and leaves the node's waffle as it was.
Waffle* Board::PlaceWaffle(Node& node, WAFFLE_TYPE type) {
    std::string path;
    switch (type) {
        case WAFFLE_TYPE::WAFFLE_1:
            path = Configure::Waffle1();
            break;
        case WAFFLE_TYPE::WAFFLE_2:
            path = Configure::Waffle2();
            break;
        case WAFFLE_TYPE::WAFFLE_3:
            path = Configure::Waffle3();
            break;
        default:
            return nullptr;
    }
    GameObject* obj = PlaceOnNode(node, path, "Waffle");
    if (!obj) return nullptr;
    Waffle* waffle = RequireComponent<Waffle>(*obj, path, "Waffle");
    waffle->type = type;
    waffle->node = &node;
    node.waffle = waffle;
    return waffle;
}

void Board::GenerateItemLayer() {
    const LevelLoader* level = Level();
    if (!level) return;
    for (int i = 0; i < level->row; ++i) {
        for (int j = 0; j < level->column; ++j) {
            Node* node = GetNode(i, j);
            const size_t order = size_t(NodeOrder(i, j));
            // Cells that can not store a piece are skipped entirely, so they get neither a piece
            // nor a mask.
            if (!node || !node->CanStoreItem()) continue;
            if (order < level->itemLayerData.size()) node->GenerateItem(level->itemLayerData[order]);
            // Every storable cell gets a mask, also where the level puts no piece.
            PlaceOnNode(*node, Configure::Mask(), "Mask");
        }
    }
}

void Board::GenerateCageLayer() {
    const LevelLoader* level = Level();
    if (!level) return;
    for (int i = 0; i < level->row; ++i) {
        for (int j = 0; j < level->column; ++j) {
            Node* node = GetNode(i, j);
            const size_t order = size_t(NodeOrder(i, j));
            if (node && order < level->cageLayerData.size()) PlaceCage(*node, level->cageLayerData[order]);
        }
    }
}

// Only CAGE_1 has a prefab here; for other types the node's cage stays untouched and null comes
// back.
Cage* Board::PlaceCage(Node& node, CAGE_TYPE type) {
    if (type != CAGE_TYPE::CAGE_1) return nullptr;
    GameObject* obj = PlaceOnNode(node, Configure::Cage1(), "Cage");
    if (!obj) return nullptr;
    Cage* cage = RequireComponent<Cage>(*obj, Configure::Cage1(), "Cage");
    cage->type = type;
    cage->node = &node;
    node.cage = cage;
    return cage;
}

// Makes a prefab a child of the node and places it at the cell. GenerateBoard never positions the
// node objects themselves, so the full grid offset goes on the child; moving the nodes as well
// would count the offset twice. Null means the prefab could not be made, and callers then leave
// their layer out.
GameObject* Board::PlaceOnNode(Node& node, const std::string& path, const char* name, Vec3 offset) {
    GameObject* obj = runtime().Instantiate(path, node.gameObject());
    if (!obj) return nullptr;
    obj->name = name;
    obj->SetLocalPosition(NodeLocalPosition(node.i, node.j) + offset);
    return obj;
}

void Board::CreateBox(Node& node) {
    // Below the cell, under its bottom border.
    PlaceOnNode(node, Configure::CollectibleBox(), "Box", Vec3(0, -0.76f, 0));
}

void Board::GenerateCollectibleBoxByColumn() {
    const LevelLoader* level = Level();
    if (!level || !HasCollectibleTarget(*level)) return;
    // Markers are column indices; the box goes under the bottom row, and only where that cell can
    // store a piece.
    for (int column : level->collectibleCollectColumnMarkers) {
        Node* node = GetNode(level->row - 1, column);
        if (node && node->CanStoreItem()) CreateBox(*node);
    }
}

void Board::GenerateCollectibleBoxByNode() {
    const LevelLoader* level = Level();
    if (!level || !HasCollectibleTarget(*level)) return;
    const auto& markers = level->collectibleCollectNodeMarkers;
    for (int i = 0; i < level->row; ++i) {
        for (int j = 0; j < level->column; ++j) {
            // These markers are node orders, not columns: with 9 columns, marker 21 puts a box
            // under row 2, column 3. Unlike the column markers, they are not checked against
            // CanStoreItem.
            if (std::find(markers.begin(), markers.end(), NodeOrder(i, j)) == markers.end()) continue;
            if (Node* node = GetNode(i, j)) CreateBox(*node);
        }
    }
}

// --- runs ---

void Board::FindRuns(FIND_DIRECTION direction, int matches, std::vector<StraightRun>& runs) {
    runs.clear();
    // The grid is read afresh on each call, so the runs reflect the pieces as they are now,
    // including any just recoloured.
    runGrid_.Read(*this);
    runGrid_.FindRuns(direction, matches, runs);
}

bool Board::HasRun(int matches) {
    runGrid_.Read(*this);
    return runGrid_.AnyRun(FIND_DIRECTION::NONE, matches);
}

// Returns one list per matched cell rather than one per run: a lone run of 4 gives four lists of
// the same four pieces, each starting at a different cell. Callers that count lists or mark pieces
// depend on this. A cell where two runs cross yields only its row run.
std::vector<RunList> Board::GetMatches(FIND_DIRECTION direction, int matches) {
    std::vector<RunList> lists;
    FindRuns(direction, matches, runs_);
    if (runs_.empty()) return lists;
    // Each cell's row run and column run (indices into runs_), to hand out in
    // scan order: a cell's row run first, as the run walk keeps it.
    const int columns = runGrid_.columns();
    const size_t count = size_t(runGrid_.rows()) * size_t(columns);
    rowRunOf_.assign(count, -1);
    columnRunOf_.assign(count, -1);
    size_t listCount = 0;
    for (size_t r = 0; r < runs_.size(); ++r) {
        const StraightRun& run = runs_[r];
        const int step = run.column ? columns : 1;
        std::vector<int>& of = run.column ? columnRunOf_ : rowRunOf_;
        // `first` is the run's lowest order, and a column run steps by a whole row: with 9
        // columns, first 12 and length 3 cover cells 12, 21 and 30.
        for (int n = 0; n < run.length; ++n) of[size_t(run.first + n * step)] = int(r);
        // This is only an upper bound for the reserve, since a crossing cell counts twice: two
        // runs of 3 sharing a cell add up to 6 but give 5 lists.
        listCount += size_t(run.length);
    }
    lists.reserve(listCount);
    for (size_t k = 0; k < count; ++k) {
        // -1 means no run; the column run is used only when the cell has no row run.
        const int r = rowRunOf_[k] >= 0 ? rowRunOf_[k] : columnRunOf_[k];
        if (r < 0) continue;
        const StraightRun& run = runs_[size_t(r)];
        const int step = run.column ? columns : 1;
        const int at = int(k);
        RunList& list = lists.emplace_back();
        list.reserve(size_t(run.length));
        // The list starts at the cell itself, goes back to the run's start, then continues
        // forwards. For a row run over cells 10 to 13, the list of cell 12 is 12, 11, 10, 13.
        // SetRainbowCombine picks by position, so this order matters.
        for (int cell = at; cell >= run.first; cell -= step) list.push_back(nodes[size_t(cell)]->item);
        for (int cell = at + step; cell < run.first + run.length * step; cell += step)
            list.push_back(nodes[size_t(cell)]->item);
    }
    return lists;
}

void Board::GenerateNoMatches() {
    // Only generated cookies are recoloured, so a run made only of pieces that the
    // level places can never be broken: such runs are left standing, and so is
    // anything the passes could not settle (a level of one colour, say).
    noMatchesPasses_ = 0;
    // A special a begin booster placed keeps its kind: only plain cookies change.
    auto recolourable = [](const Ref<Item>& item) {
        return item && item->OriginCookieType() == ITEM_TYPE::COOKIE_RAMDOM && item->IsCookie();
    };
    auto breakable = [&](const RunList& run) { return std::any_of(run.begin(), run.end(), recolourable); };
    std::vector<RunList> lists = GetMatches(FIND_DIRECTION::NONE, 3);
    // The pass limit guarantees an end, because a new colour can form a new run elsewhere. The
    // loop also stops once no remaining run contains a piece that may change.
    while (noMatchesPasses_ < kMaxNoMatchesPasses && std::any_of(lists.begin(), lists.end(), breakable)) {
        ++noMatchesPasses_;
        for (const RunList& run : lists) {
            // `k` counts only the recolourable pieces, so placed pieces and specials do not use up
            // a shift. Lists overlap, so in a run of three generated cookies each one is visited
            // three times per pass, and its colour may already differ from the one the run was
            // found with.
            int k = 0;
            for (const auto& item : run) {
                if (!recolourable(item)) continue;
                // The first generated piece leaves its own colour; later ones avoid a shifted one.
                item->GenerateColor(item->color + k);
                ++k;
            }
        }
        lists = GetMatches(FIND_DIRECTION::NONE, 3);
    }
    if (lists.empty()) return;

    std::vector<int> orders;
    for (const RunList& run : lists)
        for (const auto& item : run)
            if (item && item->node) orders.push_back(item->node->OrderOnBoard());
    // The same cell appears in several lists, so orders are sorted and repeats dropped to name
    // each cell once in the log.
    std::sort(orders.begin(), orders.end());
    orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
    std::string cells;
    const LevelLoader* level = Level();
    // The fallback of 1 keeps the division and remainder below from dividing by zero. With 9
    // columns, order 21 is logged as (2,3).
    const int column = level && level->column > 0 ? level->column : 1;
    for (int order : orders) {
        if (!cells.empty()) cells += ' ';
        cells += '(';
        cells += std::to_string(order / column);
        cells += ',';
        cells += std::to_string(order % column);
        cells += ')';
    }
    LogError("Level " + std::to_string(level ? level->level : 0) +
             ": the new board keeps runs that recolouring can not break, at cells (row,column) " + cells);
}

// Chooses the special by run length. A run of 3 earns one only when at least four lists exist, and
// the row runs of the whole board are then searched for a crossing, not just this run. Runs of 4
// lead to a row or column breaker and runs of 5 or more to a rainbow, whatever else they cross.
void Board::SetSpecialFromRun(const RunList& run, size_t runCount) {
    // A lone run of 3 gives exactly three lists; four or more mean at least two runs,
    // which may cross.
    if (run.size() == 3 && runCount >= 4)
        SetBombBreakerOrXBreakerCombine(GetMatches(FIND_DIRECTION::ROW, 3));
    else if (run.size() == 4)
        SetColRowBreakerCombine(run);
    else if (run.size() >= 5)
        SetRainbowCombine(run);
}

// Looks for a piece that lies both in one of the given row runs and in a column run of at least 3.
// The shape at the crossing decides between an X breaker, which ends the search at once, and a
// bomb breaker, after which the search goes on.
void Board::SetBombBreakerOrXBreakerCombine(const std::vector<RunList>& lists) {
    for (const RunList& row : lists) {
        for (const auto& ref : row) {
            Item* p = ref.get();
            // The row lists repeat the same pieces, so a piece that already has a special pending
            // is skipped instead of being decided again.
            if (!p || !p->node || p->next != ITEM_TYPE::NONE) continue;
            Node* node = p->node.get();
            auto column = node->FindMatches(FIND_DIRECTION::COLUMN, 3);
            if (!column || column->size() < 3) continue;
            const RunList& c = *column;

            Node* top = node->TopNeighbor();
            // At a plus the pieces above and below both belong to the column run, so the first
            // test settles it. With the piece at one end of the column, the run must reach two
            // cells the other way and the row must extend to both sides. An L corner has the row
            // on one side only and falls through to the bomb breaker.
            Node* bottom = node->BottomNeighbor();
            if (top && bottom) {
                // True when the row run continues on both sides of this piece, which tells the
                // stem of a T from the corner of an L.
                auto insideRow = [&] {
                    Node* left = node->LeftNeighbor();
                    Node* right = node->RightNeighbor();
                    return left && right && Contains(row, ItemOn(left)) && Contains(row, ItemOn(right));
                };
                // Inside the column run (plus, or T standing on its bar's end).
                bool x = Contains(c, ItemOn(top)) && Contains(c, ItemOn(bottom));
                // Lower end of the column run, inside the row run.
                if (!x) {
                    Node* aboveTop = top->TopNeighbor();
                    x = aboveTop && Contains(c, ItemOn(top)) && Contains(c, ItemOn(aboveTop)) && insideRow();
                }
                // Upper end of the column run, inside the row run.
                if (!x) {
                    Node* belowBottom = bottom->BottomNeighbor();
                    x = belowBottom && Contains(c, ItemOn(bottom)) && Contains(c, ItemOn(belowBottom)) &&
                        insideRow();
                }
                if (x) {
                    p->next = Item::GetXBreaker(p->type);
                    return;
                }
            }
            p->next = Item::GetBombBreaker(p->type);
        }
    }
}

namespace {

// The piece of a run with the smallest node order: left end of a row run, top of a column run.
Item* FirstByOrder(const RunList& run) {
    Item* first = nullptr;
    int best = 0;
    for (const auto& ref : run) {
        Item* item = ref.get();
        if (!item || !item->node) continue;
        int order = item->node->OrderOnBoard();
        if (!first || order < best) {
            first = item;
            best = order;
        }
    }
    // Null when the run is empty or none of its pieces sits on a node; callers then mark nothing.
    return first;
}

// GetMatches lists the same run once per cell, so this check lets only the first list handled mark
// a special for that run.
bool AnyPending(const RunList& run) {
    for (const auto& item : run)
        if (item && item->next != ITEM_TYPE::NONE) return true;
    return false;
}

enum class RunAxis { None, Row, Column };

// Whether the run goes on to the right of its first piece or below it, found by
// walking the run in order.
RunAxis AxisFrom(const RunList& run, const Item& first) {
    Node* right = first.node->RightNeighbor();
    Node* bottom = first.node->BottomNeighbor();
    for (const auto& ref : run) {
        Item* item = ref.get();
        if (!item || !item->node) continue;
        if (right && item->node.get() == right) return RunAxis::Row;
        if (bottom && item->node.get() == bottom) return RunAxis::Column;
    }
    return RunAxis::None;
}

}  // namespace

// Marks the left end of a row run or the top of a column run. The breaker is set across the run: a
// row run yields a column breaker, a column run a row breaker.
void Board::SetColRowBreakerCombine(const RunList& combine) {
    if (AnyPending(combine)) return;
    Item* first = FirstByOrder(combine);
    if (!first) return;
    switch (AxisFrom(combine, *first)) {
        case RunAxis::Row:
            first->next = Item::GetColumnBreaker(first->type);
            break;
        case RunAxis::Column:
            first->next = Item::GetRowBreaker(first->type);
            break;
        case RunAxis::None:
            break;
    }
}

void Board::SetRainbowCombine(const RunList& combine) {
    if (AnyPending(combine)) return;
    Item* first = FirstByOrder(combine);
    if (!first) return;
    switch (AxisFrom(combine, *first)) {
        case RunAxis::Row:
            // Index 2 depends on the list's starting cell. For a row run over cells 10 to 14, the
            // list of cell 10 gives 12, the middle, while the list of cell 12 runs 12, 11, 10 and
            // gives 10. GetMatches returns the leftmost cell's list first, and the pending check
            // then blocks the others.
            if (combine.size() > 2 && combine[2]) combine[2]->next = ITEM_TYPE::COOKIE_RAINBOW;
            break;
        case RunAxis::Column:
            // In a column run the rainbow goes to the top piece, whichever cell the list starts
            // from.
            first->next = ITEM_TYPE::COOKIE_RAINBOW;
            break;
        case RunAxis::None:
            break;
    }
}

}  // namespace st
