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

// The camera's half height that fits a board of `columns` x `rows` cells, with
// room above for the top bar and the target panel and below for the booster bar,
// on a screen of the given aspect (width / height); and the camera's height
// above the board's centre that keeps the board a little below the screen's middle.
float PlayCameraSize(int columns, int rows, float aspect);
float PlayCameraOffset();

}  // namespace st
