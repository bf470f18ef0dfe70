/*
 * Turns the language files into lookup tables once, at construction, so that later lookups only
 * read finished text. The constructor hands each file's bytes to `parseLanguageFile`, which
 * settles the gesture words first and then fills the three tables, replacing placeholders as it
 * goes. Tables and loaded marks share the index of `kLanguageKeys`, and a file that fails costs
 * only its own language.
 */
#include "game/tables/languages.hpp"

#include <array>
#include <utility>

#include "engine/json_safe.hpp"

namespace velmorra::game {

namespace {

// Paired by position with the `tables` array in `parseLanguageFile`; reordering one without the
// other would put texts in the wrong table.
constexpr std::array<std::string_view, 3> kTableNames{{"texts", "items", "hints"}};

// Fills one table from its JSON object; an entry that is not a text is left out and noted.
void readTable(const nlohmann::json& object, std::string_view tableName, const GestureWords& words,
               TextTable& into, std::string& problem) {
    for (const auto& [key, value] : object.items()) {
        if (!value.is_string()) {
            // The string is shared by all three tables, so notes add up: "texts.a is not a text;
            // hints.b is not a text".
            if (!problem.empty()) problem += "; ";
            problem += std::string{tableName} + "." + key + " is not a text";
            continue;
        }
        into.insert_or_assign(key, withGestureWords(value.get_ref<const std::string&>(), words));
    }
}

// The build's gesture words as this file words them. Only texts are taken: anything else under a
// gesture key is noted by readTable and left to the built-in word.
GestureWords fileGestureWords(const nlohmann::json& root, const GestureWords& builtIn) {
    // Starting from the built-in words lets each of the three fall back separately.
    GestureWords words = builtIn;
    auto texts = root.find("texts");
    if (texts == root.end() || !texts->is_object()) return words;
    const auto& keys = builtIn.clicks ? kClickWordKeys : kTapWordKeys;
    // Same order as both key arrays, since the loop pairs them by index.
    std::string* slots[] = {&words.capital, &words.plain, &words.ongoing};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto it = texts->find(keys[i]);
        if (it != texts->end() && it->is_string() && !it->get_ref<const std::string&>().empty()) {
            *slots[i] = it->get<std::string>();
        }
    }
    return words;
}

}  // namespace

std::string withGestureWords(std::string_view text, const GestureWords& words) {
    // Longest first, so that "{tapping}" is never read as "{tap}" followed by "ping}".
    const std::array<std::pair<std::string_view, const std::string*>, 3> placeholders{{
        {"{tapping}", &words.ongoing},
        {"{Tap}", &words.capital},
        {"{tap}", &words.plain},
    }};
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        if (text[i] == '{') {
            for (const auto& [placeholder, word] : placeholders) {
                // `substr` stops at the end of the text, so a cut-off "{ta" there compares unequal
                // and is copied as written.
                if (text.substr(i, placeholder.size()) == placeholder) {
                    out += *word;
                    // Moves past the placeholder in the source only, so an inserted word is not
                    // searched for placeholders. With "Click" as capital, "{Tap} it" moves `i`
                    // from 0 to 5 and gives "Click it".
                    i += placeholder.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

std::optional<LanguageTexts> parseLanguageFile(std::string_view bytes, const GestureWords& words,
                                               std::string& problem) {
    problem.clear();
    auto root = engine::parseJsonObject(bytes);
    if (!root) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    // Must come before the loop: items and hints also use the words found under "texts".
    const GestureWords ownWords = fileGestureWords(*root, words);
    LanguageTexts out;
    TextTable* tables[] = {&out.texts, &out.items, &out.hints};
    for (std::size_t t = 0; t < kTableNames.size(); ++t) {
        auto it = root->find(kTableNames[t]);
        // A table the file leaves out is simply empty: a language may not have its hints yet.
        if (it == root->end()) continue;
        if (!it->is_object()) {
            // Replaces any notes on skipped entries, because the whole file is now refused.
            problem = std::string{kTableNames[t]} + " is not an object";
            return std::nullopt;
        }
        readTable(*it, kTableNames[t], ownWords, *tables[t], problem);
    }
    return out;
}

std::string Languages::fileFor(std::string_view language) { return "texts/" + std::string{language} + ".json"; }

Languages::Languages(engine::Files& files, const BuildConfig& build, Log log) : words_{GestureWords::forBuild(build)} {
    for (std::size_t i = 0; i < kLanguageKeys.size(); ++i) {
        const std::string name = fileFor(kLanguageKeys[i]);
        auto bytes = files.read(name, engine::BaseDir::Resource);
        if (!bytes) {
            if (log) log("Texts: " + name + " is missing; " + std::string{kLanguageKeys[i]} + " has no texts");
            continue;
        }
        std::string problem;
        auto parsed = parseLanguageFile(*bytes, words_, problem);
        if (!parsed) {
            if (log) log("Texts: " + name + " is damaged (" + problem + "); " + std::string{kLanguageKeys[i]} +
                         " has no texts");
            continue;
        }
        // A problem beside a parsed result means only that entries were skipped, so the language
        // still counts as loaded.
        if (!problem.empty() && log) log("Texts: " + name + ": " + problem);
        tables_[i] = std::move(*parsed);
        loaded_[i] = true;
    }
}

// A known language whose file failed still gets a pointer, to empty tables; use `loaded` to tell
// the difference. The pointer refers into this object and must not outlive it.
const LanguageTexts* Languages::find(std::string_view language) const {
    auto index = languageIndex(language);
    return index ? &tables_[*index] : nullptr;
}

bool Languages::loaded(std::string_view language) const {
    auto index = languageIndex(language);
    return index && loaded_[*index];
}

}  // namespace velmorra::game
