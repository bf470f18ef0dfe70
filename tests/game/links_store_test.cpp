// The store links of every store build: the rating page, the maker's page and each game's page,
// in the form of the build's store; what an identifier must look like before it joins a link; and
// the games table itself.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../engine/fakes.hpp"
#include "game/lib/store_links.hpp"

namespace velmorra::game {
namespace {

using Url = std::optional<std::string>;

// Sets the two fields that choose a store and leaves the rest of BuildConfig at its defaults, so
// the maker's identifiers in the expected links are the defaults too.
BuildConfig buildOf(int store, bool desktop) {
    BuildConfig config;
    config.publishForAppStore = store;
    config.publishOnDesktop = desktop;
    return config;
}

// One build and the links it must give. An empty Url means that the store has no such page, which
// is an expected answer and not an error.
struct BuildCase {
    const char* name;
    int store;
    bool desktop;
    StoreFamily family;
    Url rate;
    Url allApps;
    Url mossgate;
    // The game's page as a player would see it in a list; "rate" holds the same game's rating
    // page, which differs on the Apple and Samsung stores and is the same elsewhere.
    Url velmorra;
    Url sorrelwick;
};
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class StoreLinksTest : public ::testing::TestWithParam<BuildCase> {};

TEST_P(StoreLinksTest, EachLinkTakesTheFormOfTheBuildsStore) {
    const auto& c = GetParam();
    BuildConfig config = buildOf(c.store, c.desktop);
    test::FakeSystem system;
    // config and system are declared before links and so are destroyed after it; keep that order
    // if links come to be made in another way.
    StoreLinks links{config, system};
    EXPECT_EQ(links.family(), c.family);
    // Two empty optionals compare equal, so the same lines also test the stores that have no page.
    EXPECT_EQ(links.rateAppUrl(), c.rate);
    EXPECT_EQ(links.allAppsUrl(), c.allApps);
    EXPECT_EQ(links.gameUrl("mossgate"), c.mossgate);
    // This game's own page is its ordinary page, not its rating page.
    EXPECT_EQ(links.gameUrl("velmorra"), c.velmorra);
    EXPECT_EQ(links.gameUrl("sorrelwick"), c.sorrelwick);
    // hasGamePage must agree with gameUrl: it is true exactly where a link can be made.
    EXPECT_EQ(links.hasGamePage("sorrelwick"), c.sorrelwick.has_value());
}

TEST_P(StoreLinksTest, OpeningALinkHandsItToTheSystemAndNothingWhereThereIsNone) {
    const auto& c = GetParam();
    BuildConfig config = buildOf(c.store, c.desktop);
    test::FakeSystem system;
    StoreLinks links{config, system};
    // Runs one opening call and gives back what reached the system, in the same type as the
    // expected link: empty when nothing was opened.
    auto opened = [&](auto open) {
        // Without this, a call that opens nothing would seem to have opened the previous link.
        system.urls.clear();
        open();
        return system.urls.empty() ? Url{} : Url{system.urls.back()};
    };
    EXPECT_EQ(opened([&] { links.openRateAppURL(); }), c.rate);
    EXPECT_EQ(opened([&] { links.openAllAppsOnStore(); }), c.allApps);
    EXPECT_EQ(opened([&] { links.openGameURL("mossgate"); }), c.mossgate);
    EXPECT_EQ(opened([&] { links.openGameURL("sorrelwick"); }), c.sorrelwick);
    // A key that is not in the games table opens nothing, in any of the builds.
    EXPECT_EQ(opened([&] { links.openGameURL("no_such_game"); }), Url{});
}

const std::string kApple = "https://apps.apple.com";
const std::string kSteam = "steam://openurl/https://store.steampowered.com";

// Within a case the links stand in the order of the struct: rating, maker, mossgate, velmorra,
// sorrelwick. Mobile and desktop Apple builds have different numbers for the same game as well as
// a different mt, for example 1482651052 with mt=8 and 1482651051 with mt=12.
INSTANTIATE_TEST_SUITE_P(
    Builds, StoreLinksTest,
    ::testing::Values(
        // Only the Apple mobile rating link goes without ls=1.
        BuildCase{"appleMobile", 1, false, StoreFamily::AppleMobile,
                  kApple + "/us/app/id1482651052?action=write-review&mt=8",
                  kApple + "/us/developer/id1482650913?mt=8&ls=1", kApple + "/us/app/id1482651002?mt=8&ls=1",
                  kApple + "/us/app/id1482651052?mt=8&ls=1", kApple + "/us/app/id1482651092?mt=8&ls=1"},
        BuildCase{"appleDesktop", 1, true, StoreFamily::AppleDesktop,
                  kApple + "/us/app/id1482651051?action=write-review&mt=12&ls=1",
                  kApple + "/us/developer/id1482650913?mt=12&ls=1", kApple + "/us/app/id1482651001?mt=12&ls=1",
                  kApple + "/us/app/id1482651051?mt=12&ls=1", kApple + "/us/app/id1482651091?mt=12&ls=1"},
        // The maker's name has a space: escaped, as everything joined into a link is.
        BuildCase{"google", 2, false, StoreFamily::Google,
                  "https://play.google.com/store/apps/details?id=com.lanternbay.velmorra",
                  "https://play.google.com/store/apps/developer?id=Lantern%20Bay%20Games",
                  "https://play.google.com/store/apps/details?id=com.lanternbay.mossgate",
                  "https://play.google.com/store/apps/details?id=com.lanternbay.velmorra",
                  "https://play.google.com/store/apps/details?id=com.lanternbay.sorrelwick"},
        // The desktop switch changes only the Apple links.
        BuildCase{"googleOnADesktop", 2, true, StoreFamily::Google,
                  "https://play.google.com/store/apps/details?id=com.lanternbay.velmorra",
                  "https://play.google.com/store/apps/developer?id=Lantern%20Bay%20Games",
                  "https://play.google.com/store/apps/details?id=com.lanternbay.mossgate",
                  "https://play.google.com/store/apps/details?id=com.lanternbay.velmorra",
                  "https://play.google.com/store/apps/details?id=com.lanternbay.sorrelwick"},
        // The maker's page is one game's page showing all.
        BuildCase{"amazon", 3, false, StoreFamily::Amazon, "amzn://apps/android?p=com.lanternbay.velmorra",
                  "amzn://apps/android?p=com.lanternbay.mossgate.amazon&showAll=1",
                  "amzn://apps/android?p=com.lanternbay.mossgate.amazon", "amzn://apps/android?p=com.lanternbay.velmorra",
                  "amzn://apps/android?p=com.lanternbay.sorrelwick"},
        // A rating page of its own, with capitals; no maker's page at all.
        BuildCase{"samsung", 4, false, StoreFamily::Samsung,
                  "https://www.samsungapps.com/appquery/AppRating.as?appId=com.lanternbay.velmorra.galaxy", std::nullopt,
                  "https://www.samsungapps.com/appquery/appDetail.as?appId=com.lanternbay.mossgate.galaxy",
                  "https://www.samsungapps.com/appquery/appDetail.as?appId=com.lanternbay.velmorra.galaxy",
                  "https://www.samsungapps.com/appquery/appDetail.as?appId=com.lanternbay.sorrelwick"},
        // The desktop store on the Mac and on the PC: the same links; a game it does not carry has
        // no page rather than a link ending in "/app/".
        BuildCase{"desktopStoreMac", 5, true, StoreFamily::DesktopStore, kSteam + "/app/1920451",
                  kSteam + "/developer/lanternbay", kSteam + "/app/1920401", kSteam + "/app/1920451", std::nullopt},
        BuildCase{"desktopStorePc", 6, true, StoreFamily::DesktopStore, kSteam + "/app/1920451",
                  kSteam + "/developer/lanternbay", kSteam + "/app/1920401", kSteam + "/app/1920451", std::nullopt},
        BuildCase{"desktopStoreNotDesktop", 6, false, StoreFamily::DesktopStore, kSteam + "/app/1920451",
                  kSteam + "/developer/lanternbay", kSteam + "/app/1920401", kSteam + "/app/1920451", std::nullopt},
        // A store the game does not know opens nothing.
        BuildCase{"unknownStore", 9, false, StoreFamily::None, std::nullopt, std::nullopt, std::nullopt,
                  std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<BuildCase>& i) { return std::string{i.param.name}; });

// The build's own links may use its store's scheme; a notice's page, carrying a server's answer,
// is opened as an outside link.
TEST(StoreLinkSchemes, OwnLinksCarryTheStoresSchemeAndANoticesPageNone) {
    // An empty scheme stands for a store whose links are ordinary web addresses; the others name
    // the scheme their links begin with.
    struct Case {
        int store;
        const char* scheme;
    };
    for (const Case& c : {Case{1, ""}, Case{2, ""}, Case{3, "amzn"}, Case{4, ""}, Case{5, "steam"}, Case{6, "steam"}}) {
        SCOPED_TRACE(c.store);
        // Stores 5 and 6 are built as desktop ones, the rest as mobile.
        BuildConfig config = buildOf(c.store, c.store >= 5);
        test::FakeSystem system;
        StoreLinks links{config, system};
        links.openRateAppURL();
        links.openAllAppsOnStore();
        links.openGameURL("mossgate");
        // The fake keeps, for links opened as the build's own, the address together with the
        // scheme it was allowed.
        for (const auto& [url, scheme] : system.storeLinks) EXPECT_EQ(scheme, c.scheme) << url;
        // No link went out by the other road. Samsung has no maker's page, so it adds to neither
        // list and the sizes still agree.
        EXPECT_EQ(system.storeLinks.size(), system.urls.size());
        const std::size_t own = system.storeLinks.size();
        // Numbers at both ends and packages in the middle, in the order of the table's columns, so
        // each store in the loop finds an identifier of its own form.
        links.openGamePage({"1", "2", "com.new.game", "com.new.game", "com.new.game", "3"});
        EXPECT_EQ(system.storeLinks.size(), own);
        // One more address opened but no more store links: the notice's page went out without a
        // scheme of its own.
        EXPECT_EQ(system.urls.size(), own + 1);
    }
}

// ---------------------------------------------------------------- identifiers

struct IdCase {
    // A string and what each of the two checks must say of it. No string in the table passes both,
    // because a number has no dot and a package part cannot start with a digit.
    const char* id;
    bool number;
    bool package;
};

TEST(StoreIdTest, NumbersAreDigitsAndPackagesReverseDomainNames) {
    // The pairs mark the limits: 20 digits pass and 21 do not; two parts are enough for a package
    // and one is not. Strings that carry link characters such as & and / are refused outright, not
    // escaped.
    const IdCase cases[] = {
        {"1482651052", true, false},
        {"7", true, false},
        {"12345678901234567890", true, false},
        {"123456789012345678901", false, false},  // too long
        {"", false, false},
        {"-5", false, false},
        {"12 34", false, false},
        {"0x1f", false, false},
        {"١٢٣", false, false},  // digits of another script
        {"com.lanternbay.mossgate", false, true},
        {"com.lanternbay.mossgate_2", false, true},
        {"a.b", false, true},
        {"mossgate", false, false},  // one part
        {"com..mossgate", false, false},
        {".com.mossgate", false, false},
        {"com.mossgate.", false, false},
        {"com.2games.mossgate", false, false},  // a part starts with a digit
        {"com.lantern-bay.mossgate", false, false},
        {"com.lanternbay.mossgate&showAll=1", false, false},
        {"com.lanternbay/../mossgate", false, false},
        {"com.lanternbay.mossgate\n", false, false},
        {"javascript:alert(1)", false, false},
    };
    for (const auto& c : cases) {
        // The quotes in the message make the empty string and a trailing line break visible.
        EXPECT_EQ(isStoreNumber(c.id), c.number) << '"' << c.id << '"';
        EXPECT_EQ(isPackageName(c.id), c.package) << '"' << c.id << '"';
    }
    // The longest package allowed has 150 characters: 2 + 148 passes, 2 + 149 = 151 does not.
    EXPECT_TRUE(isPackageName("a." + std::string(148, 'b')));
    EXPECT_FALSE(isPackageName("a." + std::string(149, 'b')));
}

TEST(StoreIdTest, EachColumnAsksForItsOwnForm) {
    // Three stores identify a game by number and three by package, and neither kind is accepted in
    // the other's place.
    for (auto family : {StoreFamily::AppleDesktop, StoreFamily::AppleMobile, StoreFamily::DesktopStore}) {
        EXPECT_TRUE(isStoreIdFor(family, "123"));
        EXPECT_FALSE(isStoreIdFor(family, "com.a.b"));
    }
    for (auto family : {StoreFamily::Google, StoreFamily::Amazon, StoreFamily::Samsung}) {
        EXPECT_FALSE(isStoreIdFor(family, "123"));
        EXPECT_TRUE(isStoreIdFor(family, "com.a.b"));
    }
    // An unknown store accepts nothing, not even a number that three of the others would take.
    EXPECT_FALSE(isStoreIdFor(StoreFamily::None, "123"));
}

TEST(StoreIdTest, EverythingButTheUnreservedBytesIsEscaped) {
    // Letters, digits, dot, underscore, hyphen and tilde stay as they are, so a well-formed
    // package name comes out unchanged.
    EXPECT_EQ(percentEncode("com.lanternbay.mossgate_2-x~"), "com.lanternbay.mossgate_2-x~");
    EXPECT_EQ(percentEncode("Lantern Bay Games"), "Lantern%20Bay%20Games");
    // The percent sign is escaped too, so text that has been escaped once must not be passed
    // through again: "%20" would become "%2520".
    EXPECT_EQ(percentEncode("a&b=c?d#e/f%"), "a%26b%3Dc%3Fd%23e%2Ff%25");
    // The work is done on bytes, not letters: é is the two bytes C3 and A9 in UTF-8 and gives two
    // escapes.
    EXPECT_EQ(percentEncode("é"), "%C3%A9");
    // The length is given because a string made from the literal alone would end at the zero byte
    // and be empty.
    EXPECT_EQ(percentEncode(std::string{"\0\n", 2}), "%00%0A");
}

// ---------------------------------------------------------------- the games table

TEST(StoreGamesTest, EveryIdIsOfItsColumnsFormAndOnlyTheLastGameLacksOne) {
    // StoreFamily::None is left out, since no identifier is of its form.
    const StoreFamily families[] = {StoreFamily::AppleDesktop, StoreFamily::AppleMobile, StoreFamily::Google,
                                    StoreFamily::Amazon,       StoreFamily::Samsung,     StoreFamily::DesktopStore};
    for (const auto& game : kStoreGames) {
        for (auto family : families) {
            std::string_view id = game.ids.forFamily(family);
            // The single gap allowed in the table. A game added without an identifier for some
            // store fails in the other branch until it is named here.
            if (game.key == "sorrelwick" && family == StoreFamily::DesktopStore) {
                EXPECT_TRUE(id.empty());
            } else {
                EXPECT_TRUE(isStoreIdFor(family, id)) << game.key << " " << static_cast<int>(family) << " " << id;
            }
        }
    }
}

TEST(StoreGamesTest, TheKeysAndThePackagesAreTheOnesTheScreensRelyOn) {
    const char* keys[] = {"mossgate",   "tallowmere",   "tallowmere_2", "pinewhistle", "pinewhistle_2",
                          "velmorra",   "ravelstone",   "ravelstone_2", "dunmarrow",   "sorrelwick"};
    // Checked first and fatal, so the loop below cannot run past the end of keys. A new game has
    // to be added to both lists.
    ASSERT_EQ(std::size(keys), kStoreGames.size());
    // The order counts as well as the names, so moving an entry within the table fails here.
    for (std::size_t i = 0; i < kStoreGames.size(); ++i) EXPECT_EQ(kStoreGames[i].key, keys[i]);
    // Follows the pointer without checking it, and storeGameNamed gives null for an unknown key,
    // so pass it keys from the table only.
    auto ids = [](std::string_view key) { return storeGameNamed(key)->ids; };
    // Three different packages for one game; two alike for others; one for the rest.
    EXPECT_NE(ids("mossgate").google, ids("mossgate").amazon);
    EXPECT_NE(ids("mossgate").google, ids("mossgate").samsung);
    EXPECT_NE(ids("mossgate").amazon, ids("mossgate").samsung);
    // For these four the Samsung package is its own while Google and Amazon share one.
    for (auto key : {"tallowmere", "pinewhistle", "velmorra", "ravelstone"}) {
        EXPECT_EQ(ids(key).google, ids(key).amazon) << key;
        EXPECT_NE(ids(key).google, ids(key).samsung) << key;
    }
    // Together with mossgate and the four above, these five make up all ten games, so a package
    // changed for one store is noticed.
    for (auto key : {"tallowmere_2", "pinewhistle_2", "ravelstone_2", "dunmarrow", "sorrelwick"}) {
        EXPECT_EQ(ids(key).google, ids(key).amazon) << key;
        EXPECT_EQ(ids(key).google, ids(key).samsung) << key;
    }
    EXPECT_EQ(storeGameNamed("nothing"), nullptr);
    // The Amazon maker's page is one of the maker's games.
    EXPECT_EQ(BuildConfig{}.amazonAllGamesPackage, ids("mossgate").amazon);
}

TEST(StoreGamesTest, ANoticesIdsOpenThePageOfTheirGameAndOnlyWhenTheyAreOfTheirForm) {
    test::FakeSystem system;
    BuildConfig google = buildOf(2, false);
    StoreLinks links{google, system};
    // The Google build takes the third of the six identifiers, which is its column, and reports
    // that it opened a page.
    EXPECT_TRUE(links.openGamePage({"1", "2", "com.new.game", "com.new.game", "com.new.game", "3"}));
    EXPECT_EQ(system.urls.back(), "https://play.google.com/store/apps/details?id=com.new.game");
    system.urls.clear();
    // An identifier that would add a parameter to the link is refused as a whole. Nothing is
    // escaped or cut to make it fit.
    EXPECT_FALSE(links.openGamePage({"1", "2", "com.new.game&x=1", "", "", "3"}));
    // No identifier for this store means no page, even though the numbers for other stores are
    // present.
    EXPECT_FALSE(links.openGamePage({"1", "2", "", "", "", "3"}));
    // The answer false and an untouched system go together: neither refused call has opened
    // anything.
    EXPECT_TRUE(system.urls.empty());
}

}  // namespace
}  // namespace velmorra::game
