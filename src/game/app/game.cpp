/*
 * Builds the game's parts, wires them to one another and to the engine loop, runs the start-up and
 * decides when saved tables are written. The constructor links the heads-up display, hints and
 * postcards and sets two engine hooks; start then loads and repairs the saved state, opens the
 * first scene and listens for system events. A save request only marks a table; commit, run from
 * the engine's update hook, does the writing and spaces out its tries after a failure. Suspend and
 * exit write at once instead, and a 30 s timer covers a running hint cooldown.
 */
#include "game/app/game.hpp"

#include <algorithm>
#include <cmath>

#include "game/app/patchfile.hpp"
#include "game/app/scene_table.hpp"
#include "game/tables/all_items.hpp"

namespace velmorra::game {

using engine::Millis;

namespace {
constexpr Millis kPeriodicSave = 30'000;
constexpr Millis kCooldownSaveGap = 10'000;
constexpr Millis kFirstSaveRetry = 1'000;
constexpr Millis kLongestSaveRetry = 60'000;
constexpr double kWideHeight = 570;

const char* storeLabel(int store) {
    switch (store) {
        case 1: return "Apple";
        case 2: return "Google";
        case 3: return "Amazon";
        case 4: return "Samsung";
        case 5: return "desktop store, Mac";
        case 6: return "desktop store, PC";
        default: return "unknown store";
    }
}
}  // namespace

Device Device::of(const BuildConfig& build, const engine::System& system, double screenHeight) {
    int store = build.publishForAppStore;
    Device d;
    d.isApple = store == 1;
    d.isAndroid = store != 1 && store != 5;
    d.isGoogle = store == 2;
    d.isAmazon = store == 3;
    d.isNook = store == 4;
    d.isSimulator = system.isSimulator();
    d.isWide = screenHeight <= kWideHeight;
    return d;
}

Fonts Fonts::forStore(int store) {
    Fonts f;
    if (store == 5) {
        f.phosphate = "systemBold";
        f.georgiaBold = "Georgia";
    }
    return f;
}

// Members are built in the header's declaration order, whatever the order written here: config
// comes before device and fonts, which read it, and texts before message. Core, inventory and hud
// receive a game whose later members do not exist yet, so their constructors must not use those.
// The stored lambdas capture this, so the object must stay where it was built.
Game::Game(engine::Engine& e, BuildConfig c)
    : engine{e},
      config{std::move(c)},
      device{Device::of(config, e.ports.system, e.stage.screenHeight())},
      state{e.ports.files, [this](const std::string& line) { engine.log(line); }},
      gameplayTimer{state, e.ports.clock},
      languages{e.ports.files, config, [this](const std::string& line) { engine.log(line); }},
      texts{languages, [this] { return state.settings.language; },
            [this](const std::string& key) { missingTexts_.push_back(key); }},
      localization{{.language = [this] { return state.settings.language; },
                    .setLanguage = [this](const std::string& l) { state.settings.language = l; },
                    .checkDeviceLanguage = [this] { return state.settings.checkDeviceLanguage; },
                    .setCheckDeviceLanguage = [this](bool on) { state.settings.checkDeviceLanguage = on; },
                    .saveSettings = [this] { saveSettings(); }},
                   e.ports.system, config, [this](const std::string& line) { engine.log(line); }},
      mixer{e.ports.audio, e.ports.clock, [this](const std::string& line) { engine.log(line); }},
      core{*this},
      inventory{*this},
      message{e, texts, fonts.georgia},
      hud{*this},
      urls{config, e.ports.system, [this](const std::string& line) { engine.log(line); }},
      newGameNotice{e, config, texts, fonts.georgiaBold, urls},
      hints{e, state, texts, config},
      postcard{*this},
      owner_{e.newOwner()} {
    // The message bar goes in last, over everything of the heads-up display.
    message.load(hud.group());
    // Hints and postcard are declared after hud and so are built later; the links are filled in
    // here, once all of them exist.
    hud.links.touchFastTravelToucharea = [this](const engine::TouchEvent& touch) { return core.touchFastTravelToucharea(touch); };
    hud.links.findNextHint = [this] {
        auto next = hints.findNext();
        return HudLinks::Hint{next.text, next.video};
    };
    hud.links.startCooldownTimer = [this] { hints.startCooldownTimer(); };
    hud.links.stopCooldownTimer = [this] { hints.stopCooldownTimer(); };
    hud.links.showCooldownTimer = [this] { hints.showCooldownTimer(); };
    hud.links.hideCooldownTimer = [this] { hints.hideCooldownTimer(); };
    hud.links.newPostcard = [this](engine::Group* view) { postcard.newPostcard(view); };
    hud.links.hidePostcardEvent = [this] { postcard.hidePostcardEvent(); };
    hints.onTick([this](const CooldownDisplay& d) {
        hud.drawHintCooldown(d.maskOffset, d.translucentAlpha, d.textAlpha, d.text);
    });
    engine.onUpdate = [this](Millis now) {
        mixer.update(now);
        // One event, one commit: what the event asked to save reaches the disk now.
        commit();
    };
    // Gives the loop the earlier of the mixer's wake and the next save try. With the mixer due at
    // 9000 and a retry at 7000 it answers 7000; commit then passes its gate, since 7000 is not
    // below nextSaveTry_.
    engine.nextWakeExtra = [this](Millis now) {
        auto wake = mixer.nextWake(now);
        // A save waiting out its retry gap wakes the loop when the gap ends, even in a still scene.
        if (saveRetryGap_ > 0 && state.anyDirty() && (!wake || nextSaveTry_ < *wake)) wake = nextSaveTry_;
        return wake;
    };
}

// The engine is only referenced and outlives the game, so the hooks that capture this are emptied
// here; a later update or error would otherwise call into a destroyed object.
Game::~Game() {
    engine.onUpdate = nullptr;
    engine.nextWakeExtra = nullptr;
    engine.onError = nullptr;
    engine.endVisit(owner_);
}

void Game::start() {
    engine.log("----------------------------------------");
    engine.log(std::string{"store: "} + storeLabel(config.publishForAppStore) +
               ", desktop: " + (config.publishOnDesktop ? "yes" : "no") +
               ", skip intro: " + (config.appSkipIntro ? "yes" : "no") +
               ", error report: " + (config.errorReport ? "on" : "off"));
    engine.log("----------------------------------------");

    registerScenes();

    // The saved tables over the defaults, then the migration, then the old language name. A save
    // that a kill cut short is finished (or its leftovers removed) before anything is read.
    engine.ports.files.finishWrites(state.defaultLocation());
    state.loadAll();
    GameReset::finishInterrupted(state, engine.ports.files);
    Patchfile::run(state, KnownNames::ofTheGame());
    localization.carryForwardOldName();
    globals = {};
    hud.create();

    core.setUpAudio();
    localization.loadLanguage();
    commit();

    std::string first = "app.launch";
    // The saved scene has been through Patchfile by now, so an old "scene_thank_you" is looked up
    // as "ui.thank_you". An empty or unregistered name falls back to the launch screen.
    if (config.appSkipIntro && !settings().currentScene.empty() && engine.scenes.has(settings().currentScene))
        first = settings().currentScene;
    engine.scenes.gotoScene(first);

    listenToTheSystem();
    savePeriodically();
    commit();
}

void Game::listenToTheSystem() {
    engine.onError = [this](const std::string& message, const std::string& where) { return onError(message, where); };
    auto suspend = [this](const engine::AppEvent&) {
        cancelSavePeriodically();
        gameplayTimer.suspend();
        saveSettings();
        // Called directly, not through commit, so a retry gap still running does not hold back
        // this write; the process may get no further turn after a suspend.
        state.flushNow();
    };
    engine.stage.addEventListener("suspend", suspend, owner_);
    engine.stage.addEventListener("exit", suspend, owner_);
    engine.stage.addEventListener("resume", [this](const engine::AppEvent&) {
        gameplayTimer.resume();
        savePeriodically();
    }, owner_);
    // Google and Amazon builds swallow the release of the system back key: it would leave the game.
    engine.stage.addKeyListener([this](const engine::KeyEvent& key) {
        return (device.isGoogle || device.isAmazon) && key.name == "back" && key.phase == engine::KeyEvent::Phase::Up;
    }, owner_);
}

bool Game::onError(const std::string& message, const std::string& where) {
    if (!config.publishOnDesktop) analytics.logEvent("Error", "(" + where + ") " + message + " [[Stack Trace]]:");
    // With the report switched on the platform's own report follows.
    return !config.errorReport;
}

void Game::commit() {
    if (!state.anyDirty()) return;
    const Millis now = engine.now();
    // A full or read-only disk refuses every try: trying again each frame only floods the console.
    if (saveRetryGap_ > 0 && now < nextSaveTry_) return;
    if (state.commit()) {
        saveRetryGap_ = 0;
        return;
    }
    // Failures in a row give gaps of 1, 2, 4, 8, 16, 32 and then 60 s, as the doubled 64 is
    // capped. One successful write sets the gap to 0, and the next failure begins at 1 s again.
    saveRetryGap_ = saveRetryGap_ == 0 ? kFirstSaveRetry : std::min(saveRetryGap_ * 2, kLongestSaveRetry);
    nextSaveTry_ = now + saveRetryGap_;
    engine.log("saving failed; the next try is in " + std::to_string(saveRetryGap_ / 1000) + " s");
    // Each failure is logged, but the alert opens for the first alone: the flag is not cleared
    // when saving recovers.
    if (toldSavesFail_) return;
    toldSavesFail_ = true;
    alerts.open({.title = texts.getLangText("progressNotSavedHeading"),
                 .message = texts.getLangText("progressNotSavedText"),
                 .buttons = {texts.getLangText("btnOkay")},
                 .returnButton = 1,
                 .escapeButton = 1});
}

// Needs an Android build, a cooldown switched on and time left on it. The gap matters on resume:
// the periodic calls are 30 s apart, but a resume 5 s after the last save gives 5000 <= 10000 and
// returns.
void Game::saveSettingsIfHintCooldownTimer() {
    if (!device.isAndroid) return;
    const auto& s = settings();
    if (!s.hintsCooldownOn || s.hintsCooldownSecondsLeft <= 0) return;
    Millis now = engine.now();
    // Spaced on the monotonic clock: a change of the wall clock neither stops nor floods the saves.
    if (lastCooldownSave_ >= 0 && now - lastCooldownSave_ <= kCooldownSaveGap) return;
    // The seconds as the cooldown counts them: the saved number may be anything a file can hold.
    engine.log("Saving settings file " + std::to_string(hints.cooldownSecondsLeft()));
    lastCooldownSave_ = now;
    if (state.writing()) return;
    saveSettings();
}

// Calls itself again through a 30 s timer. Cancelling first keeps a single chain alive when a
// resume arrives while a timer is still set.
void Game::savePeriodically() {
    saveSettingsIfHintCooldownTimer();
    cancelSavePeriodically();
    periodicSave_ = engine.after(kPeriodicSave, [this] {
        // This timer has fired, so its id is forgotten before the next round tries to cancel it.
        periodicSave_.reset();
        savePeriodically();
    }, {.owner = owner_});
}

void Game::cancelSavePeriodically() {
    if (periodicSave_) engine.timers.cancel(*periodicSave_);
    periodicSave_.reset();
}

bool Game::giveItem(const std::string& name) { return inventory.giveItem(name); }

void Game::registerScenes() { addSceneTable(*this); }

}  // namespace velmorra::game
