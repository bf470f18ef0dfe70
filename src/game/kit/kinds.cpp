/*
 * Drives the life of a place from creation through showing to hiding. `RegionScene` fixes the
 * order in which a scene's own steps and those of its kind run; locations and close-ups build on
 * it, puzzles and clue views on the close-up. A location starts its birds, calls and clouds when
 * shown, while a close-up handles the way back. A puzzle's win closes that way first, saves, plays
 * its cues and leaves through `returnNow`, whether the pause runs out or the back key cuts it
 * short.
 */
#include "game/kit/kinds.hpp"

namespace velmorra::game {

using engine::Millis;

namespace {
constexpr Millis kCloudFade = 100;
// The clouds take 200 s to reach the far edge.
constexpr Millis kCloudDrift = 200'000;
constexpr double kBackScale = 0.8;
constexpr double kBackScaleWide = 0.7;
// The reset and skip buttons, down the right edge.
constexpr double kCornerInset = 70;
constexpr double kCornerInsetWide = 85;
constexpr double kResetBelowTop = 70;
constexpr double kSkipBelowTop = 210;
}  // namespace

// --- What the kinds share

RegionScene::RegionScene(const SceneSetup& setup, SceneInfo info)
    : GameScene{setup.game,
                [&] {
                    // Only a pointer to the region is kept, and it is read again later for the
                    // soundtrack, so the region must outlive the scene.
                    info.region = &setup.region;
                    return std::move(info);
                }()},
      twin_{setup.twin} {}

void RegionScene::onCreate(const engine::Params& params) {
    build(params);
    kindBuilt();
}

void RegionScene::onShowWill(const engine::Params& params) {
    // Comes first, so that the kind and then the scene's `willShow` can still change what the
    // flags have shown.
    showBoundPictures();
    kindWillShow();
    willShow(params);
}

void RegionScene::onShowDid(const engine::Params& params) {
    didShow(params);
    kindDidShow();
}

void RegionScene::onHideWill() {
    willHide();
    kindWillHide();
}

// --- Location

Location::Location(const SceneSetup& setup, LocationInfo info)
    : RegionScene{setup, {.musicType = std::string{setup.region.musicType}, .mapKey = std::move(info.mapKey)}} {}

void Location::addClouds(double y) { addClouds(view(), y); }

void Location::addClouds(engine::Group& within, double y) {
    auto sky = display.image(within, "images/objects_core/obj_clouds_blue_bg.jpg", engine::Stage::centerX(), y);
    clouds_ = display.image(within, "images/objects_core/obj_clouds_blue.jpg", 0, y);
    clouds_->alpha = 0;
    // Sky and clouds lie behind the scene's picture, which is transparent above the horizon.
    clouds_->toBack();
    // Sent back after the clouds, so the sky ends up behind them.
    sky->toBack();
}

void Location::addBirdCall() { birdCall_ = true; }

void Location::addBird(const Bird& bird) {
    PerchedBird perched{bird, nullptr, nullptr};
    // The drawn spot replaces `at`, so the still picture, the flying sheet and the reset before
    // each visit share it. With `at` {100, 200} and `atMost` {300, 220} it might be {173, 208}.
    if (bird.atMost) {
        auto& random = game.engine.ports.random;
        perched.bird.at = {
            static_cast<double>(random.range(static_cast<int>(bird.at.x), static_cast<int>(bird.atMost->x))),
            static_cast<double>(random.range(static_cast<int>(bird.at.y), static_cast<int>(bird.atMost->y)))};
    }
    const Bird& spot = perched.bird;
    engine::Group& perch = bird.within ? *bird.within : view();
    perched.still =
        display.image(perch, "images/objects/obj_bird_" + std::to_string(bird.look) + ".png", spot.at.x, spot.at.y);
    perched.still->setScale(bird.scale);
    perched.still->name = "bird";
    perched.flying = display.sprite(
        perch, bird.facesRight ? "images/animations/bird_flying_right.png" : "images/animations/bird_flying_left.png",
        {138, 102}, 14, {{.name = "fly", .start = 1, .count = 14, .time = 300}});
    perched.flying->setPosition(spot.at.x, spot.at.y);
    perched.flying->setScale(bird.scale);
    perched.flying->isVisible = false;
    onTap(perched.still, [this] { flyOff(); });
    birds_.push_back(std::move(perched));
}

void Location::chooseBirds() {
    birdsFlown_ = false;
    auto& random = game.engine.ports.random;
    for (auto& b : birds_) {
        b.still->isVisible = true;
        b.flying->isVisible = false;
        // An earlier visit may have left the sheet at the end of its flight, moved and scaled.
        b.flying->setPosition(b.bird.at.x, b.bird.at.y);
        b.flying->setScale(b.bird.scale);
    }
    // The first arrival skips the draw below: all birds are perched, and the flag is saved at once
    // so this does not repeat.
    if (birdsFirstArrival_ && !(steps.*birdsFirstArrival_)) {
        steps.*birdsFirstArrival_ = true;
        game.saveSteps();
        after(random.range(1000, 4000), [this] { flyOff(); });
        return;
    }
    switch (random.range(1, 3)) {
        case 1: break;
        case 2:
            for (auto& b : birds_) b.still->isVisible = false;
            // Two picks, which may be the same bird.
            for (int pick = 0; pick < 2; ++pick)
                birds_[random.range(0, static_cast<int>(birds_.size()) - 1)].still->isVisible = true;
            break;
        // With no bird to be seen, no flight is timed, and so no chirping is heard either.
        default:
            for (auto& b : birds_) b.still->isVisible = false;
            return;
    }
    after(random.range(1600, 4000), [this] { flyOff(); });
}

void Location::flyOff() {
    // A tap and the timer both lead here; whichever comes first sends the birds off, and the other
    // does nothing until the next visit.
    if (birdsFlown_) return;
    birdsFlown_ = true;
    core.playSoundFX("birdsChirpingFlying", 0, 0.3);
    engine::Millis next = 0;
    for (auto& b : birds_) {
        // A hidden bird takes no turn in the stagger. Three visible birds without a `delay` leave
        // at 0, 100 and 200 ms; if the middle one is hidden, the other two leave at 0 and 100.
        if (!b.still->isVisible) continue;
        auto still = b.still;
        auto flying = b.flying;
        Bird bird = b.bird;
        after(bird.delay.value_or(next), [this, still, flying, bird] {
            still->isVisible = false;
            flying->isVisible = true;
            display.play(*flying);
            engine::TweenTo to{.x = bird.flyTo.x, .y = bird.flyTo.y};
            if (bird.endScale) {
                to.xScale = bird.endScale->x;
                to.yScale = bird.endScale->y;
            }
            tween(flying, to, {.time = bird.flyTime});
        });
        next += 100;
    }
}

void Location::kindWillShow() {
    // The draw of two birds picks an index from the list, so it needs at least one bird.
    if (!birds_.empty()) chooseBirds();
    if (birdCall_) {
        after(game.engine.ports.random.range(1000, 5000), [this] {
            core.playSoundFXNamed("ambienceBirds" + std::to_string(game.engine.ports.random.range(1, 3)), 0, 1);
        });
    }
}

void Location::kindDidShow() {
    if (clouds_) {
        tween(clouds_, {.alpha = 1.0}, {.time = kCloudFade});
        tween(clouds_, {.x = engine::Stage::kWidth}, {.time = kCloudDrift});
    }
}

void Location::kindWillHide() {
    if (clouds_) {
        // Not the visit's: the fade outlives the hide it starts in.
        game.engine.tweens.cancelNode(*clouds_);
        game.engine.tween(clouds_, {.alpha = 0.0}, {.time = kCloudFade});
    }
}

// --- Close-up

CloseUp::CloseUp(const SceneSetup& setup, CloseUpInfo info)
    : CloseUp{setup, std::move(info), std::string{setup.region.musicType}} {}

// `mapKey` is copied for the base, which is initialised first; only then is `info` moved whole
// into `info_`.
CloseUp::CloseUp(const SceneSetup& setup, CloseUpInfo info, std::string musicType)
    : RegionScene{setup, {.musicType = std::move(musicType), .mapKey = info.mapKey}}, info_{std::move(info)} {}

void CloseUp::kindBuilt() {
    back_ = display.image(view(), "images/hud/hud_btn_back.png");
    back_->name = "back";
    placeBackButton();
    onTap(back_, [this] {
        if (backAllowed) goBack();
    });
}

void CloseUp::placeBackButton() {
    bool wide = game.device.isWide;
    back_->x = stage.screenLeft() + (wide ? 85 : 60);
    back_->y = stage.screenBottom() - 175;
    // The scale is set only while it is still 1, so the calls after a resize move the button but
    // keep whatever scale it has by then.
    if (back_->xScale == 1 && back_->yScale == 1) back_->setScale(wide ? kBackScaleWide : kBackScale);
}

void CloseUp::kindDidShow() {
    onEvent("resize", [this](const engine::AppEvent&) {
        placeBackButton();
        // Does nothing in a plain close-up; a puzzle overrides it to move its reset and skip
        // buttons.
        placeCornerButtons();
    });
    onKey([this](const engine::KeyEvent& key) {
        if (key.phase != engine::KeyEvent::Phase::Down || (key.name != "back" && key.name != "escape")) return false;
        if (backAllowed) goBack();
        // The key counts as taken even while `backAllowed` is false, so it does not go on to do
        // something else.
        return true;
    });
}

void CloseUp::goBack() {
    core.playSoundFX("menuButtonClick", 0, 1);
    core.fadeToScene(info_.parent);
}

// --- Puzzle

Puzzle::Puzzle(const SceneSetup& setup, PuzzleInfo info)
    : CloseUp{setup, {.parent = info.parent, .mapKey = info.mapKey}, "puzzle"}, solvedWhen_{info.solvedWhen} {}

void Puzzle::kindWillShow() {
    if (!solvedWhen_ || !(steps.*solvedWhen_)) return;
    // Runs before the loop, so pieces it adds directly to the view lose their touches too.
    showSolved();
    // Only the way back answers; the board, the reset and the skip take no touch.
    for (const auto& child : view().children())
        if (child.get() != &backButton()) child->takesTouches = false;
    // `hideButtons` would not do here, since it hides the back button as well, the one way out.
    if (reset_) reset_->alpha = 0;
    if (skip_) skip_->alpha = 0;
}

void Puzzle::solve(Solving solving) {
    solved(steps.*solving.solved);
    if (solving.takesItem) inventory.removeItemFromInventory(solving.takesItem->view());
    if (solving.takesPhoto) core.removeCameraPhoto(*solving.takesPhoto);
    playCues(*this, std::move(solving.cues));
    // The pause starts now and runs alongside the cues, so `returnAfter` must be long enough for
    // the last of them to be seen.
    returnToParent(solving.returnAfter, solving.fadeTime, solving.holdPopups);
    if (solving.backReturnsAtOnce) {
        // Lifts the bar that `solved` has just set. The back button is at alpha 0 by now, so it is
        // the key that ends the sequence.
        backAllowed = true;
        returnEarly_ = [this, fadeTime = solving.fadeTime, holdPopups = solving.holdPopups] {
            core.playSoundFX("menuButtonClick", 0, 1);
            returnNow(fadeTime, holdPopups);
        };
    }
}

void Puzzle::goBack() {
    if (returnEarly_) {
        // Moved out before it is called, because `returnNow` clears `returnEarly_`, which would
        // destroy the function while it is still running.
        auto early = std::move(returnEarly_);
        returnEarly_ = nullptr;
        early();
        return;
    }
    // Leaving unsolved changes the music as a win does, but holds back no overlays.
    core.fadeOutAudioPuzzle();
    core.playAudioDelay(region()->soundtrack);
    CloseUp::goBack();
}

void Puzzle::solved(bool& solvedFlag) {
    backAllowed = false;
    hideButtons();
    hud.hide();
    // The flag must be set before the save, or a win would be lost on loading.
    solvedFlag = true;
    game.saveSteps();
}

void Puzzle::returnToParent(Millis pause, Millis fadeTime, bool holdPopups) {
    after(pause, [this, fadeTime, holdPopups] {
        // After an early return the timer finds nothing to do: with a pause of 3000 ms and the
        // back key at 1200, the fade starts at 1200 and is not started again at 3000.
        if (!returned_) returnNow(fadeTime, holdPopups);
    });
}

void Puzzle::returnNow(Millis fadeTime, bool holdPopups) {
    returned_ = true;
    backAllowed = false;
    returnEarly_ = nullptr;
    core.fadeOutAudioPuzzle();
    core.playAudioDelay(region()->soundtrack);
    // Set before the fade starts, so the parent finds it when it is shown.
    if (holdPopups) game.globals.preventPopups = true;
    core.fadeToScene(parent(), fadeTime);
}

engine::Image& Puzzle::addResetButton(std::function<void()> reset) {
    reset_ = addCornerButton("images/hud/hud_btn_reset.png", "reset", std::move(reset));
    // The new button has no position of its own until this call.
    placeCornerButtons();
    return *reset_;
}

engine::Image& Puzzle::addSkipButton(std::function<void()> skip) {
    skip_ = addCornerButton("images/hud/hud_btn_skip.png", "skip", std::move(skip));
    placeCornerButtons();
    return *skip_;
}

std::shared_ptr<engine::Image> Puzzle::addCornerButton(const char* picture, const char* name,
                                                       std::function<void()> fn) {
    auto button = display.image(view(), picture);
    button->name = name;
    button->setScale(game.device.isWide ? kBackScaleWide : kBackScale);
    onTap(button, [this, fn = std::move(fn)] {
        core.playSoundFX("menuButtonClick", 0, 1);
        fn();
    });
    return button;
}

void Puzzle::placeCornerButtons() {
    // With the right edge at 1000 and the top at 0, the buttons stand at x 930, or 915 on a wide
    // screen, the reset at y 70 and the skip at 210. Either may be absent.
    double x = stage.screenRight() - (game.device.isWide ? kCornerInsetWide : kCornerInset);
    if (reset_) reset_->setPosition(x, stage.screenTop() + kResetBelowTop);
    if (skip_) skip_->setPosition(x, stage.screenTop() + kSkipBelowTop);
}

void Puzzle::hideButtons() {
    backButton().alpha = 0;
    if (reset_) reset_->alpha = 0;
    if (skip_) skip_->alpha = 0;
}

std::shared_ptr<engine::Group> Puzzle::addPuzzleLayer(PuzzleLayer wide) {
    auto layer = display.group(view());
    // Other screens keep the group as made. With the default values, a piece at {100, 100} in the
    // layer is shown at {141, 128} on a wide one.
    if (game.device.isWide) {
        layer->setScale(wide.scale);
        layer->setPosition(wide.at.x, wide.at.y);
    }
    return layer;
}

// --- Clue view

ClueView::ClueView(const SceneSetup& setup, ClueViewInfo info)
    : CloseUp{setup, {.parent = info.parent}}, clue_{std::move(info)} {}

void ClueView::kindDidShow() {
    // This override replaces the close-up's step, so it must call it, or the back key and the
    // resize would go unanswered.
    CloseUp::kindDidShow();
    if (clue_.clueFound == nullptr || steps.*(clue_.clueFound)) return;
    // After the heads-up display is back, which the close-up's own show brings.
    after(0, [this] {
        core.showCameraAnimation(clue_.photo);
        steps.*(clue_.clueFound) = true;
        game.saveSteps();
    });
}

}  // namespace velmorra::game
