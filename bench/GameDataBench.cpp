// One save of a full map's worth of progress: the level-end flow does one or two
// of these, so a save must stay far below a frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "game/progress/GameData.h"
#include "game/progress/GameDataStream.h"

namespace {

namespace fs = std::filesystem;

struct BenchDir {
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "sugartide-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

void Fill(st::GameData& data) {
    data.openedLevel = 500;
    for (int level = 1; level <= 500; ++level)
        data.levelStatistics.push_back({level, 10000 + level * 37, level % 4});
}

// Building the document and the stream, without the disk.
void BM_GameDataPrepare500Levels(benchmark::State& state) {
    st::GameData data;
    Fill(data);
    for (auto _ : state) {
        std::string bytes = st::GameDataStream::Encode(data.PrepareGameData());
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_GameDataPrepare500Levels);

// A whole save as every setter does it, synced to disk.
void BM_GameDataSave500Levels(benchmark::State& state) {
    BenchDir dir;
    st::GameData data(dir.path);
    Fill(data);
    int coin = 0;
    for (auto _ : state) data.SavePlayerCoin(++coin);
}
BENCHMARK(BM_GameDataSave500Levels)->Unit(benchmark::kMicrosecond);

// Reading it back, as at start-up.
void BM_GameDataLoad500Levels(benchmark::State& state) {
    BenchDir dir;
    st::GameData data(dir.path);
    Fill(data);
    data.SavePlayerCoin(1);
    st::GameData reader(dir.path);
    for (auto _ : state) benchmark::DoNotOptimize(reader.LoadGameData());
}
BENCHMARK(BM_GameDataLoad500Levels)->Unit(benchmark::kMicrosecond);

}  // namespace
