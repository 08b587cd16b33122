#pragma once
// A game on the headless host with a player data store in a fresh directory,
// for playing the splash, the map and the level popup through real touches.
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "engine/Camera.h"
#include "engine/UI.h"
#include "game/core/Configure.h"
#include "game/progress/GameData.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TempDir.h"

namespace st::test {

struct MapWorld {
    struct Progress {
        int openedLevel = 1;
        std::vector<int> stars;  // stars of levels 1, 2, ...
        int maxLevel = 15;
        bool online = false;
    };

    explicit MapWorld(const Progress& progress, int width = 720, int height = 1280)
        : game(std::make_unique<Game>(GameSetupOptions{
              .seed = 3, .dataDir = dir.path(), .screenWidth = width, .screenHeight = height})),
          host(game->runtime()) {
        Runtime& rt = game->runtime();
        InstallHeadlessAudio(rt);
        platform =
            InstallHeadlessPlatform(rt, {.dataDirectory = dir.path(), .networkReachable = progress.online});
        rt.StepFrame();  // the player data store loads
        Configure::instance->maxLevel = progress.maxLevel;
        GameData& data = *GameData::instance;
        data.maxLevel = progress.maxLevel;
        for (size_t i = 0; i < progress.stars.size(); ++i)
            data.SaveLevelStatistics(int(i) + 1, 1000, progress.stars[i]);
        data.SaveOpendedLevel(progress.openedLevel);
    }

    Runtime& rt() { return game->runtime(); }

    // Loads a scene and lets the loading screen's fade run out.
    void Enter(const std::string& scene) {
        rt().LoadScene(scene);
        host.RunFrames(60);
    }

    GameObject* Find(const std::string& path) { return rt().Find(path); }
    GameObject* Popup(const std::string& name) { return rt().Find("Canvas/" + name + "(Clone)"); }

    // A real tap on the middle of an interface element.
    void TapUi(GameObject* element) {
        ASSERT_NE(element, nullptr);
        auto corners = RectTransform::Of(element)->GetWorldCorners();
        host.Tap(host.WorldToScreen((corners[0] + corners[2]) * 0.5f));
    }
    void TapUi(const std::string& name) {
        GameObject* o = nullptr;
        for (GameObject* root : rt().RootObjects())
            if ((o = root->FindInChildren(name, false))) break;
        TapUi(o);
    }
    void Wait(double seconds) { host.RunFrames(int64_t(seconds * 60 + 0.5)); }

    TempDir dir{"sugartide-map"};
    std::unique_ptr<Game> game;
    HeadlessHost host;
    HeadlessPlatform platform;
};

}  // namespace st::test
