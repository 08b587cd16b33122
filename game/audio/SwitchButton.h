#pragma once
// Shared by the sound and music switches: the icon found on the switch's object,
// and a tap on its Button that flips the switch and then the icon.
#include "engine/UI.h"
#include "game/audio/SpriteSwapper.h"

namespace st::detail {

template <class Switch>
void BindSwitch(Switch& self) {
    if (!self.m_spriteSwapper) self.m_spriteSwapper = self.template GetComponent<SpriteSwapper>();
    auto* button = self.template GetComponent<Button>();
    if (!button) return;
    Ref<Switch> ref(&self);
    button->onClick.push_back([ref] {
        if (ref) ref->Toggle();
    });
    button->onClick.push_back([ref] {
        if (ref && ref->m_spriteSwapper) ref->m_spriteSwapper->ToggleSprite();
    });
}

// At start the icon shows the switch's state: its second picture means off.
template <class Switch>
void ShowSwitchState(Switch& self) {
    if (!self.m_on && self.m_spriteSwapper) self.m_spriteSwapper->ShowSecond(true);
}

}  // namespace st::detail
