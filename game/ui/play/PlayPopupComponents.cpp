#include "game/ui/play/PlayPopupComponents.h"

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "game/ui/play/UILosePopup.h"
#include "game/ui/play/UITargetPopup.h"
#include "game/ui/play/UIWinPopup.h"

namespace st {

namespace {

template <class T>
void RegisterPlain(ComponentRegistry& registry, const char* type) {
    registry.Register(type, [](GameObject& target, const nlohmann::json&) -> Component* {
        return target.AddComponent<T>();
    });
}

}  // namespace

void RegisterPlayPopupComponents(ComponentRegistry& registry) {
    RegisterPlain<UITargetPopup>(registry, "UITargetPopup");
    RegisterPlain<UIWinPopup>(registry, "UIWinPopup");
    RegisterPlain<UILosePopup>(registry, "UILosePopup");
}

}  // namespace st
