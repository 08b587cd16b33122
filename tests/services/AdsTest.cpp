/*
 * Drives the ad controller, the level-end ad decision and the rewarded payouts through a simulated
 * world whose local ad network opens, counts down and closes its cards under test control. A
 * request starts a load, running the world lets it finish, showing puts a card up, and PressClose
 * or the back key takes it down; that is when a reward is paid and the next video is asked for.
 * Pacing counters and remote switches are static, so a test sets the values it depends on once its
 * world is built. The last tests check the ad settings file by itself.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "game/board/Board.h"
#include "game/core/PrefKeys.h"
#include "game/progress/ShopManager.h"
#include "game/services/AdSettings.h"
#include "game/services/GameAnalytics.h"
#include "game/services/GoogleMediationScript_Updated.h"
#include "game/services/RemoteData.h"
#include "game/ui/common/Popup.h"
#include "game/ui/map/MapScene.h"
#include "game/ui/map/SceneLoader.h"
#include "tests/services/ServicesWorld.h"

namespace st {
namespace {

using test::ServicesWorld;

// Reads Instance on each call, so a test that builds a new world per case does not hold on to an
// older controller. A world must exist first, because the pointer is dereferenced.
GoogleMediationScript_Updated& Controller() {
    return *GoogleMediationScript_Updated::Instance;
}

// The game past its start-up: the remote values are in force, a video is loaded.
void SettleStart(ServicesWorld& world) {
    world.RunSeconds(2);
    // ASSERT_ returns from this helper alone; the calling test is marked as failed but goes on.
    ASSERT_TRUE(Controller().isRewardedVideoAvailable());
}

// Asks the controller directly, past the level-end pacing, and leaves the interstitial loaded but
// not shown. Two seconds are enough at the network's default load time.
void LoadInterstitial(ServicesWorld& world) {
    Controller().RequestInterstitial();
    world.RunSeconds(2);
    ASSERT_TRUE(Controller().isInter_loaded);
}

TEST(LevelEndAds, FollowTheRemotePacing) {
    // A case names just what differs from a win at level 5, online, with ads for that result
    // switched on. For a decision that shows nothing, counterAfter tells how far it got: 0 means
    // it stopped before counting, 1 means it counted and was then held back by level, network or
    // pacing.
    struct Case {
        const char* name;
        bool win = true;
        // The start level in force is 3: an opened level of 3 shows nothing and 4 shows the ad, so
        // the default of 5 is past it.
        int opened = 5;
        int noAds = 0;
        bool online = true;
        bool kindEnabled = true;
        // With a pacing of 2 the first decision leaves the counter at 1; the second reaches 2,
        // shows the ad and puts the counter back to 0.
        int pacing = 1;
        int decisions = 1;
        bool shown = false;
        int counterAfter = 0;
    };
    const Case cases[] = {
        {.name = "past the start level", .shown = true},
        {.name = "a loss past the start level", .win = false, .shown = true},
        {.name = "the no-ads purchase stops before the counter", .noAds = 1, .counterAfter = 0},
        {.name = "the start level itself shows nothing", .opened = 3, .counterAfter = 1},
        {.name = "one past the start level", .opened = 4, .shown = true},
        {.name = "without the network", .online = false, .counterAfter = 1},
        {.name = "wins switched off", .kindEnabled = false, .counterAfter = 0},
        {.name = "losses switched off", .win = false, .kindEnabled = false, .counterAfter = 0},
        {.name = "every second win, once", .pacing = 2, .counterAfter = 1},
        {.name = "every second win, twice", .pacing = 2, .decisions = 2, .shown = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesWorld world({}, c.online);
        world.RunSeconds(0.5);
        // The ad has to be loaded in the offline case too, so that the refusal comes from the
        // network check at the decision and not from a missing ad. The case's own network state is
        // put back after the load.
        world.platform().app->SetNetworkReachable(true);
        LoadInterstitial(world);
        world.platform().app->SetNetworkReachable(c.online);
        world.data().SaveOpendedLevel(c.opened);
        Prefs().SetInt(PrefKeys::kNoAdsPurchased, c.noAds);
        (c.win ? RemoteData::isAds_WinEnabled : RemoteData::isAds_FailEnabled) = c.kindEnabled;
        (c.win ? RemoteData::adsWinCounter : RemoteData::adsFailCounter) = c.pacing;
        // The counters are static and can outlive a world, so a count left by one case could shift
        // the pacing of the next.
        Configure::adsWinIncrementel = Configure::adsFailIncrementel = 0;
        // Starts as true so the check below can tell that a decision clears it, even one that the
        // no-ads purchase stops.
        Controller().removeAds = true;

        for (int i = 0; i < c.decisions; ++i)
            c.win ? world.configure().ShowAdAt_Win() : world.configure().ShowAdAt_Fail();
        EXPECT_EQ(Controller().adShowned, c.shown);
        EXPECT_EQ(Controller().removeAds, c.shown);  // cleared by every decision, set by a shown ad
        EXPECT_EQ(c.win ? Configure::adsWinIncrementel : Configure::adsFailIncrementel, c.counterAfter);
        // The stored count is expected to be 1 in several cases in a row, which relies on each new
        // world starting with fresh preferences.
        EXPECT_EQ(Prefs().GetInt(PrefKeys::kInterstitialAdsCount, 0), c.shown ? 1 : 0);
        world.Frame();
        EXPECT_EQ(world.network().shownCard() != nullptr, c.shown);
    }
}

TEST(LevelEndAds, FullAdsOffRequestsNothingAndHidesTheVideoButtons) {
    ServicesWorld world;
    SettleStart(world);
    RemoteData::isFullAdsEnabled = false;
    EXPECT_FALSE(Ads(world.runtime()).isRewardedVideoAvailable());  // though one is loaded

    // Watched and closed: with full ads off no next video is asked for, nor an interstitial.
    Controller().rewardBasedVideo->Show();
    world.RunSeconds(1);
    // Counted while the card is still up, because closing it is the moment the next video would be
    // asked for. The two explicit requests below must not start a load either.
    const int loads = world.network().loadsStarted();
    ASSERT_TRUE(world.network().PressClose());
    Controller().RequestInterstitial();
    Controller().RequestRewardBasedVideo();
    world.RunSeconds(3);
    EXPECT_EQ(world.network().loadsStarted(), loads);
    // Level 10 is past the start level, yet the counter stays at 0: the switch stops the decision
    // before it counts.
    world.data().SaveOpendedLevel(10);
    world.configure().ShowAdAt_Win();
    EXPECT_FALSE(Controller().adShowned);
    EXPECT_EQ(Configure::adsWinIncrementel, 0);
}

TEST(LevelEndAds, TheSceneLoaderWaitsWhileTheInterstitialIsUp) {
    ServicesWorld world;
    SettleStart(world);
    LoadInterstitial(world);
    world.data().SaveOpendedLevel(6);
    // Marks a level-end ad as due. The scene change takes it up, puts the interstitial in front
    // and sets adType back to NONE.
    world.configure().adType = AD_TYPE::WIN;
    ASSERT_TRUE(SceneLoader::Ensure(world.runtime()).Load("Map"));
    world.RunSeconds(1);
    EXPECT_EQ(world.configure().adType, AD_TYPE::NONE);
    ASSERT_NE(world.network().shownCard(), nullptr);
    EXPECT_FALSE(world.network().PressClose());  // not before its countdown has run
    // Nine seconds in all: the countdown is over, but the card has not been closed, so the loader
    // must still hold back the new scene.
    world.RunSeconds(8);
    EXPECT_NE(world.runtime().activeSceneName(), "Map");
    EXPECT_TRUE(Controller().adShowned);
    EXPECT_TRUE(world.network().PressClose());
    // Closing clears adShowned, which lets the loader go on. It also uses up the interstitial, so
    // isInter_loaded is false until another one is requested and loaded.
    world.RunSeconds(2);
    EXPECT_EQ(world.runtime().activeSceneName(), "Map");
    EXPECT_FALSE(Controller().adShowned);
    EXPECT_FALSE(Controller().isInter_loaded);
}

TEST(LevelEndAds, FailedAndSlowLoadsAreTriedAgain) {
    ServicesWorld world;
    SettleStart(world);
    LocalAdNetwork& network = world.network();

    // A rewarded video that finds no ad is asked for again at once.
    network.FailNextLoads(1, "No fill");
    Controller().rewardBasedVideo->Show();  // watched: the handle is free to load again
    world.RunSeconds(1);
    ASSERT_TRUE(network.PressClose());
    // Read after the close, so the single further load expected below is the retry.
    const int loads = network.loadsStarted();
    world.RunSeconds(2);
    EXPECT_EQ(GoogleMediationScript_Updated::outputMessage, "No fill");
    EXPECT_EQ(network.loadsStarted(), loads + 1);
    // Just one load was set to fail, so the retry succeeds and a video is ready again.
    world.RunSeconds(2);
    EXPECT_TRUE(Controller().isRewardedVideoAvailable());

    // An interstitial past the timeout fails; the next request tries again.
    network.SetLoadSeconds(60);
    // A load of 60 seconds runs into the network's timeout, and half a second past timeoutSeconds
    // is enough to see it fail.
    Controller().RequestInterstitial();
    world.RunSeconds(network.settings().timeoutSeconds + 0.5);
    EXPECT_EQ(GoogleMediationScript_Updated::outputMessage, "Request timed out");
    EXPECT_FALSE(Controller().isInter_loaded);
    network.SetLoadSeconds(1);
    Controller().RequestInterstitial();
    world.RunSeconds(2);
    EXPECT_TRUE(Controller().isInter_loaded);
}

TEST(RewardedVideos, PayOnlyWhatWasWatchedToWhoeverIsStillThere) {
    // The callback returns whether its receiver took the payment. On false the reason picks the
    // fallback: COINS and SPIN_COINS credit 15 to the player, LIFE adds a life, CONTINUE_GAME
    // drops the moves. The field line holds the log text that shows which fallback ran.
    struct Case {
        const char* name;
        AD_REWARD reason;
        bool receiverAlive = true;
        // Twelve seconds is past the point where the video has earned its reward; three seconds is
        // not.
        double watchSeconds = 12;  // then closed
        bool resetReason = false;
        int paidToReceiver = 0;
        int coinsCredited = 0;
        int livesKept = 0;
        const char* line = nullptr;
    };
    const Case cases[] = {
        {.name = "coins to the shop", .reason = AD_REWARD::COINS, .paidToReceiver = 15},
        {.name = "closed early", .reason = AD_REWARD::COINS, .watchSeconds = 3},
        {.name = "the reason was reset", .reason = AD_REWARD::MAP_COINS, .resetReason = true},
        {.name = "the shop has closed",
         .reason = AD_REWARD::COINS,
         .receiverAlive = false,
         .coinsCredited = 15,
         .line = "15 coins credited"},
        {.name = "the spin popup has closed",
         .reason = AD_REWARD::SPIN_COINS,
         .receiverAlive = false,
         .coinsCredited = 15,
         .line = "15 coins credited"},
        {.name = "the lives popup has closed",
         .reason = AD_REWARD::LIFE,
         .receiverAlive = false,
         .livesKept = 1,
         .line = "the life is kept"},
        {.name = "the level has ended",
         .reason = AD_REWARD::CONTINUE_GAME,
         .receiverAlive = false,
         .line = "its extra moves are dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesWorld world;
        SettleStart(world);
        // A known start, so a kept life shows as 3.
        world.configure().life = 2;
        const int coins = world.data().GetPlayerCoin();
        LogCapture log;
        double paid = 0;
        Ads(world.runtime()).ShowRewardBasedVideo(c.reason, [&paid, alive = c.receiverAlive](double amount) {
            if (alive) paid += amount;
            return alive;
        });
        world.Frame();
        ASSERT_NE(world.network().shownCard(), nullptr);
        // Takes the reason away while the card is up: even a fully watched video then pays neither
        // the receiver nor the player.
        if (c.resetReason) world.configure().currentReward = AD_REWARD::NONE;
        const int loads = world.network().loadsStarted();
        world.RunSeconds(c.watchSeconds);
        EXPECT_EQ(paid, 0);  // paid as the card closes, not under it
        EXPECT_EQ(world.data().GetPlayerCoin(), coins);
        EXPECT_TRUE(world.network().PressClose());
        world.RunSeconds(1);

        EXPECT_EQ(paid, c.paidToReceiver);
        EXPECT_EQ(world.data().GetPlayerCoin(), coins + c.coinsCredited);
        EXPECT_EQ(world.configure().life, 2 + c.livesKept);
        // A video closed early leaves its reason set, while a paid or reset one ends at NONE. For
        // COINS, 3 seconds expects COINS and 12 seconds expects NONE.
        EXPECT_EQ(world.configure().currentReward,
                  c.watchSeconds < 10 && !c.resetReason ? c.reason : AD_REWARD::NONE);
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line));
        }
        EXPECT_EQ(world.network().loadsStarted(), loads + 1);  // the next video is asked for at close
    }
}

// Takes the closed-shop case through the real popup: the receiver is gone because its object was
// destroyed, not because a flag says so.
TEST(RewardedVideos, AShopClosedDuringItsVideoStillGetsTheCoinsCredited) {
    ServicesWorld world;
    world.runtime().LoadScene("Map");
    SettleStart(world);
    ASSERT_NE(MapScene::Instance, nullptr);
    MapScene::Instance->CoinButtonClick();
    world.RunSeconds(1);
    GameObject* shop = world.runtime().Find("Canvas/ShopPopupMap(Clone)");
    ASSERT_NE(shop, nullptr);
    const int coins = world.data().GetPlayerCoin();
    LogCapture log;
    shop->GetComponentInChildren<ShopManager>()->WatchVideoForCoinButtonClick();
    world.Frame();
    ASSERT_NE(world.network().shownCard(), nullptr);
    // Closed with the card already in front, so the shop that asked is gone before the payment.
    // The 12 seconds cover both the popup's closing and the reward.
    shop->GetComponent<Popup>()->Close();
    world.RunSeconds(12);
    EXPECT_EQ(world.runtime().Find("Canvas/ShopPopupMap(Clone)"), nullptr);
    EXPECT_TRUE(world.network().PressClose());
    world.RunSeconds(1);
    EXPECT_EQ(world.data().GetPlayerCoin(), coins + 15);
    EXPECT_TRUE(log.Contains("15 coins credited"));
}

// The back key while an ad is in front is the ad's: it closes the card once the
// close button shows and is swallowed before that; the screen under it never sees it.
TEST(AdBackKey, TheAdInFrontTakesTheKeyFromTheScreenUnderIt) {
    // The two interstitial states differ only in how long the card has been up: 1 second is inside
    // its countdown, 6 seconds is past it.
    enum class Ad { None, InterstitialCounting, InterstitialClosable, VideoBeforeItsReward };
    struct Case {
        const char* name;
        const char* scene;
        Ad ad;
        // cardAfter is true where the key is swallowed, screenHandled where no ad is in front.
        // Both stay false where the key closes the card.
        bool cardAfter = false;
        bool screenHandled = false;  // the screen's own handler ran
    };
    const Case cases[] = {
        {"map, no ad: the shop closes", "Map", Ad::None, false, true},
        {"map, interstitial counting down: swallowed", "Map", Ad::InterstitialCounting, true},
        {"map, interstitial past its countdown: closed", "Map", Ad::InterstitialClosable},
        {"map, video before its reward: closed, nothing paid", "Map", Ad::VideoBeforeItsReward},
        {"play, no ad: the level pauses", "Play", Ad::None, false, true},
        {"play, interstitial counting down: swallowed", "Play", Ad::InterstitialCounting, true},
        {"play, video before its reward: closed, nothing paid", "Play", Ad::VideoBeforeItsReward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesWorld world;
        Runtime& rt = world.runtime();
        const bool map = std::string_view(c.scene) == "Map";
        rt.LoadScene(c.scene);
        SettleStart(world);
        if (map) {
            ASSERT_NE(MapScene::Instance, nullptr);
            MapScene::Instance->CoinButtonClick();
        } else {
            // Waits until the board accepts a swap, so the key meets a level in play and not its
            // opening.
            ASSERT_TRUE(test::RunUntil(world, [] {
                return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP;
            }));
        }
        world.RunSeconds(1);
        const char* under = map ? "Canvas/ShopPopupMap(Clone)" : "Canvas/SettingsPopup(Clone)";
        auto screenHandled = [&] {
            GameObject* o = rt.Find(under);
            const Popup* popup = o ? o->GetComponent<Popup>() : nullptr;
            // The shop under the card goes away; the pause menu comes up.
            return map ? !popup || popup->isClosing() : popup && !popup->isClosing();
        };
        // Fixes the starting point: the shop is open on the map, or no pause menu is up in the
        // level, so a later true is the key's doing.
        ASSERT_FALSE(screenHandled());

        const int coins = world.data().GetPlayerCoin();
        double paid = 0;
        if (c.ad == Ad::InterstitialCounting || c.ad == Ad::InterstitialClosable) {
            LoadInterstitial(world);
            Controller().ShowInterstitial();
        } else if (c.ad == Ad::VideoBeforeItsReward) {
            Ads(rt).ShowRewardBasedVideo(AD_REWARD::SPIN_COINS, [&paid](double amount) {
                paid += amount;
                return true;
            });
        }
        world.RunSeconds(c.ad == Ad::InterstitialClosable ? 6 : 1);
        ASSERT_EQ(world.network().shownCard() != nullptr, c.ad != Ad::None);

        // The key is queued and handled as the frame steps; the second after it gives a popup time
        // to open or close.
        rt.input().QueueBackKey();
        world.Frame();
        world.RunSeconds(1);
        EXPECT_EQ(world.network().shownCard() != nullptr, c.cardAfter);
        EXPECT_EQ(screenHandled(), c.screenHandled);
        world.RunSeconds(12);  // a video closed early pays nothing, later either
        EXPECT_EQ(paid, 0);
        EXPECT_EQ(world.data().GetPlayerCoin(), coins);
    }
}

TEST(RewardedVideos, WithoutAVideoOrTheNetworkTheMessageSaysWhy) {
    // Offline from the start, so no video has loaded and the network is the reason given.
    ServicesWorld world({}, false);
    world.RunSeconds(2);
    int paid = 0;
    Ads(world.runtime()).ShowRewardBasedVideo(AD_REWARD::LIFE, [&](double) { return ++paid > 0; });
    ASSERT_EQ(world.platform().dialogs->shown.size(), 1u);
    EXPECT_EQ(world.platform().dialogs->shown[0].title, "Network");
    // The refusal clears the reason, so nothing stays owed for a request that was turned down.
    EXPECT_EQ(world.configure().currentReward, AD_REWARD::NONE);
    EXPECT_EQ(world.network().shownCard(), nullptr);
    EXPECT_EQ(paid, 0);
}

TEST(AdSettingsTest, TheShippedVideoPaysWhatTheButtonsShow) {
    ServicesWorld world;
    const AdSettings settings = AdSettings::Load(AdSettings::FindFile(world.runtime().resources()));
    const AdUnitSettings* unit = settings.RewardedUnit();
    ASSERT_NE(unit, nullptr);
    // The file, the configured coins and the label on the buttons must agree, so a change to one
    // means changing all three.
    EXPECT_EQ(unit->reward.amount, world.configure().watchVideoCoin);
    EXPECT_EQ(unit->reward.amount, 15);  // the "x15" of the shop and spin popups
    bool interstitial = false;
    // The interstitial id must name a listed unit that is not a rewarded one; one match is enough,
    // since |= keeps it.
    for (const AdUnitSettings& u : settings.network.units)
        interstitial |= u.id == settings.interstitialUnitId && !u.rewarded;
    EXPECT_TRUE(interstitial);
}

TEST(AdSettingsTest, ABrokenFileServesNothingAndSaysWhy) {
    // Each text is paired with a part of the message it must give: a list instead of an object, a
    // rewarded unit without its reward, a negative time, and an id that is a number.
    const std::pair<const char*, const char*> cases[] = {
        {"[1]", "not a JSON object"},
        {R"({"network": {"units": [{"id": "v", "format": "rewarded"}]}})", "needs \"reward\""},
        {R"({"network": {"loadSeconds": -1}})", "\"loadSeconds\" is a number"},
        {R"({"rewardedUnitId": 7})", "\"rewardedUnitId\" is not a text"},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(text);
        LogCapture log;
        // Starts as true, so the false below has to come from Parse.
        bool ok = true;
        const AdSettings settings = AdSettings::Parse(text, "ads.json", &ok);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(settings.network.units.empty());
        // One fault gives exactly one error line.
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(why), std::string::npos) << log.Errors()[0];
    }
}

}  // namespace
}  // namespace st
