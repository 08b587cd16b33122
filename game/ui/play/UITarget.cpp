/*
 * Keeps the target panel in step with the level: Start sets up four slots, UpdateTargetAmount
 * counts one slot down, and ShowAmounts sets them together from given amounts. What is still to
 * collect is stored here only as the slot's text, which is read back for each countdown. Slots are
 * numbered from 1 in SlotWidgets, while the level's arrays start at 0.
 */
#include "game/ui/play/UITarget.h"

#include <charconv>
#include <string>

#include "engine/PrefabComponent.h"
#include "engine/UI.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"
#include "game/ui/play/UISprites.h"

namespace st {

namespace {

// Slots the level does not use stay hidden.
bool Counted(TARGET_TYPE type) {
    return int(type) >= int(TARGET_TYPE::COOKIE) && int(type) <= int(TARGET_TYPE::ROCK_CANDY);
}

void Show(Graphic* graphic, bool shown) {
    if (graphic) graphic->gameObject()->SetActive(shown);
}

}  // namespace

float UITarget::IconScale(TARGET_TYPE type) {
    switch (type) {
        case TARGET_TYPE::COOKIE:
        case TARGET_TYPE::MARSHMALLOW:
        case TARGET_TYPE::COLLECTIBLE:
            return 1;
        case TARGET_TYPE::WAFFLE:
        case TARGET_TYPE::CAGE:
            return 0.75f;
        default:
            return 0;
    }
}

void UITarget::Start() {
    Instance = this;
    // Must be set before the slots: SetUpSlot takes one off for each unused slot, so a level with
    // two targets ends at 2.
    targetCount = 4;
    const LevelLoader* level = LevelLoader::instance;
    if (!level) {
        // Without a level, each slot is treated as unused and the count ends at 0.
        for (int slot = 1; slot <= 4; ++slot) SetUpSlot(slot, TARGET_TYPE::NONE, 0, 0);
        return;
    }
    const std::array<LevelTarget, 4> slots = level->Targets();
    for (int k = 0; k < 4; ++k)
        SetUpSlot(k + 1, slots[size_t(k)].type, slots[size_t(k)].amount, slots[size_t(k)].color);
}

UITarget::Slot UITarget::SlotWidgets(int slot) const {
    switch (slot) {
        case 1:
            return {target1.get(), target1Amount.get(), target1Tick.get()};
        case 2:
            return {target2.get(), target2Amount.get(), target2Tick.get()};
        case 3:
            return {target3.get(), target3Amount.get(), target3Tick.get()};
        case 4:
            return {target4.get(), target4Amount.get(), target4Tick.get()};
        default:
            return {nullptr, nullptr, nullptr};
    }
}

void UITarget::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UITarget::SetUpSlot(int slot, TARGET_TYPE type, int amount, int color) {
    const Slot s = SlotWidgets(slot);
    if (!Counted(type)) {
        --targetCount;
        // Hides the icon's parent, so whatever else sits under that holder disappears with it.
        if (s.icon)
            if (GameObject* holder = s.icon->gameObject()->parent()) holder->SetActive(false);
        return;
    }
    Show(s.icon, true);
    Show(s.amount, true);
    Show(s.tick, false);
    if (s.icon) {
        // When no picture is found, the icon keeps the one it has.
        if (auto sprite = PrefabPicture(runtime(), ResourceCatalogue::TargetIcon(type, color)))
            s.icon->sprite = sprite;
        if (const float scale = IconScale(type); scale > 0) {
            GameObject* icon = s.icon->gameObject();
            const Vec3 was = icon->localScale();
            icon->SetLocalScale({scale, scale, was.z});
        }
    }
    if (s.amount) s.amount->text = std::to_string(amount);
}

void UITarget::UpdateTargetAmount(int target) {
    const Slot s = SlotWidgets(target);
    Text* amount = s.amount;
    if (!amount) return;
    Image* tick = s.tick;
    int value = 0;
    const std::string& text = amount->text;
    // Text that does not start with a number leaves `value` at 0. Otherwise "3" becomes "2", and
    // "1" becomes "0" and gives way to the tick.
    std::from_chars(text.data(), text.data() + text.size(), value);
    --value;
    amount->text = std::to_string(value);
    if (value <= 0) {
        Show(amount, false);
        Show(tick, true);
    }
}

void UITarget::ShowAmounts(const std::array<int, 4>& left) {
    const LevelLoader* level = LevelLoader::instance;
    if (!level) return;
    const std::array<LevelTarget, 4> slots = level->Targets();
    for (size_t k = 0; k < 4; ++k) {
        // Unused slots were hidden at set-up and must not get an amount or a tick.
        if (!Counted(slots[k].type)) continue;
        const Slot s = SlotWidgets(int(k) + 1);
        const bool met = left[k] <= 0;
        // An amount below zero, from collecting more than needed, is written as 0.
        if (s.amount) s.amount->text = std::to_string(met ? 0 : left[k]);
        Show(s.amount, !met);
        Show(s.tick, met);
    }
}

}  // namespace st
