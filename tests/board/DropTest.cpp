// The refill after a destruction: where every piece ends up, where new pieces
// appear, which way each piece travels and how long its fall takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BoardWorld.h"
#include "game/board/BoardInvariants.h"
#include "game/core/Configure.h"

namespace st::test {
namespace {

// Only yellow (6) is drawn for new pieces, so a refilled board reads the same
// every time; the pieces a picture places use colours 1 to 5.
constexpr const char* kNewPiecesYellow = "0,0,0,0,0,1";
constexpr float kSecondsPerCell = 0.25f;

// A spot on the grid in cells, fractional and possibly above the board (negative rows).
struct Spot {
    float row = 0;
    float column = 0;
};

std::string Text(Spot s) {
    std::string text = "(";
    text += std::to_string(s.row);
    text += ',';
    text += std::to_string(s.column);
    text += ')';
    return text;
}

// One piece to follow: the cell it is assigned to by Drop().
struct Follow {
    Cell at;
    Spot start;              // where it stands right after Drop(), before any frame runs
    std::vector<Spot> path;  // its way points; empty for a straight fall
    float cells = 0;         // fall time in cells of dropTime; 0 for no animation
};

struct DropCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::string> settled;  // Colors() once every fall has ended
    int falls = 0;                     // droppingItems right after Drop()
    std::vector<Follow> follow = {};
    std::vector<Cell> cages = {};
};

Spot SpotOf(Board& board, Vec3 p) {
    const Vec3 origin = board.NodeLocalPosition(0, 0);
    return {(origin.y - p.y) / Board::NodeSize(), (p.x - origin.x) / Board::NodeSize()};
}

bool Near(Spot a, Spot b) {
    return std::fabs(a.row - b.row) < 1e-3f && std::fabs(a.column - b.column) < 1e-3f;
}

class DropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropTest, RefillsTheBoard) {
    const DropCase& c = GetParam();
    BoardWorld world;
    Board& board = world.Build(Picture{c.rows, kNewPiecesYellow});
    for (const Cell& cell : c.cages) world.AddCage(cell.first, cell.second);
    ASSERT_NE(Configure::instance, nullptr);
    Configure::instance->dropTime = kSecondsPerCell;

    board.Drop();
    EXPECT_EQ(board.droppingItems, c.falls);
    // Asking again starts nothing new: every piece in flight is already counted.
    board.DropItems();
    EXPECT_EQ(board.droppingItems, c.falls);

    std::vector<Ref<Item>> followed;
    for (const Follow& f : c.follow) {
        const std::string where =
            "piece on (" + std::to_string(f.at.first) + "," + std::to_string(f.at.second) + ")";
        Item* piece = world.item(f.at.first, f.at.second);
        followed.emplace_back(piece);
        if (!piece) {
            ADD_FAILURE() << where << " is missing";
            continue;
        }
        const Spot start = SpotOf(board, piece->gameObject()->position());
        EXPECT_TRUE(Near(start, f.start))
            << where << " starts at " << Text(start) << ", not " << Text(f.start);
        EXPECT_EQ(piece->dropping, f.cells > 0) << where;
        ASSERT_EQ(piece->dropPath.size(), f.path.size()) << where;
        for (size_t k = 0; k < f.path.size(); ++k) {
            const Spot point = SpotOf(board, piece->dropPath[k]);
            EXPECT_TRUE(Near(point, f.path[k])) << where << " way point " << k << " is " << Text(point);
        }
    }

    // Millisecond frames, to time each fall.
    world.runtime().SetFrameStep(1, 1000);
    const double t0 = world.runtime().clock().Now() / double(kTicksPerSecond);
    std::vector<double> landed(followed.size(), 0);
    for (int frame = 0; frame < 5000 && board.droppingItems > 0; ++frame) {
        world.runtime().StepFrame();
        const double now = world.runtime().clock().Now() / double(kTicksPerSecond);
        for (size_t k = 0; k < followed.size(); ++k)
            if (Item* piece = followed[k].get(); piece && landed[k] == 0 && !piece->dropping)
                landed[k] = now - t0;
    }
    EXPECT_EQ(board.droppingItems, 0);
    for (size_t k = 0; k < followed.size(); ++k) {
        if (c.follow[k].cells == 0) continue;
        EXPECT_NEAR(landed[k], c.follow[k].cells * kSecondsPerCell, 0.003)
            << "piece on (" << c.follow[k].at.first << "," << c.follow[k].at.second << ")";
    }

    EXPECT_EQ(world.Colors(), c.settled);
    EXPECT_EQ(world.Faults(), "");
    for (const auto& piece : followed) {
        if (piece) {
            EXPECT_TRUE(piece->dropPath.empty());
        }
    }
}

const DropCase kCases[] = {
    {"no_gap_starts_nothing",
     {"12", "34"},
     {"12", "34"},
     0,
     {{{0, 0}, {0, 0}, {}, 0}, {{1, 1}, {1, 1}, {}, 0}}},
    {"open_columns_fall_and_stack_new_pieces_from_row_minus_1",
     {"01", "00", "12"},
     {"66", "61", "12"},
     4,
     {{{1, 0}, {-1, 0}, {}, 2},
      {{0, 0}, {-2, 0}, {}, 2},
      {{1, 1}, {0, 1}, {}, 1},
      {{0, 1}, {-1, 1}, {}, 1},
      {{2, 1}, {2, 1}, {}, 0}}},
    {"three_cells_take_three_times_drop_time",
     {"1", "0", "0", "0"},
     {"6", "6", "6", "1"},
     4,
     {{{3, 0}, {0, 0}, {}, 3}, {{2, 0}, {-1, 0}, {}, 3}, {{1, 0}, {-2, 0}, {}, 3}, {{0, 0}, {-3, 0}, {}, 3}}},
    {"top_two_pass_through_cells_spawn_just_above_row_2",
     {"_", "_", "0", "0", "1"},
     {".", ".", "6", "6", "1"},
     2,
     {{{3, 0}, {1, 0}, {}, 2}, {{2, 0}, {0, 0}, {}, 2}}},
    {"gap_under_none_cell_takes_upper_left_over_upper_right",
     {"121", "343", "5.4", "101"},
     {"621", "143", "3.4", "151"},
     4,
     {{{3, 1}, {2, 0}, {{2, 0}, {3, 1}}, 1},
      {{2, 0}, {1, 0}, {}, 1},
      {{1, 0}, {0, 0}, {}, 1},
      {{0, 0}, {-1, 0}, {}, 1}}},
    {"gap_under_none_cell_takes_upper_right_when_left_is_blocked",
     {"C13", "C.4", "C05"},
     {"#16", "#.3", "#45"},
     3,
     {{{2, 1}, {1, 2}, {{1, 2}, {2, 1}}, 1}, {{1, 2}, {0, 2}, {}, 1}, {{0, 2}, {-1, 2}, {}, 1}}},
    {"gap_under_none_cell_stays_empty_between_blockers", {"C1k", "C.k", "C0k"}, {"#11", "#.1", "#.1"}, 0},
    {"chocolate_stops_the_fall_and_cells_below_refill_diagonally",
     {"213", "3C4", "404", "505"},
     {"613", "6#4", "424", "535"},
     4,
     {{{3, 1}, {1, 0}, {{1, 0}, {2, 1}, {3, 1}}, 2},
      // Reassigned to (1,0) and then slid on before it moved: the slide starts at its own height.
      {{2, 1}, {0, 0}, {{0, 0}, {2, 1}}, 2},
      {{1, 0}, {-1, 0}, {}, 2},
      // One cell above the column's highest piece, itself new and still above the board.
      {{0, 0}, {-2, 0}, {}, 2},
      {{0, 1}, {0, 1}, {}, 0}}},
    {"without_cage_the_piece_falls_and_feeds_the_diagonal",
     {"2..", "00."},
     {"6..", "26."},
     3,
     {{{1, 0}, {0, 0}, {}, 1}, {{1, 1}, {-1, 0}, {{-1, 0}, {1, 1}}, 2}, {{0, 0}, {-2, 0}, {}, 2}}},
    {"caged_piece_neither_falls_nor_feeds_the_diagonal_nor_lets_new_pieces_in",
     {"2..", "00."},
     {"2..", "..."},
     0,
     {{{0, 0}, {0, 0}, {}, 0}},
     {{0, 0}}},
    {"source_through_empty_pass_through_cell",
     {"2..", "1_.", ".0."},
     {"6..", "1..", ".2."},
     2,
     // Straight up (through the pass-through cell) comes before the gap's own upper left.
     {{{2, 1}, {0, 0}, {{0, 0}, {1, 1}, {2, 1}}, 2}, {{0, 0}, {-1, 0}, {}, 1}, {{1, 0}, {1, 0}, {}, 0}}},
    {"diagonal_path_time_follows_the_height_not_the_length",
     {"2..", "1_.", "._.", ".0."},
     {"6..", "1..", "...", ".2."},
     2,
     {{{3, 1}, {0, 0}, {{0, 0}, {1, 1}, {2, 1}, {3, 1}}, 3}, {{0, 0}, {-1, 0}, {}, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DropTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DropCase>& info) {
                             return std::string(info.param.name);
                         });

// Another cycle empties cells under pieces still falling and refills the board
// again: each piece goes on to its new cell instead of stopping on the old one.
struct RefallCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Cell> destroyed;  // while the first falls are under way
    std::vector<std::string> settled;
};

class RefallTest : public ::testing::TestWithParam<RefallCase> {};

TEST_P(RefallTest, APieceHandedALowerCellMidFallLandsOnIt) {
    const RefallCase& c = GetParam();
    BoardWorld world;
    Board& board = world.Build(Picture{c.rows, kNewPiecesYellow});
    ASSERT_NE(Configure::instance, nullptr);
    // Slow falls, so the destruction ends long before they do.
    Configure::instance->dropTime = 2.0f;
    Configure::instance->destroyTime = 0.1f;

    board.Drop();
    ASSERT_GT(board.droppingItems, 0);
    world.host().RunUntil([] { return false; }, 0.3);
    for (const Cell& cell : c.destroyed) {
        Item* piece = world.item(cell.first, cell.second);
        ASSERT_NE(piece, nullptr);
        piece->Destroy(false);
    }
    ASSERT_TRUE(world.host().RunUntil([&] { return board.destroyingItems == 0; }, 5));
    ASSERT_GT(board.droppingItems, 0) << "the first falls ended before the second refill";

    board.Drop();
    ASSERT_TRUE(world.host().RunUntil([&] { return board.droppingItems == 0; }, 60));
    EXPECT_EQ(world.Faults(), "");
    EXPECT_EQ(world.Colors(), c.settled);
}

// A cleared piece is kept and handed to a later refill of its kind, and comes back
// exactly as a fresh one: at rest in its cell, full size, unturned, at the pieces'
// order, nothing left of the turn that cleared it; a handle to the cleared piece
// reads none.
TEST(RefillTest, AClearedPieceComesBackAsAFreshOne) {
    BoardWorld world;
    Board& board = world.Build(Picture{{"1", "2", "6"}, kNewPiecesYellow});
    Item* cleared = world.item(2, 0);
    ASSERT_NE(cleared, nullptr);
    GameObject* object = cleared->gameObject();
    Ref<Item> handle(cleared);
    cleared->next = ITEM_TYPE::NONE;
    cleared->gameObject()->SetLocalRotation(30);
    cleared->Destroy(false);
    ASSERT_TRUE(world.host().RunUntil([&] { return board.destroyingItems == 0; }, 5));
    world.runtime().StepFrame();
    EXPECT_FALSE(handle);

    board.Drop();
    ASSERT_TRUE(world.host().RunUntil([&] { return board.droppingItems == 0; }, 60));
    EXPECT_EQ(world.Colors(), (std::vector<std::string>{"6", "1", "2"}));
    Item* refill = world.item(0, 0);
    ASSERT_NE(refill, nullptr);
    EXPECT_EQ(refill->gameObject(), object) << "the refill made a new piece";
    EXPECT_TRUE(refill->gameObject()->activeInHierarchy());
    EXPECT_EQ(refill->gameObject()->parent(), world.node(0, 0)->gameObject());
    EXPECT_EQ(refill->gameObject()->localPosition(), board.NodeLocalPosition(0, 0));
    EXPECT_EQ(refill->gameObject()->localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(refill->gameObject()->localRotation(), 0);
    EXPECT_EQ(refill->node.get(), world.node(0, 0));
    EXPECT_EQ(refill->type, ItemTypes::CookieOfColor(6));
    EXPECT_FALSE(refill->destroying || refill->dropping || refill->drag || refill->changing);
    EXPECT_EQ(refill->next, ITEM_TYPE::NONE);
    EXPECT_EQ(refill->effect, BREAKER_EFFECT::NORMAL);
    EXPECT_EQ(world.Faults(), "");
}

const RefallCase kRefallCases[] = {
    {"one_cell_below_empties", {"1", "2", "0", "3"}, {{3, 0}}, {"6", "6", "1", "2"}},
    {"two_cells_below_empty_under_a_resting_piece",
     {"1", "0", "2", "3", "4"},
     {{3, 0}, {4, 0}},
     {"6", "6", "6", "1", "2"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefallTest, ::testing::ValuesIn(kRefallCases),
                         [](const ::testing::TestParamInfo<RefallCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace st::test
