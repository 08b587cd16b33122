#pragma once
// The social network spoken to over its Graph-style HTTP API at a configured
// address (services.json "socialServer" or SUGARTIDE_SOCIAL_SERVER; see
// tools/online/social_server.py for the test network):
//   POST /login {"account", "scope"}        -> access_token, user_id
//   GET  /me, /me/friends, /me/invitable_friends (Api)
//   GET  /<id>/picture?type=large           (PictureUrl, DownloadPicture)
//   POST /me/apprequests, /me/feed          (AppRequest, ShareLink)
// The session (user id and token) is kept between runs in the data directory,
// readable by its owner only; the token travels in the Authorization header and
// is never logged. Requests run on an HttpWorker; their answers are handed to
// the game thread by Deliver(), once per frame.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/online/HttpWorker.h"
#include "game/online/OnlineServices.h"
#include "game/services/ServiceTask.h"

namespace st {

struct SocialSettings {
    std::string server;        // "https://graph.example.org" or "http://127.0.0.1:PORT"
    std::string account;       // the account the desktop's login asks for
    std::string shareLink;     // a shared level's content address
    std::string sharePicture;  // and its picture
};

// What the network answered a login with.
struct SocialSession {
    std::string userId;
    std::string accessToken;
};

// The session in a login answer or a kept session file; none (with `why`) when
// it is not one: ids are letters and digits, tokens printable and not too long.
std::optional<SocialSession> ReadSocialSession(const nlohmann::json& answer, std::string* why);
// An API answer's JSON object, or none with `why`: an error answer's message,
// or what is wrong with the body.
std::optional<nlohmann::json> ReadSocialAnswer(const HttpAnswer& answer, std::string* why);
// Whether `query` is a plain API path ("/me/friends?fields=id,picture.type(large)&limit=50"):
// no scheme, no "..", only the letters such paths use.
bool IsApiQuery(const std::string& query);

class GraphSocialService : public SocialService {
  public:
    static constexpr const char* kSessionFile = "social_session.json";
    static constexpr size_t kMaxRecipients = 50;
    static constexpr size_t kMaxPictureBytes = 4u << 20;

    // `dataDir` empty: the session lasts for the run only.
    GraphSocialService(SocialSettings settings, std::filesystem::path dataDir, int timeoutMs = 10000);

    // Empty when the address can be used; else why not (every call then fails).
    const std::string& Problem() const { return problem_; }
    // Hands finished answers to their callbacks; from the frame loop.
    void Deliver();
    // Requests not yet handed back.
    size_t Pending() const { return pending_.size(); }

    void Init(std::function<void()> inited) override;
    bool IsLoggedIn() const override { return !session_.accessToken.empty(); }
    void Login(OnlineDone done) override;
    void Logout() override;
    std::string UserId() const override { return session_.userId; }
    std::string AccessToken() const override { return session_.accessToken; }
    void Api(const std::string& query, SocialApiDone done) override;
    std::string PictureUrl(const std::string& socialId) const override;
    void DownloadPicture(const std::string& url, PictureDone done) override;
    void AppRequest(const std::vector<std::string>& to, const std::string& message, const std::string& title,
                    OnlineDone done) override;
    void ShareLink(const std::string& contentUrl, const std::string& title, const std::string& description,
                   const std::string& pictureUrl, OnlineDone done) override;

  private:
    using Task = std::shared_ptr<ServiceTask<HttpAnswer>>;
    struct Waiting {
        Task task;
        std::function<void(const HttpAnswer&)> handle;
    };
    // Sends `request` (with the token when logged in); `handle` runs on the game thread.
    void Send(HttpRequest request, std::function<void(const HttpAnswer&)> handle, bool withToken = true);
    // An answer that is known at once still arrives from the frame loop.
    void FailLater(std::function<void(const HttpAnswer&)> handle, std::string why);
    void Post(const std::string& path, const nlohmann::json& body, OnlineDone done);
    void KeepSession();
    void LoadSession();
    void ForgetSession();

    SocialSettings settings_;
    std::filesystem::path dataDir_;
    std::string problem_;
    SocialSession session_;
    std::vector<Waiting> pending_;
    std::unique_ptr<HttpWorker> http_;
};

// Replaces the runtime's social service with a GraphSocialService when a social
// server is set up (a refused address is named in one error line and the local
// service stays); returns it, or none.
GraphSocialService* InstallGraphSocialService(Runtime& runtime, const SocialSettings& settings,
                                              const std::filesystem::path& dataDir);

}  // namespace st
