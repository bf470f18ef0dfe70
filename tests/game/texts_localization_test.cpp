// The first-run language choice from the device, and the old language name carried forward.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/lib/localization.hpp"

namespace velmorra::game {
namespace {

// The device's two language codes; counts how often each is asked for.
class DeviceSystem final : public engine::System {
public:
    std::string platformName() const override { return "test"; }
    std::string platformVersion() const override { return "1"; }
    std::string model() const override { return "test"; }
    std::string interfaceLanguage() const override {
        // Counted because the tests must show not only which language was chosen but also which of
        // the two codes was asked for, and how often.
        ++interfaceAsked;
        return interface;
    }
    std::string locale() const override {
        ++localeAsked;
        return localeCode;
    }
    void alert(const std::string&, const std::string&, const std::vector<std::string>&,
               std::function<void(int)>) override {}
    void openTextField(engine::Box, std::function<void(const std::string&)>) override {}
    void closeTextField() override {}
    std::string textFieldText() const override { return {}; }
    bool openUrl(const std::string&) override { return false; }
    bool share(const std::string&) override { return false; }
    void setFullScreen(bool) override {}
    bool isFullScreen() const override { return false; }
    void log(const std::string&) override {}
    void quit() override {}

    // The two codes can be set apart from each other, so a test can tell from the chosen language
    // which one was used.
    std::string interface = "en";
    std::string localeCode = "en-US";
    // Mutable because the methods that count are const in the interface they override.
    mutable int interfaceAsked = 0;
    mutable int localeAsked = 0;
};

// The two settings as the settings file holds them, and what was saved when.
struct SavedSettings {
    std::string language = "english";
    // Three states: true while the choice is still to come, false once it has been made, and no
    // value for settings saved before this entry existed.
    std::optional<bool> checkDeviceLanguage = true;
    int saves = 0;
    // A copy taken at the moment of the last save. If a value were set after saving, it would
    // differ from this copy, so the tests can tell what reached the disk from what is only in
    // memory.
    std::string savedLanguage;
    std::optional<bool> savedCheck;

    // The functions read and write this object through its pointer, so it must outlive each
    // Localization that gets them. Several of them may share one object, which is how the tests
    // play a second start of the game.
    LanguageSettings access() {
        return {
            .language = [this] { return language; },
            .setLanguage = [this](const std::string& value) { language = value; },
            .checkDeviceLanguage = [this] { return checkDeviceLanguage; },
            .setCheckDeviceLanguage = [this](bool value) { checkDeviceLanguage = value; },
            .saveSettings =
                [this] {
                    // Copies both values together, as one save of the whole settings file would.
                    ++saves;
                    savedLanguage = language;
                    savedCheck = checkDeviceLanguage;
                },
        };
    }
};

BuildConfig storeBuild(int store) {
    BuildConfig build;
    build.publishForAppStore = store;
    return build;
}

struct CodeCase {
    std::string code;
    // "english" in the table means that the code chose nothing: the settings start as English and
    // stay so.
    std::string language;
};

// The codes as phones and desktops hand them over, and the language each chooses on a first run.
const std::vector<CodeCase> kDeviceCodes{
    {"pt-BR", "brazil"},
    {"pt_BR.UTF-8", "brazil"},
    {"pt-PT", "portugal"},
    {"pt_PT.UTF-8", "portugal"},
    {"pt", "portugal"},
    {"zh-Hans", "chineseSimplified"},
    {"zh_hans", "chineseSimplified"},
    {"zh-Hans-CN", "chineseSimplified"},
    {"zh-CN", "chineseSimplified"},
    {"zh_CN.UTF-8", "chineseSimplified"},
    {"zh_SG", "chineseSimplified"},
    {"zh", "chineseTraditional"},
    {"zh-Hant", "chineseTraditional"},
    {"zh_hant", "chineseTraditional"},
    {"zh-Hant-TW", "chineseTraditional"},
    {"zh_TW", "chineseTraditional"},
    {"zh-HK", "chineseTraditional"},
    {"zh_MO.UTF-8", "chineseTraditional"},
    {"nb_NO", "norwegian"},
    {"nb", "norwegian"},
    {"nn", "norwegian"},
    {"nn_NO.UTF-8", "norwegian"},
    {"no", "norwegian"},
    {"ar-SA", "arabic"},
    {"da_DK.UTF-8", "danish"},
    {"nl-BE", "dutch"},
    {"fr-CA", "french"},
    {"de_DE@euro", "german"},
    {"it", "italian"},
    {"ja_JP.eucJP", "japanese"},
    {"ko-KR", "korean"},
    {"ru_RU", "russian"},
    {"es-419", "spanish"},
    {"sv_SE", "swedish"},
    {"tr_TR", "turkish"},
    {"TR", "turkish"},
    // Codes that name no language of the game keep the one there is.
    {"en-US", "english"},
    {"en_US.UTF-8", "english"},
    {"en", "english"},
    {"C", "english"},
    {"POSIX", "english"},
    {"", "english"},
    {"pl-PL", "english"},
    {"zh-MY", "english"},
    {"p", "english"},
};

// Walks the whole table with fresh settings each time. For Chinese, the script or the region
// decides: "zh-Hans" and "zh_SG" give the simplified form, "zh-Hant", "zh-HK" and plain "zh" the
// traditional one, and "zh-MY" chooses nothing. Norwegian is reached from "nb", "nn" and "no"
// alike.
TEST(TextsLocalization, FirstRunTakesTheLanguageOfTheDevice) {
    for (const auto& [code, language] : kDeviceCodes) {
        SCOPED_TRACE("code \"" + code + "\"");
        DeviceSystem device;
        device.localeCode = code;
        SavedSettings settings;
        Localization localization{settings.access(), device, storeBuild(2)};
        localization.loadLanguage();

        EXPECT_EQ(settings.language, language);
        // Marked as made for unrecognised codes too, or the device would be asked again at each
        // start.
        EXPECT_EQ(settings.checkDeviceLanguage, false);
        // Whatever was chosen is on disk, and the choice is marked as made.
        EXPECT_GE(settings.saves, 1);
        // Compares the saved copies and not the live values, so setting the language or the mark
        // after the last save would fail here.
        EXPECT_EQ(settings.savedLanguage, language);
        EXPECT_EQ(settings.savedCheck, false);
    }
}

// Normalising trims spaces, drops everything from the first "." or "@", turns "_" into "-" and
// makes letters small. " pt_PT " becomes "pt-pt", and "sr_RS.UTF-8@latin" loses both endings to
// become "sr-rs". A code that is only an ending, ".UTF-8", becomes empty.
TEST(TextsLocalization, CodesAreNormalisedBeforeTheRules) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"zh_CN.UTF-8", "zh-cn"}, {"nb_NO", "nb-no"},   {"de_DE@euro", "de-de"}, {"sr_RS.UTF-8@latin", "sr-rs"},
        {"pt-BR", "pt-br"},       {" pt_PT ", "pt-pt"}, {"zh-Hans-CN", "zh-hans-cn"}, {"C", "c"},
        {"", ""},                 {".UTF-8", ""},
    };
    for (const auto& [code, normal] : cases) EXPECT_EQ(normaliseLanguageCode(code), normal) << code;
    // Takes the code in its normalised form, so the rules need only one spelling of each.
    EXPECT_EQ(languageForDeviceCode("pt-br"), std::optional<std::string_view>{"brazil"});
    // No value, rather than "english": the caller can then leave the saved language alone, which
    // matters to a player who already had another one.
    EXPECT_EQ(languageForDeviceCode("en-us"), std::nullopt);
}

// The two codes name different languages, so the result shows which one was used: French from the
// interface, German from the locale. The counters add that the other code isn't even asked for.
TEST(TextsLocalization, StoreBuildOneAsksTheInterfaceLanguageOthersTheLocale) {
    for (int store = 1; store <= 6; ++store) {
        SCOPED_TRACE("store " + std::to_string(store));
        DeviceSystem device;
        device.interface = "fr";
        device.localeCode = "de_DE.UTF-8";
        SavedSettings settings;
        Localization localization{settings.access(), device, storeBuild(store)};
        localization.loadLanguage();
        EXPECT_EQ(settings.language, store == 1 ? "french" : "german");
        EXPECT_EQ(device.interfaceAsked, store == 1 ? 1 : 0);
        EXPECT_EQ(device.localeAsked, store == 1 ? 0 : 1);
    }
}

TEST(TextsLocalization, RunsOncePerInstallation) {
    DeviceSystem device;
    device.localeCode = "sv_SE.UTF-8";
    SavedSettings settings;
    Localization localization{settings.access(), device, storeBuild(6)};
    localization.loadLanguage();
    ASSERT_EQ(settings.language, "swedish");
    // Kept as a starting point, because the number of saves in a first run isn't fixed by these
    // tests; only that no more follow.
    const int saves = settings.saves;

    // The device changes its language later, and the player has since chosen another.
    device.localeCode = "fr_FR.UTF-8";
    settings.language = "italian";
    localization.loadLanguage();
    // A new object over the same settings stands for the next start of the game. It must hold back
    // as well, so the mark that stops it has to live in the settings and not in the object.
    Localization nextStart{settings.access(), device, storeBuild(6)};
    nextStart.loadLanguage();

    EXPECT_EQ(settings.language, "italian");
    EXPECT_EQ(settings.saves, saves);
    // The single request comes from the first run; the two later calls returned before they looked
    // at the device.
    EXPECT_EQ(device.localeAsked, 1);
}

TEST(TextsLocalization, ChoiceMadeAlreadyNeverLooksAtTheDevice) {
    DeviceSystem device;
    device.localeCode = "ja_JP";
    device.interface = "ja";
    SavedSettings settings;
    settings.checkDeviceLanguage = false;
    // Both store numbers are tried so that each way to the device, interface language and locale,
    // is shown to stay unused.
    for (int store : {1, 2}) {
        Localization localization{settings.access(), device, storeBuild(store)};
        localization.loadLanguage();
    }
    EXPECT_EQ(settings.language, "english");
    EXPECT_EQ(settings.saves, 0);
    EXPECT_EQ(device.localeAsked + device.interfaceAsked, 0);
}

// No saved value acts like a choice still to come. A code that the game knows replaces even a
// saved language: "fr_FR.UTF-8" turns "german" into "french". "en_GB.UTF-8" and "C" name nothing
// to switch to, so the saved language stays, but the choice is still marked as made.
TEST(TextsLocalization, SettingsFromBeforeTheChoiceTakeTheDeviceLanguageOnce) {
    struct Case {
        std::string code;
        std::string saved;
        std::string expected;
    };
    for (const Case& c : {Case{"fr_FR.UTF-8", "german", "french"}, Case{"en_GB.UTF-8", "german", "german"},
                          Case{"C", "korean", "korean"}}) {
        SCOPED_TRACE(c.code);
        DeviceSystem device;
        device.localeCode = c.code;
        SavedSettings settings;
        settings.language = c.saved;
        settings.checkDeviceLanguage = std::nullopt;
        Localization localization{settings.access(), device, storeBuild(2)};
        localization.loadLanguage();
        EXPECT_EQ(settings.language, c.expected);
        EXPECT_EQ(settings.checkDeviceLanguage, false);
        EXPECT_EQ(settings.savedCheck, false);
    }
}

// The old name is replaced in the constructor, before loadLanguage runs and whatever the state of
// the device choice. That is why all three states expect the new name and exactly one save right
// after construction.
TEST(TextsLocalization, OldPortugueseNameBecomesPortugalAtLoad) {
    for (std::optional<bool> check : {std::optional<bool>{true}, std::optional<bool>{false}, std::optional<bool>{}}) {
        SCOPED_TRACE(check ? (*check ? "choice to come" : "choice made") : "no choice saved");
        DeviceSystem device;
        device.localeCode = "en_US.UTF-8";
        SavedSettings settings;
        settings.language = "portuguese";
        settings.checkDeviceLanguage = check;

        Localization localization{settings.access(), device, storeBuild(2)};
        EXPECT_EQ(settings.language, "portugal");
        EXPECT_EQ(settings.savedLanguage, "portugal");
        EXPECT_EQ(settings.saves, 1);
        // Nothing more to carry: a second go saves nothing.
        localization.carryForwardOldName();
        EXPECT_EQ(settings.saves, 1);

        // An English device keeps it.
        localization.loadLanguage();
        // Holds by two routes: where the choice was already made the device isn't asked, and in
        // the other two states its English code chooses nothing.
        EXPECT_EQ(settings.language, "portugal");
    }
}

// Only the exact old name is replaced. "Portuguese" with a capital and the empty name stay as they
// are, and nothing is saved, so building a Localization leaves current settings untouched.
TEST(TextsLocalization, OtherNamesAreNotCarried) {
    for (const char* name : {"english", "portugal", "brazil", "Portuguese", ""}) {
        DeviceSystem device;
        SavedSettings settings;
        settings.language = name;
        Localization localization{settings.access(), device, storeBuild(2)};
        EXPECT_EQ(settings.language, name);
        EXPECT_EQ(settings.saves, 0) << name;
    }
}

TEST(TextsLocalization, LogsWhatItChose) {
    DeviceSystem device;
    device.localeCode = "pl_PL.UTF-8";
    SavedSettings settings;
    std::vector<std::string> lines;
    Localization localization{settings.access(), device, storeBuild(2),
                              [&lines](const std::string& line) { lines.push_back(line); }};
    localization.loadLanguage();
    // One line for the constructor and the choice together, even though this Polish code picks no
    // language. The line has to show the code as the device gave it, "pl_PL.UTF-8", and not the
    // normalised "pl-pl".
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("pl_PL.UTF-8"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace velmorra::game
