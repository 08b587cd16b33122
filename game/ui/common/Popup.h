#pragma once
// A dialog on the screen canvas: opened by a PopupOpener, found by its object
// name ("WinPopup(Clone)"), closed with a short fade of its dimming layer.
#include "engine/Math.h"
#include "engine/Object.h"

namespace st {

class Popup : public MonoBehaviour {
public:
    // Colour (with alpha) of the dimming layer behind the popup.
    Color backgroundColor{0, 0, 0, 0.6f};
    // The dimming layer while the popup is open.
    Ref<GameObject> m_background;

    // Called by the opener on the new popup: the dimming layer and the opening animation.
    void Open();
    // The closing animation; the popup and its dimming layer go 0.5 s later.
    void Close();
};

}  // namespace st
