#pragma once
// The remote configuration of this build: the defaults the game sets, and
// values fetched from an address in the settings (GET of a JSON object, key ->
// value; Firebase's {"entries": {...}} with text values reads too). No address
// (the default) means offline: every fetch fails at once and the defaults hold.
// An answer that is not such an object, or gives a known key a value of the
// wrong kind, is ignored whole with one line. Fetches run off the game thread.
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/services/AnalyticsService.h"

namespace st {

class LocalRemoteConfig : public RemoteConfigService {
  public:
    explicit LocalRemoteConfig(std::string url) : url_(std::move(url)) {}
    ~LocalRemoteConfig() override;
    LocalRemoteConfig(const LocalRemoteConfig&) = delete;
    LocalRemoteConfig& operator=(const LocalRemoteConfig&) = delete;

    void SetDefaults(const std::vector<std::pair<std::string, nlohmann::json>>& defaults) override;
    std::shared_ptr<ServiceTask<bool>> FetchAsync(double cacheExpirationSeconds) override;
    bool ActivateFetched() override;
    bool GetBoolean(const std::string& key) const override;
    double GetDouble(const std::string& key) const override;

    // Reads an answer against the defaults; none (with `why`) when it is malformed.
    std::optional<std::map<std::string, nlohmann::json>> ReadAnswer(const std::string& body,
                                                                    std::string* why) const;

  private:
    const nlohmann::json* Find(const std::string& key) const;
    std::string url_;
    std::map<std::string, nlohmann::json> defaults_;
    std::map<std::string, nlohmann::json> active_;
    mutable std::mutex mutex_;  // fetched_ and fetchedAt_
    std::optional<std::map<std::string, nlohmann::json>> fetched_;
    std::optional<std::chrono::steady_clock::time_point> fetchedAt_;
    std::thread worker_;
};

}  // namespace st
