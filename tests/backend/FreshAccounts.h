#pragma once
// The test accounts start each case as new players: whatever an earlier run
// (or an earlier case) left on a long-lived test backend for them, their
// records, their level results and the user itself, is removed first. Each
// account removes its own objects with its own session, as any player may.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "game/online/BackendUserData.h"
#include "game/online/HttpWorker.h"
#include "game/services/ServiceSettings.h"

namespace st::test {

class FreshAccounts {
  public:
    // Forgets every account in `ids` (the social ids of tools/online/test-config.json).
    static void Forget(const std::vector<std::string>& ids) {
        FreshAccounts fresh;
        for (const std::string& id : ids) {
            fresh.ForgetOne(id);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }

  private:
    FreshAccounts() : settings_(ServiceSettings::Load({})), http_(10000) {}

    void ForgetOne(const std::string& id) {
        const nlohmann::json login = {
            {"authData", {{"facebook", {{"id", id}, {"access_token", "token-of-" + id}}}}}};
        const HttpAnswer in = Call("POST", "/users", login.dump(), "");
        ASSERT_TRUE(in.Success()) << "log-in of test account " << id << ": " << in.status << " " << in.error;
        const nlohmann::json user = nlohmann::json::parse(in.body, nullptr, false);
        // The answer holds the session: it is never printed.
        ASSERT_TRUE(user.is_object() && user.value("objectId", nlohmann::json()).is_string() &&
                    user.value("sessionToken", nlohmann::json()).is_string())
            << "log-in of test account " << id << " answered without a user or a session";
        const std::string userId = user["objectId"], session = user["sessionToken"];
        const nlohmann::json mine = {
            {"userid", {{"__type", "Pointer"}, {"className", "_User"}, {"objectId", userId}}}};
        for (const char* className : {BackendUserData::kPlayerClass, BackendUserData::kScoreClass}) {
            const std::string path = std::string("/classes/") + className;
            const HttpAnswer found =
                Call("GET", path + "?limit=1000&where=" + UrlEscape(mine.dump()), "", session);
            ASSERT_TRUE(found.Success()) << className << ": " << found.status << " " << found.error;
            const nlohmann::json results =
                nlohmann::json::parse(found.body, nullptr, false).value("results", nlohmann::json::array());
            for (const nlohmann::json& object : results) {
                const HttpAnswer gone =
                    Call("DELETE", path + "/" + object.value("objectId", ""), "", session);
                ASSERT_TRUE(gone.Success()) << className << ": " << gone.status << " " << gone.body;
            }
        }
        const HttpAnswer gone = Call("DELETE", "/users/" + userId, "", session);
        ASSERT_TRUE(gone.Success()) << "user of " << id << ": " << gone.status << " " << gone.body;
    }

    HttpAnswer Call(const std::string& method, const std::string& path, const std::string& body,
                    const std::string& session) {
        HttpRequest request{.method = method, .url = settings_.backendServer + path, .body = body};
        request.headers = {"X-Parse-Application-Id: " + settings_.backendAppId,
                           "X-Parse-REST-API-Key: " + settings_.backendRestKey,
                           "Content-Type: application/json"};
        if (!session.empty()) request.headers.push_back("X-Parse-Session-Token: " + session);
        std::promise<HttpAnswer> answered;
        http_.Send(std::move(request), [&answered](HttpAnswer a) { answered.set_value(std::move(a)); });
        return answered.get_future().get();
    }

    ServiceSettings settings_;
    HttpWorker http_;
};

}  // namespace st::test
