#pragma once
// The play scene ("Play"): camera, background, the managers when the scene is
// entered first (LevelLoader, Configure), and the board built from the level in
// LevelLoader.level (0: the test level 999).
namespace st {

class ComponentRegistry;
class Runtime;

void BuildPlayScene(Runtime& runtime);

// Prefab entries {"type":"Item"}, {"type":"Tile"} (optional "borderPosition"),
// {"type":"Waffle"}, {"type":"Cage"} and {"type":"Node"}.
void RegisterBoardComponents(ComponentRegistry& registry);

}  // namespace st
