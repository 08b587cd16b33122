/*
 * Records analytics events and user properties as JSON lines and passes them on to an HTTP
 * collector from a second thread. LogEvent and SetUserProperty both end in Write, which keeps the
 * line in memory, appends it to the main file and, with a collector in use, to the outbox. Write
 * then wakes Upload, which calls SendBatch until the outbox is empty. The outbox file, pending_
 * and stop_ are shared by both threads under mutex_, which is released during the request. Nothing
 * is recorded until collection is enabled, as enabled_ starts false.
 */
#include "game/services/LocalAnalytics.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "engine/FileUtil.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "game/core/DateText.h"
#include "game/services/HttpClient.h"

namespace st {

namespace {

using nlohmann::json;
using Seconds = std::chrono::duration<double>;

// A float as it reads (0.0165 * 100 is "1.65", not 1.649999976158142).
double Readable(float value) {
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float:
    // 0.1f gives "0.1", where a plain cast to double would give 0.10000000149011612.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return double(value);
    // to_chars writes no terminating zero, so the text is cut at `end` before strtod reads it.
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

json Value(const AnalyticsParameter& p) {
    if (const auto* s = std::get_if<std::string>(&p.value)) return *s;
    if (const auto* i = std::get_if<int64_t>(&p.value)) return *i;
    return Readable(std::get<float>(p.value));
}

// Blank lines are dropped and a last line without a newline still counts: "a\n\nb" gives a and b.
// SendBatch relies on counting the same way before and after a request.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

LocalAnalytics::LocalAnalytics(LocalAnalyticsOptions options) : options_(std::move(options)) {
    if (!options_.dataDir.empty()) {
        std::error_code ec;
        // The size left by earlier runs counts towards the cap. On an error, such as no file yet,
        // file_size returns the largest uintmax_t, hence the reset to 0.
        fileSize_ = std::filesystem::file_size(options_.dataDir / kFileName, ec);
        if (ec) fileSize_ = 0;
    }
    if (!options_.collectorUrl.empty()) {
        std::string why;
        if (options_.dataDir.empty()) {
            LogLine("Analytics: no data directory, so nothing is sent to the collector");
            // An empty collectorUrl is what tells Write to leave the outbox alone, so an address
            // that can't be used is cleared and no thread starts.
            options_.collectorUrl.clear();
        } else if (!ParseHttpUrl(options_.collectorUrl, &why)) {
            LogError("Analytics collector " + Json::Quoted(options_.collectorUrl, 80) +
                     " is not used: " + why);
            options_.collectorUrl.clear();
        } else {
            pending_ = true;  // what the last run left is sent first
            uploader_ = std::thread([this] { Upload(); });
        }
    }
}

LocalAnalytics::~LocalAnalytics() {
    {
        // stop_ changes under the mutex so that Upload can't test it, miss the notification and
        // then sleep on. The join waits for a request in progress; unsent lines stay in the
        // outbox.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (uploader_.joinable()) uploader_.join();
}

std::shared_ptr<ServiceTask<int>> LocalAnalytics::CheckAndFixDependenciesAsync() {
    // Memory alone is enough without a data directory, so the service counts as available.
    if (options_.dataDir.empty()) return ServiceTask<int>::Done(kAvailable);
    std::error_code ec;
    // The error code is not looked at: if the folder could not be made, the append below fails and
    // decides the answer. Write then keeps lines in memory only.
    std::filesystem::create_directories(options_.dataDir, ec);
    // Appending nothing: never through a link, never into anything but a file.
    writable_ = AppendFile(options_.dataDir / kFileName, "");
    // 2: the store is unavailable (the data directory takes no files).
    return ServiceTask<int>::Done(writable_ ? kAvailable : 2);
}

void LocalAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    enabled_ = enabled;
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    // Starts as an object so that an event without parameters is written with {} and not null. If
    // a name occurs twice, the later value wins.
    json params = json::object();
    for (const AnalyticsParameter& p : parameters) params[p.name] = Value(p);
    Write({{"event", name}, {"params", std::move(params)}});
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Write({{"user_property", name}, {"value", value}});
}

void LocalAnalytics::Write(json line) {
    // Lines dropped here take no sequence number, so seq runs 1, 2, 3 without gaps over the
    // recorded ones.
    if (!enabled_) return;
    line["seq"] = ++sequence_;
    line["time"] = DateText::Now();
    recent_.push_back(line);
    if (recent_.size() > kKeptInMemory) recent_.pop_front();
    if (options_.dataDir.empty() || !writable_) return;
    const std::string text = line.dump() + "\n";

    const std::filesystem::path file = options_.dataDir / kFileName;
    // With a cap of 1000 and 950 bytes in the file, a line of 50 still fits and one of 51 moves
    // the file aside first. An empty file is never moved, so a line longer than the cap is still
    // written.
    if (fileSize_ > 0 && fileSize_ + text.size() > options_.fileCap) {
        std::error_code ec;
        std::filesystem::rename(file, options_.dataDir / kRotatedName, ec);
        if (ec) LogError("Can not move " + file.string() + " aside: " + ec.message());
        fileSize_ = 0;
    }
    AppendLine(file, text);
    fileSize_ += text.size();

    if (options_.collectorUrl.empty()) return;
    {
        // Held over both the size check and the append, so that SendBatch can't rewrite the outbox
        // in between.
        std::lock_guard<std::mutex> lock(mutex_);
        const std::filesystem::path outbox = options_.dataDir / kOutboxName;
        std::error_code ec;
        const uintmax_t size = std::filesystem::file_size(outbox, ec);
        // An outbox that does not exist gives an error and counts as having room; the append below
        // then starts it.
        if (!ec && size + text.size() > options_.outboxCap) {
            if (!outboxFullSaid_)
                LogError(
                    "Analytics outbox is full (the collector took nothing for a while): new events are kept "
                    "in " +
                    file.string() + " only");
            outboxFullSaid_ = true;
            return;
        }
        outboxFullSaid_ = false;
        AppendLine(outbox, text);
        pending_ = true;
    }
    wake_.notify_all();
}

// Has a mutex of its own because Write calls it for the outbox while holding mutex_, which can't
// be locked twice.
void LocalAnalytics::AppendLine(const std::filesystem::path& file, const std::string& text) {
    std::string error;
    const bool ok = AppendFile(file, text, &error);
    // A full disk or a read-only folder fails every event alike: said once until it works again.
    std::lock_guard<std::mutex> lock(appendMutex_);
    if (!ok && error != appendError_) LogError("Can not keep an analytics event: " + error);
    appendError_ = ok ? std::string() : error;
}

// recent_ has no mutex, so this belongs on the thread that logs.
std::vector<json> LocalAnalytics::Recent() const {
    return {recent_.begin(), recent_.end()};
}

size_t LocalAnalytics::PendingUploads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::optional<std::string> text = ReadFile(options_.dataDir / kOutboxName);
    return text ? Lines(*text).size() : 0;
}

void LocalAnalytics::Upload() {
    double pause = 0;
    bool failing = false;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        if (pause > 0) {
            // During a retry pause only stop_ ends the wait; new events don't bring the next
            // attempt forward.
            wake_.wait_for(lock, Seconds(pause), [this] { return stop_; });
        } else {
            wake_.wait(lock, [this] { return stop_ || pending_; });
            // Gather what comes shortly after into the same batch.
            wake_.wait_for(lock, Seconds(options_.batchWaitSeconds), [this] { return stop_; });
        }
        if (stop_) break;
        // Cleared before the lock is released: a line written during the send sets it again and
        // gets its own round.
        pending_ = false;
        lock.unlock();
        std::string why;
        const bool sent = SendBatch(&why);
        lock.lock();
        if (sent) {
            if (failing) LogLine("Analytics collector reached again");
            failing = false;
            pause = 0;
            // More may wait (a long outbox is sent a batch at a time).
            const std::optional<std::string> rest = ReadFile(options_.dataDir / kOutboxName);
            // Without this the thread would sleep until the next event. With batches of 50, an
            // outbox of 120 lines goes out as 50, 50 and 20.
            if (rest && !rest->empty()) pending_ = true;
        } else {
            if (!failing)
                LogLine("Analytics collector not reached (" + why + "); the events wait in the outbox");
            failing = true;
            // With the default options the pauses run 1, 2, 4, 8, 16, 32 and then 60 seconds,
            // until a send succeeds.
            pause =
                pause <= 0 ? options_.firstRetrySeconds : std::min(pause * 2, options_.longestRetrySeconds);
        }
    }
}

// Returns true when the batch was taken or nothing waits, false when Upload should retry. Call it
// without mutex_ held, as it locks that itself.
bool LocalAnalytics::SendBatch(std::string* why) {
    const std::filesystem::path outbox = options_.dataDir / kOutboxName;
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::optional<std::string> text = ReadFile(outbox);
        if (!text) return true;  // nothing waits
        lines = Lines(*text);
    }
    if (lines.empty()) return true;
    // Counts lines, not parsed events, so an unreadable line within the batch leaves the outbox
    // along with it.
    const size_t count = std::min(lines.size(), options_.batchSize);
    json events = json::array();
    for (size_t i = 0; i < count; ++i) {
        json event = Json::Parse(lines[i]);
        // A line cut short by a crash is not sent; the file keeps the rest.
        if (event.is_discarded()) continue;
        events.push_back(std::move(event));
    }
    const HttpResponse answer =
        HttpRequest("POST", options_.collectorUrl, json{{"events", std::move(events)}}.dump());
    if (!answer.ok()) {
        *why = answer.status ? "answer " + std::to_string(answer.status) : answer.error;
        return false;
    }
    // Only the lines sent go; the ones appended meanwhile stay.
    std::lock_guard<std::mutex> lock(mutex_);
    // Read again because Write may have appended during the request. It only adds at the end, so
    // the first `count` lines are still those sent: 60 lines, 50 sent and 5 added leave the last
    // 15.
    const std::optional<std::string> now = ReadFile(outbox);
    std::vector<std::string> all = now ? Lines(*now) : std::vector<std::string>{};
    std::string rest;
    for (size_t i = std::min(count, all.size()); i < all.size(); ++i) rest += all[i] + "\n";
    std::string error;
    if (!WriteFileAtomic(outbox, rest, &error)) LogError("Can not shorten the analytics outbox: " + error);
    return true;
}

}  // namespace st
