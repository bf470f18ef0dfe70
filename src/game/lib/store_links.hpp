#pragma once
// The links into the stores: this game's rating page, the maker's page of all its games and the
// page of one game. A build serves one store, which fixes the form of every link. Each link is
// made here from the game's own tables and the build's settings, or from the checked fields of a
// new-game notice; nothing from outside reaches the browser unchecked and unescaped.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ports.hpp"
#include "game/app/build_config.hpp"
#include "game/tables/lists.hpp"

namespace velmorra::game {

// The form of link a build opens; the first that matches its store wins.
enum class StoreFamily { AppleDesktop, AppleMobile, Google, Amazon, Samsung, DesktopStore, None };

[[nodiscard]] StoreFamily storeFamilyOf(const BuildConfig& config);

// A game's identifiers, one for each family. The Apple and desktop store ids are numbers, the
// others package names; an empty one means the game is not in that store.
struct StoreIds {
    std::string_view appleDesktop;
    std::string_view appleMobile;
    std::string_view google;
    std::string_view amazon;
    std::string_view samsung;
    std::string_view desktopStore;

    [[nodiscard]] std::string_view forFamily(StoreFamily family) const;
};

struct StoreGame {
    std::string_view key;
    StoreIds ids;
};

// The maker's games, this one among them.
inline constexpr std::array<StoreGame, 10> kStoreGames{{
    {"mossgate", {"1482651001", "1482651002", "com.lanternbay.mossgate", "com.lanternbay.mossgate.amazon",
                  "com.lanternbay.mossgate.galaxy", "1920401"}},
    {"tallowmere", {"1482651011", "1482651012", "com.lanternbay.tallowmere", "com.lanternbay.tallowmere",
                    "com.lanternbay.tallowmere.galaxy", "1920411"}},
    {"tallowmere_2", {"1482651021", "1482651022", "com.lanternbay.tallowmere2", "com.lanternbay.tallowmere2",
                      "com.lanternbay.tallowmere2", "1920421"}},
    {"pinewhistle", {"1482651031", "1482651032", "com.lanternbay.pinewhistle", "com.lanternbay.pinewhistle",
                     "com.lanternbay.pinewhistle.galaxy", "1920431"}},
    {"pinewhistle_2", {"1482651041", "1482651042", "com.lanternbay.pinewhistle2", "com.lanternbay.pinewhistle2",
                       "com.lanternbay.pinewhistle2", "1920441"}},
    {"velmorra", {"1482651051", "1482651052", "com.lanternbay.velmorra", "com.lanternbay.velmorra",
                  "com.lanternbay.velmorra.galaxy", "1920451"}},
    {"ravelstone", {"1482651061", "1482651062", "com.lanternbay.ravelstone", "com.lanternbay.ravelstone",
                    "com.lanternbay.ravelstone.galaxy", "1920461"}},
    {"ravelstone_2", {"1482651071", "1482651072", "com.lanternbay.ravelstone2", "com.lanternbay.ravelstone2",
                      "com.lanternbay.ravelstone2", "1920471"}},
    {"dunmarrow", {"1482651081", "1482651082", "com.lanternbay.dunmarrow", "com.lanternbay.dunmarrow",
                   "com.lanternbay.dunmarrow", "1920481"}},
    {"sorrelwick", {"1482651091", "1482651092", "com.lanternbay.sorrelwick", "com.lanternbay.sorrelwick",
                    "com.lanternbay.sorrelwick", ""}},
}};

// This game's row.
inline constexpr std::string_view kThisGame = "velmorra";

[[nodiscard]] const StoreGame* storeGameNamed(std::string_view key);

// ---- what an identifier may be before it goes into a link ----
// Decimal digits only, 1 to 20 of them.
[[nodiscard]] bool isStoreNumber(std::string_view id);
// A reverse-domain package name: two or more dot-separated parts, each a letter followed by
// letters, digits or underscores; at most 150 characters.
[[nodiscard]] bool isPackageName(std::string_view id);
// The check the family's column asks for.
[[nodiscard]] bool isStoreIdFor(StoreFamily family, std::string_view id);
// Every byte but the unreserved ones of a URL as %XX.
[[nodiscard]] std::string percentEncode(std::string_view text);

class StoreLinks {
public:
    StoreLinks(const BuildConfig& config, engine::System& system, LogFn log = {});

    [[nodiscard]] StoreFamily family() const { return family_; }

    // The links themselves; nothing where the build opens none (the Samsung maker's page, a game
    // with no identifier in this store, an identifier that is not of its column's form).
    [[nodiscard]] std::optional<std::string> rateAppUrl() const;
    [[nodiscard]] std::optional<std::string> allAppsUrl() const;
    [[nodiscard]] std::optional<std::string> gameUrl(std::string_view key) const;
    // A game's page from identifiers of its own (a new-game notice's).
    [[nodiscard]] std::optional<std::string> gamePageUrl(const StoreIds& ids) const;
    // Whether the game has a page in this build's store (the gallery shows only those).
    [[nodiscard]] bool hasGamePage(std::string_view key) const { return gameUrl(key).has_value(); }

    // Open the link in the browser or the store's application. Nothing is checked afterwards:
    // if the system cannot open it, nothing happens.
    void openRateAppURL() const;
    void openAllAppsOnStore() const;
    void openGameURL(std::string_view key) const;
    // Answers whether a link was opened.
    bool openGamePage(const StoreIds& ids) const;

private:
    [[nodiscard]] std::optional<std::string> gamePage(std::string_view id) const;
    // The scheme of the store's own links in this build ("" where they are web addresses).
    [[nodiscard]] std::string storeScheme() const;
    void open(const std::optional<std::string>& url, std::string_view what, bool ownLink) const;

    const BuildConfig& config_;
    engine::System& system_;
    LogFn log_;
    StoreFamily family_;
};

}  // namespace velmorra::game
