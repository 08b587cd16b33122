#pragma once
// The target panel: up to four target icons with the amounts still to collect,
// and a tick once a target is met. Flights of collected pieces end at its icons.
#include <array>
#include <string>

#include "engine/Object.h"
#include "engine/Singleton.h"
#include "game/core/Types.h"

namespace st {

class Image;
class Text;

class UITarget : public MonoBehaviour {
  public:
    static inline InstanceSlot<UITarget> Instance;

    Ref<Image> target1, target2, target3, target4;
    Ref<Text> target1Amount, target2Amount, target3Amount, target4Amount;
    Ref<Image> target1Tick, target2Tick, target3Tick, target4Tick;
    int targetCount = 4;

    // Set-up from the level's four slots (LevelLoader).
    void Start() override;
    void OnDestroy() override;
    // One less on slot `target` (1..4).
    void UpdateTargetAmount(int target);
    // Shows what is left of each slot at once (a tick for a met one): for a board
    // put back from a snapshot.
    void ShowAmounts(const std::array<int, 4>& left);

    // The icon's scale for a target type (its picture: ResourceCatalogue::TargetIcon);
    // 0 keeps the icon's own scale.
    static float IconScale(TARGET_TYPE type);

  private:
    struct Slot {
        Image* icon;
        Text* amount;
        Image* tick;
    };
    // The widgets of slot `slot` (1..4).
    Slot SlotWidgets(int slot) const;
    void SetUpSlot(int slot, TARGET_TYPE type, int amount, int color);
};

}  // namespace st
