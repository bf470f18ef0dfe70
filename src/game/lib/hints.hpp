#pragma once
// Hints: the next thing to do, read from the walkthrough list, and the cooldown that keeps a new
// hint from coming more often than every ten minutes.
//
// The cooldown counts whole seconds in `settings.hintsCooldownSecondsLeft` (0: none). Its tick
// is a timer of the game's, not of a scene, so the count goes on across scene changes; only the
// menu button stops it (`stopCooldownTimer`, the seconds stay) and only the main menu's Continue
// starts it again (`runCooldownTimer`). A tick changes the count in memory and never saves: the
// count reaches the disk with the saves of settings that happen anyway (scene changes, the
// periodic save, suspend and exit), so after a new start it comes back as last saved and waits
// for Continue.
//
// The heads-up display draws the hint button and its cooldown display; it reads what to draw from
// `cooldownDisplay()` and hears every change through `onTick`.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "game/app/build_config.hpp"
#include "game/lib/saved_state.hpp"
#include "game/lib/texts.hpp"
#include "game/tables/hint_sequence.hpp"

namespace velmorra::game {

struct NextHint {
    // The type's text followed at once by the place ("An item can be found in location 11");
    // at the end of the game the text of gameCompleted alone.
    std::string text;
    std::string video;   // "" at the end of the game
    HintType type = HintType::GameCompleted;
    std::string place;   // "" at the end of the game
    int row = 0;         // the row of the walkthrough; 0 at the end of the game

    friend bool operator==(const NextHint&, const NextHint&) = default;
};

// How the hint button shows the cooldown. The mask offset sets how much of the coloured button
// shows (-96 all of it); the translucent copy lies under the button and the countdown over it.
struct CooldownDisplay {
    double maskOffset = -96;
    double translucentAlpha = 0;
    double textAlpha = 0;
    std::string text = "10:00";

    [[nodiscard]] bool shown() const { return textAlpha > 0; }
    friend bool operator==(const CooldownDisplay&, const CooldownDisplay&) = default;
};

class Hints {
public:
    static constexpr int kCooldownSeconds = 600;
    static constexpr engine::Millis kTick = 1000;
    static constexpr double kMaskHidden = -96;
    // What the hint dialog's video button adds after the identifier.
    static constexpr std::string_view kVideoQuery = "?&controls=0&fs=0&modestbranding=1&rel=0&playsinline=1";

    Hints(engine::Engine& engine, SavedState& state, const Texts& texts, const BuildConfig& config);
    ~Hints();
    Hints(const Hints&) = delete;
    Hints& operator=(const Hints&) = delete;

    // ---- the walkthrough ----
    // The first row of the walkthrough not yet done, as the hint dialog shows it.
    [[nodiscard]] NextHint findNext() const;
    [[nodiscard]] NextHint nextHint() const { return findNext(); }
    // The text of a type in the current language, or "No hint found" when the language lacks it.
    [[nodiscard]] std::string typeText(HintType type) const;

    // ---- the cooldown ----
    // A new cooldown of 600 s: saved, shown and counting.
    void startCooldownTimer();
    void startCooldown() { startCooldownTimer(); }
    // Counts down whatever is left; with the switch off it clears the time left instead.
    void runCooldownTimer();
    // The satchel bar opening with time left; with the switch off it clears the time left instead.
    void showCooldownTimer();
    void hideCooldownTimer();
    // No time left, saved, and the display hidden. A running tick ends at its next firing.
    void cancelCooldownTimer();
    // The tick stops; the time left stays until the tick runs again.
    void stopCooldownTimer();

    // Whole seconds left, 0 when no cooldown is running.
    [[nodiscard]] int cooldownSecondsLeft() const;
    [[nodiscard]] bool ticking() const;
    // The countdown as the button shows it: what the last start or tick put there.
    [[nodiscard]] const std::string& cooldownText() const { return display_.text; }
    [[nodiscard]] const CooldownDisplay& cooldownDisplay() const { return display_; }

    // Hears every change of the cooldown display: each tick, each show and hide. For listeners
    // that live as long as the game (the heads-up display).
    using DisplayListener = std::function<void(const CooldownDisplay&)>;
    void onTick(DisplayListener listener) { listeners_.push_back(std::move(listener)); }

    // Minutes without a leading zero, a colon, two digits of seconds: 600 "10:00", 65 "1:05".
    [[nodiscard]] static std::string formatCooldown(int seconds);
    // The coloured part of the button grows in eleven steps as the cooldown runs out.
    [[nodiscard]] static double maskOffsetFor(int secondsLeft);

    // ---- the walkthrough videos ----
    // The embed page of a video on the video host; an empty identifier still gives the page.
    [[nodiscard]] std::string videoUrl(std::string_view video) const;
    // Opens the embed page in the system's browser.
    bool openVideo(std::string_view video);
    // The hint dialog's video button: the video of the last hint given outside a cooldown.
    bool openLastHintVideo();

private:
    void tick();
    void stopTick();
    void changed();
    [[nodiscard]] Settings& settings() { return state_.settings; }
    [[nodiscard]] const Settings& settings() const { return state_.settings; }

    engine::Engine& engine_;
    SavedState& state_;
    const Texts& texts_;
    std::string videoHost_;
    engine::OwnerId owner_;
    std::optional<engine::TimerId> tick_;
    CooldownDisplay display_;
    std::vector<DisplayListener> listeners_;
};

}  // namespace velmorra::game
