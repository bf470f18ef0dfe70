#pragma once
// The one game object. It owns the saved tables, the libraries and the heads-up display, and
// gives scenes all of them by name. A test builds a whole game in memory over the engine's ports.

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/mixer.hpp"
#include "game/app/build_config.hpp"
#include "game/lib/core.hpp"
#include "game/lib/desert.hpp"
#include "game/lib/game_reset.hpp"
#include "game/lib/hints.hpp"
#include "game/lib/alert_box.hpp"
#include "game/lib/hud.hpp"
#include "game/lib/localization.hpp"
#include "game/lib/message.hpp"
#include "game/lib/new_game_notice.hpp"
#include "game/lib/postcard.hpp"
#include "game/lib/saved_state.hpp"
#include "game/lib/store_links.hpp"
#include "game/lib/texts.hpp"
#include "game/tables/languages.hpp"

namespace velmorra::game {

// What the build and the screen say about the device, fixed when the game starts.
struct Device {
    bool isApple = false;
    bool isAndroid = false;
    bool isGoogle = false;
    bool isAmazon = false;
    bool isNook = false;
    bool isSimulator = false;
    // The visible stage is 570 units high or less: about 200 places move things for it.
    bool isWide = false;

    static Device of(const BuildConfig& build, const engine::System& system, double screenHeight);
};

// Values set at every start and never saved.
struct RunGlobals {
    bool introAnimationCompleted = false;
    // Holds back the two overlays of the black fade while a scripted return or reveal runs.
    bool preventPopups = false;
    engine::Millis forest2FloorPuzzleTime = 3000;
    engine::Millis castleGateWallPuzzleTime = 22000;
    engine::Millis skyGardenPagodaWallPuzzleTime = 1100;
};

struct Fonts {
    std::string phosphate = "Phosphate.ttc";
    std::string georgiaBold = "GeorgiaBold.ttf";
    std::string georgia = "Georgia";

    // The Mac store build uses the system's faces.
    static Fonts forStore(int store);
};

class Game {
public:
    Game(engine::Engine& engine, BuildConfig config);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The start-up, in its order, ending on the first scene.
    void start();

    engine::Engine& engine;
    const BuildConfig config;
    Device device;
    Fonts fonts{Fonts::forStore(config.publishForAppStore)};
    RunGlobals globals;
    SavedState state;
    GameplayTimer gameplayTimer;
    Languages languages;
    Texts texts;
    Localization localization;
    engine::Mixer mixer;
    Core core;
    Analytics analytics;
    Inventory inventory;
    Message message;
    // The four moves across the desert's sand.
    Desert desert{*this};
    Hud hud;
    // The alerts the game draws with its own words, over everything.
    AlertBox alerts{engine, fonts.georgia};
    // The store links: this game's rating page, the maker's games, one game's page.
    StoreLinks urls;
    NewGameNotice newGameNotice;
    Hints hints;
    // The postcard editor, the postcard store and the new-postcard tooltip.
    Postcard postcard;
    // What the interface screens keep between visits; a game reset replaces it.
    ScreenKeeps keeps;

    [[nodiscard]] Settings& settings() { return state.settings; }
    [[nodiscard]] const Settings& settings() const { return state.settings; }
    [[nodiscard]] Steps& steps() { return state.steps; }

    // Asks for a table to be written; what an event asked for reaches the disk when it ends.
    void saveSettings() { state.saveSettings(); }
    void saveSteps() { state.saveSteps(); }
    // Writes whatever is waiting; the loop calls it after every event. After a failed write the
    // next tries wait, longer each time up to a minute, and the player is told once in the run.
    void commit();


    // Saves the settings at most every 10 s while a hint cooldown runs, on the builds that need it.
    void saveSettingsIfHintCooldownTimer();
    void savePeriodically();
    void cancelSavePeriodically();

    void startGameplayTimer() { gameplayTimer.start(); }
    void endGameplayTimer() { gameplayTimer.end(); }
    // Puts an item into the satchel by name; false for a name that is no item.
    bool giveItem(const std::string& name);

    // Language keys asked for and not found, for the driver.
    std::vector<std::string> takeMissingTexts() { return std::exchange(missingTexts_, {}); }

private:
    void registerScenes();
    void listenToTheSystem();
    bool onError(const std::string& message, const std::string& where);

    engine::OwnerId owner_;
    std::optional<engine::TimerId> periodicSave_;
    engine::Millis lastCooldownSave_ = -1;
    engine::Millis saveRetryGap_ = 0;   // 0 while saves succeed
    engine::Millis nextSaveTry_ = 0;
    bool toldSavesFail_ = false;
    std::vector<std::string> missingTexts_;
};

}  // namespace velmorra::game
