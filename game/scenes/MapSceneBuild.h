#pragma once
// The start screen ("Splash") and the saga map ("Map"), assembled from their
// components: the map's world (ground, path, level buttons, scenery, parallax
// layers), its camera and its interface canvas.
namespace st {

class Runtime;

void BuildSplashScene(Runtime& runtime);
void BuildMapScene(Runtime& runtime);

}  // namespace st
