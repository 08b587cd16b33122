/*
 * Checks the numbering of the game's pieces and the names that map files use for them. The tests
 * restate the value ranges as plain arithmetic and compare every value with the predicates and
 * conversions, so a wrong table entry shows up against an independent rule. Values outside the
 * enumeration are included to fix what unknown input gives. The last tests tie names, values and
 * tile-set ids together, so renumbering a piece breaks several of them at once.
 */
#include "game/core/ItemTypes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/TileNames.h"

namespace st {
namespace {

using namespace ItemTypes;

// A plain cast, so the loops can also pass numbers that name no piece, such as -2 or 80.
ITEM_TYPE T(int v) {
    return static_cast<ITEM_TYPE>(v);
}
int V(ITEM_TYPE t) {
    return static_cast<int>(t);
}

// The value ranges every type is defined by, written out independently of the tables.
bool InFamily(int v) {
    // Values 3..26 hold six colours with four kinds each, and 48..53 hold the X breakers, one for
    // each colour. These are the values that can be converted into one another.
    return (v >= 3 && v <= 26) || (v >= 48 && v <= 53);
}
int FamilyColor(int v) {
    // Only meaningful when InFamily holds. In the first block four neighbouring values share a
    // colour: 3..6 give 1, and 26 gives 23 / 4 + 1 = 6. In the second block 50 gives 3.
    return v >= 48 ? v - 47 : (v - 3) / 4 + 1;
}

TEST(ItemTypesTest, PredicatesFollowTheValueRanges) {
    // Every value, plus a few outside the enumeration: nothing answers for those.
    for (int v = -2; v <= 80; ++v) {
        SCOPED_TRACE(v);
        const ITEM_TYPE t = T(v);
        const bool valid = v >= 0 && v <= 73;
        // The remainder of the offset from 3 picks the kind: 0 plain cookie, 1 column breaker, 2
        // row breaker, 3 bomb breaker. Value 21 has offset 18 and remainder 2, so it is a row
        // breaker.
        const bool cookie = v >= 3 && v <= 26 && (v - 3) % 4 == 0;
        const bool column = v >= 3 && v <= 26 && (v - 3) % 4 == 1;
        const bool row = v >= 3 && v <= 26 && (v - 3) % 4 == 2;
        const bool bomb = v >= 3 && v <= 26 && (v - 3) % 4 == 3;
        const bool x = v >= 48 && v <= 53;
        const bool collectible = v >= 54 && v <= 73;
        const bool chocolate = v >= 35 && v <= 40;
        const bool rock = v >= 42 && v <= 47;
        EXPECT_EQ(IsCookie(t), cookie);
        EXPECT_EQ(IsColumnBreaker(t), column);
        EXPECT_EQ(IsRowBreaker(t), row);
        EXPECT_EQ(IsBombBreaker(t), bomb);
        EXPECT_EQ(IsXBreaker(t), x);
        EXPECT_EQ(IsBreaker(t), column || row || bomb || x);
        EXPECT_EQ(IsCollectible(t), collectible);
        EXPECT_EQ(IsGingerbread(t), v >= 29 && v <= 34);
        EXPECT_EQ(IsMarshmallow(t), v == 27);
        EXPECT_EQ(IsChocolate(t), chocolate);
        EXPECT_EQ(IsRockCandy(t), rock);
        EXPECT_EQ(IsPlaceholder(t), v == 1 || v == 28 || v == 41);
        // The rules below are checked only for real values; what they answer outside 0..73 is left
        // open here.
        if (!valid) continue;
        EXPECT_EQ(Destroyable(t), !collectible);
        // Stated by exclusion, so NONE, the placeholders and gingerbread all count as matchable.
        // Callers that mean a real piece have to rule out the first two themselves.
        EXPECT_EQ(Matchable(t), !(v == 2 || v == 27 || chocolate || rock || collectible));
        EXPECT_EQ(Movable(t), !(chocolate || rock));
        // A cage holds even a piece that could otherwise move, while passing NONE for the cage
        // must equal leaving the argument out.
        EXPECT_FALSE(Movable(t, CAGE_TYPE::CAGE_1));
        EXPECT_EQ(Movable(t, CAGE_TYPE::NONE), Movable(t));
    }
}

TEST(ItemTypesTest, ConversionsStayWithinTheCookieFamily) {
    for (int v = -2; v <= 80; ++v) {
        SCOPED_TRACE(v);
        const ITEM_TYPE t = T(v);
        // A piece outside the family has no counterpart, so each conversion gives NONE instead of
        // a guess. The continue also keeps FamilyColor from being asked about values it does not
        // cover.
        if (!InFamily(v)) {
            EXPECT_EQ(GetCookie(t), ITEM_TYPE::NONE);
            EXPECT_EQ(GetColumnBreaker(t), ITEM_TYPE::NONE);
            EXPECT_EQ(GetRowBreaker(t), ITEM_TYPE::NONE);
            EXPECT_EQ(GetBombBreaker(t), ITEM_TYPE::NONE);
            EXPECT_EQ(GetXBreaker(t), ITEM_TYPE::NONE);
            continue;
        }
        const int k = FamilyColor(v);
        // For colour 5 the four kinds are 19, 20, 21 and 22, and the X breaker is 52. Any member
        // of a colour must lead to the same five values, itself included.
        EXPECT_EQ(V(GetCookie(t)), 3 + 4 * (k - 1));
        EXPECT_EQ(V(GetColumnBreaker(t)), 4 + 4 * (k - 1));
        EXPECT_EQ(V(GetRowBreaker(t)), 5 + 4 * (k - 1));
        EXPECT_EQ(V(GetBombBreaker(t)), 6 + 4 * (k - 1));
        EXPECT_EQ(V(GetXBreaker(t)), 47 + k);
        EXPECT_EQ(ItemTypes::Color(t), k);
    }
}

TEST(ItemTypesTest, EdgeCases) {
    EXPECT_FALSE(IsCookie(ITEM_TYPE::COOKIE_2_ROW_BREAKER));
    EXPECT_EQ(GetCookie(ITEM_TYPE::COOKIE_2_ROW_BREAKER), ITEM_TYPE::COOKIE_2);
    EXPECT_EQ(GetBombBreaker(ITEM_TYPE::COOKIE_3_ROW_BREAKER), ITEM_TYPE::COOKIE_3_BOMB_BREAKER);
    // The rainbow has no colour, so there is no bomb breaker it could turn into.
    EXPECT_EQ(GetBombBreaker(ITEM_TYPE::COOKIE_RAINBOW), ITEM_TYPE::NONE);
    EXPECT_EQ(GetRowBreaker(ITEM_TYPE::GINGERBREAD_3), ITEM_TYPE::NONE);
    EXPECT_EQ(GetCookie(ITEM_TYPE::COLLECTIBLE_4), ITEM_TYPE::NONE);
    EXPECT_EQ(GetCookie(ITEM_TYPE::COOKIE_RAMDOM), ITEM_TYPE::NONE);
    EXPECT_FALSE(IsBreaker(ITEM_TYPE::COOKIE_RAINBOW));
    // No collectible makes a run: none could be destroyed, so the run would stay for ever.
    EXPECT_FALSE(Matchable(ITEM_TYPE::COLLECTIBLE_9));
    EXPECT_FALSE(Matchable(ITEM_TYPE::COLLECTIBLE_10));
    EXPECT_FALSE(Destroyable(ITEM_TYPE::COLLECTIBLE_9));
    EXPECT_FALSE(Destroyable(ITEM_TYPE::COLLECTIBLE_10));
    EXPECT_FALSE(IsGingerbread(ITEM_TYPE::GINGERBREAD_RANDOM));
    EXPECT_FALSE(IsRockCandy(ITEM_TYPE::ROCK_CANDY_RANDOM));
    EXPECT_TRUE(Movable(ITEM_TYPE::MARSHMALLOW));
    EXPECT_TRUE(Movable(ITEM_TYPE::COLLECTIBLE_1));
    EXPECT_FALSE(Movable(ITEM_TYPE::COOKIE_1, CAGE_TYPE::CAGE_1));
}

TEST(ItemTypesTest, ColRowBreakerByTheSwipeAxis) {
    struct Case {
        Vec3 direction;
        ITEM_TYPE expected;
    };
    // A row breaker needs the horizontal part to be strictly larger in magnitude. A tie gives a
    // column breaker, and so does the zero vector, where both parts are 0.
    const Case cases[] = {
        {{1, 1, 0}, ITEM_TYPE::COOKIE_5_COLUMN_BREAKER},  // equal magnitudes count as vertical
        {{1, 0.5f, 0}, ITEM_TYPE::COOKIE_5_ROW_BREAKER}, {{0, -1, 0}, ITEM_TYPE::COOKIE_5_COLUMN_BREAKER},
        {{-1, 0, 0}, ITEM_TYPE::COOKIE_5_ROW_BREAKER},   {{0, 0, 0}, ITEM_TYPE::COOKIE_5_COLUMN_BREAKER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction.x) + "," + std::to_string(c.direction.y));
        EXPECT_EQ(GetColRowBreaker(ITEM_TYPE::COOKIE_5, c.direction), c.expected);
        // The piece only supplies the colour, so starting from an X breaker gives the same result
        // as starting from the cookie.
        EXPECT_EQ(GetColRowBreaker(ITEM_TYPE::COOKIE_5_X_BREAKER, c.direction), c.expected);
    }
    EXPECT_EQ(GetColRowBreaker(ITEM_TYPE::MARSHMALLOW, {1, 0, 0}), ITEM_TYPE::NONE);
}

TEST(ItemTypesTest, ColoursOfPieces) {
    EXPECT_EQ(ItemTypes::Color(ITEM_TYPE::GINGERBREAD_4), 4);
    EXPECT_EQ(ItemTypes::Color(ITEM_TYPE::ROCK_CANDY_6), 6);
    // For a collectible this is its number, so the result can go beyond 6 and must not be used
    // unchecked as a cookie colour.
    EXPECT_EQ(ItemTypes::Color(ITEM_TYPE::COLLECTIBLE_17), 17);
    EXPECT_EQ(ItemTypes::Color(ITEM_TYPE::CHOCOLATE_5_LAYER), 0);
    EXPECT_EQ(ItemTypes::Color(ITEM_TYPE::MARSHMALLOW), 0);
    EXPECT_EQ(ItemTypes::Color(ITEM_TYPE::COOKIE_RAINBOW), 0);
    EXPECT_EQ(ItemTypes::Color(ITEM_TYPE::COOKIE_RAMDOM), 0);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(ItemTypes::Color(CookieOfColor(k)), k);
        EXPECT_EQ(ItemTypes::Color(GingerbreadOfColor(k)), k);
        EXPECT_EQ(ItemTypes::Color(RockCandyOfColor(k)), k);
    }
    EXPECT_EQ(ChocolateOfLayers(6), ITEM_TYPE::CHOCOLATE_6_LAYER);
    EXPECT_EQ(CollectibleOfNumber(20), ITEM_TYPE::COLLECTIBLE_20);
    // 0 and 7 lie on either side of the colour range; the factories answer NONE and the name is
    // empty.
    for (int bad : {0, 7, -1}) {
        EXPECT_EQ(CookieOfColor(bad), ITEM_TYPE::NONE);
        EXPECT_EQ(GingerbreadOfColor(bad), ITEM_TYPE::NONE);
        EXPECT_TRUE(ColorName(bad).empty());
    }
    EXPECT_EQ(CollectibleOfNumber(21), ITEM_TYPE::NONE);
    EXPECT_EQ(ColorName(4), "purple");
    EXPECT_EQ(EnumName(ITEM_TYPE::COOKIE_2_ROW_BREAKER), "COOKIE_2_ROW_BREAKER");
    EXPECT_EQ(EnumName(ITEM_TYPE::COLLECTIBLE_20), "COLLECTIBLE_20");
}

TEST(TileNamesTest, EveryPieceNameRoundTrips) {
    std::set<std::string> seen;
    // Starts at 1 because NONE has an empty name, as the end of this test checks. The insert fails
    // on a repeated name, which would make the reverse lookup ambiguous.
    for (int v = 1; v <= 73; ++v) {
        const std::string name(TileNames::ItemName(T(v)));
        SCOPED_TRACE(name);
        EXPECT_TRUE(seen.insert(name).second);
        EXPECT_EQ(TileNames::ItemTypeOf(name), T(v));
    }
    struct Case {
        const char* name;
        ITEM_TYPE type;
    };
    // Names are matched exactly and by case, so "Blue" finds nothing. A layer name such as
    // "light_tile" is not a piece either, and both give NONE, not an error.
    const Case cases[] = {
        {"random_item", ITEM_TYPE::COOKIE_RAMDOM},
        {"rainbow", ITEM_TYPE::COOKIE_RAINBOW},
        {"orange", ITEM_TYPE::COOKIE_3},
        {"yellow_bomb_breaker", ITEM_TYPE::COOKIE_6_BOMB_BREAKER},
        {"red_x_breaker", ITEM_TYPE::COOKIE_5_X_BREAKER},
        {"generic_gingerbread", ITEM_TYPE::GINGERBREAD_RANDOM},
        {"purple_gingerbread", ITEM_TYPE::GINGERBREAD_4},
        {"chocolate_6", ITEM_TYPE::CHOCOLATE_6_LAYER},
        {"generic_rock_candy", ITEM_TYPE::ROCK_CANDY_RANDOM},
        {"green_rock_candy", ITEM_TYPE::ROCK_CANDY_2},
        {"collectible_20", ITEM_TYPE::COLLECTIBLE_20},
        {"light_tile", ITEM_TYPE::NONE},
        {"", ITEM_TYPE::NONE},
        {"Blue", ITEM_TYPE::NONE},
    };
    for (const Case& c : cases) EXPECT_EQ(TileNames::ItemTypeOf(c.name), c.type) << c.name;
    EXPECT_TRUE(TileNames::ItemName(ITEM_TYPE::NONE).empty());
}

TEST(TileNamesTest, LayerNames) {
    // NONE is also the answer for an unknown name, as "blue" shows below, so the result alone
    // cannot tell an empty tile from a misspelt one.
    EXPECT_EQ(TileNames::TileTypeOf("none_tile"), TILE_TYPE::NONE);
    EXPECT_EQ(TileNames::TileTypeOf("pass_through_tile"), TILE_TYPE::PASS_THROUGH);
    EXPECT_EQ(TileNames::TileTypeOf("light_tile"), TILE_TYPE::LIGHT_TILE);
    EXPECT_EQ(TileNames::TileTypeOf("dark_tile"), TILE_TYPE::DARD_TILE);
    EXPECT_EQ(TileNames::TileTypeOf("blue"), TILE_TYPE::NONE);
    EXPECT_EQ(TileNames::WaffleTypeOf("waffle_3"), WAFFLE_TYPE::WAFFLE_3);
    EXPECT_EQ(TileNames::WaffleTypeOf("waffle_4"), WAFFLE_TYPE::NONE);
    EXPECT_EQ(TileNames::CageTypeOf("cage_1"), CAGE_TYPE::CAGE_1);
    EXPECT_EQ(TileNames::CageTypeOf("cage_2"), CAGE_TYPE::NONE);
}

TEST(TileNamesTest, BaseNameOfAPicture) {
    EXPECT_EQ(TileNames::BaseName("../tiles/light_tile.png"), "light_tile");
    // The folder part goes first and the rest is cut at its first dot. The dot in "a.b" therefore
    // does no harm, and both ".x" and ".png" are dropped.
    EXPECT_EQ(TileNames::BaseName("a.b/waffle_2.x.png"), "waffle_2");
    EXPECT_EQ(TileNames::BaseName("blue"), "blue");
    EXPECT_EQ(TileNames::BaseName("dir/"), "");
}

TEST(TileNamesTest, SharedTileSetHasEveryNameOnce) {
    const auto set = TileNames::TileSet();
    // Eight layer names at 0..7 and 73 pieces make 81. The size check is fatal because fixed
    // positions are read below.
    ASSERT_EQ(set.size(), 81u);
    std::set<std::string_view> unique(set.begin(), set.end());
    EXPECT_EQ(unique.size(), set.size());
    EXPECT_EQ(set[0], "none_tile");
    EXPECT_EQ(set[3], "dark_tile");
    EXPECT_EQ(set[7], "cage_1");
    // Piece ids follow the piece values, so the tile set reads in the same order.
    for (int v = 1; v <= 73; ++v) EXPECT_EQ(set[size_t(v + 7)], TileNames::ItemName(T(v)));
    // An id is the position in the set; an unknown name gives -1, which must not be used as an
    // index.
    EXPECT_EQ(TileNames::IdOf("collectible_20"), 80);
    EXPECT_EQ(TileNames::IdOf("nothing"), -1);
}

}  // namespace
}  // namespace st
