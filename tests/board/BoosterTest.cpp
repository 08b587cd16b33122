// The in-game boosters on small boards: what each does to the tapped piece, how
// the row booster paces itself, the oven's two picks and its unscored first
// pass, and what a booster leaves alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "game/board/Board.h"
#include "game/core/Configure.h"
#include "tests/board/BoardWorld.h"

namespace st::test {
namespace {

// When each tracked piece started going (-1: still there).
class GoneTimes {
  public:
    GoneTimes(BoardWorld& w, const std::vector<Cell>& cells) : w_(w) {
        for (const Cell& c : cells) pieces_.push_back({Ref<Item>(w.item(c.first, c.second)), -1});
    }
    double Now() const { return TicksToSeconds(w_.runtime().time().now); }
    void Step() {
        w_.runtime().StepFrame();
        for (Tracked& t : pieces_)
            if (t.goneAt < 0 && (!t.piece || t.piece->destroying)) t.goneAt = Now();
    }
    void RunFor(double seconds) {
        const double end = Now() + seconds;
        while (Now() < end) Step();
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = Now() + seconds;
        while (!done()) {
            if (Now() > end) return false;
            Step();
        }
        return true;
    }
    double at(size_t k) const { return pieces_[k].goneAt; }
    bool AllGone() const {
        for (const Tracked& t : pieces_)
            if (t.goneAt < 0) return false;
        return true;
    }

  private:
    struct Tracked {
        Ref<Item> piece;
        double goneAt;
    };
    BoardWorld& w_;
    std::vector<Tracked> pieces_;
};

Vec3 At(BoardWorld& w, int i, int j) {
    return w.item(i, j)->gameObject()->position();
}

// Selects a booster as the bar would and taps the piece at (i, j).
void Use(BoardWorld& w, BOOSTER_TYPE type, int i, int j) {
    w.board().booster = type;
    w.board().dropTime = type == BOOSTER_TYPE::OVEN_BREAKER ? 0 : 1;
    w.host().TapWorld(At(w, i, j));
}

const Picture kMixed{{
    "1234",
    "3412",
    "1234",
    "3412",
}};

TEST(Boosters, TheHammerSetsOffABombAndCostsNoMove) {
    Picture picture = kMixed;
    picture.rows[1][1] = 'b';
    BoardWorld w;
    Board& b = w.Play(picture);
    const int moves = b.moveLeft;
    // The bomb's neighbours, and a corner out of its reach.
    GoneTimes gone(w, {{1, 1}, {0, 0}, {2, 2}, {0, 2}, {3, 3}});
    Use(w, BOOSTER_TYPE::SINGLE_BREAKER, 1, 1);
    ASSERT_TRUE(gone.RunUntil([&] { return gone.at(0) >= 0; }, 2));
    gone.RunFor(0.5);
    for (size_t k = 0; k < 4; ++k) EXPECT_GE(gone.at(k), 0) << k;
    ASSERT_TRUE(w.RunUntilSettled());
    EXPECT_EQ(b.moveLeft, moves);
    EXPECT_EQ(b.booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(w.Faults(), "");
}

TEST(Boosters, TheRowBoosterTakesATenthOfASecondPerEntryHolesIncluded) {
    const Picture picture{{
        "12.3..4",
        "3412341",
        "1234123",
    }};
    BoardWorld w;
    Board& b = w.Play(picture);
    GoneTimes gone(w, {{0, 0}, {0, 1}, {0, 3}, {0, 6}, {1, 0}});
    Use(w, BOOSTER_TYPE::ROW_BREAKER, 0, 3);
    ASSERT_TRUE(gone.RunUntil([&] { return gone.at(0) >= 0; }, 2));
    gone.RunFor(1.0);
    // Columns 1, 3 and 6: two and three entries apart.
    const double kSlack = 1.5 / 60;
    EXPECT_NEAR(gone.at(2) - gone.at(1), 0.2, kSlack);
    EXPECT_NEAR(gone.at(3) - gone.at(2), 0.3, kSlack);
    EXPECT_LT(gone.at(0), gone.at(1));
    EXPECT_TRUE(gone.at(4) < 0 || gone.at(4) > gone.at(3));  // the row below only by later matches
    ASSERT_TRUE(w.RunUntilSettled());
    EXPECT_FALSE(b.RowFireWork && b.RowFireWork->activeSelf());
    EXPECT_EQ(w.Faults(), "");
}

TEST(Boosters, TheColumnBoosterClearsTheTappedColumn) {
    BoardWorld w;
    Board& b = w.Play(kMixed);
    GoneTimes gone(w, {{0, 2}, {1, 2}, {2, 2}, {3, 2}});
    Use(w, BOOSTER_TYPE::COLUMN_BREAKER, 2, 2);
    ASSERT_TRUE(gone.RunUntil([&] { return gone.AllGone(); }, 2));
    EXPECT_LT(gone.at(0), gone.at(3));  // from the top down
    ASSERT_TRUE(w.RunUntilSettled());
    EXPECT_EQ(b.booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(w.Faults(), "");
}

TEST(Boosters, TheRainbowBoosterActsOnPlainCookiesOnly) {
    struct Case {
        const char* name;
        char tapped;  // what stands at (0, 0)
        bool acts;
    };
    const Case cases[] = {{"a plain cookie", '1', true},
                          {"a breaker", 'c', false},
                          {"a marshmallow", 'M', false},
                          {"a rainbow piece", 'R', false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture = kMixed;
        picture.rows[0][0] = c.tapped;
        picture.rows[3][3] = 'c';  // a blue breaker elsewhere: cleared with the blues
        BoardWorld w;
        Board& b = w.Play(picture);
        GoneTimes gone(w, {{2, 0}, {1, 2}, {3, 3}, {0, 1}});
        Use(w, BOOSTER_TYPE::RAINBOW_BREAKER, 0, 0);
        gone.RunFor(1.5);
        EXPECT_EQ(gone.at(0) >= 0, c.acts);
        EXPECT_EQ(gone.at(1) >= 0, c.acts);
        EXPECT_EQ(gone.at(2) >= 0, c.acts);  // a breaker of the colour goes too
        if (!c.acts) {
            EXPECT_EQ(b.booster, BOOSTER_TYPE::RAINBOW_BREAKER);  // still selected
            EXPECT_FALSE(b.lockSwap);
            EXPECT_LT(gone.at(3), 0);
        }
        ASSERT_TRUE(w.RunUntilSettled());
        // The fly-out look was this clear's only.
        EXPECT_FALSE(b.Grenades_lamp_index);
        EXPECT_EQ(w.Faults(), "");
    }
}

TEST(Boosters, TheOvenSwapsTwoFarPiecesAndItsOwnRunScoresNothing) {
    // Swapping (0, 0) and (3, 3) gives the bottom row 4 2 2 2.
    const Picture picture{{
        "2134",
        "3412",
        "1234",
        "4221",
    }};
    BoardWorld w;
    Board& b = w.Play(picture);
    const int moves = b.moveLeft;
    Ref<Item> first(w.item(0, 0)), second(w.item(3, 3));
    Use(w, BOOSTER_TYPE::OVEN_BREAKER, 0, 0);
    w.RunFor(0.1);
    ASSERT_NE(w.node(0, 0)->ovenActive, nullptr);
    // Tapping the same piece again drops the pick; the booster stays.
    w.host().TapWorld(At(w, 0, 0));
    w.RunFor(0.1);
    EXPECT_EQ(w.node(0, 0)->ovenActive, nullptr);
    EXPECT_FALSE(b.ovenTouchItem);
    EXPECT_EQ(b.booster, BOOSTER_TYPE::OVEN_BREAKER);

    w.host().TapWorld(At(w, 0, 0));
    w.RunFor(0.1);
    GoneTimes gone(w, {{3, 1}, {3, 2}, {0, 0}});
    w.host().TapWorld(At(w, 3, 3));
    ASSERT_TRUE(gone.RunUntil([&] { return b.booster == BOOSTER_TYPE::NONE; }, 3));
    EXPECT_EQ(w.node(3, 3)->item, first);
    EXPECT_EQ(w.node(0, 0)->item, second);
    ASSERT_TRUE(gone.RunUntil([&] { return gone.AllGone(); }, 3));
    // The run the swap made went at a multiplier of 0.
    gone.RunUntil([&] { return b.destroyingItems == 0; }, 2);
    EXPECT_EQ(b.score, 0);
    ASSERT_TRUE(w.RunUntilSettled());
    EXPECT_EQ(b.moveLeft, moves);
    EXPECT_EQ(b.booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(w.node(0, 0)->ovenActive, nullptr);
    EXPECT_EQ(w.node(3, 3)->ovenActive, nullptr);
    EXPECT_EQ(w.Faults(), "");
}

TEST(Boosters, ACollectibleTakesNoBooster) {
    for (const BOOSTER_TYPE type : {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::ROW_BREAKER,
                                    BOOSTER_TYPE::COLUMN_BREAKER, BOOSTER_TYPE::RAINBOW_BREAKER}) {
        Picture picture = kMixed;
        picture.rows[1][1] = 'N';
        BoardWorld w;
        Board& b = w.Play(picture);
        GoneTimes gone(w, {{1, 1}, {1, 0}, {0, 1}});
        Use(w, type, 1, 1);
        gone.RunFor(1.5);
        EXPECT_LT(gone.at(0), 0) << int(type);
        EXPECT_LT(gone.at(1), 0) << int(type);
        EXPECT_LT(gone.at(2), 0) << int(type);
        EXPECT_EQ(b.booster, type);
        EXPECT_FALSE(b.lockSwap);
    }
}

}  // namespace
}  // namespace st::test
