/*
 * Ties the sound layer's type names, as written in prefab and scene entries, to functions that add
 * the matching component to an object. Five of the types are added with no settings read from
 * their entry. The sprite swapper has its own function, which reads its pictures and their scale
 * and logs bad fields without giving up on the component.
 */
#include "game/audio/AudioComponents.h"

#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BackgroundMusic.h"
#include "game/audio/MusicButton.h"
#include "game/audio/SoundButton.h"
#include "game/audio/SoundStatus.h"
#include "game/audio/SpriteSwapper.h"

namespace st {

namespace {

// T is fixed at compile time, so the lambda captures nothing. The entry parameter is unnamed
// because extra fields in such an entry are ignored without a message.
template <class T>
void RegisterPlain(ComponentRegistry& registry, const char* type) {
    registry.Register(type, [](GameObject& target, const nlohmann::json&) -> Component* {
        return target.AddComponent<T>();
    });
}

// One picture of a swapper entry; none (with an error line for a wrong type) when absent.
std::shared_ptr<const Sprite> SwapSprite(GameObject& target, const nlohmann::json& entry, const char* key,
                                         const SpriteSettings& settings) {
    auto it = entry.find(key);
    // A missing key and an explicit null mean the same: no picture and no error line.
    if (it == entry.end() || it->is_null()) return nullptr;
    if (!it->is_string()) {
        LogError("SpriteSwapper on \"" + target.name + "\": field \"" + key + "\" must be a sprite path");
        return nullptr;
    }
    // The sprite library reports a path that does not resolve.
    return LoadSprite(target.runtime(), it->get<std::string>(), settings);
}

Component* MakeSpriteSwapper(GameObject& target, const nlohmann::json& entry) {
    auto* swapper = target.AddComponent<SpriteSwapper>();
    SpriteSettings settings;
    if (auto it = entry.find("pixelsPerUnit"); it != entry.end()) {
        // A zero, a negative number or a non-number is logged and leaves the default scale of
        // SpriteSettings in place; both pictures then load with it.
        if (it->is_number() && it->get<float>() > 0)
            settings.pixelsPerUnit = it->get<float>();
        else
            LogError("SpriteSwapper on \"" + target.name +
                     "\": field \"pixelsPerUnit\" must be a positive number");
    }
    // Either picture may come back null and is stored as such.
    swapper->firstSprite = SwapSprite(target, entry, "first", settings);
    swapper->secondSprite = SwapSprite(target, entry, "second", settings);
    return swapper;
}

}  // namespace

// The strings are the "type" values the data files use, so changing one here breaks the entries
// that name it.
void RegisterAudioComponents(ComponentRegistry& registry) {
    RegisterPlain<AudioManager>(registry, "AudioManager");
    RegisterPlain<BackgroundMusic>(registry, "BackgroundMusic");
    RegisterPlain<MusicButton>(registry, "MusicButton");
    RegisterPlain<SoundButton>(registry, "SoundButton");
    RegisterPlain<SoundStatus>(registry, "SoundStatus");
    registry.Register("SpriteSwapper", MakeSpriteSwapper);
}

}  // namespace st
