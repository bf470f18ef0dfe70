#include "game/lib/new_game_notice.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/json_safe.hpp"

namespace velmorra::game {

using engine::BaseDir;

namespace {
constexpr std::string_view kPngMagic{"\x89PNG\r\n\x1a\n", 8};
constexpr std::string_view kJpegMagic{"\xFF\xD8\xFF", 3};
// The console shows only the start of a body it could not read.
constexpr std::size_t kBodyShownInConsole = 200;

constexpr double kGlowScale = 1.3;
constexpr double kSpinnerScale = 0.32;
constexpr double kSpinnerAlpha = 0.5;
constexpr double kTileSide = 104;
constexpr double kTileRadius = 23;
constexpr double kPictureScale = 0.5;
// However large the picture, it stays inside its tile.
constexpr double kPictureRoom = 100;
constexpr double kHeadingAbove = 72;
constexpr double kTitleBelow = 56;
constexpr double kTitleHeight = 50;
constexpr engine::Millis kGrowIn = 1500;
constexpr double kGrowFrom = 0.1;
constexpr double kSpinnerStep = 10;
constexpr engine::Millis kSpinnerStepTime = 2000;

std::string lower(std::string_view text) {
    std::string out{text};
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && lower(text.substr(text.size() - end.size())) == end;
}

bool isPngName(std::string_view name) { return endsWith(name, ".png"); }
bool isJpegName(std::string_view name) { return endsWith(name, ".jpg") || endsWith(name, ".jpeg"); }

// The answer may hold anything: only a true boolean counts as true.
bool isTrue(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}
std::string textOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string{};
}
// Store ids come as text or as a whole number; anything else is no id.
std::string idOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_unsigned()) return std::to_string(it->get<std::uint64_t>());
    if (it->is_number_integer() && it->get<std::int64_t>() >= 0) return std::to_string(it->get<std::int64_t>());
    return {};
}

// What the game reads of a notice.
struct Notice {
    bool available = false;
    std::string imageFileName;
    std::string imageURL;
    std::string gameTitle;
    std::string macOSAppID;
    std::string iOSAppID;
    std::string androidAppID;
    std::string steamAppID;

    static Notice of(const nlohmann::json& object) {
        return {isTrue(object, "newGameAvailable"), textOf(object, "imageFileName"), textOf(object, "imageURL"),
                textOf(object, "gameTitle"),        idOf(object, "macOSAppID"),      idOf(object, "iOSAppID"),
                idOf(object, "androidAppID"),       idOf(object, "steamAppID")};
    }
    // One package name serves the three Android stores.
    [[nodiscard]] StoreIds ids() const {
        return {macOSAppID, iOSAppID, androidAppID, androidAppID, androidAppID, steamAppID};
    }
};

// A title the badge can show: some text, short, with no control characters.
bool isTitle(std::string_view title) {
    if (title.empty() || title.size() > NewGameNotice::kLongestTitle) return false;
    return std::none_of(title.begin(), title.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The title as the badge shows it: without the marks that turn the direction of the text (the
// embeddings, overrides and isolates, and the left-to-right, right-to-left and Arabic marks), so
// that a title from the server cannot run backwards over the rest of the menu.
std::string withoutDirectionMarks(std::string_view title) {
    constexpr std::array<std::string_view, 12> kMarks{"\u061C", "\u200E", "\u200F", "\u202A",
                                                      "\u202B", "\u202C", "\u202D", "\u202E",
                                                      "\u2066", "\u2067", "\u2068", "\u2069"};
    std::string out;
    for (std::size_t i = 0; i < title.size();) {
        auto mark = std::find_if(kMarks.begin(), kMarks.end(),
                                 [&](std::string_view m) { return title.substr(i, m.size()) == m; });
        if (mark != kMarks.end()) {
            i += mark->size();
            continue;
        }
        out.push_back(title[i++]);
    }
    return out;
}

// "scheme://authority" of an address, lower case, when it has a plain host (and port); else "".
std::string originOf(std::string_view url) {
    auto colon = url.find("://");
    if (colon == std::string_view::npos) return {};
    std::string_view scheme = url.substr(0, colon);
    std::string_view rest = url.substr(colon + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (scheme.empty() || authority.empty()) return {};
    bool plain = std::all_of(authority.begin(), authority.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':';
    });
    if (!plain || authority.front() == ':' || authority.front() == '.') return {};
    return lower(scheme) + "://" + lower(authority);
}
// "scheme://host" of an origin, without its port.
std::string hostOf(const std::string& origin) {
    auto start = origin.find("://") + 3;
    return origin.substr(0, origin.find(':', start));
}
}  // namespace

NewGameNotice::NewGameNotice(engine::Engine& engine, const BuildConfig& config, const Texts& texts,
                             std::string titleFont, const StoreLinks& links)
    : engine_{engine},
      config_{config},
      texts_{texts},
      titleFont_{std::move(titleFont)},
      links_{links},
      owner_{engine.newOwner()},
      noticeOrigin_{originOf(config.noticeServer)} {
    // The time is taken once, as the module is loaded.
    auto seconds = static_cast<long long>(std::floor(engine.ports.clock.wallSeconds()));
    url_ = config.noticeServer + "/new-game-notification.json?t=" + std::to_string(seconds);
}

NewGameNotice::~NewGameNotice() { engine_.endVisit(owner_); }

// ---------------------------------------------------------------- the checks

bool NewGameNotice::isPictureFileName(std::string_view name) {
    if (name.empty() || name.size() > kLongestFileName || name.front() == '.') return false;
    if (name.find("..") != std::string_view::npos) return false;
    bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
    return plain && (isPngName(name) || isJpegName(name));
}

bool NewGameNotice::isPictureUrl(std::string_view url) const {
    if (url.empty() || url.size() > kLongestUrl) return false;
    bool printable = std::all_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7f && c != '\\';
    });
    if (!printable) return false;
    std::string origin = originOf(url);
    if (origin.empty()) return false;
    // Anything after the origin starts a path.
    if (url.size() > origin.size() && url[origin.size()] != '/') return false;
    if (origin.starts_with("https://")) return true;
    // The notice server's own host, by its own scheme, on whatever port.
    return !noticeOrigin_.empty() && hostOf(origin) == hostOf(noticeOrigin_) &&
           origin.substr(0, origin.find("://")) == noticeOrigin_.substr(0, noticeOrigin_.find("://"));
}

bool NewGameNotice::isPictureOfItsName(std::string_view name, std::string_view bytes) {
    if (bytes.empty() || bytes.size() > kLargestPicture) return false;
    if (isPngName(name)) return bytes.starts_with(kPngMagic);
    if (isJpegName(name)) return bytes.starts_with(kJpegMagic);
    return false;
}

bool NewGameNotice::pictureIsSound(const std::string& fileName) {
    if (!isPictureFileName(fileName)) return false;
    auto bytes = engine_.ports.files.read(fileName, BaseDir::Documents);
    if (!bytes || !isPictureOfItsName(fileName, *bytes)) return false;
    auto size = engine_.ports.images.imageSize(fileName, BaseDir::Documents);
    return size && size->width > 0 && size->height > 0 && size->width <= kLargestPictureSide &&
           size->height <= kLargestPictureSide;
}

// ---------------------------------------------------------------- the request and the download

void NewGameNotice::getServerVariableAndImage() {
    if (asked_) return;
    asked_ = true;
    engine_.ports.network.get(url_, [this](const engine::HttpAnswer& answer) { answered(answer); });
}

void NewGameNotice::answered(const engine::HttpAnswer& answer) {
    if (!answer.ok || answer.body.empty()) {
        log("Error fetching variable and/or URL: " + (answer.error.empty() ? std::string{"no body"} : answer.error));
        return;
    }
    auto object = answer.body.size() <= kLargestNotice ? engine::parseJsonObject(answer.body, kLargestNotice)
                                                        : std::nullopt;
    if (!object) {
        log("No data decoded from json.\n\n" + answer.body.substr(0, kBodyShownInConsole));
        return;
    }
    auto& files = engine_.ports.files;
    auto stored = [&]() -> std::optional<nlohmann::json> {
        auto bytes = files.read(kStoredFile, BaseDir::Documents);
        return bytes ? engine::parseJsonObject(*bytes, kLargestNotice) : std::nullopt;
    };
    auto store = [&](const nlohmann::json& value) {
        if (!files.write(kStoredFile, engine::dumpJson(value), BaseDir::Documents))
            log("new-game notice: could not store the notice");
    };

    Notice notice = Notice::of(*object);
    if (!notice.available) {
        log("Variable indicates no image should be shown.");
        if (auto old = stored(); old && isTrue(*old, "newGameAvailable")) {
            (*old)["newGameAvailable"] = false;
            store(*old);
        }
        return;
    }
    // Refused whole, before anything is written or fetched: a name that could reach beyond the
    // documents folder, a picture from anywhere but a secure address or our own server, a title
    // the badge cannot show, or a game this build's store cannot open.
    std::string refused;
    if (!isPictureFileName(notice.imageFileName))
        refused = "the picture's name is not a plain picture name";
    else if (!isPictureUrl(notice.imageURL))
        refused = "the picture's address is neither secure nor on the notice server";
    else if (!isTitle(notice.gameTitle))
        refused = "the title is missing or too long";
    else if (!isStoreIdFor(links_.family(), notice.ids().forFamily(links_.family())))
        refused = "there is no valid store id for this build";
    if (!refused.empty()) {
        log("new-game notice refused: " + refused);
        return;
    }
    if (!files.exists(notice.imageFileName, BaseDir::Documents)) {
        store(*object);
        download(notice.imageFileName, notice.imageURL);
        return;
    }
    log("Image already exists.");
    // The stored notice keeps the title and ids it had; it only becomes available again.
    if (auto old = stored(); old && !isTrue(*old, "newGameAvailable")) {
        (*old)["newGameAvailable"] = true;
        store(*old);
    }
}

void NewGameNotice::download(const std::string& fileName, const std::string& url) {
    downloading_ = true;
    log("image downloading: " + url);
    engine_.ports.network.download(url, fileName, [this, fileName](const engine::HttpAnswer& answer) {
        downloaded(fileName, answer);
    });
}

void NewGameNotice::downloaded(const std::string& fileName, const engine::HttpAnswer& answer) {
    if (!answer.ok) {
        log("Error downloading image: " + answer.error);
    } else if (!pictureIsSound(fileName)) {
        // What we fetched ourselves and cannot show goes again; the next start tries afresh.
        log("new-game notice: the downloaded picture is not a PNG or JPEG of a sound size; removed");
        engine_.ports.files.remove(fileName, BaseDir::Documents);
    } else {
        log("Image download complete.");
    }
    // Ended either way: the launch screen must not wait for a picture that will not come.
    downloading_ = false;
    engine_.stage.dispatch({kDownloadedEvent, ""});
}

// ---------------------------------------------------------------- the badge

bool NewGameNotice::loadNewGameNotification(engine::Group& parent, double x, double y, double tilt) {
    badge_.reset();
    auto bytes = engine_.ports.files.read(kStoredFile, BaseDir::Documents);
    auto object = bytes ? engine::parseJsonObject(*bytes, kLargestNotice) : std::nullopt;
    Notice notice = object ? Notice::of(*object) : Notice{};
    if (!notice.available) {
        log("No new game notification data found or newGameAvailable == false.");
        return false;
    }
    // This game announcing itself.
    if (notice.gameTitle == config_.appTitle) return false;
    // The stored file may have been written by an older game, or by hand: it is checked again.
    if (!isTitle(notice.gameTitle) || !isStoreIdFor(links_.family(), notice.ids().forFamily(links_.family()))) {
        log("new-game notice: the stored notice cannot be shown");
        return false;
    }
    if (!pictureIsSound(notice.imageFileName)) {
        log("new-game notice: its picture cannot be shown");
        return false;
    }

    auto& d = engine_.display;
    Badge b;
    b.group = d.group(parent);
    b.group->setPosition(x, y);
    b.group->rotation = tilt;
    b.group->alpha = 0;
    b.glow = d.image(*b.group, kGlowPicture);
    b.glow->setScale(kGlowScale);
    b.spinner = d.image(*b.group, kSpinnerPicture);
    b.spinner->setScale(kSpinnerScale);
    b.spinner->alpha = kSpinnerAlpha;
    b.tile = d.roundedRect(*b.group, 0, 0, kTileSide, kTileSide, kTileRadius);
    b.tile->fill = engine::Paint::solid({1, 1, 1, 1});
    b.picture = d.image(*b.group, notice.imageFileName, 0, 0, BaseDir::Documents);
    double side = std::max(b.picture->width, b.picture->height);
    b.picture->setScale(side > 0 ? std::min(kPictureScale, kPictureRoom / side) : kPictureScale);
    b.picture->name = "new game";
    const engine::Emboss darkGrey{engine::Color::grey(0.25), engine::Color::grey(0.25)};
    b.heading = d.text(*b.group, texts_.getLangText("newGame"), 0, -kHeadingAbove,
                       {.font = titleFont_, .size = 28, .width = 300, .align = engine::TextStyle::Align::Centre});
    b.heading->key = "newGame";
    b.heading->fill = engine::Paint::solid({1, 1, 1, 1});
    b.heading->emboss = darkGrey;
    // Two lines at most below the tile; a longer title is cut there rather than run off the badge.
    b.title = d.text(*b.group, withoutDirectionMarks(notice.gameTitle), 0, kTitleBelow,
                     {.font = titleFont_,
                      .size = 20,
                      .width = 250,
                      .height = kTitleHeight,
                      .align = engine::TextStyle::Align::Centre});
    b.title->anchorY = 0;
    b.title->fill = engine::Paint::solid({1, 1, 1, 1});
    b.title->emboss = darkGrey;

    // The touch keeps the stored ids, checked above; no sound and nothing reported.
    std::string apple = notice.macOSAppID, appleMobile = notice.iOSAppID, android = notice.androidAppID,
                desktop = notice.steamAppID;
    const StoreLinks* links = &links_;
    b.picture->addTouchListener([links, apple, appleMobile, android, desktop](const engine::TouchEvent& e) {
        if (e.phase != engine::TouchEvent::Phase::Began) return false;
        links->openGamePage({apple, appleMobile, android, android, android, desktop});
        return true;
    });
    badge_ = std::move(b);
    return true;
}

void NewGameNotice::animateIn() {
    if (!badge_) return;
    auto& group = badge_->group;
    engine_.tweens.cancelNode(*group);
    group->setScale(kGrowFrom);
    engine_.tween(group, {.xScale = 1.0, .yScale = 1.0, .alpha = 1.0},
                  {.time = kGrowIn, .easing = engine::Easing::OutBack, .owner = owner_});
    turnSpinner();
}

void NewGameNotice::turnSpinner() {
    if (!badge_ || !badge_->spinner) return;
    auto spinner = badge_->spinner;
    engine_.tween(spinner, {.rotation = spinner->rotation + kSpinnerStep},
                  {.time = kSpinnerStepTime,
                   .onComplete =
                       [this, weak = std::weak_ptr<engine::Image>{spinner}] {
                           // On for as long as this spinner is the badge's.
                           auto still = weak.lock();
                           if (still && badge_ && badge_->spinner == still) turnSpinner();
                       },
                   .owner = owner_});
}

void NewGameNotice::remove() {
    if (!badge_) return;
    Badge& b = *badge_;
    for (const engine::NodePtr& part : std::initializer_list<engine::NodePtr>{b.glow, b.spinner, b.tile, b.picture,
                                                                             b.heading, b.title}) {
        engine_.tweens.cancelNode(*part);
        part->removeTouchListeners();
        part->removeSelf();
    }
    engine_.tweens.cancelNode(*b.group);
    badge_.reset();
}

}  // namespace velmorra::game
