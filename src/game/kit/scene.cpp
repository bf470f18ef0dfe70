/*
 * Turns the engine's show and hide phases into the scene's hooks, and ties timers, tweens and key
 * and event listeners to the current visit. Pieces of the kit add pictures, channels and steps to
 * lists held here, which are walked on show or on hide. Channels in `loops_` are faded out after
 * the leave steps have run.
 */
#include "game/kit/scene.hpp"

#include <algorithm>

namespace velmorra::game {

GameScene::GameScene(Game& g, SceneInfo info)
    : game{g},
      core{g.core},
      settings{g.settings()},
      steps{g.steps()},
      hud{g.hud},
      inventory{g.inventory},
      message{g.message},
      display{g.engine.display},
      stage{g.engine.stage},
      info_{std::move(info)} {}

void GameScene::create(const engine::Params& params) { onCreate(params); }

void GameScene::show(engine::Phase phase, const engine::Params& params) {
    if (phase == engine::Phase::Will) {
        onShowWill(params);
        return;
    }
    // The hook goes first because `info_` is read after it: a `keepHudHidden()` made inside it
    // still stops `hud.show()` below.
    onShowDid(params);
    if (info_.storesCurrentScene && !info_.musicType.empty()) {
        settings.currentScene = sceneName();
        settings.currentSceneMusicType = info_.musicType;
        game.saveSettings();
    }
    if (!info_.mapKey.empty()) core.updateMapNamed(info_.mapKey);
    if (info_.showsHud) hud.show();
}

void GameScene::hide(engine::Phase phase) {
    if (phase != engine::Phase::Will) return;
    onHideWill();
    // Run in the order they were added. A step must not call `onLeave` itself, since that would
    // grow the vector being walked.
    for (const auto& leave : onLeave_) leave();
    for (int channel : loops_) core.fadeOutAudioChannel(channel);
    loops_.clear();
    // Last of all: what the scene said goes with it.
    message.hide();
}

engine::TimerId GameScene::after(engine::Millis delay, std::function<void()> fn) {
    return game.engine.after(delay, std::move(fn), {.owner = visit()});
}

engine::TimerId GameScene::every(engine::Millis interval, std::function<void()> fn, int iterations) {
    return game.engine.after(interval, std::move(fn), {.iterations = iterations, .owner = visit()});
}

// Two timers with one delay, and the first has no owner, so hiding does not end it; it captures
// the game because the scene may be gone by then. With a delay of 600 and the player leaving at
// 300, `fn` runs at 600 and `whileShown` does not.
void GameScene::afterEvenIfLeft(engine::Millis delay, std::function<void(Game&)> fn, std::function<void()> whileShown) {
    Game* g = &game;
    // Timers due together fire in the order they were started: the game's part comes first.
    game.engine.after(delay, [g, fn = std::move(fn)] { fn(*g); });
    if (whileShown) after(delay, std::move(whileShown));
}

engine::TweenId GameScene::tween(const engine::NodePtr& node, engine::TweenTo to, engine::TweenOptions options) {
    options.owner = visit();
    return game.engine.tween(node, to, std::move(options));
}

void GameScene::onKey(std::function<bool(const engine::KeyEvent&)> fn) { stage.addKeyListener(std::move(fn), visit()); }

void GameScene::onEvent(const std::string& name, std::function<void(const engine::AppEvent&)> fn) {
    stage.addEventListener(name, std::move(fn), visit());
}

void GameScene::onTap(const engine::NodePtr& node, std::function<void()> fn) {
    node->addTouchListener([fn = std::move(fn)](const engine::TouchEvent& e) {
        if (e.phase != engine::TouchEvent::Phase::Began) return false;
        fn();
        return true;
    });
}

int GameScene::loopSound(SoundName name, double factor, int fromChannel) {
    int channel = core.loopSoundFX(name, factor, fromChannel);
    if (channel != 0) loops_.push_back(channel);
    return channel;
}

int GameScene::holdChannel(int fromChannel) {
    // A lower request is raised past the music channels: asking from 1 starts the search at
    // `kMusicChannels + 1`.
    int channel = game.mixer.holdFreeChannel(std::max(fromChannel, engine::Mixer::kMusicChannels + 1));
    if (channel != 0) loops_.push_back(channel);
    return channel;
}

void GameScene::bindToFlags(std::shared_ptr<engine::Image> picture, StepFlag shownWhen, StepFlag hiddenWhen) {
    bound_.push_back({std::move(picture), shownWhen, hiddenWhen});
}

void GameScene::markLink(const engine::Node& area, std::string to) {
    markExit(area);
    linkTargets_.emplace_back(&area, std::move(to));
}

bool GameScene::leadsAway(const engine::Node& area) const {
    return std::find(exits_.begin(), exits_.end(), &area) != exits_.end();
}

std::string GameScene::linkTarget(const engine::Node& area) const {
    for (const auto& [node, to] : linkTargets_)
        if (node == &area) return to;
    return {};
}

int GameScene::visitChannel() {
    // 0 doubles as "not held yet", so a call that found no free channel is followed by a fresh try
    // on the next one.
    if (visitChannel_ == 0) {
        visitChannel_ = core.holdEffectChannel();
        if (visitChannel_ != 0) loops_.push_back(visitChannel_);
    }
    return visitChannel_;
}

void GameScene::showBoundPictures() {
    for (const auto& b : bound_) {
        // A null flag sets no condition, so with both null the picture is shown; with both given
        // and both true it is hidden.
        bool shown = (!b.shownWhen || steps.*b.shownWhen) && (!b.hiddenWhen || !(steps.*b.hiddenWhen));
        b.picture->alpha = shown ? 1 : 0;
    }
    for (const auto& start : everyShow_) start();
}

}  // namespace velmorra::game
