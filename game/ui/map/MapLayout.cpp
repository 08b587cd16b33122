/*
 * Turns level and episode numbers into scene positions for the saga map by plain arithmetic, with
 * no stored state; levels count from 1 and episodes from 0.
 */
#include "game/ui/map/MapLayout.h"

#include <algorithm>
#include <cmath>

namespace st::MapLayout {

float PathX(float index) {
    return kPathAmplitude * std::sin(2 * kPi * index / float(kLevelsPerWave));
}

Vec3 LevelPosition(int level) {
    const float index = float(level - 1);
    return {PathX(index), index * kLevelSpacing, 0};
}

int EpisodeOf(int level) {
    return std::max(0, level - 1) / kLevelsPerEpisode;
}

int SceneryOf(int episode) {
    // Pictures repeat after the fifth: episode 4 uses picture 5, episode 5 uses picture 1 again.
    return episode % kSceneries + 1;
}

int EpisodeCount(int maxLevel) {
    // Rounds up, so 20 levels need one episode and 21 need two.
    return std::max(1, (std::max(1, maxLevel) + kLevelsPerEpisode - 1) / kLevelsPerEpisode);
}

float EpisodeBottom(int episode) {
    // Half a level below the episode's first level, so pictures meet between levels.
    return (float(episode * kLevelsPerEpisode) - 0.5f) * kLevelSpacing;
}

Rect Bounds(int maxLevel) {
    const float top = LevelPosition(std::max(1, maxLevel)).y + kMarginAbove;
    const float bottom = -kMarginBelow;
    return {-kHalfWidth, bottom, 2 * kHalfWidth, top - bottom};
}

}  // namespace st::MapLayout
