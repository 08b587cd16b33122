/*
 * Formats short labelled numbers and wires the close button that the economy popups share.
 */
#include "game/ui/economy/EconomyParts.h"

#include <cstdio>

#include "game/audio/AudioManager.h"
#include "game/ui/common/Popup.h"

namespace st::EconomyParts {

std::string Prefixed(const char* prefix, int number) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%d", prefix, number);
    return buf;
}

// A refusal by `allowed` comes before the click sound, so a blocked press is silent; without a
// callback closing is not restricted.
void BindClose(GameObject& popup, std::function<bool()> allowed) {
    Ref<GameObject> self(&popup);
    Bind(popup, "CloseButton", [self, allowed] {
        if (allowed && !allowed()) return;
        if (AudioManager* audio = AudioManager::instance) audio->ButtonClickAudio();
        if (GameObject* p = self.get())
            if (Popup* dialog = p->GetComponent<Popup>()) dialog->Close();
    });
}

}  // namespace st::EconomyParts
