#pragma once
// The booster stock popup ("PackagePopup"): how many of each booster the player
// has. Parts: texts "SingleBreaker", "RowBreaker", "ColBreaker",
// "RainbowBreaker", "OvenBreaker", "BeginFiveMoves", "BeginRainbow",
// "BeginBombBreaker"; "CloseButton".
#include "engine/Object.h"

namespace st {

class Text;

class Package : public MonoBehaviour {
  public:
    Ref<Text> singleBreaker, rowBreaker, colBreaker, rainbowBreaker, ovenBreaker, beginFiveMoves,
        beginRainbow, beginBombBreaker;

    void Awake() override;
    void Start() override;
};

}  // namespace st
