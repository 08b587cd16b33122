#pragma once
// What a piece type is and what it can become. These look only at the type, so
// the board's Item forwards its own predicates here (Item::IsCookie() is
// ItemTypes::IsCookie(type)), and Item's type-argument helpers are these.
//
// The conversions accept every member of a cookie family (the plain cookie and
// its column, row, bomb and X breakers) and give NONE for anything else.
#include <string_view>

#include "engine/Math.h"
#include "game/core/Types.h"

namespace st::ItemTypes {

// --- what a type is ---
bool IsCookie(ITEM_TYPE type);  // plain cookies only
bool IsCollectible(ITEM_TYPE type);
bool IsGingerbread(ITEM_TYPE type);  // not the GINGERBREAD_RANDOM placeholder
bool IsMarshmallow(ITEM_TYPE type);
bool IsChocolate(ITEM_TYPE type);
bool IsRockCandy(ITEM_TYPE type);    // not the ROCK_CANDY_RANDOM placeholder
bool IsPlaceholder(ITEM_TYPE type);  // COOKIE_RAMDOM, GINGERBREAD_RANDOM, ROCK_CANDY_RANDOM
bool Destroyable(ITEM_TYPE type);
// Collectibles 10..20 match (with the same number only); the first nine do not.
bool Matchable(ITEM_TYPE type);
// By type alone; a piece under a CAGE_1 never moves, see the two-argument form.
bool Movable(ITEM_TYPE type);
bool Movable(ITEM_TYPE type, CAGE_TYPE cageOnNode);

// --- breakers ---
bool IsColumnBreaker(ITEM_TYPE check);
bool IsRowBreaker(ITEM_TYPE check);
bool IsBombBreaker(ITEM_TYPE check);
bool IsXBreaker(ITEM_TYPE check);
bool IsBreaker(ITEM_TYPE check);  // the 24 coloured breakers; the rainbow piece is none

// --- within a cookie family ---
ITEM_TYPE GetColumnBreaker(ITEM_TYPE check);
ITEM_TYPE GetRowBreaker(ITEM_TYPE check);
ITEM_TYPE GetBombBreaker(ITEM_TYPE check);
ITEM_TYPE GetXBreaker(ITEM_TYPE check);
ITEM_TYPE GetCookie(ITEM_TYPE check);
// A vertical or diagonal swipe (|x| <= |y|) makes a column breaker, else a row breaker.
ITEM_TYPE GetColRowBreaker(ITEM_TYPE check, Vec3 direction);

// --- colours ---
// The `color` a piece of this type carries: k for the cookie family, gingerbread
// and rock candy of colour k, n for collectible n, 0 for everything else.
int Color(ITEM_TYPE type);
// "blue" .. "yellow" for 1..6; empty for anything else.
std::string_view ColorName(int color);
// The type of the given colour (1..6) or number; NONE when out of range.
ITEM_TYPE CookieOfColor(int color);
ITEM_TYPE GingerbreadOfColor(int color);
ITEM_TYPE RockCandyOfColor(int color);
ITEM_TYPE ChocolateOfLayers(int layers);    // 1..6
ITEM_TYPE CollectibleOfNumber(int number);  // 1..20

// The enumerator's own name ("COOKIE_2_ROW_BREAKER"), for log lines; "?" when out of range.
std::string_view EnumName(ITEM_TYPE type);

}  // namespace st::ItemTypes
