#pragma once
// What the game needs of an analytics service and of a remote configuration
// service. Both hang on the runtime (runtime.GetService<AnalyticsService>(),
// GetService<RemoteConfigService>()); the game installs the local ones
// (LocalAnalytics.h, LocalRemoteConfig.h).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/services/ServiceTask.h"

namespace st {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, float> value;
};

class AnalyticsService {
  public:
    // The dependency check's ready status; anything else means not ready.
    static constexpr int kAvailable = 0;

    virtual ~AnalyticsService() = default;
    virtual std::shared_ptr<ServiceTask<int>> CheckAndFixDependenciesAsync() = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

class RemoteConfigService {
  public:
    virtual ~RemoteConfigService() = default;
    virtual void SetDefaults(const std::vector<std::pair<std::string, nlohmann::json>>& defaults) = 0;
    // Completes with true when fresh values arrived (or cached ones younger than
    // `cacheExpirationSeconds` are kept), false when the fetch failed.
    virtual std::shared_ptr<ServiceTask<bool>> FetchAsync(double cacheExpirationSeconds) = 0;
    // Makes the fetched values the ones read; false when there was nothing new.
    virtual bool ActivateFetched() = 0;
    virtual bool GetBoolean(const std::string& key) const = 0;
    virtual double GetDouble(const std::string& key) const = 0;
};

}  // namespace st
