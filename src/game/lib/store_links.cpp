/*
 * Builds the links for the one store a build is published in and hands them to the system to open.
 * The store family is settled once, in the constructor, and decides both which identifier of a
 * game is used and what address it goes into. An identifier has its form checked and is then
 * escaped before it joins a link, while the maker's page is made from the build's settings with
 * the maker's id, name or package escaped. A link that cannot be made is an empty optional, which
 * open() turns into a log line instead of a call to the system.
 */
#include "game/lib/store_links.hpp"

#include <cstdio>

namespace velmorra::game {

namespace {
constexpr std::size_t kLongestNumber = 20;
constexpr std::size_t kLongestPackage = 150;
constexpr std::string_view kAmazonPage = "amzn://apps/android?p=";

// Plain ASCII ranges, so the answer does not depend on the locale, and a byte of 0x80 or above is
// neither a letter nor a digit even where char is signed.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// publishOnDesktop is consulted only for the value 1. Any value outside 1 to 6 gives None, for
// which no link is made.
StoreFamily storeFamilyOf(const BuildConfig& config) {
    switch (config.publishForAppStore) {
        case 1: return config.publishOnDesktop ? StoreFamily::AppleDesktop : StoreFamily::AppleMobile;
        case 2: return StoreFamily::Google;
        case 3: return StoreFamily::Amazon;
        case 4: return StoreFamily::Samsung;
        // The desktop store on the Mac and on the PC: the same links.
        case 5:
        case 6: return StoreFamily::DesktopStore;
        default: return StoreFamily::None;
    }
}

// The answer is a view of the characters the field points at, not a copy, so it is good only as
// long as they are. None gives an empty view, which isStoreIdFor() then refuses.
std::string_view StoreIds::forFamily(StoreFamily family) const {
    switch (family) {
        case StoreFamily::AppleDesktop: return appleDesktop;
        case StoreFamily::AppleMobile: return appleMobile;
        case StoreFamily::Google: return google;
        case StoreFamily::Amazon: return amazon;
        case StoreFamily::Samsung: return samsung;
        case StoreFamily::DesktopStore: return desktopStore;
        case StoreFamily::None: return {};
    }
    return {};
}

// Searches the table in order for an exact, case-sensitive match. The pointer leads into the
// constant table, so it stays valid for the whole run and the caller does not own it; an unknown
// key gives null.
const StoreGame* storeGameNamed(std::string_view key) {
    for (const auto& game : kStoreGames)
        if (game.key == key) return &game;
    return nullptr;
}

bool isStoreNumber(std::string_view id) {
    if (id.empty() || id.size() > kLongestNumber) return false;
    for (char c : id)
        if (!isDigit(c)) return false;
    return true;
}

// Cuts the name at each dot and checks the parts one at a time. "com.lanternbay.velmorra" gives
// three parts and passes; "velmorra" alone gives one and fails at the end.
bool isPackageName(std::string_view id) {
    if (id.size() > kLongestPackage) return false;
    int parts = 0;
    std::size_t start = 0;
    // The test is <= so that an empty last part is still seen: for "a.b." the start reaches 4,
    // equal to the size, and the empty part there is refused. An empty name fails in the same way
    // on the first round. After a good last part, start is size + 1 and the loop ends.
    while (start <= id.size()) {
        std::size_t end = id.find('.', start);
        if (end == std::string_view::npos) end = id.size();
        std::string_view part = id.substr(start, end - start);
        if (part.empty() || !isLetter(part.front())) return false;
        for (char c : part)
            if (!isLetter(c) && !isDigit(c) && c != '_') return false;
        ++parts;
        start = end + 1;
    }
    return parts >= 2;
}

// An empty identifier fails both forms, so a game that is not in this store is refused here
// without a test of its own: "sorrelwick" has no desktop store number and gets no page there.
bool isStoreIdFor(StoreFamily family, std::string_view id) {
    switch (family) {
        case StoreFamily::AppleDesktop:
        case StoreFamily::AppleMobile:
        case StoreFamily::DesktopStore: return isStoreNumber(id);
        case StoreFamily::Google:
        case StoreFamily::Amazon:
        case StoreFamily::Samsung: return isPackageName(id);
        case StoreFamily::None: return false;
    }
    return false;
}

std::string percentEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (isLetter(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            // Room for the percent sign, two hex digits and the closing zero.
            char escaped[4];
            // The cast through unsigned char keeps a byte above 0x7F to two digits; a negative
            // char widened directly would print eight. The two UTF-8 bytes of "é" come out as
            // "%C3%A9", a space as "%20".
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += escaped;
        }
    }
    return out;
}

// The configuration and the system are kept by reference and must outlive this object. The family
// is worked out here once, whereas hosts and developer names are read from the configuration each
// time a link is made.
StoreLinks::StoreLinks(const BuildConfig& config, engine::System& system, LogFn log)
    : config_{config}, system_{system}, log_{std::move(log)}, family_{storeFamilyOf(config)} {}

std::optional<std::string> StoreLinks::rateAppUrl() const {
    // Used without a null test because kThisGame names a row of kStoreGames; the two must be
    // changed together.
    const StoreGame* self = storeGameNamed(kThisGame);
    std::string_view id = self->ids.forFamily(family_);
    if (!isStoreIdFor(family_, id)) return std::nullopt;
    const std::string e = percentEncode(id);
    switch (family_) {
        case StoreFamily::AppleDesktop:
            return config_.appleStoreHost + "/us/app/id" + e + "?action=write-review&mt=12&ls=1";
        case StoreFamily::AppleMobile: return config_.appleStoreHost + "/us/app/id" + e + "?action=write-review&mt=8";
        // Samsung's rating page is a page of its own; elsewhere it is the game's ordinary page.
        case StoreFamily::Samsung: return config_.samsungStoreHost + "/appquery/AppRating.as?appId=" + e;
        // gamePage() is given the identifier as it stands, since it does its own check and
        // escaping.
        case StoreFamily::Google:
        case StoreFamily::Amazon:
        case StoreFamily::DesktopStore: return gamePage(id);
        case StoreFamily::None: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> StoreLinks::allAppsUrl() const {
    switch (family_) {
        case StoreFamily::AppleDesktop:
            return config_.appleStoreHost + "/us/developer/id" + percentEncode(config_.appleDeveloperId) +
                   "?mt=12&ls=1";
        case StoreFamily::AppleMobile:
            return config_.appleStoreHost + "/us/developer/id" + percentEncode(config_.appleDeveloperId) +
                   "?mt=8&ls=1";
        case StoreFamily::Google:
            // The developer's name is free text with no check of its form, so the escaping is what
            // keeps a space or an "&" in it from breaking the query.
            return config_.googleStoreHost + "/store/apps/developer?id=" + percentEncode(config_.googleDeveloperName);
        case StoreFamily::Amazon:
            return std::string{kAmazonPage} + percentEncode(config_.amazonAllGamesPackage) + "&showAll=1";
        case StoreFamily::DesktopStore:
            return config_.desktopStoreOpenPage + config_.desktopStoreHost + "/developer/" +
                   percentEncode(config_.desktopStoreDeveloperName);
        // The Samsung store has no page of a maker's games.
        case StoreFamily::Samsung:
        case StoreFamily::None: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> StoreLinks::gameUrl(std::string_view key) const {
    const StoreGame* game = storeGameNamed(key);
    if (game == nullptr) return std::nullopt;
    return gamePageUrl(game->ids);
}

// Takes identifiers that need not be in the table; gamePage() puts them through the same check as
// the table's own.
std::optional<std::string> StoreLinks::gamePageUrl(const StoreIds& ids) const { return gamePage(ids.forFamily(family_)); }

std::optional<std::string> StoreLinks::gamePage(std::string_view id) const {
    // A game missing from this store has no page here: no link to a page that is not there.
    if (!isStoreIdFor(family_, id)) return std::nullopt;
    const std::string e = percentEncode(id);
    switch (family_) {
        case StoreFamily::AppleDesktop: return config_.appleStoreHost + "/us/app/id" + e + "?mt=12&ls=1";
        case StoreFamily::AppleMobile: return config_.appleStoreHost + "/us/app/id" + e + "?mt=8&ls=1";
        case StoreFamily::Google: return config_.googleStoreHost + "/store/apps/details?id=" + e;
        case StoreFamily::Amazon: return std::string{kAmazonPage} + e;
        case StoreFamily::Samsung: return config_.samsungStoreHost + "/appquery/appDetail.as?appId=" + e;
        case StoreFamily::DesktopStore: return config_.desktopStoreOpenPage + config_.desktopStoreHost + "/app/" + e;
        case StoreFamily::None: return std::nullopt;
    }
    return std::nullopt;
}

std::string StoreLinks::storeScheme() const {
    const std::string_view form = family_ == StoreFamily::Amazon         ? kAmazonPage
                                  : family_ == StoreFamily::DesktopStore ? std::string_view{config_.desktopStoreOpenPage}
                                                                         : std::string_view{};
    auto colon = form.find(':');
    return colon == std::string_view::npos ? std::string{} : std::string{form.substr(0, colon)};
}

void StoreLinks::open(const std::optional<std::string>& url, std::string_view what, bool ownLink) const {
    if (!url) {
        if (log_) log_("no store link for " + std::string{what} + " in this build");
        return;
    }
    // Only a link made wholly from the build's settings and the game's own table may use the
    // store's scheme; one that carries a server's answer stays a web address.
    if (ownLink)
        system_.openStoreUrl(*url, storeScheme());
    else
        system_.openUrl(*url);
}

void StoreLinks::openRateAppURL() const { open(rateAppUrl(), "the rating page", true); }
void StoreLinks::openAllAppsOnStore() const { open(allAppsUrl(), "the maker's games", true); }
void StoreLinks::openGameURL(std::string_view key) const {
    open(gameUrl(key), "the game \"" + std::string{key} + "\"", true);
}

// The link is made once and serves both the opening and the answer. True means that a link was
// handed to the system, not that a page appeared. The identifiers come from the caller, so the
// link is not marked as the build's own.
bool StoreLinks::openGamePage(const StoreIds& ids) const {
    auto url = gamePageUrl(ids);
    open(url, "the announced game", false);
    return url.has_value();
}

}  // namespace velmorra::game
