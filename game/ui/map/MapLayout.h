#pragma once
// Where things stand on the saga map. The map runs upwards from level 1; the
// path winds left and right, one full wave every ten levels, so two waves make
// one episode of twenty levels with its own scenery, and every episode's ground
// picture joins the next one seamlessly along the path.
#include "engine/Math.h"

namespace st::MapLayout {

inline constexpr float kLevelSpacing = 1.5f;   // scene units between two levels, upwards
inline constexpr float kPathAmplitude = 2.4f;  // how far the path swings left and right
inline constexpr int kLevelsPerWave = 10;
inline constexpr int kLevelsPerEpisode = 20;
inline constexpr int kSceneries = 5;         // ground pictures, used in turn
inline constexpr float kHalfWidth = 6.0f;    // the map is 12 units wide
inline constexpr float kMarginBelow = 5.0f;  // ground below level 1
inline constexpr float kMarginAbove = 5.0f;  // ground above the last level
inline constexpr float kEpisodeHeight = kLevelSpacing * kLevelsPerEpisode;

// Horizontal position of the path at a (fractional) level index; index 0 is level 1.
float PathX(float index);
// The centre of level `level`'s button (1-based).
Vec3 LevelPosition(int level);
// Episode of a level, from 0.
int EpisodeOf(int level);
// Which of the ground pictures an episode uses, from 1.
int SceneryOf(int episode);
// Number of episodes a map of `maxLevel` levels needs.
int EpisodeCount(int maxLevel);
// Bottom edge of an episode's ground picture.
float EpisodeBottom(int episode);
// The box of the map area the camera must stay inside.
Rect Bounds(int maxLevel);

}  // namespace st::MapLayout
