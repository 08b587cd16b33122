#pragma once
// Creates one kind of popup on the screen canvas. Openers stand on the screen or
// the board that opens them; opening is the only way popups are created.
#include <functional>
#include <string>

#include "engine/Object.h"

namespace st {

class Canvas;

class PopupOpener : public MonoBehaviour {
  public:
    // The popup resource, "Popups/WinPopup" say; its copy is named "WinPopup(Clone)".
    std::string popupPrefab;
    Ref<Canvas> m_canvas;
    // Runs on each new popup before it is put on the canvas (the completed
    // banner's fireworks start there).
    std::function<void(GameObject& popup)> onCreated;

    // Takes the canvas of the object named "Canvas" when there is one.
    void Start() override;
    // Creates the popup, puts it on the canvas and opens it; none when the
    // resource does not resolve or there is no canvas to put it on (one error line).
    GameObject* OpenPopup();
    // The screen reported when the popup named `popupName` ("WinPopup(Clone)") opens
    // during level `level`; empty for the popups that report nothing.
    static std::string OpenedScreenName(const std::string& popupName, int level);

  private:
    Canvas* FindCanvas();
};

}  // namespace st
