// Every shipped level, built on the board from the shipped prefabs, with the
// sprites the build made: nothing the board looks for is missing.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/RenderComponents.h"
#include "engine/Runtime.h"
#include "game/board/Board.h"
#include "game/core/LevelLoader.h"
#include "game/scenes/PlayScene.h"

namespace st {
namespace {

TEST(ShippedLevelsOnBoardTest, EveryLevelBuildsWithoutAFault) {
    for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 999}) {
        SCOPED_TRACE(level);
        RuntimeOptions options;
        options.resourceRoots = {std::string(SUGARTIDE_ASSETS_DIR) + "/Resources",
                                 std::string(SUGARTIDE_GENERATED_DIR) + "/Resources"};
        Runtime runtime(options);
        RegisterRenderComponents(runtime.resources().components());
        LogCapture log;
        auto* loader = runtime.CreateObject("LevelLoader")->AddComponent<LevelLoader>();
        loader->level = level;
        runtime.RegisterScene("Play", BuildPlayScene);
        runtime.LoadScene("Play");
        for (int f = 0; f < 600; ++f) runtime.StepSeconds(1.0 / 60);
        for (const auto& e : log.Errors()) ADD_FAILURE() << e;
        ASSERT_NE(Board::Instance, nullptr);
        EXPECT_EQ(int(Board::Instance->nodes.size()), loader->column * loader->row);
    }
}

}  // namespace
}  // namespace st
