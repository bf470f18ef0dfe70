#pragma once
// A network that is never there: every request fails, later, on the game's thread, as a real
// one would when the machine is offline. The driver and the tests run the game on it.

#include <string>
#include <utility>
#include <vector>

#include "engine/mailbox.hpp"
#include "engine/ports.hpp"

namespace velmorra::engine {

class OfflineNetwork final : public Network {
public:
    struct Request {
        std::string url;
        std::string fileName;   // empty for a plain get
    };

    explicit OfflineNetwork(Mailbox& mailbox) : mailbox_{mailbox} {}

    void get(const std::string& url, Callback done) override { fail({url, {}}, std::move(done)); }
    void download(const std::string& url, const std::string& fileName, Callback done) override {
        fail({url, fileName}, std::move(done));
    }

    // What the game asked for, in order.
    [[nodiscard]] const std::vector<Request>& requests() const { return requests_; }

private:
    void fail(Request request, Callback done) {
        requests_.push_back(std::move(request));
        if (!done) return;
        mailbox_.post([done = std::move(done)] {
            HttpAnswer answer;
            answer.error = "offline";
            done(answer);
        });
    }

    Mailbox& mailbox_;
    std::vector<Request> requests_;
};

}  // namespace velmorra::engine
