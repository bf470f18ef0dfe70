// The language files, the lookups every screen makes, and the English texts the game ships.

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/lib/texts.hpp"
#include "game/tables/all_items.hpp"
#include "game/tables/languages.hpp"

namespace velmorra::game {
namespace {

using engine::BaseDir;

// Files in memory; a name can be made to fail reading.
class MemoryFiles final : public engine::Files {
public:
    std::string pathFor(const std::string& name, BaseDir) const override { return "/memory/" + name; }
    std::optional<std::string> read(const std::string& name, BaseDir base) override {
        // Noted before any check, so failed reads count too and the test can compare the full
        // order of requests.
        reads.push_back(name);
        // A name marked unreadable gives the same nullopt as a missing one. Only exists() still
        // tells them apart, because it doesn't look at the unreadable set.
        if (base != BaseDir::Resource || unreadable.contains(name)) return std::nullopt;
        auto it = resources.find(name);
        if (it == resources.end()) return std::nullopt;
        return it->second;
    }
    bool write(const std::string&, const std::string&, BaseDir) override { return false; }
    bool remove(const std::string&, BaseDir) override { return false; }
    bool exists(const std::string& name, BaseDir base) override {
        return base == BaseDir::Resource && resources.contains(name);
    }
    std::vector<std::string> list(const std::string&, BaseDir) override { return {}; }

    // File contents by the name that the game asks for, such as "texts/german.json". Tests change
    // entries before they build Languages, which reads the files in its constructor.
    std::map<std::string, std::string> resources;
    std::set<std::string> unreadable;
    std::vector<std::string> reads;
};

// All three tables are present, so a language with this content counts as loaded and logs nothing.
constexpr const char* kEmptyLanguage = R"({"texts": {}, "items": {}, "hints": {}})";

// Every language present and empty, English with a few entries of each kind.
MemoryFiles smallLanguageFiles() {
    MemoryFiles files;
    // Every key needs a file, or each absent one would add a log line and upset the tests that
    // count lines.
    for (auto key : kLanguageKeys) files.resources[Languages::fileFor(key)] = kEmptyLanguage;
    files.resources["texts/english.json"] = R"({
        "texts": {"takeBroom": "You take the broom", "touchPathContinue": "{Tap} the path to continue"},
        "items": {"broom": "Broom"},
        "hints": {"itemCanBeFound": "An item can be found in location ", "gameCompleted": "Well done"}
    })";
    // German leaves out touchPathContinue and both hints on purpose: the lookup tests need a key
    // that English has and German lacks.
    files.resources["texts/german.json"] = R"({
        "texts": {"takeBroom": "Du nimmst den Besen"},
        "items": {"broom": "Besen"},
        "hints": {}
    })";
    return files;
}

// Collects log lines in the order they arrive. The function from log() holds a pointer to this
// object, so the object must stay in place and outlive whatever may still call it.
struct Logged {
    std::vector<std::string> lines;
    Languages::Log log() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

TEST(TextsLanguages, ReadsEachLanguageFromItsFileInTheResources) {
    MemoryFiles files = smallLanguageFiles();
    Logged logged;
    Languages languages{files, BuildConfig{}, logged.log()};

    // ASSERT on the count, because the loop indexes reads by the position of the key. It also
    // shows that each file is read exactly once, with no second try.
    ASSERT_EQ(files.reads.size(), kLanguageKeys.size());
    for (std::size_t i = 0; i < kLanguageKeys.size(); ++i) {
        EXPECT_EQ(files.reads[i], "texts/" + std::string{kLanguageKeys[i]} + ".json");
        EXPECT_TRUE(languages.loaded(kLanguageKeys[i])) << kLanguageKeys[i];
        EXPECT_NE(languages.find(kLanguageKeys[i]), nullptr) << kLanguageKeys[i];
    }
    EXPECT_TRUE(logged.lines.empty());
    EXPECT_EQ(languages.find("english")->texts.at("takeBroom"), "You take the broom");
    EXPECT_EQ(languages.find("german")->items.at("broom"), "Besen");
    // An old or unknown name is no language of the game.
    EXPECT_EQ(languages.find("portuguese"), nullptr);
    // An unknown name gives a null pointer, unlike a known language whose file is damaged, which
    // gives empty tables.
    EXPECT_EQ(languages.find(""), nullptr);
}

// The order matters as well as the set: the vectors are compared element by element, so moving a
// key in kLanguageKeys fails here even if none is lost.
TEST(TextsLanguages, ListsTheEighteenLanguagesInTheSettingsScreensOrder) {
    const std::vector<std::string_view> expected{
        "english", "arabic", "chineseSimplified", "chineseTraditional", "danish", "dutch",
        "french", "german", "italian", "japanese", "korean", "norwegian",
        "portugal", "brazil", "russian", "spanish", "swedish", "turkish"};
    EXPECT_EQ(std::vector<std::string_view>(kLanguageKeys.begin(), kLanguageKeys.end()), expected);
    EXPECT_TRUE(isLanguageKey("brazil"));
    EXPECT_FALSE(isLanguageKey("portuguese"));
    // Keys match by exact case, so a name must be spelled as in the table.
    EXPECT_FALSE(isLanguageKey("English"));
}

// Each case swaps only the German file and expects all three German tables empty. A file is taken
// whole or not at all at this level: with "items" given as a string, the valid "texts" table
// beside it doesn't make the language count as loaded.
TEST(TextsLanguages, DamagedFileLeavesOnlyItsLanguageEmpty) {
    // nullopt means that the file isn't there, while "" is a file of zero bytes; both must end the
    // same way. In the UTF-8 case \xC3 opens a two-byte character, but \x28 is no continuation
    // byte, so the sequence is invalid although the JSON around it is well formed.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"missing", std::nullopt},
        {"not JSON", "You take the broom"},
        {"cut short", R"({"texts": {"takeBroom": "Du nimmst)"},
        {"an array", R"(["texts"])"},
        {"texts not an object", R"({"texts": ["takeBroom"]})"},
        {"items not an object", R"({"texts": {}, "items": "broom"})"},
        {"hints not an object", R"({"hints": 3})"},
        {"not UTF-8", "{\"texts\": {\"takeBroom\": \"Besen \xC3\x28\"}}"},
        {"empty", ""},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        MemoryFiles files = smallLanguageFiles();
        if (bytes) {
            files.resources["texts/german.json"] = *bytes;
        } else {
            files.resources.erase("texts/german.json");
        }
        Logged logged;
        Languages languages{files, BuildConfig{}, logged.log()};

        EXPECT_FALSE(languages.loaded("german"));
        // A damaged language is still a language of the game, so find() must give an object and
        // not null. The ASSERT guards the three reads through the pointer below.
        ASSERT_NE(languages.find("german"), nullptr);
        EXPECT_TRUE(languages.find("german")->texts.empty());
        EXPECT_TRUE(languages.find("german")->items.empty());
        EXPECT_TRUE(languages.find("german")->hints.empty());
        EXPECT_TRUE(languages.loaded("english"));
        // The two entries that smallLanguageFiles gives English, untouched by the damage next
        // door.
        EXPECT_EQ(languages.find("english")->texts.size(), 2u);
        // One line for the one damaged file, and it has to name the file so that the reader of the
        // log knows which to look at.
        ASSERT_EQ(logged.lines.size(), 1u);
        EXPECT_NE(logged.lines[0].find("texts/german.json"), std::string::npos) << logged.lines[0];
    }
}

// The name is still in resources, but read() returns nullopt for it. The outcome has to match the
// "missing" case above: not loaded, empty tables, one log line, other languages unaffected.
// English gets no special treatment.
TEST(TextsLanguages, UnreadableFileCountsAsMissing) {
    MemoryFiles files = smallLanguageFiles();
    files.unreadable.insert("texts/english.json");
    Logged logged;
    Languages languages{files, BuildConfig{}, logged.log()};
    EXPECT_FALSE(languages.loaded("english"));
    EXPECT_TRUE(languages.find("english")->texts.empty());
    EXPECT_TRUE(languages.loaded("german"));
    EXPECT_EQ(logged.lines.size(), 1u);
}

// Here the tables themselves are objects and only single entries are wrong, so the language still
// counts as loaded. The number, the nested object and the null are dropped, which leaves one text
// and one item.
TEST(TextsLanguages, EntryThatIsNoTextIsLeftOutAndTheRestKept) {
    MemoryFiles files = smallLanguageFiles();
    files.resources["texts/german.json"] = R"({
        "texts": {"takeBroom": "Du nimmst den Besen", "count": 3, "nested": {"a": "b"}},
        "items": {"broom": null, "bucket": "Eimer"}
    })";
    Logged logged;
    Languages languages{files, BuildConfig{}, logged.log()};

    ASSERT_TRUE(languages.loaded("german"));
    const LanguageTexts& german = *languages.find("german");
    EXPECT_EQ(german.texts.size(), 1u);
    EXPECT_EQ(german.texts.at("takeBroom"), "Du nimmst den Besen");
    EXPECT_EQ(german.items.size(), 1u);
    EXPECT_EQ(german.items.at("bucket"), "Eimer");
    // A file without its hints table simply has no hints yet.
    EXPECT_TRUE(german.hints.empty());
    // The three dropped entries share one line, each named as table, dot, key, so a file with many
    // bad entries doesn't flood the log.
    ASSERT_EQ(logged.lines.size(), 1u);
    for (const char* named : {"texts.count", "texts.nested", "items.broom"}) {
        EXPECT_NE(logged.lines[0].find(named), std::string::npos) << logged.lines[0];
    }
}

TEST(TextsGestureWords, DesktopBuildsClickWhereTouchBuildsTap) {
    MemoryFiles files = smallLanguageFiles();
    // Takes the place of the empty French file and holds no gesture words of its own, so the
    // built-in ones are used. Text "b" puts placeholders side by side: "{tapping}{Tap}{tap}" must
    // give "clickingClickclick" on desktop, with nothing added or lost between them.
    files.resources["texts/french.json"] = R"({
        "texts": {"a": "{Tap} here, {tap} there, keep {tapping}", "b": "{tapping}{Tap}{tap}"},
        "items": {"broom": "{Tap} me"},
        "hints": {"gameCompleted": "Stop {tapping}"}
    })";
    struct Case {
        bool desktop;
        const char* a;
        const char* b;
        const char* item;
        const char* hint;
    };
    for (const Case& c : {Case{false, "Tap here, tap there, keep tapping", "tappingTaptap", "Tap me", "Stop tapping"},
                          Case{true, "Click here, click there, keep clicking", "clickingClickclick", "Click me",
                               "Stop clicking"}}) {
        SCOPED_TRACE(c.desktop ? "desktop" : "touch");
        BuildConfig build;
        build.publishOnDesktop = c.desktop;
        // Built anew for each case from the same files, because the words are put in while
        // loading. A Languages object that already exists keeps the gesture of its build.
        Languages languages{files, build};
        const LanguageTexts& french = *languages.find("french");
        EXPECT_EQ(french.texts.at("a"), c.a);
        EXPECT_EQ(french.texts.at("b"), c.b);
        EXPECT_EQ(french.items.at("broom"), c.item);
        EXPECT_EQ(french.hints.at("gameCompleted"), c.hint);
        EXPECT_EQ(languages.gestureWords().capital, c.desktop ? "Click" : "Tap");
    }
}

// Only the exact names in exact case are placeholders: "{TAP}", "{taps}" and an unclosed "{tap"
// pass through unchanged. In "{{tap}}" the first brace is copied, the inner "{tap}" becomes
// "click" and the last brace is copied, which gives "{click}". The case with "é" shows that
// multi-byte characters on either side survive.
TEST(TextsGestureWords, OtherBracesStayAsWritten) {
    const GestureWords click = GestureWords::desktop();
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"no gesture", "no gesture"},
        {"{", "{"},
        {"{tap", "{tap"},
        {"{TAP}", "{TAP}"},
        {"{taps}", "{taps}"},
        {"{tapp}", "{tapp}"},
        {"{{tap}}", "{click}"},
        {"{tapping", "{tapping"},
        {"{1} of {2}", "{1} of {2}"},
        {"é{tap}é", "éclické"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(withGestureWords(text, click), expected) << text;
}

// --- Lookups.

struct TextsFixture : ::testing::Test {
    // The members are built in the order they are declared, and each later one uses those before
    // it: languages reads files, and texts holds on to languages. Keep that order when adding
    // members.
    MemoryFiles files = smallLanguageFiles();
    Languages languages{files, BuildConfig{}};
    // Texts doesn't hold the language; it gets a function that reads this string. A test changes
    // the language by assigning here, with no call to texts.
    std::string language = "english";
    // Receives the keys that texts reports as missing, in the order of the reports.
    std::vector<std::string> missing;
    Texts texts{languages, [this] { return language; },
                [this](const std::string& key) { missing.push_back(key); }};
};

// The same texts object answers in German right after the assignment and in English again after
// the next one, so no answer may be kept across a change of language.
TEST_F(TextsFixture, AnswersInTheLanguageOfTheMomentOfAsking) {
    EXPECT_EQ(texts.getLangText("takeBroom"), "You take the broom");
    language = "german";
    EXPECT_EQ(texts.getLangText("takeBroom"), "Du nimmst den Besen");
    EXPECT_EQ(texts.itemLabel("broom"), "Besen");
    language = "english";
    EXPECT_EQ(texts.itemLabel("broom"), "Broom");
    EXPECT_EQ(texts.getLangText("touchPathContinue"), "Tap the path to continue");
    EXPECT_TRUE(missing.empty());
}

// Reports are remembered per pair of language and key. "noSuchKey" is asked for twice in English
// and reported once, then reported again in German because that is a new pair. The second German
// request for "touchPathContinue" adds nothing, so three reports remain.
TEST_F(TextsFixture, MissingKeyIsEmptyAndReportedOncePerLanguage) {
    EXPECT_EQ(texts.getLangText("noSuchKey"), "");
    EXPECT_EQ(texts.getLangText("noSuchKey"), "");
    EXPECT_EQ(missing, std::vector<std::string>{"noSuchKey"});

    // In English but not yet in German: the German player sees nothing there.
    language = "german";
    // No fallback to the English text: an empty answer and a report are what a missing translation
    // gives.
    EXPECT_EQ(texts.getLangText("touchPathContinue"), "");
    EXPECT_EQ(texts.getLangText("noSuchKey"), "");
    EXPECT_EQ(texts.getLangText("touchPathContinue"), "");
    EXPECT_EQ(missing, (std::vector<std::string>{"noSuchKey", "touchPathContinue", "noSuchKey"}));
}

// A language name that find() doesn't know must not crash a lookup. Texts and labels come back
// empty, a hint comes back as nullopt, and each key is reported as if its table were empty.
TEST_F(TextsFixture, UnknownLanguageAnswersNothing) {
    language = "portuguese";
    EXPECT_EQ(texts.getLangText("takeBroom"), "");
    EXPECT_EQ(texts.itemLabel("broom"), "");
    EXPECT_FALSE(texts.hintText("gameCompleted").has_value());
    EXPECT_EQ(missing, (std::vector<std::string>{"takeBroom", "items.broom", "hints.gameCompleted"}));
}

TEST_F(TextsFixture, ParenthesesAroundTheTextOrAroundNothing) {
    EXPECT_EQ(texts.getLangTextParenth("takeBroom"), "(You take the broom)");
    // The parentheses are added without looking at the text, so a missing key shows as "()" and
    // not as an empty string.
    EXPECT_EQ(texts.getLangTextParenth("noSuchKey"), "()");
    language = "german";
    EXPECT_EQ(texts.getLangTextParenth("takeBroom"), "(Du nimmst den Besen)");
}

// The loop covers each key of the game. An unknown name such as "portuguese" also counts as not
// English, so the answer depends on the name and not on whether the language has any texts.
TEST_F(TextsFixture, OnlyEnglishIsEnglish) {
    for (auto key : kLanguageKeys) {
        language = std::string{key};
        EXPECT_EQ(texts.langNotEnglish(), key != "english") << key;
    }
    language = "portuguese";
    EXPECT_TRUE(texts.langNotEnglish());
}

// Reports carry the table in front of the key: "items.bucket" for a label, "hints.itemCanBeUsed"
// for a hint, and the bare key for a text. Without the prefix, a missing text "broom" couldn't be
// told from a missing item "broom".
TEST_F(TextsFixture, ItemLabelsAndHintsReportUnderTheirOwnTable) {
    EXPECT_EQ(texts.itemLabel("broom"), "Broom");
    EXPECT_EQ(texts.itemLabel("bucket"), "");
    EXPECT_EQ(texts.hintText("itemCanBeFound"), std::optional<std::string>{"An item can be found in location "});
    // The hint sequence words a missing hint itself; here it is simply absent.
    EXPECT_EQ(texts.hintText("itemCanBeUsed"), std::nullopt);
    // Asked a second time to show that hints are reported once too: the list at the end holds
    // "hints.itemCanBeUsed" a single time.
    EXPECT_EQ(texts.hintText("itemCanBeUsed"), std::nullopt);
    // A text key and an item of the same name are different entries.
    EXPECT_EQ(texts.getLangText("broom"), "");
    EXPECT_EQ(missing, (std::vector<std::string>{"items.bucket", "hints.itemCanBeUsed", "broom"}));
}

// Texts works without a report function; the miss of "first" is simply not reported.
TEST_F(TextsFixture, ReportingCanBeWiredLater) {
    Texts quiet{languages, [this] { return language; }};
    EXPECT_EQ(quiet.getLangText("first"), "");
    std::vector<std::string> heard;
    quiet.setMissing([&heard](const std::string& key) { heard.push_back(key); });
    EXPECT_EQ(quiet.getLangText("second"), "");
    // Only the later miss arrives. What was missed before setMissing isn't stored and handed over
    // afterwards.
    EXPECT_EQ(heard, std::vector<std::string>{"second"});
}

// --- The texts the game ships.

std::filesystem::path shippedTextsFolder() {
    // Taken from the source tree through a path set at build time, so the tests don't depend on
    // the folder they are started from.
    return std::filesystem::path{VELMORRA_SOURCE_DIR} / "assets" / "texts";
}

MemoryFiles shippedFiles() {
    MemoryFiles files;
    for (auto key : kLanguageKeys) {
        const auto path = shippedTextsFolder() / (std::string{key} + ".json");
        std::ifstream in{path, std::ios::binary};
        // A file that can't be opened is skipped here without a failure. It then shows as a
        // missing resource, and EveryLanguageFileIsPresentAndWhole reports it by name.
        if (!in) continue;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // Stored under the name that Languages will ask for, which turns the files on disk into
        // the in-memory form that the other tests use.
        files.resources[Languages::fileFor(key)] = bytes.str();
    }
    return files;
}

struct ShippedTexts : ::testing::Test {
    MemoryFiles files = shippedFiles();
    Logged logged;
    // The default build is a touch build, so the shipped placeholders read "Tap" in these tests
    // unless a test builds its own Languages.
    Languages languages{files, BuildConfig{}, logged.log()};
    // Declared last because it refers into languages. "english" is a known key, so find() gives an
    // object even if the file is damaged; the tables are then empty and the tests fail on their
    // contents.
    const LanguageTexts& english = *languages.find("english");
};

TEST_F(ShippedTexts, EveryLanguageFileIsPresentAndWhole) {
    EXPECT_EQ(files.resources.size(), kLanguageKeys.size()) << "looked in " << shippedTextsFolder();
    for (auto key : kLanguageKeys) EXPECT_TRUE(languages.loaded(key)) << key;
    // front() is safe to call on this line because the message is only built when the check fails,
    // which means that at least one line exists.
    EXPECT_TRUE(logged.lines.empty()) << logged.lines.front();
}

TEST_F(ShippedTexts, EnglishHoldsTheFirstThirtyThreeTextsWordForWord) {
    const std::vector<std::pair<std::string, std::string>> expected{
        {"alreadySolvedPuzzle", "You have already solved this puzzle"},
        {"ruinsGateClosed", "These large heavy doors won't open"},
        {"tileLocked", "This tile is locked in place"},
        {"takePewterKey", "You take the pewter key"},
        {"ruinsAltarAmuletsHole", "There is a unique pattern carved here"},
        {"ruinsAltarAmuletsPlaced", "The amulet is locked in place"},
        {"takeXKey", "You take the X shaped key"},
        {"ruinsTempleOutsideRubble", "Large rubble is blocking this underground entrance"},
        {"dynamitePlaced", "You have placed dynamite into the rubble"},
        {"takeBroom", "You take the broom"},
        {"takeShipSelector", "You take the lever with a ship symbol"},
        {"ruinsTempleLeftDrain", "I wonder what this drain is used for"},
        {"takeGrapplingHook", "You take the grappling hook"},
        {"takeGrapplingRope", "You attach the grappling hook to your rope"},
        {"ruinsTempleRightHole", "You peer down the hole and can see another room far below"},
        {"takeStone", "You take the stone"},
        {"takeIronKey", "You take the iron key"},
        {"ruinsTempleHallRoomStatue", "Something appears to be missing from this statue's hand"},
        {"takeGrapplingArrow", "You take the grappling arrow"},
        {"takeBrassHandle", "You take the brass handle"},
        {"desertEntranceStumps", "Someone has cut all of these trees down"},
        {"takePitchfork", "You take the pitchfork"},
        {"desertOasisCrateClosed", "This crate is closed too tight to open by hand"},
        {"takeGoldCube", "You take the gold cube"},
        {"desertOasisWater", "This oasis water looks drinkable"},
        {"fillBucketWithWater", "You fill the bucket with water"},
        {"desertOasisCube", "There is something shining under the water here"},
        {"takeBrassTablet", "You take the brass tablet"},
        {"desertOasisTemple1Hook", "There is a hook mounted on the wall here"},
        {"desertOasisTemple1Lantern", "The lantern gives the room a warm glow"},
        {"desertOasisTemple1DoorSlotEmpty", "There is a pattern on the back wall of this slot"},
        {"desertOasisTemple1DoorEarthDishPlaced", "You have placed the dish with earth here"},
        {"desertOasisTemple1DoorWindDishPlaced", "You have placed the dish with wind here"},
    };
    // Guards the table above against a line lost or added while editing, which the loop alone
    // wouldn't notice.
    ASSERT_EQ(expected.size(), 33u);
    for (const auto& [key, text] : expected) {
        auto it = english.texts.find(key);
        // Stops at the first absent key, since the iterator is read next. A wrong wording only
        // records a failure, so one run can list several of them.
        ASSERT_NE(it, english.texts.end()) << key;
        EXPECT_EQ(it->second, text) << key;
    }
}

TEST_F(ShippedTexts, EnglishLabelsEveryItemAndNoOther) {
    for (auto item : kAllItems) {
        auto it = english.items.find(item);
        ASSERT_NE(it, english.items.end()) << item;
        EXPECT_FALSE(it->second.empty()) << item;
    }
    // The loop shows that each item has a label; equal sizes then leave no room for a label that
    // belongs to no item, as long as kAllItems lists each item once.
    EXPECT_EQ(english.items.size(), kAllItems.size());
}

// The eight types in the loop are completed by a number, so "An item can be found in location "
// followed by 4 reads correctly only if the space is part of the text. An editor that trims
// trailing spaces would break it.
TEST_F(ShippedTexts, EnglishHasEveryHintTypeReadyForItsPlaceNumber) {
    for (const char* key : {"itemCanBeFound", "itemCanBeUsed", "interactWithObject", "clueCanBeUsed",
                            "puzzleToBeSolved", "clueCanBeFound", "itemAndClueCanBeUsed", "itemCanBeTaken"}) {
        auto it = english.hints.find(key);
        ASSERT_NE(it, english.hints.end()) << key;
        // The place number follows with nothing in between.
        EXPECT_TRUE(it->second.ends_with(' ')) << key;
    }
    // Stands apart from the loop because no number follows it, so it needs no space at the end.
    ASSERT_TRUE(english.hints.contains("gameCompleted"));
    EXPECT_FALSE(english.hints.at("gameCompleted").empty());
    // The eight types above plus gameCompleted. A new hint type has to be added to this test as
    // well.
    EXPECT_EQ(english.hints.size(), 9u);
}

// Stricter than the loader, which leaves unknown braces as written: even "{1}" would fail here, so
// numbered placeholders can't be used in the English file without changing this test.
TEST_F(ShippedTexts, EnglishTextsAreFilledAndEveryGesturePlaceholderIsKnown) {
    for (const auto* table : {&english.texts, &english.items, &english.hints}) {
        for (const auto& [key, text] : *table) {
            EXPECT_FALSE(text.empty()) << key;
            // What is left of a brace after loading is a misspelt placeholder.
            EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << key << ": " << text;
        }
    }
}

TEST_F(ShippedTexts, GestureWordsFollowTheBuild) {
    EXPECT_EQ(english.texts.at("touchPathContinue"), "Tap the path to continue");
    BuildConfig desktop;
    desktop.publishOnDesktop = true;
    // A second Languages over the same files, because the fixture's own was built for touch. The
    // text without a placeholder has to read the same in both builds.
    Languages clicking{files, desktop};
    EXPECT_EQ(clicking.find("english")->texts.at("touchPathContinue"), "Click the path to continue");
    EXPECT_EQ(clicking.find("english")->texts.at("takeBroom"), "You take the broom");
}

// Checks one direction only: a translation may lack keys, but a key that English doesn't have is
// taken as misspelt or left over. The gesture words are entries of "texts" too, so English must
// hold those keys if a translation does.
TEST_F(ShippedTexts, TranslationsNameOnlyKeysEnglishHas) {
    for (auto key : kLanguageKeys) {
        const LanguageTexts& language = *languages.find(key);
        for (const auto& [name, text] : language.texts) EXPECT_TRUE(english.texts.contains(name)) << key << " " << name;
        for (const auto& [name, text] : language.items) EXPECT_TRUE(english.items.contains(name)) << key << " " << name;
        for (const auto& [name, text] : language.hints) EXPECT_TRUE(english.hints.contains(name)) << key << " " << name;
    }
}

}  // namespace
}  // namespace velmorra::game
