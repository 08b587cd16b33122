/*
 * Teaches a component registry to build the play popups' components from prefab entries. Each type
 * string is tied to a factory that adds the component to the target object and returns it, and of
 * the factories here only the booster popup's reads a further value from its entry.
 */
#include "game/ui/play/PlayPopupComponents.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "game/progress/BoosterStock.h"
#include "game/ui/play/Help.h"
#include "game/ui/play/UIBoosterPopup.h"
#include "game/ui/play/UILosePopup.h"
#include "game/ui/play/UISettings.h"
#include "game/ui/play/UITargetPopup.h"
#include "game/ui/play/UIWinPopup.h"

namespace st {

namespace {

// Serves components that need nothing from their entry, which is why the JSON argument is unnamed.
// T is fixed at compile time, so the lambda captures nothing.
template <class T>
void RegisterPlain(ComponentRegistry& registry, const char* type) {
    registry.Register(type, [](GameObject& target, const nlohmann::json&) -> Component* {
        return target.AddComponent<T>();
    });
}

// {"type":"UIBoosterPopup","booster":"ROW_BREAKER"}: the booster the popup sells.
Component* MakeBoosterPopup(GameObject& target, const nlohmann::json& entry) {
    auto* popup = target.AddComponent<UIBoosterPopup>();
    const auto it = entry.find("booster");
    // The type is tested before get, which would throw on a value that is not a string.
    const std::string name = it != entry.end() && it->is_string() ? it->get<std::string>() : "";
    // Types 1 to 8 are compared by name. Without a match the field stays as it was, and the popup
    // is still returned after the error line, so one bad entry does not cost the prefab its
    // component.
    for (int k = 1; k <= 8; ++k)
        if (name == BoosterTypeName(BOOSTER_TYPE(k))) popup->booster = BOOSTER_TYPE(k);
    if (popup->booster == BOOSTER_TYPE::NONE)
        LogError("Prefab UIBoosterPopup on " + target.Path() + ": \"booster\" must name a booster type");
    return popup;
}

}  // namespace

void RegisterPlayPopupComponents(ComponentRegistry& registry) {
    RegisterPlain<UITargetPopup>(registry, "UITargetPopup");
    RegisterPlain<UIWinPopup>(registry, "UIWinPopup");
    RegisterPlain<UILosePopup>(registry, "UILosePopup");
    RegisterPlain<UISettingsPopup>(registry, "UISettingsPopup");
    RegisterPlain<UIQuitPopup>(registry, "UIQuitPopup");
    registry.Register("UIBoosterPopup", MakeBoosterPopup);
    RegisterHelpComponents(registry);
}

}  // namespace st
