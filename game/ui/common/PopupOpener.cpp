/*
 * Creates a popup from its prefab and hands it to Popup::Open. The order of steps matters: the
 * scale goes to zero only after instantiation, when Popup::Awake has recorded the prefab's size,
 * and before Open, which grows only a popup that stands at zero. Counting wins and reporting the
 * screen come last, once the popup is open.
 */
#include "game/ui/common/PopupOpener.h"

#include "engine/Log.h"
#include "engine/PrefabComponent.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"
#include "game/core/PopupNames.h"
#include "game/services/AnalyticsU.h"
#include "game/ui/common/Popup.h"

namespace st {

// Names that include the level are built on each call, the rest come from a fixed table.
// "WinPopup(Clone)" at level 12 gives "Level -12 Completed".
std::string PopupOpener::OpenedScreenName(const std::string& popupName, int level) {
    const std::string n = std::to_string(level);
    static const std::pair<const char*, const char*> kFixed[] = {
        {"SettingsPopup(Clone)", "Pause Menu"},
        {"ShopPopupPlay(Clone)", "In Game Shop"},
        {"OvenBoosterPopup(Clone)", "In Game Booster Shop"},
        {"BeginBooster2Popup(Clone)", "Booster Shop"},
        {"ShopPopupMap(Clone)", "Shop Menu"},
        {"PackagePopup(Clone)", "Booster Count Menu"},
        {"LifePopup(Clone)", "Life Menu"},
        {"LuckySpinPopup(Clone)", "Lucky Spin"},
        {"DailyRewardsPopup(Clone)", "Daily Reward"},
        {"RatePopup(Clone)", "Rate Us Menu"}};
    if (popupName == "TargetPopup(Clone)") return "Level -" + n + " Playing";
    if (popupName == "WinPopup(Clone)") return "Level -" + n + " Completed";
    if (popupName == "LosePopup(Clone)") return "Level -" + n + " Failed";
    if (popupName == "LevelPopup(Clone)") return "Level -" + n + " Menu";
    for (const auto& [popup, screen] : kFixed)
        if (popupName == popup) return screen;
    // "BeginBooster1Popup(Clone)", for example, is in neither group, so OpenPopup reports no
    // screen for it.
    return {};
}

void PopupOpener::Start() {
    // A canvas assigned beforehand is kept. If none is found here, OpenPopup looks again.
    if (!m_canvas) m_canvas = Ref<Canvas>(FindCanvas());
}

Canvas* PopupOpener::FindCanvas() {
    GameObject* object = runtime().Find("Canvas");
    return object ? object->GetComponent<Canvas>() : nullptr;
}

GameObject* PopupOpener::OpenPopup() {
    Runtime& rt = runtime();
    // Looked up first, so a scene without a canvas gets nothing half made.
    if (!m_canvas) m_canvas = Ref<Canvas>(FindCanvas());
    Canvas* canvas = m_canvas.get();
    if (!canvas) {
        LogError("PopupOpener " + gameObject()->name + ": no \"Canvas\" with a canvas to open " +
                 popupPrefab + " on");
        return nullptr;
    }
    GameObject* popup = rt.Instantiate(popupPrefab);
    if (!popup) {
        // A broken file has been reported by the resources; a missing one is said here.
        if (!rt.resources().Resolve(popupPrefab, {".json"}))
            LogError("PopupOpener " + gameObject()->name + ": no popup resource \"" + popupPrefab + "\"");
        return nullptr;
    }
    popup->SetActive(true);
    const std::string& name = popup->name;
    if (!Popup::IsSelfRunning(name)) popup->SetLocalScale(Vec3::Zero());
    // The callback sees the popup active and with its starting scale, but not yet under the
    // canvas.
    if (onCreated) onCreated(*popup);
    popup->SetParent(canvas->gameObject(), false);

    Popup* dialog = RequireComponent<Popup>(*popup, popupPrefab, "Popup");
    // Needs the parent set above: Open places the dimming layer by the popup's sibling index,
    // which must be its index under the canvas.
    dialog->Open();
    // Counts win popups opened; Popup::Close sets the count back to 0 when the rate popup closes.
    if (name == PopupName::Clone(PopupName::Win)) ++Configure::rateIncrementer;
    // The screen now in front, for the screen tracking.
    const std::string screen =
        OpenedScreenName(name, LevelLoader::instance ? LevelLoader::instance->level : 0);
    if (!screen.empty()) ReportScreen(screen);
    return popup;
}

}  // namespace st
