#pragma once
// A dialog on the screen canvas: opened by a PopupOpener, found by its object
// name ("WinPopup(Clone)"), closed with a short fade of its dimming layer.
//
// Opening: a popup the opener scaled to zero grows back to its own scale with
// an ease-out-back; the self-running announcements (target, success, completed,
// out of moves, praise) keep their scale and animate themselves. Behind every
// popup a dimming layer "PopupBackground" stands under "Canvas" at the popup's
// sibling index and fades in. Closing shrinks (or fades) the popup, fades the
// layer out, and both are destroyed 0.5 s later; until then the popup can still
// be found by name.
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"

namespace st {

class Popup : public MonoBehaviour {
  public:
    // Colour (with alpha) of the dimming layer behind the popup.
    Color backgroundColor{0, 0, 0, 0.6f};
    // The dimming layer while the popup is open.
    Ref<GameObject> m_background;

    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kShrinkSeconds = 0.3f;
    static constexpr float kBackgroundFadeInSeconds = 0.4f;
    static constexpr float kBackgroundFadeOutSeconds = 0.2f;
    static constexpr float kDestroyDelaySeconds = 0.5f;

    // The announcements that run by themselves: the opener leaves their scale alone.
    static bool IsSelfRunning(const std::string& objectName);

    // Remembers the prefab's scale: the size the popup grows to.
    void Awake() override;
    // Called by the opener on the new popup: the dimming layer and the opening animation.
    void Open();
    // The closing animation; the popup and its dimming layer go 0.5 s later.
    // A popup already closing ignores further calls.
    void Close();

    bool isOpen() const { return open_; }
    bool isClosing() const { return closing_; }

  private:
    void AddBackground();
    void FadeBackground(float to, float seconds);
    Vec3 shownScale_{1, 1, 1};
    bool open_ = false;
    bool closing_ = false;
};

}  // namespace st
