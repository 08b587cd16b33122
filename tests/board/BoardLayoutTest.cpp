// The grid, its geometry and the layers built from a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BoardWorld.h"
#include "engine/Log.h"
#include "game/board/Cage.h"
#include "game/board/Tile.h"
#include "game/board/Waffle.h"

namespace st::test {
namespace {

// Positions are float multiples of the cell size, such as 4 x 0.96, so they are compared with a
// small tolerance and not for equality.
constexpr float kEps = 1e-4f;

// Uses EXPECT and not ASSERT, so a wrong position reports every axis that is off, each with the
// caller's label.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// Keeps duplicates, which lets the border test notice a piece that was made twice.
std::vector<std::string> ChildNames(const GameObject* object) {
    std::vector<std::string> names;
    for (const auto& child : object->children()) names.push_back(child->name);
    return names;
}

// Walks the whole object tree from every root with a stack of its own. The visiting order does not
// matter for a count, and objects outside the board are counted as well, so a stray one shows up.
int CountNamed(Runtime& rt, const std::string& name) {
    int count = 0;
    std::vector<GameObject*> stack = rt.RootObjects();
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->name == name) ++count;
        for (const auto& child : o->children()) stack.push_back(child.get());
    }
    return count;
}

// Here i counts rows downwards and j columns to the right, while y grows upwards. On a 9 x 9 board
// x is (j - 4) x 0.96 and y is (4 - i) x 0.96: node (2, 5) gives 0.96 and 1.92, and the middle
// node (4, 4) gives the origin.
TEST(BoardGeometry, NineByNineNodePositions) {
    BoardWorld w;
    ASSERT_TRUE(w.LoadFixture(901));
    Board& b = w.Build();
    struct Case {
        int i, j;
        Vec3 position;
    } cases[] = {
        {0, 0, {-3.84f, 3.84f, 0}}, {8, 8, {3.84f, -3.84f, 0}},  {4, 4, {0, 0, 0}},
        {0, 8, {3.84f, 3.84f, 0}},  {8, 0, {-3.84f, -3.84f, 0}}, {2, 5, {0.96f, 1.92f, 0}},
    };
    for (const Case& c : cases) {
        const std::string where = "node (" + std::to_string(c.i) + ", " + std::to_string(c.j) + ")";
        ExpectNear(b.NodeLocalPosition(c.i, c.j), c.position, where);
        // Node objects stay at the board's origin; what is on them sits at the node's position.
        Node* node = w.node(c.i, c.j);
        ASSERT_NE(node, nullptr) << where;
        // Because the node object does not move, the local position of anything under it is also
        // its position on the board; later tests rely on this.
        ExpectNear(node->gameObject()->position(), {}, where + " object");
        ASSERT_NE(node->item, nullptr) << where;
        ExpectNear(node->item->gameObject()->position(), c.position, where + " piece");
        ExpectNear(node->tile->gameObject()->position(), c.position, where + " tile");
    }
}

// Every shape of grid is centred on the board's origin, odd or even.
TEST(BoardGeometry, OtherShapesAreCentredToo) {
    {
        BoardWorld w;
        w.LoadPicture({{"12", "34", "56"}});
        Board& b = w.Build();
        // Three rows and two columns put the centre at row 1 and between the columns: x is (0 -
        // 0.5) x 0.96 = -0.48 and y is (1 - 0) x 0.96 = 0.96.
        ExpectNear(b.NodeLocalPosition(0, 0), {-0.48f, 0.96f, 0}, "3 x 2 board, first node");
        ExpectNear(b.NodeLocalPosition(2, 1), {0.48f, -0.96f, 0}, "3 x 2 board, last node");
        ExpectNear(w.item(1, 1)->gameObject()->position(), {0.48f, 0, 0}, "3 x 2 board, a piece");
    }
    // One world at a time: the loader is one per thread.
    BoardWorld single;
    ASSERT_TRUE(single.LoadFixture(905));
    Board& one = single.Build();
    ExpectNear(one.NodeLocalPosition(0, 0), {}, "1 x 1 board");
    ASSERT_NE(single.item(0, 0), nullptr);
    EXPECT_EQ(single.item(0, 0)->type, ITEM_TYPE::COOKIE_6);
}

// Nodes are stored row by row, so the index is i x columns + j: on this board node (2, 5) is
// number 23. Names, order numbers and the flat level layers depend on that numbering.
TEST(BoardGeometry, NodesAreInOrderUnderTheBoard) {
    BoardWorld w;
    ASSERT_TRUE(w.LoadFixture(901));
    Board& b = w.Build();
    ASSERT_EQ(b.nodes.size(), 81u);
    for (size_t k = 0; k < b.nodes.size(); ++k) {
        ASSERT_NE(b.nodes[k], nullptr);
        EXPECT_EQ(b.nodes[k]->OrderOnBoard(), int(k));
        EXPECT_EQ(b.nodes[k]->gameObject()->name, "Node " + std::to_string(k));
        EXPECT_EQ(b.nodes[k]->gameObject()->parent(), b.gameObject());
    }
    EXPECT_EQ(b.GetListItems().size(), 81u);
    // Row and column must each be checked, not just the final index: cell (0, 9) would give index
    // 9, which exists but is the first node of the second row.
    for (Cell outside : {Cell{-1, 0}, Cell{0, -1}, Cell{0, 9}, Cell{9, 0}, Cell{9, 9}})
        EXPECT_EQ(b.GetNode(outside.first, outside.second), nullptr)
            << outside.first << "," << outside.second;
}

// The table holds pointers to the neighbour methods, so one loop covers all eight directions from
// the middle of the board and then the edges, where a null result is expected.
TEST(BoardGeometry, Neighbours) {
    BoardWorld w;
    ASSERT_TRUE(w.LoadFixture(901));
    w.Build();
    using Step = Node* (Node::*)() const;
    // Stands for "no node" in the table, so that a null pointer and a found cell can be compared
    // as the same type.
    const std::optional<Cell> none;
    const struct Case {
        const char* name;
        Cell from;
        Step step;
        std::optional<Cell> expected;
    } cases[] = {
        {"top", {4, 4}, &Node::TopNeighbor, Cell{3, 4}},
        {"bottom", {4, 4}, &Node::BottomNeighbor, Cell{5, 4}},
        {"left", {4, 4}, &Node::LeftNeighbor, Cell{4, 3}},
        {"right", {4, 4}, &Node::RightNeighbor, Cell{4, 5}},
        {"top left", {4, 4}, &Node::TopLeftNeighbor, Cell{3, 3}},
        {"top right", {4, 4}, &Node::TopRightNeighbor, Cell{3, 5}},
        {"bottom left", {4, 4}, &Node::BottomLeftNeighbor, Cell{5, 3}},
        {"bottom right", {4, 4}, &Node::BottomRightNeighbor, Cell{5, 5}},
        {"below the bottom row", {8, 3}, &Node::BottomNeighbor, none},
        {"above the top row", {0, 3}, &Node::TopNeighbor, none},
        {"left of the left column", {3, 0}, &Node::LeftNeighbor, none},
        {"right of the right column", {3, 8}, &Node::RightNeighbor, none},
        {"top right of the top right corner", {0, 8}, &Node::TopRightNeighbor, none},
        {"bottom left of the bottom left corner", {8, 0}, &Node::BottomLeftNeighbor, none},
    };
    for (const Case& c : cases) {
        Node* from = w.node(c.from.first, c.from.second);
        ASSERT_NE(from, nullptr) << c.name;
        // The brackets are needed, because a call binds tighter than the ->* operator.
        Node* found = (from->*c.step)();
        EXPECT_EQ(found ? std::optional<Cell>(Cell(found->i, found->j)) : none, c.expected) << c.name;
    }
}

// The fixture has 20 cells in four rows of five, and only (0, 0), (0, 1), (1, 0) and (2, 3) can
// hold a piece. The checks go from the special cells to the ordinary ones and end with the column
// walks.
TEST(BoardLayers, CellsByTileType) {
    BoardWorld w;
    ASSERT_TRUE(w.LoadFixture(902));
    Board& b = w.Build();
    ASSERT_EQ(b.nodes.size(), 20u);

    // Every node has a tile of the level's type, NONE cells included.
    for (const auto& node : b.nodes) {
        ASSERT_NE(node->tile, nullptr);
        // The tile layer is a flat list in the same row-by-row order as the nodes, so the node's
        // order number is its index there.
        EXPECT_EQ(node->tile->type, w.loader().tileLayerData[size_t(node->OrderOnBoard())]);
        EXPECT_EQ(node->tile->gameObject()->name, "Tile");
        EXPECT_EQ(node->tile->node, node.get());
    }

    // A pass-through cell gets no piece and no mask, whatever the item layer says.
    Node* pass = w.node(0, 4);
    EXPECT_EQ(pass->tile->type, TILE_TYPE::PASS_THROUGH);
    // Passing through and holding a piece are separate properties: this cell has the first without
    // the second, and the NONE cell below is closed to both pieces and passage.
    EXPECT_TRUE(pass->CanGoThrough());
    EXPECT_FALSE(pass->CanStoreItem());
    EXPECT_EQ(pass->item, nullptr);
    EXPECT_EQ(pass->gameObject()->Find("Mask"), nullptr);
    EXPECT_EQ(pass->gameObject()->Find("Item"), nullptr);

    // A NONE cell with a waffle and a cage still gets both, but no piece.
    Node* none = w.node(0, 2);
    EXPECT_FALSE(none->CanGoThrough());
    ASSERT_NE(none->waffle, nullptr);
    EXPECT_EQ(none->waffle->type, WAFFLE_TYPE::WAFFLE_1);
    EXPECT_EQ(none->waffle->gameObject()->name, "Waffle");
    ASSERT_NE(none->cage, nullptr);
    EXPECT_EQ(none->cage->type, CAGE_TYPE::CAGE_1);
    EXPECT_EQ(none->cage->gameObject()->name, "Cage");
    EXPECT_EQ(none->item, nullptr);
    EXPECT_EQ(none->gameObject()->Find("Mask"), nullptr);

    // Pieces and masks on the four storable cells only.
    EXPECT_EQ(CountNamed(w.runtime(), "Mask"), 4);
    // Counting over the whole tree also proves that no other cell got a piece, which looking at
    // the four cells alone would not.
    EXPECT_EQ(CountNamed(w.runtime(), "Item"), 4);
    EXPECT_EQ(w.item(0, 0)->type, ITEM_TYPE::COOKIE_1);
    EXPECT_EQ(w.item(0, 1)->type, ITEM_TYPE::COOKIE_5);
    EXPECT_EQ(w.item(0, 1)->color, 5);
    // The type of this piece is drawn at random, so the test checks only that it remembers the
    // random marker it came from and that it became a cookie.
    EXPECT_EQ(w.item(1, 0)->OriginCookieType(), ITEM_TYPE::COOKIE_RAMDOM);
    EXPECT_TRUE(w.item(1, 0)->IsCookie());
    EXPECT_EQ(w.node(1, 0)->waffle->type, WAFFLE_TYPE::WAFFLE_2);

    // The caged green piece cannot move; the others can.
    EXPECT_FALSE(w.item(2, 3)->Movable());
    EXPECT_TRUE(w.item(0, 0)->Movable());

    // Layer objects hang under their node, at the node's position.
    for (Cell cell : {Cell{0, 0}, Cell{2, 3}}) {
        Node* node = w.node(cell.first, cell.second);
        const Vec3 at = b.NodeLocalPosition(cell.first, cell.second);
        for (const char* name : {"Tile", "Item", "Mask"}) {
            GameObject* child = node->gameObject()->Find(name);
            ASSERT_NE(child, nullptr) << name;
            // The node object sits at the origin, so the child's local position must be the full
            // position of the cell.
            ExpectNear(child->localPosition(), at, name);
        }
    }

    // The level has collectible markers but no collectible target: no boxes.
    EXPECT_EQ(CountNamed(w.runtime(), "Box"), 0);

    // Column walks for the fall logic.
    ExpectNear(b.ColumnFirstItemPosition(0, 0), b.NodeLocalPosition(0, 0), "column 0");
    // The walk starts at the given row and goes down: column 3 has nothing in rows 0 and 1, so the
    // piece at (2, 3) is the first one met.
    ExpectNear(b.ColumnFirstItemPosition(0, 3), b.NodeLocalPosition(2, 3), "column 3 from the top");
    // Column 1 does have a piece at (0, 1), but it lies above the starting row 1 and is not
    // counted. With no piece found the answer is the zero vector.
    ExpectNear(b.ColumnFirstItemPosition(1, 1), {}, "column 1 has no piece");

    auto items = b.GetListItems();
    // Empty cells stay in the list as null, so an index in it is still the order number of the
    // node; entry 2 is the NONE cell (0, 2).
    ASSERT_EQ(items.size(), 20u);
    EXPECT_EQ(items[0], w.item(0, 0));
    EXPECT_EQ(items[2], nullptr);
}

// A playable cell gets one border piece on each side that does not face another playable cell, and
// the neighbours decide how both ends of that piece are shaped. Cell (0, 0) has playable cells to
// its right and below, so only its top and left sides are drawn; cell (2, 3) stands alone and gets
// all four.
TEST(BoardLayers, BorderPieces) {
    BoardWorld w;
    ASSERT_TRUE(w.LoadFixture(902));
    w.Build();
    struct Case {
        Cell cell;
        std::set<std::string> names;
    } cases[] = {
        // Alone among NONE cells: a corner at both ends of every side.
        {{2, 3},
         {"top_left_corner_right_corner", "bottom_left_corner_right_corner", "left_top_corner_bottom_corner",
          "right_top_corner_bottom_corner"}},
        // A playable cell to the left and nothing above: the top band runs straight on to the left.
        {{0, 1},
         {"top_top_right_corner", "right_top_corner_bottom_corner", "bottom_left_bevel_right_corner"}},
        {{0, 0}, {"top_left_corner_top", "left_top_corner_left"}},
        // Top-right is playable while right and bottom are not: a bevel round it.
        {{1, 0},
         {"bottom_left_corner_right_corner", "left_left_bottom_corner", "right_top_bevel_bottom_corner"}},
        // No borders on cells that are not playable.
        {{0, 2}, {}},
        {{0, 4}, {}},
    };
    for (const Case& c : cases) {
        Tile* tile = w.node(c.cell.first, c.cell.second)->tile.get();
        ASSERT_NE(tile, nullptr);
        auto names = ChildNames(tile->gameObject());
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), c.names)
            << "cell " << c.cell.first << "," << c.cell.second;
        // The set comparison hides repeated names; comparing the counts catches a side that was
        // drawn twice.
        EXPECT_EQ(names.size(), c.names.size()) << "one piece per side";
    }

    // Border pieces sit at 0.55 from the cell's centre, towards their side.
    Tile* alone = w.node(2, 3)->tile.get();
    // Cells are 0.96 apart, so a cell's edge is 0.48 from its centre, and a piece at 0.55 lies
    // 0.07 outside that edge.
    const Vec3 centre = alone->gameObject()->position();
    struct Offset {
        const char* name;
        Vec3 offset;
    } offsets[] = {
        {"top_left_corner_right_corner", {0, 0.55f, 0}},
        {"bottom_left_corner_right_corner", {0, -0.55f, 0}},
        {"left_top_corner_bottom_corner", {-0.55f, 0, 0}},
        {"right_top_corner_bottom_corner", {0.55f, 0, 0}},
    };
    for (const Offset& o : offsets) {
        GameObject* piece = alone->gameObject()->Find(o.name);
        ASSERT_NE(piece, nullptr) << o.name;
        ExpectNear(piece->position(), centre + o.offset, o.name);
    }
}

TEST(BoardLayers, CollectibleBoxes) {
    BoardWorld w;
    ASSERT_TRUE(w.LoadFixture(903));
    Board& b = w.Build();
    // Columns 0, 1 and 3 are marked, but column 1's bottom cell cannot store a piece;
    // node markers 5 and 9 get boxes without that test (9 is the pass-through cell).
    std::set<Cell> expected = {{2, 0}, {2, 3}, {1, 1}, {2, 1}};
    // Gathered from every node and not looked up at the expected places, so a box on a wrong cell
    // fails the comparison too.
    std::set<Cell> found;
    for (const auto& node : b.nodes) {
        for (const auto& child : node->gameObject()->children()) {
            if (child->name != "Box") continue;
            found.insert({node->i, node->j});
            // The cell ends 0.48 below its centre, so a box at 0.76 has its own centre 0.28 below
            // that edge.
            ExpectNear(child->localPosition(), b.NodeLocalPosition(node->i, node->j) + Vec3(0, -0.76f, 0),
                       "box");
        }
    }
    EXPECT_EQ(found, expected);
    // The set keeps one entry per cell, so this count is what would reveal two boxes on the same
    // cell.
    EXPECT_EQ(CountNamed(w.runtime(), "Box"), 4);
    EXPECT_EQ(w.item(0, 0)->type, ITEM_TYPE::COLLECTIBLE_1);
    EXPECT_EQ(w.item(0, 0)->color, 1);
}

TEST(BoardPieces, RandomGingerbreadTakesADrawnCookieColour) {
    BoardWorld w;
    ASSERT_TRUE(w.LoadFixture(904));
    w.Build();
    // With no gingerbread colours listed for the level, the random gingerbread has to take its
    // colour from the cookies, here 5, as the piece at (0, 0) also shows.
    EXPECT_TRUE(w.loader().usingGingerbreads.empty());
    ASSERT_NE(w.item(1, 1), nullptr);
    EXPECT_EQ(w.item(1, 1)->type, ITEM_TYPE::GINGERBREAD_5);
    EXPECT_EQ(w.item(1, 1)->color, 5);
    EXPECT_EQ(w.item(0, 0)->type, ITEM_TYPE::COOKIE_5);
    // Rock candy made on demand follows the same rule and comes out in colour 5 too.
    Item* rock = w.node(2, 2)->GenerateRandomRockCandy();
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->type, ITEM_TYPE::ROCK_CANDY_5);
}

TEST(BoardPieces, InstantiateByType) {
    BoardWorld w;
    // A single row of thirteen cells, one for each entry of the table below; a new entry needs one
    // more cell here, or the column runs off the board.
    w.Build(Picture{{"0000000000000"}});
    // The expected colour is the number of the cookie, candy, gingerbread or collectible,
    // whichever breaker it carries. Pieces without a colour have 0; the 4 in CHOCOLATE_4_LAYER is
    // not a colour.
    struct Case {
        ITEM_TYPE type;
        int color;  // -1: no piece
    } cases[] = {
        {ITEM_TYPE::COOKIE_3, 3},
        {ITEM_TYPE::COOKIE_2_ROW_BREAKER, 2},
        {ITEM_TYPE::COOKIE_6_X_BREAKER, 6},
        {ITEM_TYPE::COOKIE_1_BOMB_BREAKER, 1},
        {ITEM_TYPE::COOKIE_RAINBOW, 0},
        {ITEM_TYPE::MARSHMALLOW, 0},
        {ITEM_TYPE::CHOCOLATE_4_LAYER, 0},
        {ITEM_TYPE::ROCK_CANDY_2, 2},
        {ITEM_TYPE::GINGERBREAD_6, 6},
        {ITEM_TYPE::COLLECTIBLE_20, 20},
        {ITEM_TYPE::NONE, -1},
        {ITEM_TYPE::COOKIE_RAMDOM, -1},
        {ITEM_TYPE::GINGERBREAD_RANDOM, -1},
    };
    int column = 0;
    for (const Case& c : cases) {
        Node* node = w.node(0, column++);
        Item* piece = node->InstantiateItem(c.type);
        const std::string what(ItemTypes::EnumName(c.type));
        // NONE and the two random markers are not pieces themselves. A marker has to be turned
        // into a definite type first; given directly, it makes nothing and leaves the node empty.
        if (c.color < 0) {
            EXPECT_EQ(piece, nullptr) << what;
            EXPECT_EQ(node->item, nullptr) << what;
            continue;
        }
        ASSERT_NE(piece, nullptr) << what;
        EXPECT_EQ(piece->type, c.type) << what;
        EXPECT_EQ(piece->color, c.color) << what;
        // Piece and node must point at each other: this checks one direction, and the comparison
        // with node->item checks the other.
        EXPECT_EQ(piece->node, node) << what;
        EXPECT_EQ(piece->board, &w.board()) << what;
        EXPECT_EQ(node->item, piece) << what;
        EXPECT_EQ(piece->gameObject()->name, "Item") << what;
        // A new piece starts with nothing to turn into, the normal effect and its sound switched
        // on, whatever its type.
        EXPECT_EQ(piece->next, ITEM_TYPE::NONE);
        EXPECT_EQ(piece->effect, BREAKER_EFFECT::NORMAL);
        EXPECT_TRUE(piece->nextSound);
    }
}

TEST(BoardPieces, GridWithoutLoaderStaysEmpty) {
    // No level data: nothing is built and nothing crashes.
    Runtime rt;
    // The board is put in a bare Runtime without BoardWorld, which in the other tests supplies the
    // level loader.
    auto* board = rt.CreateObject("Board")->AddComponent<Board>();
    LogCapture capture;
    board->GenerateBoard();
    EXPECT_TRUE(board->nodes.empty());
    // With no nodes even the first cell is outside the grid, so the lookup must give null and the
    // match search an empty list.
    EXPECT_EQ(board->GetNode(0, 0), nullptr);
    EXPECT_TRUE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
}

}  // namespace
}  // namespace st::test
