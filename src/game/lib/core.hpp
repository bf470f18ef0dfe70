#pragma once
// The game's core services: every change of scene, the music and the sound effects. Callers
// reach it as `core` through the game; its duties are split over core_*.cpp files.

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "engine/mixer.hpp"
#include "game/tables/lists.hpp"
#include "game/tables/map_keys.hpp"
#include "game/tables/names.hpp"
#include "game/tables/steps.hpp"

namespace velmorra::game {

class Game;

// One of the nine clue photos, checked when it compiles.
using CluePhotoName = CheckedName<isCluePhotoName>;

// The soundtracks, one to a reserved channel.
enum class Music { Main = 1, Puzzle = 2, Seaside = 3, Castle = 4, Sky = 5 };

class Core {
public:
    explicit Core(Game& game);
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // --- Changes of scene. Only one runs at a time: a request made while another is under
    // way, before its new scene has been shown, is ignored (a tap during a fade). A change to a
    // scene this build lacks is refused before anything starts, so the player stays where they
    // are with every control working.
    bool fadeToScene(SceneName scene, engine::Millis time = 400, engine::Params params = {});
    bool fadeWhiteToScene(SceneName scene, engine::Millis time = 400, engine::Params params = {});
    // Moves `target` so that its point (x, y) comes to the middle while it grows `scale` times.
    bool zoomFadeToScene(SceneName scene, double x, double y, const engine::NodePtr& target, double scale = 5,
                         engine::Millis zoomTime = 1200, engine::Millis fadeTime = 800,
                         engine::Params params = {});
    void slideLeftToScene(SceneName scene, engine::Millis time = 1300, engine::Params params = {});
    void slideRightToScene(SceneName scene, engine::Millis time = 1300, engine::Params params = {});
    void slideUpToScene(SceneName scene, engine::Millis time = 1300, engine::Params params = {});
    void slideDownToScene(SceneName scene, engine::Millis time = 1300, engine::Params params = {});
    bool crossFadeToScene(SceneName scene, engine::Millis time = 600, engine::Params params = {});
    // A scene named by a saved file or a script: nothing when no scene has that name.
    static std::optional<SceneName> sceneNamed(std::string_view name);
    [[nodiscard]] bool changingScene() const { return changeInFlight_; }
    // Whether this build has the scene; when not, says so on the console. Callers that start
    // something of their own before the change (a take-off, a sound) ask first.
    bool canEnter(SceneName scene) const;

    // Opens an overlay over the scene, or closes it; a closed overlay lets the next due one open.
    void showOverlay(SceneName overlay, engine::Millis fadeTime = 500);
    void hideOverlay(engine::Millis fadeTime = 400);

    [[nodiscard]] engine::RectShape& fadeRect() { return *fadeRect_; }
    [[nodiscard]] engine::RectShape& fadeWhiteRect() { return *fadeWhiteRect_; }

    // --- Music and effects.
    void setUpAudio();
    // Plays an effect once plus `loops` times at the sound volume times `factor` (at most 1).
    // Answers the channel, or 0 when no effect channel was free or the name is unknown.
    int playSoundFX(SoundName name, int loops = 0, double factor = 1);
    // For names put together at run time ("footstepsGravel" + a number).
    int playSoundFXNamed(std::string_view name, int loops = 0, double factor = 1);
    // Plays an effect looping for ever on a channel found from `from` upward, at the sound volume
    // times `factor` (not capped), and holds the channel until it is faded out.
    int loopSoundFX(SoundName name, double factor, int from = 6);
    // 0 ("no channel") is left alone: it never means every channel.
    void fadeOutAudioChannel(int channel, engine::Millis time = 400);
    // An effect channel a scene keeps for one sound of its own (a dial's ticks), held until it is
    // faded out; 0 when none is free.
    int holdEffectChannel();
    // Sets a held channel to the sound volume times `factor` and plays the effect on it once,
    // unless it is still sounding there, so that its sounds never overlap. Answers whether it began.
    bool playSoundFXWhenIdle(int channel, SoundName name, double factor);

    void playAudio(Music music);
    void playAudioDelay(Music music, engine::Millis delay = 600);
    void fadeOutAudio(Music music, engine::Millis time = 500);
    void fadeOutAllMusic(engine::Millis time = 500);
    void playAudioMain() { playAudio(Music::Main); }
    void playAudioPuzzle() { playAudio(Music::Puzzle); }
    void playAudioSeaside() { playAudio(Music::Seaside); }
    void playAudioCastle() { playAudio(Music::Castle); }
    void playAudioSky() { playAudio(Music::Sky); }
    void playAudioMainDelay(engine::Millis d = 600) { playAudioDelay(Music::Main, d); }
    void playAudioPuzzleDelay(engine::Millis d = 600) { playAudioDelay(Music::Puzzle, d); }
    void playAudioSeasideDelay(engine::Millis d = 600) { playAudioDelay(Music::Seaside, d); }
    void playAudioCastleDelay(engine::Millis d = 600) { playAudioDelay(Music::Castle, d); }
    void playAudioSkyDelay(engine::Millis d = 600) { playAudioDelay(Music::Sky, d); }
    void fadeOutAudioMain(engine::Millis t = 500) { fadeOutAudio(Music::Main, t); }
    void fadeOutAudioPuzzle(engine::Millis t = 500) { fadeOutAudio(Music::Puzzle, t); }
    void fadeOutAudioSeaside(engine::Millis t = 500) { fadeOutAudio(Music::Seaside, t); }
    void fadeOutAudioCastle(engine::Millis t = 500) { fadeOutAudio(Music::Castle, t); }
    void fadeOutAudioSky(engine::Millis t = 500) { fadeOutAudio(Music::Sky, t); }
    // The soundtrack of a music type ("story" plays the puzzle music); nothing for an unknown one.
    static std::optional<Music> musicOfType(std::string_view type);

    // --- The camera, the world map and the effects scenes share (core_effects.cpp).
    // A clue view's first visit: keeps the photo (once) and plays the 8 s camera animation.
    bool showCameraAnimation(CluePhotoName photo);
    // The camera animation alone; the photo is not kept. Until 4.8 s into it no touch gets
    // through, the heads-up display's included. Answers true.
    bool takePhoto(CluePhotoName photo);
    // The puzzle a photo served is solved: the photo leaves the camera (saved even when it was
    // not there), the count on the camera button follows and the slideshow opens at its start.
    void removeCameraPhoto(CluePhotoName photo);
    // The group of the camera animation playing last, or nothing.
    [[nodiscard]] engine::Group* cameraAnimation() const;

    // Marks a place of the world map visited; the file is written only the first time.
    bool updateMap(MapKey key);
    // The same for a key read at run time: false, with a console line, for one that is no map key.
    bool updateMapNamed(std::string_view key);

    // The heads-up display's tooltip that points at the map button, the first time a place the
    // map can fly to is reached: shown unless the place's flag (one of kFastTravelPlaces) is set,
    // which it then sets. Answers whether it was shown. It stays through changes of scene.
    bool showFastTravelTooltip(bool Steps::*tooltipShown);
    // The tooltip's dismiss area and box: a tap once it has settled puts it away and goes on to
    // whatever lies beneath; while it slides in, a tap is swallowed.
    bool touchFastTravelToucharea(const engine::TouchEvent& event);

    // An endless flicker of the object's alpha between `lowest` and `highest`.
    void glow(const engine::NodePtr& node, double lowest = 0.5, double highest = 1);
    // Five leaves falling through the forest's picture group, until cancelled.
    void showFallingLeaves(engine::Group& group);
    void cancelFallingLeaves();
    // Shakes the object up and left by up to `magnitude`, `count` times 30 ms, slightly
    // enlarged, and puts it back exactly where it was. Answers true.
    bool shakeScreen(const engine::NodePtr& node, int count = 60, int magnitude = 7);
    // Fades the object in and out again over `time` each way whenever it is fully transparent,
    // while the timer answered runs.
    engine::TimerId pulse(const engine::NodePtr& node, engine::Millis time = 400);
    // An endless drift of the object by up to 10 units and back, 2000 ms each way.
    void animateWaterBackground(const engine::NodePtr& node);

    // --- Small services of no scene.
    // A dark veil over everything with "Loading...", swallowing touches until it is hidden.
    bool showLoadingIndicator();
    void hideLoadingIndicator();
    // A press effect any button may take: it grows a little while pressed. Leaves the touch to
    // the button itself.
    static engine::TouchListener buttonMouseHover(engine::Engine& engine);

    // Effects played since the last call, for the driver.
    std::vector<std::string> takeSoundsPlayed() { return std::exchange(soundsPlayed_, {}); }

private:
    struct PendingOverlay {
        SceneName overlay;
        bool rate;
    };
    bool beginChange();
    void endChange();
    void prepareChange(bool clearBlack);
    void fadeThrough(engine::RectShape& rect, SceneName scene, engine::Millis time, engine::Params params,
                     bool countForOverlays);
    void slide(engine::Effect effect, SceneName scene, engine::Millis time, engine::Params params);
    void changeWithEffect(SceneName scene, engine::Change change);
    void countFade(engine::Millis time);
    void openDueOverlay();
    [[nodiscard]] bool overlayStillDue(const PendingOverlay& due) const;
    void cancelPendingMusic();

    Game& game_;
    engine::Engine& engine_;
    engine::OwnerId owner_;
    std::shared_ptr<engine::RectShape> fadeRect_;
    std::shared_ptr<engine::RectShape> fadeWhiteRect_;
    bool changeInFlight_ = false;
    std::deque<PendingOverlay> dueOverlays_;

    std::vector<engine::Sound> effects_;          // by index into kSoundNames
    std::array<engine::Sound, 5> soundtracks_{};
    std::optional<engine::TimerId> pendingMusic_;
    std::optional<Music> pendingMusicOf_;
    std::vector<std::string> soundsPlayed_;
    std::shared_ptr<engine::Group> loadingIndicator_;

    // What the camera animations and the leaves hold (core_effects.cpp).
    struct Visuals;
    Visuals& visuals();
    std::shared_ptr<Visuals> visuals_;
};

// Where the screens report what the player did. This build records and sends nothing.
struct Analytics {
    void logEvent(std::string_view /*category*/, std::string_view /*action*/) const {}
};

}  // namespace velmorra::game
