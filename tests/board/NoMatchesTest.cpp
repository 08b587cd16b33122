// Removing accidental runs from a new board, and the colour a recoloured piece takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardWorld.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "game/core/Configure.h"

namespace st::test {
namespace {

// Keeps a -1 for an empty entry instead of skipping it, so the same index means the same cell when
// two boards are compared.
std::vector<int> Colours(BoardWorld& w) {
    std::vector<int> colours;
    for (const auto& piece : w.board().GetListItems()) colours.push_back(piece ? piece->color : -1);
    return colours;
}

void PaintAll(BoardWorld& w, int color) {
    for (const auto& node : w.board().nodes)
        if (node->item) w.Paint(node->i, node->j, color);
}

TEST(NoMatches, RandomBoardEndsWithoutRuns) {
    BoardWorld w(11);
    ASSERT_TRUE(w.LoadFixture(901));
    Board& b = w.Build();
    // The worst start: every piece the same colour.
    PaintAll(w, 3);
    // Proves the start really has runs. Without it the test would also pass on a board that had
    // nothing to remove.
    ASSERT_FALSE(b.GetMatches(FIND_DIRECTION::NONE, 3).empty());
    LogCapture capture;
    b.GenerateNoMatches();
    EXPECT_TRUE(b.GetMatches(FIND_DIRECTION::NONE, 3).empty());
    EXPECT_TRUE(capture.Errors().empty());
    // A recoloured piece must stay within the level's own colours, and its type must change along
    // with its colour.
    const auto& colours = w.loader().usingColors;
    for (const auto& piece : b.GetListItems()) {
        ASSERT_NE(piece, nullptr);
        EXPECT_NE(std::find(colours.begin(), colours.end(), piece->color), colours.end());
        EXPECT_EQ(piece->type, ItemTypes::CookieOfColor(piece->color));
    }
}

TEST(NoMatches, PlacedPiecesAreNeverRecoloured) {
    BoardWorld w(5);
    // Digits are placed pieces and stars are free ones. After painting, row 0 is 1 1 1 1 1 with
    // only the first two cells placed, so the run can be broken only by recolouring the others.
    Board& b = w.Build(Picture{{"11***", "*2***", "2*2**"}});
    PaintAll(w, 1);
    // PaintAll has also overwritten the three placed 2s, so they are painted back before the runs
    // are removed.
    w.Paint(1, 1, 2);
    w.Paint(2, 0, 2);
    w.Paint(2, 2, 2);
    b.GenerateNoMatches();
    EXPECT_TRUE(b.GetMatches(FIND_DIRECTION::NONE, 3).empty());
    for (Cell placed : {Cell{0, 0}, Cell{0, 1}}) EXPECT_EQ(w.item(placed.first, placed.second)->color, 1);
    for (Cell placed : {Cell{1, 1}, Cell{2, 0}, Cell{2, 2}})
        EXPECT_EQ(w.item(placed.first, placed.second)->color, 2);
}

TEST(NoMatches, RunOfPlacedPiecesIsReportedAndKept) {
    BoardWorld w(3);
    Board& b = w.Build(Picture{{"111**", "*****", "*****"}});
    PaintAll(w, 1);
    LogCapture capture;
    b.GenerateNoMatches();
    // Only the level's own run is left, untouched; everything else was settled.
    auto left = b.GetMatches(FIND_DIRECTION::NONE, 3);
    // GetMatches lists a run once for each node it is found from, so the single run (0,0) to (0,2)
    // gives three entries, not one.
    ASSERT_EQ(left.size(), 3u);
    for (const auto& run : left)
        for (const auto& piece : run) EXPECT_EQ(piece->node->i, 0);
    // A run made only of placed pieces must not use up the passes: the work ends before the bound
    // although a run is left.
    EXPECT_LT(b.noMatchesPasses(), Board::kMaxNoMatchesPasses);
    auto errors = capture.Errors();
    ASSERT_EQ(errors.size(), 1u);
    // Exactly one error is expected, naming the level and the run's cells as (row,column).
    EXPECT_NE(errors[0].find("Level 990"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("(0,0) (0,1) (0,2)"), std::string::npos) << errors[0];
}

TEST(NoMatches, OneColourLevelStopsAfterTheBound) {
    BoardWorld w;
    // The second string switches colours on by position, so "1,0,0,0,0,0" allows colour 1 alone.
    // Every redraw gives 1 again, the runs can never go, and only the bound on passes ends the
    // loop.
    Board& b = w.Build(Picture{{"***", "***", "***"}, "1,0,0,0,0,0"});
    LogCapture capture;
    b.GenerateNoMatches();
    EXPECT_EQ(b.noMatchesPasses(), Board::kMaxNoMatchesPasses);
    EXPECT_EQ(capture.Errors().size(), 1u);
    // The board is kept as it is: nine blue cookies.
    for (int colour : Colours(w)) EXPECT_EQ(colour, 1);
}

TEST(NoMatches, SameSeedSameBoard) {
    // Each call makes its own world, so nothing but the seed links two builds. The fixture check
    // is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
    auto build = [](uint64_t seed) {
        BoardWorld w(seed);
        EXPECT_TRUE(w.LoadFixture(901));
        w.Build();
        w.board().GenerateNoMatches();
        return Colours(w);
    };
    const auto first = build(42);
    EXPECT_EQ(build(42), first);
    EXPECT_NE(build(43), first);
}

// The piece under test is the centre one at (1,1). In the first case colours 1 to 4 are allowed
// and 1, 2 and 3 are taken by neighbours, which leaves 4 even though 4 also lies below. With
// colours 1 and 2, both taken and 2 excepted, a draw of 2 wraps round to 1.
TEST(GenerateColor, AvoidsItsRunAndTheCellsAboveAndBeside) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::string cookies;
        int except;
        int expected;
    } cases[] = {
        // Top 1, left 2, right 3 are out; the bottom neighbour is not looked at.
        {"the one colour left", {"010", "2*3", "040"}, "1,1,1,1,0,0", 0, 4},
        {"the excepted colour is out", {"000", "0*0"}, "0,1,0,0,1,0", 5, 2},
        // Every colour taken: a draw of the excepted colour moves on to the next level colour.
        {"all taken, never the excepted colour", {"020", "0*0"}, "1,1,0,0,0,0", 1, 2},
        {"all taken, the next colour wraps round", {"010", "0*0"}, "1,1,0,0,0,0", 2, 1},
        {"a level of one colour keeps it", {"000", "0*0"}, "0,0,0,0,1,0", 5, 5},
    };
    for (const Case& c : cases) {
        BoardWorld w(9);
        w.Build(Picture{c.rows, c.cookies});
        Item* piece = w.item(1, 1);
        ASSERT_NE(piece, nullptr) << c.name;
        // The colour is drawn at random, so one right answer could be luck. Each draw also starts
        // from the colour the previous one left.
        for (int draw = 0; draw < 40; ++draw) {
            piece->GenerateColor(c.except);
            ASSERT_EQ(piece->color, c.expected) << c.name << ", draw " << draw;
            ASSERT_EQ(piece->type, ItemTypes::CookieOfColor(c.expected)) << c.name;
        }
    }
}

TEST(GenerateColor, TakesTheCookiePicture) {
    BoardWorld w;
    w.Build(Picture{{"010", "2*3", "000"}, "1,1,1,1,0,0"});
    Item* piece = w.item(1, 1);
    // Colours 1, 2 and 3 are taken by the neighbours, so 4 is the only result and the picture to
    // compare with is known beforehand.
    piece->GenerateColor(0);
    ASSERT_EQ(piece->color, 4);
    GameObject* reference = w.runtime().Instantiate(Configure::Cookie4());
    ASSERT_NE(reference, nullptr);
    auto* expected = reference->GetComponentInChildren<SpriteRenderer>(true);
    auto* actual = piece->gameObject()->GetComponentInChildren<SpriteRenderer>(true);
    ASSERT_TRUE(expected && actual && expected->sprite && actual->sprite);
    EXPECT_EQ(actual->sprite->path, expected->sprite->path);
}

}  // namespace
}  // namespace st::test
