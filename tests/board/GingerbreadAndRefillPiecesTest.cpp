// Gingerbread climbing and generation, collectibles and marshmallows the refill may add.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardWorld.h"
#include "game/core/ItemTypes.h"

namespace st::test {
namespace {

// One character per cell: '.' no piece, 'g' gingerbread, a digit for a plain
// cookie's colour, 'C' chocolate, 'M' marshmallow, 'c' a collectible, '#' anything else.
std::vector<std::string> Kinds(BoardWorld& w) {
    // Reads the pieces, not the cells: a hole, a pass-through cell and any other cell without a
    // piece all come out as '.', so a picture's '_' never comes back. Rows run top to bottom as in
    // the pictures given to Build(), so the two compare directly.
    std::vector<std::string> rows;
    for (int i = 0; i < w.loader().row; ++i) {
        std::string row;
        for (int j = 0; j < w.loader().column; ++j) {
            const Item* piece = w.item(i, j);
            if (!piece)
                row += '.';
            else if (piece->IsGingerbread())
                row += 'g';
            else if (piece->IsCookie())
                row += char('0' + piece->color);
            else if (piece->IsChocolate())
                row += 'C';
            else if (piece->IsMarshmallow())
                row += 'M';
            else if (piece->IsCollectible())
                row += 'c';
            else
                row += '#';
        }
        rows.push_back(row);
    }
    return rows;
}

// The predicate is a pointer to a const member function of Item, so one loop counts any kind, as
// in Count(w, &Item::IsGingerbread). Null entries in the list are skipped before the call through
// the pointer.
int Count(BoardWorld& w, bool (Item::*is)() const) {
    int n = 0;
    for (const auto& piece : w.board().GetListItems())
        if (piece && (piece.get()->*is)()) ++n;
    return n;
}

// --- climbing ---

struct ClimbCase {
    const char* name;
    std::vector<std::string> rows;
    // Given as row and column; caged after the board is built and before the climb.
    std::vector<Cell> cages;
    std::vector<std::string> after;  // '*' stands for a plain cookie of any colour
    // Whether a gingerbread leaves the board; decides both the expected skipGenerateGingerbread
    // and the number of explosion sounds.
    bool escaped;
};

// Each picture is one column wide, so every string is one row and the climb can be read from
// bottom to top.
TEST(Gingerbread, ClimbsOneRowPerMove) {
    const ClimbCase cases[] = {
        {"swaps with the piece above", {"1", "2", "g"}, {}, {"1", "g", "2"}, false},
        {"over a hole", {"1", ".", "g"}, {}, {"g", ".", "1"}, false},
        {"over a pass-through cell", {"1", "_", "g"}, {}, {"g", ".", "1"}, false},
        {"blocked by chocolate", {"1", "C", "g"}, {}, {"1", "C", "g"}, false},
        {"blocked by chocolate behind a hole", {"1", "C", ".", "g"}, {}, {"1", "C", ".", "g"}, false},
        {"a caged gingerbread stays", {"1", "g"}, {{1, 0}}, {"1", "g"}, false},
        {"a caged piece above blocks", {"1", "2", "g"}, {{1, 0}}, {"1", "2", "g"}, false},
        {"a marshmallow above is taken along", {"M", "g"}, {}, {"g", "M"}, false},
        // Board order: the upper one goes first, the lower one follows into its cell.
        {"two stacked both climb", {"1", "g", "g"}, {}, {"g", "g", "1"}, false},
        {"two stacked under a blocker both stay", {"C", "g", "g"}, {}, {"C", "g", "g"}, false},
        {"the top row: it gets away", {"g", "1"}, {}, {"*", "1"}, true},
        {"only walk-over cells above: it gets away", {".", "_", "g"}, {}, {".", ".", "*"}, true},
    };
    // A fresh world for each case, because the once-per-move state and the sound count would
    // otherwise carry over.
    for (const ClimbCase& c : cases) {
        BoardWorld w;
        Board& b = w.Build({c.rows});
        for (auto [i, j] : c.cages) w.AddCage(i, j);
        w.SetTarget(1, TARGET_TYPE::GINGERBREAD, 5);
        // True even in the blocked and caged cases: the result says that the move's climb was
        // taken, not that a piece changed its cell.
        EXPECT_TRUE(b.MoveGingerbread()) << c.name;
        w.RunFor(1);
        auto after = Kinds(w);
        // The cookie left behind by an escape has a random colour, so a single digit 1 to 6 is
        // folded to '*', but only where the case expects '*'. With {"*", "1"} expected, {"4", "1"}
        // becomes {"*", "1"} and matches, while a 'g' still in the top row stays 'g' and fails.
        for (size_t i = 0; i < c.after.size(); ++i)
            if (c.after[i] == "*" && after[i].size() == 1 && after[i][0] >= '1' && after[i][0] <= '6')
                after[i] = "*";
        EXPECT_EQ(after, c.after) << c.name;
        EXPECT_EQ(b.skipGenerateGingerbread, c.escaped) << c.name;
        EXPECT_EQ(w.Sounds("Sounds/gingerbreadExplode"), c.escaped ? 1 : 0) << c.name;
        EXPECT_EQ(w.Faults(), "") << c.name;
        // Once per move.
        const auto settled = Kinds(w);
        // No drag came in between, so the second call must refuse. Were it to climb again, {"1",
        // "g", "2"} would turn into {"g", "1", "2"}.
        EXPECT_FALSE(b.MoveGingerbread()) << c.name;
        w.RunFor(1);
        EXPECT_EQ(Kinds(w), settled) << c.name;
    }
}

TEST(Gingerbread, ClimbLeavesNoSwapBehindForTheNextDrag) {
    BoardWorld w;
    Board& b = w.Build({{"1", "2", "g"}});
    w.SetTarget(1, TARGET_TYPE::GINGERBREAD, 5);
    // Both pieces are fetched before the climb, since afterwards these cells hold each other's
    // piece.
    Item* gingerbread = w.item(2, 0);
    Item* cookie = w.item(1, 0);
    ASSERT_TRUE(b.MoveGingerbread());
    // The climb records its two pieces on the board as touched and swapped, but the gingerbread's
    // own neighborNode and swapItem must be empty again, or a later drag of that piece would start
    // with a partner already set.
    EXPECT_EQ(b.touchedItem.get(), gingerbread);
    EXPECT_EQ(b.swappedItem.get(), cookie);
    EXPECT_EQ(gingerbread->neighborNode.get(), nullptr);
    EXPECT_EQ(gingerbread->swapItem.get(), nullptr);
}

TEST(Gingerbread, NothingMovesWithoutAGingerbreadTarget) {
    BoardWorld w;
    Board& b = w.Build({{"1", "g"}});
    // Slot 1, five left, colour 1: a target that is still open but of the wrong type, so only the
    // type can be the reason for the refusals.
    w.SetTarget(1, TARGET_TYPE::COOKIE, 5, 1);
    EXPECT_FALSE(b.MoveGingerbread());
    EXPECT_FALSE(b.GenerateGingerbread());
    w.RunFor(1);
    EXPECT_EQ(Kinds(w), (std::vector<std::string>{"1", "g"}));
    // A refused call must not mark the climb as under way.
    EXPECT_FALSE(b.movingGingerbread);
}

TEST(Gingerbread, UpperItem) {
    BoardWorld w;
    // The looked-up cells need not hold a gingerbread: (2,1) and (2,2) are plain cookies. Column 0
    // has a hole at (1,0), and column 1 has a pass-through cell at (1,1) with chocolate over it.
    w.Build({{"1C3", "._M", "g22", "*g*"}});
    Board& b = w.board();
    EXPECT_EQ(b.GetUpperItem(w.node(2, 0)), w.item(0, 0));  // over the hole
    EXPECT_EQ(b.GetUpperItem(w.node(2, 1)), w.item(2, 1));  // chocolate above the pass-through: itself
    EXPECT_EQ(b.GetUpperItem(w.node(2, 2)), w.item(1, 2));
    EXPECT_EQ(b.GetUpperItem(w.node(3, 0)), w.item(2, 0));  // a gingerbread above
    EXPECT_EQ(b.GetUpperItem(w.node(0, 2)), nullptr);       // the top row
}

// --- generation ---

// Two columns of markers on a board of random cookies, a target left and room for two.
void GingerbreadLevel(BoardWorld& w, std::vector<int> markers = {0, 2}) {
    // Only cookies at first, so every gingerbread counted later was generated.
    w.Build({{"***", "***"}});
    // The target sits in slot 2, which is why the guard cases overwrite slot 2 or target2Left to
    // take it away.
    w.SetTarget(2, TARGET_TYPE::GINGERBREAD, 3);
    LevelLoader& l = w.loader();
    l.gingerbreadMarkers = std::move(markers);
    l.maxGingerbread = 2;
    // A single type with the only weight leaves nothing to the draw: each generated piece must be
    // GINGERBREAD_4.
    l.usingGingerbreads = {ITEM_TYPE::GINGERBREAD_4};
    l.gingerbreadWeight = {1};
}

TEST(Gingerbread, GeneratedOnMarkerColumnsOfTheBottomRow) {
    BoardWorld w(4);
    GingerbreadLevel(w);
    Board& b = w.board();
    // A chance may be skipped at random, but after two skips in a row the next one must make a
    // piece, so the longest run of skips is tracked.
    int skippedInARow = 0, mostSkipped = 0, made = 0;
    for (int chance = 0; chance < 40; ++chance) {
        b.generatingGingerbread = false;  // as a drag would
        if (b.GenerateGingerbread()) {
            ++made;
            skippedInARow = 0;
            // Making one starts the count of skipped chances over and uses up the chance until the
            // next drag.
            EXPECT_EQ(b.skipGingerbreadCount, 0);
            EXPECT_TRUE(b.generatingGingerbread);
        } else {
            mostSkipped = std::max(mostSkipped, ++skippedInARow);
        }
        // Stops at the maximum of two; from then on each call would refuse, and those refusals
        // would be counted as skips and break the bound below.
        if (Count(w, &Item::IsGingerbread) == 2) break;
    }
    EXPECT_LE(mostSkipped, 2);
    EXPECT_GE(made, 2);
    // Row 0 is the top row and has to stay free of them; the markers name columns, and the pieces
    // appear in row 1.
    EXPECT_EQ(Kinds(w)[0].find('g'), std::string::npos);
    for (int j : {0, 2}) {
        const Item* piece = w.item(1, j);
        EXPECT_EQ(piece->type, ITEM_TYPE::GINGERBREAD_4);
        EXPECT_EQ(piece->color, 4);
        EXPECT_EQ(piece->effect, BREAKER_EFFECT::NONE);
    }
    // Column 1 has no marker.
    EXPECT_FALSE(w.item(1, 1)->IsGingerbread());
    EXPECT_GE(w.Sounds("Sounds/gingerbread"), 1);

    // The board holds the most it may: no more chances are taken.
    b.generatingGingerbread = false;
    // With two skips already counted the coin flip can not refuse, which leaves the full board as
    // the reason.
    b.skipGingerbreadCount = 2;
    EXPECT_FALSE(b.GenerateGingerbread());
}

struct GenerateCase {
    const char* name;
    // Runs after GingerbreadLevel() and spoils one condition; a plain function pointer is enough
    // because the lambdas capture nothing.
    void (*setup)(BoardWorld&);
    bool made;
};

TEST(Gingerbread, GenerationGuards) {
    // The first case changes nothing and shows that the base level does generate, so each refusal
    // below comes from the one thing its setup changed.
    const GenerateCase cases[] = {
        {"everything allows it", [](BoardWorld&) {}, true},
        {"not a gingerbread level", [](BoardWorld& w) { w.SetTarget(2, TARGET_TYPE::COOKIE, 3, 1); }, false},
        {"targets met", [](BoardWorld& w) { w.board().target2Left = 0; }, false},
        {"one got away since the last drag", [](BoardWorld& w) { w.board().skipGenerateGingerbread = true; },
         false},
        {"already made since the last drag", [](BoardWorld& w) { w.board().generatingGingerbread = true; },
         false},
        {"the most on the board", [](BoardWorld& w) { w.loader().maxGingerbread = 0; }, false},
        {"no markers", [](BoardWorld& w) { w.loader().gingerbreadMarkers.clear(); }, false},
        {"a marker outside the board", [](BoardWorld& w) { w.loader().gingerbreadMarkers = {7}; }, false},
    };
    for (const GenerateCase& c : cases) {
        BoardWorld w;
        GingerbreadLevel(w);
        c.setup(w);
        // Two chances were already skipped: the coin flip can not be the reason.
        w.board().skipGingerbreadCount = 2;
        EXPECT_EQ(w.board().GenerateGingerbread(), c.made) << c.name;
        EXPECT_EQ(Count(w, &Item::IsGingerbread), c.made ? 1 : 0) << c.name;
    }
}

TEST(Gingerbread, AnEmptyMarkerCellGivesNoneUntilTheNextDrag) {
    BoardWorld w;
    // The marker column's bottom cell, (1,1), is the empty one.
    w.Build({{"***", "*0*"}});
    w.SetTarget(1, TARGET_TYPE::GINGERBREAD, 3);
    w.loader().gingerbreadMarkers = {1};
    w.loader().maxGingerbread = 2;
    Board& b = w.board();
    // Forces the chance to be taken, so the refusal comes from the empty cell and not from the
    // coin flip.
    b.skipGingerbreadCount = 2;
    EXPECT_FALSE(b.GenerateGingerbread());
    // The chance is spent although nothing was made: the flag blocks another try before the next
    // drag, and the skip count starts over from 0.
    EXPECT_TRUE(b.generatingGingerbread);
    EXPECT_EQ(b.skipGingerbreadCount, 0);
}

TEST(Gingerbread, ChangeToGingerbread) {
    BoardWorld w;
    // Under the gingerbread stands a cookie of colour 2, under the plain cookie a random one, and
    // under the chocolate a marshmallow.
    w.Build({{"g1C", "2*M"}});
    // A gingerbread right above: no second one under it.
    w.item(1, 0)->ChangeToGingerbread(ITEM_TYPE::GINGERBREAD_2);
    EXPECT_EQ(w.item(1, 0)->type, ITEM_TYPE::COOKIE_2);
    EXPECT_EQ(w.Sounds("Sounds/gingerbread"), 0);
    // A cookie, or anything else, under a movable cookie or a blocker becomes one.
    w.item(1, 1)->ChangeToGingerbread(ITEM_TYPE::GINGERBREAD_6);
    w.item(1, 2)->ChangeToGingerbread(ITEM_TYPE::GINGERBREAD_3);
    EXPECT_EQ(w.item(1, 1)->type, ITEM_TYPE::GINGERBREAD_6);
    EXPECT_EQ(w.item(1, 1)->color, 6);
    EXPECT_EQ(w.item(1, 2)->type, ITEM_TYPE::GINGERBREAD_3);
    EXPECT_EQ(w.item(1, 2)->effect, BREAKER_EFFECT::NONE);
    // Two for the two changes; the refused change in (1,0) made no sound.
    EXPECT_EQ(w.Sounds("Sounds/gingerbread"), 2);
    // Already one, or not a gingerbread type: nothing changes.
    w.item(0, 0)->ChangeToGingerbread(ITEM_TYPE::GINGERBREAD_5);
    EXPECT_EQ(w.item(0, 0)->type, ITEM_TYPE::GINGERBREAD_1);
    w.item(0, 1)->ChangeToGingerbread(ITEM_TYPE::COOKIE_3);
    EXPECT_EQ(w.item(0, 1)->type, ITEM_TYPE::COOKIE_1);
}

TEST(Gingerbread, ChangeSpriteAndTypeMakesAPlainCookie) {
    BoardWorld w;
    w.Build({{"gM"}});
    Item* piece = w.item(0, 0);
    // Set to the effect a gingerbread made by ChangeToGingerbread() has, so that the NORMAL
    // expected below must come from the change back.
    piece->effect = BREAKER_EFFECT::NONE;
    piece->ChangeSpriteAndType(5);
    EXPECT_EQ(piece->type, ITEM_TYPE::COOKIE_5);
    EXPECT_EQ(piece->color, 5);
    EXPECT_EQ(piece->effect, BREAKER_EFFECT::NORMAL);
    // Not a cookie colour: left alone.
    w.item(0, 1)->ChangeSpriteAndType(0);
    EXPECT_TRUE(w.item(0, 1)->IsMarshmallow());
}

// --- marshmallows ---

struct MarshmallowCase {
    const char* name;
    TARGET_TYPE type;
    // What the target still asks for, and how many may stand beyond that.
    int left, more;
    bool allowed;
};

// With two standing, one more is allowed when left + more is above 2: 1 + 1 = 2 refuses, while 2 +
// 1 = 3 and 0 + 3 = 3 allow it. Without a marshmallow target even 5 + 5 does not help.
TEST(Marshmallow, AllowedWhileFewerStandThanTheTargetAndTheExtra) {
    const MarshmallowCase cases[] = {
        {"no marshmallow target", TARGET_TYPE::COOKIE, 5, 5, false},
        {"as many as allowed", TARGET_TYPE::MARSHMALLOW, 1, 1, false},
        {"one more allowed", TARGET_TYPE::MARSHMALLOW, 2, 1, true},
        {"the extra alone", TARGET_TYPE::MARSHMALLOW, 0, 3, true},
        {"target met, no extra", TARGET_TYPE::MARSHMALLOW, 0, 0, false},
    };
    for (const MarshmallowCase& c : cases) {
        BoardWorld w;
        w.Build({{"MM**"}});  // two on the board
        w.SetTarget(3, c.type, c.left, 1);
        w.loader().marshmallowMoreThanTarget = c.more;
        EXPECT_EQ(w.board().MarshmallowOnBoard(), 2) << c.name;
        EXPECT_EQ(w.board().CheckGenerateMarshmallow(), c.allowed) << c.name;
    }
}

// Whether a refill adds one is left to chance, so several seeds are played: each may give at most
// one, and the total must be above 0 or the bound would hold without any ever appearing.
TEST(Marshmallow, AtMostOnePerRefill) {
    int total = 0;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        BoardWorld w(seed);
        Board& b = w.Build({{"000000", "000000", "000000"}});
        // Thirty wanted against eighteen empty cells, so the target can not be what keeps the
        // count at one.
        w.SetTarget(1, TARGET_TYPE::MARSHMALLOW, 30);
        b.GenerateNewItems(true, Vec3::Zero());
        const int made = Count(w, &Item::IsMarshmallow);
        EXPECT_LE(made, 1) << "seed " << seed;
        total += made;
        // The bottom row has no gap left, so the refill did fill cells and the low count is not
        // due to an idle call.
        EXPECT_EQ(Kinds(w)[2].find('.'), std::string::npos);
    }
    EXPECT_GT(total, 0);
}

// --- collectibles ---

struct CollectibleCase {
    const char* name;
    std::vector<std::string> rows;
    // Entry k becomes target slot k + 1.
    std::vector<std::pair<int, int>> slots;  // colour, left
    int maxOnBoard;
    std::vector<ITEM_TYPE> wanted;
};

// Each slot asks for its left count less the pieces of its colour already standing, one list entry
// per missing piece. With one N (colour 9) on the board, {9, 2} asks for one and {10, 1} for one.
// A board already holding the maximum asks for none.
TEST(Collectible, OnlyThoseStillMissingFromTheBoard) {
    using T = ITEM_TYPE;
    const CollectibleCase cases[] = {
        {"one of each colour missing", {"N**"}, {{9, 2}, {10, 1}}, 5, {T::COLLECTIBLE_9, T::COLLECTIBLE_10}},
        {"all on the board already", {"NA*"}, {{9, 1}, {10, 1}}, 5, {}},
        {"the board holds the most", {"N**"}, {{10, 2}}, 1, {}},
        {"no collectible target", {"***"}, {}, 5, {}},
        {"a colour that is no collectible asks for nothing",
         {"***"},
         {{0, 2}, {21, 1}, {11, 1}},
         5,
         {T::COLLECTIBLE_11}},
        {"two slots of one colour each ask",
         {"***"},
         {{10, 1}, {10, 2}},
         5,
         {T::COLLECTIBLE_10, T::COLLECTIBLE_10, T::COLLECTIBLE_10}},
    };
    for (const CollectibleCase& c : cases) {
        BoardWorld w;
        w.Build({c.rows});
        int slot = 1;
        for (auto [color, left] : c.slots) w.SetTarget(slot++, TARGET_TYPE::COLLECTIBLE, left, color);
        w.loader().collectibleMaxOnBoard = c.maxOnBoard;
        EXPECT_EQ(w.board().CheckGenerateCollectible(), c.wanted) << c.name;
    }
}

TEST(Collectible, CountsAndTypes) {
    BoardWorld w;
    Board& b = w.Build({{"NAN*B"}});
    // Colour 0 counts collectibles of every colour: N, A, N and B make 4, and the random cookie is
    // left out.
    EXPECT_EQ(b.CollectibleOnBoard(0), 4);
    EXPECT_EQ(b.CollectibleOnBoard(9), 2);
    EXPECT_EQ(b.CollectibleOnBoard(11), 1);
    EXPECT_EQ(b.CollectibleOnBoard(3), 0);
    // Both ends of the valid range, 1 and 20, and the values just outside it, which give NONE.
    const std::pair<int, ITEM_TYPE> colours[] = {{1, ITEM_TYPE::COLLECTIBLE_1},
                                                 {20, ITEM_TYPE::COLLECTIBLE_20},
                                                 {0, ITEM_TYPE::NONE},
                                                 {21, ITEM_TYPE::NONE},
                                                 {-1, ITEM_TYPE::NONE}};
    for (auto [colour, type] : colours) EXPECT_EQ(Board::ColorToCollectible(colour), type) << colour;
}

TEST(Collectible, TheRefillAddsOnlyWhatIsMissingAndOnlyInTheTopRow) {
    int made = 0;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        BoardWorld w(seed);
        // All eight cells are empty, so both rows are refilled and a collectible in the lower one
        // would show.
        Board& b = w.Build({{"0000", "0000"}});
        // One of colour 9 is wanted while five may stand, so the missing count is the limit and
        // not the board's maximum.
        w.SetTarget(1, TARGET_TYPE::COLLECTIBLE, 1, 9);
        w.loader().collectibleMaxOnBoard = 5;
        b.GenerateNewItems(true, Vec3::Zero());
        const int here = Count(w, &Item::IsCollectible);
        EXPECT_LE(here, 1) << "seed " << seed;
        EXPECT_EQ(Kinds(w)[1].find('c'), std::string::npos) << "seed " << seed;
        made += here;
    }
    // At least one seed must have produced a collectible, or the checks in the loop would have
    // proved nothing.
    EXPECT_GT(made, 0);
}

}  // namespace
}  // namespace st::test
