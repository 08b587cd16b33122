/*
 * Gives the rest of the game one way to handle boosters by type: reading and changing the stock,
 * and looking up names, pack prices, pack amounts and unlock levels. Stocks live in GameData and
 * prices in Configure; nothing is kept here. Adding and using a booster both read the stock and
 * then write it back through SaveBoosterStock, which holds the lower limit of zero. When the store
 * or the configuration does not exist, reads answer 0 and writes do nothing. A new booster type
 * needs a case in each switch, or it gets that switch's default.
 */
#include "game/progress/BoosterStock.h"

#include <algorithm>

#include "game/core/Configure.h"
#include "game/progress/GameData.h"

namespace st {

// A type without a counter reads as 0, the same as an empty stock, so callers cannot tell the two
// apart.
int BoosterStock(BOOSTER_TYPE type) {
    const GameData* d = GameData::instance;
    if (!d) return 0;
    switch (type) {
        case BOOSTER_TYPE::SINGLE_BREAKER:
            return d->GetSingleBreaker();
        case BOOSTER_TYPE::COLUMN_BREAKER:
            return d->GetColumnBreaker();
        case BOOSTER_TYPE::ROW_BREAKER:
            return d->GetRowBreaker();
        case BOOSTER_TYPE::RAINBOW_BREAKER:
            return d->GetRainbowBreaker();
        case BOOSTER_TYPE::OVEN_BREAKER:
            return d->GetOvenBreaker();
        case BOOSTER_TYPE::BEGIN_FIVE_MOVES:
            return d->GetBeginFiveMoves();
        case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER:
            return d->GetBeginRainbow();
        case BOOSTER_TYPE::BEGIN_BOMB_BREAKER:
            return d->GetBeginBombBreaker();
        default:
            return 0;
    }
}

void SaveBoosterStock(BOOSTER_TYPE type, int stock) {
    GameData* d = GameData::instance;
    if (!d) return;
    // Keeps a negative stock from being stored: a call with -3 saves 0.
    stock = std::max(stock, 0);
    switch (type) {
        case BOOSTER_TYPE::SINGLE_BREAKER:
            return d->SaveSingleBreaker(stock);
        case BOOSTER_TYPE::COLUMN_BREAKER:
            return d->SaveColumnBreaker(stock);
        case BOOSTER_TYPE::ROW_BREAKER:
            return d->SaveRowBreaker(stock);
        case BOOSTER_TYPE::RAINBOW_BREAKER:
            return d->SaveRainbowBreaker(stock);
        case BOOSTER_TYPE::OVEN_BREAKER:
            return d->SaveOvenBreaker(stock);
        case BOOSTER_TYPE::BEGIN_FIVE_MOVES:
            return d->SaveBeginFiveMoves(stock);
        case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER:
            return d->SaveBeginRainbow(stock);
        case BOOSTER_TYPE::BEGIN_BOMB_BREAKER:
            return d->SaveBeginBombBreaker(stock);
        default:
            return;
    }
}

// An amount of zero or less is ignored, so this cannot lower a stock. With 2 in stock, adding 3
// saves 5.
void AddBoosterStock(BOOSTER_TYPE type, int amount) {
    if (amount > 0) SaveBoosterStock(type, BoosterStock(type) + amount);
}

// Takes one booster and tells whether there was one to take, so the caller should apply the effect
// only on true. A stock of 1 becomes 0 and returns true; the next call returns false and writes
// nothing. Without a store the stock reads as 0, so the answer is false.
bool UseBoosterStock(BOOSTER_TYPE type) {
    const int stock = BoosterStock(type);
    if (stock < 1) return false;
    SaveBoosterStock(type, stock - 1);
    return true;
}

// Returns string literals, so the caller never frees them. An unlisted type gives "NONE", not
// null.
const char* BoosterTypeName(BOOSTER_TYPE type) {
    switch (type) {
        case BOOSTER_TYPE::SINGLE_BREAKER:
            return "SINGLE_BREAKER";
        case BOOSTER_TYPE::COLUMN_BREAKER:
            return "COLUMN_BREAKER";
        case BOOSTER_TYPE::ROW_BREAKER:
            return "ROW_BREAKER";
        case BOOSTER_TYPE::RAINBOW_BREAKER:
            return "RAINBOW_BREAKER";
        case BOOSTER_TYPE::OVEN_BREAKER:
            return "OVEN_BREAKER";
        case BOOSTER_TYPE::BEGIN_FIVE_MOVES:
            return "BEGIN_FIVE_MOVES";
        case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER:
            return "BEGIN_RAINBOW_BREAKER";
        case BOOSTER_TYPE::BEGIN_BOMB_BREAKER:
            return "BEGIN_BOMB_BREAKER";
        default:
            return "NONE";
    }
}

// The three boosters whose types start with BEGIN use numbered popups: 1 for five moves, 2 for
// rainbow, 3 for bomb. An unlisted type gives an empty string, so test for that before using the
// name.
const char* BoosterPopupName(BOOSTER_TYPE type) {
    switch (type) {
        case BOOSTER_TYPE::SINGLE_BREAKER:
            return "SingleBoosterPopup";
        case BOOSTER_TYPE::COLUMN_BREAKER:
            return "ColumnBoosterPopup";
        case BOOSTER_TYPE::ROW_BREAKER:
            return "RowBoosterPopup";
        case BOOSTER_TYPE::RAINBOW_BREAKER:
            return "RainbowBoosterPopup";
        case BOOSTER_TYPE::OVEN_BREAKER:
            return "OvenBoosterPopup";
        case BOOSTER_TYPE::BEGIN_FIVE_MOVES:
            return "BeginBooster1Popup";
        case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER:
            return "BeginBooster2Popup";
        case BOOSTER_TYPE::BEGIN_BOMB_BREAKER:
            return "BeginBooster3Popup";
        default:
            return "";
    }
}

// Price of pack 1 or pack 2 for a type. The result is also 0 for any other pack number, an
// unlisted type or a missing configuration, so a caller should not take 0 as a real price.
int BoosterPackPrice(BOOSTER_TYPE type, int pack) {
    const Configure* c = Configure::instance;
    if (!c || (pack != 1 && pack != 2)) return 0;
    // Other pack numbers have already returned, so false here means pack 2 exactly.
    const bool first = pack == 1;
    switch (type) {
        case BOOSTER_TYPE::SINGLE_BREAKER:
            return first ? c->singleBreakerCost1 : c->singleBreakerCost2;
        case BOOSTER_TYPE::COLUMN_BREAKER:
            return first ? c->columnBreakerCost1 : c->columnBreakerCost2;
        case BOOSTER_TYPE::ROW_BREAKER:
            return first ? c->rowBreakerCost1 : c->rowBreakerCost2;
        case BOOSTER_TYPE::RAINBOW_BREAKER:
            return first ? c->rainbowBreakerCost1 : c->rainbowBreakerCost2;
        case BOOSTER_TYPE::OVEN_BREAKER:
            return first ? c->ovenBreakerCost1 : c->ovenBreakerCost2;
        case BOOSTER_TYPE::BEGIN_FIVE_MOVES:
            return first ? c->beginFiveMovesCost1 : c->beginFiveMovesCost2;
        case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER:
            return first ? c->beginRainbowCost1 : c->beginRainbowCost2;
        case BOOSTER_TYPE::BEGIN_BOMB_BREAKER:
            return first ? c->beginBombBreakerCost1 : c->beginBombBreakerCost2;
        default:
            return 0;
    }
}

// The amount depends on the pack alone, not on the booster type, while the price depends on both.
// Packs other than 1 and 2 give 0.
int BoosterPackAmount(int pack) {
    const Configure* c = Configure::instance;
    if (!c) return 0;
    if (pack == 1) return c->package1Amount;
    if (pack == 2) return c->package2Amount;
    return 0;
}

// The levels are fixed here and not read from Configure. Row comes before column, at 12 and 15,
// unlike the case order in the other switches.
int BoosterUnlockLevel(BOOSTER_TYPE type) {
    switch (type) {
        case BOOSTER_TYPE::SINGLE_BREAKER:
            return 7;
        case BOOSTER_TYPE::ROW_BREAKER:
            return 12;
        case BOOSTER_TYPE::COLUMN_BREAKER:
            return 15;
        case BOOSTER_TYPE::RAINBOW_BREAKER:
            return 18;
        case BOOSTER_TYPE::OVEN_BREAKER:
            return 25;
        // The three BEGIN types also end up here, so 0 means this table sets no level for them.
        default:
            return 0;
    }
}

}  // namespace st
