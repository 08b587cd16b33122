#pragma once
// A games service that runs on this machine, so the achievements and the
// leaderboard can be used end to end without the platform's own. It behaves as
// that service does:
// - sign-in needs the network and answers on a later frame; sign-out is at once;
// - achievements unlock (progress 100) and scores go to the leaderboard only
//   while signed in; progress never goes back and the leaderboard keeps the best;
// - it has its own screens for the achievements and the leaderboard, on a
//   canvas of their own above every scene ("Popups/AchievementsPopup",
//   "Popups/LeaderboardPopup"), closed by their button or the back key.
// What was earned is kept in "games_service.json" in the data directory,
// written atomically; a file that can not be read is kept aside as
// "games_service.json.broken-N" and named in one error line, and the service
// starts from nothing (the start-up unlocks earn the achievements again).
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "game/online/GamesService.h"
#include "game/online/GamesServiceStore.h"
#include "game/online/GamesSettings.h"
#include "game/online/OnlineServices.h"

namespace st {

class GameObject;
class Runtime;

class LocalGamesService : public GamesService {
  public:
    static constexpr const char* kFileName = "games_service.json";
    static constexpr const char* kAchievementsScreen = "Popups/AchievementsPopup";
    static constexpr const char* kLeaderboardScreen = "Popups/LeaderboardPopup";
    static constexpr const char* kNoNetwork = "network unreachable";

    // `dataDirectory` empty: nothing is kept.
    LocalGamesService(Runtime& runtime, GamesSettings settings, std::filesystem::path dataDirectory);

    bool IsSignedIn() const override { return signedIn_; }
    void SignIn(Done done) override;
    void SignOut() override;
    void ShowLeaderboard() override;
    void ShowAchievements() override;
    void ReportScore(const std::string& leaderboardId, long long score) override;
    void UnlockAchievement(const std::string& achievementId, double progress) override;
    bool TakeBackKey() override;

    // --- what it keeps, for tests and the screens ---
    const GamesSettings& settings() const { return settings_; }
    double AchievementProgress(const std::string& id) const;
    // The best score on the leaderboard; -1 when none was reported.
    long long BestScore(const std::string& leaderboardId) const;
    // The screen on top, or none.
    GameObject* shownScreen() const;
    bool CloseScreen();
    PendingAnswers& answers() { return answers_; }

  private:
    void Load();
    void Save() const;
    std::filesystem::path File() const;
    GameObject* OpenScreen(const char* prefab);
    void FillAchievements(GameObject& screen) const;
    void FillLeaderboard(GameObject& screen) const;

    Runtime& runtime_;
    GamesSettings settings_;
    std::filesystem::path dataDirectory_;
    bool signedIn_ = false;
    GamesServiceStore store_;
    Ref<GameObject> screen_;
    PendingAnswers answers_;
};

// Sets the local games service on the runtime and delivers its answers from the frame loop.
LocalGamesService& InstallLocalGamesService(Runtime& runtime, GamesSettings settings,
                                            const std::filesystem::path& dataDirectory);

}  // namespace st
