/*
 * Takes a popup from opening to removal. Awake records the scale, Open adds the dimming layer and
 * starts the growth, and Close plays the exit, updates the map's popup flag and the reported
 * screen, and schedules both objects for destruction. open_ and closing_ hold the stage; closing_
 * is never cleared, so a popup closes once. Tweens carry fixed names so that a later step can stop
 * an earlier one on the same object.
 */
#include "game/ui/common/Popup.h"

#include <array>
#include <string_view>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"
#include "game/core/PopupNames.h"
#include "game/services/AnalyticsU.h"
#include "game/services/GoogleMediationScript_Updated.h"
#include "game/ui/map/MapScene.h"

namespace st {

namespace {

constexpr const char* kOpenTween = "PopupOpen";
constexpr const char* kCloseTween = "PopupClose";
constexpr const char* kFadeTween = "PopupFade";

}  // namespace

bool Popup::IsSelfRunning(const std::string& objectName) {
    static constexpr std::array<std::string_view, 7> kSelfRunning = {
        PopupName::Target, PopupName::Sucess,  PopupName::Completed, PopupName::LoseAnim,
        PopupName::Great,  PopupName::Amazing, PopupName::Excellent};
    for (std::string_view name : kSelfRunning)
        if (objectName == PopupName::Clone(name)) return true;
    return false;
}

void Popup::Awake() {
    // The opener zeroes the scale only after the prefab has woken.
    shownScale_ = gameObject()->localScale();
}

void Popup::Open() {
    Runtime& rt = runtime();
    GameObject* self = gameObject();
    // Close works this flag out afresh from the map popups that remain.
    if (rt.activeSceneName() == "Map") MapScene::popupEnabled = true;
    AddBackground();
    if (self->localScale() == Vec3::Zero()) {
        TweenParams grow;
        grow.time = kGrowSeconds;
        grow.ease = Ease::EaseOutBack;
        grow.name = kOpenTween;
        rt.tweens().ScaleTo(self, shownScale_, grow);
    }
    // Set when the growth starts, not when it ends, so a Close within those 0.3 s still stops the
    // growth and plays the exit.
    open_ = true;
}

void Popup::AddBackground() {
    Runtime& rt = runtime();
    GameObject* canvas = rt.Find("Canvas");
    // The popup still opens without a canvas. m_background then stays empty, and the later fade
    // and destruction skip the layer.
    if (!canvas) {
        LogError("Popup " + gameObject()->name + ": no object \"Canvas\" to put the dimming layer on");
        return;
    }
    GameObject* layer = rt.CreateObject("PopupBackground", canvas);
    layer->SetLocalScale(Vec3::One());
    RectTransform* rect = RectTransform::Of(layer);
    // Anchors in opposite corners with a zero sizeDelta keep the layer exactly as large as the
    // canvas, whatever its size.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {0, 0};
    rect->SetAnchoredPosition({0, 0});
    // No sprite: the image is one flat colour stretched over the canvas.
    layer->AddComponent<Image>()->color = backgroundColor;
    // The fade moves this alpha only and leaves the alpha in backgroundColor, 0.6 by default, as
    // it is.
    layer->AddComponent<CanvasGroup>()->alpha = 0;
    // Directly behind the popup: taking the popup's index pushes the popup one up.
    layer->SetSiblingIndex(gameObject()->GetSiblingIndex());
    m_background = Ref<GameObject>(layer);
    FadeBackground(1, kBackgroundFadeInSeconds);
}

// Starts from the layer's present alpha rather than a fixed one: a popup closed when the layer has
// reached 0.5 fades from 0.5 to 0 without a jump.
void Popup::FadeBackground(float to, float seconds) {
    GameObject* layer = m_background.get();
    if (!layer) return;
    auto* group = layer->GetComponent<CanvasGroup>();
    if (!group) group = layer->AddComponent<CanvasGroup>();
    TweenManager& tweens = runtime().tweens();
    // Fading in takes 0.4 s, so it may still be running when Close asks for the fade out; left
    // alone, both would write the same alpha.
    tweens.StopByName(layer, kFadeTween);
    // The callback holds a Ref and checks it on each step, because the group may be destroyed
    // before the tween ends.
    Ref<CanvasGroup> fading(group);
    TweenParams fade;
    fade.time = seconds;
    fade.name = kFadeTween;
    tweens.Value(
        layer, group->alpha, to,
        [fading](float alpha) {
            if (CanvasGroup* g = fading.get()) g->alpha = alpha;
        },
        fade);
}

void Popup::Close() {
    if (closing_) return;
    closing_ = true;
    Runtime& rt = runtime();
    GameObject* self = gameObject();
    const std::string& name = self->name;

    // The closing animation, for a popup that has finished opening.
    if (open_) {
        TweenManager& tweens = rt.tweens();
        tweens.StopByName(self, kOpenTween);
        TweenParams out;
        out.time = kShrinkSeconds;
        out.name = kCloseTween;
        if (IsSelfRunning(name)) {
            // Announcements were never grown: they fade out and swell a little.
            auto* group = self->GetComponent<CanvasGroup>();
            if (!group) group = self->AddComponent<CanvasGroup>();
            Ref<CanvasGroup> fading(group);
            tweens.Value(
                self, group->alpha, 0,
                [fading](float alpha) {
                    if (CanvasGroup* g = fading.get()) g->alpha = alpha;
                },
                out);
            out.ease = Ease::EaseOutQuad;
            // Relative to the present scale, so 1 grows to 1.15 and 0.8 to 0.92. It lasts as long
            // as the fade above, so both end together.
            tweens.ScaleTo(self, self->localScale() * 1.15f, out);
        } else {
            out.ease = Ease::EaseInBack;
            tweens.ScaleTo(self, Vec3::Zero(), out);
        }
    }
    // From here isOpen() is false, although the object can still be found until its delayed
    // destruction.
    open_ = false;

    const std::string& scene = rt.activeSceneName();
    // Without a level loader the screen names carry level 0.
    const std::string level = std::to_string(LevelLoader::instance ? LevelLoader::instance->level : 0);
    if (scene == "Play") {
        // Back on the board after the pause menu, a booster popup or the shop.
        static constexpr std::array<const char*, 7> kBackToBoard = {
            "SettingsPopup(Clone)",      "OvenBoosterPopup(Clone)",    "ShopPopupPlay(Clone)",
            "ColumnBoosterPopup(Clone)", "RainbowBoosterPopup(Clone)", "RowBoosterPopup(Clone)",
            "SingleBoosterPopup(Clone)"};
        for (const char* popup : kBackToBoard)
            if (name == popup) ReportScreen("Level -" + level + " Playing");
    } else if (scene == "Map") {
        // Set again while another map popup stays open. One that is closing
        // itself does not count: two popups closed in quick succession would
        // otherwise leave the map frozen. Analytics reports the screen now in
        // front once it exists.
        static constexpr std::array<const char*, 9> kMapPopups = {
            "Canvas/LevelPopup(Clone)",         "Canvas/LuckySpinPopup(Clone)",
            "Canvas/LifePopup(Clone)",          "Canvas/ShopPopupMap(Clone)",
            "Canvas/RatePopup(Clone)",          "Canvas/BeginBooster1Popup(Clone)",
            "Canvas/BeginBooster2Popup(Clone)", "Canvas/BeginBooster3Popup(Clone)",
            "Canvas/QuitPopup(Clone)"};
        MapScene::popupEnabled = false;
        for (const char* path : kMapPopups) {
            GameObject* other = rt.Find(path);
            // Find can return this very popup, which still exists while it closes, so it is left
            // out of the count.
            const Popup* popup = other && other != self ? other->GetComponent<Popup>() : nullptr;
            if (popup && !popup->isClosing()) MapScene::popupEnabled = true;
        }
        auto staysOpen = [&](const char* path) {
            GameObject* other = rt.Find(path);
            const Popup* popup = other && other != self ? other->GetComponent<Popup>() : nullptr;
            return popup && !popup->isClosing();
        };
        // The level popup is asked first, so it wins when the life popup is open too. If only some
        // other listed popup stays, such as the shop, the flag is true and no screen is reported.
        if (staysOpen("Canvas/LevelPopup(Clone)"))
            ReportScreen("Level -" + level + " Menu");
        else if (staysOpen("Canvas/LifePopup(Clone)"))
            ReportScreen("Life Menu");
        else if (!MapScene::popupEnabled)
            ReportScreen("Game Map");
    }
    // This reset and the next go by the popup's name alone, whatever the scene and whether or not
    // the popup was ever opened.
    if (name == "LevelPopup(Clone)")
        if (GoogleMediationScript_Updated* ads = GoogleMediationScript_Updated::Instance)
            ads->removeAds = false;
    // PopupOpener adds one for each win popup it opens; closing the rate popup starts that count
    // again.
    if (name == PopupName::Clone(PopupName::Rate)) Configure::rateIncrementer = 0;

    // The layer's 0.2 s fade and the popup's 0.3 s exit both fit in the 0.5 s before destruction.
    // A duration raised above that delay would be cut off.
    FadeBackground(0, kBackgroundFadeOutSeconds);
    if (GameObject* layer = m_background.get()) rt.Destroy(layer, kDestroyDelaySeconds);
    rt.Destroy(self, kDestroyDelaySeconds);
}

}  // namespace st
