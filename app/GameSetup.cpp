#include "app/GameSetup.h"

#include <cstdlib>

#include "engine/Audio.h"
#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/RenderComponents.h"
#include "game/audio/AudioComponents.h"
#include "game/audio/AudioManager.h"
#include "game/core/Configure.h"
#include "game/core/CoreComponents.h"
#include "game/core/LevelLoader.h"
#include "game/online/FacebookLogin.h"
#include "game/online/FacebookManager.h"
#include "game/online/FriendAvatar.h"
#include "game/online/GraphSocialService.h"
#include "game/online/LocalGamesService.h"
#include "game/online/OnlineServices.h"
#include "game/online/ParseInit.h"
#include "game/online/SocialController.h"
#include "game/online/TestGPGMenu.h"
#include "game/progress/GameData.h"
#include "game/scenes/MapSceneBuild.h"
#include "game/scenes/PlayScene.h"
#include "game/services/AdSettings.h"
#include "game/services/AnalyticsU.h"
#include "game/services/GameAnalytics.h"
#include "game/services/GoogleMediationScript_Updated.h"
#include "game/services/LocalAnalytics.h"
#include "game/services/LocalRemoteConfig.h"
#include "game/ui/economy/EconomyComponents.h"
#include "game/ui/map/SceneLoader.h"
#include "game/ui/play/PlayPopupComponents.h"

namespace st {

std::vector<std::string> ResourceRootsFor(const char* environment, const std::filesystem::path& program) {
    if (environment && *environment) {
        std::vector<std::string> roots;
        std::string all = environment;
        size_t start = 0;
        while (start <= all.size()) {
            size_t end = all.find(':', start);
            if (end == std::string::npos) end = all.size();
            if (end > start) roots.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        return roots;
    }
    // An installed game has one merged tree beside its program; a build runs from
    // the source assets and what the build made.
    if (!program.empty()) {
        std::error_code ec;
        const auto installed = (program.parent_path() / SUGARTIDE_INSTALLED_RESOURCES).lexically_normal();
        if (std::filesystem::is_directory(installed, ec)) return {installed.string()};
    }
    return {std::string(SUGARTIDE_ASSETS_DIR) + "/Resources",
            std::string(SUGARTIDE_GENERATED_DIR) + "/Resources"};
}

std::vector<std::string> GameResourceRoots() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ResourceRootsFor(std::getenv("SUGARTIDE_RESOURCES"), ec ? std::filesystem::path() : program);
}

Game::Game(const GameSetupOptions& options) {
    RuntimeOptions ro;
    ro.seed = options.seed;
    ro.resourceRoots = GameResourceRoots();
    ro.screenWidth = options.screenWidth;
    ro.screenHeight = options.screenHeight;
    runtime_ = std::make_unique<Runtime>(ro);
    if (!options.dataDir.empty()) {
        // Writes cut short by a crash leave their temporaries; nothing reads them.
        RemoveStaleTemporaries(options.dataDir);
        preferences_.Load(options.dataDir);
    }
    SetCurrentPreferences(&preferences_);

    ComponentRegistry& registry = runtime_->resources().components();
    RegisterRenderComponents(registry);
    RegisterServiceComponents(registry);
    RegisterCoreComponents(registry);

    RegisterBoardComponents(registry);
    RegisterAudioComponents(registry);
    // The booster purchase and quit popups open on the map too.
    RegisterPlayPopupComponents(registry);
    RegisterEconomyComponents(registry);
    // The social network's and games service's stand-ins; the backend follows
    // from the settings (InstallServices).
    InstallLocalOnlineServices(*runtime_);
    const GamesSettings games = GamesSettings::ForBuild(runtime_->resources());
    InstallLocalGamesService(*runtime_, games, options.dataDir);

    // The managers that live for the whole run.
    runtime_->CreateObject("Configure")->AddComponent<Configure>();
    runtime_->CreateObject("LevelLoader")->AddComponent<LevelLoader>();
    runtime_->CreateObject("AudioManager")->AddComponent<AudioManager>();
    CreateTestGPGMenu(*runtime_, games);
    SceneLoader::Ensure(*runtime_);
    // Without a data directory nothing is kept: no player data store either.
    if (!options.dataDir.empty()) {
        GameObject* dataObject = runtime_->CreateObject("GameData");
        dataObject->SetActive(false);  // wakes with its directory set
        auto* data = dataObject->AddComponent<GameData>();
        data->SetDataDirectory(options.dataDir);
        if (Configure::instance) data->maxLevel = Configure::instance->maxLevel;
        dataObject->SetActive(true);
    }
    InstallLocalStore(*runtime_, options.dataDir);
    InstallServices(options);
    // The social login and the backend copy of progress (offline without a backend).
    runtime_->CreateObject("SocialController")->AddComponent<SocialController>();
    // The social side: the start and login, the friends and their pictures.
    runtime_->CreateObject("LoadFriendAvatar")->AddComponent<LoadFriendAvatar>();
    runtime_->CreateObject("FacebookManager")->AddComponent<FacebookManager>();
    runtime_->CreateObject("FacebookLogin")->AddComponent<FacebookLogin>();
    if (options.level > 0 && LevelLoader::instance) LevelLoader::instance->level = options.level;

    runtime_->RegisterScene("Example", BuildExampleScene);
    runtime_->RegisterScene("Play", BuildPlayScene);
    runtime_->RegisterScene("Splash", BuildSplashScene);
    runtime_->RegisterScene("Map", BuildMapScene);
}

void Game::InstallServices(const GameSetupOptions& options) {
    const ServiceSettings services =
        options.services ? *options.services : ServiceSettings::Load(options.dataDir);
    LocalAnalyticsOptions analytics;
    analytics.dataDir = options.dataDir;
    analytics.collectorUrl = services.analyticsCollector;
    runtime_->SetService<AnalyticsService>(std::make_shared<LocalAnalytics>(analytics));
    runtime_->SetService<RemoteConfigService>(std::make_shared<LocalRemoteConfig>(services.remoteConfig));
    InstallGraphSocialService(
        *runtime_, {services.socialServer, services.socialAccount, services.shareLink, services.sharePicture},
        options.dataDir);
    // The remote values are in force from here on: the analytics object puts the defaults back.
    runtime_->CreateObject("GameAnalytics")->AddComponent<GameAnalytics>();
    runtime_->CreateObject("AnalyticsU")->AddComponent<AnalyticsU>();

    // The test-mode ad network serves the build's units; no file means no ads.
    const std::filesystem::path adFile = AdSettings::FindFile(runtime_->resources());
    if (adFile.empty())
        LogError("Ad settings config/ads.json not found beside the configuration; no ads are served");
    InstallAds(*runtime_, adFile.empty() ? AdSettings{} : AdSettings::Load(adFile));

    // No backend server: nothing is installed and the game stays offline.
    ParseInit::Install(*runtime_, {services.backendServer, services.backendAppId, services.backendRestKey});
}

void Game::SaveAll() {
    preferences_.SaveIfDirty();
}

Game::~Game() {
    SaveAll();
    runtime_.reset();  // objects go first; they may still read preferences
    SetCurrentPreferences(nullptr);
}

}  // namespace st
