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

struct Slot {
    Image* icon;
    Text* amount;
    Image* tick;
};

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
    targetCount = 4;
    const LevelLoader* level = LevelLoader::instance;
    if (!level) {
        for (int slot = 1; slot <= 4; ++slot) SetUpSlot(slot, TARGET_TYPE::NONE, 0, 0);
        return;
    }
    SetUpSlot(1, level->target1Type, level->target1Amount, level->target1Color);
    SetUpSlot(2, level->target2Type, level->target2Amount, level->target2Color);
    SetUpSlot(3, level->target3Type, level->target3Amount, level->target3Color);
    SetUpSlot(4, level->target4Type, level->target4Amount, level->target4Color);
}

void UITarget::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UITarget::SetUpSlot(int slot, TARGET_TYPE type, int amount, int color) {
    const Slot s = slot == 1   ? Slot{target1.get(), target1Amount.get(), target1Tick.get()}
                   : slot == 2 ? Slot{target2.get(), target2Amount.get(), target2Tick.get()}
                   : slot == 3 ? Slot{target3.get(), target3Amount.get(), target3Tick.get()}
                               : Slot{target4.get(), target4Amount.get(), target4Tick.get()};
    const int value = int(type);
    if (value < int(TARGET_TYPE::COOKIE) || value > int(TARGET_TYPE::ROCK_CANDY)) {
        --targetCount;
        if (s.icon)
            if (GameObject* holder = s.icon->gameObject()->parent()) holder->SetActive(false);
        return;
    }
    Show(s.icon, true);
    Show(s.amount, true);
    Show(s.tick, false);
    if (s.icon) {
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
    Text* amount = target == 1   ? target1Amount.get()
                   : target == 2 ? target2Amount.get()
                   : target == 3 ? target3Amount.get()
                   : target == 4 ? target4Amount.get()
                                 : nullptr;
    if (!amount) return;
    Image* tick = target == 1   ? target1Tick.get()
                  : target == 2 ? target2Tick.get()
                  : target == 3 ? target3Tick.get()
                                : target4Tick.get();
    int value = 0;
    const std::string& text = amount->text;
    std::from_chars(text.data(), text.data() + text.size(), value);
    --value;
    amount->text = std::to_string(value);
    if (value <= 0) {
        Show(amount, false);
        Show(tick, true);
    }
}

void UITarget::ShowAmounts(int left1, int left2, int left3, int left4) {
    const LevelLoader* level = LevelLoader::instance;
    if (!level) return;
    const TARGET_TYPE types[] = {level->target1Type, level->target2Type, level->target3Type,
                                 level->target4Type};
    const int lefts[] = {left1, left2, left3, left4};
    Text* const amounts[] = {target1Amount.get(), target2Amount.get(), target3Amount.get(),
                             target4Amount.get()};
    Image* const ticks[] = {target1Tick.get(), target2Tick.get(), target3Tick.get(), target4Tick.get()};
    for (int k = 0; k < 4; ++k) {
        // Slots the level does not use stay hidden.
        if (int(types[k]) < int(TARGET_TYPE::COOKIE) || int(types[k]) > int(TARGET_TYPE::ROCK_CANDY))
            continue;
        const bool met = lefts[k] <= 0;
        if (amounts[k]) amounts[k]->text = std::to_string(met ? 0 : lefts[k]);
        Show(amounts[k], !met);
        Show(ticks[k], met);
    }
}

}  // namespace st
