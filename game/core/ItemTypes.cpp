/*
 * Answers what an item type is and turns one type into a related one. The numeric layout of the
 * enum is written into one table built at compile time, and the questions about kind and colour
 * are lookups in it. A second set of tables, derived from the first, maps a cookie or breaker to
 * another member of its colour family. Values outside the tables are accepted and give neutral
 * answers, NONE or "?". The code holds only constants, so calls may come in any order.
 */
#include "game/core/ItemTypes.h"

#include <array>
#include <cmath>

namespace st::ItemTypes {

namespace {

// V and T convert between the enum and its number; T checks nothing, so callers must pass a number
// that names a type.
constexpr int V(ITEM_TYPE t) {
    return static_cast<int>(t);
}
constexpr ITEM_TYPE T(int v) {
    return static_cast<ITEM_TYPE>(v);
}

// What each value is, one row per type.
enum Kind : uint8_t {
    kNothing,
    kPlaceholder,
    kRainbow,
    kCookie,
    kColumn,
    kRow,
    kBomb,
    kX,
    kMarshmallow,
    kGingerbread,
    kChocolate,
    kRockCandy,
    kCollectible,
};

// The defaults describe NONE and every value MakeInfo leaves unset.
struct Info {
    Kind kind = kNothing;
    int color = 0;  // colour, layer count for chocolate, number for collectibles
};

// The row numbers must agree with the enum's values: a type inserted in the middle moves every
// later block, and the same offsets appear in FamilyMember and the OfColor, OfLayers and OfNumber
// functions.
constexpr std::array<Info, kItemTypeCount> MakeInfo() {
    std::array<Info, kItemTypeCount> t{};
    t[V(ITEM_TYPE::COOKIE_RAMDOM)] = {kPlaceholder, 0};
    t[V(ITEM_TYPE::GINGERBREAD_RANDOM)] = {kPlaceholder, 0};
    t[V(ITEM_TYPE::ROCK_CANDY_RANDOM)] = {kPlaceholder, 0};
    t[V(ITEM_TYPE::COOKIE_RAINBOW)] = {kRainbow, 0};
    t[V(ITEM_TYPE::MARSHMALLOW)] = {kMarshmallow, 0};
    for (int k = 1; k <= kColorCount; ++k) {
        // Each colour has four values in a row from 3 on. For k = 3 the base is 11: cookie 11,
        // column 12, row 13, bomb 14. The other blocks hold one value per colour: X breaker 50,
        // gingerbread 31, rock candy 44.
        int base = 3 + 4 * (k - 1);
        t[base] = {kCookie, k};
        t[base + 1] = {kColumn, k};
        t[base + 2] = {kRow, k};
        t[base + 3] = {kBomb, k};
        t[47 + k] = {kX, k};
        t[28 + k] = {kGingerbread, k};
        t[41 + k] = {kRockCandy, k};
        // Here k is a number of layers, not a colour; chocolate shares the loop because it also
        // has one value for each k.
        t[34 + k] = {kChocolate, k};
    }
    for (int n = 1; n <= 20; ++n) t[53 + n] = {kCollectible, n};
    return t;
}
constexpr auto kInfo = MakeInfo();

// Conversions over the 51 values 3..53 (the cookie families and what lies between them).
constexpr int kFirstConvertible = 3;
constexpr int kConvertibleCount = 51;
using Conversion = std::array<ITEM_TYPE, kConvertibleCount>;

// The reverse of MakeInfo for the cookie families: colour 3 and kBomb give 6 + 4 * 2 = 14. Kinds
// that are no family member give NONE.
constexpr ITEM_TYPE FamilyMember(int color, Kind kind) {
    switch (kind) {
        case kCookie:
            return T(3 + 4 * (color - 1));
        case kColumn:
            return T(4 + 4 * (color - 1));
        case kRow:
            return T(5 + 4 * (color - 1));
        case kBomb:
            return T(6 + 4 * (color - 1));
        case kX:
            return T(47 + color);
        default:
            return ITEM_TYPE::NONE;
    }
}

// Gingerbread and rock candy have a colour too, but are left out on purpose of the conversions:
// they have no breaker forms here, so converting one gives NONE.
constexpr bool InFamily(Kind k) {
    return k == kCookie || k == kColumn || k == kRow || k == kBomb || k == kX;
}

// Keeps the colour and replaces the kind. For kToBomb, COOKIE_3_COLUMN_BREAKER is value 12, so
// slot 9 holds FamilyMember(3, kBomb), value 14; the marshmallow at 27 gets NONE.
constexpr Conversion MakeConversion(Kind to) {
    Conversion c{};
    for (int i = 0; i < kConvertibleCount; ++i) {
        const Info& info = kInfo[kFirstConvertible + i];
        c[i] = InFamily(info.kind) ? FamilyMember(info.color, to) : ITEM_TYPE::NONE;
    }
    return c;
}
constexpr Conversion kToColumn = MakeConversion(kColumn);
constexpr Conversion kToRow = MakeConversion(kRow);
constexpr Conversion kToBomb = MakeConversion(kBomb);
constexpr Conversion kToX = MakeConversion(kX);
constexpr Conversion kToCookie = MakeConversion(kCookie);

// The rainbow (2) gives index -1 and the first collectible (54) gives 51, both outside the table,
// so they become NONE.
ITEM_TYPE Convert(const Conversion& table, ITEM_TYPE check) {
    int i = V(check) - kFirstConvertible;
    return (i >= 0 && i < kConvertibleCount) ? table[size_t(i)] : ITEM_TYPE::NONE;
}

// A number outside the enum reads as kNothing with colour 0 instead of indexing past the table.
Info Of(ITEM_TYPE type) {
    int v = V(type);
    return (v >= 0 && v < kItemTypeCount) ? kInfo[size_t(v)] : Info{};
}

// Slot 0 is a filler so that colour numbers, which start at 1, index directly.
constexpr std::array<std::string_view, 7> kColorNames = {"",       "blue", "green", "orange",
                                                         "purple", "red",  "yellow"};

}  // namespace

// True for the plain cookie only; its breakers have kinds of their own.
bool IsCookie(ITEM_TYPE type) {
    return Of(type).kind == kCookie;
}
bool IsCollectible(ITEM_TYPE type) {
    return Of(type).kind == kCollectible;
}
bool IsGingerbread(ITEM_TYPE type) {
    return Of(type).kind == kGingerbread;
}
bool IsMarshmallow(ITEM_TYPE type) {
    return Of(type).kind == kMarshmallow;
}
bool IsChocolate(ITEM_TYPE type) {
    return Of(type).kind == kChocolate;
}
bool IsRockCandy(ITEM_TYPE type) {
    return Of(type).kind == kRockCandy;
}
bool IsPlaceholder(ITEM_TYPE type) {
    return Of(type).kind == kPlaceholder;
}

// Also true for NONE and placeholders, so it does not tell whether there is an item at all.
bool Destroyable(ITEM_TYPE type) {
    return !IsCollectible(type);
}

bool Matchable(ITEM_TYPE type) {
    Info info = Of(type);
    switch (info.kind) {
        case kRainbow:
        case kMarshmallow:
        case kChocolate:
        case kRockCandy:
            return false;
        // Only reaching an exit removes a collectible, so a run of them would be
        // found again after every drop and the board would cascade for ever.
        case kCollectible:
            return false;
        // Cookies, breakers and gingerbread end here, but so do NONE and the placeholders: a true
        // result does not mean that an item is present.
        default:
            return true;
    }
}

bool Movable(ITEM_TYPE type) {
    Kind k = Of(type).kind;
    return k != kChocolate && k != kRockCandy;
}

// A cage holds even an item that could move by itself; only CAGE_1 counts as one.
bool Movable(ITEM_TYPE type, CAGE_TYPE cageOnNode) {
    return Movable(type) && cageOnNode != CAGE_TYPE::CAGE_1;
}

bool IsColumnBreaker(ITEM_TYPE check) {
    return Of(check).kind == kColumn;
}
bool IsRowBreaker(ITEM_TYPE check) {
    return Of(check).kind == kRow;
}
bool IsBombBreaker(ITEM_TYPE check) {
    return Of(check).kind == kBomb;
}
bool IsXBreaker(ITEM_TYPE check) {
    return Of(check).kind == kX;
}
// The rainbow is not counted, although it is a special cookie: it has no colour and no family to
// convert within.
bool IsBreaker(ITEM_TYPE check) {
    Kind k = Of(check).kind;
    return k == kColumn || k == kRow || k == kBomb || k == kX;
}

// Any member of a colour family will do as input, a plain cookie or another breaker; the other Get
// functions for a single kind work the same way.
ITEM_TYPE GetColumnBreaker(ITEM_TYPE check) {
    return Convert(kToColumn, check);
}
ITEM_TYPE GetRowBreaker(ITEM_TYPE check) {
    return Convert(kToRow, check);
}
ITEM_TYPE GetBombBreaker(ITEM_TYPE check) {
    return Convert(kToBomb, check);
}
ITEM_TYPE GetXBreaker(ITEM_TYPE check) {
    return Convert(kToX, check);
}
ITEM_TYPE GetCookie(ITEM_TYPE check) {
    return Convert(kToCookie, check);
}

// The longer axis decides: (0, 1) gives a column breaker, (1, 0) a row breaker. A tie, the zero
// vector included, gives the column one, and z plays no part.
ITEM_TYPE GetColRowBreaker(ITEM_TYPE check, Vec3 direction) {
    return std::fabs(direction.x) <= std::fabs(direction.y) ? GetColumnBreaker(check) : GetRowBreaker(check);
}

int Color(ITEM_TYPE type) {
    Info info = Of(type);
    // Chocolate keeps its layer count in the colour field, which must not pass for a colour. A
    // collectible returns its number.
    return info.kind == kChocolate ? 0 : info.color;
}

std::string_view ColorName(int color) {
    return (color >= 1 && color <= kColorCount) ? kColorNames[size_t(color)] : std::string_view();
}

// Builds a type from its number, as the three functions for gingerbread, rock candy and chocolate
// do; numbers outside the range give NONE, so T never gets a bad value.
ITEM_TYPE CookieOfColor(int color) {
    return (color >= 1 && color <= kColorCount) ? FamilyMember(color, kCookie) : ITEM_TYPE::NONE;
}
ITEM_TYPE GingerbreadOfColor(int color) {
    return (color >= 1 && color <= kColorCount) ? T(28 + color) : ITEM_TYPE::NONE;
}
ITEM_TYPE RockCandyOfColor(int color) {
    return (color >= 1 && color <= kColorCount) ? T(41 + color) : ITEM_TYPE::NONE;
}
ITEM_TYPE ChocolateOfLayers(int layers) {
    return (layers >= 1 && layers <= 6) ? T(34 + layers) : ITEM_TYPE::NONE;
}
// Numbers 1 to 20 map to values 54 to 73.
ITEM_TYPE CollectibleOfNumber(int number) {
    return (number >= 1 && number <= 20) ? T(53 + number) : ITEM_TYPE::NONE;
}

std::string_view EnumName(ITEM_TYPE type) {
    // Indexed by the enum's value, so the order must follow the enum exactly. Too many names fail
    // to compile, but a missing one would only leave an empty name at the end and shift those
    // after the gap.
    static constexpr std::array<std::string_view, kItemTypeCount> kNames = {
        "NONE",
        "COOKIE_RAMDOM",
        "COOKIE_RAINBOW",
        "COOKIE_1",
        "COOKIE_1_COLUMN_BREAKER",
        "COOKIE_1_ROW_BREAKER",
        "COOKIE_1_BOMB_BREAKER",
        "COOKIE_2",
        "COOKIE_2_COLUMN_BREAKER",
        "COOKIE_2_ROW_BREAKER",
        "COOKIE_2_BOMB_BREAKER",
        "COOKIE_3",
        "COOKIE_3_COLUMN_BREAKER",
        "COOKIE_3_ROW_BREAKER",
        "COOKIE_3_BOMB_BREAKER",
        "COOKIE_4",
        "COOKIE_4_COLUMN_BREAKER",
        "COOKIE_4_ROW_BREAKER",
        "COOKIE_4_BOMB_BREAKER",
        "COOKIE_5",
        "COOKIE_5_COLUMN_BREAKER",
        "COOKIE_5_ROW_BREAKER",
        "COOKIE_5_BOMB_BREAKER",
        "COOKIE_6",
        "COOKIE_6_COLUMN_BREAKER",
        "COOKIE_6_ROW_BREAKER",
        "COOKIE_6_BOMB_BREAKER",
        "MARSHMALLOW",
        "GINGERBREAD_RANDOM",
        "GINGERBREAD_1",
        "GINGERBREAD_2",
        "GINGERBREAD_3",
        "GINGERBREAD_4",
        "GINGERBREAD_5",
        "GINGERBREAD_6",
        "CHOCOLATE_1_LAYER",
        "CHOCOLATE_2_LAYER",
        "CHOCOLATE_3_LAYER",
        "CHOCOLATE_4_LAYER",
        "CHOCOLATE_5_LAYER",
        "CHOCOLATE_6_LAYER",
        "ROCK_CANDY_RANDOM",
        "ROCK_CANDY_1",
        "ROCK_CANDY_2",
        "ROCK_CANDY_3",
        "ROCK_CANDY_4",
        "ROCK_CANDY_5",
        "ROCK_CANDY_6",
        "COOKIE_1_X_BREAKER",
        "COOKIE_2_X_BREAKER",
        "COOKIE_3_X_BREAKER",
        "COOKIE_4_X_BREAKER",
        "COOKIE_5_X_BREAKER",
        "COOKIE_6_X_BREAKER",
        "COLLECTIBLE_1",
        "COLLECTIBLE_2",
        "COLLECTIBLE_3",
        "COLLECTIBLE_4",
        "COLLECTIBLE_5",
        "COLLECTIBLE_6",
        "COLLECTIBLE_7",
        "COLLECTIBLE_8",
        "COLLECTIBLE_9",
        "COLLECTIBLE_10",
        "COLLECTIBLE_11",
        "COLLECTIBLE_12",
        "COLLECTIBLE_13",
        "COLLECTIBLE_14",
        "COLLECTIBLE_15",
        "COLLECTIBLE_16",
        "COLLECTIBLE_17",
        "COLLECTIBLE_18",
        "COLLECTIBLE_19",
        "COLLECTIBLE_20",
    };
    int v = V(type);
    return (v >= 0 && v < kItemTypeCount) ? kNames[size_t(v)] : std::string_view("?");
}

}  // namespace st::ItemTypes
