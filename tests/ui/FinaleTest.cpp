// The pre-win finale as a player meets it: watched, it is over in a few seconds;
// a tap anywhere skips it, and the level ends with the same score, stars and
// saved result as when it was watched.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/board/Board.h"
#include "tests/ui/ResultWorld.h"

namespace st::test {
namespace {

constexpr int kLevel = 1;
constexpr int kMovesLeft = 15;

struct Outcome {
    bool won = false;
    int score = 0, star = 0, savedScore = 0, savedStar = 0, movesLeft = -1;
    double seconds = 0;   // game time from the finale's start to the win popup
    int framesShown = 0;  // frames the host showed after the tap (or the start)
};

// Targets met with 15 moves left; `tapAfter` < 0 watches the whole finale.
Outcome PlayFinale(double tapAfter) {
    ResultWorld w(kLevel, kLevel);
    Board& board = w.board();
    board.moveLeft = kMovesLeft;
    board.target1Left = board.target2Left = board.target3Left = board.target4Left = 0;
    const double start = TicksToSeconds(w.runtime().time().now);
    board.StartCoroutine(board.PreWinAutoPlay());
    if (tapAfter >= 0) {
        w.RunSeconds(tapAfter);
        w.host().TapWorld({0, 0, 0});
    }
    Outcome o;
    o.won = w.host().RunUntil(
        [&] {
            ++o.framesShown;
            return w.Popup("WinPopup") != nullptr;
        },
        120);
    o.seconds = TicksToSeconds(w.runtime().time().now) - start;
    o.score = board.score;
    o.star = board.star;
    o.movesLeft = board.moveLeft;
    o.savedScore = w.data().GetLevelScore(kLevel);
    o.savedStar = w.data().GetLevelStar(kLevel);
    return o;
}

TEST(Finale, ATapSkipsToTheSameResultAsWatching) {
    const Outcome watched = PlayFinale(-1);
    ASSERT_TRUE(watched.won);
    EXPECT_EQ(watched.movesLeft, 0);
    EXPECT_GT(watched.score, 0);
    EXPECT_EQ(watched.savedScore, watched.score);
    // Brisk when watched: the moves, their breakers, the banners and the win popup.
    EXPECT_LT(watched.seconds, 14.0);
    RecordProperty("watched_seconds", std::to_string(watched.seconds));
    std::printf("finale of %d moves watched: %.2f s, score %d\n", kMovesLeft, watched.seconds, watched.score);

    // Tapped during the banner, while the moves fly, and while breakers fire.
    for (const double tapAfter : {0.3, 3.0, 5.5}) {
        SCOPED_TRACE("tap after " + std::to_string(tapAfter) + " s");
        const Outcome skipped = PlayFinale(tapAfter);
        ASSERT_TRUE(skipped.won);
        EXPECT_EQ(skipped.score, watched.score);
        EXPECT_EQ(skipped.star, watched.star);
        EXPECT_EQ(skipped.movesLeft, 0);
        EXPECT_EQ(skipped.savedScore, watched.savedScore);
        EXPECT_EQ(skipped.savedStar, watched.savedStar);
        // The win popup is up in the frame after the tap.
        EXPECT_LE(skipped.framesShown, 2);
    }
}

}  // namespace
}  // namespace st::test
