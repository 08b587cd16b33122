// The level's end through the popups, as a player meets it: the win popup's
// bonus, best score and total; the lose popup's continue, skip and shop; the
// booster purchase; the pause menu; and the back key in each of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "game/audio/BackgroundMusic.h"
#include "game/board/Item.h"
#include "game/core/ItemTypes.h"
#include "game/core/PrefKeys.h"
#include "game/online/LocalGamesService.h"
#include "game/online/TestGPGMenu.h"
#include "game/progress/BoosterStock.h"
#include "game/progress/GameDataStream.h"
#include "game/services/LocalAdNetwork.h"
#include "game/services/LocalAnalytics.h"
#include "game/ui/common/Popup.h"
#include "game/ui/play/Booster.h"
#include "game/ui/play/PlayBoardView.h"
#include "game/ui/play/UIBoosterPopup.h"
#include "game/ui/play/UITop.h"
#include "game/ui/play/UIWinPopup.h"
#include "tests/ui/ResultWorld.h"

namespace st::test {
namespace {

// Level 1: 1000, 4000 and 8000 points for one, two and three stars.
constexpr int kLevel = 1;

// The win step's saving, then the win popup, as the board does.
GameObject* Win(ResultWorld& w, int score) {
    w.board().score = score;
    // The score is put on the board without playing, and must be there before this call, which
    // saves it as the level's result.
    w.board().SaveLevelInfo();
    GameObject* popup = PlayBoardView::Of(w.board())->OpenPopup("WinPopup");
    // Callers read the texts and the coins right after this, long before the stars have finished
    // playing.
    w.RunSeconds(0.1);
    return popup;
}

TEST(WinPopup, PaysTheBonusForStarsGainedOnceAndKeepsTheTotalRight) {
    struct Case {
        const char* name;
        int oldBest;  // 0: never played
        int score;
        int bonus;  // in units of the configured bonuses: 0, 1, 2, 3 stars gained
        bool newBest;
    };
    // The bonus index is the stars now minus the stars before: 1500 had one star and 8200 has
    // three, so two were gained. 4200 after 5000 is two stars both times, which pays nothing and
    // shows no banner. 600 earns no star but is still a new best, as nothing was saved before.
    const Case cases[] = {
        {"first win, three stars", 0, 9000, 3, true}, {"one star before, three now", 1500, 8200, 2, true},
        {"three stars again", 8500, 9000, 0, true},   {"below the old best", 5000, 4200, 0, false},
        {"no star at all", 0, 600, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first argument is the level being played, the second the highest level opened in the
        // saved progress.
        ResultWorld w(kLevel, kLevel);
        GameData& data = w.data();
        if (c.oldBest > 0) {
            // Turns the old score into its stars by the level's limits, so that the saved progress
            // is consistent: 1500 gives 1, 5000 gives 2 and 8500 gives 3.
            data.SaveLevelStatistics(kLevel, c.oldBest, c.oldBest >= 8000 ? 3 : c.oldBest >= 4000 ? 2 : 1);
            // Only this level has a score, so the total equals its best. After 1500 and then 8200
            // the total must be 8200; adding the new score to the old one would give 9700.
            data.SaveTotalScores(c.oldBest);
        }
        const int coinsBefore = data.GetPlayerCoin();
        // Index 0 stands for no star gained; the rest comes from the configuration, so the test
        // holds when the amounts are changed.
        const int bonuses[] = {0, w.config().bonus1Star, w.config().bonus2Star, w.config().bonus3Star};
        GameObject* popup = Win(w, c.score);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(data.GetPlayerCoin(), coinsBefore + bonuses[c.bonus]);
        EXPECT_EQ(w.TextOf(popup, "BonusText"), std::to_string(bonuses[c.bonus]));
        const int best = std::max(c.oldBest, c.score);
        // The popup writes a space before the number, so the expected text for 9000 is " 9000".
        EXPECT_EQ(w.TextOf(popup, "BestScoreText"), std::string(" ").append(std::to_string(best)));
        EXPECT_EQ(popup->FindInChildren("NewBanner")->activeSelf(), c.newBest);

        // The file itself holds the new total at once, not at the next start.
        const auto bytes = ReadFile(data.FilePath());
        ASSERT_TRUE(bytes.has_value());
        // A second GameData filled from the bytes shows what is on disk; asking data would only
        // show the values in memory.
        GameData fromFile;
        ASSERT_TRUE(fromFile.ReadGameData(*bytes).has_value());
        EXPECT_EQ(fromFile.GetTotalScores(), best);

        // The stars play; nothing is paid a second time.
        w.RunSeconds(4);
        EXPECT_EQ(data.GetPlayerCoin(), coinsBefore + bonuses[c.bonus]);
    }
}

TEST(WinPopup, ContinueOpensTheMapWithTheNextLevelAndTheLastLevelReadsClose) {
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "last level" : "a level");
        ResultWorld w(kLevel, kLevel);
        // Set before the win popup opens, so that level 1 already counts as the last one when the
        // popup picks its button text.
        if (last) w.config().maxLevel = kLevel;
        w.config().life = 2;
        GameObject* popup = Win(w, 4500);
        EXPECT_EQ(w.config().life, 3);  // the life the level cost comes back
        EXPECT_EQ(w.TextOf(popup, "ButtonText"), last ? "Close" : "Continue");
        GameObject* button = popup->FindInChildren("ContinueButton");
        EXPECT_FALSE(button->activeSelf());  // until a second after the stars
        w.RunSeconds(4);
        ASSERT_TRUE(button->activeSelf());
        EXPECT_TRUE(w.Click(popup, "ContinueButton"));
        w.RunSeconds(0.4);
        EXPECT_EQ(w.runtime().activeSceneName(), "Map");
        // The same value is expected in both rounds, also when the button read "Close".
        EXPECT_EQ(w.config().autoPopup, kLevel + 1);
    }
}

TEST(WinPopup, ShareAndLeaderboardSayWhatIsMissing) {
    ResultWorld w(kLevel, kLevel);
    GameObject* popup = Win(w, 4500);
    // Offline and logged out: no share button; pressed anyway it names the network.
    EXPECT_FALSE(popup->FindInChildren("ShareButton")->activeSelf());
    // Calls the handler directly, since the button is hidden. If the component were missing no
    // dialog would be shown, and the assertion on the count would end the test.
    if (auto* win = popup->GetComponent<UIWinPopup>()) win->ShareOnFacebook();
    ASSERT_EQ(w.platform().dialogs->shown.size(), 1u);
    EXPECT_EQ(w.platform().dialogs->shown[0].title, "Network");
    EXPECT_EQ(w.platform().dialogs->shown[0].text, "No Internet Access");
    LogCapture log;
    EXPECT_TRUE(w.Click(popup, "LeaderBoardButton"));
    w.RunSeconds(0.1);
    EXPECT_TRUE(log.Errors().empty());
}

// Signed in to the games service, a win of level 10 earns its achievement and
// puts the new total on the leaderboard; the popup's leaderboard button shows
// the service's screen. Signed out, a win reports nothing.
TEST(WinPopup, SignedInAWinOfLevelTenEarnsItsAchievementAndTheTotal) {
    for (const bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn ? "signed in" : "signed out");
        ResultWorld w(10, 10);
        // The network is reachable in both rounds, so being signed in is the only difference
        // between them.
        w.platform().app->SetNetworkReachable(true);
        TestGPGMenu& menu = *TestGPGMenu::Instance;
        if (signedIn) {
            menu.Login();
            w.RunSeconds(0.1);
            ASSERT_TRUE(menu.IsSignedIn());
        }
        // The cast relies on the world having registered the local service under GamesService; the
        // queries used below belong to that class.
        auto& games = *static_cast<LocalGamesService*>(w.runtime().GetService<GamesService>());
        GameObject* popup = Win(w, 4500);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(games.AchievementProgress(menu.achiveKey[0]), signedIn ? 100 : 0);
        // -1 is the service's answer when no score was ever reported, which tells it apart from a
        // reported 0.
        EXPECT_EQ(games.BestScore(menu.leaderboard), signedIn ? w.data().GetTotalScores() : -1);
        EXPECT_EQ(w.data().GetTotalScores(), 4500);
        EXPECT_TRUE(w.Click(popup, "LeaderBoardButton"));
        w.RunSeconds(0.1);
        if (signedIn) {
            EXPECT_NE(games.shownScreen(), nullptr);
        }
    }
}

// Out of moves with the lose popup open.
GameObject* Lose(ResultWorld& w, int coins) {
    // The coins are saved before the popup opens because it shows the balance and its buttons
    // charge it.
    w.data().SavePlayerCoin(coins);
    w.board().moveLeft = 0;
    // Between the 1000 and 4000 point limits, so a result saved from here is worth one star.
    w.board().score = 1200;
    w.board().OpenFailPopup();
    w.RunSeconds(0.5);
    // Looked up by name after the wait, so the caller gets null if the popup did not come up.
    return w.Popup("LosePopup");
}

TEST(LosePopup, KeepPlayingTwiceGivesTenMovesAndChargesTwice) {
    ResultWorld w(kLevel, kLevel);
    const int price = w.config().keepPlayingCost;
    // The top bar keeps a move count of its own. The test sets the board's moveLeft to 0 directly,
    // which does not touch that count, so two purchases must raise it by 10.
    const int shownBefore = PlayBoardView::Of(w.board())->top->moves;
    // Enough for exactly two purchases with 7 left over, so a wrong or missing charge shows up in
    // the final balance.
    GameObject* popup = Lose(w, 2 * price + 7);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(w.TextOf(popup, "Heading"), "Still to go");  // the banner before said the moves ran out
    EXPECT_EQ(w.TextOf(popup, "KeepCost"), std::to_string(price));
    EXPECT_EQ(w.TextOf(popup, "CoinText"), std::to_string(2 * price + 7));
    EXPECT_TRUE(w.Click(popup, "KeepButton"));
    w.RunSeconds(1);
    EXPECT_EQ(w.board().moveLeft, 5);
    EXPECT_EQ(w.board().state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(w.Popup("LosePopup"), nullptr);

    w.board().moveLeft = 0;
    // Passes the current balance back in, so that Lose, which overwrites the coins, leaves them at
    // price + 7.
    popup = Lose(w, w.data().GetPlayerCoin());
    EXPECT_TRUE(w.Click(popup, "KeepButton"));
    w.RunSeconds(1);
    EXPECT_EQ(w.board().moveLeft, 5);
    EXPECT_EQ(w.data().GetPlayerCoin(), 7);
    EXPECT_EQ(PlayBoardView::Of(w.board())->top->moves, shownBefore + 10);  // the top bar counted both
}

TEST(LosePopup, SkipSavesTheResultSoFarAndOpensTheNextLevel) {
    ResultWorld w(kLevel, kLevel);
    const int price = w.config().skipLevelCost;
    // Exactly the price: a balance equal to the cost must be enough, and it ends at 0.
    GameObject* popup = Lose(w, price);
    ASSERT_TRUE(w.Click(popup, "SkipButton"));
    w.RunSeconds(0.4);
    EXPECT_EQ(w.data().GetPlayerCoin(), 0);
    EXPECT_EQ(w.data().GetLevelScore(kLevel), 1200);
    EXPECT_EQ(w.data().GetLevelStar(kLevel), 1);
    EXPECT_EQ(w.data().GetOpendedLevel(), kLevel + 1);
    EXPECT_EQ(w.config().autoPopup, kLevel + 1);
    EXPECT_EQ(w.runtime().activeSceneName(), "Map");
}

TEST(LosePopup, ShortOfCoinsTheShopOpensAndTheBackKeyStillLeaves) {
    for (const char* button : {"SkipButton", "KeepButton"}) {
        SCOPED_TRACE(button);
        ResultWorld w(kLevel, kLevel);
        // 3 coins must stay below both prices for this test to reach the shop.
        GameObject* popup = Lose(w, 3);
        ASSERT_TRUE(w.Click(popup, button));
        w.RunSeconds(0.5);
        EXPECT_NE(w.Popup("ShopPopupPlay"), nullptr);
        EXPECT_EQ(w.data().GetPlayerCoin(), 3);
        EXPECT_EQ(w.board().moveLeft, 0);
        EXPECT_EQ(w.data().GetOpendedLevel(), kLevel);
        // The back key closes the shop, then leaves the lose popup for the map.
        w.host().PressBack();
        // Waits out the closing of the shop, so that the second press of the back key meets the
        // lose popup alone.
        w.RunSeconds(0.6);
        EXPECT_EQ(w.Popup("ShopPopupPlay"), nullptr);
        EXPECT_EQ(w.runtime().activeSceneName(), "Play");
        w.host().PressBack();
        w.RunSeconds(0.4);
        EXPECT_EQ(w.runtime().activeSceneName(), "Map");
    }
}

TEST(LosePopup, AWatchedVideoGivesFiveMovesAndReportsThem) {
    ResultWorld w(kLevel, kLevel);
    // Must come before the wait, as the video can only load with the network reachable.
    w.platform().app->SetNetworkReachable(true);
    w.RunSeconds(2);  // the video loads
    GameObject* popup = Lose(w, 0);
    ASSERT_TRUE(popup->FindInChildren("AdButton")->activeSelf());
    auto* network = static_cast<LocalAdNetwork*>(w.runtime().GetService<AdSdk>());
    auto* analytics = static_cast<LocalAnalytics*>(w.runtime().GetService<AnalyticsService>());
    EXPECT_TRUE(w.Click(popup, "AdButton"));
    // The video has to run long enough for its close button to work; PressClose must return true,
    // and the moves are checked only after it.
    w.RunSeconds(11);
    EXPECT_TRUE(network->PressClose());
    w.RunSeconds(1);
    EXPECT_EQ(w.board().moveLeft, 5);
    std::vector<std::string> events;
    // Some recorded lines may have no "event" key, so it is tested for before it is read.
    for (const auto& line : analytics->Recent())
        if (line.contains("event")) events.push_back(line["event"]);
    EXPECT_NE(std::find(events.begin(), events.end(), "Used_Extra_5_Moves"), events.end());
}

TEST(LosePopup, WithoutAVideoTheVideoButtonIsHidden) {
    ResultWorld w(kLevel, kLevel);
    // The same opening as in the test above, but with no network switched on and no time given for
    // a video to load.
    GameObject* popup = Lose(w, 0);
    EXPECT_FALSE(popup->FindInChildren("AdButton")->activeSelf());
}

float MusicVolume() {
    const BackgroundMusic* music = BackgroundMusic::Instance;
    const AudioSource* source = music ? music->m_audioSource.get() : nullptr;
    // -1 cannot be a real volume, so missing music fails the comparisons with 0 and 0.6 alike.
    return source ? source->volume : -1;
}

TEST(Music, RisesWithTheLevelStepsBackForTheResultAndReturnsToKeepPlaying) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "music on" : "music off");
        // The preference is written in the setup callback so that it is in place before the level
        // starts its music. The callback leaves its world argument unused because Prefs() is
        // global.
        ResultWorld w(kLevel, kLevel, [&](ResultWorld&) { Prefs().SetInt(PrefKeys::kMusicOn, on ? 1 : 0); });
        // With music off each expected volume is 0, so that round checks that no step of the
        // result flow turns the music up.
        const float full = on ? 0.6f : 0.0f;
        w.RunSeconds(1.2);
        EXPECT_NEAR(MusicVolume(), full, 0.01f);
        // 1000 coins have to cover the price of playing on, or the KeepButton would lead to the
        // shop and the music would not return.
        GameObject* popup = Lose(w, 1000);
        w.RunSeconds(1.2);
        EXPECT_NEAR(MusicVolume(), 0.0f, 0.01f);
        ASSERT_TRUE(w.Click(popup, "KeepButton"));
        w.RunSeconds(1.2);
        EXPECT_NEAR(MusicVolume(), full, 0.01f);
        Win(w, 4500);
        w.RunSeconds(1.2);
        EXPECT_NEAR(MusicVolume(), 0.0f, 0.01f);
    }
}

TEST(BoosterPopup, EveryKindShowsItsPricesAndPacks) {
    ResultWorld w(kLevel, 30);
    // The kinds are reached by casting 1 to 8, so the enum values must stay consecutive for each
    // to be covered.
    for (int k = 1; k <= 8; ++k) {
        const BOOSTER_TYPE type = BOOSTER_TYPE(k);
        SCOPED_TRACE(BoosterTypeName(type));
        LogCapture log;
        UIBoosterPopup* popup = OpenBoosterPopup(*w.board().gameObject(), type);
        ASSERT_NE(popup, nullptr);
        w.RunSeconds(0.1);
        EXPECT_EQ(popup->booster, type);
        GameObject* o = popup->gameObject();
        EXPECT_EQ(o->name, std::string(BoosterPopupName(type)) + "(Clone)");
        EXPECT_EQ(w.TextOf(o, "Cost1"), std::to_string(BoosterPackPrice(type, 1)));
        EXPECT_EQ(w.TextOf(o, "Cost2"), std::to_string(BoosterPackPrice(type, 2)));
        EXPECT_GT(BoosterPackPrice(type, 2), BoosterPackPrice(type, 1));
        // The labels are numbered one above the packs: AwardedThing2 belongs to pack 1 and
        // AwardedThing3 to pack 2. The size tag is part of the text compared.
        EXPECT_EQ(w.TextOf(o, "AwardedThing2"),
                  "<size=40>x</size>" + std::to_string(w.config().package1Amount));
        EXPECT_EQ(w.TextOf(o, "AwardedThing3"),
                  "<size=40>x</size>" + std::to_string(w.config().package2Amount));
        EXPECT_FALSE(o->FindInChildren("AdButton")->activeSelf());
        // GoogleTest evaluates the streamed message only when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        o->GetComponent<Popup>()->Close();
        // Lets the closed popup be removed before the next kind opens, so that popups do not pile
        // up from round to round.
        w.RunSeconds(0.6);
    }
}

TEST(BoosterPopup, BuyingAPackInPlayAddsToTheStockAndSelectsNothing) {
    for (const int pack : {1, 2}) {
        SCOPED_TRACE("pack " + std::to_string(pack));
        ResultWorld w(kLevel, 30);
        Booster* bar = Booster::instance;
        ASSERT_NE(bar, nullptr);
        SaveBoosterStock(BOOSTER_TYPE::SINGLE_BREAKER, 0);
        const int price = BoosterPackPrice(BOOSTER_TYPE::SINGLE_BREAKER, pack);
        // One coin more than the price, so that the final balance of 1 shows the exact amount was
        // taken.
        w.data().SavePlayerCoin(price + 1);
        // With none in stock the hammer's button opens its purchase popup.
        bar->Press(BOOSTER_TYPE::SINGLE_BREAKER);
        w.RunSeconds(0.5);
        GameObject* popup = w.Popup("SingleBoosterPopup");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(w.board().state, GAME_STATE::OPENING_POPUP);
        // A second press within the second does nothing more.
        ASSERT_TRUE(w.Click(popup, pack == 1 ? "Buy1Button" : "Buy2Button"));
        // Calls the handler itself, on top of the click just made; the stock and the balance below
        // must show a single purchase.
        popup->GetComponent<UIBoosterPopup>()->BuyButtonClick(pack);
        w.RunSeconds(0.6);
        EXPECT_EQ(w.data().GetPlayerCoin(), 1);
        EXPECT_EQ(BoosterStock(BOOSTER_TYPE::SINGLE_BREAKER), BoosterPackAmount(pack));
        EXPECT_EQ(w.board().booster, BOOSTER_TYPE::NONE);
        // Buying gives the board back to the player but leaves board().booster at NONE, so the new
        // hammer still has to be selected by a press.
        EXPECT_EQ(w.board().state, GAME_STATE::WAITING_USER_SWAP);
        EXPECT_EQ(w.Popup("SingleBoosterPopup"), nullptr);
        EXPECT_EQ(bar->SlotOf(BOOSTER_TYPE::SINGLE_BREAKER)->amount->text,
                  std::to_string(BoosterPackAmount(pack)));
    }
    // A pack on top of what is left adds to it.
    ResultWorld w(kLevel, 30);
    SaveBoosterStock(BOOSTER_TYPE::ROW_BREAKER, 2);
    w.data().SavePlayerCoin(1000);
    UIBoosterPopup* popup = OpenBoosterPopup(*w.board().gameObject(), BOOSTER_TYPE::ROW_BREAKER);
    w.RunSeconds(0.1);
    popup->BuyButtonClick(1);
    // Checked with no time run since the call, so the stock is raised at once; with 2 left, the
    // pack must give 2 plus its amount.
    EXPECT_EQ(BoosterStock(BOOSTER_TYPE::ROW_BREAKER), 2 + w.config().package1Amount);
}

TEST(BoosterPopup, ABeginBoosterPurchaseTellsWhoOpenedIt) {
    ResultWorld w(kLevel, 30);
    SaveBoosterStock(BOOSTER_TYPE::BEGIN_BOMB_BREAKER, 0);
    w.data().SavePlayerCoin(1000);
    // The callback counts instead of setting a flag, so that being told twice would fail as well.
    int told = 0;
    UIBoosterPopup* popup =
        OpenBoosterPopup(*w.board().gameObject(), BOOSTER_TYPE::BEGIN_BOMB_BREAKER, [&] { ++told; });
    w.RunSeconds(0.1);
    popup->BuyButtonClick(2);
    w.RunSeconds(0.6);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(BoosterStock(BOOSTER_TYPE::BEGIN_BOMB_BREAKER), w.config().package2Amount);
    EXPECT_EQ(w.data().GetPlayerCoin(), 1000 - w.config().beginBombBreakerCost2);
}

TEST(PauseMenu, MapAndReplayBothFailTheLevelAndCloseGivesTheBoardBack) {
    for (const char* button : {"MapButton", "ReplayButton", "CloseButton", "ContinueButton"}) {
        SCOPED_TRACE(button);
        ResultWorld w(kLevel, 30);
        w.host().PressBack();  // nothing open: the back key pauses
        w.RunSeconds(0.5);
        GameObject* menu = w.Popup("SettingsPopup");
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(w.board().state, GAME_STATE::OPENING_POPUP);
        ASSERT_TRUE(w.Click(menu, button));
        // Covers both the removal of the pause menu and, for the two failing buttons, the arrival
        // of the lose popup.
        w.RunSeconds(0.8);
        EXPECT_EQ(w.Popup("SettingsPopup"), nullptr);
        // Converted to std::string because == on two const char pointers would compare addresses,
        // not text.
        const bool fails = std::string(button) == "MapButton" || std::string(button) == "ReplayButton";
        EXPECT_EQ(w.Popup("LosePopup") != nullptr, fails);
        if (fails) {
            // Giving up has its own heading; the same popup reads "Still to go" when the moves
            // have run out.
            EXPECT_EQ(w.TextOf(w.Popup("LosePopup"), "Heading"), "Level failed!");
        }
        EXPECT_EQ(w.board().state, fails ? GAME_STATE::OPENING_POPUP : GAME_STATE::WAITING_USER_SWAP);
    }
}

TEST(BackKey, GoesThroughThePlaySceneInOrder) {
    // One world serves the whole test, so each part must leave the board free again for the next
    // one.
    ResultWorld w(kLevel, 30);
    Booster* bar = Booster::instance;
    // A booster popup over the pause menu: the pause menu goes first.
    w.host().PressBack();
    w.RunSeconds(0.5);
    ASSERT_NE(w.Popup("SettingsPopup"), nullptr);
    // Opened from code, as this puts it on top of a pause menu that is already showing.
    OpenBoosterPopup(*w.board().gameObject(), BOOSTER_TYPE::OVEN_BREAKER);
    w.RunSeconds(0.5);
    w.host().PressBack();
    w.RunSeconds(0.6);
    EXPECT_EQ(w.Popup("SettingsPopup"), nullptr);
    EXPECT_NE(w.Popup("OvenBoosterPopup"), nullptr);
    w.host().PressBack();
    w.RunSeconds(0.6);
    EXPECT_EQ(w.Popup("OvenBoosterPopup"), nullptr);
    EXPECT_EQ(w.board().state, GAME_STATE::WAITING_USER_SWAP);

    // A selected booster is dropped by the pause the back key opens.
    SaveBoosterStock(BOOSTER_TYPE::SINGLE_BREAKER, 1);
    // With one in stock the press selects the hammer; at 0 it would open the purchase popup
    // instead.
    bar->Press(BOOSTER_TYPE::SINGLE_BREAKER);
    EXPECT_EQ(w.board().booster, BOOSTER_TYPE::SINGLE_BREAKER);
    w.host().PressBack();
    w.RunSeconds(0.5);
    EXPECT_EQ(w.board().booster, BOOSTER_TYPE::NONE);
    // Closes the pause menu again, so that the next part starts with nothing open.
    w.host().PressBack();
    w.RunSeconds(0.6);

    // While the board is busy the back key does not pause.
    w.board().lockSwap = true;
    w.host().PressBack();
    w.RunSeconds(0.5);
    EXPECT_EQ(w.Popup("SettingsPopup"), nullptr);
    // Released before the win below, which needs the board out of its busy state.
    w.board().lockSwap = false;

    // The win popup ignores it while its stars play, then leaves for the map.
    Win(w, 9000);
    w.host().PressBack();
    // Still within the playing of the stars, so this press must be swallowed and the scene must
    // stay.
    w.RunSeconds(0.5);
    EXPECT_EQ(w.runtime().activeSceneName(), "Play");
    w.RunSeconds(4);
    w.host().PressBack();
    w.RunSeconds(0.4);
    EXPECT_EQ(w.runtime().activeSceneName(), "Map");
    EXPECT_EQ(w.config().autoPopup, kLevel + 1);
}

TEST(BoosterBar, LocksFollowTheOpenedLevel) {
    struct Case {
        int opened;
        std::vector<BOOSTER_TYPE> unlocked;
    };
    // 6 and 7 lie on either side of the hammer's unlock level. All rows stay below 18, so the
    // rainbow booster is locked in each round, as the last checks need.
    const Case cases[] = {
        {6, {}},
        {7, {BOOSTER_TYPE::SINGLE_BREAKER}},
        {15, {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::ROW_BREAKER, BOOSTER_TYPE::COLUMN_BREAKER}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("opened level " + std::to_string(c.opened));
        ResultWorld w(kLevel, c.opened);
        Booster* bar = Booster::instance;
        ASSERT_NE(bar, nullptr);
        for (const BOOSTER_TYPE type : Booster::kBarOrder) {
            const bool open = std::find(c.unlocked.begin(), c.unlocked.end(), type) != c.unlocked.end();
            EXPECT_EQ(bar->IsLocked(type), !open) << BoosterTypeName(type);
        }
        // The hammer: a bubble when locked, selected when open.
        bar->Press(BOOSTER_TYPE::SINGLE_BREAKER);
        // The hammer is the first booster to unlock, so any non-empty list contains it.
        const bool hammer = !c.unlocked.empty();
        EXPECT_EQ(w.board().booster, hammer ? BOOSTER_TYPE::SINGLE_BREAKER : BOOSTER_TYPE::NONE);
        EXPECT_EQ(bar->Cloud->activeSelf(), !hammer);
        if (!hammer) {
            EXPECT_EQ(bar->Cloud_text->text, "Reach Level-7 to Unlock");
            // The bubble goes away by itself; 3 s is the time allowed for that.
            w.RunSeconds(3);
            EXPECT_FALSE(bar->Cloud->activeSelf());
        }
        // A press on the locked rainbow booster marks nothing on the board.
        bar->Press(BOOSTER_TYPE::RAINBOW_BREAKER);
        EXPECT_FALSE(w.board().Grenades_lamp_index);
        EXPECT_EQ(bar->Cloud_text->text, "Reach Level-18 to Unlock");
    }
}

TEST(BoosterBar, OneSelectedAtATimeAndAPressAgainDeselects) {
    ResultWorld w(kLevel, 30);
    Booster* bar = Booster::instance;
    bar->Press(BOOSTER_TYPE::ROW_BREAKER);
    EXPECT_EQ(w.board().booster, BOOSTER_TYPE::ROW_BREAKER);
    // While one booster is selected, only its own button can be pressed, which is what makes the
    // second press, the deselecting one, possible.
    for (const Booster::Slot& slot : bar->slots) {
        auto* button = slot.button->GetComponent<Button>();
        EXPECT_EQ(button->interactable, slot.type == BOOSTER_TYPE::ROW_BREAKER) << BoosterTypeName(slot.type);
        EXPECT_EQ(slot.active->activeSelf(), slot.type == BOOSTER_TYPE::ROW_BREAKER);
    }
    // Read after the selection, so the comparison below is about the deselecting alone.
    const int stock = BoosterStock(BOOSTER_TYPE::ROW_BREAKER);
    bar->Press(BOOSTER_TYPE::ROW_BREAKER);
    EXPECT_EQ(w.board().booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(BoosterStock(BOOSTER_TYPE::ROW_BREAKER), stock);  // deselecting spends nothing
    for (const Booster::Slot& slot : bar->slots)
        EXPECT_TRUE(slot.button->GetComponent<Button>()->interactable);

    // A use spends one and deselects; a stock at 0 stays at 0.
    bar->Press(BOOSTER_TYPE::ROW_BREAKER);
    // Ends the use directly, without a move on the board; this is the step that spends the
    // booster.
    w.board().BoosterComplete();
    EXPECT_EQ(BoosterStock(BOOSTER_TYPE::ROW_BREAKER), stock - 1);
    EXPECT_EQ(bar->SlotOf(BOOSTER_TYPE::ROW_BREAKER)->amount->text, std::to_string(stock - 1));
    EXPECT_EQ(w.board().booster, BOOSTER_TYPE::NONE);
    SaveBoosterStock(BOOSTER_TYPE::ROW_BREAKER, 0);
    // Set by hand, because a press with none in stock would not select it.
    w.board().booster = BOOSTER_TYPE::ROW_BREAKER;
    w.board().BoosterComplete();
    EXPECT_EQ(BoosterStock(BOOSTER_TYPE::ROW_BREAKER), 0);

    // Choosing the rainbow booster and putting it back leaves later rainbow
    // clears plain: only a real use shows its fly-outs.
    bar->Press(BOOSTER_TYPE::RAINBOW_BREAKER);
    // An assertion, since the next press only deselects if this one selected; otherwise the checks
    // after it would say nothing.
    ASSERT_EQ(w.board().booster, BOOSTER_TYPE::RAINBOW_BREAKER);
    bar->Press(BOOSTER_TYPE::RAINBOW_BREAKER);
    EXPECT_EQ(w.board().booster, BOOSTER_TYPE::NONE);
    EXPECT_FALSE(w.board().Grenades_lamp_index);
}

TEST(BeginBoosters, ArePaidFromTheStockAndNeverTakeItBelowZero) {
    // moves, rainbows and bombs are what the board must have at the start. A stock of 0 with the
    // booster chosen must give the plain level: 20 moves and no extra items.
    struct Case {
        const char* name;
        int stock;
        bool fiveMoves, rainbow, bomb;
        int moves;
        int rainbows, bombs;
    };
    // Level 1 has 20 moves.
    const Case cases[] = {
        {"five moves", 2, true, false, false, 25, 0, 0},
        {"five moves with none left", 0, true, false, false, 20, 0, 0},
        {"rainbow and bomb", 1, false, true, true, 20, 1, 1},
        {"rainbow and bomb with none left", 0, false, true, true, 20, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stock and choices are set in the callback because the board uses them up while the level
        // starts; set after the constructor they would come too late.
        ResultWorld w(kLevel, kLevel, [&](ResultWorld& world) {
            for (const BOOSTER_TYPE type :
                 {BOOSTER_TYPE::BEGIN_FIVE_MOVES, BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER,
                  BOOSTER_TYPE::BEGIN_BOMB_BREAKER})
                SaveBoosterStock(type, c.stock);
            world.config().beginFiveMoves = c.fiveMoves;
            world.config().beginRainbow = c.rainbow;
            world.config().beginBombBreaker = c.bomb;
        });
        Board& b = w.board();
        EXPECT_EQ(b.moveLeft, c.moves);
        EXPECT_EQ(PlayBoardView::Of(b)->top->moves, c.moves);  // the top bar agrees
        int rainbows = 0, bombs = 0;
        for (const auto& ref : b.GetListItems()) {
            // The list has empty places for cells without an item, and these must not be followed.
            if (!ref) continue;
            // Adds a comparison result, which counts 1 for a match and 0 otherwise.
            rainbows += ref->type == ITEM_TYPE::COOKIE_RAINBOW;
            // The kind of breaker is asked only for items that are breakers at all; the && keeps
            // that order.
            bombs += Item::IsBreaker(ref->type) && ItemTypes::IsBombBreaker(ref->type);
        }
        EXPECT_EQ(rainbows, c.rainbows);
        EXPECT_EQ(bombs, c.bombs);
        // At most one of each chosen booster is spent. With a stock of 2 and only five moves
        // chosen, that stock falls to 1 and the other two stay at 2; with a stock of 0 nothing is
        // subtracted.
        const int used = c.stock > 0 ? 1 : 0;
        EXPECT_EQ(BoosterStock(BOOSTER_TYPE::BEGIN_FIVE_MOVES), c.stock - (c.fiveMoves ? used : 0));
        EXPECT_EQ(BoosterStock(BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER), c.stock - (c.rainbow ? used : 0));
        EXPECT_EQ(BoosterStock(BOOSTER_TYPE::BEGIN_BOMB_BREAKER), c.stock - (c.bomb ? used : 0));
        // These choices must be cleared after the start even if there was no stock to pay for
        // them, so that they do not carry over into the next level.
        EXPECT_FALSE(w.config().beginRainbow);
        EXPECT_FALSE(w.config().beginBombBreaker);
    }
}

}  // namespace
}  // namespace st::test
