// The target arithmetic on its own: which slot a counted piece goes to, and
// what the slots still need. The board-level counting is in TargetsTest.
#include <gtest/gtest.h>

#include "game/board/BoardRules.h"
#include "tests/support/CaseName.h"

namespace st::test {
namespace {

using G = TARGET_TYPE;

// One row of the table below. Entry k of `left` belongs to entry k of `slots`, so the two lists
// are read side by side.
struct SlotCase {
    const char* name;
    TargetSlots slots;
    // The running count, not the amount asked for: a slot set up with 3 is closed once its entry
    // here is 0.
    TargetAmounts left;
    TARGET_TYPE type;
    // For a collectible this is its number, matched the way a cookie's colour is; the bomb breaker
    // finds its slot whatever stands here.
    int color;
    int slot;  // -1: counts nowhere
};

class CountingSlots : public ::testing::TestWithParam<SlotCase> {};

// With two slots for colour 2 and {0, 3, 0, 0} left, slot 0 needs nothing more, so the piece goes
// to slot 1. A piece with no open slot of its kind and colour gives -1.
TEST_P(CountingSlots, GoToTheFirstOpenSlotOfTheirKind) {
    const SlotCase& c = GetParam();
    EXPECT_EQ(CountingSlot(c.slots, c.left, c.type, c.color), c.slot) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CountingSlots,
    ::testing::Values(
        SlotCase{"the first slot of the kind",
                 {{{G::COOKIE, 3, 2}, {G::COOKIE, 3, 2}}},
                 {3, 3, 0, 0},
                 G::COOKIE,
                 2,
                 0},
        SlotCase{"a met slot passes to the next",
                 {{{G::COOKIE, 3, 2}, {G::COOKIE, 3, 2}}},
                 {0, 3, 0, 0},
                 G::COOKIE,
                 2,
                 1},
        SlotCase{"a cookie of another colour", {{{G::COOKIE, 3, 2}}}, {3, 0, 0, 0}, G::COOKIE, 4, -1},
        SlotCase{"the slot of its own colour",
                 {{{G::COOKIE, 3, 2}, {G::COOKIE, 3, 4}}},
                 {3, 3, 0, 0},
                 G::COOKIE,
                 4,
                 1},
        SlotCase{"collectibles match their number",
                 {{{G::COLLECTIBLE, 2, 9}, {G::COLLECTIBLE, 2, 3}}},
                 {2, 2, 0, 0},
                 G::COLLECTIBLE,
                 3,
                 1},
        SlotCase{"breakers ignore colour",
                 {{{G::WAFFLE, 2}, {G::BOMB_BREAKER, 1, 0}}},
                 {2, 1, 0, 0},
                 G::BOMB_BREAKER,
                 5,
                 1},
        SlotCase{"every slot met", {{{G::CAGE, 1}}}, {0, 0, 0, 0}, G::CAGE, 0, -1},
        SlotCase{"score slots never count", {{{G::SCORE, 0}}}, {5, 0, 0, 0}, G::SCORE, 0, -1},
        SlotCase{"nothing to count", {{{G::NONE, 0}}}, {5, 0, 0, 0}, G::NONE, 0, -1}),
    CaseName());

TEST(TargetSlots, WhatTheSlotsOfAKindStillNeed) {
    const TargetSlots slots = {{{G::GINGERBREAD, 4}, {G::COOKIE, 5, 1}, {G::GINGERBREAD, 2}, {}}};
    const TargetAmounts left = {3, 5, 2, 0};
    // Slots 0 and 2 add up, 3 + 2 = 5; the cookie slot between them is left out.
    EXPECT_EQ(LeftOfType(slots, left, G::GINGERBREAD), 5);
    EXPECT_TRUE(HasTargetType(slots, G::COOKIE));
    EXPECT_FALSE(HasTargetType(slots, G::CAGE));
    EXPECT_FALSE(AllTargetsMet(left));
    // An overshot slot, here at -1, counts as met just like one at exactly 0.
    EXPECT_TRUE(AllTargetsMet({0, -1, 0, 0}));
}

}  // namespace
}  // namespace st::test
