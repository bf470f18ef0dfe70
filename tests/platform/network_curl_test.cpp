// The network against a small server of our own on 127.0.0.1: answers, failures, limits,
// redirects, downloads, and that every callback waits for the game's thread.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/mailbox.hpp"
#include "engine/offline_network.hpp"
#include "http_test_server.hpp"
#include "platform/files_posix.hpp"
#include "platform/network_curl.hpp"

namespace velmorra::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::HttpAnswer;
using Route = test_support::HttpTestServer::Route;

// The network's maxBytes in these tests and the yardstick for the served bodies: 65,536 bytes for
// /exact, 65,537 for /big and 262,144 for /big-unknown-length.
constexpr std::size_t kLimit = 64 * 1024;

// The game's side: a mailbox whose posts can be waited for, as the loop would sleep on them.
class GameThread {
public:
    GameThread() {
        mailbox.setWake([this] {
            // The hook takes the mutex before it notifies, so a waiter that has just found its
            // condition false is either asleep already or will look again; without the lock that
            // wake-up could be lost.
            std::lock_guard lock{mutex_};
            ++posts_;
            posted_.notify_all();
        });
    }
    // The hook captures this, and the mailbox, declared first, is destroyed last, after the mutex
    // and the condition variable. Clearing the hook here keeps a late post from reaching members
    // that are gone.
    ~GameThread() { mailbox.setWake({}); }

    // Waits (a generous while at most, so that a bug fails instead of hanging) for a post.
    bool waitForPost() {
        // The condition is the mailbox's state and not the counter, so mail already lying there
        // returns at once, and a spurious wake-up with an empty mailbox goes back to sleep.
        // Nothing is run here; the caller drains.
        std::unique_lock lock{mutex_};
        return posted_.wait_for(lock, 30s, [&] { return !mailbox.empty(); });
    }
    // Waits likewise until `count` posts have been made in all.
    bool waitForPosts(int count) {
        // The count runs from construction and draining does not lower it: after three posts and a
        // runPending, waitForPosts(3) still returns at once. It serves where several answers must
        // be in together, since waitForPost is content with the first.
        std::unique_lock lock{mutex_};
        return posted_.wait_for(lock, 30s, [&] { return posts_ >= count; });
    }

    engine::Mailbox mailbox;

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    int posts_ = 0;
};
class NetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A Route reads status, body, headers, whether the length is announced, and how long the
        // answer is held back.
        server_.route("/hello", Route{200, "hello, world", {}, true, {}});
        server_.route("/missing", Route{404, "not here", {}, true, {}});
        server_.route("/broken", Route{500, "it broke", {}, true, {}});
        server_.route("/slow", Route{200, "too late", {}, true, 120s});
        server_.route("/exact", Route{200, std::string(kLimit, 'e'), {}, true, {}});
        server_.route("/big", Route{200, std::string(kLimit + 1, 'b'), {}, true, {}});
        server_.route("/big-unknown-length", Route{200, std::string(4 * kLimit, 'u'), {}, false, {}});
        server_.route("/to-file", Route{302, "", {{"Location", "file:///etc/passwd"}}, true, {}});
        server_.route("/to-hello", Route{302, "", {{"Location", "/hello"}}, true, {}});
        server_.route("/to-to-hello", Route{302, "", {{"Location", "/to-hello"}}, true, {}});
        server_.route("/loop", Route{302, "", {{"Location", "/loop"}}, true, {}});
        ASSERT_TRUE(server_.start());

        std::string pattern = (fs::temp_directory_path() / "velmorra-network-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's, so it needs a buffer it may change, and
        // pattern names the real folder only after this call; root_ is therefore set afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        FilesSettings fileSettings;
        fileSettings.dirs = {(root_ / "docs").string(), (root_ / "cache").string(), (root_ / "tmp").string(),
                             (root_ / "res").string()};
        fileSettings.log = [](const std::string&) {};
        files_ = std::make_unique<PosixFiles>(fileSettings);
    }

    void TearDown() override {
        // The network goes first, while the server, the mailbox and the files it was given still
        // exist. GoogleTest calls TearDown even when an ASSERT in SetUp has failed, so network_
        // may be null here, which reset() takes.
        network_.reset();
        server_.stop();
        std::error_code error;
        fs::remove_all(root_, error);
    }

    static NetworkSettings testSettings() {
        NetworkSettings settings;
        settings.connectTimeout = 10s;
        settings.totalTimeout = 30s;
        settings.maxBytes = kLimit;
        settings.proxy = "";  // the machine's proxy has no business with 127.0.0.1
        return settings;
    }

    CurlNetwork& network(NetworkSettings settings = testSettings()) {
        // Built on first use, and the settings count only then: a later call's argument is
        // ignored. A test with its own timeout must therefore call network(settings) before get()
        // or download(), which would build it with testSettings().
        if (!network_) network_ = std::make_unique<CurlNetwork>(game_.mailbox, *files_, settings);
        return *network_;
    }

    // Drains the mailbox, as the game's loop would, until the answer has come.
    std::optional<HttpAnswer> waitFor(const std::shared_ptr<std::optional<HttpAnswer>>& slot) {
        // A post may belong to another request, so the loop goes on until this slot is filled; a
        // slot filled by an earlier drain returns without waiting. The 30s begin anew with each
        // round, and nullopt means that one such wait ran out.
        while (!*slot) {
            if (!game_.waitForPost()) return std::nullopt;
            game_.mailbox.runPending();
        }
        return *slot;
    }

    HttpAnswer get(const std::string& url) {
        // The callback shares ownership of the slot, so if the wait gives up and this function
        // returns, an answer that comes later still writes to living memory.
        auto slot = std::make_shared<std::optional<HttpAnswer>>();
        network().get(url, [slot](const HttpAnswer& answer) { *slot = answer; });
        auto answer = waitFor(slot);
        // ASSERT_TRUE returns without a value and cannot be used in a function that has to return
        // one; here the failure is recorded and the default answer lets the test run on.
        EXPECT_TRUE(answer) << "no answer for " << url;
        return answer.value_or(HttpAnswer{});
    }

    HttpAnswer download(const std::string& url, const std::string& name) {
        auto slot = std::make_shared<std::optional<HttpAnswer>>();
        network().download(url, name, [slot](const HttpAnswer& answer) { *slot = answer; });
        auto answer = waitFor(slot);
        EXPECT_TRUE(answer) << "no answer for " << url;
        return answer.value_or(HttpAnswer{});
    }

    // Every entry of the documents folder, hidden temporaries included.
    std::vector<std::string> documents() const {
        std::vector<std::string> names;
        // With the error code, a docs folder that does not exist yet gives an empty list rather
        // than an exception. Folders are listed too: a file news/today.txt yields "news" and
        // "news/today.txt".
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator{root_ / "docs", error})
            names.push_back(fs::relative(entry.path(), root_ / "docs").string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test_support::HttpTestServer server_;
    GameThread game_;
    fs::path root_;
    std::unique_ptr<PosixFiles> files_;
    std::unique_ptr<CurlNetwork> network_;
};

TEST_F(NetworkTest, GetsABody) {
    HttpAnswer answer = get(server_.url("/hello"));
    EXPECT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "hello, world");
    EXPECT_EQ(answer.error, "");
}

struct Outcome {
    const char* path;
    bool ok;
    int status;
    std::string body;  // expected body (checked when ok, or for error pages)
};

void PrintTo(const Outcome& c, std::ostream* out) { *out << c.path; }

class NetworkOutcomeTest : public NetworkTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(NetworkOutcomeTest, AnswersAsTheServerDid) {
    const Outcome& expected = GetParam();
    HttpAnswer answer = get(server_.url(expected.path));
    EXPECT_EQ(answer.ok, expected.ok) << answer.error;
    EXPECT_EQ(answer.status, expected.status);
    // Compared in each case: error pages keep their body, while an answer over the limit must come
    // back empty, not with its first 65,536 bytes.
    EXPECT_EQ(answer.body, expected.body);
    if (!answer.ok) {
        EXPECT_NE(answer.error, "");
    }
}

// ok and status are separate matters: the two bodies over the limit fail with 200, because the
// server did answer so before the body was given up, and a redirect that is not followed keeps the
// 302 it arrived with.
INSTANTIATE_TEST_SUITE_P(
    Routes, NetworkOutcomeTest,
    ::testing::Values(Outcome{"/missing", false, 404, "not here"}, Outcome{"/broken", false, 500, "it broke"},
                      Outcome{"/nowhere", false, 404, "no such page"},
                      Outcome{"/exact", true, 200, std::string(kLimit, 'e')},  // the limit itself is fine
                      Outcome{"/big", false, 200, ""},                         // one byte over
                      Outcome{"/big-unknown-length", false, 200, ""},          // over, found while reading
                      Outcome{"/to-hello", true, 200, "hello, world"},
                      Outcome{"/to-to-hello", true, 200, "hello, world"},
                      Outcome{"/loop", false, 302, ""},                        // more than 3 redirects
                      Outcome{"/to-file", false, 302, ""}),                    // no leaving http
    [](const auto& param) {
        std::string name;
        // Test names may hold only letters, digits and underscores, so "/to-hello" becomes
        // "_to_hello"; they must also stay unique within the suite. The cast is needed because
        // isalnum is undefined for negative char values.
        for (char c : std::string{param.param.path}) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(NetworkTest, RedirectToAFileIsNeverFollowed) {
    HttpAnswer answer = get(server_.url("/to-file"));
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.body.find("root"), std::string::npos);
    EXPECT_EQ(server_.requests(), std::vector<std::string>{"/to-file"});
}

// Another scheme is refused before anything is sent: the server hears only the first request
// (a TLS greeting or an FTP client would have reached it as a second connection).
class OtherSchemeRedirectTest : public NetworkTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OtherSchemeRedirectTest, IsRefusedBeforeConnecting) {
    // The target is the port of server_, where a listener is up, so a redirect that was followed
    // would be able to connect instead of failing for want of one.
    const std::string target = std::string{GetParam()} + "127.0.0.1:" + std::to_string(server_.port()) + "/hello";
    // Routes are fixed before the server starts, so this one takes a server of its own.
    test_support::HttpTestServer redirecting;
    redirecting.route("/away", Route{302, "", {{"Location", target}}, true, {}});
    ASSERT_TRUE(redirecting.start());
    HttpAnswer answer = get(redirecting.url("/away"));
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.status, 302);
    EXPECT_NE(answer.error, "");
    EXPECT_EQ(redirecting.requests(), std::vector<std::string>{"/away"});
    EXPECT_EQ(server_.requests(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Schemes, OtherSchemeRedirectTest, ::testing::Values("https://", "ftp://"));

TEST_F(NetworkTest, RedirectsStopAfterThree) {
    EXPECT_FALSE(get(server_.url("/loop")).ok);
    EXPECT_EQ(server_.requests().size(), 4u);  // the first and three redirects
}

TEST_F(NetworkTest, SlowServerTimesOut) {
    NetworkSettings settings = testSettings();
    settings.totalTimeout = 300ms;
    network(settings);
    HttpAnswer answer = get(server_.url("/slow"));
    EXPECT_FALSE(answer.ok);
    // Status 0 means that no HTTP answer arrived: the total of 300ms runs out long before the 120s
    // for which the route holds back.
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.body, "");
    EXPECT_NE(answer.error, "");
}

TEST_F(NetworkTest, RefusedConnectionFails) {
    // A port that was just free and now has nobody listening.
    test_support::HttpTestServer closed;
    ASSERT_TRUE(closed.start());
    const std::string url = closed.url("/hello");
    closed.stop();
    HttpAnswer answer = get(url);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.status, 0);
    EXPECT_NE(answer.error, "");
}

class RefusedUrlTest : public NetworkTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedUrlTest, OnlyHttpAndHttpsAreFetched) {
    HttpAnswer answer = get(GetParam());
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.status, 0);
    EXPECT_NE(answer.error, "");
    EXPECT_EQ(server_.requests(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Urls, RefusedUrlTest,
                         ::testing::Values("file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
                                           "dict://127.0.0.1/", "not a url", "", "/just/a/path"));

TEST_F(NetworkTest, ManyRequestsAllAnswer) {
    std::vector<std::shared_ptr<std::optional<HttpAnswer>>> slots;
    for (int i = 0; i < 12; ++i) {
        auto slot = std::make_shared<std::optional<HttpAnswer>>();
        // Rounds 0, 3, 6 and 9 ask for /missing, the other eight for /hello. All twelve are sent
        // before the first wait, and each has its own slot, so an answer handed to the wrong
        // callback can show as a wrong status.
        network().get(server_.url(i % 3 == 0 ? "/missing" : "/hello"),
                      [slot](const HttpAnswer& answer) { *slot = answer; });
        slots.push_back(slot);
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        auto answer = waitFor(slots[i]);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->ok, i % 3 != 0);
        EXPECT_EQ(answer->status, i % 3 == 0 ? 404 : 200);
    }
}

// Answers wait in the mailbox: nothing is called until the game drains it, on its own thread.
TEST_F(NetworkTest, CallbacksRunOnlyWhenTheGameDrains) {
    int calls = 0;
    std::vector<std::thread::id> calledOn;
    // Captures locals by reference and uses no lock, which holds only as long as the callbacks run
    // inside runPending, on this thread and before the test ends.
    auto record = [&](const HttpAnswer&) {
        ++calls;
        calledOn.push_back(std::this_thread::get_id());
    };
    network().get(server_.url("/hello"), record);
    network().get("file:///etc/passwd", record);  // refused at once, and yet answered later
    network().download(server_.url("/hello"), "a.txt", record);
    EXPECT_EQ(calls, 0);
    // waitForPost would be satisfied with the refused address's answer alone; the count makes sure
    // that the two fetched ones are in as well, so that the single runPending below finds 3.
    ASSERT_TRUE(game_.waitForPosts(3));
    EXPECT_EQ(calls, 0);  // all three answers are in, none has run
    EXPECT_EQ(game_.mailbox.runPending(), 3u);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(calledOn, std::vector<std::thread::id>(3, std::this_thread::get_id()));
}

// ---------------------------------------------------------------------------------------------
// Downloads

TEST_F(NetworkTest, DownloadWritesTheFileWhole) {
    HttpAnswer answer = download(server_.url("/hello"), "news/today.txt");
    EXPECT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "");
    EXPECT_EQ(files_->read("news/today.txt", engine::BaseDir::Documents), "hello, world");
    EXPECT_EQ(documents(), (std::vector<std::string>{"news", "news/today.txt"}));
}

TEST_F(NetworkTest, DownloadReplacesAnOldFile) {
    // The old text has 16 characters and the new one 12, so writing over the old file without
    // cutting it would leave "news" at the end.
    ASSERT_TRUE(files_->write("today.txt", "yesterday's news", engine::BaseDir::Documents));
    EXPECT_TRUE(download(server_.url("/to-hello"), "today.txt").ok);
    EXPECT_EQ(files_->read("today.txt", engine::BaseDir::Documents), "hello, world");
}

struct FailedDownload {
    const char* path;
    std::string fileName;
};

void PrintTo(const FailedDownload& c, std::ostream* out) { *out << c.path << " to \"" << c.fileName << '"'; }

class FailedDownloadTest : public NetworkTest, public ::testing::WithParamInterface<FailedDownload> {};

TEST_P(FailedDownloadTest, LeavesNoFile) {
    const auto& c = GetParam();
    HttpAnswer answer = download(server_.url(c.path), c.fileName);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.body, "");
    EXPECT_NE(answer.error, "");
    EXPECT_EQ(documents(), std::vector<std::string>{});
    // "../escape.txt", counted from root_/docs, would land here, outside the folder that
    // documents() lists.
    EXPECT_FALSE(fs::exists(root_ / "escape.txt"));
}

INSTANTIATE_TEST_SUITE_P(Downloads, FailedDownloadTest,
                         ::testing::Values(FailedDownload{"/missing", "got.txt"}, FailedDownload{"/broken", "got.txt"},
                                           FailedDownload{"/big", "got.txt"},
                                           FailedDownload{"/big-unknown-length", "got.txt"},
                                           FailedDownload{"/to-file", "got.txt"},
                                           FailedDownload{"/hello", "../escape.txt"},
                                           FailedDownload{"/hello", "/tmp/escape.txt"},
                                           FailedDownload{"/hello", ""}));

TEST_F(NetworkTest, DownloadRefusedByTheDiskFails) {
    // A file where the folder should be: the write cannot happen.
    ASSERT_TRUE(files_->write("news", "in the way", engine::BaseDir::Documents));
    HttpAnswer answer = download(server_.url("/hello"), "news/today.txt");
    EXPECT_FALSE(answer.ok);
    // The fetch itself succeeded, hence 200; ok is false because the file could not be written, so
    // callers must not judge a download by its status alone.
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(documents(), std::vector<std::string>{"news"});
}

TEST_F(NetworkTest, TimedOutDownloadLeavesNoFile) {
    NetworkSettings settings = testSettings();
    settings.totalTimeout = 300ms;
    network(settings);
    EXPECT_FALSE(download(server_.url("/slow"), "late.txt").ok);
    EXPECT_EQ(documents(), std::vector<std::string>{});
}

// ---------------------------------------------------------------------------------------------
// Ending

// The network goes away while a server dawdles: it must not wait for it, and the callback of the
// cut-off request is never called. (The server would hold the answer for two minutes.)
TEST_F(NetworkTest, DestructionDoesNotWaitForASlowServer) {
    bool called = false;
    network().get(server_.url("/slow"), [&](const HttpAnswer&) { called = true; });
    // Without this the reset might come before the request was on its way, and the test would not
    // meet the case of a connection waiting on the server.
    ASSERT_TRUE(server_.waitForRequest("/slow"));
    auto gone = std::async(std::launch::async, [this] { network_.reset(); });
    // A generous bound, only so that a hang fails here instead of at the end of the suite.
    EXPECT_EQ(gone.wait_for(30s), std::future_status::ready);
    // A future from std::async waits for its task in its destructor, so a reset still held up by
    // the server has to be let go before the test can end. TearDown calls stop() again, which
    // therefore has to bear a second call.
    server_.stop();
    gone.wait();
    // Draining gives an answer posted in spite of the reset its chance to run; without it, called
    // would stay false whatever had happened.
    game_.mailbox.runPending();
    EXPECT_FALSE(called);
}

TEST_F(NetworkTest, AnswersLeftInTheMailboxAreDroppedWithTheNetwork) {
    bool called = false;
    network().get(server_.url("/hello"), [&](const HttpAnswer&) { called = true; });
    // Here the answer has arrived and its callback is queued but has not run. Resetting the
    // network must cancel it, so that callers may let go of what their callbacks refer to once the
    // network is gone.
    ASSERT_TRUE(game_.waitForPost());
    network_.reset();
    game_.mailbox.runPending();
    EXPECT_FALSE(called);
}

TEST(OfflineNetworkTest, FailsEverythingLater) {
    engine::Mailbox mailbox;
    engine::OfflineNetwork network{mailbox};
    std::vector<HttpAnswer> answers;
    network.get("https://example.org/news", [&](const HttpAnswer& a) { answers.push_back(a); });
    network.download("https://example.org/pic.png", "pic.png", [&](const HttpAnswer& a) { answers.push_back(a); });
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(mailbox.runPending(), 2u);
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& answer : answers) {
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.status, 0);
        EXPECT_NE(answer.error, "");
    }
    // The requests are kept in the order of the calls, get() first, so index 1 is the download;
    // the ASSERT guards that index.
    ASSERT_EQ(network.requests().size(), 2u);
    EXPECT_EQ(network.requests()[1].fileName, "pic.png");
}

}  // namespace
}  // namespace velmorra::platform
