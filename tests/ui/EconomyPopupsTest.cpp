// The economy's popups as a player meets them: opened on a canvas, their
// buttons pressed. With SUGARTIDE_SHOTS set to a directory, each test also
// leaves a screenshot there to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Camera.h"
#include "engine/UI.h"
#include "game/core/PrefKeys.h"
#include "game/progress/DailyRewards.h"
#include "game/progress/FortuneWheelManager.h"
#include "game/progress/Life.h"
#include "game/progress/MapHooks.h"
#include "game/progress/ShopManager.h"
#include "game/services/AdService.h"
#include "game/ui/common/Popup.h"
#include "game/ui/economy/DailyRewardsInterface.h"
#include "game/ui/economy/EconomyScreens.h"
#include "game/ui/economy/LifePopup.h"
#include "tests/support/EconomyWorld.h"

namespace st {
namespace {

using test::EconomyWorld;
using namespace std::chrono_literals;

// Drives the economy popups inside a complete headless game. The fixture sets up a camera and a
// canvas, and the tests then open a popup by name, press its buttons and read its texts, with the
// coins, lives and rewards checked in the game's own data. Opening, closing and spinning take
// time, so frames must run between an action and the check of its result. Buttons are pressed by
// calling their click handlers directly, so neither touch positions nor a button's visibility are
// tested by a press.
class EconomyPopupsTest : public testing::Test {
  protected:
    EconomyPopupsTest() {
        // A map-like backdrop: a camera with the map's sky colour.
        GameObject* cameraObject = world.runtime().CreateObject("Main Camera");
        cameraObject->SetPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = Color::Rgb(120, 190, 235);
        world.runtime().SetMainCamera(camera);
        GameObject* canvas = world.runtime().CreateObject("Canvas");
        canvas->AddComponent<Canvas>()->matchWidthOrHeight = 0.5f;
        // One frame lets the new camera and canvas take their place before a test opens anything.
        world.Frame();
    }
    GameObject* Open(const std::string& name) {
        GameObject* popup = EconomyScreens::Open(world.runtime(), name);
        world.RunSeconds(0.6);  // grown to full size
        return popup;
    }
    // The part is found by its object name among the popup's children, so renaming an object in a
    // popup breaks the tests that read it.
    Text& TextOf(GameObject* popup, const char* part) {
        GameObject* found = popup->FindInChildren(part);
        EXPECT_NE(found, nullptr) << part;
        return *found->GetComponent<Text>();
    }
    // A failed ASSERT leaves only this helper and the test itself goes on, so look at the first
    // failure reported. The frame at the end lets the popup react before the caller checks it.
    void Press(GameObject* popup, const char* part) {
        GameObject* found = popup->FindInChildren(part);
        ASSERT_NE(found, nullptr) << part;
        Button* b = found->GetComponent<Button>();
        ASSERT_NE(b, nullptr) << part;
        for (auto& f : b->onClick) f();
        world.Frame();
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("SUGARTIDE_SHOTS");
        // Unset and empty both mean no screenshots.
        if (!dir || !*dir) return;
        std::string error;
        EXPECT_TRUE(world.host().Screenshot(std::string(dir) + "/" + name + ".png", &error)) << error;
    }
    EconomyWorld world;
};

TEST_F(EconomyPopupsTest, EveryPopupOpensOnceWithItsParts) {
    for (const char* name : {"LifePopup", "DailyRewardsPopup", "LuckySpinPopup", "ShopPopupMap",
                             "ShopPopupPlay", "PackagePopup"}) {
        SCOPED_TRACE(name);
        GameObject* popup = Open(name);
        ASSERT_NE(popup, nullptr);
        // A second request for an open popup gives null and no second copy.
        EXPECT_EQ(EconomyScreens::Open(world.runtime(), name), nullptr);  // open already
        Shot(name);
        Press(popup, "CloseButton");
        // Closed as soon as the press has had its frame; the time run below lets the popup finish
        // going before the next one opens.
        EXPECT_FALSE(EconomyScreens::IsOpen(world.runtime(), name));
        world.RunSeconds(0.6);
    }
}

TEST_F(EconomyPopupsTest, LivesPopupRefillsForCoinsAndSendsThePoorToTheShop) {
    Configure& c = world.configure();
    c.life = 2;
    c.recoveryCostPerLife = 30;
    // 40 coins pay for one life at 30 and leave 10, too few for the refill tried next.
    world.data().SavePlayerCoin(40);
    bool shop = false;
    MapHooks::openShop = [&] { shop = true; };
    GameObject* popup = Open("LifePopup");
    EXPECT_EQ(TextOf(popup, "LifeRemain").text, "Life: 2/5");
    Shot("LifePopup-missing");
    Press(popup, "SingleLifeButton");
    EXPECT_EQ(c.life, 3);
    EXPECT_EQ(world.data().GetPlayerCoin(), 10);
    EXPECT_EQ(TextOf(popup, "LifeRemain").text, "Life: 3/5");
    // With 10 coins the press opens the shop, and the lives stay at 3.
    Press(popup, "RecoveryButton");
    EXPECT_TRUE(shop);
    EXPECT_EQ(c.life, 3);
    world.data().SavePlayerCoin(30);
    Press(popup, "RecoveryButton");
    EXPECT_EQ(c.life, 5);
    EXPECT_EQ(TextOf(popup, "LifeRemain").text, "Life: 5/5");
    EXPECT_FALSE(popup->FindInChildren("RecoveryButton")->activeSelf());
    // The hook captures a local variable by reference, so it must not outlive this test.
    MapHooks::openShop = nullptr;
}

// A video offered whenever asked, so the video buttons show.
class AlwaysAVideo : public AdService {
  public:
    bool isRewardedVideoAvailable() const override { return true; }
    // Never calls the receiver: the test only needs the button to show, not a reward.
    void ShowRewardBasedVideo(AD_REWARD, RewardReceiver) override {}
    bool isInterstitialAvailable() const override { return false; }
    void ShowInterstitial() override {}
    bool adShowned() const override { return false; }
};

// The lives card fits what it shows: every button on it lies inside it, and the
// card shrinks when rows go.
TEST_F(EconomyPopupsTest, TheLivesCardHoldsItsButtonsWithAndWithoutAVideoAndWhenFull) {
    const struct {
        const char* what;
        int lives;
        bool video;
        int buttons;  // shown on the card
    } cases[] = {
        {"missing, a video offered", 2, true, 3}, {"missing, no video", 2, false, 2}, {"full", 5, false, 0}};
    // Larger than any card, so the first case passes; from then on each card must be shorter than
    // the one before. The cases therefore have to stay in order of falling button count.
    float lastHeight = 1e9f;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        world.configure().life = k.lives;
        // The network and the ad service are switched together, so in the cases without a video
        // neither is there to offer one.
        world.platform().app->SetNetworkReachable(k.video);
        if (k.video)
            world.runtime().SetService<AdService>(std::make_shared<AlwaysAVideo>());
        else
            world.runtime().SetService<AdService>(std::make_shared<LocalAdService>(world.runtime()));
        GameObject* popup = Open("LifePopup");
        ASSERT_NE(popup, nullptr);
        // Corner 0 is the lower left and corner 2 the upper right, which is enough to compare two
        // upright rectangles.
        const auto card = RectTransform::Of(popup->FindInChildren("Panel"))->GetWorldCorners();
        int shown = 0;
        for (const char* name : {"RecoveryButton", "SingleLifeButton", "AdButton"}) {
            GameObject* button = popup->FindInChildren(name);
            // Hidden buttons are skipped, as their place does not matter; the count below makes
            // sure that the right number was looked at.
            if (!button->activeInHierarchy()) continue;
            ++shown;
            const auto b = RectTransform::Of(button)->GetWorldCorners();
            EXPECT_GE(b[0].x, card[0].x) << name;
            EXPECT_GE(b[0].y, card[0].y) << name;  // its foot above the card's
            EXPECT_LE(b[2].x, card[2].x) << name;
            EXPECT_LE(b[2].y, card[2].y) << name;
        }
        EXPECT_EQ(shown, k.buttons);
        const float height = card[2].y - card[0].y;
        EXPECT_LT(height, lastHeight);  // fewer rows, a shorter card
        lastHeight = height;
        Shot(std::string("LifePopup-") + (k.video ? "video" : k.lives < 5 ? "novideo" : "full"));
        Press(popup, "CloseButton");
        world.RunSeconds(0.6);
    }
}

TEST_F(EconomyPopupsTest, DailyRewardClaimShowsTheCoinsWon) {
    // Fixed amounts, so that the first day's reward is known to be 20.
    DailyRewards::instance()->rewards = {20, 30, 40, 50, 60, 80, 120};
    GameObject* popup = Open("DailyRewardsPopup");
    auto* ui = popup->GetComponent<DailyRewardsInterface>();
    ASSERT_EQ(ui->cards().size(), DailyRewards::instance()->rewards.size());
    EXPECT_EQ(ui->cards()[0]->txtDay->text, " Today ");
    EXPECT_EQ(ui->cards()[1]->txtDay->text, " Day 2 ");
    // Read before the claim, so the check does not depend on how many coins a new player starts
    // with.
    const int coins = world.data().GetPlayerCoin();
    Press(popup, "ClaimButton");
    EXPECT_EQ(world.data().GetPlayerCoin(), coins + DailyRewards::instance()->rewards[0]);
    EXPECT_TRUE(popup->FindInChildren("PanelReward")->activeSelf());
    EXPECT_EQ(TextOf(popup, "RewardText").text, "+20");  // the first day's coins
    Shot("DailyRewardsPopup-claimed");
    Press(popup, "RewardOk");
    world.RunSeconds(1);
    EXPECT_FALSE(popup->FindInChildren("ClaimButton")->activeSelf());
    // Exactly 24 hours although frames have run since the claim, because the world's clock moves
    // only when a test moves it.
    EXPECT_EQ(TextOf(popup, "TimeDue").text, "Return in 24:00:00 to claim your reward");
    EXPECT_TRUE(ui->cards()[0]->Tick->activeSelf());
    Shot("DailyRewardsPopup-countdown");
}

// The reward's test buttons move the clock: a player's (release) build shows them
// only when SUGARTIDE_TEST_BUTTONS is 1; a debug build always does.
TEST_F(EconomyPopupsTest, DailyRewardTestButtonsShowOnlyInADebugBuildOrWhenAsked) {
#ifdef NDEBUG
    // NDEBUG is what tells the two kinds of build apart, so the expectation follows the build the
    // test is compiled in.
    constexpr bool kDebug = false;
#else
    constexpr bool kDebug = true;
#endif
    const struct {
        const char* env;  // null: not set
        // Every value but "1" expects the same as an unset variable, so "yes" does not turn the
        // buttons on in a release build.
        bool shown;
    } cases[] = {{nullptr, kDebug}, {"0", kDebug}, {"yes", kDebug}, {"1", true}};
    const char* old = std::getenv("SUGARTIDE_TEST_BUTTONS");
    // Copied at once, since the memory getenv points to may change with the setenv calls below.
    // Afterwards the old pointer only tells whether the variable was set.
    const std::string kept = old ? old : "";
    for (const auto& k : cases) {
        SCOPED_TRACE(k.env ? k.env : "unset");
        if (k.env)
            setenv("SUGARTIDE_TEST_BUTTONS", k.env, 1);
        else
            unsetenv("SUGARTIDE_TEST_BUTTONS");
        // Opened anew for each case, after the variable has been changed.
        GameObject* popup = Open("DailyRewardsPopup");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->FindInChildren("TestButtons")->activeSelf(), k.shown);
        Press(popup, "CloseButton");
        world.RunSeconds(0.6);
    }
    // Puts the variable back as it was, unset included, for the tests that run later in the same
    // process.
    if (old)
        setenv("SUGARTIDE_TEST_BUTTONS", kept.c_str(), 1);
    else
        unsetenv("SUGARTIDE_TEST_BUTTONS");
}

TEST_F(EconomyPopupsTest, TheWheelTurnsOnScreenAndAwards) {
    world.data().SavePlayerCoin(100);
    GameObject* popup = Open("LuckySpinPopup");
    auto* wheel = popup->GetComponent<FortuneWheelManager>();
    // The first spin must be the free one, or the button pressed next would be the wrong one.
    ASSERT_TRUE(wheel->_isFreeTurnAvailable);
    Press(popup, "FreeTurnButton");
    world.RunSeconds(1.5);
    // Checked 1.5 s into the spin, while the wheel should have left its starting angle.
    EXPECT_NE(wheel->Circle->localRotation(), 0);
    Shot("LuckySpinPopup-turning");
    world.RunSeconds(3);
    // The award shows 4.5 s after the press.
    EXPECT_TRUE(wheel->CoinsDeltaImage->activeSelf());
    Shot("LuckySpinPopup-award");
    world.RunSeconds(3);
    // After 7.5 s the spin is over and the free turn is used up, so the paid button has taken the
    // place of the free one.
    EXPECT_TRUE(popup->FindInChildren("PaidTurnButton")->activeSelf());
    EXPECT_FALSE(popup->FindInChildren("FreeTurnButton")->activeSelf());
    Shot("LuckySpinPopup-paid");
}

TEST_F(EconomyPopupsTest, ShopShowsThePacksAndTheStoresPrices) {
    world.RunSeconds(1);  // the store has reported its prices
    GameObject* popup = Open("ShopPopupMap");
    const Configure& c = world.configure();
    // The expected text includes the size markup around the x, as the field holds the raw string
    // and not what is drawn.
    EXPECT_EQ(TextOf(popup, "Coin3").text, "<size=70>x</size>" + std::to_string(c.product3Coin));
    EXPECT_EQ(TextOf(popup, "Cost3").text, ShopManager::DollarText(c.product3Price));
    // No video here: the button is hidden, and the log-in button alone stands in the middle.
    EXPECT_FALSE(popup->FindInChildren("AdButton")->activeSelf());
    GameObject* login = popup->FindInChildren("LoginButton");
    ASSERT_TRUE(login->activeSelf());
    // An anchored x of 0 is the middle here; beside a visible video button it would have to make
    // room.
    EXPECT_FLOAT_EQ(RectTransform::Of(login)->anchoredPosition().x, 0);
}

}  // namespace
}  // namespace st
