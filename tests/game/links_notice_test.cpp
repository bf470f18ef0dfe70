// The new-game notice on a whole game in memory: what an answer of the maker's server changes (the
// stored notice, the picture's download), what a broken or hostile answer changes (nothing), which
// pictures are kept, and the badge the main menu builds from the stored notice.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/json_safe.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using engine::BaseDir;
using engine::Millis;
using testing::Harness;
using testing::HarnessOptions;
using nlohmann::json;

constexpr const char* kRequest = "new-game-notification.json";
constexpr const char* kStored = "new_game_notification.json";
constexpr const char* kPicture = "mossgate_icon.png";

const std::string kPng = std::string{"\x89PNG\r\n\x1a\n", 8} + "pixels";
const std::string kJpeg = std::string{"\xFF\xD8\xFF\xE0", 4} + "pixels";

engine::HttpAnswer answer(std::string body) {
    engine::HttpAnswer a;
    a.ok = true;
    a.status = 200;
    a.body = std::move(body);
    return a;
}

// A notice the game takes, with one value changed or taken away.
json notice(const std::string& key = "", std::optional<json> value = std::nullopt) {
    json n = {{"newGameAvailable", true},
              {"imageFileName", kPicture},
              {"imageURL", "https://games.example/icons/mossgate.png"},
              {"gameTitle", "Mossgate"},
              {"macOSAppID", "1482651001"},
              {"iOSAppID", 1482651002},
              {"androidAppID", "com.lanternbay.mossgate"},
              {"steamAppID", 1920401},
              {"notRead", {{"kept", true}}}};
    if (!key.empty()) {
        if (value)
            n[key] = *value;
        else
            n.erase(key);
    }
    return n;
}

std::optional<json> stored(const Harness& h) {
    auto text = h.files.text(kStored);
    if (!text) return std::nullopt;
    return engine::parseJsonObject(*text);
}

// A game on the launch screen whose request has been answered (or not), for the store build given.
struct Launched {
    explicit Launched(std::optional<std::string> body, int store = 2, std::function<void(Harness&)> before = {})
        : h{options(std::move(body), store)} {
        if (before) before(h);
        h.start();
        h.settle();
    }
    static HarnessOptions options(std::optional<std::string> body, int store) {
        HarnessOptions o{.frame = 1, .start = false};
        o.config.publishForAppStore = store;
        if (body) o.answers[kRequest] = answer(*body);
        return o;
    }
    NewGameNotice& notice() { return h.game().newGameNotice; }
    Harness h;
};

// ---------------------------------------------------------------- what an answer changes

struct FetchCase {
    const char* name;
    std::optional<std::string> body;            // none: offline
    std::optional<json> storedBefore;
    bool pictureOnDisk = false;
    std::optional<std::string> download;        // the address fetched, if any
    std::optional<json> storedAfter;            // none: as it was before
    const char* console = "";
};
void PrintTo(const FetchCase& c, std::ostream* os) { *os << c.name; }

class NoticeFetchTest : public ::testing::TestWithParam<FetchCase> {};

TEST_P(NoticeFetchTest, StoresDownloadsOrLeavesAllAsItWas) {
    const auto& c = GetParam();
    Launched run{c.body, 2, [&](Harness& h) {
                if (c.storedBefore) h.files.put(kStored, engine::dumpJson(*c.storedBefore));
                if (c.pictureOnDisk) h.files.put(kPicture, kPng);
            }};
    auto& h = run.h;
    ASSERT_EQ(h.network().gets.size(), 1u);
    if (c.download) {
        ASSERT_EQ(h.network().downloads.size(), 1u);
        EXPECT_EQ(h.network().downloads[0].url, *c.download);
        EXPECT_EQ(h.network().downloads[0].fileName, kPicture);
        EXPECT_TRUE(run.notice().downloadingNewGameImage());
    } else {
        EXPECT_TRUE(h.network().downloads.empty());
        EXPECT_FALSE(run.notice().downloadingNewGameImage());
    }
    EXPECT_EQ(stored(h), c.storedAfter ? c.storedAfter : c.storedBefore);
    EXPECT_TRUE(h.system().loggedContaining(c.console)) << c.console;
    // The picture already there is never written over, and nothing goes outside the documents.
    if (c.pictureOnDisk) {
        EXPECT_EQ(h.files.text(kPicture), kPng);
    }
    for (const auto& written : h.files.writeLog) EXPECT_TRUE(written.starts_with("doc:")) << written;
    EXPECT_FALSE(h.system().loggedContaining("unhandled error"));
}

const json kOld = notice("gameTitle", "Old title");
json oldWith(bool available) {
    json n = kOld;
    n["newGameAvailable"] = available;
    return n;
}
std::string padded(std::size_t bytes) {
    json n = notice();
    n["padding"] = std::string(bytes, 'x');
    return engine::dumpJson(n);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NoticeFetchTest,
    ::testing::Values(
        FetchCase{"aNewGame", engine::dumpJson(notice()), std::nullopt, false,
                  "https://games.example/icons/mossgate.png", notice(), "image downloading: https://games.example"},
        // A newer announcement with another picture replaces the stored one.
        FetchCase{"aNewGameReplacesTheStoredOne", engine::dumpJson(notice()), oldWith(true), false,
                  "https://games.example/icons/mossgate.png", notice()},
        // The same picture name: the stored notice keeps its title and ids, available again.
        FetchCase{"aNewGameWhosePictureIsThere", engine::dumpJson(notice()), oldWith(false), true, std::nullopt,
                  oldWith(true), "Image already exists."},
        FetchCase{"aNewGameWhosePictureIsThereAlreadyAvailable", engine::dumpJson(notice()), oldWith(true), true,
                  std::nullopt, std::nullopt, "Image already exists."},
        FetchCase{"noNewGame", R"({"newGameAvailable": false})", oldWith(true), true, std::nullopt, oldWith(false),
                  "Variable indicates no image should be shown."},
        FetchCase{"noNewGameAndNothingStored", R"({"newGameAvailable": false})", std::nullopt, false, std::nullopt,
                  std::nullopt, "Variable indicates no image should be shown."},
        FetchCase{"onlyATrueBooleanIsTrue", R"({"newGameAvailable": "yes", "imageFileName": 7})", oldWith(true), false,
                  std::nullopt, oldWith(false)},
        FetchCase{"offline", std::nullopt, oldWith(true), true, std::nullopt, std::nullopt,
                  "Error fetching variable and/or URL:"},
        FetchCase{"emptyBody", "", oldWith(true), false, std::nullopt, std::nullopt,
                  "Error fetching variable and/or URL:"},
        FetchCase{"brokenJson", R"({"newGameAvailable": true, "imageFileName": )", oldWith(true), false,
                  std::nullopt, std::nullopt, "No data decoded from json."},
        FetchCase{"notAnObject", "[true]", oldWith(true), false, std::nullopt, std::nullopt,
                  "No data decoded from json."},
        FetchCase{"htmlErrorPage", "<html>502</html>", std::nullopt, false, std::nullopt, std::nullopt,
                  "No data decoded from json."},
        FetchCase{"justUnderTheSizeLimit", padded(60 << 10), std::nullopt, false,
                  "https://games.example/icons/mossgate.png", engine::parseJsonObject(padded(60 << 10))},
        FetchCase{"overTheSizeLimit", padded(64 << 10), oldWith(true), false, std::nullopt, std::nullopt,
                  "No data decoded from json."},
        // Refused whole: nothing stored, nothing fetched.
        FetchCase{"aNameThatClimbsOut", engine::dumpJson(notice("imageFileName", "../table_settings.png")),
                  oldWith(true), false, std::nullopt, std::nullopt, "refused"},
        FetchCase{"aNameWithAFolder", engine::dumpJson(notice("imageFileName", "icons/mossgate.png")), std::nullopt,
                  false, std::nullopt, std::nullopt, "refused"},
        FetchCase{"aNameOfNoPicture", engine::dumpJson(notice("imageFileName", "table_settings.json")), std::nullopt,
                  false, std::nullopt, std::nullopt, "refused"},
        FetchCase{"noName", engine::dumpJson(notice("imageFileName")), std::nullopt, false, std::nullopt,
                  std::nullopt, "refused"},
        FetchCase{"aPlainHttpPictureElsewhere",
                  engine::dumpJson(notice("imageURL", "http://games.example/icons/mossgate.png")), std::nullopt, false,
                  std::nullopt, std::nullopt, "refused"},
        FetchCase{"aLocalFile", engine::dumpJson(notice("imageURL", "file:///etc/passwd")), std::nullopt, false,
                  std::nullopt, std::nullopt, "refused"},
        FetchCase{"noTitle", engine::dumpJson(notice("gameTitle")), std::nullopt, false, std::nullopt, std::nullopt,
                  "refused"},
        FetchCase{"aTitleTooLong", engine::dumpJson(notice("gameTitle", std::string(101, 'M'))), std::nullopt, false,
                  std::nullopt, std::nullopt, "refused"},
        FetchCase{"noIdForThisStore", engine::dumpJson(notice("androidAppID")), std::nullopt, false, std::nullopt,
                  std::nullopt, "refused"},
        FetchCase{"anIdThatIsALink",
                  engine::dumpJson(notice("androidAppID", "com.a.b&id=evil")), std::nullopt, false, std::nullopt,
                  std::nullopt, "refused"}),
    [](const ::testing::TestParamInfo<FetchCase>& i) { return std::string{i.param.name}; });

TEST(NoticeFetchTest, TheRequestCarriesTheTimeTakenOnceAtStart) {
    HarnessOptions options{.start = false};
    options.config.noticeServer = "https://news.example";
    Harness h{options};
    h.clock().advance(5000);
    h.start();
    ASSERT_EQ(h.network().gets.size(), 1u);
    EXPECT_TRUE(h.network().gets[0].starts_with("https://news.example/new-game-notification.json?t="));
    EXPECT_EQ(h.network().gets[0], h.game().newGameNotice.requestUrl());
    // Once a run, however often the launch screen is built.
    h.goTo("app.launch");
    EXPECT_EQ(h.network().gets.size(), 1u);
}

TEST(NoticeFetchTest, AHostileNoticeDoesNotHoldTheLaunchScreen) {
    Launched run{engine::dumpJson(notice("imageFileName", "/etc/cron.d/evil.png"))};
    EXPECT_FALSE(run.notice().downloadingNewGameImage());
    run.h.stepTo(3150);
    EXPECT_EQ(run.h.scene(), "ui.main_menu");
}

// ---------------------------------------------------------------- the checks themselves

TEST(NoticeChecksTest, OnlyAPlainPictureNameIsTaken) {
    const std::pair<const char*, bool> names[] = {
        {"mossgate.png", true},
        {"Mossgate_Icon-2.JPG", true},
        {"mossgate.jpeg", true},
        {"a.png", true},
        {"", false},
        {".png", false},
        {".hidden.png", false},
        {"../mossgate.png", false},
        {"icons/mossgate.png", false},
        {"icons\\mossgate.png", false},
        {"/tmp/mossgate.png", false},
        {"mossgate..png", false},
        {"mossgate.gif", false},
        {"mossgate.png.exe", false},
        {"mossgate", false},
        {"moss gate.png", false},
        {"mossgate.png\n", false},
        {"C:mossgate.png", false},
        {"mössgate.png", false},
    };
    for (const auto& [name, taken] : names) EXPECT_EQ(NewGameNotice::isPictureFileName(name), taken) << name;
    EXPECT_TRUE(NewGameNotice::isPictureFileName(std::string(60, 'a') + ".png"));
    EXPECT_FALSE(NewGameNotice::isPictureFileName(std::string(61, 'a') + ".png"));
}

TEST(NoticeChecksTest, APictureComesFromASecureAddressOrTheNoticeServerItself) {
    HarnessOptions options;
    options.config.noticeServer = "http://127.0.0.1:8080";
    Harness h{options};
    const auto& n = h.game().newGameNotice;
    const std::pair<const char*, bool> urls[] = {
        {"https://cdn.example/icons/mossgate.png", true},
        {"HTTPS://CDN.EXAMPLE/icon.png", true},
        {"https://cdn.example:8443/icon.png", true},
        {"https://cdn.example", true},
        {"http://127.0.0.1:8080/icon.png", true},
        {"http://127.0.0.1:8080", true},
        {"http://127.0.0.1:8081/icon.png", true},    // the same host on another port
        {"http://127.0.0.1/icon.png", true},
        {"http://127.0.0.2:8080/icon.png", false},
        {"http://localhost:8080/icon.png", false},
        {"http://cdn.example/icon.png", false},
        {"ftp://cdn.example/icon.png", false},
        {"file:///etc/passwd", false},
        {"https://user@cdn.example/icon.png", false},
        {"https://127.0.0.1:8080@cdn.example/icon.png", false},
        {"http://127.0.0.1:8080@cdn.example/icon.png", false},
        {"https:///icon.png", false},
        {"https://cdn.example/icon 2.png", false},
        {"https://cdn.example/icon.png\r\nX: y", false},
        {"https://cdn.example\\icon.png", false},
        {"//cdn.example/icon.png", false},
        {"", false},
    };
    for (const auto& [url, taken] : urls) EXPECT_EQ(n.isPictureUrl(url), taken) << url;
    EXPECT_TRUE(n.isPictureUrl("https://cdn.example/" + std::string(2000, 'a')));
    EXPECT_FALSE(n.isPictureUrl("https://cdn.example/" + std::string(2100, 'a')));
}

TEST(NoticeChecksTest, APictureIsAPngOrJpegAsItsNameSaysWithinTheLimit) {
    EXPECT_TRUE(NewGameNotice::isPictureOfItsName("a.png", kPng));
    EXPECT_TRUE(NewGameNotice::isPictureOfItsName("a.PNG", kPng));
    EXPECT_TRUE(NewGameNotice::isPictureOfItsName("a.jpg", kJpeg));
    EXPECT_TRUE(NewGameNotice::isPictureOfItsName("a.jpeg", kJpeg));
    EXPECT_FALSE(NewGameNotice::isPictureOfItsName("a.jpg", kPng));
    EXPECT_FALSE(NewGameNotice::isPictureOfItsName("a.png", kJpeg));
    EXPECT_FALSE(NewGameNotice::isPictureOfItsName("a.png", "PNG"));
    EXPECT_FALSE(NewGameNotice::isPictureOfItsName("a.png", "<html>not found</html>"));
    EXPECT_FALSE(NewGameNotice::isPictureOfItsName("a.png", ""));
    EXPECT_FALSE(NewGameNotice::isPictureOfItsName("a.gif", "GIF89a"));
    std::string largest = kPng + std::string(NewGameNotice::kLargestPicture - kPng.size(), '\0');
    EXPECT_TRUE(NewGameNotice::isPictureOfItsName("a.png", largest));
    EXPECT_FALSE(NewGameNotice::isPictureOfItsName("a.png", largest + "x"));
}

// ---------------------------------------------------------------- the download

struct DownloadCase {
    const char* name;
    bool ok;
    std::string bytes;                 // what arrived
    bool decodes = true;
    engine::Size size{200, 200};
    bool kept;
};
void PrintTo(const DownloadCase& c, std::ostream* os) { *os << c.name; }

class NoticeDownloadTest : public ::testing::TestWithParam<DownloadCase> {};

TEST_P(NoticeDownloadTest, KeepsOnlyAPictureItCanShowAndEndsEitherWay) {
    const auto& c = GetParam();
    Launched run{engine::dumpJson(notice())};
    auto& h = run.h;
    h.images().sizes[kPicture] = c.size;
    if (!c.decodes) h.images().undecodable.insert(kPicture);
    int ended = 0;
    h.engine().stage.addEventListener(NewGameNotice::kDownloadedEvent, [&](const engine::AppEvent&) { ++ended; });
    ASSERT_TRUE(run.notice().downloadingNewGameImage());
    ASSERT_TRUE(h.network().finishDownload(c.ok));
    if (c.ok) h.files.put(kPicture, c.bytes);
    h.settle();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(run.notice().downloadingNewGameImage());
    EXPECT_EQ(h.files.has(kPicture), c.kept);
    // The stored notice stays; without its picture no badge is built, and the next start fetches it again.
    EXPECT_EQ(stored(h), notice());
    h.goTo("ui.main_menu");
    EXPECT_EQ(run.notice().badge() != nullptr, c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, NoticeDownloadTest,
    ::testing::Values(DownloadCase{"aPng", true, kPng, true, {200, 200}, true},
                      DownloadCase{"failed", false, "", true, {200, 200}, false},
                      DownloadCase{"notAPicture", true, "<html>oops</html>", true, {200, 200}, false},
                      DownloadCase{"aJpegUnderAPngName", true, kJpeg, true, {200, 200}, false},
                      DownloadCase{"undecodable", true, kPng, false, {200, 200}, false},
                      DownloadCase{"tooLarge", true, kPng + std::string(1 << 20, 'x'), true, {200, 200}, false},
                      DownloadCase{"tooManyPixels", true, kPng, true, {4096, 16}, false},
                      DownloadCase{"asLargeAsAllowed", true, kPng, true, {2048, 2048}, true}),
    [](const ::testing::TestParamInfo<DownloadCase>& i) { return std::string{i.param.name}; });

// ---------------------------------------------------------------- the badge on the main menu

// A game whose stored notice and picture are already there, on the main menu (the request goes
// unanswered).
struct Menu {
    explicit Menu(std::optional<json> storedNotice, int store = 2, bool desktop = false,
                  std::string picture = kPng)
        : h{options(store, desktop)} {
        if (storedNotice) h.files.put(kStored, engine::dumpJson(*storedNotice));
        if (!picture.empty()) h.files.put(kPicture, std::move(picture));
        h.start();
        h.settle();
        h.goTo("ui.main_menu");
    }
    static HarnessOptions options(int store, bool desktop) {
        HarnessOptions o{.frame = 1, .start = false};
        o.config.publishForAppStore = store;
        o.config.publishOnDesktop = desktop;
        return o;
    }
    NewGameNotice& notice() { return h.game().newGameNotice; }
    Harness h;
};

TEST(NoticeBadgeTest, StandsTiltedInTheLowerRightCornerInItsOrder) {
    Menu m{notice()};
    engine::Group* badge = m.notice().badge();
    ASSERT_NE(badge, nullptr);
    auto& stage = m.h.engine().stage;
    EXPECT_EQ(badge->parent(), &m.h.engine().scenes.current()->view());
    EXPECT_DOUBLE_EQ(badge->x, stage.screenRight() - 130);
    EXPECT_DOUBLE_EQ(badge->y, stage.screenBottom() - 130);
    EXPECT_DOUBLE_EQ(badge->rotation, 5);
    const auto& parts = badge->children();
    ASSERT_EQ(parts.size(), 6u);
    auto image = [&](std::size_t i) { return std::static_pointer_cast<engine::Image>(parts[i]); };
    EXPECT_EQ(image(0)->path, NewGameNotice::kGlowPicture);
    EXPECT_DOUBLE_EQ(image(0)->xScale, 1.3);
    EXPECT_EQ(image(1)->path, NewGameNotice::kSpinnerPicture);
    EXPECT_DOUBLE_EQ(image(1)->xScale, 0.32);
    EXPECT_DOUBLE_EQ(image(1)->alpha, 0.5);
    auto tile = std::static_pointer_cast<engine::RectShape>(parts[2]);
    EXPECT_EQ(tile->kind(), engine::NodeKind::Rect);
    EXPECT_DOUBLE_EQ(tile->width, 104);
    EXPECT_DOUBLE_EQ(tile->cornerRadius, 23);
    EXPECT_EQ(image(3)->path, kPicture);
    EXPECT_EQ(image(3)->baseDir, BaseDir::Documents);
    // 200 by 100 at half its size fits the tile.
    EXPECT_DOUBLE_EQ(image(3)->xScale, 0.5);
    auto heading = std::static_pointer_cast<engine::Text>(parts[4]);
    EXPECT_EQ(heading->text(), "New game!");
    EXPECT_DOUBLE_EQ(heading->y, -72);
    EXPECT_DOUBLE_EQ(heading->style().size, 28);
    auto title = std::static_pointer_cast<engine::Text>(parts[5]);
    EXPECT_EQ(title->text(), "Mossgate");
    EXPECT_DOUBLE_EQ(title->y, 56);
    EXPECT_DOUBLE_EQ(title->anchorY, 0);
}

TEST(NoticeBadgeTest, ATitleShowsWithoutDirectionMarksAndIsCutToTwoLines) {
    for (const char* title : {"\u202EMossgate", "Moss\u2067gate\u2069", "\u200FMossgate\u061C\u202C"}) {
        SCOPED_TRACE(title);
        Menu m{notice("gameTitle", title)};
        ASSERT_NE(m.notice().badge(), nullptr);
        auto text = std::static_pointer_cast<engine::Text>(m.notice().badge()->children()[5]);
        EXPECT_EQ(text->text(), "Mossgate");
        EXPECT_DOUBLE_EQ(text->style().height, 50);
    }
}

TEST(NoticeBadgeTest, GrowsInOnShowAndItsSpinnerTurnsTenDegreesEveryTwoSeconds) {
    Menu m{notice()};
    engine::Group* badge = m.notice().badge();
    ASSERT_NE(badge, nullptr);
    auto spinner = badge->children()[1];
    EXPECT_DOUBLE_EQ(badge->alpha, 0);
    EXPECT_DOUBLE_EQ(badge->xScale, 0.1);
    m.h.step(1500);
    EXPECT_DOUBLE_EQ(badge->alpha, 1);
    EXPECT_DOUBLE_EQ(badge->xScale, 1);
    EXPECT_DOUBLE_EQ(spinner->rotation, 7.5);
    m.h.step(500);
    EXPECT_DOUBLE_EQ(spinner->rotation, 10);
    m.h.step(6000);
    EXPECT_DOUBLE_EQ(spinner->rotation, 40);
}

TEST(NoticeBadgeTest, GoesWithItsSpinnerWhenTheMenuIsLeftAndComesBackOnTheNextVisit) {
    Menu m{notice()};
    auto badge = m.notice().badge()->shared_from_this();
    auto spinner = std::static_pointer_cast<engine::Group>(badge)->children()[1];
    m.h.addScreen("ui.settings");
    m.h.goTo("ui.settings");
    EXPECT_EQ(m.notice().badge(), nullptr);
    EXPECT_EQ(std::static_pointer_cast<engine::Group>(badge)->numChildren(), 0u);
    double at = spinner->rotation;
    m.h.step(5000);
    EXPECT_DOUBLE_EQ(spinner->rotation, at);
    m.notice().remove();  // nothing left to remove
    m.h.goTo("ui.main_menu");
    EXPECT_NE(m.notice().badge(), nullptr);
}

struct BadgeTouchCase {
    const char* name;
    int store;
    bool desktop;
    const char* url;
};
void PrintTo(const BadgeTouchCase& c, std::ostream* os) { *os << c.name; }

class NoticeBadgeTouchTest : public ::testing::TestWithParam<BadgeTouchCase> {};

TEST_P(NoticeBadgeTouchTest, ThePictureOpensTheAnnouncedGameInTheBuildsStore) {
    const auto& c = GetParam();
    Menu m{notice(), c.store, c.desktop};
    ASSERT_NE(m.notice().badgePicture(), nullptr);
    m.h.step(1500);
    auto at = m.notice().badgePicture()->stageBounds().centre();
    auto sounds = m.h.core().takeSoundsPlayed();
    EXPECT_TRUE(m.h.tap(at.x, at.y));
    ASSERT_EQ(m.h.system().urls.size(), 1u);
    EXPECT_EQ(m.h.system().urls[0], c.url);
    EXPECT_TRUE(m.h.core().takeSoundsPlayed().empty());
    // Only the picture takes touches: beside it, the menu's own things are reached.
    m.h.system().urls.clear();
    m.h.tap(at.x, at.y - 72);
    EXPECT_TRUE(m.h.system().urls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Stores, NoticeBadgeTouchTest,
    ::testing::Values(
        BadgeTouchCase{"appleDesktop", 1, true, "https://apps.apple.com/us/app/id1482651001?mt=12&ls=1"},
        BadgeTouchCase{"appleMobile", 1, false, "https://apps.apple.com/us/app/id1482651002?mt=8&ls=1"},
        BadgeTouchCase{"google", 2, false, "https://play.google.com/store/apps/details?id=com.lanternbay.mossgate"},
        BadgeTouchCase{"amazon", 3, false, "amzn://apps/android?p=com.lanternbay.mossgate"},
        BadgeTouchCase{"samsung", 4, false,
                       "https://www.samsungapps.com/appquery/appDetail.as?appId=com.lanternbay.mossgate"},
        BadgeTouchCase{"desktopStoreMac", 5, true, "steam://openurl/https://store.steampowered.com/app/1920401"},
        BadgeTouchCase{"desktopStorePc", 6, true, "steam://openurl/https://store.steampowered.com/app/1920401"}),
    [](const ::testing::TestParamInfo<BadgeTouchCase>& i) { return std::string{i.param.name}; });

struct NoBadgeCase {
    const char* name;
    std::optional<json> stored;
    std::string picture = kPng;
    int store = 2;
};
void PrintTo(const NoBadgeCase& c, std::ostream* os) { *os << c.name; }

class NoticeNoBadgeTest : public ::testing::TestWithParam<NoBadgeCase> {};

TEST_P(NoticeNoBadgeTest, BuildsNothingAndTheMenuIsAsWithoutANotice) {
    const auto& c = GetParam();
    Menu m{c.stored, c.store, false, c.picture};
    EXPECT_EQ(m.notice().badge(), nullptr);
    EXPECT_EQ(m.h.scene(), "ui.main_menu");
    EXPECT_FALSE(m.h.system().loggedContaining("unhandled error"));
    m.notice().animateIn();
    m.notice().remove();
}

INSTANTIATE_TEST_SUITE_P(
    Notices, NoticeNoBadgeTest,
    ::testing::Values(NoBadgeCase{"nothingStored", std::nullopt},
                      NoBadgeCase{"notAvailable", notice("newGameAvailable", false)},
                      NoBadgeCase{"availableNotABoolean", notice("newGameAvailable", 1)},
                      // This game announcing itself.
                      NoBadgeCase{"thisGamesTitle", notice("gameTitle", "Velmorra")},
                      NoBadgeCase{"noPicture", notice(), ""},
                      NoBadgeCase{"aPictureThatIsNone", notice(), "<html>"},
                      // Written by hand or by an older game: checked again before it is shown.
                      NoBadgeCase{"aStoredNameThatClimbsOut", notice("imageFileName", "../mossgate_icon.png")},
                      NoBadgeCase{"aStoredTitleTooLong", notice("gameTitle", std::string(300, 'x'))},
                      NoBadgeCase{"noIdForThisStore", notice("steamAppID"), kPng, 6},
                      NoBadgeCase{"anIdOfTheWrongForm", notice("iOSAppID", "12a"), kPng, 1}),
    [](const ::testing::TestParamInfo<NoBadgeCase>& i) { return std::string{i.param.name}; });

TEST(NoticeBadgeTest, AStoredFileThatIsNoNoticeShowsNoBadge) {
    for (const char* text : {"", "not json", "[1]", "{\"newGameAvailable\": tru"}) {
        HarnessOptions o{.start = false};
        Harness h{o};
        h.files.put(kStored, text);
        h.files.put(kPicture, kPng);
        h.start();
        h.goTo("ui.main_menu");
        EXPECT_EQ(h.game().newGameNotice.badge(), nullptr) << text;
        EXPECT_TRUE(h.system().loggedContaining("No new game notification data found")) << text;
    }
}

TEST(NoticeBadgeTest, AHugePictureStaysInsideItsTile) {
    HarnessOptions o{.start = false};
    Harness h{o};
    h.files.put(kStored, engine::dumpJson(notice()));
    h.files.put(kPicture, kPng);
    h.images().sizes[kPicture] = {1000, 400};
    h.start();
    h.goTo("ui.main_menu");
    auto* picture = h.game().newGameNotice.badgePicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_DOUBLE_EQ(picture->xScale, 0.1);
}

// A notice stored during a run shows from the next visit of the menu on.
TEST(NoticeBadgeTest, APictureThatArrivesWhileTheMenuIsShownShowsOnTheNextVisit) {
    Launched run{engine::dumpJson(notice())};
    auto& h = run.h;
    h.stepTo(7500);
    h.step(1000);
    ASSERT_EQ(h.scene(), "ui.main_menu");
    EXPECT_EQ(run.notice().badge(), nullptr);
    ASSERT_TRUE(h.network().finishDownload(true));
    h.files.put(kPicture, kPng);
    h.settle();
    EXPECT_EQ(run.notice().badge(), nullptr);
    h.addScreen("ui.settings");
    h.goTo("ui.settings");
    h.goTo("ui.main_menu");
    EXPECT_NE(run.notice().badge(), nullptr);
}

}  // namespace
}  // namespace velmorra::game
