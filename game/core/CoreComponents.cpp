/*
 * Ties two entry type names to factories that add the matching component to the target object and
 * return it.
 */
#include "game/core/CoreComponents.h"

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"

namespace st {

void RegisterCoreComponents(ComponentRegistry& registry) {
    registry.Register("LevelLoader", [](GameObject& target, const nlohmann::json&) -> Component* {
        return target.AddComponent<LevelLoader>();
    });
    registry.Register("Configure", [](GameObject& target, const nlohmann::json& entry) -> Component* {
        // A "config" that is absent or not a string falls through to the default constructor,
        // which leaves configFile_ empty.
        auto it = entry.find("config");
        if (it != entry.end() && it->is_string())
            return target.AddComponent<Configure>(it->get<std::string>());
        return target.AddComponent<Configure>();
    });
}

}  // namespace st
