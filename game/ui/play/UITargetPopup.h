#pragma once
// The level-start popup: "Level N", the level's target text and one icon with
// its amount per target slot. Slots without a countable target are hidden and the
// others centred in a row.
//
// Parts in the prefab: "LevelText", "TargetText" (texts); "Target1" .. "Target4",
// each with an "Icon" image and an "Amount" text.
#include "engine/Object.h"

namespace st {

class Image;
class Text;

class UITargetPopup : public MonoBehaviour {
  public:
    // Distance between the centres of two shown slots, canvas units.
    static constexpr float kSlotSpacing = 205;

    Ref<Text> levelText;
    Ref<Text> targetText;
    Ref<GameObject> target1Slot, target2Slot, target3Slot, target4Slot;
    Ref<Image> target1, target2, target3, target4;
    Ref<Text> target1Amount, target2Amount, target3Amount, target4Amount;
    int targetCount = 0;

    void Awake() override;
    // Reads the loaded level.
    void Start() override;
};

}  // namespace st
