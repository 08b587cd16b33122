#pragma once
// The map of a player logged in to the social network (or not), with a backend
// at the given address, for looking at the level popup's friends' board.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/GameSetup.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"
#include "game/online/BackendUserData.h"
#include "game/online/OnlineServices.h"
#include "game/online/SocialController.h"
#include "game/progress/GameData.h"
#include "game/ui/common/PopupOpener.h"
#include "game/ui/map/LeadboardManager.h"
#include "game/ui/map/MapScene.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TempDir.h"

namespace st::test {

// Logged in to the social network as `id` from the start, or logged out.
class FixedSocial : public LocalSocialService {
  public:
    std::string id;
    bool IsLoggedIn() const override { return !id.empty(); }
    std::string UserId() const override { return id; }
};

struct LeadboardWorld {
    struct Player {
        std::string id, token, name;  // id empty: logged out
        std::vector<std::string> friends;
        int levelBest = 1250;  // the local best of the level looked at
    };
    static constexpr int kLevel = 3;

    LeadboardWorld(ServiceSettings services, bool online, const Player& player, int level = kLevel)
        : level(level) {
        services.network = online;
        game =
            std::make_unique<Game>(GameSetupOptions{.seed = 4, .dataDir = dir.path(), .services = services});
        Runtime& rt = game->runtime();
        host = std::make_unique<HeadlessHost>(rt);
        platform = InstallHeadlessPlatform(rt, {.dataDirectory = dir.path(), .networkReachable = online});
        auto s = std::make_shared<FixedSocial>();
        s->id = player.id;
        rt.SetService<SocialService>(s);
        rt.StepFrame();
        Configure::instance->maxLevel = std::max(15, level + 2);
        GameData::instance->maxLevel = Configure::instance->maxLevel;
        GameData::instance->SaveLevelStatistics(level, player.levelBest, 2);
        GameData::instance->SaveOpendedLevel(level + 1);
        SocialController& controller = *SocialController::Instance;
        if (!player.id.empty() && controller.Backend()) {
            bool done = false;
            BackendUserData& backend = *controller.Backend();
            backend.Login(player.id, player.token, [&](bool ok) {
                if (!ok) return void(done = true);
                backend.SaveProfile({{"name", player.name}}, player.name, [&](bool saved) {
                    loggedIn = saved;
                    done = true;
                });
            });
            Until([&] { return done; });
        }
        for (const std::string& id : player.friends) controller.Friends.push_back({{"id", id}});
        rt.LoadScene("Map");
        host->RunFrames(60);
    }

    template <class F>
    void Until(F done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < until) {
            game->runtime().StepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Every backend answer in, and the frames that take them.
    void Settle() {
        BackendUserData* backend = SocialController::Instance->Backend();
        Until([&] { return !backend || backend->Idle(); });
        host->RunFrames(3);
    }
    // Opens the level's popup and waits for the board's answer.
    LeadboardManager& Open() {
        LevelLoader::instance->level = level;
        MapScene::Instance->levelPopup->OpenPopup();
        host->RunFrames(30);  // the popup opens and the board asks
        Settle();
        return *LeadboardManager::Instance;
    }
    // The cards shown, as "place name score".
    static std::vector<std::string> Shown(LeadboardManager& board) {
        std::vector<std::string> cards;
        for (const Ref<LeadboardObject>& ref : board.playerIconsList)
            if (LeadboardObject* row = ref.get(); row && row->gameObject()->activeSelf())
                cards.push_back(row->place->text + " " + row->playerName->text + " " + row->score->text);
        return cards;
    }

    int level;
    bool loggedIn = false;
    TempDir dir{"sugartide-leadboard"};
    std::unique_ptr<Game> game;
    std::unique_ptr<HeadlessHost> host;
    HeadlessPlatform platform;
};

}  // namespace st::test
