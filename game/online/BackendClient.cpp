/*
 * Turns calls on users and named classes into HTTP requests, and the replies into BackendAnswer
 * values. The public calls build a path and a JSON body for Send, which hands the request to the
 * worker; the reply goes through Read, then the optional onAnswer, and then completes the task. A
 * login stores the user id and session token for later requests, and mutex_ guards both. Calls
 * that fail a check here return a completed failed task, so callers handle a local refusal and a
 * server error alike.
 */
#include "game/online/BackendClient.h"

#include <cctype>

namespace st {

namespace {

// Object ids go into the address: only the server's own id letters pass.
bool IsObjectId(const std::string& id) {
    // A character such as '/' or '?' would change the path the id is put into, so a single one
    // refuses the id.
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

// The reference points into body or to a static empty array, so a caller can loop over it without
// a check but must keep this answer alive.
const nlohmann::json& BackendAnswer::Results() const {
    static const nlohmann::json none = nlohmann::json::array();
    if (body.is_object()) {
        const auto it = body.find("results");
        if (it != body.end() && it->is_array()) return *it;
    }
    return none;
}

nlohmann::json BackendPointer(const std::string& className, const std::string& objectId) {
    return {{"__type", "Pointer"}, {"className", className}, {"objectId", objectId}};
}

nlohmann::json OwnerWriteAcl(const std::string& userId) {
    return {{"*", {{"read", true}}}, {userId, {{"read", true}, {"write", true}}}};
}

BackendQuery& BackendQuery::EqualTo(const std::string& key, nlohmann::json value) {
    // A second constraint on the same key replaces the first, whichever method set it.
    where_[key] = std::move(value);
    return *this;
}

BackendQuery& BackendQuery::EqualToPointer(const std::string& key, const std::string& className,
                                           const std::string& objectId) {
    where_[key] = BackendPointer(className, objectId);
    return *this;
}

BackendQuery& BackendQuery::ContainedIn(const std::string& key, std::vector<std::string> values) {
    where_[key] = {{"$in", std::move(values)}};
    return *this;
}

BackendQuery& BackendQuery::OrderBy(const std::string& key, bool ascending) {
    // Calls add up in order: level ascending and then score descending give "level,-score".
    order_.push_back(ascending ? key : "-" + key);
    return *this;
}

BackendQuery& BackendQuery::Limit(int count) {
    limit_ = count;
    return *this;
}

BackendQuery& BackendQuery::Include(const std::string& key) {
    include_.push_back(key);
    return *this;
}

// Each list is joined before it is escaped, so the commas are escaped with the names. An empty
// query still sends its empty object as "where"; a limit of 0 is sent, while a negative one, the
// initial value, is left out.
std::string BackendQuery::Parameters(const std::function<std::string(const std::string&)>& escape) const {
    auto join = [](const std::vector<std::string>& parts) {
        std::string out;
        for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
        return out;
    };
    std::string out = "where=" + escape(where_.dump());
    if (!order_.empty()) out += "&order=" + escape(join(order_));
    if (!include_.empty()) out += "&include=" + escape(join(include_));
    if (limit_ >= 0) out += "&limit=" + std::to_string(limit_);
    return out;
}

BackendClient::BackendClient(BackendSettings settings, int timeoutMs) : settings_(std::move(settings)) {
    if (!settings_.Configured()) {
        problem_ = "no backend is set up";
    } else {
        problem_ = CheckServiceAddress(settings_.server, "backend");
    }
    while (!settings_.server.empty() && settings_.server.back() == '/') settings_.server.pop_back();
    // http_ exists only when there is no problem, which is why Send tests Usable first and Busy
    // tests the pointer.
    if (problem_.empty()) http_ = std::make_unique<HttpWorker>(timeoutMs);
}

BackendClient::~BackendClient() = default;

BackendTask BackendClient::Send(std::string method, std::string path, std::string body,
                                std::function<void(const BackendAnswer&)> onAnswer) {
    auto task = std::make_shared<ServiceTask<BackendAnswer>>();
    if (!Usable()) {
        task->Complete({.ok = false, .error = problem_});
        return task;
    }
    HttpRequest request;
    request.method = std::move(method);
    request.url = settings_.server + path;
    request.body = std::move(body);
    request.headers = {"X-Parse-Application-Id: " + settings_.appId, "Content-Type: application/json"};
    if (!settings_.restKey.empty()) request.headers.push_back("X-Parse-REST-API-Key: " + settings_.restKey);
    // The session is read when the request goes: a login queued before it may set it.
    request.prepare = [this](HttpRequest& r) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!sessionToken_.empty()) r.headers.push_back("X-Parse-Session-Token: " + sessionToken_);
    };
    // The callback holds its own share of the task, so the caller may drop it. onAnswer runs
    // before Complete, so whoever sees a login completed already finds the session stored.
    http_->Send(std::move(request), [task, onAnswer = std::move(onAnswer)](HttpAnswer http) {
        BackendAnswer answer = Read(http);
        if (onAnswer) onAnswer(answer);
        task->Complete(std::move(answer));
    });
    return task;
}

BackendAnswer BackendClient::Read(const HttpAnswer& http) {
    BackendAnswer answer;
    if (!http.answered) return answer.error = http.error, answer;
    answer.status = http.status;
    // The last argument makes a malformed body give a discarded value instead of an exception. An
    // HTML page sent with status 200 thus ends with ok false and its status kept.
    answer.body = nlohmann::json::parse(http.body, nullptr, false);
    if (answer.body.is_discarded() || !answer.body.is_object()) {
        answer.body = nlohmann::json();
        answer.error = "the backend answered " + std::to_string(http.status) + " without a JSON object";
        return answer;
    }
    // An error status keeps its body, so a caller can still read the server's "code" from it. A
    // 404 with the error text "gone" gives "the backend answered 404: gone".
    answer.ok = http.Success();
    if (!answer.ok) {
        const auto it = answer.body.find("error");
        answer.error = "the backend answered " + std::to_string(http.status) +
                       (it != answer.body.end() && it->is_string() ? ": " + it->get<std::string>() : "");
    }
    return answer;
}

BackendTask BackendClient::LoginWithAuthData(const std::string& provider, nlohmann::json authData) {
    nlohmann::json body = {{"authData", {{provider, std::move(authData)}}}};
    return Send("POST", "/users", body.dump(), [this](const BackendAnswer& answer) {
        if (!answer.ok) return;
        const auto id = answer.body.find("objectId");
        const auto token = answer.body.find("sessionToken");
        if (id == answer.body.end() || token == answer.body.end() || !id->is_string() || !token->is_string())
            return;
        // Id and token change under one lock, and only when the answer holds both as text.
        std::lock_guard<std::mutex> lock(mutex_);
        userId_ = id->get<std::string>();
        sessionToken_ = token->get<std::string>();
    });
}

// Forgets the session without sending a request; a request still queued then goes without the
// token, since prepare reads it late.
void BackendClient::Logout() {
    std::lock_guard<std::mutex> lock(mutex_);
    userId_.clear();
    sessionToken_.clear();
}

bool BackendClient::LoggedIn() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !sessionToken_.empty();
}

std::string BackendClient::UserId() const {
    // The return value is copied while the lock is held; a reference would be read after it is
    // released.
    std::lock_guard<std::mutex> lock(mutex_);
    return userId_;
}

BackendTask BackendClient::UpdateUser(nlohmann::json fields) {
    const std::string id = UserId();
    if (id.empty()) return ServiceTask<BackendAnswer>::Done({.ok = false, .error = "not logged in"});
    if (!IsObjectId(id)) return ServiceTask<BackendAnswer>::Done({.ok = false, .error = "a broken user id"});
    return Send("PUT", "/users/" + id, fields.dump());
}

BackendTask BackendClient::Create(const std::string& className, nlohmann::json fields) {
    return Send("POST", "/classes/" + className, fields.dump());
}

BackendTask BackendClient::Update(const std::string& className, const std::string& objectId,
                                  nlohmann::json fields) {
    if (!IsObjectId(objectId))
        return ServiceTask<BackendAnswer>::Done({.ok = false, .error = "a broken object id"});
    return Send("PUT", "/classes/" + className + "/" + objectId, fields.dump());
}

BackendTask BackendClient::Query(const std::string& className, const BackendQuery& query) {
    const std::string parameters = query.Parameters(UrlEscape);
    return Send("GET", "/classes/" + className + "?" + parameters, "");
}

size_t BackendClient::Busy() const {
    return http_ ? http_->Busy() : 0;
}

}  // namespace st
