// Reading a 9 x 9 level: the file parsed and checked, and the whole load through
// the loader (resource lookup, file read, commit).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/core/LevelLoader.h"

namespace {

// Times one level two ways under a single resource root. The parse benchmark reads the text once,
// before its loop, so only parsing is measured; the load benchmark calls the loader on each pass
// and so includes the resource work.
const std::string kResources = std::string(SUGARTIDE_ASSETS_DIR) + "/Resources";

void BM_ParseLevel9x9(benchmark::State& state) {
    const auto text = st::ReadFile(kResources + "/Levels/1.json");
    if (!text) {
        state.SkipWithError("level 1 missing");
        return;
    }
    for (auto _ : state) {
        st::LevelParse parsed = st::LevelFile::Parse(*text);
        benchmark::DoNotOptimize(parsed.data.itemLayerData.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text->size()));
}
BENCHMARK(BM_ParseLevel9x9);

void BM_LoadLevel9x9(benchmark::State& state) {
    st::Runtime runtime(st::RuntimeOptions{1, {kResources}});
    auto* loader = runtime.CreateObject("LevelLoader")->AddComponent<st::LevelLoader>();
    loader->level = 1;
    for (auto _ : state) {
        if (!loader->LoadLevel(false)) {
            state.SkipWithError("level 1 did not load");
            // SkipWithError only marks the run as failed and does not leave the loop, so the
            // return is needed here.
            return;
        }
    }
}
BENCHMARK(BM_LoadLevel9x9);

}  // namespace
