/*
 * Plays the shop against a whole simulated game: a test opens a popup, presses a pack's button,
 * lets game time run, then reads coins, preferences and dialogs. A purchase goes from the shop to
 * the local store's confirmation dialog and comes back later as a grant or a failure message, so
 * results are read only after time has passed. The fixture gets the store running and has the
 * dialog answer yes before each test starts. A restart brings a fresh platform, so a test that
 * restarts and then buys has to set those answers again.
 */
#include "game/progress/ShopManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "game/core/PrefKeys.h"
#include "game/progress/InAppsIntegration.h"
#include "game/services/LocalStoreService.h"
#include "tests/support/EconomyWorld.h"

namespace st {
namespace {

using test::EconomyWorld;

class ShopTest : public testing::Test {
  protected:
    ShopTest() {
        world.RunSeconds(1);                               // the store is up
        world.platform().dialogs->answer = true;           // the player confirms every purchase
        world.platform().app->SetNetworkReachable(false);  // the local store needs none
    }
    // Looks the service up on each call instead of keeping it, so tests can still use it after a
    // restart. The cast is unchecked: it holds only while the registered store is a
    // LocalStoreService, and there is nothing to refer to once a test has set the service to null.
    LocalStoreService& store() {
        return *static_cast<LocalStoreService*>(world.runtime().GetService<StoreService>());
    }
    // A shop popup with its price labels.
    ShopManager& Open() {
        // The labels exist before the component is added, and one frame runs before the shop is
        // handed out. Nothing here fills `costs`, which the price test reads, so the shop has to
        // collect the labels itself.
        GameObject* popup = world.runtime().CreateObject("ShopPopupMap");
        for (int i = 1; i <= 5; ++i)
            world.runtime().CreateObject("Cost" + std::to_string(i), popup)->AddComponent<Text>();
        auto* shop = popup->AddComponent<ShopManager>();
        world.Frame();
        return *shop;
    }
    // Buys `pack` and lets the store answer.
    void Buy(ShopManager& shop, int pack) {
        // The press only starts the purchase. The coins come, or the failure is shown, while time
        // runs afterwards.
        shop.BuyButtonClick(pack);
        world.RunSeconds(1.1);  // past the double-press guard
    }
    int Count() { return world.prefs().GetInt(PrefKeys::kInAppPurchaseCount, 0); }
    float Value() { return world.prefs().GetFloat(PrefKeys::kInAppPurchaseValue, 0); }
    EconomyWorld world;
};

TEST_F(ShopTest, APurchaseGrantsItsPacksCoinsTurnsAdsOffAndCounts) {
    ShopManager& shop = Open();
    // The starting balance is read first, so the check holds whatever coins a new player begins
    // with.
    const int coins = world.data().GetPlayerCoin();
    Buy(shop, 3);
    EXPECT_EQ(world.data().GetPlayerCoin(), coins + world.configure().product3Coin);
    EXPECT_EQ(world.prefs().GetInt(PrefKeys::kNoAdsPurchased, 0), 1);
    EXPECT_EQ(Count(), 1);
    EXPECT_FLOAT_EQ(Value(), world.configure().product3Price);
    // These two are static and outlive the popup, so a value left over from this purchase could
    // leak into the next one.
    EXPECT_EQ(Configure::purchaseCoinCount, 0);
    EXPECT_EQ(Configure::priceofPack, 0);
    // The store asked in its own dialog, naming the pack and its price, and said it charges nothing.
    ASSERT_FALSE(world.platform().dialogs->shown.empty());
    // Taking the last dialog also shows that a successful purchase opens no further one after the
    // confirmation, unlike a failed purchase.
    const auto& asked = world.platform().dialogs->shown.back();
    EXPECT_EQ(asked.title, "Confirm Purchase");
    const std::string pack = std::to_string(world.configure().product3Coin) + " coins for " +
                             ShopManager::DollarText(world.configure().product3Price);
    EXPECT_NE(asked.text.find(pack), std::string::npos) << asked.text;
    EXPECT_NE(asked.text.find("no money is charged"), std::string::npos);
}

TEST_F(ShopTest, ThePlaySceneShopRefreshesTheLosePopupUnderIt) {
    GameObject* canvas = world.runtime().CreateObject("Canvas");
    // The shop is never handed these labels, so the object names and their places under the canvas
    // are its only way to them. Renaming one here would break the refresh.
    GameObject* lose = world.runtime().CreateObject("LosePopup(Clone)", canvas);
    Text* loseCoins = world.runtime().CreateObject("CoinText", lose)->AddComponent<Text>();
    GameObject* popup = world.runtime().CreateObject("ShopPopupPlay(Clone)", canvas);
    Text* shopCoins = world.runtime().CreateObject("CoinAmount", popup)->AddComponent<Text>();
    // The flag is set before the first frame runs, so the shop is already in its play scene form
    // by then.
    popup->AddComponent<ShopManager>()->playScene = true;
    world.Frame();
    ShopManager& shop = *popup->GetComponent<ShopManager>();
    Buy(shop, 1);
    const std::string coins = std::to_string(world.data().GetPlayerCoin());
    EXPECT_EQ(loseCoins->text, coins);
    EXPECT_EQ(shopCoins->text, coins);
}

TEST_F(ShopTest, TwoPurchasesInARowEachGrantTheirOwnPack) {
    ShopManager& shop = Open();
    const Configure& c = world.configure();
    const int coins = world.data().GetPlayerCoin();
    Buy(shop, 1);
    Buy(shop, 5);
    // Granting the last pack twice, or the first one twice, would also give two purchases, so the
    // sum of two different packs is what tells them apart.
    EXPECT_EQ(world.data().GetPlayerCoin(), coins + c.product1Coin + c.product5Coin);
    EXPECT_EQ(Count(), 2);
    EXPECT_FLOAT_EQ(Value(), c.product1Price + c.product5Price);
    // The count is kept in this static map as well as in the preferences, and the two must agree.
    EXPECT_EQ(Configure::otherData[PrefKeys::kInAppPurchaseCount], 2);
}

TEST_F(ShopTest, APressInTheSameSecondBuysNothingMore) {
    ShopManager& shop = Open();
    const int coins = world.data().GetPlayerCoin();
    shop.BuyButtonClick(2);
    // No time passes between the presses, so this one meets the guard. It is dropped rather than
    // put off: after more than a second the balance has risen by pack 2 alone.
    shop.BuyButtonClick(4);
    world.RunSeconds(1.1);
    EXPECT_EQ(world.data().GetPlayerCoin(), coins + world.configure().product2Coin);
    EXPECT_EQ(Count(), 1);
}

TEST_F(ShopTest, APurchasePaidBeforeARestartIsGrantedAfterIt) {
    ShopManager& shop = Open();
    const int coins = world.data().GetPlayerCoin();
    shop.BuyButtonClick(4);
    world.Frame();  // confirmed and paid; the game quits before granting it
    // A single frame is enough to pay but not to grant, which leaves one entry pending. Running
    // longer here would grant the pack before the restart and the test would lose its point.
    ASSERT_EQ(store().Pending().size(), 1u);
    world.Restart();
    EXPECT_EQ(world.data().GetPlayerCoin(), coins);
    world.RunSeconds(1);
    EXPECT_EQ(world.data().GetPlayerCoin(), coins + world.configure().product4Coin);
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(store().Pending().empty());
    // The second restart shows that the granted purchase is gone from the saved list and not just
    // from memory.
    world.Restart();
    world.RunSeconds(1);
    EXPECT_EQ(world.data().GetPlayerCoin(), coins + world.configure().product4Coin);  // granted once
}

// A pending list the store did not write is kept for a look by hand, grants
// nothing, and the shop goes on selling.
TEST_F(ShopTest, AnUnreadablePendingListIsKeptAsideWithItsReason) {
    // The text starts with one entry and the loop adds kMaxPending more, so the list is exactly
    // one over the limit: 1 + 100 = 101.
    std::string many = "[\"p\"";
    for (size_t i = 0; i < LocalStoreService::kMaxPending; ++i) many += ",\"p\"";
    const std::pair<std::string, const char*> cases[] = {
        {"[" + std::string(100, '[') + std::string(100, ']') + "]", "nested deeper than"},
        {many + "]", "101 purchases, more than the 100"},
        {"[\"" + std::string(LocalStoreService::kMaxProductIdChars + 1, 'p') + "\"]", "not a short text"},
        {"{}", "not a list of product ids"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(reason);
        const auto file = world.dataDir() / "store_pending.json";
        // Clears away the copy kept by the previous case, so each case finds its own under the
        // same name. On the first pass there may be nothing to remove, which is no error.
        std::filesystem::remove(file.string() + ".broken-1");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the restart reads it.
        std::ofstream(file) << text;
        const int coins = world.data().GetPlayerCoin();
        LogCapture capture;
        world.Restart();
        world.RunSeconds(1);
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_NE(capture.Errors()[0].find(reason), std::string::npos) << capture.Errors()[0];
        // The overlong list is 405 characters by itself, so a message this short can't have quoted
        // the whole file.
        EXPECT_LT(capture.Errors()[0].size(), 300u);
        EXPECT_EQ(ReadFile(file.string() + ".broken-1"), text);
        EXPECT_EQ(world.data().GetPlayerCoin(), coins);
        EXPECT_TRUE(store().Pending().empty());
    }
    world.platform().dialogs->answer = true;  // a fresh platform after the restarts
    world.platform().app->SetNetworkReachable(false);
    Buy(Open(), 1);
    EXPECT_EQ(Count(), 1);
}

TEST_F(ShopTest, AFailedPurchaseSaysWhyAndGrantsNothing) {
    // An empty `fail` forces nothing in the store; that purchase fails because the player answers
    // no.
    struct Case {
        const char* what;
        bool confirm;
        std::optional<PurchaseFailureReason> fail;
        const char* message;
    } cases[] = {
        {"cancelled in the store's dialog", false, std::nullopt, "Status - FAILED\nUserCancelled"},
        {"card declined", true, PurchaseFailureReason::PaymentDeclined, "Status - FAILED\nPaymentDeclined"},
    };
    ShopManager& shop = Open();
    const int coins = world.data().GetPlayerCoin();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        world.platform().dialogs->answer = k.confirm;
        if (k.fail) store().FailNextPurchase(*k.fail);
        // The wait inside Buy also lets the press guard run out, or the second case would be
        // ignored.
        Buy(shop, 2);
        const ShownDialog& last = world.platform().dialogs->shown.back();
        EXPECT_EQ(last.title, "PURCHASE");
        EXPECT_EQ(last.text, k.message);
        EXPECT_EQ(world.data().GetPlayerCoin(), coins);
        EXPECT_EQ(Count(), 0);
    }
}

TEST_F(ShopTest, PricesShowTheStoresPriceOfThatVeryPackButNeverOneCent) {
    const Configure& c = world.configure();
    // The store lists its products cheapest first: not the shop's order.
    store().SetCatalogue({{c.InAppIDs[0], 5.49},
                          {c.InAppIDs[1], 0.01},
                          {c.InAppIDs[2], 1.25},
                          {c.InAppIDs[3], 9.99},
                          {c.InAppIDs[4], 19.99}});
    world.runtime().GetService<StoreService>()->Initialize(c.InAppIDs, InAppsIntegration::Instance);
    world.Frame();
    ShopManager& shop = Open();
    // In price order the store's list begins with packs 2, 3 and 1, so matching by position would
    // give pack 1 the one cent of pack 2. Pack 2 itself shows 2.99 in place of its listed cent.
    const std::string expect[] = {"$5.49", "$" + std::string("2.99"), "$1.25", "$9.99", "$19.99"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(shop.costs[size_t(i)]->text, expect[i]) << "pack " << i + 1;
}

TEST_F(ShopTest, WithoutTheStoreNothingIsBought) {
    ShopManager& shop = Open();
    // The store is taken away after the popup has opened, so it is the press that finds it
    // missing.
    world.runtime().SetService<StoreService>(std::shared_ptr<StoreService>());
    const int coins = world.data().GetPlayerCoin();
    Buy(shop, 1);
    EXPECT_EQ(world.data().GetPlayerCoin(), coins);
    ASSERT_FALSE(world.platform().dialogs->shown.empty());
    EXPECT_EQ(world.platform().dialogs->shown.back().text, "No Internet Access");
}

TEST_F(ShopTest, TheLoginBonusNeedsASuccessfulLogin) {
    ShopManager& shop = Open();
    const int coins = world.data().GetPlayerCoin();
    shop.LoginButtonClick();
    world.RunSeconds(0.2);
    EXPECT_EQ(world.data().GetPlayerCoin(), coins);  // the local social network is not available
    // No login can succeed here, so the granting step is called directly to check its amount.
    shop.FbLoginPlusCoin();
    EXPECT_EQ(world.data().GetPlayerCoin(), coins + world.configure().FBLoginCoin);
}

TEST_F(ShopTest, TheStorePageLinks) {
    ShopManager& shop = Open();
    // Set after the shop has opened, so the link has to be read from the configuration at the time
    // of the press.
    world.configure().iOS_link = "https://example.invalid/app";
    shop.GameLink("Android");
    shop.GameLink("iOS");
    const auto& urls = world.platform().app->openedUrls;
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], "https://play.google.com/store/apps/details?id=com.sugartide.game&hl=en");
    EXPECT_EQ(urls[1], "https://example.invalid/app");
}

}  // namespace
}  // namespace st
