// The new-game notice over the real network, against a server of the test's own on 127.0.0.1: a
// notice and its picture arrive and a badge can be built from them; no new game, broken JSON, a
// missing page, a slow answer and answers too large change nothing; a picture that cannot be shown
// is not kept. Whatever comes, nothing is written outside the documents folder.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.hpp"
#include "engine/json_safe.hpp"
#include "engine/mailbox.hpp"
#include "engine/manual_clock.hpp"
#include "engine/recording_audio.hpp"
#include "engine/seeded_random.hpp"
#include "game/lib/new_game_notice.hpp"
#include "game/lib/store_links.hpp"
#include "game/lib/texts.hpp"
#include "game/tables/languages.hpp"
#include "http_test_server.hpp"
#include "platform/files_posix.hpp"
#include "platform/image_cache.hpp"
#include "platform/network_curl.hpp"
#include "render_support.hpp"

namespace velmorra::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::BaseDir;
using Route = test_support::HttpTestServer::Route;

// The notice's request carries the time the game's clock gives when the module is loaded.
constexpr double kWallStart = 1.7e9;
// The query is kWallStart in whole seconds, 1.7e9 written out as 1700000000; change one and the
// other has to follow. ask() checks that they agree before it sends.
const std::string kRequestPath = "/new-game-notification.json?t=1700000000";
constexpr const char* kStored = "new_game_notification.json";
// 2,097,152 bytes, well above the oversized notice and the oversized picture that the game itself
// has to refuse, so those two pass the network and meet the game's own limits.
constexpr std::size_t kNetworkLimit = std::size_t{2} << 20;

class CountingText final : public engine::TextMeasurer {
public:
    engine::Size measure(const std::string& text, const engine::TextStyle& style) override {
        // No font is needed and the result is repeatable. The width counts bytes, not characters:
        // eight ASCII letters at size 20 measure 80 by 24.
        return {static_cast<double>(text.size()) * style.size * 0.5, style.size * 1.2};
    }
};

// A system that shows nothing: questions get fixed replies, while opened addresses and log lines
// are kept for the tests, which also use the log to tell when the game has reached a given point.
class QuietSystem final : public engine::System {
public:
    std::string platformName() const override { return "test"; }
    std::string platformVersion() const override { return "1"; }
    std::string model() const override { return "test"; }
    std::string interfaceLanguage() const override { return "en"; }
    std::string locale() const override { return "en-GB"; }
    void alert(const std::string&, const std::string&, const std::vector<std::string>&,
               std::function<void(int)> done) override {
        // Answers with 1 inside the call itself. The check is needed because calling an empty
        // std::function throws.
        if (done) done(1);
    }
    void openTextField(engine::Box, std::function<void(const std::string&)>) override {}
    void closeTextField() override {}
    std::string textFieldText() const override { return {}; }
    bool openUrl(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
    bool share(const std::string&) override { return false; }
    void setFullScreen(bool) override {}
    bool isFullScreen() const override { return false; }
    void log(const std::string& line) override { logged.push_back(line); }
    void quit() override {}

    // A substring match over the whole log, which is not cleared during a test: a message with
    // details after "Error downloading image:" counts, and so does one logged long before.
    [[nodiscard]] bool loggedContaining(const std::string& part) const {
        for (const auto& l : logged)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> urls;
    std::vector<std::string> logged;
};

std::string bytesOf(const fs::path& file) {
    std::ifstream in{file, std::ios::binary};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every file under a folder, as paths relative to it.
std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> out;
    // The iterator would throw on a missing folder, so that case is answered first, with an empty
    // set. Folders themselves are left out of the result.
    if (!fs::exists(root)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) out.insert(fs::relative(entry.path(), root).string());
    return out;
}

// A small engine over the real files, pictures and network, on a clock that moves only as told.
class NoticeOverTheNetwork : public ::testing::Test {
protected:
    void SetUp() override {
        // Some tests put files into docs before ask() runs, and an ofstream does not create
        // folders.
        fs::create_directories(docs());
        fs::create_directories(dir.path() / "res");
        fs::create_directories(dir.path() / "tmp");
        // A real 64 by 64 picture for the server to hand out.
        testing::writePng(dir.path() / "made" / "icon.png", 64, 64, testing::kBlue);
        png = bytesOf(dir.path() / "made" / "icon.png");
        fs::remove_all(dir.path() / "made");
    }
    void TearDown() override {
        // Taken down from the user to the used: the notice works on the engine, the engine on the
        // network, and the network talks to the servers. The pointers are still null if ask()
        // never ran, and reset() takes that.
        notice.reset();
        engine.reset();
        network.reset();
        server.stop();
        pictures.stop();
    }

    // The server of the pictures: another port on the notice server's host.
    void servePictures(std::map<std::string, Route> routes) {
        // The notice names its picture by full address, so the tests that write one with
        // pictures.url() call this before ask(), when the picture server is already up.
        for (auto& [path, route] : routes) pictures.route(path, std::move(route));
        ASSERT_TRUE(pictures.start());
    }
    // Starts the notice server with its routes and the game's side, and sends the request.
    void ask(std::map<std::string, Route> routes, std::chrono::milliseconds timeout = 20s) {
        for (auto& [path, route] : routes) server.route(path, std::move(route));
        ASSERT_TRUE(server.start());
        files = std::make_unique<PosixFiles>(FilesSettings{
            .dirs = {.documents = docs().string(),
                     .caches = (dir.path() / "caches").string(),
                     .temporary = (dir.path() / "tmp").string(),
                     .resource = (dir.path() / "res").string()}});
        images = std::make_unique<ImageCache>(ImageDirs{dir.path() / "res", docs(), dir.path() / "tmp"});
        network = std::make_unique<CurlNetwork>(
            mailbox, *files, NetworkSettings{.connectTimeout = 5s, .totalTimeout = timeout, .maxBytes = kNetworkLimit,
                                             .proxy = std::string{}});
        engine = std::make_unique<engine::Engine>(
            engine::Ports{clock, random, text, *images, *files, *network, system, audio, mailbox});
        // The server has to be running before its port can go into config, and config has to be
        // filled before the objects below are built from it, above all the notice, whose request
        // must lead to this server.
        config.noticeServer = "http://127.0.0.1:" + std::to_string(server.port());
        languages = std::make_unique<game::Languages>(*files, config);
        texts = std::make_unique<game::Texts>(*languages, [] { return std::string{"english"}; });
        links = std::make_unique<game::StoreLinks>(config, system);
        notice = std::make_unique<game::NewGameNotice>(*engine, config, *texts, "GeorgiaBold", *links);
        // Registered before the request goes out, so that no end of a download can be missed.
        engine->stage.addEventListener(game::NewGameNotice::kDownloadedEvent,
                                       [this](const engine::AppEvent&) { ++downloadsEnded; });
        // The server knows the notice by this path and query; a mismatch would bring a 404, and
        // the cases that expect a failed fetch would then pass for the wrong reason.
        ASSERT_EQ(notice->requestUrl(), server.url(kRequestPath));
        notice->getServerVariableAndImage();
    }

    // Runs the game's loop until the console says `line` (a generous while at most, so that a
    // bug fails rather than hangs). Only the answers' arrival waits on real time.
    bool runUntilLogged(const std::string& line) {
        auto giveUp = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < giveUp) {
            // Answers reach the notice only through update(), so the loop cannot merely sleep. The
            // game's clock stands still meanwhile, which is why the limit is taken from the steady
            // clock. As the log is read after a whole update, whatever the game does in that
            // update after writing the line is also done on return.
            engine->update();
            if (system.loggedContaining(line)) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    [[nodiscard]] fs::path docs() const { return dir.path() / "docs"; }
    [[nodiscard]] std::optional<nlohmann::json> stored() const {
        // An absent file is told apart from one with content. The content is parsed, so comparing
        // it with an answer ignores spacing and the order of keys.
        if (!fs::exists(docs() / kStored)) return std::nullopt;
        return engine::parseJsonObject(bytesOf(docs() / kStored));
    }
    void expectNothingOutsideTheDocuments() {
        EXPECT_TRUE(filesUnder(dir.path() / "res").empty());
        EXPECT_TRUE(filesUnder(dir.path() / "tmp").empty());
        // A name such as ../escape.png, taken from docs, would land right in this folder, where
        // nothing but folders belongs.
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_TRUE(entry.is_directory()) << entry.path();
    }
    // The picture's name and its address are independent: one served as /icons/mossgate.png is
    // still stored as icon.png.
    nlohmann::json newGame(const std::string& pictureUrl, const std::string& name = "icon.png") const {
        return {{"newGameAvailable", true}, {"imageFileName", name}, {"imageURL", pictureUrl},
                {"gameTitle", "Mossgate"},  {"androidAppID", "com.lanternbay.mossgate"}};
    }

    testing::TempDir dir;
    std::string png;
    test_support::HttpTestServer pictures;
    test_support::HttpTestServer server;
    engine::ManualClock clock{0, kWallStart};
    engine::SeededRandom random{1};
    CountingText text;
    engine::Mailbox mailbox;
    QuietSystem system;
    engine::RecordingAudio audio;
    game::BuildConfig config;
    // The pointers from here on are filled by ask(), once the test has given its routes and
    // timeout; before that they are null.
    std::unique_ptr<PosixFiles> files;
    std::unique_ptr<ImageCache> images;
    std::unique_ptr<CurlNetwork> network;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<game::Languages> languages;
    std::unique_ptr<game::Texts> texts;
    std::unique_ptr<game::StoreLinks> links;
    std::unique_ptr<game::NewGameNotice> notice;
    int downloadsEnded = 0;
};

TEST_F(NoticeOverTheNetwork, ANoticeAndItsPictureArriveAndTheBadgeIsBuiltFromThem) {
    servePictures({{"/icons/mossgate.png", Route{200, png, {{"Content-Type", "image/png"}}, true, {}}}});
    nlohmann::json answer = newGame(pictures.url("/icons/mossgate.png"));
    ask({{kRequestPath, Route{200, engine::dumpJson(answer), {}, true, {}}}});
    ASSERT_TRUE(runUntilLogged("Image download complete."));
    EXPECT_EQ(stored(), answer);
    EXPECT_EQ(bytesOf(docs() / "icon.png"), png);
    EXPECT_FALSE(notice->downloadingNewGameImage());
    EXPECT_EQ(downloadsEnded, 1);
    EXPECT_EQ(filesUnder(docs()), (std::set<std::string>{kStored, "icon.png"}));
    expectNothingOutsideTheDocuments();

    // The main menu's badge, from what arrived: the real picture decodes, and it opens the game.
    auto parent = std::make_shared<engine::Group>();
    engine->stage.root().insert(parent);
    ASSERT_TRUE(notice->loadNewGameNotification(*parent, 894, 638, 5));
    // 64 is the width of the picture that was served, so the badge comes from the downloaded file,
    // decoded.
    EXPECT_EQ(notice->badgePicture()->width, 64);
    notice->animateIn();
    // The clock stands still until told, so the entry animation gets its time here and takes
    // effect in the update. The badge's bounds are read only after that, so the touch meets it
    // where it has come to.
    clock.advance(1500);
    engine->update();
    auto at = notice->badgePicture()->stageBounds().centre();
    engine->stage.touch(engine::TouchEvent::Phase::Began, 0, at, engine->now());
    EXPECT_EQ(system.urls, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.lanternbay.mossgate"});
    notice->remove();
}

TEST_F(NoticeOverTheNetwork, APictureAlreadyThereIsNotFetchedAgain) {
    servePictures({{"/icon.png", Route{200, png, {}, true, {}}}});
    std::ofstream{docs() / "icon.png", std::ios::binary} << png;
    ask({{kRequestPath, Route{200, engine::dumpJson(newGame(pictures.url("/icon.png"))), {}, true, {}}}});
    ASSERT_TRUE(runUntilLogged("Image already exists."));
    EXPECT_TRUE(pictures.requests().empty());
    EXPECT_EQ(downloadsEnded, 0);
}

// What the server may answer that is no notice: the stored one stays as it was, nothing else is
// fetched, and the launch screen is not held.
struct NoNoticeCase {
    const char* name;
    Route answer;
    // The text also tells the ways out apart: "Error fetching" for a fetch that failed, "No data
    // decoded" for an answer that arrived but could not be used, "refused" for a notice that was
    // read but not accepted.
    const char* console;
    bool withinLimit = true;   // the network's limit; else the body is replaced by one beyond it
};
void PrintTo(const NoNoticeCase& c, std::ostream* os) { *os << c.name; }

class NoNoticeOverTheNetwork : public NoticeOverTheNetwork, public ::testing::WithParamInterface<NoNoticeCase> {};

TEST_P(NoNoticeOverTheNetwork, LeavesEverythingAsItWas) {
    const auto& c = GetParam();
    servePictures({{"/icon.png", Route{200, png, {}, true, {}}}});
    // This notice is still marked as available, so replacing it, clearing its flag or merely
    // writing it out anew would show in the comparison of bytes.
    const std::string before = R"({"newGameAvailable":true,"imageFileName":"old.png","gameTitle":"Old"})";
    std::ofstream{docs() / kStored, std::ios::binary} << before;
    Route answer = c.answer;
    // 2,097,153 spaces and "{}" come to 2,097,155 bytes. Leading spaces are legal JSON, so it is
    // the size and not broken syntax that makes this answer fail.
    if (!c.withinLimit) answer.body = std::string(kNetworkLimit + 1, ' ') + "{}";
    std::map<std::string, Route> routes;
    if (answer.status != 404) routes[kRequestPath] = answer;
    // With 1500ms the "slow" answer, held back for 10s, times out early enough for its message to
    // come well within the 30s of runUntilLogged.
    ask(std::move(routes), 1500ms);
    ASSERT_TRUE(runUntilLogged(c.console));
    EXPECT_EQ(bytesOf(docs() / kStored), before);
    EXPECT_EQ(filesUnder(docs()), std::set<std::string>{kStored});
    EXPECT_TRUE(pictures.requests().empty());
    EXPECT_FALSE(notice->downloadingNewGameImage());
    expectNothingOutsideTheDocuments();
}

// The 500 carries JSON that would announce a game, so its status alone must stop it. The padded
// notice is whole JSON with 102,400 letters in it, far below the network's limit, so the game has
// to turn it down itself. The last two are complete notices except for a file name that leaves the
// folder and a picture address on another host.
INSTANTIATE_TEST_SUITE_P(
    Answers, NoNoticeOverTheNetwork,
    ::testing::Values(
        NoNoticeCase{"brokenJson", Route{200, R"({"newGameAvailable": true, "imageFileName": "icon.)", {}, true, {}},
                     "No data decoded from json."},
        NoNoticeCase{"notFound", Route{404, "", {}, true, {}}, "Error fetching variable and/or URL:"},
        NoNoticeCase{"serverError", Route{500, R"({"newGameAvailable": true})", {}, true, {}},
                     "Error fetching variable and/or URL:"},
        // Longer than the network waits: it gives up, and the game with it.
        NoNoticeCase{"slow", Route{200, R"({"newGameAvailable": false})", {}, true, 10s},
                     "Error fetching variable and/or URL:"},
        // Beyond what the network takes, and beyond what the game stores.
        NoNoticeCase{"largerThanTheNetworkTakes", Route{200, "", {}, false, {}}, "Error fetching variable and/or URL:",
                     false},
        NoNoticeCase{"largerThanANotice",
                     Route{200, R"({"newGameAvailable": true, "padding": ")" + std::string(100 << 10, 'x') + "\"}",
                           {}, true, {}},
                     "No data decoded from json."},
        NoNoticeCase{"aNameThatClimbsOut",
                     Route{200,
                           R"({"newGameAvailable": true, "imageFileName": "../escape.png", "imageURL": "http://127.0.0.1/icon.png",
                               "gameTitle": "Mossgate", "androidAppID": "com.lanternbay.mossgate"})",
                           {}, true, {}},
                     "refused"},
        NoNoticeCase{"aPictureFromElsewhere",
                     Route{200,
                           R"({"newGameAvailable": true, "imageFileName": "icon.png", "imageURL": "http://192.0.2.1/icon.png",
                               "gameTitle": "Mossgate", "androidAppID": "com.lanternbay.mossgate"})",
                           {}, true, {}},
                     "refused"}),
    [](const ::testing::TestParamInfo<NoNoticeCase>& i) { return std::string{i.param.name}; });

TEST_F(NoticeOverTheNetwork, NoNewGameMarksTheStoredNoticeAndKeepsThePicture) {
    servePictures({});
    // The stored notice and its picture stand for an earlier start; the answer below carries
    // nothing but the flag, and the picture must outlive it.
    std::ofstream{docs() / kStored, std::ios::binary} << engine::dumpJson(newGame("https://cdn.example/icon.png"));
    std::ofstream{docs() / "icon.png", std::ios::binary} << png;
    ask({{kRequestPath, Route{200, R"({"newGameAvailable": false})", {}, true, {}}}});
    ASSERT_TRUE(runUntilLogged("Variable indicates no image should be shown."));
    ASSERT_TRUE(stored());
    EXPECT_EQ((*stored())["newGameAvailable"], false);
    EXPECT_EQ(bytesOf(docs() / "icon.png"), png);
}

// The notice is sound but its picture is not: nothing of it is kept, the launch screen hears the
// download has ended, and the next start tries again.
struct BadPictureCase {
    const char* name;
    Route picture;
    const char* console;
};
void PrintTo(const BadPictureCase& c, std::ostream* os) { *os << c.name; }

class BadPictureOverTheNetwork : public NoticeOverTheNetwork, public ::testing::WithParamInterface<BadPictureCase> {};

TEST_P(BadPictureOverTheNetwork, IsNotKept) {
    const auto& c = GetParam();
    Route picture = c.picture;
    // The table cannot hold the picture, which each test makes in SetUp, so a body of "PNG" is
    // replaced here with the real bytes. Thus notFound and slow fail by status and by delay, not
    // because the picture is poor.
    if (picture.body == "PNG") picture.body = png;
    servePictures({{"/icon.png", picture}});
    nlohmann::json answer = newGame(pictures.url("/icon.png"));
    ask({{kRequestPath, Route{200, engine::dumpJson(answer), {}, true, {}}}}, 1500ms);
    ASSERT_TRUE(runUntilLogged(c.console));
    // The notice itself stays in docs although its picture does not, so the set of files below
    // holds kStored alone.
    EXPECT_EQ(stored(), answer);
    EXPECT_FALSE(fs::exists(docs() / "icon.png"));
    EXPECT_EQ(filesUnder(docs()), std::set<std::string>{kStored});
    EXPECT_FALSE(notice->downloadingNewGameImage());
    // The event comes once for a failed download too; a listener that waits for the end of it
    // would otherwise wait on.
    EXPECT_EQ(downloadsEnded, 1);
    auto parent = std::make_shared<engine::Group>();
    // The stored notice says that a game is available, yet without its picture there is no badge,
    // and the caller learns this from the false.
    EXPECT_FALSE(notice->loadNewGameNotification(*parent, 0, 0, 5));
    expectNothingOutsideTheDocuments();
}

// The eight bytes with which a PNG file starts. Bodies that begin with them look like a picture at
// first, so they have to fail by decoding or by size.
const std::string kPngMagic{"\x89PNG\r\n\x1a\n", 8};

// The console text shows where a picture failed: "Error downloading image:" when the fetch did not
// succeed, "removed" when a body arrived with 200 and was then rejected. largerThanAPicture has 8
// + 1,048,586 = 1,048,594 bytes, about half of what the network takes, so that limit is the game's
// own.
INSTANTIATE_TEST_SUITE_P(
    Pictures, BadPictureOverTheNetwork,
    ::testing::Values(
        BadPictureCase{"notFound", Route{404, "PNG", {}, true, {}}, "Error downloading image:"},
        BadPictureCase{"slow", Route{200, "PNG", {}, true, 10s}, "Error downloading image:"},
        BadPictureCase{"anErrorPage", Route{200, "<html>gone</html>", {}, true, {}}, "removed"},
        BadPictureCase{"undecodable", Route{200, kPngMagic + std::string(500, 'z'), {}, true, {}}, "removed"},
        BadPictureCase{"largerThanAPicture", Route{200, kPngMagic + std::string((1 << 20) + 10, 'z'), {}, true, {}},
                       "removed"},
        BadPictureCase{"redirectedToALocalFile", Route{302, "", {{"Location", "file:///etc/passwd"}}, true, {}},
                       "Error downloading image:"}),
    [](const ::testing::TestParamInfo<BadPictureCase>& i) { return std::string{i.param.name}; });

}  // namespace
}  // namespace velmorra::platform
