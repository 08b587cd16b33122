// Destroying pieces: explosion areas, layers and obstacles hit, score, and what
// a destruction leaves behind. The board is built without its scene start and
// nothing refills, so every cell left empty shows what was destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardWorld.h"
#include "game/board/Cage.h"
#include "game/board/Waffle.h"
#include "game/core/Configure.h"
#include "game/core/ItemTypes.h"
#include "tests/support/CaseName.h"

namespace st::test {
namespace {

// 7 x 7 with no run anywhere.
const Picture kBoard{{"1234561", "3456123", "5612345", "1234561", "3456123", "5612345", "1234561"}};

// Turns a built piece into another kind by changing its fields in place. The colour has to follow
// the type: in the column case the piece at (3, 2) is built as colour 3 and must become colour 1
// along with its new type.
void SetType(Item& item, ITEM_TYPE type) {
    item.type = type;
    item.color = ItemTypes::Color(type);
}

// Runs frames until the board counts no piece as being destroyed, with a limit of 20. Destroy
// raises that count during the call itself, so a wait begun straight after a hit does not end
// before the destruction has started. The result is asserted by the callers, since a board read
// halfway through would show the wrong holes.
bool RunDestroys(BoardWorld& world) {
    return world.host().RunUntil([&] { return world.board().destroyingItems == 0; }, 20);
}

// The board with '.' where a piece was destroyed and 'o' where one stands.
std::vector<std::string> Holes(BoardWorld& world) {
    // Rows run from top to bottom and columns from left to right, as in a Picture, so results
    // compare directly with the literals in the cases. Only presence is recorded: a special left
    // behind on a node would also read as 'o'.
    std::vector<std::string> rows;
    for (int i = 0; i < world.loader().row; ++i) {
        std::string row;
        for (int j = 0; j < world.loader().column; ++j) row += world.item(i, j) ? 'o' : '.';
        rows.push_back(row);
    }
    return rows;
}

// One breaker to set off: the piece at `at` is given `type` and `effect`, and `holes` is the whole
// board afterwards, so a cell too many fails the case just as a cell too few does.
struct AreaCase {
    const char* name;
    ITEM_TYPE type;
    BREAKER_EFFECT effect;
    Cell at;
    std::vector<std::string> holes;
};

class ExplosionArea : public ::testing::TestWithParam<AreaCase> {};

// The board holds plain cookies apart from the one breaker, so no second explosion can widen the
// area. Type and effect are both set before the hit, because together they decide the shape.
TEST_P(ExplosionArea, DestroysExactlyItsArea) {
    const AreaCase& c = GetParam();
    BoardWorld world;
    world.Build(kBoard);
    Item* breaker = world.item(c.at.first, c.at.second);
    ASSERT_NE(breaker, nullptr);
    SetType(*breaker, c.type);
    breaker->effect = c.effect;

    breaker->Destroy(false);
    ASSERT_TRUE(RunDestroys(world));
    EXPECT_EQ(Holes(world), c.holes) << c.name;
    EXPECT_EQ(world.board().destroyingItems, 0);
}

// Areas are clipped at the board's edge. The bomb at (0, 6) takes four cells, rows 0 to 1 by
// columns 5 to 6, and the x at (2, 1) has only column 3 in row 0, since its other arm would fall
// on column -1. The effect can override the type: with CROSS a column breaker clears its row too,
// and with NONE it takes nothing but itself.
INSTANTIATE_TEST_SUITE_P(
    Breakers, ExplosionArea,
    ::testing::Values(AreaCase{"column",
                               ITEM_TYPE::COOKIE_1_COLUMN_BREAKER,
                               BREAKER_EFFECT::NORMAL,
                               {3, 2},
                               {"oo.oooo", "oo.oooo", "oo.oooo", "oo.oooo", "oo.oooo", "oo.oooo", "oo.oooo"}},
                      AreaCase{"row",
                               ITEM_TYPE::COOKIE_1_ROW_BREAKER,
                               BREAKER_EFFECT::NORMAL,
                               {1, 4},
                               {"ooooooo", ".......", "ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo"}},
                      AreaCase{"bomb in the middle",
                               ITEM_TYPE::COOKIE_1_BOMB_BREAKER,
                               BREAKER_EFFECT::NORMAL,
                               {3, 3},
                               {"ooooooo", "ooooooo", "oo...oo", "oo...oo", "oo...oo", "ooooooo", "ooooooo"}},
                      AreaCase{"bomb in a corner",
                               ITEM_TYPE::COOKIE_1_BOMB_BREAKER,
                               BREAKER_EFFECT::NORMAL,
                               {0, 6},
                               {"ooooo..", "ooooo..", "ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo"}},
                      AreaCase{"x",
                               ITEM_TYPE::COOKIE_1_X_BREAKER,
                               BREAKER_EFFECT::NORMAL,
                               {2, 1},
                               {"ooo.ooo", ".o.oooo", "o.ooooo", ".o.oooo", "ooo.ooo", "oooo.oo", "ooooo.o"}},
                      AreaCase{"cross",
                               ITEM_TYPE::COOKIE_1_COLUMN_BREAKER,
                               BREAKER_EFFECT::CROSS,
                               {5, 5},
                               {"ooooo.o", "ooooo.o", "ooooo.o", "ooooo.o", "ooooo.o", ".......", "ooooo.o"}},
                      AreaCase{"big column at the edge",
                               ITEM_TYPE::COOKIE_1_COLUMN_BREAKER,
                               BREAKER_EFFECT::BIG_COLUMN_BREAKER,
                               {3, 0},
                               {"..ooooo", "..ooooo", "..ooooo", "..ooooo", "..ooooo", "..ooooo", "..ooooo"}},
                      AreaCase{"big row",
                               ITEM_TYPE::COOKIE_1_ROW_BREAKER,
                               BREAKER_EFFECT::BIG_ROW_BREAKER,
                               {3, 3},
                               {"ooooooo", "ooooooo", ".......", ".......", ".......", "ooooooo", "ooooooo"}},
                      AreaCase{"bomb then x",
                               ITEM_TYPE::COOKIE_1_BOMB_BREAKER,
                               BREAKER_EFFECT::BOMB_X_BREAKER,
                               {3, 3},
                               {".ooooo.", "o.ooo.o", "oo...oo", "oo...oo", "oo...oo", "o.ooo.o", ".ooooo."}},
                      AreaCase{
                          "no explosion",
                          ITEM_TYPE::COOKIE_1_COLUMN_BREAKER,
                          BREAKER_EFFECT::NONE,
                          {3, 3},
                          {"ooooooo", "ooooooo", "ooooooo", "ooo.ooo", "ooooooo", "ooooooo", "ooooooo"}}),
    CaseName());

TEST(Destroy, IsIdempotentAndSparesUnforcedCollectibles) {
    BoardWorld world;
    world.Build({{"N12", "345"}});
    Item* cookie = world.item(0, 1);
    cookie->Destroy(false);
    cookie->Destroy(false);
    // Read before any frame runs: the second call on a piece already going must not be counted
    // again.
    EXPECT_EQ(world.board().destroyingItems, 1);

    // Without force the collectible does not even enter the destroying state, and the cookie going
    // beside it does no harm either. Only the forced call further down removes it.
    Item* collectible = world.item(0, 0);
    collectible->Destroy(false);
    EXPECT_FALSE(collectible->destroying);
    ASSERT_TRUE(RunDestroys(world));
    EXPECT_NE(world.item(0, 0), nullptr);
    EXPECT_EQ(world.item(0, 1), nullptr);

    world.item(0, 0)->Destroy(true);
    ASSERT_TRUE(RunDestroys(world));
    EXPECT_EQ(world.item(0, 0), nullptr);
}

TEST(Destroy, ScoresDropTimeTimesThePointsPerPiece) {
    BoardWorld world;
    Board& board = world.Build({{"123", "456"}});
    const Configure& config = *Configure::instance;
    // Set by hand because no drop cycle runs here. It stays 3 for both hits, so each piece scores
    // three times its points.
    board.dropTime = 3;
    world.item(0, 0)->Destroy(false);
    ASSERT_TRUE(RunDestroys(world));
    EXPECT_EQ(board.score, 3 * config.scoreItem);

    // In this state a piece earns finishedScoreItem instead of scoreItem, and the score adds up
    // over both hits. With points of 10 and 20, for example, the totals would be 30 and then 90.
    board.state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
    world.item(0, 1)->Destroy(false);
    ASSERT_TRUE(RunDestroys(world));
    EXPECT_EQ(board.score, 3 * config.scoreItem + 3 * config.finishedScoreItem);
}

TEST(Destroy, LeavesThePendingSpecialOnItsNode) {
    BoardWorld world;
    world.Build({{"123", "456"}});
    // The special to leave behind is stored on the piece itself, and its colour need not match: a
    // cookie of colour 5 leaves one of colour 4.
    world.item(1, 1)->next = ITEM_TYPE::COOKIE_4_X_BREAKER;
    world.item(1, 1)->Destroy(false);
    ASSERT_TRUE(RunDestroys(world));
    ASSERT_NE(world.item(1, 1), nullptr);
    EXPECT_EQ(world.item(1, 1)->type, ITEM_TYPE::COOKIE_4_X_BREAKER);
    // The new piece must not inherit the pending type, or destroying it would leave yet another
    // special.
    EXPECT_EQ(world.item(1, 1)->next, ITEM_TYPE::NONE);
}

TEST(Destroy, ACageTakesTheHitAndThePieceCanBeHitAgainLater) {
    BoardWorld world;
    world.LoadPicture({{"123", "456"}});
    // Layer data is a flat array, row by row, so index 1 is (0, 1). It has to be changed between
    // loading the picture and building the board from it.
    world.loader().cageLayerData[1] = CAGE_TYPE::CAGE_1;
    world.Build();
    Item* caged = world.item(0, 1);
    ASSERT_NE(world.node(0, 1)->cage.get(), nullptr);
    EXPECT_FALSE(caged->Movable());

    caged->Destroy(false);
    // The cage is gone within the call and the piece is not counted as being destroyed, so
    // RunDestroys would have nothing to wait for here.
    EXPECT_EQ(world.board().destroyingItems, 0);
    EXPECT_EQ(world.node(0, 1)->cage.get(), nullptr);
    EXPECT_TRUE(caged->destroying);  // the same run can not hit it again
    // The flag clears by itself after some frames. The wait's result is not checked because the
    // next line tests the flag directly.
    world.host().RunUntil([&] { return !caged->destroying; }, 2);
    EXPECT_FALSE(caged->destroying);
    EXPECT_TRUE(caged->Movable());

    caged->Destroy(false);
    ASSERT_TRUE(RunDestroys(world));
    EXPECT_EQ(world.item(0, 1), nullptr);
}

TEST(Destroy, ChocolateLosesOneLayerPerHit) {
    BoardWorld world;
    world.LoadPicture({{"1C2"}});
    // Overrides what the picture put in the cell. Four layers take four hits: three in the loop,
    // each leaving one layer fewer, and a last one that empties the cell.
    world.loader().itemLayerData[1] = ITEM_TYPE::CHOCOLATE_4_LAYER;
    world.Build();
    for (ITEM_TYPE left :
         {ITEM_TYPE::CHOCOLATE_3_LAYER, ITEM_TYPE::CHOCOLATE_2_LAYER, ITEM_TYPE::CHOCOLATE_1_LAYER}) {
        // The piece is fetched again on each round, so the test does not depend on whether a hit
        // changes it in place or puts a new one on the node.
        world.item(0, 1)->Destroy(false);
        ASSERT_TRUE(RunDestroys(world));
        ASSERT_NE(world.item(0, 1), nullptr);
        EXPECT_EQ(world.item(0, 1)->type, left);
        // A piece still marked as destroying would ignore the next hit, so the mark must be gone
        // by the time the count is back to zero.
        EXPECT_FALSE(world.item(0, 1)->destroying);
    }
    world.item(0, 1)->Destroy(false);
    ASSERT_TRUE(RunDestroys(world));
    EXPECT_EQ(world.item(0, 1), nullptr);
}

// A small board and the one piece destroyed on it; whatever else is missing from `holes` was taken
// by damage to neighbours.
struct NeighbourCase {
    const char* name;
    Picture picture;
    Cell destroyed;
    std::vector<std::string> holes;  // after the destruction and what it damaged
};

class NeighbourDamage : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(NeighbourDamage, HitsOnlyWhatTheRulesAllow) {
    const NeighbourCase& c = GetParam();
    BoardWorld world;
    world.Build(c.picture);
    world.item(c.destroyed.first, c.destroyed.second)->Destroy(false);
    ASSERT_TRUE(RunDestroys(world));
    EXPECT_EQ(Holes(world), c.holes) << c.name;
}

// Damage reaches the four sides and does not travel on: the marshmallow at (0, 0) touches two that
// are destroyed and still stays. Plain cookies beside a destroyed piece are not hurt. The rock
// candy has colour 1, so it breaks beside a 1 and stays beside a 2.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, NeighbourDamage,
    ::testing::Values(
        // Marshmallows on all four sides of a cookie go; the diagonal one stays.
        NeighbourCase{"marshmallows round a cookie", {{"MM2", "M1M", "3M4"}}, {1, 1}, {"o.o", "...", "o.o"}},
        NeighbourCase{"gingerbread spares marshmallow", {{"gM2", "345"}}, {0, 0}, {".oo", "ooo"}},
        NeighbourCase{"chocolate next to a cookie", {{"1C2", "C34"}}, {0, 0}, {"..o", ".oo"}},
        NeighbourCase{"rock candy of another colour stays", {{"2k3"}}, {0, 0}, {".oo"}},
        NeighbourCase{"rock candy of the same colour breaks", {{"1k3"}}, {0, 0}, {"..o"}}),
    CaseName());

TEST(Destroy, NoNeighbourDamageDuringThePreWinAutoPlay) {
    BoardWorld world;
    Board& board = world.Build({{"1M2", "345"}});
    // The state is what spares the marshmallow: in normal play a cookie destroyed right beside one
    // takes it along, as the cases above show.
    board.state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
    world.item(0, 0)->Destroy(false);
    ASSERT_TRUE(RunDestroys(world));
    EXPECT_NE(world.item(0, 1), nullptr);
}

TEST(Destroy, WafflesBreakOneLayerPerCookieButNotUnderGingerbread) {
    BoardWorld world;
    world.LoadPicture({{"123", "g45"}});
    world.loader().waffleLayerData[0] = WAFFLE_TYPE::WAFFLE_2;
    // The board is three wide, so index 3 is (1, 0), under the gingerbread, while index 0 lies
    // under the cookie at (0, 0).
    world.loader().waffleLayerData[3] = WAFFLE_TYPE::WAFFLE_1;
    world.Build();

    world.item(0, 0)->Destroy(false);
    world.item(1, 0)->Destroy(false);
    ASSERT_TRUE(RunDestroys(world));
    ASSERT_NE(world.node(0, 0)->waffle.get(), nullptr);
    EXPECT_EQ(world.node(0, 0)->waffle->type, WAFFLE_TYPE::WAFFLE_1);
    ASSERT_NE(world.node(1, 0)->waffle.get(), nullptr);  // gingerbread never breaks waffles
    EXPECT_EQ(world.node(1, 0)->waffle->type, WAFFLE_TYPE::WAFFLE_1);

    // Nothing refills the emptied node, so a new cookie is needed to hit the waffle again. This
    // hit takes the last layer, and the node then holds no waffle at all.
    world.node(0, 0)->GenerateItem(ITEM_TYPE::COOKIE_2);
    world.item(0, 0)->Destroy(false);
    ASSERT_TRUE(RunDestroys(world));
    EXPECT_EQ(world.node(0, 0)->waffle.get(), nullptr);
}

}  // namespace
}  // namespace st::test
