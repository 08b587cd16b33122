#pragma once
// A small HTTP client on a worker thread of its own (libcurl), shared by the
// online services. Requests go one after another; each one's `finish` runs on
// the worker when its answer (or failure) is in, and the service hands it to the
// game thread (a ServiceTask polled once per frame). Nothing here logs: headers
// may carry tokens and keys.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace st {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;
    // Runs on the worker just before the request goes, e.g. to add a session
    // header known only once an earlier request has been answered.
    std::function<void(HttpRequest&)> prepare;
};

struct HttpAnswer {
    bool answered = false;  // false: no answer at all (see error)
    int status = 0;
    std::string error;  // why there is no answer; never holds a header
    std::string body;
    bool Success() const { return answered && status >= 200 && status < 300; }
};

// Empty when `address` may be used: https anywhere, plain http only to this
// machine (127.0.0.1, localhost, [::1]); else why not, naming `what`.
std::string CheckServiceAddress(const std::string& address, const std::string& what);

// `text` escaped for a URL's query or path part.
std::string UrlEscape(const std::string& text);

class HttpWorker {
  public:
    explicit HttpWorker(int timeoutMs = 10000, size_t maxAnswerBytes = 16u << 20);
    // Requests not yet sent finish with "stopped"; the one in flight is waited for.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Send(HttpRequest request, std::function<void(HttpAnswer)> finish);
    // Requests sent and not yet finished.
    size_t Busy() const;

  private:
    struct Job {
        HttpRequest request;
        std::function<void(HttpAnswer)> finish;
    };
    void Run();
    HttpAnswer Perform(const HttpRequest& request) const;

    int timeoutMs_;
    size_t maxAnswerBytes_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    size_t inFlight_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace st
