// The board's run search on its byte grid: the runs it finds where rows end, on
// boards wider than the sixteen cells it reads at a time, next to holes, blockers
// and pieces without colour; and that the run lists and the valid swaps built
// from it are exactly what walking the pieces themselves gives.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "BoardWorld.h"
#include "engine/Random.h"
#include "game/board/BoardMoves.h"
#include "game/board/RunGrid.h"

namespace st::test {
namespace {

// Turns the flat first index back into row and column. With 5 columns, a column run of 3 with
// first 9 prints as "col(1,4)x3".
std::string Describe(const std::vector<StraightRun>& runs, int columns) {
    std::string s;
    for (const StraightRun& r : runs)
        s += std::string(r.column ? "col" : "row") + "(" + std::to_string(r.first / columns) + "," +
             std::to_string(r.first % columns) + ")x" + std::to_string(r.length) + " ";
    return s;
}

// A run named by its first cell.
StraightRun RowRun(int i, int j, int length, int columns) {
    // The first cell is stored as one row-by-row index, so columns must be the board's real width
    // or the run names another cell.
    return {i * columns + j, length, false};
}
StraightRun ColumnRun(int i, int j, int length, int columns) {
    return {i * columns + j, length, true};
}

std::string Repeat(char c, int n) {
    return std::string(size_t(n), c);
}

TEST(RunSearch, StraightRunsAtEdgesHolesAndBlockers) {
    // The comparison is ordered: row runs come before column runs, as the block of nine 3s shows
    // with its three rows listed first.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        // Runs as (row, column, length, column run), in the search's order.
        std::vector<std::tuple<int, int, int, bool>> expected;
    };
    // Cells 14 and 15 fall in the first block of sixteen and cells 16 and 17 in the second, so
    // neither block alone holds a run of three.
    const std::string wide = Repeat('0', 14) + "1111" + "00";  // 20 cells, a run over cells 14..17
    // Twenty rows of two cells. The column of 1s is one run of 20, while the column of 0s is
    // expected to give none.
    const std::vector<std::string> tall(20, "01");
    // In the last case g, r, b and x all count as colour 1. Row 1, "grb", is therefore a run, and
    // so is column 0 with 1, g and x, but row 2, "x22", has only two of colour 2.
    const Case cases[] = {
        {"runs that end at the last column and the bottom row",
         {"00111", "00002", "00002", "00002"},
         {{0, 2, 3, false}, {1, 4, 3, true}}},
        {"two colours side by side are two runs", {"111222"}, {{0, 0, 3, false}, {0, 3, 3, false}}},
        {"a run of 5 and one of 4", {"111110", "222200"}, {{0, 0, 5, false}, {1, 0, 4, false}}},
        {"a run across the sixteen-cell blocks of a 20-wide row", {wide}, {{0, 14, 4, false}}},
        {"a column of 20", tall, {{0, 1, 20, true}}},
        {"a block of one colour: every row and every column",
         {"333", "333", "333"},
         {{0, 0, 3, false},
          {1, 0, 3, false},
          {2, 0, 3, false},
          {0, 0, 3, true},
          {0, 1, 3, true},
          {0, 2, 3, true}}},
        {"L and T: the crossing cell is in both runs",
         {"4440", "4050", "4555", "0050"},
         {{0, 0, 3, false}, {2, 1, 3, false}, {0, 0, 3, true}, {1, 2, 3, true}}},
        {"holes and pass-through cells break runs",
         {"11.111", "22_222"},
         {{0, 3, 3, false}, {1, 3, 3, false}}},
        {"blockers break runs", {"111M111", "22C2k22"}, {{0, 0, 3, false}, {0, 4, 3, false}}},
        {"pieces without colour at the edges join no run",
         {"R111R", "N222A", "R000R"},
         {{0, 1, 3, false}, {1, 1, 3, false}}},
        {"breakers and gingerbread join runs of their colour",
         {"1c2", "grb", "x22"},
         {{1, 0, 3, false}, {0, 0, 3, true}}},
    };
    for (const Case& c : cases) {
        BoardWorld w;
        Board& b = w.Build(Picture{c.rows});
        const int columns = int(c.rows[0].size());
        std::vector<StraightRun> expected;
        for (const auto& [i, j, length, column] : c.expected)
            expected.push_back(column ? ColumnRun(i, j, length, columns) : RowRun(i, j, length, columns));
        std::vector<StraightRun> runs;
        // Asks for both directions at once, with three as the shortest run.
        b.FindRuns(FIND_DIRECTION::NONE, 3, runs);
        EXPECT_EQ(runs, expected) << c.name << "\n  got " << Describe(runs, columns);
        // HasRun answers the same question without a list, so it must agree with whether the list
        // is empty.
        EXPECT_EQ(b.HasRun(3), !expected.empty()) << c.name;
    }
}

// A random board of few colours (so that runs are common) with holes,
// pass-through cells, blockers and pieces without colour.
Picture RandomPicture(Random& random, int rows, int columns) {
    // Repeats act as weights: 16 of the 29 characters are the plain colours 1 to 4, and 1 is the
    // likeliest. The upper bound passed to Range has to be exclusive, since it is the string's
    // size.
    const std::string kinds = "1111122223333444.._MRNCkgcrbx";
    Picture picture;
    for (int i = 0; i < rows; ++i) {
        std::string row;
        for (int j = 0; j < columns; ++j) row += kinds[size_t(random.Range(0, int(kinds.size())))];
        picture.rows.push_back(row);
    }
    return picture;
}

// Marks about one piece in twelve. A number is drawn only where there is a piece, so the layout
// also affects how far the generator advances.
void MarkSomeDestroying(BoardWorld& w, Random& random, int rows, int columns) {
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            if (Item* piece = w.item(i, j); piece && random.Range(0, 12) == 0) piece->destroying = true;
}

struct Shape {
    int rows, columns;
};
// Widths 17 and 20 go past one sixteen-cell block and the others fit inside it. The 1 x 7 board
// has a single row, so it can hold no column run.
constexpr Shape kShapes[] = {{9, 9}, {5, 17}, {20, 20}, {1, 7}, {12, 3}};

TEST(RunSearch, BoardListsAreTheWalksFromEveryNode) {
    // Seeded once outside the loops: the boards differ from each other, yet a failure comes back
    // on the next run.
    Random random(7);
    for (const Shape shape : kShapes) {
        for (int board = 0; board < 12; ++board) {
            BoardWorld w;
            Board& b = w.Build(RandomPicture(random, shape.rows, shape.columns));
            MarkSomeDestroying(w, random, shape.rows, shape.columns);
            for (FIND_DIRECTION direction :
                 {FIND_DIRECTION::NONE, FIND_DIRECTION::ROW, FIND_DIRECTION::COLUMN}) {
                // The reference result: walk from every node, row by row, and keep what reaches
                // three. A run of four is kept four times, once from each of its cells, and the
                // board's list must repeat it in the same order.
                std::vector<std::vector<Cell>> walked;
                for (int i = 0; i < shape.rows; ++i)
                    for (int j = 0; j < shape.columns; ++j)
                        if (auto run = w.node(i, j)->FindMatches(direction, 3); run && run->size() >= 3)
                            walked.push_back(BoardWorld::Cells(*run));
                std::vector<std::vector<Cell>> listed;
                for (const RunList& run : b.GetMatches(direction, 3))
                    listed.push_back(BoardWorld::Cells(run));
                EXPECT_EQ(listed, walked) << shape.rows << "x" << shape.columns << " board " << board
                                          << " direction " << int(direction);
            }
            // Checked after some pieces were marked as destroying, so both answers must treat
            // those pieces alike.
            EXPECT_EQ(b.HasRun(3), !b.GetMatches(FIND_DIRECTION::NONE, 3).empty());
        }
    }
}

// Trades two nodes' pieces in the grid, as a carried out swap does.
void Trade(Node& a, Node& b) {
    // Both nodes must hold a piece, which the caller checks first. The back pointers are changed
    // together with the items, so piece and node still agree when a walk starts. Calling it again
    // with the same nodes undoes the trade.
    Item* x = a.item.get();
    Item* y = b.item.get();
    std::swap(a.item, b.item);
    x->node = &b;
    y->node = &a;
}

// The walk may return no list at all or one that is too short; both count as no run.
bool WalkFinds(Node& node) {
    auto run = node.FindMatches(FIND_DIRECTION::NONE, 3);
    return run && run->size() >= 3;
}

TEST(RunSearch, ValidSwapsAreTheTradesAfterWhichTheWalkFindsARun) {
    Random random(11);
    for (const Shape shape : kShapes) {
        for (int board = 0; board < 12; ++board) {
            BoardWorld w;
            Board& b = w.Build(RandomPicture(random, shape.rows, shape.columns));
            MarkSomeDestroying(w, random, shape.rows, shape.columns);
            std::vector<SwapMove> expected;
            // The null test matters for cells in the last row or column, whose neighbour lies off
            // the board.
            auto free = [](const Node* n) {
                return n && n->item && n->item->Movable() && !n->item->destroying;
            };
            for (int i = 0; i < shape.rows; ++i) {
                for (int j = 0; j < shape.columns; ++j) {
                    Node* n = w.node(i, j);
                    if (!free(n)) continue;
                    // Looking only right and down meets each neighbouring pair once. Right comes
                    // first because the list is compared in order with the one from ValidSwaps.
                    for (const auto& [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
                        Node* other = w.node(i + di, j + dj);
                        if (!free(other)) continue;
                        // A special swap is valid without making a run, so no trade is tried for
                        // it.
                        bool valid = Item::IsSpecialSwap(*n->item, *other->item);
                        if (!valid) {
                            Trade(*n, *other);
                            // Either piece may complete a run at its new place, so the walk is
                            // tried from both nodes.
                            valid = WalkFinds(*n) || WalkFinds(*other);
                            // Puts the pieces back before the next pair is tried. Otherwise later
                            // pairs, and ValidSwaps below, would see a changed board.
                            Trade(*n, *other);
                        }
                        if (valid) expected.push_back({i, j, di, dj});
                    }
                }
            }
            EXPECT_EQ(ValidSwaps(b), expected) << shape.rows << "x" << shape.columns << " board " << board;
            // The yes-or-no form must match the list, also on boards that offer no swap.
            EXPECT_EQ(HasValidSwap(b), !expected.empty());
        }
    }
}

}  // namespace
}  // namespace st::test
