// The play scene put together: managers, camera, and a board built at scene start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/RenderComponents.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/core/CoreComponents.h"
#include "game/core/LevelLoader.h"
#include "game/scenes/PlayScene.h"
#include "platform/draw/Screenshot.h"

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

struct Box {
    float left, bottom, right, top;
    bool Inside(const Box& o, float slack = 0.01f) const {
        return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack &&
               top <= o.top + slack;
    }
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

Box WorldBox(const GameObject& o) {
    const auto corners = RectTransform::Of(const_cast<GameObject*>(&o))->GetWorldCorners();
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec3& c : corners) {
        b.left = std::min(b.left, c.x), b.right = std::max(b.right, c.x);
        b.bottom = std::min(b.bottom, c.y), b.top = std::max(b.top, c.y);
    }
    return b;
}

// On every screen shape, tall, square-ish and landscape, the whole board with its
// frame, the top bar, the target panel and the booster bar are in view, and none
// covers another; also when the window takes that shape during the level.
TEST(PlayScene, EveryPartInViewOnEveryScreenShape) {
    struct Screen {
        int width, height;
    } screens[] = {{768, 1024}, {540, 960}, {480, 960}, {432, 960}, {400, 1400}, {1280, 720}, {1080, 1080}};
    // 999 is a 9 x 9 board; 903 a small one that is framed as 9 x 9.
    for (const int levelNumber : {999, 903})
        for (const bool resized : {false, true})
            for (const Screen& s : screens) {
                const std::string what = std::to_string(s.width) + "x" + std::to_string(s.height) +
                                         " level " + std::to_string(levelNumber) +
                                         (resized ? " after a resize" : "");
                auto rt = resized ? PlayRuntime(720, 1280, true) : PlayRuntime(s.width, s.height, true);
                rt->CreateObject("LevelLoader")->AddComponent<LevelLoader>();
                LevelLoader::instance->level = levelNumber;
                rt->LoadScene("Play");
                for (int k = 0; k < 3; ++k) rt->StepFrame();
                if (resized) {
                    rt->SetScreenSize(s.width, s.height);
                    for (int k = 0; k < 3; ++k) rt->StepFrame();
                }
                const Camera* camera = rt->mainCamera();
                ASSERT_NE(camera, nullptr) << what;
                const Vec2 half = camera->HalfExtents();
                const Vec3 at = camera->gameObject()->position();
                const Box view{at.x - half.x, at.y - half.y, at.x + half.x, at.y + half.y};

                const LevelLoader& level = *LevelLoader::instance;
                const float frameX = float(std::max(level.column, 9)) * Board::NodeSize() * 0.5f + 0.16f;
                const float frameY = float(std::max(level.row, 9)) * Board::NodeSize() * 0.5f + 0.16f;
                const Box board{-frameX, -frameY, frameX, frameY};
                EXPECT_TRUE(board.Inside(view)) << what;

                std::vector<std::pair<std::string, Box>> parts;
                for (const char* name : {"UITop", "UITarget", "Booster"}) {
                    GameObject* o = rt->Find(name);
                    ASSERT_NE(o, nullptr) << name;
                    parts.emplace_back(name, WorldBox(*o));
                }
                for (const auto& [name, box] : parts) {
                    EXPECT_TRUE(box.Inside(view)) << name << " on " << what;
                    EXPECT_FALSE(box.Overlaps(board)) << name << " on " << what;
                }
                EXPECT_FALSE(parts[0].second.Overlaps(parts[1].second)) << what;
                EXPECT_FALSE(parts[1].second.Overlaps(parts[2].second)) << what;
                // Phone shapes give the board their width: it is not shrunk to a stamp.
                if (float(s.width) / float(s.height) <= 0.6f) {
                    EXPECT_GT(2 * frameX, 0.85f * 2 * half.x) << what;
                }
            }
}

}  // namespace
}  // namespace st::test
