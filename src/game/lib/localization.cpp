#include "game/lib/localization.hpp"

#include <array>
#include <utility>

namespace velmorra::game {

namespace {

struct CodeRule {
    std::string_view code;
    std::string_view language;
};

// Chinese is told apart by script, or failing that by region: the mainland and Singapore write
// simplified characters, Taiwan, Hong Kong and Macau traditional ones. A bare "zh" has always
// meant traditional here.
constexpr std::array<CodeRule, 8> kChinese{{
    {"zh-hans", "chineseSimplified"},
    {"zh-cn", "chineseSimplified"},
    {"zh-sg", "chineseSimplified"},
    {"zh-hant", "chineseTraditional"},
    {"zh", "chineseTraditional"},
    {"zh-tw", "chineseTraditional"},
    {"zh-hk", "chineseTraditional"},
    {"zh-mo", "chineseTraditional"},
}};

// By the language part alone. Norwegian comes as "no", or as one of its two written forms,
// Bokmål "nb" and Nynorsk "nn".
constexpr std::array<CodeRule, 16> kByLanguage{{
    {"ar", "arabic"}, {"da", "danish"}, {"nl", "dutch"},     {"fr", "french"},    {"de", "german"},
    {"it", "italian"}, {"ja", "japanese"}, {"ko", "korean"}, {"no", "norwegian"}, {"nb", "norwegian"},
    {"nn", "norwegian"}, {"pt", "portugal"}, {"ru", "russian"}, {"es", "spanish"}, {"sv", "swedish"},
    {"tr", "turkish"},
}};

constexpr char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string normaliseLanguageCode(std::string_view code) {
    // "zh_CN.UTF-8@pinyin": what follows the dot is the encoding, after the at sign a modifier.
    code = code.substr(0, code.find_first_of(".@"));
    while (!code.empty() && (code.front() == ' ' || code.front() == '\t')) code.remove_prefix(1);
    while (!code.empty() && (code.back() == ' ' || code.back() == '\t')) code.remove_suffix(1);
    std::string out;
    out.reserve(code.size());
    for (char c : code) out += c == '_' ? '-' : lowerAscii(c);
    return out;
}

std::optional<std::string_view> languageForDeviceCode(std::string_view code) {
    for (const auto& rule : kChinese) {
        if (code == rule.code) return rule.language;
    }
    // A script with a region after it, as Apple writes them: "zh-hans-cn", "zh-hant-tw".
    if (code.starts_with("zh-hans-")) return "chineseSimplified";
    if (code.starts_with("zh-hant-")) return "chineseTraditional";
    if (code == "pt-br") return "brazil";
    const std::string_view prefix = code.substr(0, 2);
    for (const auto& rule : kByLanguage) {
        if (prefix == rule.code) return rule.language;
    }
    return std::nullopt;
}

Localization::Localization(LanguageSettings settings, const engine::System& system, const BuildConfig& build, Log log)
    : settings_{std::move(settings)}, system_{system}, askInterfaceLanguage_{build.publishForAppStore == 1},
      log_{std::move(log)} {
    carryForwardOldName();
}

void Localization::carryForwardOldName() {
    if (settings_.language() != "portuguese") return;
    settings_.setLanguage("portugal");
    settings_.saveSettings();
}

void Localization::loadLanguage() {
    if (!settings_.checkDeviceLanguage().value_or(true)) return;

    const std::string raw = askInterfaceLanguage_ ? system_.interfaceLanguage() : system_.locale();
    const std::string code = normaliseLanguageCode(raw);
    if (auto language = languageForDeviceCode(code)) {
        settings_.setLanguage(std::string{*language});
        settings_.saveSettings();
        if (log_) log_("Language " + std::string{*language} + " chosen from the device code \"" + raw + "\"");
    } else if (log_) {
        log_("The device code \"" + raw + "\" names no language of the game; keeping " + settings_.language());
    }
    settings_.setCheckDeviceLanguage(false);
    settings_.saveSettings();
}

}  // namespace velmorra::game
