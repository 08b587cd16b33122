/*
 * Fills the level-start popup from the loaded level. Awake matches the prefab's parts to the
 * members, and Start hides the slots without a countable target, fills the others and moves them
 * together into a row. Awake has to come first, since Start reads the Refs it sets and steps over
 * the empty ones. Icon scales come from UITarget, so they match those of the target panel.
 */
#include "game/ui/play/UITargetPopup.h"

#include <array>
#include <string>

#include "engine/PrefabComponent.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/core/LevelLoader.h"
#include "game/core/ResourceCatalogue.h"
#include "game/ui/play/PopupParts.h"
#include "game/ui/play/UITarget.h"

namespace st {

void UITargetPopup::Awake() {
    GameObject& popup = *gameObject();
    levelText = PopupPart<Text>(popup, "LevelText", "a Text");
    targetText = PopupPart<Text>(popup, "TargetText", "a Text");
    // Lists of pointers to the separately named members let one loop fill them; their order must
    // follow "Target1" to "Target4".
    std::array<Ref<GameObject>*, 4> slots = {&target1Slot, &target2Slot, &target3Slot, &target4Slot};
    std::array<Ref<Image>*, 4> icons = {&target1, &target2, &target3, &target4};
    std::array<Ref<Text>*, 4> amounts = {&target1Amount, &target2Amount, &target3Amount, &target4Amount};
    for (size_t k = 0; k < 4; ++k) {
        const std::string name = "Target" + std::to_string(k + 1);
        GameObject* slot = popup.FindInChildren(name);
        if (!slot) {
            LogError(popup.name + ": no \"" + name + "\" in the popup; that target is not shown");
            // The three Refs of this slot stay empty, and Start passes over it.
            continue;
        }
        *slots[k] = Ref<GameObject>(slot);
        *icons[k] = PopupPart<Image>(*slot, "Icon", "an Image");
        *amounts[k] = PopupPart<Text>(*slot, "Amount", "a Text");
    }
}

void UITargetPopup::Start() {
    const LevelLoader* level = LevelLoader::instance;
    if (!level) return;
    if (Text* t = levelText.get()) t->text = "Level " + std::to_string(level->level);
    if (Text* t = targetText.get()) t->text = level->targetText;

    const std::array<LevelTarget, 4> targets = level->Targets();
    const std::array<GameObject*, 4> slots = {target1Slot.get(), target2Slot.get(), target3Slot.get(),
                                              target4Slot.get()};
    const std::array<Image*, 4> icons = {target1.get(), target2.get(), target3.get(), target4.get()};
    const std::array<Text*, 4> amounts = {target1Amount.get(), target2Amount.get(), target3Amount.get(),
                                          target4Amount.get()};

    // Holds the used slots without gaps: targets in slots 1 and 3 land in shown[0] and shown[1],
    // with targetCount at 2.
    std::array<GameObject*, 4> shown{};
    targetCount = 0;
    for (size_t k = 0; k < 4; ++k) {
        const TARGET_TYPE type = targets[k].type;
        const bool counted = type >= TARGET_TYPE::COOKIE && type <= TARGET_TYPE::ROCK_CANDY;
        if (slots[k]) slots[k]->SetActive(counted);
        // A target whose slot is missing is not counted either, so it leaves no hole in the row.
        if (!counted || !slots[k]) continue;
        shown[size_t(targetCount++)] = slots[k];
        if (Image* icon = icons[k]) {
            const std::string resource = ResourceCatalogue::TargetIcon(type, targets[k].color);
            icon->sprite = PrefabPicture(runtime(), resource);
            if (!icon->sprite)
                LogError(gameObject()->name + ": no picture for target " + std::to_string(k + 1) +
                         (resource.empty() ? " (colour out of range)" : " in " + resource));
            // Clear in the prefab: shown only with a picture.
            icon->color = icon->sprite ? Color::White() : Color::Clear();
            // A scale of 0 means the type has none of its own, and the prefab's scale stays.
            if (const float scale = UITarget::IconScale(type); scale > 0)
                icon->gameObject()->SetLocalScale({scale, scale, 1});
        }
        if (Text* amount = amounts[k]) amount->text = std::to_string(targets[k].amount);
    }
    // The shown slots in one row, centred.
    for (int k = 0; k < targetCount; ++k) {
        // Entries below targetCount were filled in the loop above, so none of them is null.
        RectTransform* rect = RectTransform::Of(shown[size_t(k)]);
        const Vec2 at = rect->anchoredPosition();
        // With a spacing of 205, three slots stand at -205, 0 and 205, and two at -102.5 and
        // 102.5. The height from the prefab is kept.
        rect->SetAnchoredPosition({(float(k) - float(targetCount - 1) * 0.5f) * kSlotSpacing, at.y});
    }
}

}  // namespace st
