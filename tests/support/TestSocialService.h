#pragma once
// A social network for tests: one account whose login is given, answering the
// profile and friends reads, every answer from the frame loop as the real one.
// It hands the backend the account's token; with a wrong one the backend
// refuses the login. Tests only: the game never uses it.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "game/online/OnlineServices.h"

namespace st::test {

class TestSocialService : public SocialService {
  public:
    struct Account {
        std::string id, token, firstName;
    };

    // The account the next login gets; `loginWorks` false: the login is cancelled.
    Account account;
    bool loginWorks = true;
    // The profile read fails (as when the network drops between the two).
    bool profileFails = false;
    std::vector<std::string> friendIds;
    // Every API read asked for, in order.
    std::vector<std::string> reads;

    // Replaces the runtime's social service with one of these and delivers its
    // answers from the frame loop.
    static TestSocialService& Install(Runtime& runtime) {
        auto social = std::make_shared<TestSocialService>();
        std::weak_ptr<TestSocialService> weak = social;
        runtime.SetService<SocialService>(social);
        runtime.AddFrameHook([weak](Runtime&) {
            if (auto s = weak.lock()) s->Deliver();
        });
        return *social;
    }

    // Logged in from an earlier run, as a kept session of the network's client.
    void KeepSession() { loggedIn_ = true; }

    void Init(std::function<void()> inited) override {
        Later([inited] { inited(); });
    }
    bool IsLoggedIn() const override { return loggedIn_; }
    void Login(OnlineDone done) override {
        Later([this, done] {
            loggedIn_ = loginWorks;
            done(loginWorks, loginWorks ? "" : "cancelled");
        });
    }
    void Logout() override { loggedIn_ = false; }
    std::string UserId() const override { return loggedIn_ ? account.id : std::string(); }
    std::string AccessToken() const override { return loggedIn_ ? account.token : std::string(); }
    void Api(const std::string& query, SocialApiDone done) override {
        reads.push_back(query);
        Later([this, query, done] {
            if (!loggedIn_ || (profileFails && query.rfind("/me?", 0) == 0))
                return done(false, nlohmann::json(), "not available");
            if (query.rfind("/me?", 0) == 0)
                return done(true, {{"first_name", account.firstName}, {"id", account.id}}, "");
            nlohmann::json data = nlohmann::json::array();
            for (const std::string& id : friendIds) data.push_back({{"id", id}});
            done(true, {{"data", data}}, "");
        });
    }
    std::string PictureUrl(const std::string& socialId) const override {
        return "http://127.0.0.1/pictures/" + socialId;
    }
    void DownloadPicture(const std::string&, PictureDone done) override {
        Later([done] { done(false, {}); });
    }
    void AppRequest(const std::vector<std::string>&, const std::string&, const std::string&,
                    OnlineDone done) override {
        Later([done] { done(false, kOnlineNotAvailable); });
    }
    void ShareLink(const std::string&, const std::string&, const std::string&, const std::string&,
                   OnlineDone done) override {
        Later([done] { done(false, kOnlineNotAvailable); });
    }

  private:
    void Later(std::function<void()> answer) { queued_.push_back(std::move(answer)); }
    void Deliver() {
        std::vector<std::function<void()>> due;
        due.swap(queued_);
        for (auto& answer : due) answer();
    }

    bool loggedIn_ = false;
    std::vector<std::function<void()>> queued_;
};

}  // namespace st::test
