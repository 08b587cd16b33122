#pragma once
// Prefab and scene entries {"type":"LevelLoader"} and {"type":"Configure"}.
// A Configure entry may name its config file: {"type":"Configure","config":"path"}.
namespace st {

class ComponentRegistry;

void RegisterCoreComponents(ComponentRegistry& registry);

}  // namespace st
