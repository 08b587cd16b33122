/*
 * Stands in for the social network by queueing a failure for each request and a success for
 * start-up. Requests with differing callback types are wrapped into the one shape the queue
 * stores, and the frame hook hands the queue out once per frame.
 */
#include "game/online/OnlineServices.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace st {

void PendingAnswers::Queue(OnlineDone done, bool ok, std::string message) {
    if (done) answers_.push_back({std::move(done), ok, std::move(message)});
}

void PendingAnswers::Deliver() {
    // An answer may ask again; that one waits for the next frame.
    auto due = std::move(answers_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before callbacks
    // start queueing into it again.
    answers_.clear();
    for (auto& a : due) a.done(a.ok, a.message);
}

void LocalSocialService::Login(OnlineDone done) {
    answers_.Queue(std::move(done), false, kOnlineNotAvailable);
}

void LocalSocialService::Init(std::function<void()> inited) {
    if (!inited) return;
    answers_.Queue([inited = std::move(inited)](bool, const std::string&) { inited(); }, true, {});
}

void LocalSocialService::Api(const std::string&, SocialApiDone done) {
    // The test has to come before the wrapping: the lambda is never empty, so Queue() would accept
    // it and calling the empty `done` inside would throw.
    if (!done) return;
    answers_.Queue([done = std::move(done)](bool, const std::string& m) { done(false, nlohmann::json(), m); },
                   false, kOnlineNotAvailable);
}

void LocalSocialService::DownloadPicture(const std::string&, PictureDone done) {
    if (!done) return;
    answers_.Queue([done = std::move(done)](bool, const std::string&) { done(false, {}); }, false,
                   kOnlineNotAvailable);
}

void LocalSocialService::AppRequest(const std::vector<std::string>&, const std::string&, const std::string&,
                                    OnlineDone done) {
    answers_.Queue(std::move(done), false, kOnlineNotAvailable);
}

void LocalSocialService::ShareLink(const std::string&, const std::string&, const std::string&,
                                   const std::string&, OnlineDone done) {
    answers_.Queue(std::move(done), false, kOnlineNotAvailable);
}

void InstallLocalOnlineServices(Runtime& runtime) {
    auto social = std::make_shared<LocalSocialService>();
    // The hook holds the service weakly, so it does not keep a replaced service alive.
    std::weak_ptr<LocalSocialService> weakSocial = social;
    runtime.SetService<SocialService>(social);
    runtime.AddFrameHook([weakSocial](Runtime&) {
        if (auto s = weakSocial.lock()) s->answers().Deliver();
    });
}

}  // namespace st
