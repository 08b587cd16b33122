#pragma once
// A picture of a report: win rate bars and a difficulty line per level, one colour
// per strategy, with axes, labels and a legend. Drawn by the game's own renderer:
// an offscreen runtime with a canvas built in code, saved as a screenshot.
#include <string>
#include <vector>

#include "tools/sim/Report.h"

namespace st::sim {

struct PlotOptions {
    int width = 1600, height = 1000;
    std::string title = "Sugar Tide: bot games per level";
    std::string subtitle;  // e.g. how many games per level
    std::string footnote;  // under the plot, e.g. what difficulty means
};

// Writes the PNG; false with the reason in `error`.
bool SavePlot(const std::vector<LevelSummary>& summaries, const std::string& path, const PlotOptions& options,
              std::string* error);

}  // namespace st::sim
