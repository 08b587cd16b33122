// The tutorial as a first-time player meets it: the swap gate of levels 1 to 5
// with the real steps, Skip, the mask, a passed level, and a booster lesson
// with the booster out of stock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/UI.h"
#include "game/board/Board.h"
#include "game/board/BoardMoves.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/core/Configure.h"
#include "game/core/ItemTypes.h"
#include "game/core/LevelLoader.h"
#include "game/progress/GameData.h"
#include "game/ui/play/Help.h"
#include "tests/ui/ResultWorld.h"

namespace st::test {
namespace {

Help& TheHelp() {
    return *Help::instance;
}

// The step on screen, or "" when none shows.
std::string ShownStep() {
    Help* help = Help::instance;
    if (!help || !help->help || !help->gameObject()->activeInHierarchy()) return "";
    GameObject* current = help->current.get();
    return current && current->activeInHierarchy() ? current->name : "";
}

// Drags the piece of node `order` one cell in `direction`, as a finger would.
void SwapFrom(ResultWorld& w, int order, SWAP_DIRECTION direction) {
    Board& b = w.board();
    const int columns = LevelLoader::instance->column;
    const int i = order / columns, j = order % columns;
    const Vec3 from = b.gameObject()->TransformPoint(b.NodeLocalPosition(i, j));
    Vec3 to = from;
    const float cell = Board::NodeSize();
    switch (direction) {
        case SWAP_DIRECTION::BOTTOM:
            to.y -= cell;
            break;
        case SWAP_DIRECTION::TOP:
            to.y += cell;
            break;
        case SWAP_DIRECTION::LEFT:
            to.x -= cell;
            break;
        default:
            to.x += cell;
            break;
    }
    w.host().DragWorld(from, to);
}

bool Settle(ResultWorld& w) {
    w.RunSeconds(0.2);
    return w.host().RunUntil(
        [&] { return w.board().state == GAME_STATE::WAITING_USER_SWAP && !w.board().lockSwap; }, 30);
}

// Presses and lets go of the button `name` of the step on screen.
void Press(ResultWorld& w, const char* name) {
    GameObject* step = TheHelp().current.get();
    ASSERT_NE(step, nullptr);
    GameObject* button = step->FindInChildren(name);
    ASSERT_NE(button, nullptr) << name;
    const auto corners = RectTransform::Of(button)->GetWorldCorners();
    w.host().TapWorld((corners[0] + corners[2]) * 0.5f);
    w.RunSeconds(0.1);
}

struct Taught {
    int order;
    SWAP_DIRECTION direction;
    const char* stepAfter;  // the step shown once this swap has settled
    int countsDown = -1;    // the target slot the swap's run must count down, as its lesson says
};

struct Lesson {
    int level;
    const char* firstStep;
    bool next;  // the first step is left with Next
    std::vector<Taught> swaps;
};

std::vector<Lesson> Lessons() {
    using D = SWAP_DIRECTION;
    return {
        {1, "Level 1 Step 1", true, {{5, D::BOTTOM, "Level 1 Step 3"}}},
        {2, "Level 2 Step 1", false, {{10, D::BOTTOM, "Level 2 Step 2"}, {19, D::BOTTOM, "Level 2 Step 3"}}},
        {3,
         "Level 3 Step 1",
         false,
         {{14, D::BOTTOM, "Level 3 Step 2"},
          {38, D::BOTTOM, "Level 3 Step 3"},
          {18, D::BOTTOM, "Level 3 Step 4"},
          {26, D::BOTTOM, "Level 3 Step 5"}}},
        // Each of level 4's runs melts a marshmallow (its first target).
        {4,
         "Level 4 Step 1",
         false,
         {{36, D::RIGHT, "Level 4 Step 2", 0}, {52, D::RIGHT, "Level 4 Step 3", 0}}},
        {5, "Level 5 Step 1", false, {{42, D::RIGHT, "Level 5 Step 2"}}},
    };
}

TEST(Tutorial, LevelsOneToFiveAllowOnlyTheTaughtSwapWhileAStepShows) {
    using D = SWAP_DIRECTION;
    for (const Lesson& lesson : Lessons()) {
        SCOPED_TRACE("level " + std::to_string(lesson.level));
        ResultWorld w(lesson.level);
        ASSERT_TRUE(Settle(w));
        EXPECT_EQ(ShownStep(), lesson.firstStep);
        if (lesson.next) {
            Press(w, "Next");
            EXPECT_EQ(ShownStep(), "Level 1 Step 2");
        }
        for (const Taught& t : lesson.swaps) {
            const int moves = w.board().moveLeft;
            // A neighbour's swap is refused while the step shows: no move is spent.
            const int columns = LevelLoader::instance->column;
            const int other = t.direction == D::BOTTOM ? t.order + 1 : t.order - columns;
            SwapFrom(w, other, t.direction);
            ASSERT_TRUE(Settle(w));
            EXPECT_EQ(w.board().moveLeft, moves) << "swap from " << other << " let through";
            EXPECT_TRUE(TheHelp().help);
            // The taught swap makes its run and the next step follows.
            const int targetLeft = t.countsDown >= 0 ? w.board().TargetLeft(t.countsDown) : 0;
            SwapFrom(w, t.order, t.direction);
            ASSERT_TRUE(Settle(w));
            EXPECT_EQ(w.board().moveLeft, moves - 1) << "taught swap from " << t.order;
            EXPECT_EQ(ShownStep(), t.stepAfter);
            if (t.countsDown >= 0) {
                EXPECT_LT(w.board().TargetLeft(t.countsDown), targetLeft) << "taught swap from " << t.order;
            }
        }
        // After the last taught swap every swap is free again.
        int from = 0, to = 0;
        EXPECT_FALSE(Board::TaughtSwapNodes(lesson.level, TheHelp().step, &from, &to));
    }
}

// The runs of one taught swap and the sweets that fall in after it must leave the
// next taught swap in place: whatever the refills bring, each lesson ends without
// Skip. The seed decides the random sweets and every refill.
TEST(Tutorial, EveryTaughtSwapStillMakesItsRunWhateverTheRefillsBring) {
    // What went wrong on one seed, or "" when the lesson ran to its end (a cascade
    // of the last taught swap may win the level).
    auto play = [](const Lesson& lesson, uint64_t seed) -> std::string {
        ResultWorld w(lesson.level, 0, {}, 720, 1280, seed);
        if (!Settle(w) || ShownStep() != lesson.firstStep) return "no first step";
        for (size_t k = 0; k < lesson.swaps.size(); ++k) {
            const Taught& t = lesson.swaps[k];
            const int moves = w.board().moveLeft;
            SwapFrom(w, t.order, t.direction);
            w.RunSeconds(0.2);
            Board& b = w.board();
            const bool settled = w.host().RunUntil(
                [&] {
                    return (b.state == GAME_STATE::WAITING_USER_SWAP && !b.lockSwap) ||
                           b.state == GAME_STATE::PRE_WIN_AUTO_PLAYING;
                },
                30);
            if (!settled) return "never settled";
            // The level's end turns the moves left into breakers: the win itself says the swap went through.
            if (b.state == GAME_STATE::PRE_WIN_AUTO_PLAYING)
                return k + 1 == lesson.swaps.size() ? "" : "won before the lesson's end";
            if (b.moveLeft != moves - 1) return "taught swap from " + std::to_string(t.order) + " refused";
            if (ShownStep() != t.stepAfter)
                return "after " + std::to_string(t.order) + ": \"" + ShownStep() + "\"";
        }
        return "";
    };
    for (const Lesson& lesson : Lessons()) {
        if (lesson.swaps.size() < 2) continue;
        std::string failed;
        for (uint64_t seed = 1; seed <= 200; ++seed)
            if (const std::string why = play(lesson, seed); !why.empty())
                failed += " seed " + std::to_string(seed) + ": " + why + ";";
        EXPECT_EQ(failed, "") << "level " << lesson.level;
    }
}

TEST(Tutorial, SkipEndsItAndTheIdleHintsComeBack) {
    ResultWorld w(1);
    ASSERT_TRUE(Settle(w));
    ASSERT_EQ(ShownStep(), "Level 1 Step 1");
    Press(w, "Skip");
    EXPECT_FALSE(TheHelp().help);
    EXPECT_EQ(ShownStep(), "");
    EXPECT_FALSE(w.config().touchIsSwallowed);
    // Any swap now; and the idle hint shakes pieces again.
    w.RunSeconds(w.config().hintDelay + 1.2);
    EXPECT_FALSE(w.board().hintItems.empty());
}

TEST(Tutorial, TheMaskKeepsTouchesOffTheBoardButTheHoleLetsTheTaughtSwapThrough) {
    ResultWorld w(1);
    ASSERT_TRUE(Settle(w));
    Press(w, "Next");
    ASSERT_EQ(ShownStep(), "Level 1 Step 2");
    GameObject* pane = TheHelp().current->FindInChildren("Pane0");
    ASSERT_NE(pane, nullptr);
    const Rect r = RectTransform::Of(pane)->rect();
    EXPECT_GT(r.w * r.h, 0) << "the mask's top pane has no size";
    // A press held on the mask swallows the touch: the board does not take it.
    const auto corners = RectTransform::Of(pane)->GetWorldCorners();
    const Vec3 onMask = (corners[0] + corners[2]) * 0.5f;
    w.host().Press(w.host().WorldToScreen(onMask));
    w.RunSeconds(0.05);
    EXPECT_TRUE(w.config().touchIsSwallowed);
    w.host().Release(w.host().WorldToScreen(onMask));
    w.RunSeconds(0.05);
    EXPECT_FALSE(w.config().touchIsSwallowed);
    // The taught swap lies in the hole: it goes through.
    const int moves = w.board().moveLeft;
    SwapFrom(w, 5, SWAP_DIRECTION::BOTTOM);
    ASSERT_TRUE(Settle(w));
    EXPECT_EQ(w.board().moveLeft, moves - 1);
}

TEST(Tutorial, APassedLevelShowsNone) {
    ResultWorld w(2, 3);
    ASSERT_TRUE(Settle(w));
    EXPECT_FALSE(TheHelp().help);
    EXPECT_EQ(ShownStep(), "");
    // The gate lets through the swap the lesson's first step would refuse.
    Item* piece = w.board().GetNode(1, 4)->item.get();
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->CheckHelpSwapable(SWAP_DIRECTION::BOTTOM));
}

// The step on screen as the player sees it: its bubble leaves the whole board in
// view (its bottom rows too), a bubble's tail ends next to the ring it points
// at, and the pointing hand is on the screen.
void ExpectTheStepLeavesTheBoardInViewAndPointsRight(ResultWorld& w) {
    GameObject* step = TheHelp().current.get();
    ASSERT_NE(step, nullptr);
    GameObject* bubble = step->FindInChildren("Bubble");
    GameObject* ring = step->FindInChildren("Hole");
    GameObject* hand = step->FindInChildren("Arrow");
    ASSERT_TRUE(bubble && ring && hand);
    const auto box = RectTransform::Of(bubble)->GetWorldCorners();
    const Vec3 mid = w.board().gameObject()->position();
    const float boardTop = mid.y + float(LevelLoader::instance->row) * Board::NodeSize() * 0.5f;
    EXPECT_GE(box[0].y, boardTop) << "the bubble's bottom edge is over the board";

    const Image* image = bubble->GetComponent<Image>();
    const std::string sprite = image && image->sprite ? image->sprite->path : "";
    const auto hole = RectTransform::Of(ring)->GetWorldCorners();
    if (sprite == "Sprites/UI/Play/bubble") {
        EXPECT_LT(box[0].y - hole[2].y, 2 * Board::NodeSize()) << "the tail points down at nothing";
    } else if (sprite == "Sprites/UI/Play/bubble_up") {
        EXPECT_LT(hole[0].y - box[2].y, 2 * Board::NodeSize()) << "the tail points up at nothing";
    } else {
        EXPECT_EQ(sprite, "Sprites/UI/Play/bubble_plain");
    }

    const Camera& camera = *w.runtime().mainCamera();
    const Vec3 eye = camera.gameObject()->position();
    const Vec2 view = camera.HalfExtents();
    const auto finger = RectTransform::Of(hand)->GetWorldCorners();
    for (const Vec3& corner : {finger[0], finger[2]}) {
        EXPECT_GE(corner.y, eye.y - view.y - 1e-3f) << "the hand runs off the screen's foot";
        EXPECT_LE(corner.x, eye.x + view.x + 1e-3f) << "the hand runs off the screen's side";
    }
}

TEST(Tutorial, ABoosterLessonWalksThroughItsTwoStepsOrEndsWithNoBoosterInStock) {
    struct Case {
        int level;
        int stock;
        int width = 720, height = 1280;
    };
    for (const Case c : {Case{7, 2}, Case{7, 0}, Case{12, 1}, Case{12, 0}, Case{7, 1, 432, 960},
                         Case{12, 1, 768, 1024}, Case{25, 1, 432, 960}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", stock " + std::to_string(c.stock) + ", " +
                     std::to_string(c.width) + "x" + std::to_string(c.height));
        ResultWorld w(
            c.level, c.level,
            [&](ResultWorld& r) {
                if (c.level == 7)
                    r.data().SaveSingleBreaker(c.stock);
                else if (c.level == 12)
                    r.data().SaveRowBreaker(c.stock);
                else
                    r.data().SaveOvenBreaker(c.stock);
            },
            c.width, c.height);
        ASSERT_TRUE(Settle(w));
        if (c.stock == 0) {
            EXPECT_FALSE(TheHelp().help);
            EXPECT_EQ(ShownStep(), "");
            continue;
        }
        const std::string n = std::to_string(c.level);
        ASSERT_EQ(ShownStep(), "Level " + n + " Step 1");
        ExpectTheStepLeavesTheBoardInViewAndPointsRight(w);
        w.Picture("level" + n + "-step1-" + std::to_string(c.width));
        GameObject* button = w.Find(c.level == 7    ? "CanvasUp/Booster/SingleBooster"
                                    : c.level == 12 ? "CanvasUp/Booster/RowBooster"
                                                    : "CanvasUp/Booster/OvenBooster");
        ASSERT_NE(button, nullptr);
        const auto corners = RectTransform::Of(button)->GetWorldCorners();
        w.host().TapWorld((corners[0] + corners[2]) * 0.5f);
        w.RunSeconds(0.1);
        EXPECT_EQ(ShownStep(), "Level " + n + " Step 2");
        ExpectTheStepLeavesTheBoardInViewAndPointsRight(w);
        w.Picture("level" + n + "-step2-" + std::to_string(c.width));
        // Using the booster ends the lesson: on a piece, or the oven on two.
        Board& b = w.board();
        w.host().TapWorld(b.gameObject()->TransformPoint(b.NodeLocalPosition(4, 4)));
        if (c.level == 25) {
            w.RunSeconds(0.1);
            w.host().TapWorld(b.gameObject()->TransformPoint(b.NodeLocalPosition(4, 5)));
        }
        ASSERT_TRUE(Settle(w));
        EXPECT_FALSE(TheHelp().help);
        EXPECT_EQ(ShownStep(), "");
    }
}

// A tip is shown where the board has what it speaks of, and it leaves with the
// player's next swap (or its own button), never staying on until Skip.
TEST(Tutorial, ATipShowsOnABoardWithWhatItSpeaksOfAndLeavesWithTheNextSwap) {
    struct Case {
        int level;
        std::vector<const char*> steps;  // shown one after the other with Next
        bool (*piece)(ITEM_TYPE);
    };
    const std::vector<Case> cases = {
        {200, {"Level 13 Step 1", "Level 13 Step 2"}, &ItemTypes::IsGingerbread},
        {350, {"Level 61 Step 1"}, &ItemTypes::IsRockCandy},
        {450, {"Level 76 Step 1"}, &ItemTypes::IsChocolate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ResultWorld w(c.level, c.level);
        ASSERT_TRUE(Settle(w));
        Board& b = w.board();
        bool found = false;
        for (const Ref<Node>& node : b.nodes)
            found = found || (node && node->item && c.piece(node->item->type));
        EXPECT_TRUE(found) << "no piece of the tip's kind on the board";
        for (size_t k = 0; k < c.steps.size(); ++k) {
            ASSERT_EQ(ShownStep(), c.steps[k]);
            if (k + 1 < c.steps.size()) Press(w, "Next");
        }
        const std::vector<SwapMove> swaps = ValidSwaps(b);
        ASSERT_FALSE(swaps.empty());
        const SwapMove m = swaps.front();
        const int columns = LevelLoader::instance->column;
        const SWAP_DIRECTION direction = m.di ? SWAP_DIRECTION::BOTTOM : SWAP_DIRECTION::RIGHT;
        SwapFrom(w, m.i * columns + m.j, direction);
        ASSERT_TRUE(Settle(w));
        EXPECT_FALSE(TheHelp().help);
        EXPECT_EQ(ShownStep(), "");
    }
}

}  // namespace
}  // namespace st::test
