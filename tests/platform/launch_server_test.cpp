// The real game's launch screen against a notice server of the test's own, bound to 127.0.0.1
// and stopped at the end, that answers as a hostile or broken one would: paths out of the
// documents folder, other schemes, answers too large or too slow, broken JSON, pictures that are
// not pictures or that would unpack to gigabytes. Whatever it answers, the main menu comes,
// nothing lands outside the documents folder and no such picture is decoded.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "../game/harness.hpp"
#include "engine/json_safe.hpp"
#include "http_test_server.hpp"
#include "platform/files_posix.hpp"
#include "platform/image_cache.hpp"
#include "platform/network_curl.hpp"
#include "render_support.hpp"

namespace velmorra::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using game::testing::Harness;
using game::testing::HarnessOptions;
using Route = test_support::HttpTestServer::Route;

const std::string kRequestPath = "/new-game-notification.json?t=1700000000";
constexpr std::size_t kNetworkLimit = std::size_t{2} << 20;

// A PNG that says it is `side` pixels square, with a few bytes of data after its header.
std::string pngClaiming(std::uint32_t side) {
    std::string b{"\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16};
    for (int i = 0; i < 2; ++i)
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>((side >> shift) & 0xFF));
    b += std::string{"\x08\x06\0\0\0", 5} + std::string(4, '\0') + std::string(64, 'x');
    return b;
}

struct HostileCase {
    const char* name;
    // The notice's answer, given the address of the pictures' route on the same server.
    std::function<Route(const std::string& pictureUrl)> notice;
    Route picture;
};

nlohmann::json newGame(const std::string& url, const std::string& name = "icon.png") {
    return {{"newGameAvailable", true},
            {"imageFileName", name},
            {"imageURL", url},
            {"gameTitle", "Mossgate"},
            {"androidAppID", "com.lanternbay.mossgate"}};
}
Route answer(const nlohmann::json& notice) { return Route{200, engine::dumpJson(notice), {}, true, {}}; }
const Route kNoPicture{404, "", {}, true, {}};

const HostileCase kCases[] = {
    {"climbingPath", [](const std::string& url) { return answer(newGame(url, "../../escape.png")); }, kNoPicture},
    {"absolutePath", [](const std::string& url) { return answer(newGame(url, "/tmp/escape.png")); }, kNoPicture},
    {"nestedPath", [](const std::string& url) { return answer(newGame(url, "sub/../../escape.png")); }, kNoPicture},
    {"fileScheme", [](const std::string&) { return answer(newGame("file:///etc/passwd")); }, kNoPicture},
    {"otherScheme", [](const std::string& url) { return answer(newGame("gopher" + url.substr(4))); }, kNoPicture},
    {"noticeTooLarge",
     [](const std::string& url) {
         auto n = newGame(url);
         n["padding"] = std::string(kNetworkLimit + 1024, 'a');
         return answer(n);
     },
     kNoPicture},
    {"brokenJson", [](const std::string&) { return Route{200, "{\"newGameAvailable\": tru", {}, true, {}}; }, kNoPicture},
    {"slowNotice",
     [](const std::string& url) {
         Route r = answer(newGame(url));
         r.delay = 8s;
         return r;
     },
     kNoPicture},
    {"pictureThatIsNoPicture", [](const std::string& url) { return answer(newGame(url)); },
     Route{200, "<html>not a picture</html>", {{"Content-Type", "image/png"}}, true, {}}},
    {"pictureOfAGigapixel", [](const std::string& url) { return answer(newGame(url)); },
     Route{200, pngClaiming(40000), {{"Content-Type", "image/png"}}, true, {}}},
    {"pictureTooLarge", [](const std::string& url) { return answer(newGame(url)); },
     Route{200, std::string(kNetworkLimit + 1024, 'p'), {}, true, {}}},
    {"slowPicture", [](const std::string& url) { return answer(newGame(url)); },
     Route{200, "", {}, true, std::chrono::milliseconds{8s}}},
};

class LaunchAgainstAHostileServer : public ::testing::TestWithParam<HostileCase> {
protected:
    testing::TempDir dir;
};

TEST_P(LaunchAgainstAHostileServer, StillReachesTheMenuAndKeepsToTheDocuments) {
    const HostileCase& c = GetParam();
    // The pictures on a second port of the same host, as the notice's own pictures may be.
    test_support::HttpTestServer pictures;
    pictures.route("/icons/mossgate.png", c.picture);
    ASSERT_TRUE(pictures.start());
    test_support::HttpTestServer hostile;
    hostile.route(kRequestPath, c.notice(pictures.url("/icons/mossgate.png")));
    ASSERT_TRUE(hostile.start());

    const fs::path docs = dir.path() / "docs";
    FileDirs dirs{.documents = docs.string(),
                  .caches = (dir.path() / "caches").string(),
                  .temporary = (dir.path() / "tmp").string(),
                  .resource = std::string{VELMORRA_SOURCE_DIR} + "/assets"};
    PosixFiles files{{.dirs = dirs, .log = [](const std::string&) {}}};
    ImageCache images{ImageDirs{dirs.resource, docs, dirs.temporary}};
    HarnessOptions options;
    options.files = &files;
    options.images = &images;
    options.config.noticeServer = hostile.url("");
    options.makeNetwork = [&files](engine::Mailbox& mailbox) -> std::unique_ptr<engine::Network> {
        return std::make_unique<CurlNetwork>(
            mailbox, files,
            NetworkSettings{.connectTimeout = 2s, .totalTimeout = 4s, .maxBytes = kNetworkLimit, .proxy = ""});
    };
    Harness h{options};
    ASSERT_EQ(h.game().newGameNotice.requestUrl(), hostile.url(kRequestPath));

    // Game time keeps pace with the answers' real time, a frame at a time; once the menu shows,
    // on until every answer has come or timed out.
    auto frame = [&h] {
        h.step(16);
        std::this_thread::sleep_for(16ms);
    };
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (h.scene() != "ui.main_menu" && std::chrono::steady_clock::now() < giveUp) frame();
    EXPECT_EQ(h.scene(), "ui.main_menu");
    for (const auto settled = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < settled;)
        frame();
    hostile.stop();
    pictures.stop();

    for (const auto& entry : fs::directory_iterator{dir.path()})
        EXPECT_TRUE(entry.is_directory()) << entry.path() << " is outside the documents";
    EXPECT_FALSE(fs::exists("/tmp/escape.png"));
    if (fs::exists(dir.path() / "tmp"))
        for (const auto& entry : fs::recursive_directory_iterator{dir.path() / "tmp"})
            ADD_FAILURE() << entry.path() << " was written outside the documents";
    // No picture of these answers is one to keep.
    for (const auto& entry : fs::recursive_directory_iterator{docs}) {
        const std::string name = fs::relative(entry.path(), docs).string();
        EXPECT_TRUE(name.starts_with("table_") || name == "new_game_notification.json") << name << " was kept";
    }
    EXPECT_EQ(h.game().newGameNotice.badge(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, LaunchAgainstAHostileServer, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string{p.param.name}; });

}  // namespace
}  // namespace velmorra::platform
