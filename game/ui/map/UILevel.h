#pragma once
// One level button on the map: its number, its state (locked, current or
// opened) and its stars, set once when the scene starts from the player's
// progress. The level is the button's index among its siblings under the
// level container (index 0 is the start sign). A tap on an opened or current
// level loads it and opens the level start popup.
#include <memory>

#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "game/core/Types.h"

namespace st {

class PopupOpener;

class UILevel : public MonoBehaviour {
  public:
    int level = 0;
    MAP_LEVEL_STATUS status = MAP_LEVEL_STATUS::LOCKED;
    Ref<GameObject> background;
    Ref<TextMesh> levelNum;
    Ref<GameObject> star1, star2, star3;
    std::shared_ptr<const Sprite> openedBackgroundSprite, currentBackgroundSprite, lockedBackgroundSprite;
    std::shared_ptr<const Sprite> starGoldSprite, starGreySprite;
    Ref<GameObject> button;
    Ref<PopupOpener> levelPopup;

    // Numbers of four digits need a smaller size to fit the button.
    static constexpr float kNumberSize = 0.46f;
    static constexpr float kLongNumberSize = 0.34f;

    void Start() override;
    void LevelClick();

  private:
    void ShowStars(int stars);
    void SetBackground(const std::shared_ptr<const Sprite>& sprite);
};

}  // namespace st
