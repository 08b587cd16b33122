#pragma once
// The booster bar of the play scene: the five in-game boosters (hammer, row,
// column, rainbow, oven) with their stocks. A booster is locked until the
// player has opened its level ("Reach Level-7 to Unlock" in a bubble). A press
// with stock selects the booster (the other four cannot be pressed meanwhile)
// and the next tap on the board uses it; pressing it again deselects. With no
// stock the purchase popup opens.
//
// One bar per scene: the first becomes `instance`; a second one destroys itself.
#include <array>
#include <string>

#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Singleton.h"
#include "game/board/Board.h"
#include "game/core/Types.h"

namespace st {

class Button;
class Image;
class Text;

// Hides its object a while after it was last shown.
class CloudFadeout : public MonoBehaviour {
  public:
    float Cloud_TimeRate = 2.0f;
    // Shows the object and restarts the timer.
    void GiveTime();
    void Update() override;
    // A hint bubble: showing or hiding it changes nothing else.
    bool ChangesOnlyLooks() const override { return true; }

  private:
    double hideAt_ = -1;
};

class Booster : public MonoBehaviour, public BoosterBarLink {
  public:
    static inline InstanceSlot<Booster> instance;

    // One button of the bar, in bar order.
    struct Slot {
        BOOSTER_TYPE type = BOOSTER_TYPE::NONE;
        Ref<GameObject> button;  // has a child "Icon"
        Ref<GameObject> lock;
        Ref<GameObject> active;  // its parent is the pressable button
        Ref<Text> amount;
    };
    // Hammer, row, column, rainbow, oven.
    static constexpr std::array<BOOSTER_TYPE, 5> kBarOrder = {
        BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::ROW_BREAKER, BOOSTER_TYPE::COLUMN_BREAKER,
        BOOSTER_TYPE::RAINBOW_BREAKER, BOOSTER_TYPE::OVEN_BREAKER};

    std::array<Slot, 5> slots;
    Ref<GameObject> Cloud;
    Ref<Text> Cloud_text;
    Ref<Board> board;
    Ref<GameObject> RowFireWork;

    void Awake() override;
    // The bar's set-up: locks by opened level, stocks.
    void Start() override;
    void OnDestroy() override;

    void SingleBoosterClick() { Press(BOOSTER_TYPE::SINGLE_BREAKER); }
    void RowBoosterClick() { Press(BOOSTER_TYPE::ROW_BREAKER); }
    void ColumnBoosterClick() { Press(BOOSTER_TYPE::COLUMN_BREAKER); }
    void RainbowBoosterClick() { Press(BOOSTER_TYPE::RAINBOW_BREAKER); }
    void OvenBoosterClick() { Press(BOOSTER_TYPE::OVEN_BREAKER); }
    void Press(BOOSTER_TYPE check);

    void ActiveBooster(BOOSTER_TYPE check);
    void CancelBooster(BOOSTER_TYPE check) override;
    void ResetAllActivepowers();
    void ShowPopup(BOOSTER_TYPE check);
    void BoosterComplete() override;
    // Writes the stock of `type` into its amount text.
    void ShowStock(BOOSTER_TYPE type);

    Slot* SlotOf(BOOSTER_TYPE type);
    bool IsLocked(BOOSTER_TYPE type);
    static std::string LockedMessage(BOOSTER_TYPE type);
};

}  // namespace st
