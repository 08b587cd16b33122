#pragma once
// What the eight boosters have in common: their stock in the player data store,
// their names, their pack prices and the purchase popup that sells each.
#include <string>

#include "game/core/Types.h"

namespace st {

// The stock of `type`; 0 without a player data store or for NONE.
int BoosterStock(BOOSTER_TYPE type);
// Stores a new stock (never below 0); nothing without a store or for NONE.
void SaveBoosterStock(BOOSTER_TYPE type, int stock);
// Adds `amount` to the stock.
void AddBoosterStock(BOOSTER_TYPE type, int amount);
// Takes one from the stock; false, with nothing changed, when the stock is 0.
bool UseBoosterStock(BOOSTER_TYPE type);

// "SINGLE_BREAKER" and so on: the names analytics and logs use.
const char* BoosterTypeName(BOOSTER_TYPE type);
// The purchase popup's resource name, "SingleBoosterPopup"; empty for NONE.
const char* BoosterPopupName(BOOSTER_TYPE type);
// The price of pack 1 or 2 from the configuration; 0 for any other pack or type.
int BoosterPackPrice(BOOSTER_TYPE type, int pack);
// How many boosters pack 1 or 2 holds; 0 for any other pack.
int BoosterPackAmount(int pack);
// The opened level from which an in-game booster may be used; 0 for the begin boosters.
int BoosterUnlockLevel(BOOSTER_TYPE type);

}  // namespace st
