/*
 * Checks service addresses and runs HTTP requests through libcurl on one worker thread. Send
 * queues a job and wakes the worker; Run takes jobs from the front, lets prepare adjust the
 * request, performs it and calls finish with the lock released. mutex_ guards queue_, inFlight_
 * and stopping_ while the worker lives. Destruction waits for the running job and then finishes
 * the queued ones with an error.
 */
#include "game/online/HttpWorker.h"

#include <curl/curl.h>

namespace st {

namespace {

bool IsLoopbackHost(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

struct Collected {
    std::string text;
    size_t limit;
};

// As libcurl's write callback, returning less than it was given makes the transfer fail, so an
// oversized body becomes an error and not a cut-off answer. With a limit of 10 and 8 bytes held, 2
// more fit and 3 more abort.
size_t Collect(char* data, size_t size, size_t count, void* out) {
    auto* collected = static_cast<Collected*>(out);
    if (collected->text.size() + size * count > collected->limit) return 0;
    collected->text.append(data, size * count);
    return size * count;
}

struct CurlStart {
    CurlStart() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

std::string CheckServiceAddress(const std::string& address, const std::string& what) {
    const auto schemeEnd = address.find("://");
    if (schemeEnd == std::string::npos) return "the " + what + " address has no scheme";
    const std::string scheme = address.substr(0, schemeEnd);
    std::string authority = address.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (authority.empty()) return "the " + what + " address has no host";
    // Refused before the port is cut off: in "localhost:x@other" the part before the last colon
    // reads as localhost, though the request would go to other.
    if (authority.find('@') != std::string::npos) return "the " + what + " address may not hold a user name";
    std::string host = authority;
    // A bracketed IPv6 host has colons of its own, so it is cut at the bracket: "[::1]:8080" gives
    // "[::1]". Without a closing bracket npos + 1 wraps to 0, and the empty host is not a loopback
    // one.
    if (host[0] == '[') {
        host = host.substr(0, host.find(']') + 1);
    } else if (const auto colon = host.rfind(':'); colon != std::string::npos) {
        host = host.substr(0, colon);
    }
    if (scheme == "https") return {};
    if (scheme == "http" && IsLoopbackHost(host)) return {};
    if (scheme == "http") return "the " + what + " at " + host + " must be reached over https";
    return "the " + what + " address must start with https://";
}

std::string UrlEscape(const std::string& text) {
    static CurlStart start;
    // libcurl allocates the result, hence curl_free. "a b" becomes "a%20b"; a failed escape gives
    // an empty text.
    char* escaped = curl_easy_escape(nullptr, text.c_str(), int(text.size()));
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
}

HttpWorker::HttpWorker(int timeoutMs, size_t maxAnswerBytes)
    : timeoutMs_(timeoutMs), maxAnswerBytes_(maxAnswerBytes) {
    static CurlStart start;
    // Started in the body, once the other members are initialised, because Run uses them at once.
    thread_ = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    std::deque<Job> left;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that the worker cannot miss it between testing its condition and
        // going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    left.swap(queue_);
    // Whatever was still queued is answered, so no sequence waits for ever.
    for (auto& job : left) job.finish({.error = "the HTTP client stopped"});
}

void HttpWorker::Send(HttpRequest request, std::function<void(HttpAnswer)> finish) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!stopping_) {
            queue_.push_back({std::move(request), std::move(finish)});
            // A moved-from std::function has no specified content, so it is cleared to mark the
            // job as queued. If it is still set below, the worker is stopping and finish runs on
            // the caller's thread.
            finish = nullptr;
        }
    }
    if (finish) return finish({.error = "the HTTP client stopped"});
    wake_.notify_one();
}

size_t HttpWorker::Busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + inFlight_;
}

void HttpWorker::Run() {
    while (true) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping wins over queued work; the destructor answers what is left.
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            // Counted under the same lock as the pop, so Busy does not lose sight of the job, and
            // held until finish has returned.
            ++inFlight_;
        }
        if (job.request.prepare) job.request.prepare(job.request);
        HttpAnswer answer = Perform(job.request);
        if (job.finish) job.finish(std::move(answer));
        std::lock_guard<std::mutex> lock(mutex_);
        --inFlight_;
    }
}

HttpAnswer HttpWorker::Perform(const HttpRequest& request) const {
    HttpAnswer answer;
    CURL* curl = curl_easy_init();
    if (!curl) return answer.error = "the HTTP library did not start", answer;
    Collected received{{}, maxAnswerBytes_};
    curl_slist* headers = nullptr;
    for (const auto& h : request.headers) headers = curl_slist_append(headers, h.c_str());
    // Answers may carry tokens: a redirect must not take a request elsewhere.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method != "GET") {
        // libcurl keeps only the pointer, so the body must stay unchanged until the transfer ends.
        // The explicit size lets it contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(request.body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(timeoutMs_));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(timeoutMs_));
    // Stops libcurl from using signals for its timeouts, which do not suit a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // Only failed transfers end here: a 404 is CURLE_OK and returns as answered, with its status.
    if (code != CURLE_OK) return answer.error = curl_easy_strerror(code), answer;
    answer.answered = true;
    answer.status = int(status);
    answer.body = std::move(received.text);
    return answer;
}

}  // namespace st
