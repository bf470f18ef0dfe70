#pragma once
// Which language the game speaks before the player has chosen one: on the first run it is taken
// from the device, once per installation. Loading also carries forward the one language name an
// older version saved differently.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ports.hpp"
#include "game/app/build_config.hpp"

namespace velmorra::game {

// The two settings this needs, reached through the game's settings and saved with them.
struct LanguageSettings {
    std::function<std::string()> language;
    std::function<void(const std::string&)> setLanguage;
    // Absent in settings saved by a version older than the first-run choice.
    std::function<std::optional<bool>()> checkDeviceLanguage;
    std::function<void(bool)> setCheckDeviceLanguage;
    std::function<void()> saveSettings;
};

// A language code as the platform gives it ("zh_CN.UTF-8", "nb_NO", "pt-BR", "zh-Hans") in one
// form: encoding and modifier dropped, lower case, '-' between the parts ("zh-cn", "nb-no").
[[nodiscard]] std::string normaliseLanguageCode(std::string_view code);

// The language key a normalised device code chooses, or nothing to keep the current language.
[[nodiscard]] std::optional<std::string_view> languageForDeviceCode(std::string_view code);

class Localization {
public:
    using Log = std::function<void(const std::string&)>;

    // Carries the old name forward at once (see below), so it is to be made once the saved
    // settings are in place.
    Localization(LanguageSettings settings, const engine::System& system, const BuildConfig& build, Log log = {});

    // A saved "portuguese" becomes "portugal" and is saved. Doing it again changes nothing.
    void carryForwardOldName();

    // The first-run choice: only while `checkDeviceLanguage` is true or absent. Takes the device's
    // interface language in store build 1 and the locale's language elsewhere, sets the language
    // it names (a code that names none keeps the current one) and then never looks again.
    void loadLanguage();

private:
    LanguageSettings settings_;
    const engine::System& system_;
    // Store build 1 asks the device's interface language; the others the locale.
    bool askInterfaceLanguage_;
    Log log_;
};

}  // namespace velmorra::game
