// Rainbow swaps and the combinations of two special pieces, played through the
// real swap on boards built from pictures: what goes, in which order, when,
// and that the board settles clean afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BoardWorld.h"
#include "engine/SpriteRenderer.h"
#include "game/core/Configure.h"

namespace st::test {
namespace {

constexpr double kFrame = 1.0 / 60;
// A step of a sequence lands on a frame boundary; an explosion may follow a frame later.
constexpr double kSlack = 2.5 * kFrame;

// A board of placed cookies in colours 2..6 with no run anywhere; blue (1) is
// kept for the pieces a test puts in. In `overlay` a space keeps the filler.
Picture Layout(const std::vector<std::string>& overlay) {
    Picture picture;
    for (size_t i = 0; i < overlay.size(); ++i) {
        std::string row;
        for (size_t j = 0; j < overlay[i].size(); ++j)
            row += overlay[i][j] == ' ' ? char('2' + (i + 2 * j) % 5) : overlay[i][j];
        picture.rows.push_back(row);
    }
    return picture;
}

struct Swipe {
    int i, j, di, dj;
};

// Every piece the board held when the watch started, and the first time seen
// going (being destroyed, or gone).
class Watch {
  public:
    explicit Watch(BoardWorld& world) : world_(world) {
        const LevelLoader& level = world.loader();
        for (int i = 0; i < level.row; ++i)
            for (int j = 0; j < level.column; ++j)
                if (Item* piece = world.item(i, j)) pieces_.push_back({piece, {i, j}, piece->type});
    }

    double Now() const { return TicksToSeconds(world_.runtime().time().now); }

    void Step() {
        world_.runtime().StepFrame();
        const double now = Now();
        for (Tracked& t : pieces_)
            if (t.goneAt < 0 && (!t.item || t.item->destroying)) t.goneAt = now;
        if (onFrame) onFrame();
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = Now() + seconds;
        while (!done()) {
            if (Now() > end) return false;
            Step();
        }
        return true;
    }

    // The swipe, then frames until the swap has been carried out (a move used);
    // returns that time.
    double Play(const Swipe& s) {
        const int moves = world_.board().moveLeft;
        world_.Swipe(s.i, s.j, s.di, s.dj);
        EXPECT_TRUE(RunUntil([&] { return world_.board().moveLeft < moves; }, 5))
            << "the swap was not carried out";
        return Now();
    }
    bool Settle() {
        Step();
        return RunUntil([&] { return world_.board().Settled(); }, 60);
    }

    // When the piece that stood at (i, j) went; -1 while it has not.
    double GoneAt(int i, int j) const {
        for (const Tracked& t : pieces_)
            if (t.cell == Cell{i, j}) return t.goneAt;
        return -1;
    }
    const Item* Original(int i, int j) const {
        for (const Tracked& t : pieces_)
            if (t.cell == Cell{i, j}) return t.item.get();
        return nullptr;
    }
    ITEM_TYPE OriginalType(int i, int j) const {
        for (const Tracked& t : pieces_)
            if (t.cell == Cell{i, j}) return t.type;
        return ITEM_TYPE::NONE;
    }
    // 'x' where the piece that stood there has gone, '.' elsewhere.
    std::vector<std::string> Mask() const {
        std::vector<std::string> rows(size_t(world_.loader().row),
                                      std::string(size_t(world_.loader().column), '.'));
        for (const Tracked& t : pieces_)
            if (t.goneAt >= 0) rows[size_t(t.cell.first)][size_t(t.cell.second)] = 'x';
        return rows;
    }

    std::function<void()> onFrame;

  private:
    struct Tracked {
        Ref<Item> item;
        Cell cell;
        ITEM_TYPE type;
        double goneAt = -1;
    };
    BoardWorld& world_;
    std::vector<Tracked> pieces_;
};

std::string Lines(const std::vector<std::string>& rows) {
    std::string s;
    for (const auto& r : rows) s += "\n  " + r;
    return s;
}

float DestroyTime() {
    return Configure::instance->destroyTime;
}

// --- rainbow with a plain cookie ---

TEST(Rainbow, WithAPlainCookieRemovesItsColourOnePieceAtATime) {
    // Blue: four cookies and a column breaker, alone in its column; the swap
    // leaves the rainbow at (5, 3) and the blue cookie at (5, 2).
    const Picture picture = Layout({
        "1      ",
        "   1   ",
        "     c ",
        " 1     ",
        "       ",
        "  R1   ",
    });
    // The list is walked in node order after the swap.
    const std::vector<Cell> order = {{0, 0}, {1, 3}, {2, 5}, {3, 1}, {5, 3}};
    for (const Swipe swipe : {Swipe{5, 2, 0, 1}, Swipe{5, 3, 0, -1}}) {
        SCOPED_TRACE("swipe from (" + std::to_string(swipe.i) + "," + std::to_string(swipe.j) + ")");
        BoardWorld w;
        w.Play(picture);
        Watch watch(w);
        bool sawDestroyingState = false;
        watch.onFrame = [&] { sawDestroyingState |= w.board().state == GAME_STATE::DESTROYING_ITEMS; };
        const double t0 = watch.Play(swipe);
        const Cell rainbow{5, 2}, cookie{5, 3};
        ASSERT_TRUE(watch.Settle());

        EXPECT_NEAR(watch.GoneAt(rainbow.first, rainbow.second), t0, kSlack) << "the rainbow goes at once";
        // Original cells of the blue pieces in walk order: the swapped cookie last.
        std::vector<Cell> blue = order;
        blue.back() = cookie;
        for (size_t k = 0; k < blue.size(); ++k)
            EXPECT_NEAR(watch.GoneAt(blue[k].first, blue[k].second), t0 + 0.1 * double(k + 1), kSlack)
                << "blue piece " << k << " at (" << blue[k].first << "," << blue[k].second << ")";
        // The breaker's column went with it.
        const double breaker = watch.GoneAt(2, 5);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(watch.GoneAt(i, 5), breaker, kSlack) << "column 5, row " << i;
        // Nothing else went before the sequence ended.
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 7; ++j) {
                if (j == 5 || Cell{i, j} == rainbow ||
                    std::find(blue.begin(), blue.end(), Cell{i, j}) != blue.end())
                    continue;
                const double at = watch.GoneAt(i, j);
                EXPECT_TRUE(at < 0 || at > t0 + 0.55) << "(" << i << "," << j << ") went at " << at - t0;
            }
        }
        EXPECT_TRUE(sawDestroyingState);
        EXPECT_EQ(w.board().state, GAME_STATE::WAITING_USER_SWAP);
        EXPECT_TRUE(w.board().sameColorList.empty());
        EXPECT_EQ(w.Faults(), "");
    }
}

// --- rainbow with a breaker ---

TEST(Rainbow, WithARowBreakerFiresTheChangedCookiesOneAtATime) {
    // The blue cookies stand in rows and columns of their own, away from the row
    // breaker's (bottom row) and the rainbow's: each fired breaker takes only its
    // own lines, and rows cleared above keep them apart.
    const Picture picture = Layout({
        "1      ",
        "  1    ",
        "    1  ",
        " 1     ",
        "       ",
        "     Rr",
    });
    const std::vector<Cell> changed = {{0, 0}, {1, 2}, {2, 4}, {3, 1}};
    for (const Swipe swipe : {Swipe{5, 5, 0, 1}, Swipe{5, 6, 0, -1}}) {
        SCOPED_TRACE("swipe from (" + std::to_string(swipe.i) + "," + std::to_string(swipe.j) + ")");
        BoardWorld w;
        w.Play(picture);
        Board& b = w.board();
        Watch watch(w);
        std::vector<double> dropFrames;
        bool sequenceEnded = false, sawList = false;
        const Item* rowBreaker = w.item(5, 6);
        Ref<Item> swapped(w.item(5, 6));
        watch.onFrame = [&] {
            if (b.droppingItems > 0) dropFrames.push_back(watch.Now());
            sawList |= !b.changingList.empty();
            if (sawList && !sequenceEnded && b.changingList.empty()) {
                sequenceEnded = true;
                // The swapped breaker is still there, unchanged, where the swap put it.
                EXPECT_TRUE(swapped) << "the swapped row breaker was destroyed";
                EXPECT_EQ(w.item(5, 5), rowBreaker);
                if (swapped) {
                    EXPECT_EQ(swapped->type, ITEM_TYPE::COOKIE_1_ROW_BREAKER);
                }
            }
        };
        const double t0 = watch.Play(swipe);
        // At once: every blue cookie is a blue column or row breaker, listed in node order.
        ASSERT_EQ(b.changingList.size(), changed.size());
        for (size_t k = 0; k < changed.size(); ++k) {
            const Item* piece = b.changingList[k].get();
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece, w.item(changed[k].first, changed[k].second)) << "entry " << k;
            EXPECT_TRUE(piece->type == ITEM_TYPE::COOKIE_1_COLUMN_BREAKER ||
                        piece->type == ITEM_TYPE::COOKIE_1_ROW_BREAKER)
                << "entry " << k << " is " << int(piece->type);
        }
        ASSERT_TRUE(watch.Settle());

        EXPECT_TRUE(sequenceEnded);
        EXPECT_NEAR(watch.GoneAt(changed[0].first, changed[0].second), t0 + 0.5, kSlack);
        for (size_t k = 1; k < changed.size(); ++k) {
            const double before = watch.GoneAt(changed[k - 1].first, changed[k - 1].second);
            const double at = watch.GoneAt(changed[k].first, changed[k].second);
            // The previous blast has run out and the board has dropped in between.
            EXPECT_GE(at - before, DestroyTime()) << "breaker " << k;
            EXPECT_TRUE(std::any_of(dropFrames.begin(), dropFrames.end(),
                                    [&](double f) { return f > before && f < at; }))
                << "no drop between breakers " << k - 1 << " and " << k;
        }
        EXPECT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);
        EXPECT_EQ(w.Faults(), "");
    }
}

TEST(Rainbow, ARainbowCaughtByAChangedBreakerKeepsTheBoardBusyToTheEnd) {
    // Whichever way the cookie at (1, 2) turns, its line takes a rainbow, whose
    // own sequence (and the cycle it ends with) runs inside the changing one,
    // with four more changed breakers still to go.
    const Picture picture = Layout({
        "  R    ",
        "  1  R ",
        "1      ",
        "   1   ",
        "    1  ",
        " 1   Rr",
    });
    BoardWorld w;
    Board& b = w.Play(picture);
    Watch watch(w);
    bool nested = false, busy = true;
    watch.onFrame = [&] {
        nested |= !b.sameColorList.empty() && !b.changingList.empty();
        if (!b.changingList.empty() && (b.Settled() || b.state != GAME_STATE::DESTROYING_ITEMS)) busy = false;
    };
    watch.Play({5, 5, 0, 1});
    ASSERT_TRUE(watch.Settle());
    EXPECT_TRUE(nested) << "no same-colour sequence inside the changing one";
    EXPECT_TRUE(busy)
        << "the board looked settled, or took touches, before the changed breakers were through";
    EXPECT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(w.Faults(), "");
}

// --- two rainbows ---

TEST(Rainbow, TwoRainbowsClearTheBoardColumnByColumn) {
    const Picture picture = Layout({
        "    N  ",
        "       ",
        " N     ",
        "       ",
        "       ",
        "  RR   ",
    });
    BoardWorld w;
    w.Play(picture);
    Watch watch(w);
    const Item* collectibles[] = {w.item(0, 4), w.item(2, 1)};
    const Ref<Item> kept[] = {w.item(0, 4), w.item(2, 1)};
    const double t0 = watch.Play({5, 2, 0, 1});
    ASSERT_TRUE(watch.Settle());

    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 7; ++j) {
            if (watch.OriginalType(i, j) == ITEM_TYPE::COLLECTIBLE_9) continue;
            const double expected = i == 5 && (j == 2 || j == 3) ? t0 : t0 + 0.2 * j;
            EXPECT_NEAR(watch.GoneAt(i, j), expected, kSlack) << "(" << i << "," << j << ")";
        }
    }
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_TRUE(kept[k]) << "collectible " << k << " was destroyed";
        EXPECT_EQ(kept[k].get(), collectibles[k]);
    }
    EXPECT_EQ(w.Faults(), "");
}

// --- rainbow with a collectible ---

TEST(Rainbow, WithACollectibleDoesNothingAndTheSwapIsUndone) {
    const Picture picture = Layout({
        "       ",
        "       ",
        "       ",
        "       ",
        "       ",
        "  RN   ",
    });
    for (const Swipe swipe : {Swipe{5, 2, 0, 1}, Swipe{5, 3, 0, -1}}) {
        SCOPED_TRACE("swipe from (" + std::to_string(swipe.i) + "," + std::to_string(swipe.j) + ")");
        BoardWorld w;
        Board& b = w.Play(picture);
        const Item* rainbow = w.item(5, 2);
        const Item* collectible = w.item(5, 3);
        const int moves = b.moveLeft;
        Watch watch(w);
        w.Swipe(swipe.i, swipe.j, swipe.di, swipe.dj);
        EXPECT_TRUE(b.lockSwap) << "the swap did not start";
        ASSERT_TRUE(watch.Settle());
        EXPECT_EQ(w.item(5, 2), rainbow);
        EXPECT_EQ(w.item(5, 3), collectible);
        EXPECT_EQ(b.moveLeft, moves);
        EXPECT_EQ(Lines(watch.Mask()), Lines(std::vector<std::string>(6, ".......")));
        EXPECT_EQ(w.Faults(), "");
    }

    // Asked directly, in either order, it sets nothing off either.
    BoardWorld w;
    Board& b = w.Play(picture);
    Item* rainbow = w.item(5, 2);
    Item* collectible = w.item(5, 3);
    Watch watch(w);
    rainbow->RainbowDestroy(rainbow, collectible);
    collectible->RainbowDestroy(collectible, rainbow);
    for (int f = 0; f < 60; ++f) watch.Step();
    EXPECT_EQ(Lines(watch.Mask()), Lines(std::vector<std::string>(6, ".......")));
    EXPECT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_TRUE(b.sameColorList.empty());
    EXPECT_TRUE(b.changingList.empty());
}

// --- two specials ---

// Frames until the first blast of the swap has run out (before any refill can
// move a piece), then the cells whose pieces went.
std::vector<std::string> FirstBlast(Watch& watch, Board& board) {
    EXPECT_TRUE(watch.RunUntil([&] { return board.destroyingItems > 0; }, 5)) << "nothing was destroyed";
    EXPECT_TRUE(watch.RunUntil([&] { return board.destroyingItems == 0; }, 5));
    return watch.Mask();
}

TEST(Combine, ColumnBreakerAndBombGrowThenClearThreeColumns) {
    BoardWorld w;
    Board& b = w.Play(Layout({
        "       ",
        "       ",
        "       ",
        "   cb  ",
        "       ",
        "       ",
        "       ",
    }));
    Watch watch(w);
    const Item* line = w.item(3, 3);
    const Item* bomb = w.item(3, 4);
    const double t0 = watch.Play({3, 3, 0, 1});

    // At once: the bomb is the plain blue cookie, the column breaker starts to grow over the board.
    ASSERT_EQ(w.item(3, 4), line);
    ASSERT_EQ(w.item(3, 3), bomb);
    EXPECT_EQ(bomb->type, ITEM_TYPE::COOKIE_1);
    EXPECT_EQ(line->type, ITEM_TYPE::COOKIE_1_COLUMN_BREAKER);
    EXPECT_EQ(line->effect, BREAKER_EFFECT::BIG_COLUMN_BREAKER);
    EXPECT_TRUE(line->changing);
    const auto* renderer = line->gameObject()->GetComponentInChildren<SpriteRenderer>(true);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sortingLayer, SortingLayer::Effect);

    const double changingTime = Configure::instance->changingTime;
    ASSERT_GT(changingTime, 4 * kFrame);
    ASSERT_TRUE(watch.RunUntil([&] { return watch.Now() >= t0 + changingTime / 2; }, 5));
    const float half = line->gameObject()->localScale().x;
    EXPECT_GT(half, 1.3f);
    EXPECT_LT(half, 2.2f);
    EXPECT_EQ(b.destroyingItems, 0) << "nothing goes while it grows";

    const std::vector<std::string> blast = FirstBlast(watch, b);
    EXPECT_NEAR(watch.GoneAt(3, 3), t0 + changingTime, kSlack);
    EXPECT_EQ(Lines(blast), Lines(std::vector<std::string>(7, "...xxx.")));
    ASSERT_TRUE(watch.Settle());
    EXPECT_EQ(w.Faults(), "");
}

struct PairCase {
    const char* name;
    const char* pair;  // the pieces at (3, 3) and (3, 4)
    Swipe swipe;
    std::vector<std::string> blast;
};

TEST(Combine, EachPairOfSpecialsInBothDragOrders) {
    const Swipe right{3, 3, 0, 1}, left{3, 4, 0, -1};
    const std::vector<std::string> rowAndColumn4 = {
        "....x..", "....x..", "....x..", "xxxxxxx", "....x..", "....x..", "....x..",
    };
    const std::vector<std::string> twoBombs = {
        ".......", ".......", "..xxxx.", "..xxxx.", "..xxxx.", ".......", ".......",
    };
    const std::vector<std::string> twoXs = {
        "xx....x", ".xx..xx", "..xxxx.", "...xx..", "..xxxx.", ".xx..xx", "xx....x",
    };
    const std::vector<std::string> columns3to5(7, "...xxx.");
    const std::vector<std::string> rows2to4 = {
        ".......", ".......", "xxxxxxx", "xxxxxxx", "xxxxxxx", ".......", ".......",
    };
    const PairCase cases[] = {
        // The dragged one clears its row and column; the other goes without its own line.
        {"column dragged onto row", "cr", right, rowAndColumn4},
        {"row dragged onto column",
         "cr",
         left,
         {"...x...", "...x...", "...x...", "xxxxxxx", "...x...", "...x...", "...x..."}},
        {"column dragged onto column", "cc", right, rowAndColumn4},
        {"bomb dragged onto bomb", "bb", right, twoBombs},
        {"bomb dragged onto bomb, leftwards", "bb", left, twoBombs},
        {"X dragged onto X", "xx", right, twoXs},
        {"X dragged onto X, leftwards", "xx", left, twoXs},
        // The line breaker, wherever it ends, grows and takes three lines.
        {"column dragged onto bomb", "cb", right, columns3to5},
        {"bomb dragged onto column", "cb", left, columns3to5},
        {"bomb dragged onto row", "br", right, rows2to4},
        {"row dragged onto bomb", "br", left, rows2to4},
        // The dragged one carries the whole blast from where it ends; the other is a plain cookie.
        {"row dragged onto X",
         "rx",
         right,
         {".x..x..", "..x.x.x", "...xxx.", "xxxxxxx", "...xxx.", "..x.x.x", ".x..x.."}},
        {"X dragged onto row",
         "rx",
         left,
         {"x..x..x", ".x.x.x.", "..xxx..", "xxxxxxx", "..xxx..", ".x.x.x.", "x..x..x"}},
        {"bomb dragged onto X",
         "bx",
         right,
         {".x.....", "..x...x", "...xxx.", "...xxx.", "...xxx.", "..x...x", ".x....."}},
        {"X dragged onto bomb",
         "bx",
         left,
         {"x.....x", ".x...x.", "..xxx..", "..xxx..", "..xxx..", ".x...x.", "x.....x"}},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> overlay(7, "       ");
        overlay[3][3] = c.pair[0];
        overlay[3][4] = c.pair[1];
        BoardWorld w;
        Board& b = w.Play(Layout(overlay));
        Watch watch(w);
        watch.Play(c.swipe);
        EXPECT_EQ(Lines(FirstBlast(watch, b)), Lines(c.blast));
        ASSERT_TRUE(watch.Settle());
        EXPECT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);
        EXPECT_EQ(w.Faults(), "");
    }
}

// --- a rainbow caught by a breaker ---

TEST(Rainbow, CaughtInALineStartsTheSameColourSequence) {
    // Moving the blue cookie down completes a blue run with the column breaker,
    // whose column holds the rainbow.
    BoardWorld w;
    Board& b = w.Play(Layout({
        "       ",
        " R     ",
        "       ",
        "       ",
        "  1    ",
        "1c     ",
    }));
    Watch watch(w);
    const Ref<Item> rainbow(w.item(1, 1));
    std::vector<Ref<Item>> listed;
    int color = 0;
    size_t sameColorOnBoard = 0;
    bool sawDestroyingState = false;
    watch.onFrame = [&] {
        sawDestroyingState |= b.state == GAME_STATE::DESTROYING_ITEMS;
        if (!listed.empty() || b.sameColorList.empty()) return;
        listed = b.sameColorList;
        color = listed.front()->color;
        for (const auto& piece : b.GetListItems())
            if (piece && piece->color == color && !piece->IsCollectible()) ++sameColorOnBoard;
    };
    watch.Play({4, 2, 1, 0});
    ASSERT_TRUE(watch.Settle());

    EXPECT_FALSE(rainbow) << "the rainbow went with the column";
    ASSERT_FALSE(listed.empty()) << "no same-colour sequence";
    EXPECT_EQ(listed.size(), sameColorOnBoard) << "every piece of colour " << color;
    for (size_t k = 0; k < listed.size(); ++k)
        EXPECT_FALSE(listed[k]) << "listed piece " << k << " is still there";
    EXPECT_TRUE(sawDestroyingState);
    EXPECT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_TRUE(b.sameColorList.empty());
    EXPECT_EQ(w.Faults(), "");
}

// --- the rainbow booster's variant of the same-colour sequence ---

TEST(Rainbow, BoosterVariantDestroysTheColourTogetherAfterTheWalk) {
    const Picture picture = Layout({
        "1      ",
        "   1   ",
        "       ",
        " 1     ",
        "       ",
        "       ",
    });
    const std::vector<Cell> blue = {{0, 0}, {1, 3}, {3, 1}};
    for (const int flyOuts : {0, 3}) {
        SCOPED_TRACE(std::to_string(flyOuts) + " fly-outs");
        BoardWorld w;
        Board& b = w.Play(picture);
        GameObject* holder = nullptr;
        if (flyOuts > 0) {
            holder = w.runtime().CreateObject("rbooster");
            holder->SetPosition({0, -5, 0});
            for (int k = 0; k < flyOuts; ++k) w.runtime().CreateObject("fly-out", holder)->SetActive(false);
            b.rbooster = holder;
        }
        // As the booster does: the swap lock is held and the flag set.
        b.lockSwap = true;
        b.Grenades_lamp_index = true;
        Watch watch(w);
        const double t0 = watch.Now();
        w.item(0, 0)->DestroyItemsSameColor(1);
        ASSERT_EQ(b.sameColorList.size(), blue.size());

        // Mid-walk: nothing has gone; every fly-out launched so far is out, the first one at its piece.
        ASSERT_TRUE(watch.RunUntil([&] { return watch.Now() >= t0 + 0.35; }, 5));
        for (const Cell& c : blue) EXPECT_LT(watch.GoneAt(c.first, c.second), 0);
        if (holder) {
            EXPECT_EQ(b.rboosterVessel.size(), blue.size());
            for (int k = 0; k < flyOuts; ++k) EXPECT_TRUE(holder->GetChild(size_t(k))->activeSelf()) << k;
            const Vec3 at = holder->GetChild(0)->position();
            const Vec3 piece = w.item(0, 0)->gameObject()->position();
            EXPECT_NEAR(at.x, piece.x, 0.01f);
            EXPECT_NEAR(at.y, piece.y, 0.01f);
            EXPECT_FLOAT_EQ(at.z, -15.0f);
        }

        ASSERT_TRUE(watch.Settle());
        const double together = watch.GoneAt(0, 0);
        EXPECT_NEAR(together, t0 + 0.4, kSlack);
        for (const Cell& c : blue) EXPECT_EQ(watch.GoneAt(c.first, c.second), together);
        if (holder) {
            for (int k = 0; k < flyOuts; ++k) EXPECT_FALSE(holder->GetChild(size_t(k))->activeSelf()) << k;
        }
        EXPECT_TRUE(b.rboosterVessel.empty());
        EXPECT_TRUE(b.sameColorList.empty());
        EXPECT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);
        EXPECT_EQ(w.Faults(), "");
    }
}

}  // namespace
}  // namespace st::test
