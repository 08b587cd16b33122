#pragma once
// A small HTTP/1.1 client for the game's own services (the analytics collector,
// the remote configuration). Blocking: call it off the game thread. It speaks
// plain HTTP only, so it talks only to this machine (127.0.0.1, ::1,
// localhost); any other address is refused before anything is sent, since what
// leaves the machine must go encrypted.
#include <optional>
#include <string>

namespace st {

struct HttpUrl {
    std::string host;
    int port = 80;
    std::string path = "/";
};

struct HttpResponse {
    int status = 0;  // 0: no answer (see error)
    std::string body;
    std::string error;  // why there is no answer
    bool ok() const { return status >= 200 && status < 300; }
};

// "http://127.0.0.1:8080/path"; none (with `why`) for anything else.
std::optional<HttpUrl> ParseHttpUrl(const std::string& url, std::string* why = nullptr);

HttpResponse HttpRequest(const std::string& method, const std::string& url, const std::string& body = "",
                         const std::string& contentType = "application/json", int timeoutMs = 5000);

}  // namespace st
