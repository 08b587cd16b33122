#pragma once
// The social network and the games service as the screens see them. Both are
// runtime services (Runtime::SetService / GetService). Until real ones exist the
// local ones below answer every request with ok = false and "not available";
// every answer arrives later, from the frame loop on the game thread, never
// from inside the call, so a callback may change the scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace st {

class Runtime;

using OnlineDone = std::function<void(bool ok, const std::string& message)>;

class SocialService {
  public:
    virtual ~SocialService() = default;
    virtual bool IsLoggedIn() const = 0;
    virtual void Login(OnlineDone done) = 0;
    virtual void Logout() = 0;
    // The social id of the logged-in player; empty when logged out.
    virtual std::string UserId() const = 0;
    virtual void Share(const std::string& text, OnlineDone done) = 0;
};

class GamesService {
  public:
    virtual ~GamesService() = default;
    virtual bool IsSignedIn() const = 0;
    virtual void SignIn(OnlineDone done) = 0;
    virtual void ShowLeaderboard() = 0;
    virtual void ShowAchievements() = 0;
    virtual void ReportScore(const std::string& leaderboardId, long long score) = 0;
};

// Answers queued by a local service, delivered by the frame loop.
class PendingAnswers {
  public:
    void Queue(OnlineDone done, bool ok, std::string message);
    void Deliver();
    size_t pending() const { return answers_.size(); }

  private:
    struct Answer {
        OnlineDone done;
        bool ok;
        std::string message;
    };
    std::vector<Answer> answers_;
};

inline constexpr const char* kOnlineNotAvailable = "not available";

// Never logged in; every log-in and share fails with "not available".
class LocalSocialService : public SocialService {
  public:
    bool IsLoggedIn() const override { return false; }
    void Login(OnlineDone done) override;
    void Logout() override {}
    std::string UserId() const override { return {}; }
    void Share(const std::string& text, OnlineDone done) override;
    PendingAnswers& answers() { return answers_; }

  private:
    PendingAnswers answers_;
};

// Never signed in; sign-in fails with "not available"; the screens log one line.
class LocalGamesService : public GamesService {
  public:
    bool IsSignedIn() const override { return false; }
    void SignIn(OnlineDone done) override;
    void ShowLeaderboard() override;
    void ShowAchievements() override;
    void ReportScore(const std::string& leaderboardId, long long score) override;
    PendingAnswers& answers() { return answers_; }

  private:
    PendingAnswers answers_;
};

// Sets the local services on the runtime and delivers their answers from its frame loop.
void InstallLocalOnlineServices(Runtime& runtime);

}  // namespace st
