/*
 * Finds texts, item labels and hints by key, all through lookup(), which asks for the current
 * language each time and reports a missing key. A language that is not in the list is treated like
 * one that lacks the key.
 */
#include "game/lib/texts.hpp"

#include <utility>

namespace velmorra::game {

namespace {
// A lasting object, because getLangText() and itemLabel() return references and a temporary would
// be gone when they return.
const std::string kNoText;
}  // namespace

Texts::Texts(const Languages& languages, CurrentLanguage currentLanguage, Missing missing)
    : languages_{languages}, currentLanguage_{std::move(currentLanguage)}, missing_{std::move(missing)} {}

const std::string* Texts::lookup(TextTable LanguageTexts::*table, std::string_view prefix,
                                 std::string_view key) const {
    const std::string language = this->language();
    if (const LanguageTexts* texts = languages_.find(language)) {
        const TextTable& entries = texts->*table;
        if (auto it = entries.find(key); it != entries.end()) return &it->second;
    }
    std::string name = std::string{prefix} + std::string{key};
    // Language and key apart by a character no key holds, so that each pair is told once.
    std::string record = language + '\n' + name;
    // The pair is recorded even with no callback set, so a callback set later does not hear of
    // keys already missed.
    if (reported_.insert(std::move(record)).second && missing_) missing_(name);
    return nullptr;
}

const std::string& Texts::getLangText(std::string_view key) const {
    const std::string* text = lookup(&LanguageTexts::texts, "", key);
    return text ? *text : kNoText;
}

std::string Texts::getLangTextParenth(std::string_view key) const { return "(" + getLangText(key) + ")"; }

bool Texts::langNotEnglish() const { return language() != kEnglish; }

const std::string& Texts::itemLabel(std::string_view item) const {
    const std::string* label = lookup(&LanguageTexts::items, "items.", item);
    return label ? *label : kNoText;
}

std::optional<std::string> Texts::hintText(std::string_view key) const {
    const std::string* hint = lookup(&LanguageTexts::hints, "hints.", key);
    if (!hint) return std::nullopt;
    return *hint;
}

}  // namespace velmorra::game
