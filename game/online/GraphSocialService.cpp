/*
 * Turns the game's social calls into HTTP requests and hands the outcomes back on the thread that
 * calls Deliver. A request leaves a task and a callback in pending_; the HttpWorker only completes
 * the task, and Deliver later runs the callback, so session_ and pending_ need no lock as long as
 * one thread uses the service. Outcomes known at once take the same queue through FailLater. A
 * login answer fills session_ and, when there is a data directory, a file that Init reads back.
 * Later requests take their token from session_.
 */
#include "game/online/GraphSocialService.h"

#include <cctype>

#include "engine/FileUtil.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

namespace st {

namespace {

constexpr size_t kMaxTokenBytes = 4096;
constexpr int kMaxPictureSide = 2048;
// The network's answer to a token it no longer accepts.
constexpr int kExpiredTokenCode = 190;

// Letters and digits only, so PictureUrl can put an id into a path without escaping it. The cast
// matters because isalnum is undefined for a negative char.
bool IsSocialId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Spaces, control characters and bytes beyond ASCII are refused, so a token stays within one
// header line and cannot start another with a line break.
bool IsToken(const std::string& token) {
    if (token.empty() || token.size() > kMaxTokenBytes) return false;
    for (char c : token)
        if (c <= ' ' || c > '~') return false;
    return true;
}

std::string TextField(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// why is written without a null check, so callers must pass a valid pointer. The comma operator
// stores the reason and then yields nullopt, here and in ReadSocialAnswer.
std::optional<SocialSession> ReadSocialSession(const nlohmann::json& answer, std::string* why) {
    if (!answer.is_object()) return *why = "the login answer is not a JSON object", std::nullopt;
    SocialSession session{TextField(answer, "user_id"), TextField(answer, "access_token")};
    if (!IsSocialId(session.userId)) return *why = "the login answer has no usable \"user_id\"", std::nullopt;
    if (!IsToken(session.accessToken))
        return *why = "the login answer has no usable \"access_token\"", std::nullopt;
    return session;
}

// The body must be a JSON object whatever the status. Status 400 with an error object whose
// message is "bad" gives "the social network answered 400: bad"; without a message the text ends
// after the number.
std::optional<nlohmann::json> ReadSocialAnswer(const HttpAnswer& answer, std::string* why) {
    if (!answer.answered) return *why = answer.error, std::nullopt;
    nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
    const std::string status = std::to_string(answer.status);
    if (body.is_discarded() || !body.is_object())
        return *why = "the social network answered " + status + " without a JSON object", std::nullopt;
    if (!answer.Success()) {
        std::string message;
        if (const auto e = body.find("error"); e != body.end() && e->is_object())
            message = TextField(*e, "message");
        *why = "the social network answered " + status + (message.empty() ? "" : ": " + message);
        return std::nullopt;
    }
    return body;
}

// The allowed list has no '%', so a query with escaped characters is refused, as is one with '#'
// or a space. An empty query is refused too, which lets Api read query[0].
bool IsApiQuery(const std::string& query) {
    if (query.empty() || query.size() > 512 || query.find("..") != std::string::npos) return false;
    for (char c : query)
        if (!std::isalnum(static_cast<unsigned char>(c)) &&
            std::string_view("/?&=,._()-").find(c) == std::string_view::npos)
            return false;
    return true;
}

GraphSocialService::GraphSocialService(SocialSettings settings, std::filesystem::path dataDir, int timeoutMs)
    : settings_(std::move(settings)), dataDir_(std::move(dataDir)) {
    // Reads settings_, not the parameter, which has been moved from by now. The trailing slashes
    // go next because paths are appended with a leading one. http_ is created only when problem_
    // is empty, and Send tests http_ to tell the two cases apart.
    problem_ = settings_.server.empty() ? "no social network is set up"
                                        : CheckServiceAddress(settings_.server, "social network");
    while (!settings_.server.empty() && settings_.server.back() == '/') settings_.server.pop_back();
    if (problem_.empty()) http_ = std::make_unique<HttpWorker>(timeoutMs, kMaxPictureBytes);
}

void GraphSocialService::Send(HttpRequest request, std::function<void(const HttpAnswer&)> handle,
                              bool withToken) {
    if (!http_) return FailLater(std::move(handle), problem_);
    // Login and DownloadPicture pass withToken as false: a login starts a new session, and a
    // picture's address may belong to another host, which must not receive the token.
    if (withToken && IsLoggedIn()) request.headers.push_back("Authorization: Bearer " + session_.accessToken);
    auto task = std::make_shared<ServiceTask<HttpAnswer>>();
    // The callback stays in pending_ and only the shared task goes to the worker, so an answer
    // coming in on the worker thread does not touch this object.
    pending_.push_back({task, std::move(handle)});
    http_->Send(std::move(request), [task](HttpAnswer answer) { task->Complete(std::move(answer)); });
}

// Also carries Init's success, whose callback ignores the answer. why becomes the answer's error,
// which is how Send passes on problem_.
void GraphSocialService::FailLater(std::function<void(const HttpAnswer&)> handle, std::string why) {
    pending_.push_back({ServiceTask<HttpAnswer>::Done({.error = std::move(why)}), std::move(handle)});
}

void GraphSocialService::Deliver() {
    // In the order asked; a handler may ask again, and that answer waits.
    std::vector<Waiting> due;
    // Finished entries are moved out before a callback runs, because a callback may push onto
    // pending_ and a growing vector invalidates its iterators. With A done, B waiting and C done,
    // A and C run now and B stays.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->task->IsCompleted()) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& w : due)
        if (w.handle) w.handle(w.task->Result());
}

void GraphSocialService::Init(std::function<void()> inited) {
    // Loaded before the callback is queued, so a kept login is already in place when inited runs.
    LoadSession();
    FailLater(
        [inited = std::move(inited)](const HttpAnswer&) {
            if (inited) inited();
        },
        {});
}

void GraphSocialService::Login(OnlineDone done) {
    if (settings_.account.empty()) {
        FailLater(
            [done = std::move(done)](const HttpAnswer&) {
                if (done) done(false, "no social account is set up (\"socialAccount\" in services.json)");
            },
            {});
        return;
    }
    HttpRequest request{.method = "POST", .url = settings_.server + "/login"};
    request.headers = {"Content-Type: application/json"};
    request.body =
        nlohmann::json{{"account", settings_.account}, {"scope", "public_profile,user_friends"}}.dump();
    Send(
        std::move(request),
        [this, done = std::move(done)](const HttpAnswer& answer) {
            std::string why;
            std::optional<SocialSession> session;
            // The session is read only from a usable body, and why holds the reason of whichever
            // step failed. A failed login leaves session_ as it was.
            if (auto body = ReadSocialAnswer(answer, &why)) session = ReadSocialSession(*body, &why);
            if (!session) {
                if (done) done(false, why);
                return;
            }
            // Set first, because KeepSession writes out session_ and done may go on to send
            // requests that need the token.
            session_ = *session;
            KeepSession();
            if (done) done(true, {});
        },
        false);
}

void GraphSocialService::Logout() {
    ForgetSession();
}

void GraphSocialService::Api(const std::string& query, SocialApiDone done) {
    auto fail = [done](const std::string& why) {
        if (done) done(false, nlohmann::json(), why);
    };
    if (!IsLoggedIn()) return FailLater([fail](const HttpAnswer&) { fail("not logged in"); }, {});
    if (!IsApiQuery(query))
        return FailLater([fail](const HttpAnswer&) { fail("not a social network request"); }, {});
    HttpRequest request{.url = settings_.server + (query[0] == '/' ? "" : "/") + query};
    // Remembered so that a late refusal of this token cannot end a session that a newer login has
    // started in the meantime.
    const std::string token = session_.accessToken;
    Send(std::move(request), [this, done, fail, token](const HttpAnswer& answer) {
        std::string why;
        std::optional<nlohmann::json> body = ReadSocialAnswer(answer, &why);
        if (!body) {
            // A token the network no longer takes ends the session, as the SDK's does.
            const nlohmann::json error = nlohmann::json::parse(answer.body, nullptr, false);
            // contains must come before operator[], which on a const object needs the key to
            // exist. The session is dropped before fail runs, so the callback already sees the
            // logged-out state.
            if (answer.status == 401 && error.is_object() && error.contains("error") &&
                error["error"].is_object() && error["error"].value("code", 0) == kExpiredTokenCode &&
                session_.accessToken == token)
                ForgetSession();
            return fail(why);
        }
        if (done) done(true, *body, {});
    });
}

std::string GraphSocialService::PictureUrl(const std::string& socialId) const {
    if (!IsSocialId(socialId) || settings_.server.empty()) return {};
    return settings_.server + "/" + socialId + "/picture?type=large";
}

// The address may lie outside the configured server, so it gets the same check as the server's
// own. done receives the bytes only when ParsePngSize finds a size of at most 2048 by 2048; a body
// over kMaxPictureBytes has already failed in the worker. Failures carry no reason.
void GraphSocialService::DownloadPicture(const std::string& url, PictureDone done) {
    auto fail = [done](const HttpAnswer&) {
        if (done) done(false, {});
    };
    if (url.empty() || !CheckServiceAddress(url, "picture").empty()) return FailLater(fail, {});
    Send(
        HttpRequest{.url = url},
        [done](const HttpAnswer& answer) {
            std::string why;
            const auto size = answer.Success() ? ParsePngSize(answer.body, &why) : std::nullopt;
            const bool ok = size && size->width <= kMaxPictureSide && size->height <= kMaxPictureSide;
            if (done) done(ok, ok ? answer.body : std::string());
        },
        false);
}

// Success means a 2xx status with a JSON object as the body; what the object holds is not looked
// at.
void GraphSocialService::Post(const std::string& path, const nlohmann::json& body, OnlineDone done) {
    if (!IsLoggedIn())
        return FailLater(
            [done](const HttpAnswer&) {
                if (done) done(false, "not logged in");
            },
            {});
    HttpRequest request{.method = "POST", .url = settings_.server + path};
    request.headers = {"Content-Type: application/json"};
    request.body = body.dump();
    Send(std::move(request), [done](const HttpAnswer& answer) {
        std::string why;
        const bool ok = ReadSocialAnswer(answer, &why).has_value();
        if (done) done(ok, why);
    });
}

void GraphSocialService::AppRequest(const std::vector<std::string>& to, const std::string& message,
                                    const std::string& title, OnlineDone done) {
    // The failure text spells out the number 50, so it has to change together with kMaxRecipients.
    if (to.empty() || to.size() > kMaxRecipients)
        return FailLater(
            [done](const HttpAnswer&) {
                if (done) done(false, "an app request goes to 1 to 50 players");
            },
            {});
    // nlohmann::json turns a braced list of pairs that each start with a string into an object;
    // the recipients become an array inside it.
    Post("/me/apprequests", {{"to", to}, {"message", message}, {"title", title}}, std::move(done));
}

void GraphSocialService::ShareLink(const std::string& contentUrl, const std::string& title,
                                   const std::string& description, const std::string& pictureUrl,
                                   OnlineDone done) {
    // Empty arguments fall back to the settings. Only the link is required: with no picture in
    // either place, an empty "picture" is still sent.
    const std::string link = contentUrl.empty() ? settings_.shareLink : contentUrl;
    const std::string picture = pictureUrl.empty() ? settings_.sharePicture : pictureUrl;
    if (link.empty())
        return FailLater(
            [done](const HttpAnswer&) {
                if (done) done(false, "no share link is set up (\"shareLink\" in services.json)");
            },
            {});
    Post("/me/feed", {{"link", link}, {"name", title}, {"description", description}, {"picture", picture}},
         std::move(done));
}

void GraphSocialService::KeepSession() {
    if (dataDir_.empty()) return;
    const nlohmann::json kept = {{"user_id", session_.userId}, {"access_token", session_.accessToken}};
    std::string why;
    // A failed write is only logged, since session_ still serves the rest of the run.
    if (!WriteFileAtomic(dataDir_ / kSessionFile, kept.dump(), &why, 0600))
        LogError("Can not keep the social session: " + why);
}

void GraphSocialService::LoadSession() {
    if (dataDir_.empty()) return;
    const std::filesystem::path file = dataDir_ / kSessionFile;
    std::error_code ec;
    // No file is the ordinary logged-out start and passes without a log line.
    if (!std::filesystem::exists(file, ec)) return;
    std::string why;
    std::optional<SocialSession> session;
    if (const auto text = ReadFile(file, &why, 64 * 1024)) {
        const nlohmann::json kept = Json::Parse(*text, &why);
        // A kept session passes the same id and token checks as a login answer, so a damaged file
        // cannot put an unusable token into a header.
        if (!kept.is_discarded()) session = ReadSocialSession(kept, &why);
    }
    if (!session) {
        // Only a login is lost: the next one writes the file again.
        LogError("Can not use the social session " + file.string() + ": " + why + "; logged out");
        return;
    }
    session_ = *session;
}

void GraphSocialService::ForgetSession() {
    session_ = {};
    if (dataDir_.empty()) return;
    // Keeps remove from throwing; a file that was never written is no error here.
    std::error_code ec;
    std::filesystem::remove(dataDir_ / kSessionFile, ec);
}

GraphSocialService* InstallGraphSocialService(Runtime& runtime, const SocialSettings& settings,
                                              const std::filesystem::path& dataDir) {
    if (settings.server.empty()) return nullptr;
    auto service = std::make_shared<GraphSocialService>(settings, dataDir);
    if (!service->Problem().empty()) {
        LogError("Social network not used: " + service->Problem());
        return nullptr;
    }
    // The hook holds a weak pointer so that it does not keep the service alive by itself. The
    // locked pointer keeps it alive while Deliver runs callbacks, even if one of them replaces the
    // service.
    std::weak_ptr<GraphSocialService> weak = service;
    runtime.AddFrameHook([weak](Runtime&) {
        if (auto s = weak.lock()) s->Deliver();
    });
    runtime.SetService<SocialService>(service);
    return service.get();
}

}  // namespace st
