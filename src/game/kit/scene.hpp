#pragma once
// What every scene and screen of the game stands on. A visit owns what it starts: timers, tweens,
// key and event listeners and looping sounds made through these helpers end when the scene
// hides, so a scene has no clean-up code and no callback can reach its freed view.

#include <functional>
#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "game/app/game.hpp"
#include "game/kit/pieces.hpp"

namespace velmorra::game {

struct Turning;
struct SwapTiles;
namespace puzzles {
class SwapBoard;
}

// What the scene contract needs to know of a scene.
struct SceneInfo {
    // Stored in `settings.currentSceneMusicType` when shown; empty: the scene stores nothing.
    std::string musicType;
    // Passed to the world map when shown; empty for close-ups, clues, puzzles and screens.
    std::string mapKey;
    // Most scenes record themselves as the one to resume; the map, camera and the like do not.
    bool storesCurrentScene = true;
    bool showsHud = true;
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
    virtual void onCreate(const engine::Params&) {}
    // Sets what the progress flags say, before the scene is seen.
    virtual void onShowWill(const engine::Params&) {}
    // Runs first on "did", before the scene records itself (one-time reveals go here).
    virtual void onShowDid(const engine::Params&) {}
    virtual void onHideWill() {}

    // One-shot and repeating timers of this visit.
    engine::TimerId after(engine::Millis delay, std::function<void()> fn);
    engine::TimerId every(engine::Millis interval, std::function<void()> fn, int iterations = 0);
    // A timer that runs on after the scene is left, and so is handed only the game, never the view.
    void afterEvenIfLeft(engine::Millis delay, std::function<void(Game&)> fn);
    engine::TweenId tween(const engine::NodePtr& node, engine::TweenTo to, engine::TweenOptions options = {});
    void onKey(std::function<bool(const engine::KeyEvent&)> fn);
    void onEvent(const std::string& name, std::function<void(const engine::AppEvent&)> fn);
    // A handler for the touch's start only, answered as handled, as every scene's touches are.
    void onTap(const engine::NodePtr& node, std::function<void()> fn);
    // A sound looping for ever on a channel of its own, faded out when the scene hides.
    int loopSound(SoundName name, double factor, int fromChannel = 6);
    // The parent's side of a solved puzzle: when it is solved and its reveal not yet played,
    // records the reveal at once and plays it after a pause. Answers whether it will play.
    bool revealOnce(bool solved, bool& revealed, engine::Millis pause, std::function<void()> reveal);

    // --- The pieces of a scene (pieces.cpp). Add them while the scene is built.
    // An invisible area that answers a tap, named for the driver; in `within` or else the view.
    std::shared_ptr<engine::RectShape> addHitArea(std::string name, engine::Vec2 at, engine::Vec2 size,
                                                  std::function<void()> fn, engine::Group* within = nullptr);
    // A link; `first` runs before the change (a tooltip put away). A zoom grows `within`, or the view.
    std::shared_ptr<engine::RectShape> addLink(const Link& link, std::function<void()> first = {},
                                               const std::shared_ptr<engine::Group>& within = nullptr);
    // Goes that way now, with its walking sound; for areas whose way depends on the progress.
    void walk(const Way& way, const std::shared_ptr<engine::Group>& within = nullptr);
    // An area made with addHitArea whose way depends on the progress is still a way out.
    void markExit(const engine::Node& area) { exits_.push_back(&area); }
    std::shared_ptr<engine::Image> addFlagPicture(const FlagPicture& picture, engine::Group* within = nullptr);
    std::shared_ptr<engine::Image> addPickup(const Pickup& pickup, engine::Group* within = nullptr);
    std::shared_ptr<engine::RectShape> addSocket(Socket socket, engine::Group* within = nullptr);
    // A half of an item; the name it bears is chosen now, for the whole visit.
    std::shared_ptr<engine::Image> addHalf(const Half& half, engine::Group* within = nullptr);
    // A gold cube's water with its ripples, cube and glint (fishing.cpp).
    void addFishingWater(const FishingWater& water, engine::Group* within = nullptr);
    // Runs on every show "will" once the bound pictures are set: what a piece starts anew each visit.
    void onEveryShow(std::function<void()> fn) { everyShow_.push_back(std::move(fn)); }
    // What a tap on the socket does now; the socket's area calls it.
    void useOn(const Socket& socket);
    // Shows and hides the flag pictures and taken items as the flags say; the kinds call it on
    // show "will", before the scene's own step.
    void showBoundPictures();
    // This visit leaves the heads-up display hidden (a cut-scene that goes on to another place);
    // called before show "did" is over.
    void keepHudHidden() { info_.showsHud = false; }
    // A picture turned by a finger dragged around it (kit/turning.hpp); add it while the scene is built.
    void addTurning(const Turning& turning);
    // Select-and-swap tiles of the board, in `within` or else the view, their glow over them
    // (kit/swap_tiles.hpp); the scene keeps the board for as long as its view.
    void addSwapTiles(puzzles::SwapBoard& board, const SwapTiles& tiles, engine::Group* within = nullptr);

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
    int tickChannel_ = 0;
    struct BoundPicture {
        std::shared_ptr<engine::Image> picture;
        StepFlag shownWhen;
        StepFlag hiddenWhen;
    };
    std::vector<BoundPicture> bound_;
    std::vector<std::function<void()>> everyShow_;
    // Compared, never followed: the areas live in the view as long as the scene does.
    std::vector<const engine::Node*> exits_;
    std::vector<std::pair<const engine::Node*, std::string>> linkTargets_;
};

}  // namespace velmorra::game
