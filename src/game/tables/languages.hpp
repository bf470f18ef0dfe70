#pragma once
// The game's words in its eighteen languages, read once at start from "texts/<language>.json"
// among the resources and never changed afterwards. Each file holds three tables: the texts by
// key, the satchel labels by item name and the hint texts by hint key.

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ports.hpp"
#include "game/app/build_config.hpp"

namespace velmorra::game {

// In the order the settings screen lists them. "portugal" is Portuguese of Portugal, "brazil"
// that of Brazil.
inline constexpr std::array<std::string_view, 18> kLanguageKeys{{
    "english", "arabic", "chineseSimplified", "chineseTraditional", "danish", "dutch",
    "french", "german", "italian", "japanese", "korean", "norwegian",
    "portugal", "brazil", "russian", "spanish", "swedish", "turkish",
}};

inline constexpr std::string_view kEnglish = "english";

[[nodiscard]] constexpr std::optional<std::size_t> languageIndex(std::string_view key) {
    for (std::size_t i = 0; i < kLanguageKeys.size(); ++i) {
        if (kLanguageKeys[i] == key) return i;
    }
    return std::nullopt;
}

[[nodiscard]] constexpr bool isLanguageKey(std::string_view key) { return languageIndex(key).has_value(); }

// The words for the player's gesture: a touch build taps, a desktop build clicks. The text files
// write "{Tap}", "{tap}" and "{tapping}" where a text names the gesture.
// These built-in words are English; a language file gives its own under the keys below.
struct GestureWords {
    std::string capital;  // "Tap"
    std::string plain;    // "tap"
    std::string ongoing;  // "tapping"
    bool clicks = false;  // the desktop words, read from a file under kClickWordKeys

    [[nodiscard]] static GestureWords touch() { return {"Tap", "tap", "tapping", false}; }
    [[nodiscard]] static GestureWords desktop() { return {"Click", "click", "clicking", true}; }
    [[nodiscard]] static GestureWords forBuild(const BuildConfig& build) {
        return build.publishOnDesktop ? desktop() : touch();
    }
};

// The keys in a language file's "texts" of its own words for {Tap}, {tap} and {tapping}, for touch
// builds and for desktop builds. A word the file leaves out or leaves empty is the built-in one.
inline constexpr std::array<std::string_view, 3> kTapWordKeys{{"gestureTap", "gestureTapPlain", "gestureTapping"}};
inline constexpr std::array<std::string_view, 3> kClickWordKeys{
    {"gestureClick", "gestureClickPlain", "gestureClicking"}};

// The text with the gesture words in place of their placeholders; other braces stay as written.
[[nodiscard]] std::string withGestureWords(std::string_view text, const GestureWords& words);

// Looked up by std::string_view without building a string for every lookup.
using TextTable = std::map<std::string, std::string, std::less<>>;

struct LanguageTexts {
    TextTable texts;  // text key -> text
    TextTable items;  // item name -> label under the satchel
    TextTable hints;  // hint type key -> hint text, read with a place number right after it
};

// The bytes of one language file made into its tables, gesture words put in: the file's own words
// for the build's gesture where it has them, `words` where it has not. Nothing when the
// file is not such an object; `problem` then says why. Entries whose value is not a text are
// left out and named in `problem`, while the rest of the file is kept.
[[nodiscard]] std::optional<LanguageTexts> parseLanguageFile(std::string_view bytes, const GestureWords& words,
                                                             std::string& problem);

class Languages {
public:
    using Log = std::function<void(const std::string&)>;

    // Reads all eighteen files. A missing or damaged file leaves its language without any text
    // (every lookup in it answers nothing) and is written to the log; the game still runs.
    Languages(engine::Files& files, const BuildConfig& build, Log log = {});

    // The tables of a language; nothing for a name that is not one of the eighteen.
    [[nodiscard]] const LanguageTexts* find(std::string_view language) const;
    [[nodiscard]] const GestureWords& gestureWords() const { return words_; }
    // False when the language's file was missing or damaged.
    [[nodiscard]] bool loaded(std::string_view language) const;

    [[nodiscard]] static std::string fileFor(std::string_view language);

private:
    GestureWords words_;
    std::array<LanguageTexts, kLanguageKeys.size()> tables_{};
    std::array<bool, kLanguageKeys.size()> loaded_{};
};

}  // namespace velmorra::game
