// The play scene put together: managers, camera, and a board built at scene start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/RenderComponents.h"
#include "engine/Runtime.h"
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/core/CoreComponents.h"
#include "game/core/LevelLoader.h"
#include "game/scenes/PlayScene.h"
#include "platform/headless/Screenshot.h"

namespace st::test {
namespace {

std::unique_ptr<Runtime> PlayRuntime(int width, int height, bool withFixtures) {
    RuntimeOptions options;
    options.seed = 2024;
    options.screenWidth = width;
    options.screenHeight = height;
    if (withFixtures) options.resourceRoots.push_back(std::string(SUGARTIDE_TEST_DIR) + "/fixtures");
    options.resourceRoots.push_back(std::string(SUGARTIDE_ASSETS_DIR) + "/Resources");
    options.resourceRoots.push_back(std::string(SUGARTIDE_GENERATED_DIR) + "/Resources");
    auto rt = std::make_unique<Runtime>(options);
    RegisterRenderComponents(rt->resources().components());
    RegisterCoreComponents(rt->resources().components());
    rt->RegisterScene("Play", BuildPlayScene);
    return rt;
}

// The frame of a board (outer edge of its border band) lies inside the camera's view.
void ExpectBoardInView(const Camera& camera, int columns, int rows, const std::string& what) {
    const Vec2 half = camera.HalfExtents();
    const Vec3 at = camera.gameObject()->position();
    const float frameX = columns * Board::NodeSize() * 0.5f + 0.16f;
    const float frameY = rows * Board::NodeSize() * 0.5f + 0.16f;
    EXPECT_LE(frameX, half.x - 0.1f) << what;
    // Room above the board for the top bar and target panel, and some below it.
    EXPECT_GE((at.y + half.y) - frameY, 2.0f) << what;
    EXPECT_GE(-frameY - (at.y - half.y), 1.0f) << what;
}

TEST(PlayScene, BuildsTheTestLevelWhenNoLevelIsChosen) {
    auto rt = PlayRuntime(720, 1280, false);
    LogCapture capture;
    rt->LoadScene("Play");
    rt->StepFrame();

    ASSERT_NE(LevelLoader::instance, nullptr);
    EXPECT_EQ(LevelLoader::instance->level, 999);
    Board* board = Board::Instance;
    ASSERT_NE(board, nullptr);
    const LevelLoader& level = *LevelLoader::instance;
    EXPECT_EQ(board->nodes.size(), size_t(level.row * level.column));
    // The target popup is opening; the player gets the board after it.
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    EXPECT_EQ(board->moveLeft, level.moves);
    EXPECT_EQ(board->target1Left, level.target1Amount);
    EXPECT_TRUE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
    EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();

    ASSERT_NE(rt->mainCamera(), nullptr);
    ExpectBoardInView(*rt->mainCamera(), level.column, level.row, "test level");

    // A picture to look at: BOARD_SCREENSHOT names the file, else the test's temp folder.
    const char* wanted = std::getenv("BOARD_SCREENSHOT");
    // One file per process: other runs of the tests on the machine write theirs at the same time.
    const std::string path =
        wanted ? wanted : testing::TempDir() + "play_scene_" + std::to_string(::getpid()) + ".png";
    std::string error;
    EXPECT_TRUE(SaveScreenshot(*rt, path, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

TEST(PlayScene, BuildsTheChosenLevel) {
    auto rt = PlayRuntime(720, 1280, true);
    rt->CreateObject("LevelLoader")->AddComponent<LevelLoader>();
    LevelLoader::instance->level = 903;
    rt->LoadScene("Play");
    rt->StepFrame();
    ASSERT_NE(Board::Instance, nullptr);
    EXPECT_EQ(Board::Instance->nodes.size(), 12u);
    EXPECT_EQ(Board::Instance->GetNode(0, 0)->item->type, ITEM_TYPE::COLLECTIBLE_1);

    // Entering the scene again keeps the one loader and builds a new board.
    rt->LoadScene("Play");
    rt->StepFrame();
    rt->StepFrame();
    ASSERT_NE(Board::Instance, nullptr);
    EXPECT_EQ(Board::Instance->nodes.size(), 12u);
    EXPECT_EQ(LevelLoader::instance->level, 903);
}

TEST(PlayScene, BoardFitsPhoneScreens) {
    struct Screen {
        int width, height;
    } screens[] = {{768, 1024}, {720, 1280}, {1080, 2340}, {720, 1600}};
    for (const Screen& s : screens) {
        for (auto [columns, rows] : {std::pair{9, 9}, std::pair{6, 8}}) {
            RuntimeOptions options;
            options.screenWidth = s.width;
            options.screenHeight = s.height;
            Runtime rt(options);
            GameObject* o = rt.CreateObject("Camera");
            o->SetPosition({0, PlayCameraOffset(), -10});
            auto* camera = o->AddComponent<Camera>();
            camera->orthographicSize = PlayCameraSize(columns, rows, float(s.width) / float(s.height));
            ExpectBoardInView(*camera, std::max(columns, 9), std::max(rows, 9),
                              std::to_string(s.width) + "x" + std::to_string(s.height));
        }
    }
}

}  // namespace
}  // namespace st::test
