// Each language names the player's gesture in its own words, for touch builds and desktop builds.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/tables/languages.hpp"

namespace velmorra::game {
namespace {

// One set of bytes serves both builds: it holds the click words and the tap words side by side,
// and the GestureWords passed in decide which set fills the placeholders. The gesture words stand
// only in "texts", yet "items" and "hints" use placeholders too, so the words must be known before
// those tables are filled.
constexpr const char* kFrench = R"({
    "texts": {
        "gestureClick": "Cliquez", "gestureClickPlain": "cliquez", "gestureClicking": "en cliquant",
        "gestureTap": "Touchez", "gestureTapPlain": "touchez", "gestureTapping": "en touchant",
        "path": "{Tap} le chemin pour continuer",
        "both": "{Tap} ici, puis {tap} là, {tapping}"
    },
    "items": {"broom": "{Tap} moi"},
    "hints": {"gameCompleted": "Bravo {tapping}"}
})";

// A refused file is recorded with EXPECT because the ASSERT macros need a function that returns
// void. The caller then gets empty tables, so its next at() throws for the missing key instead of
// reading an empty optional.
LanguageTexts parsed(const std::string& bytes, const GestureWords& words) {
    std::string problem;
    auto out = parseLanguageFile(bytes, words, problem);
    EXPECT_TRUE(out.has_value()) << problem;
    return out.value_or(LanguageTexts{});
}

// On a touch build "{Tap} ici, puis {tap} là, {tapping}" takes gestureTap, gestureTapPlain and
// gestureTapping in turn and becomes "Touchez ici, puis touchez là, en touchant". The desktop case
// runs the same text through the three click words.
TEST(TextsOwnGestureWords, FileWordsForTheBuildsGestureReplaceTheBuiltInOnesInEveryTable) {
    struct Case {
        const char* build;
        GestureWords words;
        const char* path;
        const char* both;
        const char* item;
        const char* hint;
    };
    const std::vector<Case> cases{
        {"touch", GestureWords::touch(), "Touchez le chemin pour continuer", "Touchez ici, puis touchez là, en touchant",
         "Touchez moi", "Bravo en touchant"},
        {"desktop", GestureWords::desktop(), "Cliquez le chemin pour continuer",
         "Cliquez ici, puis cliquez là, en cliquant", "Cliquez moi", "Bravo en cliquant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build);
        const LanguageTexts french = parsed(kFrench, c.words);
        EXPECT_EQ(french.texts.at("path"), c.path);
        EXPECT_EQ(french.texts.at("both"), c.both);
        EXPECT_EQ(french.items.at("broom"), c.item);
        EXPECT_EQ(french.hints.at("gameCompleted"), c.hint);
    }
}

// The fallback works word by word, not for the whole set. With gestureTapPlain missing, empty or a
// number, only {tap} becomes the built-in "tap", while "Tippe" and "Tippen" from the file stay:
// "Tippe tap Tippen".
TEST(TextsOwnGestureWords, WordTheFileLacksOrLeavesEmptyIsTheBuiltInOne) {
    struct Case {
        const char* what;
        // Pasted straight in front of the "all" entry, so a case that isn't empty has to end with
        // its own comma or the JSON doesn't parse.
        const char* gestureTexts;  // the gesture entries of "texts"
        const char* expected;      // "{Tap} {tap} {tapping}" on a touch build
    };
    const std::vector<Case> cases{
        {"no gesture words", "", "Tap tap tapping"},
        {"only the desktop words", R"("gestureClick": "Klicke", "gestureClickPlain": "klicke", "gestureClicking": "Klicken",)",
         "Tap tap tapping"},
        {"one word missing", R"("gestureTap": "Tippe", "gestureTapping": "Tippen",)", "Tippe tap Tippen"},
        {"one word empty", R"("gestureTap": "Tippe", "gestureTapPlain": "", "gestureTapping": "Tippen",)",
         "Tippe tap Tippen"},
        {"one word not a text", R"("gestureTap": "Tippe", "gestureTapPlain": 3, "gestureTapping": "Tippen",)",
         "Tippe tap Tippen"},
        // A word is put in as written, never read again as a placeholder.
        {"a word with braces", R"("gestureTap": "{tap}", "gestureTapPlain": "tippe", "gestureTapping": "Tippen",)",
         "{tap} tippe Tippen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes =
            std::string{R"({"texts": {)"} + c.gestureTexts + R"("all": "{Tap} {tap} {tapping}"}})";
        std::string problem;
        auto out = parseLanguageFile(bytes, GestureWords::touch(), problem);
        // ASSERT, because the next line dereferences the optional. Even the case with the number 3
        // must parse: an entry of the wrong type costs that entry, not the file.
        ASSERT_TRUE(out.has_value()) << problem;
        EXPECT_EQ(out->texts.at("all"), c.expected);
    }
}

// Languages are read in the order of kLanguageKeys, where English comes before French and German
// after it. Words that leaked from the French file would therefore show up in the German text.
TEST(TextsOwnGestureWords, LanguagesKeepEachFilesWordsToThatLanguage) {
    // Answers every name other than the French and German files with the same English text, so all
    // languages load without a list of files here.
    struct Files final : engine::Files {
        std::string pathFor(const std::string& name, engine::BaseDir) const override { return name; }
        std::optional<std::string> read(const std::string& name, engine::BaseDir) override {
            if (name == "texts/french.json") return std::string{kFrench};
            if (name == "texts/german.json") return std::string{R"({"texts": {"path": "{Tap} den Weg"}})"};
            return std::string{R"({"texts": {"path": "{Tap} the path"}})"};
        }
        bool write(const std::string&, const std::string&, engine::BaseDir) override { return false; }
        bool remove(const std::string&, engine::BaseDir) override { return false; }
        bool exists(const std::string&, engine::BaseDir) override { return true; }
        std::vector<std::string> list(const std::string&, engine::BaseDir) override { return {}; }
    } files;
    BuildConfig desktop;
    desktop.publishOnDesktop = true;
    Languages languages{files, desktop};
    EXPECT_EQ(languages.find("french")->texts.at("path"), "Cliquez le chemin pour continuer");
    // A language without words of its own falls back to the built-in ones.
    EXPECT_EQ(languages.find("german")->texts.at("path"), "Click den Weg");
    EXPECT_EQ(languages.find("english")->texts.at("path"), "Click the path");
    // The shared words stay the built-in ones even after a file brought its own. Code that asks
    // for them gets "Click", not "Cliquez".
    EXPECT_EQ(languages.gestureWords().capital, "Click");
}

// Every shipped language that has texts names both gestures in its own words, so that no English
// gesture word shows in the middle of another language's sentence.
TEST(TextsOwnGestureWords, EveryTranslatedShippedFileHasAllSixWords) {
    for (auto key : kLanguageKeys) {
        SCOPED_TRACE(std::string{key});
        const auto path = std::filesystem::path{VELMORRA_SOURCE_DIR} / "assets" / "texts" / (std::string{key} + ".json");
        // Binary mode keeps the bytes as they are on disk, with no translation of line ends.
        std::ifstream in{path, std::ios::binary};
        ASSERT_TRUE(in) << path;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // The choice of touch words has no effect on the check below: the six words are looked up
        // as plain entries of "texts", which keeps them after parsing.
        const LanguageTexts language = parsed(bytes.str(), GestureWords::touch());
        if (language.texts.empty()) continue;  // not translated yet
        for (const auto& words : {kTapWordKeys, kClickWordKeys}) {
            for (auto word : words) {
                auto it = language.texts.find(word);
                // Must stop the test here, since the next line reads through the iterator.
                ASSERT_NE(it, language.texts.end()) << word;
                EXPECT_FALSE(it->second.empty()) << word;
            }
        }
    }
}

}  // namespace
}  // namespace velmorra::game
