/*
 * Turns level summaries into a chart image. SavePlot indexes the summaries by strategy and level,
 * builds a canvas in a runtime of its own, steps one frame and passes the runtime to
 * SaveScreenshot. Chart makes everything drawn out of three things: plain rectangles, turned
 * rectangles and text. Bars, grid and difficulty points take their height from the same mapping of
 * 0 to 1 onto the plot, so equal values stand equally high. A strategy's index in order of first
 * appearance picks its colours, its legend row and its place in each group of bars.
 */
#include "tools/sim/Plot.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "app/GameSetup.h"
#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "platform/draw/Screenshot.h"

namespace st::sim {

namespace {

const Color kBackground = Color::Rgb(250, 247, 240);
const Color kInk = Color::Rgb(40, 36, 48);
const Color kMuted = Color::Rgb(110, 104, 120);
const Color kGrid = Color::Rgb(220, 214, 206);
// Win rate bars and difficulty lines, one pair per strategy.
const Color kBars[] = {Color::Rgb(86, 148, 218), Color::Rgb(96, 182, 112), Color::Rgb(168, 120, 206)};
// Both palettes are indexed modulo their length, so a fourth strategy takes the colours of the
// first again.
const Color kLines[] = {Color::Rgb(214, 72, 38), Color::Rgb(196, 40, 120), Color::Rgb(120, 70, 20)};

// Draws in canvas units with the origin at the bottom left, y up.
class Chart {
  public:
    // Keeps a reference and a pointer only, so the runtime and the canvas must outlive the chart.
    Chart(Runtime& rt, GameObject* canvas) : rt_(rt), canvas_(canvas) {}

    // The pivot at (0, 0) makes (x, y) the bottom left corner.
    GameObject* Box(float x, float y, float w, float h, Color color) {
        GameObject* o = Element("box", x, y, w, h, {0, 0});
        o->AddComponent<Image>()->color = color;
        return o;
    }
    // A segment is a rectangle as long as the distance between its ends, with the pivot in the
    // middle of its left edge. It is placed at the first end and turned about it: (0, 0) to (30,
    // 40) gives a length of 50 and an angle of about 53 degrees.
    void Line(float x0, float y0, float x1, float y1, float thickness, Color color) {
        const float dx = x1 - x0, dy = y1 - y0;
        GameObject* o = Element("line", x0, y0, std::sqrt(dx * dx + dy * dy), thickness, {0, 0.5f});
        // atan2 gives radians and also copes with a vertical line, where dx is 0; the rotation is
        // set in degrees.
        o->SetLocalRotation(std::atan2(dy, dx) * 180 / std::numbers::pi_v<float>);
        o->AddComponent<Image>()->color = color;
    }
    // A square turned about its centre, so (x, y) is the middle of the marker and a size of 13
    // spans about 18 from corner to corner.
    void Diamond(float x, float y, float size, Color color) {
        GameObject* o = Element("marker", x, y, size, size, {0.5f, 0.5f});
        o->SetLocalRotation(45);
        o->AddComponent<Image>()->color = color;
    }
    // Text in the box (x, y, w, h).
    void Label(const std::string& text, float x, float y, float w, float h, float size, TextAnchor align,
               Color color) {
        GameObject* o = Element("label", x, y, w, h, {0, 0});
        auto* t = o->AddComponent<Text>();
        t->text = text;
        t->fontSize = size;
        t->alignment = align;
        t->color = color;
        t->wrap = false;
    }

  private:
    // Both anchors sit on the canvas's bottom left corner. That makes sizeDelta the plain size and
    // the anchored position a distance from that corner; only the pivot decides which point of the
    // element lands on (x, y).
    GameObject* Element(const char* name, float x, float y, float w, float h, Vec2 pivot) {
        GameObject* o = rt_.CreateObject(name, canvas_);
        RectTransform* r = RectTransform::Of(o);
        r->anchorMin = r->anchorMax = {0, 0};
        r->pivot = pivot;
        r->sizeDelta = {w, h};
        r->SetAnchoredPosition({x, y});
        return o;
    }
    Runtime& rt_;
    GameObject* canvas_;
};

// Rounds to the nearest whole percent, halves upwards: 0.125 becomes "13%".
std::string Percent(double share) {
    return std::to_string(int(std::lround(share * 100))) + "%";
}

}  // namespace

bool SavePlot(const std::vector<LevelSummary>& summaries, const std::string& path, const PlotOptions& options,
              std::string* error) {
    if (summaries.empty()) {
        if (error) *error = "nothing to plot";
        return false;
    }
    // Strategies keep the order in which they first come, while the set sorts the levels and drops
    // repeats.
    std::vector<std::string> strategies;
    std::set<int> levelSet;
    std::map<std::pair<std::string, int>, const LevelSummary*> byKey;
    for (const LevelSummary& s : summaries) {
        if (std::find(strategies.begin(), strategies.end(), s.strategy) == strategies.end())
            strategies.push_back(s.strategy);
        levelSet.insert(s.level);
        // When a strategy and level come twice, the later summary replaces the earlier one. The
        // pointers lead into `summaries`, which stays unchanged while the plot is drawn.
        byKey[{s.strategy, s.level}] = &s;
    }
    const std::vector<int> levels(levelSet.begin(), levelSet.end());

    RuntimeOptions ro;
    ro.resourceRoots = GameResourceRoots();
    ro.screenWidth = options.width;
    ro.screenHeight = options.height;
    Runtime rt(ro);
    GameObject* cameraObject = rt.CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = kBackground;
    rt.SetMainCamera(camera);
    GameObject* canvasObject = rt.CreateObject("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    // The reference size equals the screen size, so one canvas unit is one pixel of the picture.
    canvas->referenceResolution = {float(options.width), float(options.height)};
    canvas->matchWidthOrHeight = 0;
    Chart chart(rt, canvasObject);

    const float W = float(options.width), H = float(options.height);
    // One legend row per strategy between the titles and the plot.
    const float rowH = 34;
    const float legendTop = H - 140;
    const float left = 130, right = W - 130, bottom = 170;
    // The plot gives up one row of height per strategy: at a height of 1000 with two strategies
    // the legend starts at 860, and the plot runs from 170 up to 762.
    const float top = legendTop - rowH * float(strategies.size()) - 30;
    const float plotW = right - left, plotH = top - bottom;
    // Values outside 0 to 1 are held at the edge, so no bar or marker leaves the plot.
    auto yOf = [&](double share) { return bottom + float(std::clamp(share, 0.0, 1.0)) * plotH; };

    chart.Label(options.title, 0, H - 80, W, 60, 44, TextAnchor::MiddleCenter, kInk);
    if (!options.subtitle.empty())
        chart.Label(options.subtitle, 0, H - 122, W, 36, 24, TextAnchor::MiddleCenter, kMuted);
    if (!options.footnote.empty())
        chart.Label(options.footnote, 0, 12, W, 30, 20, TextAnchor::MiddleCenter, kMuted);
    for (size_t k = 0; k < strategies.size(); ++k) {
        const Color bar = kBars[k % std::size(kBars)], line = kLines[k % std::size(kLines)];
        // Two entries of equal width stand on either side of the middle, and y is the centre of
        // the row: at a width of 1600 the bar entry starts at 480 and the line entry at 800.
        const float entryW = 320, y = legendTop - rowH * (float(k) + 0.5f);
        const float x = W / 2 - entryW;
        chart.Box(x + 10, y - 12, 36, 24, bar);
        chart.Label("win rate (" + strategies[k] + ")", x + 56, y - 18, entryW - 60, 36, 24,
                    TextAnchor::MiddleLeft, kInk);
        chart.Line(x + entryW + 4, y, x + entryW + 52, y, 4, line);
        chart.Diamond(x + entryW + 28, y, 13, line);
        chart.Label("difficulty (" + strategies[k] + ")", x + entryW + 62, y - 18, entryW - 66, 36, 24,
                    TextAnchor::MiddleLeft, kInk);
    }

    // Grid and both axes: win rate on the left, difficulty on the right (same scale).
    for (int q = 0; q <= 4; ++q) {
        // Steps of a quarter: 0, 0.25, 0.5, 0.75 and 1, labelled as percent on the left and as a
        // plain number on the right.
        const double share = q / 4.0;
        const float y = yOf(share);
        chart.Box(left, y - 1, plotW, 2, q == 0 ? kInk : kGrid);
        chart.Label(Percent(share), left - 110, y - 16, 96, 32, 24, TextAnchor::MiddleRight, kInk);
        chart.Label(FormatNumber(share, 2), right + 14, y - 16, 96, 32, 24, TextAnchor::MiddleLeft, kInk);
    }
    chart.Box(left - 1, bottom, 2, plotH, kInk);
    chart.Box(right - 1, bottom, 2, plotH, kInk);
    chart.Label("win rate", left - 100, top + 14, 200, 32, 24, TextAnchor::MiddleLeft, kInk);
    chart.Label("difficulty", right - 100, top + 14, 200, 32, 24, TextAnchor::MiddleRight, kInk);
    chart.Label("level", left, bottom - 100, plotW, 40, 28, TextAnchor::MiddleCenter, kInk);

    // Bars, grouped per level, and the difficulty lines through the group centres.
    const float slot = plotW / float(levels.size());
    const float group = slot * 0.72f;
    const float barW = group / float(strategies.size());
    // With several strategies the bars would be too narrow for text. With one, a width of 1600
    // leaves room for values on up to 33 levels (1340 / 33 is just over 40).
    const bool valueLabels = strategies.size() == 1 && slot >= 40;
    for (size_t n = 0; n < levels.size(); ++n) {
        const float centre = left + slot * (float(n) + 0.5f);
        chart.Label(std::to_string(levels[n]), centre - slot / 2, bottom - 48, slot, 36,
                    levels.size() > 40 ? 16 : 24, TextAnchor::MiddleCenter, kInk);
        for (size_t k = 0; k < strategies.size(); ++k) {
            auto it = byKey.find({strategies[k], levels[n]});
            // The bar's x depends on k alone, so a strategy with no summary for this level leaves
            // a gap and the others keep their places.
            if (it == byKey.end()) continue;
            const float x = centre - group / 2 + barW * float(k);
            const float h = yOf(it->second->winRate) - bottom;
            // A bar of half a unit or less is left out, though its value label is still written.
            // The bar starts above the axis line and is 2 narrower than its share, which parts it
            // from its neighbours.
            if (h > 0.5f) chart.Box(x + 1, bottom + 1, barW - 2, h, kBars[k % std::size(kBars)]);
            // The value inside the top of a tall bar, above a short one.
            if (valueLabels && h >= 40)
                chart.Label(Percent(it->second->winRate), x, bottom + h - 30, barW, 26, 18,
                            TextAnchor::MiddleCenter, Color::White());
            else if (valueLabels)
                chart.Label(Percent(it->second->winRate), centre - slot / 2, bottom + h + 4, slot, 26, 18,
                            TextAnchor::MiddleCenter, kMuted);
        }
    }
    for (size_t k = 0; k < strategies.size(); ++k) {
        const Color line = kLines[k % std::size(kLines)];
        bool havePrevious = false;
        float px = 0, py = 0;
        for (size_t n = 0; n < levels.size(); ++n) {
            auto it = byKey.find({strategies[k], levels[n]});
            if (it == byKey.end()) {
                // A missing level breaks the line instead of being bridged: with points on levels
                // 1, 2 and 4 of a plot that also has 3, only 1 and 2 are joined. A level that no
                // strategy has is not in `levels`, so it makes no gap.
                havePrevious = false;
                continue;
            }
            const float x = left + slot * (float(n) + 0.5f), y = yOf(it->second->difficulty);
            if (havePrevious) chart.Line(px, py, x, y, 4, line);
            px = x, py = y, havePrevious = true;
        }
        // Markers get a pass of their own after the line's segments; a point with no neighbour to
        // join still shows this way.
        for (size_t n = 0; n < levels.size(); ++n) {
            auto it = byKey.find({strategies[k], levels[n]});
            if (it != byKey.end())
                chart.Diamond(left + slot * (float(n) + 0.5f), yOf(it->second->difficulty), 13, line);
        }
    }

    // Until now the objects have only been created; the frame has to run before the picture is
    // taken.
    rt.StepFrame();
    return SaveScreenshot(rt, path, error);
}

}  // namespace st::sim
