// The idle hint: which move is pointed at, when it shakes and when it stops; the
// no-move reshuffle, boards that no reshuffle can help, and the tutorial's swap gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BoardWorld.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "game/board/BoardView.h"
#include "game/core/Configure.h"

namespace st::test {
namespace {

// A board of marshmallows (movable, never matching) with blue cookies on `blue`.
Picture Marshmallows(int rows, int columns, const std::vector<Cell>& blue) {
    Picture p;
    p.rows.assign(size_t(rows), std::string(size_t(columns), 'M'));
    for (auto [i, j] : blue) p.rows[size_t(i)][size_t(j)] = '1';
    return p;
}

std::vector<Cell> HintCells(Board& b) {
    std::vector<Cell> cells;
    for (const auto& piece : b.hintItems)
        if (piece && piece->node) cells.emplace_back(piece->node->i, piece->node->j);
    return cells;
}

bool AnyMove(Board& b) {
    const bool found = b.GetHintByRainbowItem() || b.GetHintByBreaker() || b.GetHintByColor();
    b.hintItems.clear();
    return found;
}

bool HasRuns(Board& b) {
    return !b.GetMatches(FIND_DIRECTION::NONE, 3).empty();
}

// The hint loop is done: nothing runs and no search is under way.
bool Idle(BoardWorld& w) {
    Board& b = w.board();
    return b.Settled() && b.state == GAME_STATE::WAITING_USER_SWAP && b.checkHintCall == 0 &&
           std::fabs(b.gameObject()->position().x) < 1e-3f;
}

// --- the colour move search ---

struct ColorCase {
    const char* name;
    std::vector<Cell> blue;
    std::vector<Cell> cages;
    std::vector<Cell> hint;  // mover first for the line patterns; empty for no move
};

TEST(HintSearch, ColourMovesFollowThePatternTable) {
    // Six by six; the displaced piece is the marshmallow at (2, 2) unless said otherwise.
    const ColorCase cases[] = {
        {"1: from below, line to the left", {{3, 2}, {2, 1}, {2, 0}}, {}, {{3, 2}, {2, 1}, {2, 0}}},
        {"2: from above, line to the left", {{1, 2}, {2, 1}, {2, 0}}, {}, {{1, 2}, {2, 1}, {2, 0}}},
        {"3: from below, line to the right", {{3, 2}, {2, 3}, {2, 4}}, {}, {{3, 2}, {2, 3}, {2, 4}}},
        {"4: from above, line to the right", {{1, 2}, {2, 3}, {2, 4}}, {}, {{1, 2}, {2, 3}, {2, 4}}},
        {"5: from the right, line above", {{2, 3}, {1, 2}, {0, 2}}, {}, {{2, 3}, {1, 2}, {0, 2}}},
        {"6: from the right, line below", {{2, 3}, {3, 2}, {4, 2}}, {}, {{2, 3}, {3, 2}, {4, 2}}},
        {"7: from the left, line above", {{2, 1}, {1, 2}, {0, 2}}, {}, {{2, 1}, {1, 2}, {0, 2}}},
        {"8: from the left, line below", {{2, 1}, {3, 2}, {4, 2}}, {}, {{2, 1}, {3, 2}, {4, 2}}},
        {"9: from the left along the row", {{2, 1}, {2, 3}, {2, 4}}, {}, {{2, 1}, {2, 3}, {2, 4}}},
        {"10: from the right along the row", {{2, 3}, {2, 1}, {2, 0}}, {}, {{2, 3}, {2, 1}, {2, 0}}},
        {"11: from above along the column", {{1, 2}, {3, 2}, {4, 2}}, {}, {{1, 2}, {3, 2}, {4, 2}}},
        {"12: from below along the column", {{3, 2}, {1, 2}, {0, 2}}, {}, {{3, 2}, {1, 2}, {0, 2}}},
        {"a caged line piece still counts", {{3, 2}, {2, 1}, {2, 0}}, {{2, 1}}, {{3, 2}, {2, 1}, {2, 0}}},
        {"a caged mover is no move", {{3, 2}, {2, 1}, {2, 0}}, {{3, 2}}, {}},
        {"the first pattern of the table wins",
         {{3, 2}, {2, 1}, {2, 0}, {2, 3}, {2, 4}},
         {},
         {{3, 2}, {2, 1}, {2, 0}}},
        // Scan by columns: the move in column 1 comes before the one in row 0.
        {"columns are scanned before rows",
         {{5, 1}, {3, 1}, {2, 1}, {0, 2}, {0, 4}, {0, 5}},
         {},
         {{5, 1}, {3, 1}, {2, 1}}},
        // The middle move: left, right, top, bottom around (2, 2).
        {"13: a side piece completes the column", {{2, 1}, {1, 2}, {3, 2}}, {}, {{2, 1}, {1, 2}, {3, 2}}},
        {"13: ... not when it is caged", {{2, 1}, {1, 2}, {3, 2}}, {{2, 1}}, {}},
        {"13: a piece above completes the row", {{2, 1}, {2, 3}, {1, 2}}, {}, {{2, 1}, {2, 3}, {1, 2}}},
        {"13: all four, the left one moves", {{2, 1}, {2, 3}, {1, 2}, {3, 2}}, {}, {{2, 1}, {1, 2}, {3, 2}}},
        {"13: all four, the right one moves",
         {{2, 1}, {2, 3}, {1, 2}, {3, 2}},
         {{2, 1}},
         {{2, 3}, {1, 2}, {3, 2}}},
        {"13: all four, the top one moves",
         {{2, 1}, {2, 3}, {1, 2}, {3, 2}},
         {{2, 1}, {2, 3}},
         {{2, 1}, {2, 3}, {1, 2}}},
        {"13: all four, the bottom one moves",
         {{2, 1}, {2, 3}, {1, 2}, {3, 2}},
         {{2, 1}, {2, 3}, {1, 2}},
         {{2, 1}, {2, 3}, {3, 2}}},
        {"13: all four caged", {{2, 1}, {2, 3}, {1, 2}, {3, 2}}, {{2, 1}, {2, 3}, {1, 2}, {3, 2}}, {}},
        {"two apart make no move", {{2, 0}, {2, 2}}, {}, {}},
    };
    for (const ColorCase& c : cases) {
        BoardWorld w;
        Board& b = w.Build(Marshmallows(6, 6, c.blue));
        for (auto [i, j] : c.cages) w.AddCage(i, j);
        EXPECT_EQ(b.GetHintByColor(), !c.hint.empty()) << c.name;
        EXPECT_EQ(HintCells(b), c.hint) << c.name;
    }
}

// --- the order of the search, through the check sequence ---

struct OrderCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::pair<Cell, ITEM_TYPE>> types;
    std::vector<Cell> cages;
    std::vector<Cell> hint;
};

TEST(HintSearch, RainbowThenBreakersThenColours) {
    // Every board also has the colour move (5,4) up into (4,4) beside (4,3), (4,2).
    auto rows = [](std::vector<std::string> top) {
        top.resize(4, "MMMMMM");
        top.push_back("MM11MM");
        top.push_back("MMMM1M");
        return top;
    };
    const ITEM_TYPE breaker = ITEM_TYPE::COOKIE_2_COLUMN_BREAKER;
    const ITEM_TYPE bomb = ITEM_TYPE::COOKIE_3_BOMB_BREAKER;
    const OrderCase cases[] = {
        {"a colour move alone", rows({}), {}, {}, {{5, 4}, {4, 3}, {4, 2}}},
        {"a rainbow beside a marshmallow comes first", rows({"MMMMMM", "MMRMMM"}), {}, {}, {{1, 2}}},
        {"a rainbow with nothing movable beside it is no move",
         rows({"CRCMMM", "CCCMMM"}),
         {},
         {},
         {{5, 4}, {4, 3}, {4, 2}}},
        {"two breakers come before colours",
         rows({"MMMMMM", "MMMMMM", "2MMMMM"}),
         {{{2, 0}, breaker}, {{2, 1}, bomb}},
         {},
         {{2, 1}, {2, 0}}},
        // The first breaker in reading order looks left, right, top, bottom.
        {"the right neighbour before the bottom one",
         rows({}),
         {{{1, 1}, breaker}, {{1, 2}, bomb}, {{2, 1}, bomb}},
         {},
         {{1, 2}, {1, 1}}},
        {"a caged breaker does not move",
         rows({}),
         {{{1, 1}, breaker}, {{1, 2}, bomb}},
         {{1, 2}},
         {{5, 4}, {4, 3}, {4, 2}}},
        {"the rainbow before breakers",
         rows({"MMMMMM", "MMMMMM", "MMMMMR"}),
         {{{0, 0}, breaker}, {{0, 1}, bomb}},
         {},
         {{2, 5}}},
    };
    for (const OrderCase& c : cases) {
        BoardWorld w;
        Board& b = w.Play({c.rows});
        for (const auto& [cell, type] : c.types) w.SetType(cell.first, cell.second, type);
        for (auto [i, j] : c.cages) w.AddCage(i, j);
        b.Hint();
        // The board is ready, so the search runs at once and the hint waits for its delay.
        EXPECT_EQ(HintCells(b), c.hint) << c.name;
        EXPECT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP) << c.name;
        EXPECT_EQ(b.showHintCall, 1) << c.name;
        EXPECT_EQ(b.checkHintCall, 0) << c.name;
    }
}

TEST(HintSearch, ShuffleKeepsEveryColourOnceAndLeavesTheGameDrawsAlone) {
    auto nextDraw = [](bool shuffle) {
        BoardWorld w(21);
        Board& b = w.Build(Marshmallows(2, 2, {}));
        bool moved = false;
        for (int round = 0; shuffle && round < 20; ++round) {
            std::vector<int> list{1, 2, 3, 4, 5, 6};
            std::vector<int>& out = b.Shuffle(list);
            EXPECT_EQ(&out, &list);
            std::vector<int> sorted = list;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
            moved = moved || list != std::vector<int>{1, 2, 3, 4, 5, 6};
        }
        EXPECT_EQ(moved, shuffle);
        return w.runtime().random().Range(0, 1000000);
    };
    // Which hint shows is a visual choice: the game's generator is not touched.
    EXPECT_EQ(nextDraw(true), nextDraw(false));
}

// --- showing and hiding ---

float MaxRotation(Board& b) {
    float most = 0;
    for (const auto& piece : b.GetListItems())
        if (piece) most = std::max(most, std::fabs(piece->gameObject()->localRotation()));
    return most;
}

TEST(HintShow, ShakesAfterTheDelayRepeatsAndStopsOnASwap) {
    BoardWorld w;
    Board& b = w.Play(Marshmallows(6, 6, {{3, 2}, {2, 1}, {2, 0}}));
    const float delay = Configure::instance->hintDelay;
    ASSERT_GT(delay, 0.5f);
    b.Hint();
    ASSERT_EQ(b.hintItems.size(), 3u);
    Item* mover = b.hintItems[0].get();

    // Idle, but not for long enough yet.
    float most = 0;
    for (int f = 0; f < int((delay - 0.3f) * 60); ++f) {
        w.runtime().StepFrame();
        most = std::max(most, MaxRotation(b));
    }
    EXPECT_EQ(most, 0.0f);
    EXPECT_FALSE(w.runtime().tweens().HasTweens(mover->gameObject()));

    // The shake: only the hint's pieces turn, and they come back to rest.
    float hinted = 0;
    for (int f = 0; f < 60; ++f) {
        w.runtime().StepFrame();
        for (const auto& piece : b.GetListItems()) {
            const float r = std::fabs(piece->gameObject()->localRotation());
            const bool inHint = std::any_of(b.hintItems.begin(), b.hintItems.end(),
                                            [&](const Ref<Item>& h) { return h.get() == piece.get(); });
            if (inHint)
                hinted = std::max(hinted, r);
            else
                EXPECT_EQ(r, 0.0f);
        }
    }
    EXPECT_GT(hinted, 1.0f);
    w.RunFor(1.0);
    EXPECT_EQ(MaxRotation(b), 0.0f);

    // 1.5 s after the shake began the search runs again, and the next shake
    // follows a new delay.
    w.RunFor(delay - 0.4);
    EXPECT_EQ(MaxRotation(b), 0.0f);
    EXPECT_EQ(b.hintItems.size(), 3u);
    w.RunFor(0.4);
    EXPECT_TRUE(w.runtime().tweens().HasTweens(mover->gameObject()));

    // A swap in the middle of the shake hides it.
    w.Swipe(3, 2, -1, 0);
    w.runtime().StepFrames(2);
    EXPECT_TRUE(b.lockSwap);
    EXPECT_TRUE(b.hintItems.empty());
    ASSERT_TRUE(w.RunUntilSettled());
    EXPECT_EQ(b.moveLeft, 19);
    EXPECT_EQ(MaxRotation(b), 0.0f);
    EXPECT_EQ(w.Faults(), "");
}

// A hint waiting out its delay when the player moves does not shake as soon as
// the turn ends: the delay counts again from the moment the board is the player's.
TEST(HintShow, TheDelayCountsFromTheEndOfTheTurn) {
    BoardWorld w;
    // Two moves far apart: the first is made, the second is left to hint.
    Board& b = w.Play(Marshmallows(6, 6, {{3, 2}, {2, 1}, {2, 0}, {5, 5}, {4, 4}, {4, 3}}));
    const float delay = Configure::instance->hintDelay;
    ASSERT_GT(delay, 1.0f);
    b.Hint();
    w.RunFor(delay - 0.5);
    EXPECT_EQ(MaxRotation(b), 0.0f);
    w.Swipe(3, 2, -1, 0);
    ASSERT_TRUE(w.RunUntilSettled());
    ASSERT_EQ(b.moveLeft, 19);

    float most = 0;
    for (int f = 0; f < int((delay - 0.2f) * 60); ++f) {
        w.runtime().StepFrame();
        most = std::max(most, MaxRotation(b));
    }
    EXPECT_EQ(most, 0.0f) << "a hint shook before the board had been idle for hintDelay";
    for (int f = 0; f < 60; ++f) {
        w.runtime().StepFrame();
        most = std::max(most, MaxRotation(b));
    }
    EXPECT_GT(most, 1.0f) << "no hint once the board had been idle for hintDelay";
    EXPECT_EQ(w.Faults(), "");
}

TEST(HintShow, SwitchedOffNeitherHintsNorReshuffles) {
    {
        BoardWorld w;
        Configure::instance->showHint = false;
        Board& b = w.Play(Marshmallows(6, 6, {{3, 2}, {2, 1}, {2, 0}}));
        b.Hint();
        EXPECT_TRUE(b.hintItems.empty());
        w.RunFor(Configure::instance->hintDelay + 2);
        EXPECT_EQ(MaxRotation(b), 0.0f);
    }
    BoardWorld w;
    Configure::instance->showHint = false;
    Board& stuck = w.Play({{"1212", "3434", "1212", "3434"}});
    const auto before = w.Colors();
    stuck.Hint();
    w.RunFor(4);
    EXPECT_EQ(stuck.state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(w.Colors(), before);
    EXPECT_EQ(w.Sounds("Sounds/UIPopupNoMatches"), 0);
}

// --- no move left ---

TEST(NoMove, TheBoardIsAnnouncedSlidOffRecolouredAndBroughtBack) {
    BoardWorld w(7);
    Board& b = w.Play({{"1212", "3434", "1212", "3434"}});
    ASSERT_FALSE(AnyMove(b));
    b.Hint();
    EXPECT_EQ(b.state, GAME_STATE::NO_MATCHES_REGENERATING);
    EXPECT_TRUE(b.lockSwap);
    EXPECT_EQ(w.Sounds("Sounds/UIPopupNoMatches"), 1);
    // Asked again while it runs: dropped, not queued.
    b.Hint();
    EXPECT_EQ(b.checkHintCall, 1);

    float leftmost = 0;
    ASSERT_TRUE(w.host().RunUntil(
        [&] {
            leftmost = std::min(leftmost, b.gameObject()->position().x);
            return Idle(w);
        },
        30));
    EXPECT_LT(leftmost, -5.0f);  // a screen width away
    EXPECT_EQ(w.Sounds("Sounds/UIPopupNoMatches"), 1);
    EXPECT_FALSE(HasRuns(b));
    EXPECT_TRUE(AnyMove(b));
    EXPECT_FALSE(b.lockSwap);
    EXPECT_EQ(w.Faults(), "");
}

// A reshuffle hands over a board without ready-made runs nearly always: those
// would clear at once and count toward the targets. Measured over boards of five,
// four and three colours, each reshuffled many times.
TEST(NoMove, ReshufflesRarelyLeaveRuns) {
    struct Case {
        const char* cookies;
        double most;  // share of reshuffles that may leave a run
    } cases[] = {{"1,1,1,1,1,0", 0.02}, {"1,1,1,1,0,0", 0.02}, {"1,1,1,0,0,0", 0.1}};
    for (const Case& c : cases) {
        BoardWorld w(5);
        Picture p;
        p.rows.assign(9, std::string(9, '*'));
        p.cookies = c.cookies;
        Board& b = w.Build(p);
        constexpr int kReshuffles = 400;
        int runsBefore = 0, runsAfter = 0;
        for (int k = 0; k < kReshuffles; ++k) {
            b.NoMoveRegenerate();
            if (HasRuns(b)) ++runsBefore;
            const size_t left = b.BreakReshuffleRuns();
            EXPECT_EQ(left > 0, HasRuns(b));
            if (left > 0) ++runsAfter;
        }
        std::printf("%s: runs after %d of %d reshuffles, %d before breaking them\n", c.cookies, runsAfter,
                    kReshuffles, runsBefore);
        EXPECT_GT(runsBefore, kReshuffles / 2) << c.cookies;  // what it mends is common
        EXPECT_LE(runsAfter, int(c.most * kReshuffles)) << c.cookies;
        EXPECT_EQ(w.Faults(), "");
    }
}

TEST(NoMove, RegenerationRecoloursOnlyMovablePlainCookies) {
    BoardWorld w(3);
    Board& b = w.Build({{"1212", "3R4C", "1212"}});
    w.SetType(0, 1, ITEM_TYPE::COOKIE_2_ROW_BREAKER);
    w.AddCage(2, 3);
    std::vector<int> before;
    for (const auto& piece : b.GetListItems()) before.push_back(piece->color);
    bool recoloured = false;
    for (int round = 0; round < 10; ++round) {
        b.NoMoveRegenerate();
        for (const auto& piece : b.GetListItems()) {
            const auto [i, j] = std::pair{piece->node->i, piece->node->j};
            const bool fixed = (i == 0 && j == 1) || (i == 1 && (j == 1 || j == 3)) || (i == 2 && j == 3);
            if (fixed)
                EXPECT_EQ(piece->color, before[size_t(i * 4 + j)]) << i << "," << j;
            else {
                EXPECT_EQ(piece->type, ItemTypes::CookieOfColor(piece->color));
                recoloured = recoloured || piece->color != before[size_t(i * 4 + j)];
            }
        }
    }
    EXPECT_TRUE(recoloured);
    EXPECT_EQ(w.item(0, 1)->type, ITEM_TYPE::COOKIE_2_ROW_BREAKER);
    EXPECT_EQ(w.item(1, 1)->type, ITEM_TYPE::COOKIE_RAINBOW);
}

struct StuckCase {
    const char* name;
    std::vector<std::string> rows;
    std::string cookies;
    std::vector<Cell> cages;
};

TEST(NoMove, ABoardNoRecolouringCanHelpEndsTheLevelWithOneLine) {
    const StuckCase cases[] = {
        {"two movable cookies among obstacles", {"1M1", "MMM"}, "1,1,1,1,1,1", {}},
        {"nothing movable", {"CCC", "CCC"}, "1,1,1,1,1,1", {}},
        {"one colour that can never line up", {"1M1M1"}, "1,0,0,0,0,0", {}},
        // The caged pair is green; the level draws only blue for the third piece.
        {"fixed pieces of a colour the level does not draw",
         {"22M1", "MMMM"},
         "1,0,0,0,0,0",
         {{0, 0}, {0, 1}}},
    };
    for (const StuckCase& c : cases) {
        BoardWorld w;
        Board& b = w.Play({c.rows, c.cookies});
        for (auto [i, j] : c.cages) w.AddCage(i, j);
        const auto before = w.Colors();
        ASSERT_FALSE(AnyMove(b)) << c.name;
        LogCapture capture;
        b.Hint();
        w.RunFor(3);
        EXPECT_EQ(capture.Errors().size(), 1u) << c.name;
        EXPECT_TRUE(capture.Contains("No move can be made on level 990")) << c.name;
        // No reshuffle: the level ends as lost instead.
        EXPECT_EQ(b.state, GAME_STATE::OPENING_POPUP) << c.name;
        EXPECT_EQ(b.checkHintCall, 0) << c.name;
        EXPECT_EQ(w.Colors(), before) << c.name;
        EXPECT_EQ(w.Sounds("Sounds/UIPopupNoMatches"), 0) << c.name;
        EXPECT_EQ(w.PopupsSeen().back(), "LosePopup(Clone)") << c.name;
    }
}

TEST(NoMove, AMoveThatRandomDrawsKeepMissingIsPaintedIn) {
    // Only (0, 3) can be recoloured, and only green (drawn once in a million)
    // joins the caged green pair.
    BoardWorld w(5);
    ASSERT_TRUE(w.LoadPicture({{"22M1", "MMMM"}, "1,1,0,0,0,0"}));
    w.loader().cookieWeight = {1000000, 1};
    Board& b = w.Play();
    w.AddCage(0, 0);
    w.AddCage(0, 1);
    ASSERT_FALSE(AnyMove(b));
    LogCapture capture;
    b.Hint();
    ASSERT_TRUE(w.host().RunUntil([&] { return Idle(w); }, 30));
    EXPECT_TRUE(capture.Errors().empty());
    EXPECT_EQ(w.item(0, 3)->color, 2);
    EXPECT_TRUE(AnyMove(b));
    EXPECT_EQ(w.Faults(), "");
}

// --- the tutorial's swap gate ---

struct GateCase {
    int level, step, order;
    SWAP_DIRECTION direction;
    bool allowed;
};

// A tutorial running on the board, at the step the test sets.
struct TutorialView : BoardView {
    int step = 0;
    bool running = true;
    bool HelpRunning() const override { return running; }
    int HelpStep() const override { return step; }
};

TutorialView& RunTutorial(Board& board) {
    auto view = std::make_unique<TutorialView>();
    TutorialView& shown = *view;
    board.SetView(std::move(view));
    return shown;
}

TEST(HelpGate, OnlyTheTaughtSwapDuringATutorialStep) {
    using D = SWAP_DIRECTION;
    const GateCase cases[] = {
        {1, 2, 5, D::BOTTOM, true},   {1, 2, 14, D::TOP, true},    {1, 2, 5, D::TOP, false},
        {1, 2, 14, D::BOTTOM, false}, {1, 2, 6, D::BOTTOM, false}, {1, 1, 6, D::LEFT, true},
        {1, 3, 0, D::RIGHT, true},    {2, 1, 10, D::BOTTOM, true}, {2, 1, 17, D::TOP, true},
        {2, 1, 19, D::BOTTOM, false}, {2, 2, 19, D::BOTTOM, true}, {2, 2, 26, D::TOP, true},
        {3, 1, 14, D::BOTTOM, true},  {3, 1, 22, D::TOP, true},    {3, 2, 38, D::BOTTOM, true},
        {3, 2, 46, D::TOP, true},     {3, 3, 18, D::BOTTOM, true}, {3, 3, 26, D::TOP, true},
        {3, 3, 26, D::BOTTOM, false}, {3, 4, 26, D::BOTTOM, true}, {3, 4, 34, D::TOP, true},
        {3, 5, 0, D::LEFT, true},     {4, 1, 36, D::RIGHT, true},  {4, 1, 37, D::LEFT, true},
        {4, 1, 36, D::LEFT, false},   {4, 2, 52, D::RIGHT, true},  {4, 2, 53, D::LEFT, true},
        {4, 2, 53, D::RIGHT, false},  {5, 1, 42, D::RIGHT, true},  {5, 1, 43, D::LEFT, true},
        {5, 1, 42, D::BOTTOM, false}, {6, 1, 45, D::RIGHT, true},  {6, 1, 46, D::LEFT, true},
        {6, 1, 44, D::RIGHT, false},  {7, 1, 0, D::RIGHT, true},   {4, 0, 0, D::RIGHT, true},
    };
    BoardWorld w;
    Picture big;
    big.rows.assign(9, std::string(9, '*'));
    TutorialView& help = RunTutorial(w.Build(big));
    for (const GateCase& c : cases) {
        w.loader().level = c.level;
        help.step = c.step;
        Item* piece = w.item(c.order / 9, c.order % 9);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->CheckHelpSwapable(c.direction), c.allowed)
            << "level " << c.level << " step " << c.step << " node " << c.order;
    }
    // With no tutorial running, the taught levels' steps limit nothing.
    help.running = false;
    help.step = 2;
    w.loader().level = 1;
    EXPECT_TRUE(w.item(0, 6)->CheckHelpSwapable(SWAP_DIRECTION::BOTTOM));
}

TEST(HelpGate, AForbiddenDragEndsWithoutASwap) {
    BoardWorld w;
    Picture p;
    p.rows = {"MMMMMMMMM", "MMMMMMMMM"};
    Board& b = w.Play(p);
    w.loader().level = 1;
    RunTutorial(b).step = 2;
    w.Swipe(0, 0, 0, 1);
    ASSERT_TRUE(w.RunUntilSettled());
    EXPECT_EQ(w.Sounds("Sounds/swap"), 0);
    // The taught swap (node 5 down to node 14) is let through (and undone: it makes no run).
    w.Swipe(0, 5, 1, 0);
    ASSERT_TRUE(w.RunUntilSettled());
    EXPECT_EQ(w.Sounds("Sounds/swap"), 1);
    EXPECT_EQ(b.moveLeft, 20);
}

}  // namespace
}  // namespace st::test
