// Any text as a prefab file (an object tree with its components, as under
// assets/Resources/Prefabs/), made into objects on a runtime that knows every
// component of the board and the screen, run for a few frames and destroyed.
// The prefab files are the game's own data, but they are read from a folder a
// player can edit; the sanitizers and no uncaught exception are the checks.
// Most mutations work on the JSON tree (fuzz/JsonMutator.h), so that prefabs
// get past the syntax to the components.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/RenderComponents.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "fuzz/JsonMutator.h"
#include "game/scenes/PlayScene.h"

namespace {

using namespace st;

Runtime& World() {
    // Never destroyed: the runtime's objects outlive the statics they would unregister from.
    static Runtime* runtime = [] {
        RuntimeOptions options;
        options.resourceRoots = {std::string(SUGARTIDE_ASSETS_DIR) + "/Resources"};
        auto* rt = new Runtime(options);
        RegisterRenderComponents(rt->resources().components());
        RegisterBoardComponents(rt->resources().components());
        RegisterParticleComponents(rt->resources().components());
        return rt;
    }();
    return *runtime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LogCapture log;
    std::string why;
    nlohmann::json doc = Json::Parse(text, &why);
    // The reader takes objects only, as Resources::LoadPrefab does.
    if (doc.is_discarded() || !doc.is_object()) return 0;
    Runtime& rt = World();
    Prefab prefab{"Prefabs/Fuzz/fuzz", std::move(doc)};
    GameObject* made = rt.Instantiate(prefab);
    for (int frame = 0; frame < 3; ++frame) rt.StepFrame();
    rt.Destroy(made);
    rt.StepFrame();
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    return st::fuzz::MutateJsonTree(data, size, maxSize, seed);
}
