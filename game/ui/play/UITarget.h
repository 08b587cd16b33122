#pragma once
// The target panel: up to four target icons with the amounts still to collect,
// and a tick once a target is met. Flights of collected pieces end at its icons.
#include "engine/Object.h"

namespace st {

class Image;
class Text;

class UITarget : public MonoBehaviour {
public:
    static inline thread_local UITarget* Instance = nullptr;

    Ref<Image> target1, target2, target3, target4;
    Ref<Text> target1Amount, target2Amount, target3Amount, target4Amount;
    Ref<Image> target1Tick, target2Tick, target3Tick, target4Tick;
    int targetCount = 4;

    void Start() override;
    void OnDestroy() override;
    // One less on slot `target` (1..4).
    void UpdateTargetAmount(int target);
};

}  // namespace st
