// The level's bookkeeping: what counts for which target slot, the flights to the
// panel, collectibles leaving at their exits, stars, and the level's end (the
// pre-win auto play, a win on the last move, a loss).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardWorld.h"
#include "engine/UI.h"
#include "game/board/Waffle.h"
#include "game/core/Configure.h"
#include "game/core/ItemTypes.h"
#include "game/ui/play/UITarget.h"
#include "tests/support/CaseName.h"

namespace st::test {
namespace {

// Writes just the type and the colour looked up from it, so the two always agree. The piece
// already stands on the board, which lets a test count kinds that its picture never spelled out.
void SetType(Item& item, ITEM_TYPE type) {
    item.type = type;
    item.color = ItemTypes::Color(type);
}

// The colour stays 0 for targets that need none. For a collectible target it holds the
// collectible's number instead, as in {COLLECTIBLE, 3, 9}.
struct SlotSetup {
    TARGET_TYPE type;
    int amount;
    int color = 0;
};

// Fills all four slots, resetting those past the end of the list, so no target set earlier can
// take part in the count. Entries after the fourth are ignored. Call it before Build or Play, as
// the tests here do.
void SetTargets(BoardWorld& world, const std::vector<SlotSetup>& slots) {
    for (size_t k = 0; k < 4; ++k)
        world.loader().SetTarget(k, k < slots.size()
                                        ? LevelTarget{slots[k].type, slots[k].amount, slots[k].color}
                                        : LevelTarget{});
}

// Copied into a vector so that a whole row of slots compares with a plain list such as {0, 2, 0,
// 0}.
std::vector<int> Left(const Board& board) {
    const TargetAmounts left = board.TargetsLeft();
    return {left.begin(), left.end()};
}

// Waits for both counters, since a flight to the panel can outlast the destroy that started it.
// Returns false if either is still above zero when the limit of 20 runs out, so callers assert on
// it.
bool RunDestroys(BoardWorld& world) {
    return world.host().RunUntil(
        [&] { return world.board().destroyingItems == 0 && world.board().flyingItems == 0; }, 20);
}

// `destroyed` can name at most six kinds, the width of row 0 in the test's picture. `left` needs
// all four slots, unused ones as 0, because the whole list is compared.
struct CountCase {
    const char* name;
    std::vector<SlotSetup> slots;
    std::vector<ITEM_TYPE> destroyed;  // turned into these kinds, then destroyed, one per cell of row 0
    std::vector<int> left;
};

class TargetCounting : public ::testing::TestWithParam<CountCase> {};

TEST_P(TargetCounting, CountsInTheFirstOpenSlot) {
    const CountCase& c = GetParam();
    BoardWorld world;
    world.LoadPicture({{"123456", "234561"}});
    SetTargets(world, c.slots);
    Board& board = world.Build();
    // This test only builds the board, so the amounts left are copied in by hand from the loader's
    // targets.
    for (int k = 0; k < 4; ++k) board.TargetLeft(k) = world.loader().Targets()[size_t(k)].amount;
    for (size_t k = 0; k < c.destroyed.size(); ++k) {
        Item* piece = world.item(0, int(k));
        SetType(*piece, c.destroyed[k]);
        // No frames are run between the calls, so the destroys overlap and the slots must still
        // count each piece once.
        piece->Destroy(false);
    }
    ASSERT_TRUE(RunDestroys(world));
    EXPECT_EQ(Left(board), c.left) << c.name;
    EXPECT_EQ(board.flyingItems, 0);
}

using T = ITEM_TYPE;
using G = TARGET_TYPE;
// In the first case the slots start at 2 and 3: two ones close the first, the third takes the
// second to 2. In the breaker case the row breaker has colour 1, yet it passes the cookie slot by
// and takes the breaker slot from 2 to 1. The obstacle case uses layered kinds to show that each
// counts for its family's slot.
INSTANTIATE_TEST_SUITE_P(
    Slots, TargetCounting,
    ::testing::Values(
        CountCase{"two slots of one colour count down in turn",
                  {{G::COOKIE, 2, 1}, {G::COOKIE, 3, 1}},
                  {T::COOKIE_1, T::COOKIE_1, T::COOKIE_1},
                  {0, 2, 0, 0}},
        CountCase{
            "another colour counts nothing", {{G::COOKIE, 2, 1}}, {T::COOKIE_2, T::COOKIE_3}, {2, 0, 0, 0}},
        CountCase{"a breaker never counts for a cookie slot",
                  {{G::COOKIE, 2, 1}, {G::COLUMN_ROW_BREAKER, 2}},
                  {T::COOKIE_1_ROW_BREAKER},
                  {2, 1, 0, 0}},
        CountCase{"each breaker kind has its slot",
                  {{G::BOMB_BREAKER, 1}, {G::X_BREAKER, 1}, {G::RAINBOW, 1}},
                  {T::COOKIE_4_X_BREAKER, T::COOKIE_5_BOMB_BREAKER, T::COOKIE_RAINBOW},
                  {0, 0, 0, 0}},
        CountCase{"obstacles",
                  {{G::MARSHMALLOW, 2}, {G::GINGERBREAD, 1}, {G::ROCK_CANDY, 1}, {G::CHOCOLATE, 1}},
                  {T::MARSHMALLOW, T::GINGERBREAD_3, T::ROCK_CANDY_2, T::CHOCOLATE_2_LAYER},
                  {1, 0, 0, 0}},
        CountCase{"score slots count nothing", {{G::SCORE, 5}}, {T::COOKIE_1}, {5, 0, 0, 0}}),
    CaseName());

// The rainbow target is for using a rainbow: making one leaves the panel at 1,
// swapping it away ticks the slot.
TEST(Targets, ARainbowCountsWhenItIsUsedNotWhenItIsMade) {
    BoardWorld world;
    world.LoadPicture({{"......", "341562", "112113", "234565", "456234"}});
    SetTargets(world, {{G::RAINBOW, 1}});
    world.loader().moves = 5;
    Board& board = world.Play();
    // The 1 at (1, 2) trades places with the 2 below it, turning 112113 into 111113.
    world.Swipe(1, 2, 1, 0);  // five blues in row 2
    ASSERT_TRUE(world.RunUntilSettled());
    // The rainbow stands where the dragged piece went, and 3, 4, 5 and 6 have dropped from row 1
    // around it. The empty top row refills nothing, so the row is exact.
    ASSERT_EQ(world.Colors()[2], "34R563");
    const UITarget* panel = UITarget::Instance.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(board.TargetsLeft()[0], 1);
    EXPECT_EQ(panel->target1Amount->text, "1");
    EXPECT_FALSE(panel->target1Tick->gameObject()->activeSelf());

    // Swaps the rainbow with the 4 on its left, which uses it.
    world.Swipe(2, 2, 0, -1);
    world.RunFor(5);
    EXPECT_EQ(board.TargetsLeft()[0], 0);
    EXPECT_FALSE(panel->target1Amount->gameObject()->activeSelf());
    EXPECT_TRUE(panel->target1Tick->gameObject()->activeSelf());
}

TEST(Targets, AChocolateOfTwoLayersCountsTwice) {
    BoardWorld world;
    world.LoadPicture({{"1C2"}});
    // Replaces the picture's chocolate before Build, so that the piece is made with two layers.
    world.loader().itemLayerData[1] = ITEM_TYPE::CHOCOLATE_2_LAYER;
    SetTargets(world, {{G::CHOCOLATE, 5}});
    Board& board = world.Build();
    board.target1Left = 5;
    for (int hit = 0; hit < 2; ++hit) {
        // The piece is looked up again for each hit, and the first hit has run out before the
        // second begins. Two hits take the 5 down to 3, well clear of zero.
        world.item(0, 1)->Destroy(false);
        ASSERT_TRUE(RunDestroys(world));
    }
    EXPECT_EQ(board.target1Left, 3);
}

TEST(Targets, WaffleLayersAndCagesCountWhenTheyBreak) {
    BoardWorld world;
    world.LoadPicture({{"123", "456"}});
    // Layer data is indexed cell by cell along the rows: 0 is (0, 0) and 1 is (0, 1).
    world.loader().waffleLayerData[0] = WAFFLE_TYPE::WAFFLE_2;
    world.loader().cageLayerData[1] = CAGE_TYPE::CAGE_1;
    SetTargets(world, {{G::WAFFLE, 3}, {G::CAGE, 1}});
    Board& board = world.Build();
    board.target1Left = 3;
    board.target2Left = 1;
    world.item(0, 0)->Destroy(false);
    world.item(0, 1)->Destroy(false);  // the cage takes the hit
    ASSERT_TRUE(RunDestroys(world));
    // One hit takes one layer off the waffle, so its slot goes from 3 to 2 rather than to 1.
    EXPECT_EQ(Left(board), (std::vector<int>{2, 0, 0, 0}));
}

TEST(Targets, CollectiblesLeaveAtTheirExitsOnePerPass) {
    BoardWorld world;
    // Collectibles 9 at the bottom of columns 0, 1 and 2; only 0 and 2 are exits.
    world.LoadPicture({{"...", "123", "NNN"}});
    world.loader().collectibleCollectColumnMarkers = {0, 2};
    SetTargets(world, {{G::COLLECTIBLE, 3, 9}});
    Board& board = world.Play();
    // Starts a destroy cycle by hand, without a swipe: swaps are locked as during a turn and the
    // pass counter stands at 1.
    board.lockSwap = true;
    board.dropTime = 1;
    board.FindMatches();
    ASSERT_TRUE(world.RunUntilSettled());
    // The 1 and the 3 from the row above have fallen into the exits, so there is a piece to ask.
    EXPECT_EQ(world.item(2, 0)->IsCollectible(), false);
    EXPECT_EQ(world.item(2, 2)->IsCollectible(), false);
    EXPECT_TRUE(world.item(2, 1)->IsCollectible());  // not an exit: it stays
    EXPECT_EQ(board.target1Left, 1);
    // Starting from 1, two collectibles leaving one after the other bring it to 3.
    EXPECT_EQ(board.dropTime, 3);  // each collectible took a pass of its own
    EXPECT_EQ(world.Faults(), "");
}

struct StarCase {
    int score;
    int stars;
};

class Stars : public ::testing::TestWithParam<StarCase> {};

TEST_P(Stars, FollowTheThresholds) {
    EXPECT_EQ(StarsForScore(GetParam().score, 100, 200, 300), GetParam().stars)
        << "score " << GetParam().score;
}

// Each threshold is tried at its own value and one below, as reaching it exactly earns the star.
// 5000 shows that the count stops at 3.
INSTANTIATE_TEST_SUITE_P(Thresholds, Stars,
                         ::testing::Values(StarCase{0, 0}, StarCase{99, 0}, StarCase{100, 1},
                                           StarCase{199, 1}, StarCase{200, 2}, StarCase{299, 2},
                                           StarCase{300, 3}, StarCase{5000, 3}));

TEST(Stars, TheSavedResultCarriesTheStarsOfTheScore) {
    BoardWorld world;
    world.LoadPicture({{"123"}});
    world.loader().score1Star = 100;
    world.loader().score2Star = 200;
    world.loader().score3Star = 300;
    Board& board = world.Build();
    // Lies between the second and third thresholds, so saving must work out 2 stars.
    board.score = 250;
    board.SaveLevelInfo();
    EXPECT_EQ(board.star, 2);
}

// A closed top: nothing refills, so the end of the level is fully determined.
const Picture kEndBoard{{"......", "234561", "345612", "451623", "112345"}, "1,1,1,1,1,1"};

TEST(LevelEnd, TargetsMetOnTheLastMoveShowTheCompletedAndThenTheWinPopup) {
    BoardWorld world;
    world.LoadPicture(kEndBoard);
    SetTargets(world, {{G::COOKIE, 3, 1}});
    world.loader().moves = 1;
    Board& board = world.Play();
    // Row 4 goes from 112345 to 111345: three ones, exactly the target, on the only move.
    world.Swipe(3, 2, 1, 0);  // the 1 above drops into the row of ones
    const auto seen = world.RunRecordingPopups(15);
    EXPECT_EQ(board.moveLeft, 0);
    EXPECT_EQ(board.state, GAME_STATE::OPENING_POPUP);
    EXPECT_EQ(seen, (std::vector<std::string>{"CompletedPopup(Clone)", "WinPopup(Clone)"}));
    EXPECT_EQ(Configure::instance->adType, AD_TYPE::WIN);
}

TEST(LevelEnd, TargetsMetWithMovesLeftFireTheMovesAsBreakers) {
    BoardWorld world;
    world.LoadPicture(kEndBoard);
    SetTargets(world, {{G::COOKIE, 3, 1}});
    // The swap spends one move and leaves two to be fired.
    world.loader().moves = 3;
    Board& board = world.Play();
    world.Swipe(3, 2, 1, 0);
    const auto seen = world.RunRecordingPopups(30);
    EXPECT_EQ(board.moveLeft, 0);
    // A lower bound, because a fired breaker can destroy more than one piece.
    EXPECT_EQ(board.state, GAME_STATE::OPENING_POPUP);
    // Three pieces for the swap, then every fired move scored at the finishing rate.
    EXPECT_GE(board.score, 3 * Configure::instance->scoreItem + 2 * Configure::instance->finishedScoreItem);
    // The extra first popup belongs to a win with moves to spare; the win on the last move goes
    // without it.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"SucessPopup(Clone)", "CompletedPopup(Clone)", "WinPopup(Clone)"}));
    EXPECT_EQ(world.Faults(), "");
}

TEST(LevelEnd, MovesRunOutWithTargetsLeftAndTheLevelIsLost) {
    BoardWorld world;
    world.LoadPicture(kEndBoard);
    // The same swipe clears only three ones, so 7 of the 10 remain when the single move is spent.
    SetTargets(world, {{G::COOKIE, 10, 1}});
    world.loader().moves = 1;
    Board& board = world.Play();
    world.Swipe(3, 2, 1, 0);
    const auto seen = world.RunRecordingPopups(15);
    // A win ends in this state too; the popups and the ad type are what tell a loss apart.
    EXPECT_EQ(board.state, GAME_STATE::OPENING_POPUP);
    EXPECT_EQ(board.target1Left, 7);
    EXPECT_EQ(seen, (std::vector<std::string>{"levelFaildAnimPopup(Clone)", "LosePopup(Clone)"}));
    EXPECT_EQ(Configure::instance->adType, AD_TYPE::FAIL);
}

TEST(LevelStart, TheTargetPopupOpensThenTheBoardIsThePlayers) {
    BoardWorld world;
    world.LoadPicture(kEndBoard);
    // Play runs the opening itself, so the popup has already come and gone when it returns.
    Board& board = world.Play();
    EXPECT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(world.Sounds("Sounds/UIPopupTarget"), 1);
    EXPECT_EQ(world.PopupsSeen(), (std::vector<std::string>{"TargetPopup(Clone)"}));
}

}  // namespace
}  // namespace st::test
