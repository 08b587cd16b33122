/*
 * Answers settings from two layers: values activated from a fetched JSON object and, beneath them,
 * the defaults. FetchAsync requests the object on a worker thread, ReadAnswer checks it against
 * the defaults, and the result waits in fetched_ until ActivateFetched merges it into active_. The
 * getters don't look at fetched_, so a fetch alone changes no setting. Call SetDefaults before
 * fetching: the worker reads defaults_ without a lock and skips keys it does not find there.
 */
#include "game/services/LocalRemoteConfig.h"

#include <charconv>

#include "engine/Json.h"
#include "engine/Log.h"
#include "game/services/HttpClient.h"

namespace st {

namespace {

using nlohmann::json;

// The value as the default's kind: a boolean, or a number; text forms too
// ("true", "3"). None when it is neither.
std::optional<json> AsKindOf(const json& value, const json& defaultValue) {
    // Numbers are not taken for a boolean default, so 1 is refused where true or "true" passes. A
    // default of any other kind is treated as a number.
    if (defaultValue.is_boolean()) {
        if (value.is_boolean()) return value;
        if (value.is_string() && (value == "true" || value == "false")) return json(value == "true");
        return std::nullopt;
    }
    if (value.is_number()) return value;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        double number = 0;
        // The whole text must be used up: "3" gives 3.0, while "3px" and " 3" are refused.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return json(number);
    }
    return std::nullopt;
}

}  // namespace

LocalRemoteConfig::~LocalRemoteConfig() {
    // The worker uses this object, so it has to end first; destroying a joinable std::thread would
    // also terminate the program.
    if (worker_.joinable()) worker_.join();
}

void LocalRemoteConfig::SetDefaults(const std::vector<std::pair<std::string, json>>& defaults) {
    for (const auto& [key, value] : defaults) defaults_[key] = value;
}

std::optional<std::map<std::string, json>> LocalRemoteConfig::ReadAnswer(const std::string& body,
                                                                         std::string* why) const {
    std::string error;
    json document = Json::Parse(body, &error);
    // The comma operator sets the reason and then returns none, so `why` must not be null.
    if (document.is_discarded()) return *why = "not JSON: " + error, std::nullopt;
    if (document.is_object() && document.contains("entries")) document = document["entries"];
    if (!document.is_object()) return *why = "not a JSON object", std::nullopt;
    std::map<std::string, json> values;
    for (const auto& [key, value] : document.items()) {
        const auto known = defaults_.find(key);
        if (known == defaults_.end()) continue;  // a key of another build
        std::optional<json> read = AsKindOf(value, known->second);
        // One bad value rejects the whole answer, so settings from a half-read answer are never
        // mixed with older ones.
        if (!read)
            return *why = Json::Quoted(key) + " is " + Json::Shown(value) +
                          (known->second.is_boolean() ? ", not true or false" : ", not a number"),
                   std::nullopt;
        values[key] = *read;
    }
    return values;
}

std::shared_ptr<ServiceTask<bool>> LocalRemoteConfig::FetchAsync(double cacheExpirationSeconds) {
    if (url_.empty()) return ServiceTask<bool>::Done(false);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // fetchedAt_ is set only by a successful fetch, so a failed one can be repeated at once.
        // With an expiration of 3600, a call 600 seconds after a success returns true without a
        // request; 0 forces a request.
        if (fetchedAt_ && cacheExpirationSeconds > 0 &&
            std::chrono::steady_clock::now() - *fetchedAt_ <
                std::chrono::duration<double>(cacheExpirationSeconds))
            return ServiceTask<bool>::Done(true);
    }
    // Blocks the caller until the earlier request has ended. Assigning to a thread that is still
    // joinable would terminate the program.
    if (worker_.joinable()) worker_.join();  // one fetch at a time
    auto task = std::make_shared<ServiceTask<bool>>();
    worker_ = std::thread([this, task] {
        const HttpResponse answer = HttpRequest("GET", url_);
        std::string why;
        std::optional<std::map<std::string, json>> values;
        if (!answer.ok())
            why = answer.status ? "answer " + std::to_string(answer.status) : answer.error;
        else
            values = ReadAnswer(answer.body, &why);
        if (!values) {
            LogLine("Remote configuration from " + Json::Quoted(url_, 80) + " ignored (" + why +
                    "); the values in force stay");
            task->Complete(false);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Stored before the task completes, so whoever sees true can activate the values
            // straight away.
            fetched_ = std::move(values);
            fetchedAt_ = std::chrono::steady_clock::now();
        }
        task->Complete(true);
    });
    return task;
}

bool LocalRemoteConfig::ActivateFetched() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!fetched_) return false;
    // A merge, not a replacement: a key absent from this answer keeps the value activated earlier.
    for (auto& [key, value] : *fetched_) active_[key] = std::move(value);
    fetched_.reset();
    return true;
}

const json* LocalRemoteConfig::Find(const std::string& key) const {
    // Activated values win over defaults. The maps are read without a lock, so the getters and
    // ActivateFetched belong on one thread.
    if (auto it = active_.find(key); it != active_.end()) return &it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
    return nullptr;
}

bool LocalRemoteConfig::GetBoolean(const std::string& key) const {
    const json* value = Find(key);
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    // A number counts as true unless it is 0; an unknown key reads as false.
    return value->is_number() && value->get<double>() != 0;
}

double LocalRemoteConfig::GetDouble(const std::string& key) const {
    const json* value = Find(key);
    if (!value) return 0;
    if (value->is_number()) return value->get<double>();
    return value->is_boolean() && value->get<bool>() ? 1 : 0;
}

}  // namespace st
