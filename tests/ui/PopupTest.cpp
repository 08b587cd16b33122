// The popup mechanism: opening on the canvas, the dimming layer, closing, and the
// counters the popups keep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/UI.h"
#include "game/ui/common/Popup.h"
#include "game/ui/common/PopupOpener.h"
#include "tests/ui/PlayPopupWorld.h"

namespace st::test {
namespace {

// Opens popups through PopupOpener objects, lets time run in steps and checks what is on the
// canvas after each step: the clone, its dimming layer, its scale or alpha, the counter in
// Configure and the error lines logged. Objects that are due to be destroyed are held through Ref
// handles taken before the closing, since a handle turns false once its object is gone. A
// LogCapture is set up just before the step it judges. Most timings are sums of several RunSeconds
// calls, so changing one of them shifts each check after it.
float Alpha(GameObject* layer) {
    auto* group = layer ? layer->GetComponent<CanvasGroup>() : nullptr;
    // -1 lies outside the range of an alpha, so a missing layer or CanvasGroup fails the
    // comparisons with 0, 0.5 and 1 below instead of passing as fully transparent.
    return group ? group->alpha : -1;
}

// An opener of its own for a popup resource, on the scene.
PopupOpener* MakeOpener(Runtime& rt, const std::string& prefab) {
    // The path is set only after the component has been added, so it must be in place before
    // OpenPopup is called; the tests call that directly on the returned opener, with no frame in
    // between.
    auto* opener = rt.CreateObject("TestOpener")->AddComponent<PopupOpener>();
    opener->popupPrefab = prefab;
    return opener;
}

// selfRunning marks the announcements, which keep their scale on opening; the dialogs, with false,
// start at scale zero and grow.
struct OpenerCase {
    std::string_view popup;
    bool selfRunning;
};

// The spelling of these names matters: the test builds the resource path, the opener's name and
// the clone's name from them, so "SucessPopup" must stay as it is unless all three change too.
const OpenerCase kOpeners[] = {
    {"TargetPopup", true},         {"CompletedPopup", true},   {"SucessPopup", true},
    {"levelFaildAnimPopup", true}, {"GreatPopup", true},       {"AmazingPopup", true},
    {"ExcellentPopup", true},      {"WinPopup", false},        {"LosePopup", false},
    {"NoMatchesdPopup", false},    {"Plus5MovesPopup", false},
};

TEST(PopupOpening, EachBoardOpenerPutsItsCopyOnTheCanvasAndOnlyDialogsGrowFromZero) {
    PlayPopupWorld world;
    // No time runs and nothing is closed in this loop, so the popups pile up in one world and each
    // check sees the state right at the opening.
    for (const OpenerCase& c : kOpeners) {
        SCOPED_TRACE(std::string(c.popup));
        PopupOpener* opener = world.opener(c.popup);
        ASSERT_NE(opener, nullptr);
        EXPECT_EQ(opener->popupPrefab, "Popups/" + std::string(c.popup));
        EXPECT_EQ(opener->gameObject()->name, std::string(c.popup) + "Opener");

        GameObject* popup = opener->OpenPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->name, std::string(c.popup) + "(Clone)");
        EXPECT_EQ(popup->parent(), world.canvas());
        EXPECT_EQ(world.Find("Canvas/" + std::string(c.popup) + "(Clone)"), popup);
        EXPECT_EQ(Popup::IsSelfRunning(popup->name), c.selfRunning);
        // Compares two booleans, so it checks both directions: for WinPopup selfRunning is false
        // and the scale must be zero, for TargetPopup it is true and the scale must be anything
        // else.
        EXPECT_EQ(popup->localScale() == Vec3::Zero(), !c.selfRunning);
        ASSERT_NE(popup->GetComponent<Popup>(), nullptr);
        EXPECT_TRUE(popup->GetComponent<Popup>()->isOpen());
    }
}

TEST(PopupOpening, ADialogGrowsBackToItsScaleWithAnOvershoot) {
    PlayPopupWorld world;
    GameObject* popup = world.opener(PopupName::Win)->OpenPopup();
    ASSERT_NE(popup, nullptr);
    float largest = 0;
    // The peak lies between start and end, so the scale is sampled after every frame; a single
    // look at the end would miss it.
    for (int frame = 0; frame < 18; ++frame) {  // 0.3 s
        world.RunSeconds(1.0 / 60);
        largest = std::max(largest, popup->localScale().x);
    }
    EXPECT_GT(largest, 1.02f) << "ease-out-back passes the end size";
    world.RunSeconds(0.1);
    EXPECT_EQ(popup->localScale(), Vec3::One());
}

TEST(PopupDimming, EachPopupHasItsLayerDirectlyBehindItFadingInOverPointFourSeconds) {
    PlayPopupWorld world;
    GameObject* first = world.opener(PopupName::Win)->OpenPopup();
    GameObject* second = world.opener(PopupName::NoMatches)->OpenPopup();
    ASSERT_TRUE(first && second);
    std::vector<GameObject*> layers;
    for (GameObject* popup : {first, second}) {
        Popup* dialog = popup->GetComponent<Popup>();
        GameObject* layer = dialog->m_background.get();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->name, "PopupBackground");
        EXPECT_EQ(layer->parent(), world.canvas());
        // With both popups open the canvas must hold layer, popup, layer, popup: a layer at index
        // 4 needs its own popup at index 5, with nothing between them.
        EXPECT_EQ(layer->GetSiblingIndex() + 1, popup->GetSiblingIndex());
        EXPECT_EQ(layer->localScale(), Vec3::One());
        auto* image = layer->GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sprite, nullptr);
        EXPECT_EQ(image->color, dialog->backgroundColor);
        EXPECT_FLOAT_EQ(Alpha(layer), 0);
        layers.push_back(layer);
    }
    // The win popup's dimming colour is its own, from the prefab.
    EXPECT_GT(first->GetComponent<Popup>()->backgroundColor.a, 0.5f);

    // Half of the 0.4 s fade has passed, so alpha should be near 0.5; the tolerance leaves room
    // for the frame on which the wait ends.
    world.RunSeconds(0.2);
    for (GameObject* layer : layers) EXPECT_NEAR(Alpha(layer), 0.5f, 0.1f);
    // Now 0.45 s since opening, just past the end of the fade, so alpha must have stopped at 1.
    world.RunSeconds(0.25);
    for (GameObject* layer : layers) EXPECT_FLOAT_EQ(Alpha(layer), 1);

    // The layer covers the whole canvas.
    auto* canvas = world.canvas()->GetComponent<Canvas>();
    const Rect r = RectTransform::Of(layers[0])->rect();
    EXPECT_NEAR(r.w, canvas->size().x, 0.5f);
    EXPECT_NEAR(r.h, canvas->size().y, 0.5f);
}

struct CloseCase {
    std::string_view popup;
    const char* path;
    bool shrinks;  // dialogs shrink away; announcements fade
};

TEST(PopupClosing, TheLayerFadesAndBothGoHalfASecondLaterFindableUntilThen) {
    const CloseCase cases[] = {
        {PopupName::Win, "Canvas/WinPopup(Clone)", true},
        {PopupName::Target, "Canvas/TargetPopup(Clone)", false},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.path);
        PlayPopupWorld world;
        GameObject* popup = world.opener(c.popup)->OpenPopup();
        ASSERT_NE(popup, nullptr);
        // Long enough for the opening fade to end, so that the closing fade starts from alpha 1
        // and the values below can be predicted.
        world.RunSeconds(0.5);
        // Both handles are taken while the objects live; after the removal the raw popup pointer
        // may no longer be followed, but the handles can still be tested.
        Ref<GameObject> layer = popup->GetComponent<Popup>()->m_background;
        Ref<GameObject> kept(popup);
        ASSERT_FLOAT_EQ(Alpha(layer.get()), 1);

        LogCapture capture;
        popup->GetComponent<Popup>()->Close();
        EXPECT_TRUE(popup->GetComponent<Popup>()->isClosing());
        world.RunSeconds(0.1);
        EXPECT_NEAR(Alpha(layer.get()), 0.5f, 0.12f);
        // 0.25 s after closing the layer is fully faded, well before the objects themselves are
        // removed.
        world.RunSeconds(0.15);
        EXPECT_FLOAT_EQ(Alpha(layer.get()), 0);
        world.RunSeconds(0.2);  // 0.45 s after closing
        EXPECT_EQ(world.Find(c.path), popup);
        EXPECT_TRUE(layer);
        if (c.shrinks) {
            EXPECT_EQ(popup->localScale(), Vec3::Zero());
        } else {
            ASSERT_NE(popup->GetComponent<CanvasGroup>(), nullptr);
            EXPECT_FLOAT_EQ(popup->GetComponent<CanvasGroup>()->alpha, 0);
        }
        // 0.55 s after closing, past the half second at which popup and layer are removed.
        world.RunSeconds(0.1);
        EXPECT_EQ(world.Find(c.path), nullptr);
        EXPECT_FALSE(kept);
        EXPECT_FALSE(layer);
        EXPECT_TRUE(capture.Errors().empty());
    }
}

TEST(PopupClosing, ClosingWhileOpeningOrTwiceDoesNotFailAndStillRemovesIt) {
    PlayPopupWorld world;
    GameObject* popup = world.opener(PopupName::Lose)->OpenPopup();
    ASSERT_NE(popup, nullptr);
    Ref<GameObject> kept(popup);
    Ref<GameObject> layer = popup->GetComponent<Popup>()->m_background;
    LogCapture capture;
    world.RunSeconds(0.1);
    popup->GetComponent<Popup>()->Close();
    world.RunSeconds(0.2);
    // Only 0.2 s after the first Close, so the popup still exists and the pointer may be used.
    popup->GetComponent<Popup>()->Close();
    // This ends 0.55 s after the first Close but only 0.35 s after the second, so the test also
    // shows that closing again does not restart the half second.
    world.RunSeconds(0.35);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(layer);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST(PopupCounters, WinPopupsCountUpTheRatePromptAndClosingTheRatePopupResetsIt) {
    PlayPopupWorld world;
    world.AddFixtureResources();
    // The counter is static, not part of the world, and the expectations below are absolute
    // numbers, so the test can only start from 0.
    ASSERT_EQ(Configure::rateIncrementer, 0);
    world.opener(PopupName::Win)->OpenPopup();
    world.opener(PopupName::Win)->OpenPopup();
    EXPECT_EQ(Configure::rateIncrementer, 2);
    world.opener(PopupName::Lose)->OpenPopup();
    world.opener(PopupName::Target)->OpenPopup();
    EXPECT_EQ(Configure::rateIncrementer, 2);

    GameObject* rate = MakeOpener(world.runtime(), "Popups/RatePopup")->OpenPopup();
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->name, "RatePopup(Clone)");
    EXPECT_EQ(rate->localScale(), Vec3::Zero());
    EXPECT_EQ(Configure::rateIncrementer, 2);  // opening it changes nothing
    world.RunSeconds(0.5);
    rate->GetComponent<Popup>()->Close();
    // No time has run since Close, so the reset has to happen in the call itself and not at the
    // later removal.
    EXPECT_EQ(Configure::rateIncrementer, 0);

    // Closing other popups leaves the count alone.
    world.opener(PopupName::Win)->OpenPopup()->GetComponent<Popup>()->Close();
    // The win popup's opening took the count from 0 to 1, and its closing did not reset it.
    EXPECT_EQ(Configure::rateIncrementer, 1);
}

TEST(PopupFaults, WithoutACanvasOneErrorLineAndNothingIsCreated) {
    PlayPopupWorld world(1, false);
    world.RunSeconds(0.1);  // the openers have started and found no canvas
    const size_t before = world.runtime().ObjectCount();
    LogCapture capture;
    EXPECT_EQ(world.opener(PopupName::Win)->OpenPopup(), nullptr);
    // An assertion rather than an expectation, because the next line reads element 0 and must not
    // run on an empty list.
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find("Canvas"), std::string::npos);
    // An equal count shows that neither a clone nor a layer was left behind, under whatever name.
    EXPECT_EQ(world.runtime().ObjectCount(), before);
    EXPECT_EQ(world.Find("WinPopup(Clone)"), nullptr);
    EXPECT_EQ(world.Find("PopupBackground"), nullptr);

    // A canvas that comes later is taken at the next opening.
    world.AddCanvas();
    GameObject* popup = world.opener(PopupName::Win)->OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parent(), world.canvas());
}

TEST(PopupFaults, BadPopupResourcesSayWhatIsWrongAndLoseNothing) {
    PlayPopupWorld world;
    world.AddFixtureResources();
    {
        LogCapture capture;
        EXPECT_EQ(MakeOpener(world.runtime(), "Popups/NoSuchPopup")->OpenPopup(), nullptr);
        EXPECT_EQ(capture.Errors().size(), 1u);
        EXPECT_EQ(world.Find("NoSuchPopup(Clone)"), nullptr);
    }
    {
        // A resource without the Popup component still opens and closes.
        LogCapture capture;
        GameObject* plain = MakeOpener(world.runtime(), "Popups/PlainPopup")->OpenPopup();
        ASSERT_NE(plain, nullptr);
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_NE(capture.Errors()[0].find("Popup"), std::string::npos);
        // The resource has no such component, so the opening itself must have added one; without
        // it there would be nothing to call Close on.
        ASSERT_NE(plain->GetComponent<Popup>(), nullptr);
        Ref<GameObject> kept(plain);
        plain->GetComponent<Popup>()->Close();
        world.RunSeconds(0.6);
        EXPECT_FALSE(kept);
    }
    {
        // A dimming colour that is not a colour: the default one, and a line naming the key.
        LogCapture capture;
        GameObject* popup = MakeOpener(world.runtime(), "Popups/BadColourPopup")->OpenPopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_NE(capture.Errors()[0].find("backgroundColor"), std::string::npos);
        // The expected colour is read from a freshly made Popup, so the test follows the default
        // if that changes.
        EXPECT_EQ(popup->GetComponent<Popup>()->backgroundColor, Popup().backgroundColor);
    }
}

TEST(PopupFireworks, TheCompletedPopupOpensWithABoardAndWithoutOne) {
    {
        PlayPopupWorld world;
        LogCapture capture;
        GameObject* popup = world.opener(PopupName::Completed)->OpenPopup();
        ASSERT_NE(popup, nullptr);
        world.RunSeconds(1.0);
        EXPECT_EQ(world.Find("Canvas/CompletedPopup(Clone)"), popup);
        EXPECT_TRUE(capture.Errors().empty());
    }
    // Outside the play scene there is no board to start them on.
    GameSetupOptions options;
    // A bare Game in place of PlayPopupWorld. The world above ended with its block, which is why
    // Board::Instance can be null here.
    Game game(options);
    Runtime& rt = game.runtime();
    // Opening needs a canvas and returns null without one, so the test supplies it by hand.
    rt.CreateObject("Canvas")->AddComponent<Canvas>();
    ASSERT_EQ(Board::Instance, nullptr);
    LogCapture capture;
    GameObject* popup = MakeOpener(rt, "Popups/CompletedPopup")->OpenPopup();
    ASSERT_NE(popup, nullptr);
    rt.StepFrames(30);
    EXPECT_TRUE(capture.Errors().empty());
}

}  // namespace
}  // namespace st::test
