#pragma once
// Prefab and scene entries of the sound layer:
//   {"type":"AudioManager"}, {"type":"BackgroundMusic"}, {"type":"MusicButton"},
//   {"type":"SoundButton"}, {"type":"SoundStatus"},
//   {"type":"SpriteSwapper","second":"Sprites/UI/music_off"}  (optional "first"
//   and "pixelsPerUnit"; without "first" the object's current sprite is the first).
namespace st {

class ComponentRegistry;

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace st
