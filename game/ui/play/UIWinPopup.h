#pragma once
// The win popup: "Level N", the level's score, the stars won (the board's `star`,
// computed when the result was saved) and a button that plays the level again.
//
// Parts in the prefab: "LevelText", "ScoreText", "ButtonText" (texts; the text's
// parent is the button); "Star1" .. "Star3" (gold star images over empty slots).
#include "engine/Object.h"

namespace st {

class Image;
class Text;

class UIWinPopup : public MonoBehaviour {
  public:
    // The open win popup, if any.
    static inline thread_local UIWinPopup* Instance = nullptr;

    Ref<Text> levelText;
    Ref<Text> scoreText;
    Ref<Image> star1, star2, star3;
    Ref<Text> buttonText;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Reads the board and the level.
    void Start() override;
    // Shows `stars` (0..3) gold stars.
    void ShowStars(int stars);
    // Plays the level again.
    void ReplayButtonClick();
};

}  // namespace st
