#pragma once
// The analytics service of this build. Every event and user property becomes
// one JSON line appended to "analytics.jsonl" in the data directory; past the
// size cap the file moves to "analytics.1.jsonl" (replacing the older one) and
// a new one starts. With a collector address set, each line also goes to the
// outbox "analytics-outbox.jsonl", which a worker thread sends in batches
// (POST of {"events": [...]}) and shortens only once the collector took a
// batch: a failed send is retried later with a growing pause, and what is not
// sent yet stays in the outbox for the next run. Without a data directory the
// lines are only kept in memory (the last few hundred), for tests and bots.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "game/services/AnalyticsService.h"

namespace st {

struct LocalAnalyticsOptions {
    std::filesystem::path dataDir;  // empty: memory only
    std::string collectorUrl;       // empty: nothing is sent
    uintmax_t fileCap = 1u << 20;   // bytes of analytics.jsonl before it moves aside
    uintmax_t outboxCap = 2u << 20;
    size_t batchSize = 50;
    double batchWaitSeconds = 1;   // gathers events for this long before a send
    double firstRetrySeconds = 1;  // after a failed send; doubles up to the next
    double longestRetrySeconds = 60;
};

class LocalAnalytics : public AnalyticsService {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kRotatedName = "analytics.1.jsonl";
    static constexpr const char* kOutboxName = "analytics-outbox.jsonl";
    static constexpr size_t kKeptInMemory = 500;

    explicit LocalAnalytics(LocalAnalyticsOptions options);
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    std::shared_ptr<ServiceTask<int>> CheckAndFixDependenciesAsync() override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    // The latest lines written in this run, oldest first.
    std::vector<nlohmann::json> Recent() const;
    // Lines in the outbox not yet taken by the collector.
    size_t PendingUploads() const;
    const LocalAnalyticsOptions& options() const { return options_; }

  private:
    void Write(nlohmann::json line);
    void AppendLine(const std::filesystem::path& file, const std::string& text);
    void Upload();
    bool SendBatch(std::string* why);

    LocalAnalyticsOptions options_;
    bool enabled_ = false;
    bool writable_ = true;
    bool outboxFullSaid_ = false;
    int64_t sequence_ = 0;
    uintmax_t fileSize_ = 0;
    std::deque<nlohmann::json> recent_;
    std::mutex appendMutex_;    // appendError_
    std::string appendError_;   // the last failure to append, said once
    mutable std::mutex mutex_;  // the outbox file and the flags below
    std::condition_variable wake_;
    bool pending_ = false;
    bool stop_ = false;
    std::thread uploader_;
};

}  // namespace st
