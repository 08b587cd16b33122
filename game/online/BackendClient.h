#pragma once
// The hosted backend's REST API (users logged in with a social identity,
// objects of named classes, queries, creates and updates). Every call returns at
// once with a task; the request runs on the client's own worker thread and the
// game polls the task once per frame:
//   auto task = client.Query("playerdata", BackendQuery().EqualToPointer("userid", "_User", id));
//   co_await WaitUntil([task] { return task->IsCompleted(); });
// The server address, application id and REST key are settings, never code.
// Plain http goes only to this machine; anything else must be https. The
// session token and the keys travel in headers and are never logged.
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/online/HttpWorker.h"
#include "game/services/ServiceTask.h"

namespace st {

struct BackendSettings {
    std::string server;  // "https://host/parse" or "http://127.0.0.1:1337/parse"
    std::string appId;
    std::string restKey;
    bool Configured() const { return !server.empty() && !appId.empty(); }
};

// One answer of the server. `ok` is a 2xx status with a JSON object body.
struct BackendAnswer {
    bool ok = false;
    int status = 0;       // 0: no answer at all (see error)
    std::string error;    // why it failed, for the log: never holds a token or key
    nlohmann::json body;  // the answer's JSON object, when there is one
    // The "results" of a query answer (empty when there are none).
    const nlohmann::json& Results() const;
};

using BackendTask = std::shared_ptr<ServiceTask<BackendAnswer>>;

// A query's constraints. Values are JSON, so a level is a number and a counter
// a text, as the classes keep them. Ids are matched exactly, never as a
// pattern: a list of ids uses $in.
class BackendQuery {
  public:
    BackendQuery& EqualTo(const std::string& key, nlohmann::json value);
    BackendQuery& EqualToPointer(const std::string& key, const std::string& className,
                                 const std::string& objectId);
    BackendQuery& ContainedIn(const std::string& key, std::vector<std::string> values);
    BackendQuery& OrderBy(const std::string& key, bool ascending);
    BackendQuery& Limit(int count);
    BackendQuery& Include(const std::string& key);

    const nlohmann::json& Where() const { return where_; }
    // The URL parameters, escaped with `escape`.
    std::string Parameters(const std::function<std::string(const std::string&)>& escape) const;

  private:
    nlohmann::json where_ = nlohmann::json::object();
    std::vector<std::string> order_;
    std::vector<std::string> include_;
    int limit_ = -1;
};

// A pointer value of the REST API.
nlohmann::json BackendPointer(const std::string& className, const std::string& objectId);
// Everyone reads, only `userId` writes.
nlohmann::json OwnerWriteAcl(const std::string& userId);

class BackendClient {
  public:
    // Checks the address (https, or http to this machine); a refused one leaves
    // the client unusable (every call fails at once) with `Problem()` saying why.
    explicit BackendClient(BackendSettings settings, int timeoutMs = 10000);
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    bool Usable() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }

    // Logs in (signing up when new) with a social identity, e.g. provider
    // "facebook" and {"id": ..., "access_token": ..., "expiration_date": ...}.
    // On success the user's id and session token are kept for the calls after.
    BackendTask LoginWithAuthData(const std::string& provider, nlohmann::json authData);
    void Logout();
    bool LoggedIn() const;
    std::string UserId() const;

    // Sets fields of the logged-in user (e.g. "profile", "displayname").
    BackendTask UpdateUser(nlohmann::json fields);
    BackendTask Create(const std::string& className, nlohmann::json fields);
    BackendTask Update(const std::string& className, const std::string& objectId, nlohmann::json fields);
    BackendTask Query(const std::string& className, const BackendQuery& query);

    // Requests sent and not yet answered.
    size_t Busy() const;

  private:
    BackendTask Send(std::string method, std::string path, std::string body,
                     std::function<void(const BackendAnswer&)> onAnswer = {});
    static BackendAnswer Read(const HttpAnswer& answer);

    BackendSettings settings_;
    std::string problem_;
    mutable std::mutex mutex_;
    std::string userId_;
    std::string sessionToken_;
    std::unique_ptr<HttpWorker> http_;  // last: it stops before the rest goes
};

}  // namespace st
