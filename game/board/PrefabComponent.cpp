#include "game/board/PrefabComponent.h"

#include <set>

#include "engine/Log.h"

namespace st {

void ReportMissingComponent(const std::string& prefabPath, const char* component) {
    static thread_local std::set<std::string> reported;
    if (!reported.insert(prefabPath).second) return;
    LogError("Prefab " + prefabPath + " has no " + component + " component; one is added");
}

}  // namespace st
