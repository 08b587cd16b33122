#pragma once
// The games service (sign-in, achievements, a leaderboard of total scores) as
// the game sees it: a runtime service (Runtime::SetService / GetService).
// Answers arrive later, from the frame loop on the game thread, never from
// inside the call. TestGPGMenu is the one caller that decides when to sign in,
// unlock and report; the screens go through it.
#include <functional>
#include <string>

namespace st {

class GamesService {
  public:
    using Done = std::function<void(bool ok, const std::string& message)>;
    virtual ~GamesService() = default;

    virtual bool IsSignedIn() const = 0;
    // Signs in (the service's own account picker where it has one).
    virtual void SignIn(Done done) = 0;
    // Signs in without asking the player anything; fails where that would be needed.
    virtual void SignInSilently(Done done) { SignIn(std::move(done)); }
    virtual void SignOut() = 0;
    // The service's own screens; nothing while signed out.
    virtual void ShowLeaderboard() = 0;
    virtual void ShowAchievements() = 0;
    // Keeps the best score reported to the leaderboard; ignored while signed out.
    virtual void ReportScore(const std::string& leaderboardId, long long score) = 0;
    // Progress 0..100; 100 unlocks. Progress never goes back; ignored while signed out.
    virtual void UnlockAchievement(const std::string& achievementId, double progress) = 0;
    // A screen of the service on top takes the back key (and closes); false when none is up.
    virtual bool TakeBackKey() { return false; }
};

}  // namespace st
