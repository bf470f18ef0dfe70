/*
 * Answers requests from a table of prepared replies and keeps a log of the paths asked for, which
 * a test can read or wait on. Set the replies with route(), then call start(), and only then
 * url(), since the port is unknown before that. acceptLoop() passes each client to serve(), which
 * logs the path, finds the reply, waits out its delay and sends it. mutex_ guards the log and the
 * list of threads, and changed_ wakes both the tests waiting for a request and the replies being
 * delayed when the server stops.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1, on a port the system picks, for the network's tests. One
// thread accepts; each connection gets a thread of its own so that a slow answer holds up only
// its own client. Every answer closes its connection.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace velmorra::test_support {

class HttpTestServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        // Without a length the body ends when the connection does.
        bool sendLength = true;
        // Waits this long (or until the server stops) before answering.
        std::chrono::milliseconds delay{0};
    };

    HttpTestServer() = default;
    ~HttpTestServer() { stop(); }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // The path is matched whole, query included: "/a?t=1" is not found under "/a". A second call
    // for the same path replaces the first reply.
    void route(const std::string& path, Route answer) { routes_[path] = std::move(answer); }

    // False when no socket could be had.
    bool start() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener_ < 0) return false;
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
        // From here on the system queues connections, so a client may connect as soon as start()
        // returns, even if the accepting thread has not run yet.
        if (::listen(listener_, 64) != 0) return false;
        socklen_t length = sizeof address;
        // bind was given port 0, so the number actually chosen has to be read back.
        if (::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread{[this] { acceptLoop(); }};
        return true;
    }

    void stop() {
        {
            std::lock_guard lock{mutex_};
            if (stopping_) return;
            // Set under the mutex so that a delayed reply cannot check the flag, miss the
            // notification and then sleep its full time.
            stopping_ = true;
        }
        changed_.notify_all();
        // Wakes the accept4 call that the thread is blocked in. The descriptor is closed only
        // after the join, so its number cannot go to another socket while the loop still uses it.
        if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);
        if (acceptor_.joinable()) acceptor_.join();
        if (listener_ >= 0) ::close(listener_);
        std::vector<std::thread> handlers;
        {
            std::lock_guard lock{mutex_};
            // The accepting thread has ended, so no more are added. They are joined with the mutex
            // free, because serve() needs it to log a path and to leave its delay.
            handlers.swap(handlers_);
        }
        for (auto& handler : handlers) handler.join();
    }

    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // The paths asked for so far, in order of arrival.
    [[nodiscard]] std::vector<std::string> requests() const {
        std::lock_guard lock{mutex_};
        return requests_;
    }

    // Waits (for at most a generous while) until `path` has been asked for.
    bool waitForRequest(const std::string& path, std::chrono::seconds atMost = std::chrono::seconds{30}) {
        std::unique_lock lock{mutex_};
        // Looks through the whole log, so a request that came before the call counts too. False
        // means that the time ran out.
        return changed_.wait_for(lock, atMost, [&] {
            for (const auto& seen : requests_)
                if (seen == path) return true;
            return false;
        });
    }

private:
    void acceptLoop() {
        while (!stopping_) {
            int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                if (stopping_) return;
                // These two concern a single attempt, so the loop goes on; other errors end it.
                if (errno == EINTR || errno == ECONNABORTED) continue;
                return;
            }
            std::lock_guard lock{mutex_};
            handlers_.emplace_back([this, client] { serve(client); });
        }
    }

    void serve(int client) {
        // Five seconds for each recv, so a silent client cannot hold up the join in stop() for
        // good.
        timeval patience{5, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        std::string request;
        char buffer[4096];
        // The blank line may arrive split over two reads, so the collected text is searched, not
        // just the latest piece.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // "GET /path HTTP/1.1"
        std::string path;
        // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so two characters from 4 give "/a".
        // Without two spaces the path stays empty and is logged that way.
        if (auto first = request.find(' '); first != std::string::npos) {
            auto second = request.find(' ', first + 1);
            if (second != std::string::npos) path = request.substr(first + 1, second - first - 1);
        }
        {
            std::lock_guard lock{mutex_};
            requests_.push_back(path);
        }
        changed_.notify_all();

        Route answer;
        if (auto it = routes_.find(path); it != routes_.end())
            answer = it->second;
        else
            answer = Route{404, "no such page", {}, true, {}};

        if (answer.delay.count() > 0) {
            std::unique_lock lock{mutex_};
            // A stop cuts the wait short, and the reply is then sent at once.
            changed_.wait_for(lock, answer.delay, [&] { return stopping_.load(); });
        }

        std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " + reason(answer.status) + "\r\n";
        for (const auto& [name, value] : answer.headers) head += name + ": " + value + "\r\n";
        if (answer.sendLength) head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        if (sendAll(client, head)) sendAll(client, answer.body);
        ::shutdown(client, SHUT_WR);
        ::close(client);
    }

    static bool sendAll(int client, const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed
            // connection an error result instead of a SIGPIPE, which would by default end the test
            // program.
            ssize_t put = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) return false;  // the client gave up, as it may
            sent += static_cast<std::size_t>(put);
        }
        return true;
    }

    static const char* reason(int status) {
        switch (status) {
            case 200: return "OK";
            case 302: return "Found";
            case 404: return "Not Found";
            case 500: return "Internal Server Error";
            default: return "Whatever";
        }
    }

    std::map<std::string, Route> routes_;  // set before start, read only afterwards
    int listener_ = -1;
    int port_ = 0;
    // Atomic because acceptLoop() reads it without the mutex.
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> handlers_;
    std::vector<std::string> requests_;
};

}  // namespace velmorra::test_support
