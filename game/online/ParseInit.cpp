/*
 * Builds the backend client and the two objects that work on it, and ties their lifetime to one
 * runtime service. Install() checks its conditions first, publishes the merge object for others to
 * find, and lets a frame hook poll for answers.
 */
#include "game/online/ParseInit.h"

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "game/progress/GameData.h"

namespace st {

ParseInit::ParseInit(BackendSettings settings, GameData& data, Preferences& prefs, int timeoutMs)
    : client_(std::make_unique<BackendClient>(std::move(settings), timeoutMs)),
      userData_(std::make_unique<BackendUserData>(*client_, data, prefs)),
      updated_(std::make_unique<UserUpdatedData>(*userData_, data, prefs)) {}

ParseInit::~ParseInit() {
    // Cleared only while it still points at this object's merge data; a later Install() may have
    // put its own there.
    if (runtime_ && UserUpdatedData::Instance.Get(*runtime_) == updated_.get())
        UserUpdatedData::Instance.Set(*runtime_, nullptr);
    // The worker stops before what its answers were meant for goes.
    client_.reset();
}

ParseInit* ParseInit::Install(Runtime& runtime, const BackendSettings& settings, int timeoutMs) {
    if (!settings.Configured()) return nullptr;
    GameData* data = GameData::instance.Get(runtime);
    if (!data) {
        LogLine("Backend not used: no player data is kept in this run");
        return nullptr;
    }
    auto parse = std::make_shared<ParseInit>(settings, *data, Prefs(), timeoutMs);
    // On refusal the object dies here with `runtime_` still null, so its destructor leaves the
    // published instance alone.
    if (!parse->client().Usable()) {
        LogError("Backend not used: " + parse->client().Problem());
        return nullptr;
    }
    runtime.SetService<ParseInit>(parse);
    parse->runtime_ = &runtime;
    UserUpdatedData::Instance.Set(runtime, parse->updated_.get());
    std::weak_ptr<ParseInit> weak = parse;
    runtime.AddFrameHook([weak](Runtime&) {
        if (auto live = weak.lock()) live->userData().Poll();
    });
    return parse.get();
}

}  // namespace st
