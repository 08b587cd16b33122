#pragma once
// A change of scene, as a button or a controller asks for it: through the
// loading screen, with a fade of `duration` seconds in `color`. Leaving the map
// stamps the lives clock, so the time spent in a level is credited on return.
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"

namespace st {

class Runtime;

class SceneTransition : public MonoBehaviour {
  public:
    std::string scene;
    float duration = 0.6f;
    Color color = Color::Rgb(58, 20, 70);

    // Does nothing when there is no loading screen.
    void PerformTransition();
};

// The same from code that has no transition object of its own.
void PerformSceneTransition(Runtime& rt, const std::string& scene, float duration = 0.6f,
                            Color color = Color::Rgb(58, 20, 70));

}  // namespace st
