#pragma once
// The social network as the screens see it (the games service is in
// GamesService.h). It is a runtime service (Runtime::SetService / GetService).
// Until a real one exists the local one below answers every request with
// ok = false and "not available"; every answer arrives later, from the frame
// loop on the game thread, never from inside the call, so a callback may change
// the scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/online/GamesService.h"

namespace st {

class Runtime;

using OnlineDone = std::function<void(bool ok, const std::string& message)>;
// A social API answer: the parsed JSON body when ok, else an error text.
using SocialApiDone = std::function<void(bool ok, const nlohmann::json& answer, const std::string& error)>;
// A picture download: the encoded image (PNG or JPEG bytes) when ok.
using PictureDone = std::function<void(bool ok, const std::string& bytes)>;

// The social network as the game sees it. Every answer arrives later, from the
// frame loop on the game thread, never from inside the call.
class SocialService {
  public:
    virtual ~SocialService() = default;
    // Starts the network's client; `inited` runs once it has started (a session
    // kept from an earlier run is known by then: IsLoggedIn()).
    virtual void Init(std::function<void()> inited) = 0;
    virtual bool IsLoggedIn() const = 0;
    // Asks for a login with the read permissions "public_profile" and "user_friends".
    virtual void Login(OnlineDone done) = 0;
    virtual void Logout() = 0;
    // The social id of the logged-in player; empty when logged out.
    virtual std::string UserId() const = 0;
    // The logged-in player's access token (for the backend login); never logged.
    virtual std::string AccessToken() const = 0;
    // A read of the network's API, e.g. "/me?fields=first_name,id",
    // "/me/friends?fields=id,picture.type(large)&limit=50", "me/invitable_friends?limit=150".
    virtual void Api(const std::string& query, SocialApiDone done) = 0;
    // The public address of the large profile picture of `socialId`.
    virtual std::string PictureUrl(const std::string& socialId) const = 0;
    // One download attempt of a picture address (the caller retries).
    virtual void DownloadPicture(const std::string& url, PictureDone done) = 0;
    // One app request to at most 50 recipients.
    virtual void AppRequest(const std::vector<std::string>& to, const std::string& message,
                            const std::string& title, OnlineDone done) = 0;
    // Shares a link; `contentUrl` and `pictureUrl` come from the settings.
    virtual void ShareLink(const std::string& contentUrl, const std::string& title,
                           const std::string& description, const std::string& pictureUrl,
                           OnlineDone done) = 0;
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

// Never logged in; every log-in, request and share fails with "not available".
class LocalSocialService : public SocialService {
  public:
    void Init(std::function<void()> inited) override;
    bool IsLoggedIn() const override { return false; }
    void Login(OnlineDone done) override;
    void Logout() override {}
    std::string UserId() const override { return {}; }
    std::string AccessToken() const override { return {}; }
    void Api(const std::string& query, SocialApiDone done) override;
    std::string PictureUrl(const std::string&) const override { return {}; }
    void DownloadPicture(const std::string& url, PictureDone done) override;
    void AppRequest(const std::vector<std::string>& to, const std::string& message, const std::string& title,
                    OnlineDone done) override;
    void ShareLink(const std::string& contentUrl, const std::string& title, const std::string& description,
                   const std::string& pictureUrl, OnlineDone done) override;
    PendingAnswers& answers() { return answers_; }

  private:
    PendingAnswers answers_;
};

// Sets the local social service on the runtime and delivers its answers from the frame loop.
void InstallLocalOnlineServices(Runtime& runtime);

}  // namespace st
