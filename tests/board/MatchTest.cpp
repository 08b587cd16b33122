// Run detection, the order of the run lists, and which piece of a run becomes a
// special piece.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BoardWorld.h"

namespace st::test {
namespace {

using Runs = std::vector<std::vector<Cell>>;

// Formats runs for a failure message in the order they were found, so a row of two cells prints as
// "[(0,0)(0,1)] ". No runs give an empty string.
std::string Describe(const Runs& runs) {
    std::string s;
    for (const auto& run : runs) {
        s += "[";
        for (const auto& c : run)
            s.append("(")
                .append(std::to_string(c.first))
                .append(",")
                .append(std::to_string(c.second))
                .append(")");
        s += "] ";
    }
    return s;
}

// Keeps both orders, that of the lists and that of the cells inside a list, because the tests
// compare them exactly.
Runs CellsOf(const std::vector<RunList>& lists) {
    Runs runs;
    for (const auto& list : lists) runs.push_back(BoardWorld::Cells(list));
    return runs;
}

// The last three members have defaults, so a plain case stops after its expected runs. Those are
// written in search order: a run of 3 is listed three times, once from each of its pieces.
struct MatchCase {
    const char* name;
    std::vector<std::string> rows;
    Runs expected;
    // With NONE both axes are searched and a row run is taken ahead of a column run. In the L
    // shape the corner (0, 0) lies on both and reports its row, while (1, 0) has no row run and
    // reports its column.
    FIND_DIRECTION direction = FIND_DIRECTION::NONE;
    // The shortest run that counts. With 5, the row "2222" yields nothing although it has four
    // equal pieces.
    int matches = 3;
    // Cells whose pieces are flagged as being destroyed after the board is built and before the
    // search. Each must hold a piece, since the flag is written through the item pointer
    // unchecked.
    std::vector<Cell> destroying = {};
};

// Pins down order as well as content. Lists come row by row, left to right, by the piece they
// start from; inside a list the piece itself is first, then its neighbours going left (or up),
// then those going right (or down). In "01111" the piece at (0, 3) gives (0, 3), (0, 2), (0, 1),
// (0, 4).
TEST(Matches, RunListsInScanOrder) {
    const MatchCase cases[] = {
        {"row of 3: one list per piece, from its own piece outwards, left first",
         {"111"},
         {{{0, 0}, {0, 1}, {0, 2}}, {{0, 1}, {0, 0}, {0, 2}}, {{0, 2}, {0, 1}, {0, 0}}}},
        {"column of 3: up first",
         {"2", "2", "2"},
         {{{0, 0}, {1, 0}, {2, 0}}, {{1, 0}, {0, 0}, {2, 0}}, {{2, 0}, {1, 0}, {0, 0}}}},
        {"row of 4",
         {"01111"},
         {{{0, 1}, {0, 2}, {0, 3}, {0, 4}},
          {{0, 2}, {0, 1}, {0, 3}, {0, 4}},
          {{0, 3}, {0, 2}, {0, 1}, {0, 4}},
          {{0, 4}, {0, 3}, {0, 2}, {0, 1}}}},
        {"row of 5",
         {"33333"},
         {{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}},
          {{0, 1}, {0, 0}, {0, 2}, {0, 3}, {0, 4}},
          {{0, 2}, {0, 1}, {0, 0}, {0, 3}, {0, 4}},
          {{0, 3}, {0, 2}, {0, 1}, {0, 0}, {0, 4}},
          {{0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}}},
        {"two of a colour and mixed colours make no run", {"112", "121", "200"}, {}},
        {"a row run keeps a same-coloured piece above it out",
         {"010", "111"},
         {{{1, 0}, {1, 1}, {1, 2}}, {{1, 1}, {1, 0}, {1, 2}}, {{1, 2}, {1, 1}, {1, 0}}}},
        {"L shape: the corner's list is its row run",
         {"111", "100", "100"},
         {{{0, 0}, {0, 1}, {0, 2}},
          {{0, 1}, {0, 0}, {0, 2}},
          {{0, 2}, {0, 1}, {0, 0}},
          {{1, 0}, {0, 0}, {2, 0}},
          {{2, 0}, {1, 0}, {0, 0}}}},
        {"plus shape",
         {"040", "444", "040"},
         {{{0, 1}, {1, 1}, {2, 1}},
          {{1, 0}, {1, 1}, {1, 2}},
          {{1, 1}, {1, 0}, {1, 2}},
          {{1, 2}, {1, 1}, {1, 0}},
          {{2, 1}, {1, 1}, {0, 1}}}},
        {"rows only",
         {"040", "444", "040"},
         {{{1, 0}, {1, 1}, {1, 2}}, {{1, 1}, {1, 0}, {1, 2}}, {{1, 2}, {1, 1}, {1, 0}}},
         FIND_DIRECTION::ROW},
        {"columns only",
         {"040", "444", "040"},
         {{{0, 1}, {1, 1}, {2, 1}}, {{1, 1}, {0, 1}, {2, 1}}, {{2, 1}, {1, 1}, {0, 1}}},
         FIND_DIRECTION::COLUMN},
        {"a piece being destroyed splits a run",
         {"1111111"},
         {{{0, 0}, {0, 1}, {0, 2}},
          {{0, 1}, {0, 0}, {0, 2}},
          {{0, 2}, {0, 1}, {0, 0}},
          {{0, 4}, {0, 5}, {0, 6}},
          {{0, 5}, {0, 4}, {0, 6}},
          {{0, 6}, {0, 5}, {0, 4}}},
         FIND_DIRECTION::NONE,
         3,
         {{0, 3}}},
        {"pieces that never match break runs", {"11R11", "22M22", "11k11", "33C33", "NNN00"}, {}},
        {"cells without a resting tile break runs", {"11.11", "22_22", "11011"}, {}},
        {"gingerbread matches cookies of its colour",
         {"1g1"},
         {{{0, 0}, {0, 1}, {0, 2}}, {{0, 1}, {0, 0}, {0, 2}}, {{0, 2}, {0, 1}, {0, 0}}}},
        // Nothing but an exit removes a collectible: a run of them would stay for ever.
        {"collectibles never make a run", {"AAA", "ABA", "NNN"}, {}},
        {"longer minimum", {"1110", "0000", "2222"}, {}, FIND_DIRECTION::NONE, 5},
    };
    for (const MatchCase& c : cases) {
        // A new world per case keeps destroying flags and pieces of one case out of the next.
        BoardWorld w;
        Board& b = w.Build(Picture{c.rows});
        for (Cell d : c.destroying) w.item(d.first, d.second)->destroying = true;
        Runs runs = CellsOf(b.GetMatches(c.direction, c.matches));
        EXPECT_EQ(runs, c.expected) << c.name << "\n  got " << Describe(runs);
    }
}

// FindMatches has three outcomes that callers must tell apart: no value when the node cannot start
// a run, an empty list when its run is below the minimum, and a filled list otherwise.
TEST(Matches, FindMatchesThroughOneNode) {
    BoardWorld w;
    Board& b = w.Build(Picture{{"2220", "0M00", "0000"}});
    // No list at all without a piece or with a piece that cannot match.
    EXPECT_FALSE(w.node(0, 3)->FindMatches(FIND_DIRECTION::NONE, 3).has_value());
    EXPECT_FALSE(w.node(1, 1)->FindMatches(FIND_DIRECTION::NONE, 3).has_value());
    // An empty list when the run is too short.
    auto shortRun = w.node(0, 1)->FindMatches(FIND_DIRECTION::COLUMN, 3);
    // Fatal on failure, because the next line dereferences the optional.
    ASSERT_TRUE(shortRun.has_value());
    EXPECT_TRUE(shortRun->empty());
    auto row = w.node(0, 1)->FindMatches(FIND_DIRECTION::NONE, 3);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(BoardWorld::Cells(*row), (std::vector<Cell>{{0, 1}, {0, 0}, {0, 2}}));
    (void)b;
}

// Runs the destroy pass's special-piece dispatch over the board as the destroy
// cycle does: every list in order, each destroyed right after its rule.
std::map<Cell, ITEM_TYPE> DestroyPass(BoardWorld& w) {
    Board& b = w.board();
    // All lists are gathered before any piece is marked. A run of 3 therefore still brings its
    // three lists into the loop, though its pieces are being destroyed after the first one.
    auto lists = b.GetMatches(FIND_DIRECTION::NONE, 3);
    for (const RunList& run : lists) {
        // The rule runs before this run's own pieces are marked, but it does see the marks left by
        // earlier lists. The count passed is the total number of lists on the board, not the
        // number left to handle.
        b.SetSpecialFromRun(run, lists.size());
        for (const auto& piece : run) piece->destroying = true;
    }
    std::map<Cell, ITEM_TYPE> marked;
    // Collects whatever is pending at the end, including specials that a case set beforehand; that
    // is why the pending cases repeat those in their expected map.
    for (const auto& piece : b.GetListItems())
        if (piece && piece->next != ITEM_TYPE::NONE) marked[{piece->node->i, piece->node->j}] = piece->next;
    return marked;
}

// Here no swap decides the special piece, so position and scan order do. In "1111", "1000", "1000"
// the list starting at (0, 0) is the row of 4, which puts a column breaker there; the column of 3
// through the same corner comes later and does not turn it into a bomb breaker.
TEST(SpecialPieces, CascadeRules) {
    using T = ITEM_TYPE;
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::map<Cell, ITEM_TYPE> expected;
        std::map<Cell, ITEM_TYPE> pending = {};
    } cases[] = {
        {"a run of 3 leaves nothing", {"111"}, {}},
        {"two separate runs of 3 do not cross", {"111", "000", "222"}, {}},
        {"row of 4: column breaker on its left end", {"04444"}, {{{0, 1}, T::COOKIE_4_COLUMN_BREAKER}}},
        {"column of 4: row breaker on its top",
         {"0", "2", "2", "2", "2"},
         {{{1, 0}, T::COOKIE_2_ROW_BREAKER}}},
        {"row of 5: rainbow on the third from the left", {"33333"}, {{{0, 2}, T::COOKIE_RAINBOW}}},
        {"row of 6: still the third from the left", {"555555"}, {{{0, 2}, T::COOKIE_RAINBOW}}},
        {"column of 5: rainbow on its top", {"6", "6", "6", "6", "6"}, {{{0, 0}, T::COOKIE_RAINBOW}}},
        {"L shape: bomb breaker on the corner",
         {"0000", "0111", "0100", "0100"},
         {{{1, 1}, T::COOKIE_1_BOMB_BREAKER}}},
        {"L shape in the top corner", {"222", "200", "200"}, {{{0, 0}, T::COOKIE_2_BOMB_BREAKER}}},
        {"plus shape: X breaker in the middle", {"010", "111", "010"}, {{{1, 1}, T::COOKIE_1_X_BREAKER}}},
        {"T hanging from its bar", {"000", "333", "030", "030"}, {{{1, 1}, T::COOKIE_3_X_BREAKER}}},
        {"T standing on its bar", {"030", "030", "333", "000"}, {{{2, 1}, T::COOKIE_3_X_BREAKER}}},
        {"T lying on its side", {"500", "555", "500"}, {{{1, 0}, T::COOKIE_5_X_BREAKER}}},
        {"T on the bottom row: bomb breaker", {"010", "010", "111"}, {{{2, 1}, T::COOKIE_1_BOMB_BREAKER}}},
        {"T on the top row: bomb breaker", {"111", "010", "010"}, {{{0, 1}, T::COOKIE_1_BOMB_BREAKER}}},
        {"the run reached first decides: a row of 4 over a column of 3",
         {"1111", "1000", "1000"},
         {{{0, 0}, T::COOKIE_1_COLUMN_BREAKER}}},
        {"a pending special keeps a run of 4 from another",
         {"1111"},
         {{{0, 3}, T::COOKIE_1_ROW_BREAKER}},
         {{{0, 3}, T::COOKIE_1_ROW_BREAKER}}},
        {"a pending special keeps a run of 5 from a rainbow",
         {"22222"},
         {{{0, 0}, T::COOKIE_2_COLUMN_BREAKER}},
         {{{0, 0}, T::COOKIE_2_COLUMN_BREAKER}}},
    };
    for (const Case& c : cases) {
        BoardWorld w;
        w.Build(Picture{c.rows});
        // Must precede the pass, since the case checks that a special already waiting in a run
        // stops a second one from being made.
        for (const auto& [cell, next] : c.pending) w.item(cell.first, cell.second)->next = next;
        EXPECT_EQ(DestroyPass(w), c.expected) << c.name;
    }
}

// Exchanges two pieces in the grid the way a completed swap does.
void SwapPieces(Board& board, Item& a, Item& b) {
    // Both nodes are read first, because the assignments below overwrite the links they come from.
    Node* na = a.node.get();
    Node* nb = b.node.get();
    // Node and piece point at each other, so all four links change together; a half-made exchange
    // would leave a piece naming a node that holds another piece.
    na->item = &b;
    nb->item = &a;
    a.node = nb;
    b.node = na;
    a.gameObject()->SetParent(nb->gameObject());
    b.gameObject()->SetParent(na->gameObject());
    // Set after the parent has changed, so the final local position is the new node's whatever
    // reparenting did to it.
    a.gameObject()->SetLocalPosition(board.NodeLocalPosition(nb->i, nb->j));
    b.gameObject()->SetLocalPosition(board.NodeLocalPosition(na->i, na->j));
}

// With a swap, the breaker follows the direction of the drag, not the axis of the run: a
// horizontal swap gives a row breaker for a row or a column of 4, a vertical one a column breaker.
// In "11121" dragging (0, 4) onto (0, 3) makes "11112", and the dragged piece, now at (0, 3),
// becomes the row breaker.
TEST(SpecialPieces, SwapRule) {
    using T = ITEM_TYPE;
    // The two cells are the places before the swap, while the expected values belong to the pieces
    // and travel with them.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Cell dragged, other;
        T draggedNext, otherNext;
    } cases[] = {
        {"horizontal swap into a row of 4: row breaker",
         {"11121"},
         {0, 4},
         {0, 3},
         T::COOKIE_1_ROW_BREAKER,
         T::NONE},
        {"vertical swap into a row of 4: column breaker",
         {"1121", "0010"},
         {1, 2},
         {0, 2},
         T::COOKIE_1_COLUMN_BREAKER,
         T::NONE},
        {"horizontal swap into a column of 4: row breaker",
         {"10", "10", "21", "10"},
         {2, 1},
         {2, 0},
         T::COOKIE_1_ROW_BREAKER,
         T::NONE},
        {"the other piece completes the run of 4",
         {"2221", "0002"},
         {0, 3},
         {1, 3},
         T::NONE,
         T::COOKIE_2_COLUMN_BREAKER},
        {"both make a run of 4: only the dragged piece",
         {"2221", "1112"},
         {0, 3},
         {1, 3},
         T::COOKIE_1_COLUMN_BREAKER,
         T::NONE},
        {"a run of 5: rainbow on the dragged piece",
         {"11211", "00100"},
         {1, 2},
         {0, 2},
         T::COOKIE_RAINBOW,
         T::NONE},
        {"a run of 4 for the other wins over 5 for the dragged",
         {"11211", "02122"},
         {1, 2},
         {0, 2},
         T::NONE,
         T::COOKIE_2_COLUMN_BREAKER},
        {"a run of 3 leaves nothing", {"121", "010"}, {1, 1}, {0, 1}, T::NONE, T::NONE},
    };
    for (const Case& c : cases) {
        BoardWorld w;
        Board& b = w.Build(Picture{c.rows});
        // Taken before the exchange, so the pointers keep naming the same pieces once the cells
        // have changed hands.
        Item* dragged = w.item(c.dragged.first, c.dragged.second);
        Item* other = w.item(c.other.first, c.other.second);
        ASSERT_TRUE(dragged && other) << c.name;
        SwapPieces(b, *dragged, *other);
        // Comes after the exchange, as the runs to judge exist only in the new layout. One call
        // settles both pieces: in "11211", "02122" the dragged piece lands in a row of 5 and the
        // other in a row of 4, and the other gets the breaker while the dragged one gets nothing.
        dragged->SetNextFromSwap(*other);
        EXPECT_EQ(dragged->next, c.draggedNext) << c.name;
        EXPECT_EQ(other->next, c.otherNext) << c.name;
    }
}

}  // namespace
}  // namespace st::test
