#include "game/online/BackendClient.h"

#include <curl/curl.h>

#include <cctype>

#include "engine/Log.h"

namespace st {

namespace {

constexpr size_t kMaxAnswerBytes = 16u << 20;

bool IsLoopbackHost(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// Empty when the address may be used: https anywhere, plain http only here.
std::string CheckServer(const std::string& server) {
    const auto schemeEnd = server.find("://");
    if (schemeEnd == std::string::npos) return "the backend address has no scheme";
    const std::string scheme = server.substr(0, schemeEnd);
    std::string authority = server.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find('/'));
    if (authority.empty()) return "the backend address has no host";
    if (authority.find('@') != std::string::npos) return "the backend address may not hold a user name";
    std::string host = authority;
    if (host[0] == '[') {
        host = host.substr(0, host.find(']') + 1);
    } else if (const auto colon = host.rfind(':'); colon != std::string::npos) {
        host = host.substr(0, colon);
    }
    if (scheme == "https") return {};
    if (scheme == "http" && IsLoopbackHost(host)) return {};
    if (scheme == "http") return "the backend at " + host + " must be reached over https";
    return "the backend address must start with https://";
}

size_t Collect(char* data, size_t size, size_t count, void* out) {
    auto* text = static_cast<std::string*>(out);
    if (text->size() + size * count > kMaxAnswerBytes) return 0;
    text->append(data, size * count);
    return size * count;
}

// Object ids go into the address: only the server's own id letters pass.
bool IsObjectId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

struct CurlStart {
    CurlStart() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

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

BackendClient::BackendClient(BackendSettings settings, int timeoutMs)
    : settings_(std::move(settings)), timeoutMs_(timeoutMs) {
    static CurlStart start;
    if (!settings_.Configured()) {
        problem_ = "no backend is set up";
    } else {
        problem_ = CheckServer(settings_.server);
    }
    while (!settings_.server.empty() && settings_.server.back() == '/') settings_.server.pop_back();
    if (problem_.empty()) worker_ = std::thread([this] { Run(); });
}

BackendClient::~BackendClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    // Whatever was still queued is answered, so no sequence waits for ever.
    for (auto& r : queue_) r.task->Complete({.ok = false, .error = "the backend client stopped"});
}

BackendTask BackendClient::Send(std::string method, std::string path, std::string body,
                                std::function<void(const BackendAnswer&)> onAnswer) {
    auto task = std::make_shared<ServiceTask<BackendAnswer>>();
    if (!Usable()) {
        task->Complete({.ok = false, .error = problem_});
        return task;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({std::move(method), std::move(path), std::move(body), task, std::move(onAnswer)});
    }
    wake_.notify_one();
    return task;
}

void BackendClient::Run() {
    while (true) {
        Request request;
        std::string token;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            request = std::move(queue_.front());
            queue_.pop_front();
            token = sessionToken_;
            ++inFlight_;
        }
        BackendAnswer answer = Perform(request, token);
        if (request.onAnswer) request.onAnswer(answer);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --inFlight_;
        }
        request.task->Complete(std::move(answer));
    }
}

BackendAnswer BackendClient::Perform(const Request& request, const std::string& sessionToken) {
    BackendAnswer answer;
    CURL* curl = curl_easy_init();
    if (!curl) return answer.error = "the HTTP library did not start", answer;
    const std::string url = settings_.server + request.path;
    std::string received;
    curl_slist* headers = nullptr;
    const std::string appId = "X-Parse-Application-Id: " + settings_.appId;
    const std::string restKey = "X-Parse-REST-API-Key: " + settings_.restKey;
    const std::string session = "X-Parse-Session-Token: " + sessionToken;
    headers = curl_slist_append(headers, appId.c_str());
    if (!settings_.restKey.empty()) headers = curl_slist_append(headers, restKey.c_str());
    if (!sessionToken.empty()) headers = curl_slist_append(headers, session.c_str());
    headers = curl_slist_append(headers, "Content-Type: application/json");
    // The login answers carry a token: a redirect must not take it elsewhere.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method != "GET") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(request.body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(timeoutMs_));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(timeoutMs_));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) return answer.error = curl_easy_strerror(code), answer;
    answer.status = int(status);
    answer.body = nlohmann::json::parse(received, nullptr, false);
    if (answer.body.is_discarded() || !answer.body.is_object()) {
        answer.body = nlohmann::json();
        answer.error = "the backend answered " + std::to_string(status) + " without a JSON object";
        return answer;
    }
    answer.ok = status >= 200 && status < 300;
    if (!answer.ok) {
        const auto it = answer.body.find("error");
        answer.error = "the backend answered " + std::to_string(status) +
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
        std::lock_guard<std::mutex> lock(mutex_);
        userId_ = id->get<std::string>();
        sessionToken_ = token->get<std::string>();
    });
}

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
    const std::string parameters = query.Parameters([](const std::string& text) {
        char* escaped = curl_easy_escape(nullptr, text.c_str(), int(text.size()));
        std::string out = escaped ? escaped : "";
        curl_free(escaped);
        return out;
    });
    return Send("GET", "/classes/" + className + "?" + parameters, "");
}

size_t BackendClient::Busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + inFlight_;
}

}  // namespace st
