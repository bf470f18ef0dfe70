#pragma once
// The network over libcurl. Requests queue up for one worker thread, which runs a few of them at
// a time; each answer is posted to the game's mailbox, so its callback runs on the game's thread
// in turn with the other events. Nothing here blocks the game's thread.
//
// Every request is bounded: in time, in size, in redirects (never to another scheme, so an http
// page cannot send us to a local file, nor an https one down to plain http), and https
// certificates are checked.

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/mailbox.hpp"
#include "engine/ports.hpp"

namespace velmorra::platform {

struct NetworkSettings {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{20000};
    // Answers (and downloads) beyond this many bytes are cut off and fail.
    std::size_t maxBytes = std::size_t{4} << 20;
    long maxRedirects = 3;
    // Requests running at once; the others wait their turn.
    std::size_t maxParallel = 4;
    // Nothing: libcurl's usual proxy variables; empty: no proxy at all.
    std::optional<std::string> proxy;
    std::string userAgent = "Velmorra/0.1";
};

class CurlNetwork final : public engine::Network {
public:
    // `mailbox` and `files` must outlive the network. Downloads are written through `files` from
    // the worker thread.
    CurlNetwork(engine::Mailbox& mailbox, engine::Files& files, NetworkSettings settings = {});
    // Stops at once: running transfers are cut off, and no callback of an unfinished request is
    // ever called, nor one of an answer still waiting in the mailbox.
    ~CurlNetwork() override;
    CurlNetwork(const CurlNetwork&) = delete;
    CurlNetwork& operator=(const CurlNetwork&) = delete;

    // Only http and https URLs; anything else fails (through the mailbox as well). An error page
    // (4xx, 5xx) answers ok = false with its status and its body.
    void get(const std::string& url, Callback done) override;
    // The file name is checked as the Files port checks it; a failed download leaves no file.
    void download(const std::string& url, const std::string& fileName, Callback done) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmorra::platform
