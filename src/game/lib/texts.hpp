#pragma once
// Every word the game shows is looked up here, by key, in the language the settings name at the
// moment of asking, so a change of language needs no refresh: the next view built reads the new
// language. A key the language lacks answers an empty text, as the player would see nothing in
// that place; the `missing` callback hears each such key once (the test driver lists them).

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "game/tables/languages.hpp"

namespace velmorra::game {

class Texts {
public:
    // The key of the current language, read at every lookup (`settings.language`).
    using CurrentLanguage = std::function<std::string()>;
    // Hears a key that was asked for and not found: a text key as it is ("takeBroom"), an item
    // label as "items." + item name, a hint as "hints." + hint key. Once per language and key.
    using Missing = std::function<void(const std::string&)>;

    Texts(const Languages& languages, CurrentLanguage currentLanguage, Missing missing = {});

    void setMissing(Missing missing) { missing_ = std::move(missing); }

    // The text of the key in the current language; "" when that language has no such key.
    [[nodiscard]] const std::string& getLangText(std::string_view key) const;
    // The same text between parentheses; "()" for a missing key.
    [[nodiscard]] std::string getLangTextParenth(std::string_view key) const;
    // True for every language but English: screens that show a picture with English writing
    // then give its words in the player's language.
    [[nodiscard]] bool langNotEnglish() const;
    // The label shown under the satchel for an item; "" when the language has none.
    [[nodiscard]] const std::string& itemLabel(std::string_view item) const;
    // The hint text of a hint type key; nothing when it is missing, so that the hint sequence
    // can say so in its own words.
    [[nodiscard]] std::optional<std::string> hintText(std::string_view key) const;

    [[nodiscard]] std::string language() const { return currentLanguage_ ? currentLanguage_() : std::string{kEnglish}; }

private:
    const std::string* lookup(TextTable LanguageTexts::*table, std::string_view prefix, std::string_view key) const;

    const Languages& languages_;
    CurrentLanguage currentLanguage_;
    Missing missing_;
    // Lookups are reads; remembering what has been reported does not change what they answer.
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace velmorra::game
