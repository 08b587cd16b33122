// The headless frame step of a busy scene: 2,000 sprites under 81 node objects,
// 300 running tweens and a behaviour per node.
#include <benchmark/benchmark.h>

#include "app/GameSetup.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"

namespace st {
namespace {

// The scene sets speed to 0, so a node still costs one Update and one rotation write per frame
// while its angle stays put.
struct Spinner : MonoBehaviour {
    float speed = 1;
    void Update() override { gameObject()->SetLocalRotation(gameObject()->localRotation() + speed); }
};

void BuildBusyScene(Runtime& rt) {
    auto sprite = LoadSprite(rt, "Sprites/Cookies/blue", {.pixelsPerUnit = 133.333f});
    rt.CreateObject("Main Camera")->AddComponent<Camera>()->orthographicSize = 8;
    GameObject* board = rt.CreateObject("Board");
    std::vector<GameObject*> nodes;
    for (int i = 0; i < 81; ++i) {
        GameObject* n = rt.CreateObject("Node " + std::to_string(i), board);
        n->AddComponent<Spinner>()->speed = 0.0f;
        nodes.push_back(n);
    }
    for (int i = 0; i < 2000; ++i) {
        // Sprites are dealt round-robin: 2000 over 81 nodes gives nodes 0 to 55 25 sprites and the
        // others 24. No node is left childless, which StartTweens relies on when it takes child 0.
        GameObject* s = rt.CreateObject("Item", nodes[size_t(i) % nodes.size()]);
        // The offsets form a 9 by 9 grid centred on the node: column 0 lies at -3.84, column 4 at
        // 0 and column 8 at 3.84. Sprites i and i + 81 share both node and offset.
        s->SetLocalPosition({float(i % 9) * 0.96f - 3.84f, float((i / 9) % 9) * 0.96f - 3.84f, 0});
        auto* r = s->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingLayer = SortingLayer::Item;
        r->sortingOrder = i % 3;
    }
}

void StartTweens(Runtime& rt, int count) {
    GameObject* board = rt.Find("Board");
    for (int i = 0; i < count; ++i) {
        // With 300 tweens over 81 nodes, the first 57 targets get four tweens and the rest three.
        // Because 81 is odd, i and i + 81 differ in parity, so a target gets both moves and
        // scales.
        GameObject* target = board->GetChild(size_t(i) % board->childCount())->GetChild(0);
        TweenParams p;
        p.time = 1.0f;
        p.loop = LoopType::PingPong;
        if (i % 2)
            rt.tweens().MoveTo(target, target->position() + Vec3{0, -0.96f, 0}, p);
        else
            rt.tweens().ScaleTo(target, {0.5f, 0.5f, 1}, p);
    }
}

void BM_FrameStep(benchmark::State& state) {
    Runtime rt({.seed = 1, .resourceRoots = GameResourceRoots()});
    BuildBusyScene(rt);
    StartTweens(rt, 300);
    // One frame runs before the timed loop, so work done only on the first frame stays out of the
    // measurement.
    rt.StepFrame();
    for (auto _ : state) rt.StepFrame();
    state.counters["tweens"] = double(rt.tweens().Count());
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

void BM_DrawListBuild(benchmark::State& state) {
    Runtime rt({.seed = 1, .resourceRoots = GameResourceRoots()});
    BuildBusyScene(rt);
    StartTweens(rt, 300);
    rt.StepFrame();
    size_t commands = 0;
    for (auto _ : state) {
        // The runtime is not stepped inside this loop, so the time covers building and freeing the
        // list for one unchanged scene state.
        DrawList list = BuildDrawList(rt);
        commands = list.commands.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["commands"] = double(commands);
}
BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMicrosecond);

void BM_FrameStepAndDrawList(benchmark::State& state) {
    Runtime rt({.seed = 1, .resourceRoots = GameResourceRoots()});
    BuildBusyScene(rt);
    StartTweens(rt, 300);
    rt.StepFrame();
    for (auto _ : state) {
        rt.StepFrame();
        DrawList list = BuildDrawList(rt);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_FrameStepAndDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace st
