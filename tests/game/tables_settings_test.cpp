// The settings table: its keys and defaults, how a file of any age or damage loads, and the form
// in which it is written back.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json_safe.hpp"
#include "fakes.hpp"
#include "game/tables/settings.hpp"

namespace velmorra::game {
namespace {

using nlohmann::json;
using testing::ConsoleLog;

json parsed(const std::string& text) {
    auto value = engine::parseJson(text);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed parse is recorded
    // here and the test goes on with a JSON null.
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(json{});
}

// The defaults as a saved file, with one key's value replaced by raw JSON text.
std::string defaultsWith(std::string_view key, std::string_view rawValue) {
    json file = parsed(Settings{}.toJsonText());
    // The raw value is parsed too, so it must be valid JSON by itself: a text needs its own
    // quotes. A key that the defaults leave out would be added rather than replaced.
    file[std::string{key}] = parsed(std::string{rawValue});
    return engine::dumpJson(file);
}

TEST(SettingsKeys, EveryKeyOnceWithTheDocumentedCounts) {
    const auto& names = Settings::keyNames();
    EXPECT_EQ(names.size(), 76U);  // 73 defaults and 3 added when first set
    std::vector<std::string_view> sorted(names.begin(), names.end());
    // adjacent_find only sees equal neighbours, so the copy has to be sorted before it can show
    // that no key is listed twice.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](std::string_view n) { return n.starts_with("puzzle"); }),
              45);
    const Settings defaults;
    // A fresh table writes three keys fewer than keyNames lists, because keys without a value are
    // left out of the file rather than written as null.
    EXPECT_EQ(parsed(defaults.toJsonText()).size(), 73U);
    EXPECT_TRUE(Settings::isKey("puzzleRuinsGateLeft"));
    EXPECT_FALSE(Settings::isKey("puzzleRuinsGateMiddle"));
}

TEST(SettingsKeys, DefaultsAsTheyStandInTheSavedFile) {
    struct Case {
        const char* key;
        std::optional<std::string> json;  // nothing: absent
    };
    // valueJson gives compact JSON text, so a text value carries its quotes and a list has no
    // spaces. The last three keys have no value at first, and for them has must answer false as
    // well.
    const Case cases[] = {
        {"currentScene", R"("")"},
        {"currentSceneMusicType", R"("story")"},
        {"language", R"("english")"},
        {"checkDeviceLanguage", "true"},
        {"gameplayTimerTime", "0"},
        {"timestampGameStarted", "0"},
        {"overlayPostcardSceneCount", "0"},
        {"overlayRateAppClosed", "false"},
        {"soundVolume", "0.75"},
        {"musicVolume", "0.25"},
        {"showTooltipTouchCamera", "true"},
        {"mapScale", "0.6"},
        {"cameraSlideNumber", R"("")"},
        {"hintsCooldownOn", "true"},
        {"airshipLocation", R"("island")"},
        {"desertLocation", "[1,4]"},
        {"desertScenes", "[[1,4,1]]"},
        {"puzzleRuinsGateLeft",
         R"(["4","blank","10","9","blank","blank","8","blank","11","blank","7","blank","blank","1","blank",)"
         R"("blank","12","5","blank","2","blank","6","blank","3",""])"},
        {"puzzleRuinsGateLeft11Locked", "false"},
        {"puzzleShipDeck1Door", "[]"},
        {"puzzleCavernRoom2Wall", "[0,270,270,0,0,0,0,0,0,270,0,180,90,0,90,270,0,90,0,0,90,0,0]"},
        {"puzzleRuinsTempleRightBottomWall", "0"},
        {"puzzleDesertTempleFloor2Statue",
         "[[349,478,270],[512,384,90],[512,572,180],[675,290,180],[349,290,90],[675,478,270],[512,196,90]]"},
        {"puzzleSkyGardenPagodaHooks", "[0,0,0,0,0]"},
        {"previousScene", std::nullopt},
        {"previousSceneMusicType", std::nullopt},
        {"allowMotionSensitiveAnimations", std::nullopt},
    };
    const Settings defaults;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(defaults.valueJson(c.key), c.json);
        EXPECT_EQ(defaults.has(c.key), c.json.has_value());
    }
}

TEST(SettingsSaving, WholeNumbersAreWrittenWhole) {
    Settings s;
    s.overlayPostcardSceneCount = 3;
    // This number is beyond the 32-bit range, so it shows that a whole number is neither cut off
    // nor written with an exponent.
    s.gameplayTimerTime = 123456789012.0;
    // Negative zero is equal to zero but prints with a sign in many formatters; the file must hold
    // a plain 0.
    s.timestampGameStarted = -0.0;
    s.soundVolume = 0.5;
    s.cameraSlideNumber.value = 4;
    s.desertScenes = {{1, 4, 1}, {2, 4, 3}};
    const std::string text = s.toJsonText();
    // The comma at the end of each part matters. Without it, a search for the count 3 would also
    // accept 3.0, the very form this test rules out.
    for (const char* part : {R"("overlayPostcardSceneCount":3,)", R"("gameplayTimerTime":123456789012,)",
                             R"("timestampGameStarted":0,)", R"("soundVolume":0.5,)", R"("cameraSlideNumber":4,)",
                             R"("desertScenes":[[1,4,1],[2,4,3]],)"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }
}

// A value different from `v` of the same JSON type.
json changed(const json& v) {
    if (v.is_boolean()) return !v.get<bool>();
    // Adding 1.5 turns a whole number into a fraction, so 0 becomes 1.5 and the round trip covers
    // numbers that cannot be written whole.
    if (v.is_number()) return v.get<double>() + 1.5;
    if (v.is_string()) return v.get<std::string>() + "-changed";
    json out = v;
    // The remaining values are lists, and they grow by one element of a type the list already
    // holds. An empty list has no element to copy, so it gets a number.
    if (v.empty()) {
        out.push_back(7);
    } else if (v[0].is_array()) {
        // A list of lists needs another inner list, or the setter would refuse it: [[1,4,1]]
        // becomes [[1,4,1],[1,2.5]].
        out.push_back(json::array({1, 2.5}));
    } else {
        // A flat list gets a changed copy of its first element, so [1,4] becomes [1,4,2.5] and a
        // list of texts stays a list of texts.
        out.push_back(changed(v[0]));
    }
    return out;
}

TEST(SettingsSaving, EveryKeyRoundTrips) {
    Settings s;
    ConsoleLog console;
    for (auto key : Settings::keyNames()) {
        SCOPED_TRACE(std::string{key});
        auto now = s.valueJson(key);
        std::string next;
        // The default here is a text, so changed would produce a longer text, which this key
        // refuses. It takes a number or the empty text.
        if (key == "cameraSlideNumber") {
            next = "5";
        } else if (!now) {
            // These keys have no current value to derive a type from, so the new one is chosen by
            // name: a boolean for the motion option, a text for the two previousScene keys.
            next = key == "allowMotionSensitiveAnimations" ? "false" : R"("scenes.caravan_2")";
        } else {
            next = engine::dumpJson(changed(parsed(*now)));
        }
        ASSERT_TRUE(s.setValueJson(key, next, console.fn())) << console.all();
        EXPECT_EQ(s.valueJson(key), next);
    }
    auto back = Settings::fromJsonText(s.toJsonText(), "table_settings.json", console.fn());
    ASSERT_TRUE(back.has_value());
    // By now the loop has given a value to every key, including the three that start without one,
    // so the loader finds nothing to fill in.
    EXPECT_TRUE(back->keysFilledOnLoad.empty());
    for (auto key : Settings::keyNames()) EXPECT_EQ(back->valueJson(key), s.valueJson(key)) << key;
    EXPECT_EQ(*back, s);
    EXPECT_TRUE(console.lines.empty()) << console.all();
}

TEST(SettingsLoading, AValueOfTheWrongTypeKeepsTheDefaultAndIsNamed) {
    struct Case {
        const char* key;
        const char* raw;
    };
    // Nothing is converted: false is not a number, null is not a boolean and a quoted 3 is not a
    // slide number. One wrong element, such as the text inside desertScenes, rejects the whole
    // value and not just that element.
    const Case cases[] = {
        {"musicVolume", R"("loud")"},
        {"currentScene", "5"},
        {"checkDeviceLanguage", R"("yes")"},
        {"gameplayTimerTime", "false"},
        {"overlayRateAppClosed", "null"},
        {"desertLocation", "4"},
        {"desertScenes", R"([[1,"a",1]])"},
        {"puzzleRuinsGateLeft", "[1,2,3]"},
        {"puzzleRuinsGateRight", "[[661,334],7]"},
        {"cameraSlideNumber", R"("3")"},
        {"airshipLocation", R"({"island":true})"},
    };
    const Settings defaults;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ConsoleLog console;
        auto s = Settings::fromJsonText(defaultsWith(c.key, c.raw), "table_settings.json", console.fn());
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->valueJson(c.key), defaults.valueJson(c.key));
        EXPECT_TRUE(console.has({"table_settings.json", c.key})) << console.all();
        // The file differs from the defaults in one value only, so full equality shows that the
        // bad value did not disturb any other key.
        EXPECT_EQ(*s, defaults);
    }
}

TEST(SettingsLoading, TheCameraSlideIsANumberOrTheEmptyText) {
    ConsoleLog console;
    auto withNumber = Settings::fromJsonText(defaultsWith("cameraSlideNumber", "3"), "t", console.fn());
    ASSERT_TRUE(withNumber.has_value());
    EXPECT_EQ(withNumber->cameraSlideNumber.value, 3.0);
    auto withEmpty = Settings::fromJsonText(defaultsWith("cameraSlideNumber", R"("")"), "t", console.fn());
    ASSERT_TRUE(withEmpty.has_value());
    EXPECT_TRUE(withEmpty->cameraSlideNumber.empty());
    EXPECT_TRUE(console.lines.empty()) << console.all();
}

TEST(SettingsLoading, OnlyAnObjectIsASettingsTable) {
    // The texts are of three kinds: JSON that is empty or cut short, valid JSON that is not an
    // object, and an object preceded by bytes that are not UTF-8. Each gives no table at all
    // rather than a table of defaults, so a caller can tell the two apart.
    for (const char* text : {"", "nul", "[]", "[1]", "3", R"("settings")", "{\"language\":", "\xff\xfe{}"}) {
        SCOPED_TRACE(text);
        ConsoleLog console;
        EXPECT_FALSE(Settings::fromJsonText(text, "table_settings.json", console.fn()).has_value());
        EXPECT_TRUE(console.has({"table_settings.json"}));
    }
}

TEST(SettingsLoading, UnknownKeysSurviveAsTheyCame) {
    const std::vector<std::pair<std::string, std::string>> extras{
        {"futureNumber", "7"},
        {"futureFraction", "-2.5"},
        {"futureHuge", "1e+300"},
        {"futureText", R"("caf\u00e9 \u0001")"},
        {"futureList", R"([1,"a",null,true,[]])"},
        {"futureTable", R"({"deep":{"deeper":[{}]},"n":0})"},
        {"futureNothing", "null"},
    };
    json file = parsed(Settings{}.toJsonText());
    for (const auto& [key, raw] : extras) file[key] = parsed(raw);
    ConsoleLog console;
    auto s = Settings::fromJsonText(engine::dumpJson(file), "table_settings.json", console.fn());
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->unknownKeys.size(), extras.size());
    const std::string saved = s->toJsonText();
    for (const auto& [key, raw] : extras) {
        SCOPED_TRACE(key);
        // Both sides are parsed and dumped before comparing, so only the value counts and not its
        // spelling, such as an escaped or a plain accented letter.
        EXPECT_EQ(engine::dumpJson(parsed(saved)[key]), engine::dumpJson(parsed(raw)));
        EXPECT_NE(saved.find("\"" + key + "\":"), std::string::npos);
    }
    // A second load and save changes nothing.
    auto again = Settings::fromJsonText(saved, "table_settings.json", console.fn());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->toJsonText(), saved);
    EXPECT_TRUE(console.lines.empty()) << console.all();
}

TEST(SettingsLoading, AnOlderFileGainsTheKeysItLacks) {
    ConsoleLog console;
    auto s = Settings::fromJsonText(R"({"language":"german","musicVolume":0.5,"currentScene":"scenes.forest_1"})",
                                    "table_settings.json", console.fn());
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->language, "german");
    EXPECT_EQ(s->musicVolume, 0.5);
    EXPECT_EQ(s->soundVolume, 0.75);
    EXPECT_EQ(s->puzzleCavernRoom1Wall, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_TRUE(s->keysFilledOnLoad.contains("soundVolume"));
    EXPECT_TRUE(s->keysFilledOnLoad.contains("hintsCooldownOn"));
    EXPECT_FALSE(s->keysFilledOnLoad.contains("language"));
    // That makes 68 keys. The saved file further down has 71: these 68 and the three given, with
    // the two Maybe keys still left out.
    EXPECT_EQ(s->keysFilledOnLoad.size(), 73U - 3U - 2U);  // less the three given and the two Maybe keys
    // Keys whose absence means something stay absent.
    EXPECT_FALSE(s->checkDeviceLanguage.has_value());
    EXPECT_FALSE(s->gameplayTimerTime.has_value());
    const json saved = parsed(s->toJsonText());
    EXPECT_FALSE(saved.contains("checkDeviceLanguage"));
    EXPECT_FALSE(saved.contains("gameplayTimerTime"));
    EXPECT_EQ(saved["soundVolume"], 0.75);
    EXPECT_EQ(saved.size(), 71U);
}

TEST(SettingsByName, SettingRefusesUnknownKeysAndWrongTypes) {
    Settings s;
    ConsoleLog console;
    EXPECT_FALSE(s.setValueJson("musicVolum", "0.5", console.fn()));
    EXPECT_TRUE(console.has({"musicVolum"}));
    EXPECT_FALSE(s.setValueJson("musicVolume", R"("loud")", console.fn()));
    EXPECT_FALSE(s.setValueJson("musicVolume", "{", console.fn()));
    // The wrong type and the broken JSON above must both leave the old value in place, so a
    // refused call has no effect.
    EXPECT_EQ(s.musicVolume, 0.25);
    EXPECT_TRUE(s.setValueJson("musicVolume", "0.5", console.fn()));
    EXPECT_EQ(s.musicVolume, 0.5);
    // Reading an unknown name gives no value and does not throw.
    EXPECT_FALSE(s.valueJson("nothing").has_value());
    EXPECT_FALSE(s.has("nothing"));
}

TEST(SettingsReset, ANewGameSetsBackTheGameAndKeepsTheOptions) {
    Settings s;
    s.currentScene = "scenes.sky_2_altar";
    s.currentSceneMusicType = "sky";
    s.previousScene = "scenes.sky_gate";
    s.airshipLocation = "pagoda";
    s.desertLocation = {3, 2};
    s.desertScenes = {{1, 4, 1}, {3, 2, 2}};
    // A field shows that the reset works only if it differs from its default beforehand. The
    // default list also has 25 entries, but not all of them are blank.
    s.puzzleRuinsGateLeft.assign(25, "blank");
    s.puzzleRuinsGateLeft5Locked = true;
    s.puzzleShipDeck1Door = {1, 2, 3};
    s.puzzleRuinsTempleRightBottomWall = 90;
    s.hintsCooldownSecondsLeft = 120;
    s.lastHintShownText = "Look under the rug";
    s.lastHintShownVideo = "abc";
    // kept:
    s.language = "french";
    s.checkDeviceLanguage = false;
    s.musicVolume = 0.1;
    s.hintsCooldownOn = false;
    s.hintsCooldownAlertShown = true;
    s.overlayRateAppSceneCount = 42;
    s.mapScale = 0.3;
    s.cameraSlideNumber.value = 2;
    s.gameplayTimerTime = 5000;
    s.timestampGameStarted = 1.7e9;
    s.tooltipTouchPathShown = true;
    s.allowMotionSensitiveAnimations = false;
    s.unknownKeys["future"] = "1";

    // The expectation starts as a copy of the changed table, so each field not reassigned below
    // must come through the reset untouched. A new setting that the reset should clear has to be
    // given a non-default value above and its cleared value here.
    Settings expected = s;
    const Settings fresh;
    expected.currentScene = "";
    expected.currentSceneMusicType = "";  // empty, not the default "story"
    // After a reset both previousScene keys are present and empty, unlike in a fresh table, where
    // they are absent. The music type was not set above and still becomes empty.
    expected.previousScene = "";
    expected.previousSceneMusicType = "";
    expected.airshipLocation = "island";
    expected.desertLocation = fresh.desertLocation;
    expected.desertScenes = fresh.desertScenes;
    expected.puzzleRuinsGateLeft = fresh.puzzleRuinsGateLeft;
    expected.puzzleRuinsGateLeft5Locked = false;
    expected.puzzleShipDeck1Door = {};
    expected.puzzleRuinsTempleRightBottomWall = 0;
    expected.hintsCooldownSecondsLeft = 0;
    expected.lastHintShownText = "";
    expected.lastHintShownVideo = "";

    s.resetForNewGame();
    EXPECT_EQ(s, expected);
    // This compares the puzzle keys by name, so a puzzle added later is covered without a line of
    // its own, though only a value changed above can show a missed reset.
    for (auto key : Settings::keyNames()) {
        if (key.starts_with("puzzle")) {
            EXPECT_EQ(s.valueJson(key), fresh.valueJson(key)) << key;
        }
    }
}

}  // namespace
}  // namespace velmorra::game
