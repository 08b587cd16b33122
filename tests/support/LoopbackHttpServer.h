/*
 * Serves canned HTTP answers to a client under test. The constructor opens the socket and starts a
 * thread, which takes one connection at a time, reads a single request, asks the callback for the
 * answer, records the request and replies. The request list is shared with the test's thread and
 * guarded by a mutex, and the destructor stops the thread and waits for it.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for tests of the game's service clients: it
// answers every request with what `answer` says and records what came in.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace st::test {

class LoopbackHttpServer {
  public:
    struct Request {
        std::string method, path, body;
    };
    struct Answer {
        int status = 200;
        std::string body = "{}";
    };

    explicit LoopbackHttpServer(std::function<Answer(const Request&)> answer) : answer_(std::move(answer)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which is read back below for port() and Url().
        address.sin_port = 0;
        ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(listen_, 16);
        // Started last, when the socket is already listening and the port is known.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        // Set before the shutdown, so that when accept returns with an error the loop sees the
        // flag and ends.
        stop_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        ::close(listen_);
        thread_.join();
    }

    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Returns a copy taken under the lock, as the server's thread may be adding to the list.
    std::vector<Request> Requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

  private:
    void Serve() {
        while (!stop_) {
            const int client = ::accept(listen_, nullptr, nullptr);
            if (client < 0) continue;
            Handle(client);
            ::close(client);
        }
    }
    void Handle(int client) {
        std::string in;
        char buffer[8192];
        size_t headEnd = std::string::npos;
        size_t length = 0;
        while (true) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            // A client that hangs up before its request is complete gets no answer and is not
            // recorded.
            if (n <= 0) return;
            in.append(buffer, size_t(n));
            if (headEnd == std::string::npos && (headEnd = in.find("\r\n\r\n")) != std::string::npos) {
                // Matched in exactly this spelling, and only within the head; 16 is the length of
                // the text searched for. Without the header the body counts as empty.
                const size_t at = in.find("Content-Length: ");
                if (at != std::string::npos && at < headEnd) length = std::stoul(in.substr(at + 16));
            }
            if (headEnd != std::string::npos && in.size() >= headEnd + 4 + length) break;
        }
        Request request;
        const size_t space = in.find(' ');
        request.method = in.substr(0, space);
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 6 - 3 - 1 = 2
        // characters from 4.
        request.path = in.substr(space + 1, in.find(' ', space + 1) - space - 1);
        request.body = in.substr(headEnd + 4, length);
        // Runs on the server's thread and outside the lock, so the callback may itself call
        // Requests().
        const Answer answer = answer_(request);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Recorded before the reply goes out, so a client that has its answer will find its
            // request in the list.
            requests_.push_back(request);
        }
        const std::string out =
            "HTTP/1.1 " + std::to_string(answer.status) +
            " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(answer.body.size()) +
            "\r\nConnection: close\r\n\r\n" + answer.body;
        ::send(client, out.data(), out.size(), MSG_NOSIGNAL);
    }

    std::function<Answer(const Request&)> answer_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
};

}  // namespace st::test
