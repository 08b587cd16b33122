// Building the draw list of a busy board: 2,000 sprites under a few parents (as the
// board keeps pieces under their nodes), plus a small interface canvas.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/UI.h"

namespace st {
namespace {

// Builds a fixed scene and times turning it into draw commands. The scene is stepped once before
// it is handed over and never inside the timed loop, so each pass builds from the same objects
// into one reused list.
std::unique_ptr<Runtime> BusyScene(int sprites) {
    RuntimeOptions o;
    o.resourceRoots = {std::string(SUGARTIDE_GENERATED_DIR) + "/Resources",
                       std::string(SUGARTIDE_ASSETS_DIR) + "/Resources"};
    o.screenWidth = 720;
    o.screenHeight = 1280;
    auto rt = std::make_unique<Runtime>(o);
    GameObject* cam = rt->CreateObject("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 6;

    // A sprite without a picture file still has a size and goes through every step.
    auto sprite = std::make_shared<Sprite>();
    sprite->path = "Sprites/Cookies/blue";
    sprite->rect = {0, 0, 128, 128};
    sprite->pixelsPerUnit = 133.333f;
    sprite->textureWidth = sprite->textureHeight = 128;

    GameObject* board = rt->CreateObject("Board");
    const int columns = 50;
    for (int i = 0; i < sprites; ++i) {
        int row = i / columns, col = i % columns;
        GameObject* node = rt->CreateObject("Node", board);
        // Sprite 123 lands in row 2, column 23, at (-0.2, -4.5). The 20 is half of the 40 rows
        // that 2,000 sprites fill; a larger count would grow upwards only.
        node->SetLocalPosition({(col - columns / 2) * 0.1f, (row - 20) * 0.25f, 0});
        GameObject* piece = rt->CreateObject("Item", node);
        piece->SetLocalRotation(float(i % 7) * 3);
        auto* r = piece->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        // Layers run from 2 to 5 and orders from 0 to 2. As 4 and 3 share no factor, all 12 pairs
        // occur, and sprites created one after another never share a layer.
        r->sortingLayer = SortingLayer(i % 4 + 2);
        r->sortingOrder = i % 3;
    }
    GameObject* canvasObject = rt->CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    for (int i = 0; i < 30; ++i) {
        GameObject* go = rt->CreateObject("Widget", canvasObject);
        auto* rect = RectTransform::Of(go);
        rect->sizeDelta = {120, 120};
        rect->SetAnchoredPosition({float(i % 6) * 150 - 400, float(i / 6) * 150 + 400});
        go->AddComponent<Image>();
    }
    rt->Step(kTicksPerSecond / 60);
    return rt;
}

void BM_BuildDrawList(benchmark::State& state) {
    auto rt = BusyScene(int(state.range(0)));
    DrawList list;
    for (auto _ : state) {
        BuildDrawList(*rt, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = double(list.commands.size());
    // Counts sprites only, so the reported rate leaves out the 30 widgets, though their cost is in
    // the time.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildDrawList)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace st
