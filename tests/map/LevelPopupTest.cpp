/*
 * Checks the popup that starts a level: it is opened by a tap on the map, then its texts, parts
 * and choices are compared with the shared game state. Two small worlds save a booster stock,
 * enter the map, tap a level and wait, so most tests begin with the popup already open. A chosen
 * booster shows up in UILevelPopup::Selected and as a flag in Configure, while stock and coins are
 * read back from GameData. Taps are followed by waits, because popups take time to open and close
 * and a booster button ignores a quick second press.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "game/core/LevelLoader.h"
#include "game/ui/map/MapScene.h"
#include "game/ui/map/UILevel.h"
#include "game/ui/map/UILevelPopup.h"
#include "game/ui/play/Help.h"
#include "tests/map/MapWorld.h"

namespace st {
namespace {

using test::MapWorld;

// The map at `opened` with level `level`'s start popup open, tapped as a player would.
struct PopupWorld : MapWorld {
    // The same stock goes to all three boosters, and it is saved before the map is entered. Where
    // `level` lies beyond `opened`, the tap opens nothing and the world is still usable, but
    // popup() and Part() must then not be called, since both dereference the popup.
    PopupWorld(int opened, int level, int stock = 2) : MapWorld({.openedLevel = opened}) {
        GameData& data = *GameData::instance;
        data.SaveBeginFiveMoves(stock);
        data.SaveBeginRainbow(stock);
        data.SaveBeginBombBreaker(stock);
        Enter("Map");
        // The children of Levels are indexed by level number, so no 1 is subtracted here; index 0
        // is not a level.
        GameObject* button = Find("Levels")->GetChild(size_t(level));
        host.TapWorld(button->position());
        Wait(0.5);
    }
    UILevelPopup& popup() { return *UILevelPopup::instance; }
    GameObject* Part(const std::string& name) { return Popup("LevelPopup")->FindInChildren(name); }
};

TEST(LevelPopupTest, ATapOnALevelOpensItsPopupWithItsNumberStarsAndTargets) {
    PopupWorld w(5, 3);
    GameData::instance->SaveLevelStatistics(3, 100, 2);
    ASSERT_NE(w.Popup("LevelPopup"), nullptr);
    EXPECT_TRUE(MapScene::popupEnabled);
    EXPECT_EQ(LevelLoader::instance->level, 3);
    EXPECT_EQ(w.popup().levelText->text, "Level 3");
    EXPECT_EQ(w.popup().targetText->text, LevelLoader::instance->targetText);
    EXPECT_FALSE(w.popup().targetText->text.empty());
    ASSERT_NE(w.popup().cake->sprite, nullptr);
    EXPECT_NE(w.popup().cake->sprite->path.find("Cakes/cake_"), std::string::npos);

    // A second tap on a level while the popup is open opens nothing more.
    w.Find("Levels")->GetChild(2)->GetComponent<UILevel>()->LevelClick();
    w.Wait(0.5);
    EXPECT_EQ(LevelLoader::instance->level, 3);
}

TEST(LevelPopupTest, ALockedLevelOpensNothing) {
    // Level 6 lies beyond the opened level 2, so only lookups that may yield null are made on this
    // world.
    PopupWorld w(2, 6);
    EXPECT_EQ(w.Popup("LevelPopup"), nullptr);
    EXPECT_FALSE(MapScene::popupEnabled);
}

TEST(LevelPopupTest, BoostersBelowTheirUnlockLevelAreLockedWithTheirHintAndIgnoreTaps) {
    PopupWorld w(5, 5);
    const Configure& c = *Configure::instance;
    // Kept in the order of the boosters' numbers, so booster k has its unlock level at k - 1, as
    // lockedText and Boosterimg do.
    const int unlock[3] = {c.beginFiveMovesLevel, c.beginRainbowLevel, c.beginBombBreakerLevel};
    for (int k = 1; k <= 3; ++k) {
        // The case rests on level 5 being too early for every booster. If the configuration
        // lowered an unlock level to 5, this stops the test here instead of letting the checks
        // below fail for a confusing reason.
        ASSERT_GT(unlock[k - 1], 5);
        EXPECT_TRUE(w.Part("Locked" + std::to_string(k))->activeSelf()) << k;
        EXPECT_FALSE(w.Part("Add" + std::to_string(k))->activeSelf()) << k;
        EXPECT_EQ(w.popup().lockedText[size_t(k - 1)]->text,
                  "Unlock\nLevel " + std::to_string(unlock[k - 1]));
        EXPECT_FLOAT_EQ(w.popup().Boosterimg[size_t(k - 1)]->color.a, 0.5f);
        w.TapUi(w.Part("Booster" + std::to_string(k)));
        EXPECT_FALSE(UILevelPopup::Selected(k)) << k;
    }
}

TEST(LevelPopupTest, AUsableBoosterIsChosenByATapAndPutBackByAnother) {
    PopupWorld w(15, 14);
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        // With stock in hand and the level reached, neither overlay shows: Locked stands for a
        // level too low, Add for an empty stock.
        EXPECT_FALSE(w.Part("Locked" + n)->activeSelf());
        EXPECT_FALSE(w.Part("Add" + n)->activeSelf());
        EXPECT_EQ(w.popup().number[size_t(k - 1)]->text, "2");
        w.TapUi(w.Part("Booster" + n));
        EXPECT_TRUE(UILevelPopup::Selected(k));
        EXPECT_TRUE(w.Part("Tick" + n)->activeSelf());
        // The tick takes the place of the count and its badge, so the three are checked together
        // both after choosing and after putting back.
        EXPECT_FALSE(w.Part("Number" + n)->activeSelf());
        EXPECT_FALSE(w.Part("Badge" + n)->activeSelf());
        w.Wait(1.1);  // past the button's double-press guard
        w.TapUi(w.Part("Booster" + n));
        EXPECT_FALSE(UILevelPopup::Selected(k));
        EXPECT_FALSE(w.Part("Tick" + n)->activeSelf());
        EXPECT_TRUE(w.Part("Number" + n)->activeSelf());
        EXPECT_TRUE(w.Part("Badge" + n)->activeSelf());
    }
    // The stock is spent by the level, not by the popup.
    EXPECT_EQ(GameData::instance->GetBeginFiveMoves(), 2);
}

TEST(LevelPopupTest, AnEmptyStockOffersThePurchaseAndABoughtBoosterIsTakenAlong) {
    // Only the stock is missing here; level 15 is far enough for booster 2, so its button offers a
    // purchase instead of being locked.
    PopupWorld w(15, 15, 0);
    GameData::instance->SavePlayerCoin(1000);
    EXPECT_TRUE(w.Part("Add2")->activeSelf());
    w.TapUi(w.Part("Booster2"));
    w.Wait(0.5);
    GameObject* shop = w.Popup("BeginBooster2Popup");
    ASSERT_NE(shop, nullptr);
    // Opening the purchase must not choose the booster yet; that happens only once it is bought.
    EXPECT_FALSE(UILevelPopup::Selected(2));

    // The back key closes the purchase first, then the level popup.
    w.host.PressBack();
    w.Wait(0.6);
    EXPECT_EQ(w.Popup("BeginBooster2Popup"), nullptr);
    ASSERT_NE(w.Popup("LevelPopup"), nullptr);

    // Together with the waits above, this puts 1.7 seconds between the two taps on Booster2, past
    // its double-press guard.
    w.Wait(0.6);
    w.TapUi(w.Part("Booster2"));
    w.Wait(0.5);
    // Looked up again, because the first purchase popup has closed and the old pointer must not be
    // used.
    shop = w.Popup("BeginBooster2Popup");
    ASSERT_NE(shop, nullptr);
    w.TapUi(shop->FindInChildren("Buy1Button"));
    w.Wait(0.6);
    const Configure& c = *Configure::instance;
    // The stock started at zero, so it now equals the package exactly: the bought booster is
    // chosen at once, yet not taken off the stock.
    EXPECT_EQ(GameData::instance->GetBeginRainbow(), c.package1Amount);
    EXPECT_EQ(GameData::instance->GetPlayerCoin(), 1000 - c.beginRainbowCost1);
    EXPECT_EQ(MapScene::Instance->coinText->text, std::to_string(1000 - c.beginRainbowCost1));
    EXPECT_TRUE(UILevelPopup::Selected(2));
    EXPECT_TRUE(w.Part("Tick2")->activeSelf());
    EXPECT_FALSE(w.Part("Add2")->activeSelf());
    EXPECT_FALSE(w.Part("Badge2")->activeSelf());  // the tick stands in for the stock
    EXPECT_FALSE(UILevelPopup::Selected(1));
}

TEST(LevelPopupTest, ChoicesOfAnEarlierPopupAreClearedWhenANewOneOpens) {
    PopupWorld w(15, 14);
    w.TapUi(w.Part("Booster1"));
    // The flag lives in Configure and not in the popup, so it could outlast the popup; this makes
    // sure there is a choice to be cleared.
    ASSERT_TRUE(Configure::instance->beginFiveMoves);
    w.TapUi(w.Part("CloseButton"));
    w.Wait(0.6);
    ASSERT_EQ(UILevelPopup::instance, nullptr);
    // Another level than the first, 13 after 14, so the choice must not carry over to a different
    // level either.
    w.host.TapWorld(w.Find("Levels")->GetChild(13)->position());
    w.Wait(0.5);
    ASSERT_NE(UILevelPopup::instance, nullptr);
    EXPECT_FALSE(Configure::instance->beginFiveMoves);
}

struct PlayCase {
    const char* name;
    int lives;
    bool plays;
};

class LevelPopupPlayTest : public testing::TestWithParam<PlayCase> {};

TEST_P(LevelPopupPlayTest, PlaySpendsALifeAndStartsTheLevelOrOpensTheLivesPopup) {
    const PlayCase& c = GetParam();
    PopupWorld w(3, 2);
    // Set after the map is entered, so the value at the moment of the tap on Play is the one under
    // test.
    Configure::instance->life = c.lives;
    w.TapUi(w.Part("Booster1"));  // locked at level 3: stays unchosen
    w.TapUi(w.Part("PlayButton"));
    w.Wait(1.5);
    EXPECT_EQ(w.rt().activeSceneName(), c.plays ? "Play" : "Map");
    // One life becomes 0 and five become 4, while a player without lives stays at 0 and never goes
    // below it.
    EXPECT_EQ(Configure::instance->life, c.plays ? c.lives - 1 : 0);
    EXPECT_EQ(w.Popup("LifePopup") != nullptr, !c.plays);
    if (c.plays) {
        EXPECT_EQ(LevelLoader::instance->level, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Lives, LevelPopupPlayTest,
                         testing::Values(PlayCase{"no_life", 0, false}, PlayCase{"one_life", 1, true},
                                         PlayCase{"full", 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace st

namespace st {
namespace {

// The map at `opened` (30 levels) with level `level`'s start popup open.
struct LessonWorld : MapWorld {
    // The lessons reach up to level 23, so this map needs more levels than the 15 that PopupWorld
    // makes do with.
    LessonWorld(int opened, int level, int stock) : MapWorld({.openedLevel = opened, .maxLevel = 30}) {
        GameData& data = *GameData::instance;
        data.SaveBeginFiveMoves(stock);
        data.SaveBeginRainbow(stock);
        data.SaveBeginBombBreaker(stock);
        Enter("Map");
        host.TapWorld(Find("Levels")->GetChild(size_t(level))->position());
        Wait(0.5);
    }
    GameObject* Part(const std::string& name) { return Popup("LevelPopup")->FindInChildren(name); }
};

// The begin-booster lessons of levels 10, 20 and 23 point into the level popup.
TEST(LevelPopupTest, ABeginBoosterLessonShowsOnItsLevelAndEndsWhenTheBoosterIsPicked) {
    struct Case {
        int opened, level, stock;
        const char* step;  // "" for none
        int booster;
    };
    // The first three rows are the lesson levels met for the first time with stock. The others
    // each take one condition away: no stock, a level already passed (10 with 11 opened), and a
    // level without a lesson. Their booster number is not used, as the loop moves on before it.
    const Case cases[] = {
        {10, 10, 2, "Level 10 Begin Step 1", 1},
        {20, 20, 1, "Level 20 Begin Step 1", 2},
        {23, 23, 2, "Level 23 Begin Step 1", 3},
        {10, 10, 0, "", 1},
        {11, 10, 2, "", 1},
        {12, 12, 2, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " opened " + std::to_string(c.opened) + " stock " +
                     std::to_string(c.stock));
        LessonWorld w(c.opened, c.level, c.stock);
        w.Wait(0.2);
        ASSERT_NE(w.Popup("LevelPopup"), nullptr);
        Help* help = Help::instance;
        ASSERT_NE(help, nullptr);
        // The current step counts only while a lesson runs; a step left in `current` after the
        // lesson ended is treated as none.
        GameObject* shown = help->help && help->current ? help->current.get() : nullptr;
        EXPECT_EQ(shown && shown->activeInHierarchy() ? shown->name : std::string(), c.step);
        if (!*c.step) continue;
        // The booster lies in the mask's hole: a tap reaches it, picks it and ends the lesson.
        w.TapUi(w.Part("Booster" + std::to_string(c.booster)));
        w.Wait(0.1);
        EXPECT_FALSE(help->help);
        EXPECT_FALSE(help->gameObject()->activeInHierarchy());
        // Each booster has its own flag, so the one to read is picked by the row's number: 1 five
        // moves, 2 rainbow, 3 bomb breaker.
        EXPECT_TRUE(c.booster == 1   ? Configure::instance->beginFiveMoves
                    : c.booster == 2 ? Configure::instance->beginRainbow
                                     : Configure::instance->beginBombBreaker);
    }
}

}  // namespace
}  // namespace st
