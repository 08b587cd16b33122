// Boards that once never settled or overflowed: each ends its turn, in a
// bounded number of passes, with a score that stays meaningful.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "BoardWorld.h"
#include "engine/Log.h"

namespace st::test {
namespace {

// Collectibles line up on their way down; only an exit removes them, so a run
// of them was found again after every drop and the turn never ended.
TEST(EndlessBoard, CollectiblesInALineLetTheTurnEnd) {
    BoardWorld world;
    world.Play({{".....", "AAA12", "BBB34", "12345"}});
    world.Swipe(3, 3, 0, 1);  // a swap that makes no run
    ASSERT_TRUE(world.RunUntilSettled(20));
    EXPECT_EQ(world.board().state, GAME_STATE::WAITING_USER_SWAP);
    for (int j = 0; j < 3; ++j) EXPECT_TRUE(ItemTypes::IsCollectible(world.item(1, j)->type));
    EXPECT_EQ(world.Faults(), "");
}

// One colour refills into runs for ever: the turn stops at its bound with one
// error line, and the level ends as lost, as a board without moves does. On a
// wide board the runs make specials whose blasts start cycles of their own
// beside the first; each cycle once had its own bound, and such a turn went on
// for hours.
struct EndlessCase {
    const char* name;
    std::vector<std::string> rows;
};

class EndlessCascade : public ::testing::TestWithParam<EndlessCase> {};

TEST_P(EndlessCascade, ABoardThatNeverSettlesEndsTheLevelWithOneLine) {
    BoardWorld world;
    world.screen = false;
    LogCapture log;
    Board& board = world.Play(Picture{GetParam().rows, "1,0,0,0,0,0"});
    log.Clear();
    board.FindMatches();
    ASSERT_TRUE(world.RunUntilSettled(2000));
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cascaded " + std::to_string(Board::kMaxCascadeWaves) + " times"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(board.state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_GT(board.score, 0);
    EXPECT_EQ(world.Faults(), "");
}

const EndlessCase kEndlessCases[] = {
    // Each wave a plain run of three and no special.
    {"one_column", {"*", "*", "*"}},
    {"five_by_five", {"*****", "*****", "*****", "*****", "*****"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, EndlessCascade, ::testing::ValuesIn(kEndlessCases),
                         [](const ::testing::TestParamInfo<EndlessCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(EndlessBoard, TheScoreStopsAtTheLargestItCanHold) {
    BoardWorld world;
    Board& board = world.Play({{".....", "11234", "23145", "34512"}});
    board.score = INT_MAX - 5;
    world.Swipe(1, 2, 1, 0);
    ASSERT_TRUE(world.RunUntilSettled());
    EXPECT_EQ(board.score, INT_MAX);
}

}  // namespace
}  // namespace st::test

namespace st::test {
namespace {

// A level whose file did not load once played the previous level's data (or an
// empty board with no moves) under its own number.
TEST(UnplayableLevel, TheBoardStaysEmptyWithOneLine) {
    BoardWorld world;
    ASSERT_TRUE(world.LoadPicture({{"123", "231"}}));
    world.loader().level += 1;  // as if this level's file had failed to load
    LogCapture log;
    Board& board = world.Play();
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("can not be played: its level file did not load"), std::string::npos)
        << errors[0];
    EXPECT_TRUE(board.nodes.empty());
}

}  // namespace
}  // namespace st::test
