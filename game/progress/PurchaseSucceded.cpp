// Granting a bought coin pack. The pack comes from the product the store
// reports, not from the button pressed last, so a purchase completed after a
// restart, or two purchases close together, each grant what was paid for.
#include <algorithm>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "game/audio/AudioManager.h"
#include "game/core/Configure.h"
#include "game/online/UserDataBackend.h"
#include "game/progress/GameData.h"
#include "game/progress/MapHooks.h"
#include "game/progress/ShopManager.h"
#include "game/services/GameAnalytics.h"

namespace st {

int Configure::PackOf(const std::string& productId) const {
    auto it = std::find(InAppIDs.begin(), InAppIDs.end(), productId);
    if (it == InAppIDs.end()) return 0;
    const int pack = int(it - InAppIDs.begin()) + 1;
    return pack <= 5 ? pack : 0;
}

int Configure::PackCoins(int pack) const {
    const int coins[] = {product1Coin, product2Coin, product3Coin, product4Coin, product5Coin};
    return pack >= 1 && pack <= 5 ? coins[pack - 1] : 0;
}

float Configure::PackPrice(int pack) const {
    const float prices[] = {product1Price, product2Price, product3Price, product4Price, product5Price};
    return pack >= 1 && pack <= 5 ? prices[pack - 1] : 0.0f;
}

bool Configure::PurchaseSucceded(const std::string& productId) {
    const int pack = PackOf(productId);
    if (pack == 0) {
        LogError("Purchase of " + productId + " is no coin pack of this game; nothing granted");
        return false;
    }
    GameData* data = GameData::instance;
    if (!data) return false;  // kept by the store until there is somewhere to put the coins
    data->SavePlayerCoin(data->GetPlayerCoin() + PackCoins(pack));
    if (ShopManager* shop = ShopManager::instance)
        shop->UpdateCoinAmountLabel();
    else
        MapHooks::RefreshCoins();
    if (AudioManager* audio = AudioManager::instance) audio->CoinAddAudio();

    Preferences& prefs = Prefs();
    prefs.SetInt(ads_Purchased, 1);
    const int count = prefs.GetInt(kInAppPurchaseCount, 0) + 1;
    const float value = prefs.GetFloat(kInAppPurchaseValue, 0.0f) + PackPrice(pack);
    prefs.SetInt(kInAppPurchaseCount, count);
    prefs.SetFloat(kInAppPurchaseValue, value);
    prefs.SaveIfDirty();
    purchaseCoinCount = 0;
    priceofPack = 0;
    otherData[kInAppPurchaseCount] = count;
    otherData[kInAppPurchaseValue] = value;
    if (data->backend) data->backend->SendUserOtherData("AdditionalData", otherData);
    GameAnalytics::PurchasedCount(count, value);
    return true;
}

}  // namespace st
