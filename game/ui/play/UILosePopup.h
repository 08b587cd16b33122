#pragma once
// The lose popup: "Level N", the score reached and a button that plays the level
// again.
//
// Parts in the prefab: "LevelText", "ScoreText", "ButtonText" (texts; the text's
// parent is the button).
#include "engine/Object.h"

namespace st {

class Text;

class UILosePopup : public MonoBehaviour {
  public:
    // The open lose popup, if any.
    static inline thread_local UILosePopup* Instance = nullptr;

    Ref<Text> levelText;
    Ref<Text> scoreText;
    Ref<Text> buttonText;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Reads the board and the level.
    void Start() override;
    // Plays the level again.
    void ReplayButtonClick();
};

}  // namespace st
