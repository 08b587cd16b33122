// Whole turns through the headless touch: a drag, the swap, the destroy cycle
// with its cascades, and the board handed back. Pictures whose top row has no
// cells never refill, so their turns are fully determined.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BoardWorld.h"
#include "game/board/BoardMoves.h"
#include "game/core/Configure.h"
#include "tests/support/CaseName.h"

namespace st::test {
namespace {

// The cells holding a piece of `type`, row by row.
std::vector<Cell> CellsOf(BoardWorld& world, ITEM_TYPE type) {
    std::vector<Cell> cells;
    for (const auto& node : world.board().nodes)
        if (node && node->item && node->item->type == type) cells.emplace_back(node->i, node->j);
    return cells;
}

struct Swipe {
    int i, j, di, dj;
};

TEST(Turn, ASwapWithoutARunIsUndoneAndCostsNoMove) {
    BoardWorld world;
    Board& board = world.Play({{".....", "12345", "23451", "34512"}});
    const auto before = world.Colors();
    world.Swipe(1, 0, 0, 1);
    ASSERT_TRUE(world.RunUntilSettled());
    EXPECT_EQ(world.Colors(), before);
    EXPECT_EQ(board.moveLeft, 20);
    EXPECT_EQ(board.score, 0);
    EXPECT_EQ(world.Faults(), "");
    EXPECT_EQ(world.Sounds("Sounds/swap"), 1);
    EXPECT_EQ(world.Sounds("Sounds/swapBack"), 1);
}

TEST(Turn, NoTouchIsTakenWithoutMovesOrWhileLocked) {
    BoardWorld world;
    Board& board = world.Play({{".....", "23451", "34152", "11312"}});
    const auto before = world.Colors();
    board.moveLeft = 0;
    world.Swipe(2, 2, 1, 0);
    ASSERT_TRUE(world.RunUntilSettled());
    EXPECT_EQ(world.Colors(), before);

    board.moveLeft = 5;
    board.lockSwap = true;
    world.Swipe(2, 2, 1, 0);
    world.runtime().StepFrames(30);
    EXPECT_EQ(world.Colors(), before);
    EXPECT_EQ(board.moveLeft, 5);
}

TEST(Turn, ADragShorterThanTheThresholdNeverSwaps) {
    BoardWorld world;
    Board& board = world.Play({{".....", "23451", "34152", "11312"}});
    const Vec3 at = board.NodeLocalPosition(2, 2);
    world.host().DragWorld(at, at + Vec3(0, -0.09f, 0), 4);
    ASSERT_TRUE(world.RunUntilSettled());
    EXPECT_EQ(board.moveLeft, 20);
    EXPECT_EQ(world.item(2, 2)->color, 1);
}

TEST(Turn, ASwapIntoARunCostsAMoveAndScores) {
    BoardWorld world;
    Board& board = world.Play({{"...", "234", "152", "411"}});
    world.Swipe(2, 0, 1, 0);  // the 1 down into the bottom row
    ASSERT_TRUE(world.RunUntilSettled());
    EXPECT_EQ(board.moveLeft, 19);
    EXPECT_EQ(board.dropTime, 1);
    EXPECT_EQ(board.score, 3 * Configure::instance->scoreItem);
    EXPECT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_FALSE(board.lockSwap);
    EXPECT_EQ(world.Faults(), "");
}

// Besides a drag, a tap picks a piece and a tap on one of its neighbours swaps
// the two; the piece under the finger, then the picked one, is the one lit.
TEST(Turn, TapAPieceThenANeighbourToSwapThem) {
    struct Case {
        const char* name;
        std::vector<Cell> taps;
        int movesLeft;
        bool scored;
        std::optional<Cell> picked;  // after the taps
    };
    const Case cases[] = {
        {"a piece, then its neighbour: the swap makes a run", {{2, 0}, {3, 0}}, 19, true, std::nullopt},
        {"a swap without a run goes back and costs nothing", {{1, 0}, {1, 1}}, 20, false, std::nullopt},
        {"the same piece twice puts it back", {{2, 0}, {2, 0}, {3, 0}}, 20, false, Cell{3, 0}},
        {"a piece further off is picked instead", {{2, 0}, {2, 2}}, 20, false, Cell{2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardWorld world;
        Board& board = world.Play({{"...", "234", "152", "411"}});
        for (auto [i, j] : c.taps) {
            world.host().TapWorld(board.NodeLocalPosition(i, j));
            ASSERT_TRUE(world.RunUntilSettled());
        }
        EXPECT_EQ(board.moveLeft, c.movesLeft);
        EXPECT_EQ(board.score > 0, c.scored);
        Item* picked = board.selectedItem.get();
        ASSERT_EQ(picked != nullptr, c.picked.has_value());
        if (picked) {
            EXPECT_EQ(picked, world.item(c.picked->first, c.picked->second));
        }
        EXPECT_EQ(world.Faults(), "");
    }

    // A drag that starts on a neighbour of the picked piece goes where it is dragged,
    // not to the picked piece.
    {
        BoardWorld world;
        Board& board = world.Play({{"...", "234", "152", "411"}});
        world.host().TapWorld(board.NodeLocalPosition(3, 1));
        ASSERT_TRUE(world.RunUntilSettled());
        const Vec3 from = board.NodeLocalPosition(3, 0), to = board.NodeLocalPosition(2, 0);
        world.host().DragWorld(from, from + (to - from) * 0.5f, 2);
        ASSERT_TRUE(world.RunUntilSettled());
        EXPECT_EQ(board.moveLeft, 19);
        EXPECT_GT(board.score, 0);
        EXPECT_EQ(board.selectedItem.get(), nullptr);
    }

    // While the finger is down, the piece under it is the one lit.
    BoardWorld world;
    Board& board = world.Play({{"...", "234", "152", "411"}});
    world.host().Press(world.host().WorldToScreen(board.NodeLocalPosition(1, 2)));
    EXPECT_EQ(board.pressedItem.get(), world.item(1, 2));
    world.host().Release(world.host().WorldToScreen(board.NodeLocalPosition(1, 2)));
    EXPECT_EQ(board.pressedItem.get(), nullptr);
    EXPECT_EQ(board.selectedItem.get(), world.item(1, 2));
}

// The rules tell the screen what happened and never ask it anything that
// matters: the same seed and swipes give the same turns with no interface at all.
TEST(Turn, TheRulesPlayTheSameWithoutAScreen) {
    struct Played {
        std::vector<std::vector<std::string>> colors;
        std::vector<int> scores, moves, left;
        std::vector<std::string> popups;
        GAME_STATE state;
    };
    auto play = [](bool screen) {
        BoardWorld world(5);
        world.screen = screen;
        Board& board = world.Play({{"******", "******", "******", "******", "******", "******"}});
        EXPECT_EQ(board.runtime().Find("Canvas") != nullptr, screen);
        Played played;
        for (int turn = 0; turn < 6; ++turn) {
            const std::vector<SwapMove> swaps = ValidSwaps(board);
            if (swaps.empty()) break;
            const SwapMove& m = swaps[swaps.size() / 2];
            world.Swipe(m.i, m.j, m.di, m.dj);
            EXPECT_TRUE(world.RunUntilSettled());
            played.colors.push_back(world.Colors());
            played.scores.push_back(board.score);
            played.moves.push_back(board.moveLeft);
            played.left.push_back(board.target1Left);
        }
        played.state = board.state;
        played.popups = world.PopupsSeen();
        EXPECT_EQ(world.Faults(), "");
        return played;
    };
    const Played shown = play(true);
    const Played unseen = play(false);
    ASSERT_EQ(shown.colors.size(), 6u);
    EXPECT_EQ(unseen.colors, shown.colors);
    EXPECT_EQ(unseen.scores, shown.scores);
    EXPECT_EQ(unseen.moves, shown.moves);
    EXPECT_EQ(unseen.left, shown.left);
    EXPECT_EQ(unseen.state, shown.state);
    EXPECT_FALSE(shown.popups.empty());
    EXPECT_TRUE(unseen.popups.empty());
}

struct SpecialCase {
    const char* name;
    std::vector<std::string> rows;
    Swipe swipe;
    ITEM_TYPE made;
    Cell at;  // where the special is once the board has settled
};

class SpecialFromSwap : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialFromSwap, LeavesItsSpecialOnTheBoard) {
    const SpecialCase& c = GetParam();
    BoardWorld world;
    Board& board = world.Play({c.rows});
    world.Swipe(c.swipe.i, c.swipe.j, c.swipe.di, c.swipe.dj);
    ASSERT_TRUE(world.RunUntilSettled());
    EXPECT_EQ(board.moveLeft, 19);
    EXPECT_EQ(CellsOf(world, c.made), std::vector<Cell>{c.at}) << c.name;
    EXPECT_EQ(world.Faults(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Turns, SpecialFromSwap,
    ::testing::Values(
        // A horizontal swap into a column of 4 makes a row breaker, a vertical one
        // into a row of 4 a column breaker: the swap's axis decides.
        SpecialCase{"horizontal swap into a column of 4",
                    {".....", "21345", "31524", "13452", "41235"},
                    {3, 0, 0, 1},
                    ITEM_TYPE::COOKIE_1_ROW_BREAKER,
                    {4, 1}},  // made where the dragged piece went, then fallen into the cleared cell
        SpecialCase{"vertical swap into a row of 4",
                    {".....", "23451", "34152", "11312"},
                    {2, 2, 1, 0},
                    ITEM_TYPE::COOKIE_1_COLUMN_BREAKER,
                    {3, 2}},
        SpecialCase{"a row of 5",
                    {".....", "23451", "34152", "11311"},
                    {2, 2, 1, 0},
                    ITEM_TYPE::COOKIE_RAINBOW,
                    {3, 2}},
        SpecialCase{"an L",
                    {".....", "31245", "51234", "14113", "23524"},
                    {3, 0, 0, 1},
                    ITEM_TYPE::COOKIE_1_BOMB_BREAKER,
                    {3, 1}},  // the corner
        SpecialCase{"a T standing on its bar",
                    {".....", "23152", "45163", "31413", "52124"},
                    {4, 2, -1, 0},
                    ITEM_TYPE::COOKIE_1_X_BREAKER,
                    {3, 2}}),  // the middle of the bar
    CaseName());

struct ShapeCase {
    const char* name;
    std::vector<std::string> rows;
    ITEM_TYPE made;
    Cell at;
};

class SpecialFromCycle : public ::testing::TestWithParam<ShapeCase> {};

// Effects that destroy outside a turn start a cycle of their own; one that finds
// a shape on the board makes the special of that shape.
TEST_P(SpecialFromCycle, MakesTheSpecialOfTheShape) {
    const ShapeCase& c = GetParam();
    BoardWorld world;
    Board& board = world.Play({c.rows});
    board.lockSwap = true;
    board.dropTime = 1;
    board.FindMatches();
    ASSERT_TRUE(world.RunUntilSettled());
    EXPECT_EQ(CellsOf(world, c.made), std::vector<Cell>{c.at}) << c.name;
    EXPECT_EQ(world.Faults(), "");
}

INSTANTIATE_TEST_SUITE_P(Turns, SpecialFromCycle,
                         ::testing::Values(ShapeCase{"plus",
                                                     {".....", "23145", "41116", "53126", "24354"},
                                                     ITEM_TYPE::COOKIE_1_X_BREAKER,
                                                     {3, 2}},  // made in the middle, fallen one
                                           ShapeCase{"T on the bottom row",
                                                     {".....", "23145", "45136", "31113"},
                                                     ITEM_TYPE::COOKIE_1_BOMB_BREAKER,
                                                     {3, 2}}),
                         CaseName());

TEST(Turn, ACascadeRunOfFourGivesAColumnBreakerOnItsLeftEnd) {
    BoardWorld world;
    // The swap makes a column of 3 twos in the middle column; the 1 above falls
    // into the row of ones below and makes a row of 4 there.
    Board& board = world.Play({{".....", "34156", "56243", "34265", "11514", "23236"}});
    world.Swipe(5, 2, -1, 0);
    ASSERT_TRUE(world.RunUntilSettled());
    EXPECT_GE(board.dropTime, 2);
    EXPECT_EQ(CellsOf(world, ITEM_TYPE::COOKIE_1_COLUMN_BREAKER), (std::vector<Cell>{{4, 0}}));
    EXPECT_EQ(world.Faults(), "");
}

TEST(Turn, AThreeWaveCascadeScoresEachWaveAtItsMultiplier) {
    BoardWorld world;
    // The swap makes a column of ones; the 3 above falls into the row of threes;
    // the fours above those fall level with the last 4. No cell offers a diagonal
    // slide, so each wave is exactly three pieces.
    Board& board = world.Play({{"....", "3...", "1...", "1446", "2334", "1565"}});
    world.Swipe(4, 0, 1, 0);
    ASSERT_TRUE(world.RunUntilSettled());
    const int points = Configure::instance->scoreItem;
    EXPECT_EQ(board.dropTime, 3);
    EXPECT_EQ(board.score, 3 * points * 1 + 3 * points * 2 + 3 * points * 3);
    EXPECT_EQ(world.Faults(), "");
}

TEST(Turn, ARefillingBoardSettlesFullAndPlayable) {
    BoardWorld world(7);
    Board& board = world.Play({{"*****", "*****", "*****", "*****", "*****"}});
    for (int turn = 0; turn < 5; ++turn) {
        // Any swap: an undone one is as good a turn as a scoring one.
        world.Swipe(2, turn % 4, 0, 1);
        ASSERT_TRUE(world.RunUntilSettled()) << "turn " << turn;
        ASSERT_EQ(world.Faults(), "") << "turn " << turn;
        ASSERT_TRUE(board.GetMatches(FIND_DIRECTION::NONE, 3).empty());
    }
}

}  // namespace
}  // namespace st::test
