#pragma once
// The game in the play scene with a player data store in a temporary folder and
// the headless platform, for the result, pause and booster popups. The map is a
// stand-in scene when this build has none yet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "app/GameSetup.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/board/Board.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"
#include "game/progress/GameData.h"
#include "platform/draw/Screenshot.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TempDir.h"

namespace st::test {

class ResultWorld {
  public:
    // `beforePlay` runs once the player data store has loaded, before the level starts.
    explicit ResultWorld(int level = 1, int openedLevel = 0,
                         const std::function<void(ResultWorld&)>& beforePlay = {}, int width = 720,
                         int height = 1280, uint64_t seed = 11)
        : game_(Options(dir_, level, width, height, seed)),
          host_(game_.runtime()),
          platform_(InstallHeadlessPlatform(runtime())) {
        if (!runtime().HasScene("Map")) runtime().RegisterScene("Map", [](Runtime&) {});
        runtime().StepFrame();  // the player data store loads
        if (openedLevel > 0) data().SaveOpendedLevel(openedLevel);
        if (beforePlay) beforePlay(*this);
        runtime().LoadScene("Play");
        runtime().StepFrame();
        host_.RunUntil(
            [] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 10);
    }

    Runtime& runtime() { return game_.runtime(); }
    HeadlessHost& host() { return host_; }
    HeadlessPlatform& platform() { return platform_; }
    Board& board() { return *Board::Instance; }
    GameData& data() { return *GameData::instance; }
    Configure& config() { return *Configure::instance; }
    const TempDir& dir() const { return dir_; }

    void RunSeconds(double seconds) { host_.RunFrames(int64_t(seconds * 60 + 0.5)); }
    GameObject* Find(std::string_view path) { return runtime().Find(path); }
    GameObject* Popup(std::string_view name) {
        return runtime().Find("Canvas/" + std::string(name) + "(Clone)");
    }

    // Presses the button named `name` under `root` as a tap would.
    bool Click(GameObject* root, const char* name) {
        GameObject* o = root ? root->FindInChildren(name) : nullptr;
        auto* button = o ? o->GetComponent<Button>() : nullptr;
        return button && button->Click();
    }
    std::string TextOf(GameObject* root, const char* part) {
        GameObject* o = root ? root->FindInChildren(part) : nullptr;
        auto* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no " + std::string(part) + ">";
    }
    // Writes a picture of the screen when UI_SCREENSHOTS names a folder, to look at.
    void Picture(const std::string& name) {
        const char* folder = std::getenv("UI_SCREENSHOTS");
        if (!folder) return;
        std::string error;
        EXPECT_TRUE(SaveScreenshot(runtime(), std::string(folder) + "/" + name + ".png", &error)) << error;
    }

  private:
    static GameSetupOptions Options(const TempDir& dir, int level, int width, int height, uint64_t seed) {
        GameSetupOptions options;
        options.screenWidth = width;
        options.screenHeight = height;
        options.seed = seed;
        options.level = level;
        options.dataDir = dir.path();
        return options;
    }
    TempDir dir_{"results"};
    Game game_;
    HeadlessHost host_;
    HeadlessPlatform platform_;
};

}  // namespace st::test
