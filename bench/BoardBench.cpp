// The board's two hot spots: the whole-board run search, which the destroy cycle,
// hints and reshuffles call again and again, and building a board at level start.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/RenderComponents.h"
#include "engine/Runtime.h"
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/core/ItemTypes.h"
#include "game/core/LevelLoader.h"
#include "game/core/TileNames.h"
#include "game/scenes/PlayScene.h"

namespace {

using namespace st;

// A 9 x 9 level of random cookies in six colours, on a checker of light and dark tiles.
std::string NineByNineLevel() {
    using nlohmann::json;
    json tiles = json::object();
    auto set = TileNames::TileSet();
    for (size_t id = 0; id < set.size(); ++id) tiles[std::to_string(id)] = {{"image", std::string(set[id]) + ".png"}};
    json tile = json::array(), item = json::array(), empty = json::array();
    for (int i = 0; i < 9; ++i) {
        for (int j = 0; j < 9; ++j) {
            tile.push_back(TileNames::IdOf((i + j) % 2 ? "dark_tile" : "light_tile") + 1);
            item.push_back(TileNames::IdOf("random_item") + 1);
            empty.push_back(0);
        }
    }
    json level = {
        {"width", 9},
        {"height", 9},
        {"tilesets", json::array({{{"firstgid", 1}, {"tiles", tiles}}})},
        {"layers", json::array({{{"name", "tile_layer"}, {"data", tile}},
                                {{"name", "waffle_layer"}, {"data", empty}},
                                {{"name", "item_layer"}, {"data", item}},
                                {{"name", "cage_layer"}, {"data", empty}}})},
        {"properties",
         {{"cookies", "1,1,1,1,1,1"}, {"cookies_weight", "1,1,1,1,1,1"}, {"moves", "20"}, {"target_1", "1,1000"},
          {"target_2", ""}, {"target_3", ""}, {"target_4", ""}, {"score_1_star", "1"}, {"score_2_star", "2"},
          {"score_3_star", "3"}, {"cake", "1"}, {"target_text", "bench"}}},
    };
    return level.dump();
}

struct BenchWorld {
    BenchWorld() {
        RuntimeOptions options;
        options.seed = 77;
        options.resourceRoots = {std::string(SUGARTIDE_ASSETS_DIR) + "/Resources",
                                 std::string(SUGARTIDE_GENERATED_DIR) + "/Resources"};
        runtime = std::make_unique<Runtime>(options);
        RegisterRenderComponents(runtime->resources().components());
        RegisterBoardComponents(runtime->resources().components());
        loader = runtime->CreateObject("LevelLoader")->AddComponent<LevelLoader>();
        // Any level but 0, which would make the board load the test level.
        loader->level = 1;
        loader->LoadLevelText(NineByNineLevel(), "bench 9x9");
    }
    Board* NewBoard() {
        auto* board = runtime->CreateObject("Board")->AddComponent<Board>();
        board->SetEnabled(false);  // built here, not by the scene start
        board->GenerateBoard();
        return board;
    }
    std::unique_ptr<Runtime> runtime;
    LevelLoader* loader = nullptr;
};

void BM_GetMatchesRandom9x9(benchmark::State& state) {
    BenchWorld world;
    // Several boards with random colours (accidental runs included), searched in turn.
    Random colours(12345);
    std::vector<Board*> boards;
    for (int k = 0; k < 16; ++k) {
        Board* board = world.NewBoard();
        for (const auto& node : board->nodes) {
            Item* piece = node->item.get();
            piece->color = colours.Range(1, 7);
            piece->type = ItemTypes::CookieOfColor(piece->color);
        }
        boards.push_back(board);
    }
    size_t runs = 0, next = 0;
    for (auto _ : state) {
        auto lists = boards[next]->GetMatches(FIND_DIRECTION::NONE, 3);
        runs += lists.size();
        benchmark::DoNotOptimize(lists);
        next = (next + 1) % boards.size();
    }
    state.counters["runs/board"] = benchmark::Counter(double(runs) / double(state.iterations()));
}
BENCHMARK(BM_GetMatchesRandom9x9);

void BM_GenerateBoard9x9(benchmark::State& state) {
    BenchWorld world;
    for (auto _ : state) {
        Board* board = world.NewBoard();
        benchmark::DoNotOptimize(board);
        state.PauseTiming();
        world.runtime->Destroy(board->gameObject());
        world.runtime->StepFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GenerateBoard9x9)->Unit(benchmark::kMicrosecond);

}  // namespace
