/*
 * Sends one request over a fresh TCP connection and returns the parsed answer. HttpRequest first
 * has ParseHttpUrl split the address and refuse a host that is not loopback, then tries the
 * resolved addresses in turn, sends, and reads until the server closes. The socket is
 * non-blocking, so the poll in WaitFor sets the limit on each wait. A failure returns at once with
 * `error` filled and status 0; status and body are set together at the very end. Calls share no
 * state.
 */
#include "game/services/HttpClient.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace st {

namespace {

// 4,194,304 bytes, headers included. The check follows each append, so the buffer may pass the
// limit by up to one read (16,384 bytes) before the answer is refused.
constexpr size_t kMaxAnswerBytes = 4u << 20;

// Compares the text exactly, before any name lookup. "::1" arrives here without its brackets,
// which ParseHttpUrl has removed.
bool IsLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

// Owns the connected descriptor, so the many early returns of HttpRequest all close it.
class Socket {
  public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    int fd() const { return fd_; }

  private:
    int fd_;
};

// True means the descriptor has something to report, which may be an error or a hang-up; the
// caller learns which from its next call. False is a timeout or a failed poll. A signal restarts
// the wait with the full timeout.
bool WaitFor(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    int r;
    do r = ::poll(&p, 1, timeoutMs);
    while (r < 0 && errno == EINTR);
    return r > 0;
}

// Chunked transfer coding to plain bytes; none when it is broken.
std::optional<std::string> Dechunk(const std::string& body) {
    std::string out;
    size_t at = 0;
    while (true) {
        // Each round takes a hexadecimal size line, then that many bytes. For
        // "4\r\nabcd\r\n0\r\n\r\n" the size is 4 and `at` becomes 3, "abcd" is copied, `at` moves
        // to 9, and the size 0 there ends the body.
        const size_t eol = body.find("\r\n", at);
        if (eol == std::string::npos) return std::nullopt;
        size_t size = 0;
        const auto [end, ec] = std::from_chars(body.data() + at, body.data() + eol, size, 16);
        // The line must begin with a hex digit. Parsing stops at the first other character, so an
        // extension after the size is ignored.
        if (ec != std::errc() || end == body.data() + at) return std::nullopt;
        at = eol + 2;
        if (size == 0) return out;
        if (at + size > body.size()) return std::nullopt;
        out.append(body, at, size);
        at += size + 2;
    }
}

}  // namespace

std::optional<HttpUrl> ParseHttpUrl(const std::string& url, std::string* why) {
    auto fail = [&](const std::string& reason) -> std::optional<HttpUrl> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const std::string scheme = "http://";
    if (url.rfind(scheme, 0) != 0) return fail("only http:// addresses on this machine are spoken to");
    HttpUrl out;
    std::string rest = url.substr(scheme.size());
    const size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    out.path = slash == std::string::npos ? "/" : rest.substr(slash);
    // Tested before the split at the colon, so credentials can not end up in the host or the port.
    if (authority.find('@') != std::string::npos) return fail("an address with a user name is not used");
    std::string host = authority;
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) return fail("a broken address");
        host = authority.substr(1, close - 1);
        authority = authority.substr(close + 1);
        if (!authority.empty() && authority[0] != ':') return fail("a broken address");
        authority = authority.empty() ? "" : authority.substr(1);
    } else {
        // An IPv6 address needs its brackets: a bare "::1" splits here into host ":" and port 1,
        // and the host check refuses it.
        const size_t colon = authority.rfind(':');
        host = authority.substr(0, colon);
        authority = colon == std::string::npos ? "" : authority.substr(colon + 1);
    }
    // No port text, as in "localhost" or "localhost:", keeps the default of 80.
    if (!authority.empty()) {
        int port = 0;
        const auto [end, ec] = std::from_chars(authority.data(), authority.data() + authority.size(), port);
        // The whole text must be a number, so "80a" fails although its first digits parse.
        if (ec != std::errc() || end != authority.data() + authority.size() || port < 1 || port > 65535)
            return fail("a broken port");
        out.port = port;
    }
    if (!IsLoopback(host))
        return fail("plain http goes to this machine only (127.0.0.1, ::1 or localhost), not to " + host);
    // The path goes into the request line as it is; a space or line break would end it early and
    // let the rest pass for protocol text or headers.
    for (char c : out.path)
        if (c == '\r' || c == '\n' || c == ' ') return fail("a broken path");
    out.host = host;
    return out;
}

HttpResponse HttpRequest(const std::string& method, const std::string& url, const std::string& body,
                         const std::string& contentType, int timeoutMs) {
    HttpResponse response;
    std::string why;
    const std::optional<HttpUrl> parsed = ParseHttpUrl(url, &why);
    if (!parsed) return response.error = why, response;

    // The family stays unspecified, so both IPv4 and IPv6 addresses can come back.
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(parsed->port);
    if (int r = ::getaddrinfo(parsed->host.c_str(), port.c_str(), &hints, &found); r != 0)
        return response.error = std::string("no address: ") + ::gai_strerror(r), response;
    int fd = -1;
    // A connected socket leaves the loop with `fd` set. A failed one is closed and reset to -1, so
    // the next address is tried.
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) break;
        int error = errno;
        // A non-blocking connect usually reports EINPROGRESS. Writable then means only that the
        // attempt has finished; SO_ERROR tells whether it succeeded.
        if (error == EINPROGRESS && WaitFor(fd, POLLOUT, timeoutMs)) {
            socklen_t len = sizeof(error);
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len);
            if (error == 0) break;
        }
        why = std::strerror(error ? error : ETIMEDOUT);
        ::close(fd);
        fd = -1;
    }
    ::freeaddrinfo(found);
    if (fd < 0) return response.error = "can not connect: " + why, response;
    Socket socket(fd);

    // "Connection: close" matters to the read loop below, which takes the server's close as the
    // end of the answer.
    std::string request = method + " " + parsed->path + " HTTP/1.1\r\nHost: " + parsed->host + ":" + port +
                          "\r\nConnection: close\r\nAccept: application/json\r\n";
    // A POST with an empty body still states a length of 0.
    if (!body.empty() || method == "POST")
        request +=
            "Content-Type: " + contentType + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    request += "\r\n" + body;
    // One send may take only part of the request, so `sent` marks where to go on. The timeout
    // applies to each wait, not to the whole exchange.
    for (size_t sent = 0; sent < request.size();) {
        if (!WaitFor(fd, POLLOUT, timeoutMs)) return response.error = "timed out sending", response;
        // MSG_NOSIGNAL turns a connection closed by the other side into an error return instead of
        // a SIGPIPE that would end the process.
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) return response.error = std::string("send failed: ") + std::strerror(errno), response;
        sent += size_t(n);
    }
    std::string answer;
    char buffer[16384];
    while (true) {
        if (!WaitFor(fd, POLLIN, timeoutMs))
            return response.error = "timed out waiting for the answer", response;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n < 0) return response.error = std::string("receive failed: ") + std::strerror(errno), response;
        if (n == 0) break;
        answer.append(buffer, size_t(n));
        if (answer.size() > kMaxAnswerBytes) return response.error = "the answer is too large", response;
    }
    const size_t headEnd = answer.find("\r\n\r\n");
    // Twelve characters reach just past the status code: in "HTTP/1.1 200" the digits are at 9 to
    // 11.
    if (answer.rfind("HTTP/1.", 0) != 0 || headEnd == std::string::npos || answer.size() < 12)
        return response.error = "not an HTTP answer", response;
    int status = 0;
    const auto [end, ec] = std::from_chars(answer.data() + 9, answer.data() + 12, status);
    if (ec != std::errc() || status < 100 || status > 599)
        return response.error = "not an HTTP answer", response;
    std::string head = answer.substr(0, headEnd);
    // Header names may come in any case. Only this copy of the head is lowered; the body keeps its
    // bytes.
    for (char& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
    std::string content = answer.substr(headEnd + 4);
    // Chunked coding wins over a stated length. With neither header, everything up to the close is
    // the body.
    if (head.find("transfer-encoding: chunked") != std::string::npos) {
        std::optional<std::string> plain = Dechunk(content);
        if (!plain) return response.error = "a broken chunked answer", response;
        content = std::move(*plain);
    } else if (const size_t at = head.find("content-length:"); at != std::string::npos) {
        size_t length = 0;
        // 15 is the length of "content-length:".
        const char* p = head.data() + at + 15;
        while (*p == ' ') ++p;
        std::from_chars(p, head.data() + head.size(), length);
        if (content.size() < length) return response.error = "the answer was cut short", response;
        // Bytes beyond the stated length are dropped.
        content.resize(length);
    }
    response.status = status;
    response.body = std::move(content);
    return response;
}

}  // namespace st
