#include "game/ui/map/SceneTransition.h"

#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/ui/map/MapOpeners.h"
#include "game/ui/map/SceneLoader.h"

namespace st {

void SceneTransition::PerformTransition() {
    PerformSceneTransition(runtime(), scene, duration, color);
}

void PerformSceneTransition(Runtime& rt, const std::string& scene, float duration, Color color) {
    SceneLoader* loader = SceneLoader::instance;
    if (!loader || loader->loading()) return;
    // The social layer's own display (friends' pictures) shows on the map only;
    // it comes with the online work.
    const std::string& current = rt.activeSceneName();
    if (current == "Play") {
        if (GameObject* up = rt.Find("CanvasUp"))
            if (auto* canvas = up->GetComponent<Canvas>()) canvas->sortingOrder = 1;
    } else if (current == "Map") {
        MapOpeners::StampLivesClock(rt);
    }
    loader->Load(scene, duration, color);
}

}  // namespace st
