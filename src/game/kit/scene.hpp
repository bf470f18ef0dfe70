#pragma once
// What every scene and screen of the game stands on. A visit owns what it starts: timers, tweens,
// key and event listeners and looping sounds made through these helpers end when the scene
// hides, so a scene has no clean-up code and no callback can reach its freed view.

#include <functional>
#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "game/app/game.hpp"
#include "game/kit/region.hpp"
#include "game/tables/steps.hpp"

namespace velmorra::game {

// A flag of the progress, named so that a typo does not compile and a reset that replaces the
// flags leaves the scene reading the new ones.
using StepFlag = bool Steps::*;

// What the scene contract needs to know of a scene.
struct SceneInfo {
    // Stored in `settings.currentSceneMusicType` when shown; empty: the scene stores nothing.
    std::string musicType;
    // Passed to the world map when shown; empty for close-ups, clues, puzzles and screens.
    std::string mapKey;
    // Most scenes record themselves as the one to resume; the map, camera and the like do not.
    bool storesCurrentScene = true;
    bool showsHud = true;
    // The region of a region's scene; none for the screens.
    const Region* region = nullptr;
};

class GameScene : public engine::Scene {
public:
    GameScene(Game& game, SceneInfo info);

    // The engine's phases, turned into the contract's steps; scenes override the `on...` hooks.
    void create(const engine::Params& params) final;
    void show(engine::Phase phase, const engine::Params& params) final;
    void hide(engine::Phase phase) final;

    // Whether the area leads to another place, so the stand-in pictures draw it as a way out.
    [[nodiscard]] bool leadsAway(const engine::Node& area) const;
    // The scene a link's area leads to; empty for any other area, and for one whose way depends on
    // the progress.
    [[nodiscard]] std::string linkTarget(const engine::Node& area) const;

protected:
    // The screen's steps; the scenes of a region use the kinds' steps instead (kit/region.hpp).
    virtual void onCreate(const engine::Params&) {}
    // Sets what the progress flags say, before the scene is seen.
    virtual void onShowWill(const engine::Params&) {}
    // Runs first on "did", before the scene records itself (one-time reveals go here).
    virtual void onShowDid(const engine::Params&) {}
    virtual void onHideWill() {}

public:
    // One-shot and repeating timers of this visit.
    engine::TimerId after(engine::Millis delay, std::function<void()> fn);
    engine::TimerId every(engine::Millis interval, std::function<void()> fn, int iterations = 0);
    // A one-shot step that runs to its end even if the scene is left first (a reveal's wait that
    // still gives the overlays back, the fade that ends a cut-scene's step): `fn` is handed only the
    // game, never the view; `whileShown`, what the step changes in the view, runs after it only
    // while this visit lasts, so it never reaches a freed view.
    void afterEvenIfLeft(engine::Millis delay, std::function<void(Game&)> fn, std::function<void()> whileShown = {});
    engine::TweenId tween(const engine::NodePtr& node, engine::TweenTo to, engine::TweenOptions options = {});
    void onKey(std::function<bool(const engine::KeyEvent&)> fn);
    void onEvent(const std::string& name, std::function<void(const engine::AppEvent&)> fn);
    // A handler for the touch's start only, answered as handled, as every scene's touches are.
    void onTap(const engine::NodePtr& node, std::function<void()> fn);
    // A sound looping for ever on a channel of its own, faded out when the scene hides.
    int loopSound(SoundName name, double factor, int fromChannel = 6);
    // An effect channel found from `fromChannel` up, held for the rest of the visit (for a sound of
    // the place played now and then) and faded out and given back when the scene hides; 0 when
    // none is free.
    int holdChannel(int fromChannel = 6);

    // --- What a piece of the kit may call on the scene it is added to (kit/*.hpp); a piece is a
    // free function taking the scene, so a new piece edits no scene class.
    // A picture shown only while `shownWhen` is true and `hiddenWhen` is not (either may be none),
    // set on every show "will" before the scene's own step.
    void bindToFlags(std::shared_ptr<engine::Image> picture, StepFlag shownWhen, StepFlag hiddenWhen);
    // Runs on every show "will" once the bound pictures are set: what a piece starts anew each visit.
    void onEveryShow(std::function<void()> fn) { everyShow_.push_back(std::move(fn)); }
    // An area that leads away is drawn as a way out; `to` is its scene when the way is fixed.
    void markExit(const engine::Node& area) { exits_.push_back(&area); }
    void markLink(const engine::Node& area, std::string to);
    // One effect channel for the whole visit, given back when the scene hides; 0 when none is free.
    int visitChannel();
    // Shows and hides the bound pictures as the flags say, and runs the every-show steps.
    void showBoundPictures();
    // Every touch area of the scene stops answering while something plays (true), and answers
    // again (false). A scene change makes the view answer again when it shows.
    void freezeTouches(bool frozen) { view().takesTouches = !frozen; }
    [[nodiscard]] bool touchesFrozen() { return !view().takesTouches; }
    // Runs on hide "will", before what the visit started ends: what a piece must put right when
    // the player leaves before it is over.
    void onLeave(std::function<void()> fn) { onLeave_.push_back(std::move(fn)); }
    // This visit leaves the heads-up display hidden (a cut-scene that goes on to another place);
    // called before show "did" is over.
    void keepHudHidden() { info_.showsHud = false; }
    // The region the scene belongs to; none for a screen.
    [[nodiscard]] const Region* region() const { return info_.region; }

    Game& game;
    Core& core;
    Settings& settings;
    Steps& steps;
    Hud& hud;
    Inventory& inventory;
    Message& message;
    engine::Display& display;
    engine::Stage& stage;

private:
    SceneInfo info_;
    std::vector<int> loops_;
    int visitChannel_ = 0;
    struct BoundPicture {
        std::shared_ptr<engine::Image> picture;
        StepFlag shownWhen;
        StepFlag hiddenWhen;
    };
    std::vector<BoundPicture> bound_;
    std::vector<std::function<void()>> everyShow_;
    std::vector<std::function<void()>> onLeave_;
    // Compared, never followed: the areas live in the view as long as the scene does.
    std::vector<const engine::Node*> exits_;
    std::vector<std::pair<const engine::Node*, std::string>> linkTargets_;
};

}  // namespace velmorra::game
