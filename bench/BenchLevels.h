#pragma once
// Levels and worlds the benchmark programs share: a plain 9 x 9 level of six
// colours, and a bare runtime with that level loaded that builds boards on demand.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/RenderComponents.h"
#include "engine/Runtime.h"
#include "game/board/Board.h"
#include "game/core/LevelLoader.h"
#include "game/core/TileNames.h"
#include "game/scenes/PlayScene.h"

namespace st::bench {

// A 9 x 9 level of random cookies in six colours, on a checker of light and dark
// tiles, with a score target (nothing flies to the panel; a score slot carries no amount).
inline std::string NineByNineLevel() {
    using nlohmann::json;
    json tiles = json::object();
    auto set = TileNames::TileSet();
    for (size_t id = 0; id < set.size(); ++id)
        tiles[std::to_string(id)] = {{"image", std::string(set[id]) + ".png"}};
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
         {{"cookies", "1,1,1,1,1,1"},
          {"cookies_weight", "1,1,1,1,1,1"},
          {"moves", "20"},
          {"target_1", "1,0"},
          {"target_2", ""},
          {"target_3", ""},
          {"target_4", ""},
          {"score_1_star", "1"},
          {"score_2_star", "2"},
          {"score_3_star", "3"},
          {"cake", "1"},
          {"target_text", "bench"}}},
    };
    return level.dump();
}

// A runtime with the board's components and the 9 x 9 level loaded, no scene.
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

}  // namespace st::bench
