// The camera that photographs a clue and keeps it, the record of visited places behind the world
// map, the one-time tooltip that points at the map button, and the small effects scenes share:
// a flicker, falling leaves, a shake, a pulse and a drift.

#include <algorithm>
#include <array>
#include <cmath>
#include <list>

#include "game/app/game.hpp"
#include "game/lib/core.hpp"

namespace velmorra::game {

using engine::Millis;

namespace {
// The camera animation, in ms from its start.
constexpr Millis kSwipeOnSound = 850;
constexpr Millis kSwingIn = 2000;
constexpr Millis kDiveAt = 2000;
constexpr Millis kDive = 1000;
constexpr Millis kViewfinderInAt = 2100;
constexpr Millis kViewfinderIn = 1400;
constexpr Millis kFlashAt = 4100;
constexpr Millis kFlash = 100;
constexpr Millis kFlashOutAt = 4200;
constexpr Millis kPlayOnAt = 4800;
constexpr Millis kViewfinderOut = 1100;
constexpr Millis kBackOutAt = 5000;
constexpr Millis kBackOut = 1000;
constexpr Millis kSwingOutAt = 6000;
constexpr Millis kSwingOut = 2000;
constexpr Millis kSwipeOffSound = 6500;
constexpr Millis kCameraDone = 8000;
constexpr engine::Vec2 kCameraOffStage{1280, 120};
constexpr engine::Vec2 kCameraLeaves{1290, 120};
constexpr engine::Vec2 kCameraHeld{645, 500};
constexpr engine::Vec2 kCameraDive{2500, 1965};
constexpr double kCameraTilt = 25;
constexpr double kCameraAwayAlpha = 0.5;
constexpr double kDiveScale = 15;

// The fast-travel tooltip slides this far down, towards the map button.
constexpr double kTooltipSettled = 30;
constexpr Millis kTooltipFadeIn = 200;
constexpr Millis kTooltipSlide = 1000;

// The glow moves alpha at 0.5 a second when it has a way to go.
constexpr int kGlowShortest = 500;
constexpr int kGlowLongest = 800;
constexpr double kGlowMsPerAlpha = 2000;

constexpr int kLeafCount = 5;
constexpr double kLeafScale = 0.4;
constexpr double kLeafOffScreen = 70;
constexpr double kLeafTurn = 60;

constexpr Millis kShakeFirst = 50;
constexpr Millis kShakeStep = 30;
constexpr double kShakeGrowth = 1.005;

constexpr Millis kPulseTick = 50;
constexpr int kWaterDrift = 10;
constexpr Millis kWaterDriftTime = 2000;

std::shared_ptr<engine::RectShape> fullStage(engine::Display& display, engine::Group& parent, engine::Color colour) {
    auto rect = display.rect(parent, engine::Stage::centerX(), engine::Stage::centerY(), engine::Stage::kWidth,
                             engine::Stage::kHeight);
    rect->fill = engine::Paint::solid(colour);
    rect->alpha = 0;
    return rect;
}

bool isBegan(const engine::TouchEvent& e) { return e.phase == engine::TouchEvent::Phase::Began; }

// Each running effect keeps its state in one of these, held by the timer or tween that runs it
// next: when the object goes or its owner ends, the effect ends with it.
struct FallingLeaf {
    engine::Engine& engine;
    std::weak_ptr<engine::Image> leaf;
    int n;   // from 1
    engine::OwnerId owner;
};

Millis leafWait(engine::Random& random, int n) {
    switch (n) {
        case 1: return 200;
        case 2: return random.range(300, 600);
        case 3: return random.range(2000, 3000);
        case 4: return random.range(6000, 10000);
        default: return random.range(3000, 6000);
    }
}

void startLeafCycle(const std::shared_ptr<FallingLeaf>& run) {
    auto leaf = run->leaf.lock();
    if (!leaf) return;
    auto& e = run->engine;
    auto& random = e.ports.random;
    leaf->setScale(kLeafScale);
    leaf->alpha = 1;
    leaf->rotation = random.range(-45, 45);
    leaf->x = random.range(20, 1000);
    leaf->y = e.stage.screenTop() - kLeafOffScreen;
    e.after(leafWait(random, run->n), [run] {
        auto falling = run->leaf.lock();
        // Removed while it waited: it does not fall.
        if (!falling || falling->parent() == nullptr) return;
        auto& engine = run->engine;
        auto& chance = engine.ports.random;
        Millis time = chance.range(6500, 7500);
        double x = falling->x + chance.range(-40, 40);
        double turn = run->n % 2 == 1 ? kLeafTurn : -kLeafTurn;
        engine.tween(falling, {.x = x, .y = engine.stage.screenBottom() + kLeafOffScreen, .rotation = falling->rotation + turn},
                {.time = time, .onComplete = [run] {
                     // The second leaf falls once for each call; the others come round again.
                     if (run->n != 2) startLeafCycle(run);
                 },
                 .owner = run->owner});
    }, {.owner = run->owner});
}

struct Shake {
    engine::Engine& engine;
    std::weak_ptr<engine::Node> node;
    double x0, y0, xScale0, yScale0;
    int count;
    int magnitude;
    engine::OwnerId owner;
};

// Step 0 moves and enlarges over 50 ms, steps 1 to count move again 30 ms each, and the last
// puts the object back as it was.
void shakeStep(const std::shared_ptr<Shake>& shake, int done) {
    auto node = shake->node.lock();
    if (!node) return;
    auto& e = shake->engine;
    if (done > shake->count) {
        e.tween(node, {.x = shake->x0, .y = shake->y0, .xScale = shake->xScale0, .yScale = shake->yScale0},
                {.time = kShakeStep, .owner = shake->owner});
        return;
    }
    auto& random = e.ports.random;
    double dx = random.range(-shake->magnitude, 0);
    double dy = random.range(-shake->magnitude, 0);
    engine::TweenTo to{.x = shake->x0 + dx, .y = shake->y0 + dy};
    if (done == 0) {
        to.xScale = shake->xScale0 * kShakeGrowth;
        to.yScale = shake->yScale0 * kShakeGrowth;
    }
    e.tween(node, to, {.time = done == 0 ? kShakeFirst : kShakeStep,
                       .onComplete = [shake, done] { shakeStep(shake, done + 1); },
                       .owner = shake->owner});
}

struct WaterDrift {
    engine::Engine& engine;
    std::weak_ptr<engine::Node> node;
    double x0, y0;
    engine::OwnerId owner;
};

void waterDrift(const std::shared_ptr<WaterDrift>& drift) {
    auto node = drift->node.lock();
    if (!node) return;
    auto& e = drift->engine;
    auto& random = e.ports.random;
    engine::TweenTo away{.x = drift->x0 + random.range(-kWaterDrift, kWaterDrift),
                         .y = drift->y0 + random.range(-kWaterDrift, kWaterDrift)};
    e.tween(node, away, {.time = kWaterDriftTime, .onComplete = [drift] {
        auto back = drift->node.lock();
        if (!back) return;
        drift->engine.tween(back, {.x = drift->x0, .y = drift->y0},
                            {.time = kWaterDriftTime, .onComplete = [drift] { waterDrift(drift); }, .owner = drift->owner});
    }, .owner = drift->owner});
}
}  // namespace

// One camera animation: its objects and everything it started belong to it alone, so a second
// photo taken while the first still plays leaves the first to end as it would have.
struct CameraShot {
    engine::OwnerId owner = engine::kNoOwner;
    std::shared_ptr<engine::Group> group;
};

struct Core::Visuals {
    std::list<CameraShot> shots;

    engine::OwnerId leavesOwner = engine::kNoOwner;
    std::array<std::weak_ptr<engine::Image>, kLeafCount> leaves;

    engine::OwnerId owner = engine::kNoOwner;
    engine::Engine* engine = nullptr;

    ~Visuals() {
        if (engine == nullptr) return;
        for (auto& shot : shots) {
            engine->endVisit(shot.owner);
            shot.group->removeSelf();
        }
        engine->endVisit(leavesOwner);
        engine->endVisit(owner);
    }
};

Core::Visuals& Core::visuals() {
    if (!visuals_) {
        visuals_ = std::make_shared<Visuals>();
        visuals_->engine = &engine_;
        visuals_->owner = engine_.newOwner();
    }
    return *visuals_;
}

// ---------------------------------------------------------------- the camera

bool Core::showCameraAnimation(CluePhotoName photo) {
    auto& slideshow = game_.state.slideshow;
    if (slideshow.add(photo.str())) game_.state.saveSlideshow();
    // The count on the camera button catches up when the display is next shown or the satchel
    // opened.
    return takePhoto(photo);
}

bool Core::takePhoto(CluePhotoName photo) {
    auto& fx = visuals();
    auto& display = engine_.display;
    CameraShot shot;
    shot.owner = engine_.newOwner();
    shot.group = display.group(engine_.stage.root());

    // Until the photo is taken nothing beneath answers, the heads-up display included.
    auto blocker = fullStage(display, *shot.group, {0, 0, 0, 1});
    blocker->isHitTestable = true;
    blocker->name = "camera";
    blocker->addTouchListener(isBegan);

    auto camera = display.image(*shot.group, "images/camera/obj_camera.png", kCameraOffStage.x, kCameraOffStage.y);
    camera->rotation = kCameraTilt;
    camera->alpha = kCameraAwayAlpha;
    auto viewfinder = display.image(*shot.group, "images/camera/viewfinder/" + photo.str() + ".jpg",
                                    engine::Stage::centerX(), engine::Stage::centerY());
    viewfinder->alpha = 0;
    auto flash = fullStage(display, *shot.group, {1, 1, 1, 1});

    game_.inventory.hideItemsHolder();

    const engine::OwnerId owner = shot.owner;
    auto at = [this, owner](Millis ms, std::function<void()> fn) {
        engine_.after(ms, std::move(fn), {.owner = owner});
    };
    // Every move is laid out now, each starting where the one before it ends.
    auto move = [this, owner](const engine::NodePtr& node, Millis start, Millis time, engine::TweenTo to,
                              engine::Easing easing = engine::Easing::Linear) {
        engine_.tween(node, to, {.time = time, .delay = start, .easing = easing, .owner = owner});
    };

    move(camera, 0, kSwingIn, {.x = kCameraHeld.x, .y = kCameraHeld.y, .rotation = 0.0, .alpha = 1.0},
         engine::Easing::InOutBack);
    at(kSwipeOnSound, [this] { playSoundFX("cameraSwipeOn", 0, 0.12); });
    move(camera, kDiveAt, kDive, {.x = kCameraDive.x, .y = kCameraDive.y, .xScale = kDiveScale, .yScale = kDiveScale});
    move(viewfinder, kViewfinderInAt, kViewfinderIn, {.alpha = 1.0});
    at(kFlashAt, [this] { playSoundFX("cameraPhoto", 0, 0.5); });
    move(flash, kFlashAt, kFlash, {.alpha = 1.0});
    move(flash, kFlashOutAt, kFlash, {.alpha = 0.0});
    move(viewfinder, kPlayOnAt, kViewfinderOut, {.alpha = 0.0});
    // From here the player plays on while the camera leaves.
    at(kPlayOnAt, [blocker] { blocker->isHitTestable = false; });
    move(camera, kBackOutAt, kBackOut, {.x = kCameraHeld.x, .y = kCameraHeld.y, .xScale = 1.0, .yScale = 1.0});
    move(camera, kSwingOutAt, kSwingOut,
         {.x = kCameraLeaves.x, .y = kCameraLeaves.y, .rotation = kCameraTilt, .alpha = kCameraAwayAlpha},
         engine::Easing::InOutBack);
    at(kSwipeOffSound, [this] { playSoundFX("cameraSwipeOff", 0, 0.15); });
    at(kCameraDone, [this, owner] {
        auto& shots = visuals().shots;
        auto it = std::find_if(shots.begin(), shots.end(), [owner](const CameraShot& s) { return s.owner == owner; });
        if (it == shots.end()) return;
        it->group->removeSelf();
        engine_.endVisit(owner);
        shots.erase(it);
    });

    fx.shots.push_back(std::move(shot));
    return true;
}

void Core::removeCameraPhoto(CluePhotoName photo) {
    auto& state = game_.state;
    state.slideshow.remove(photo.view());
    // Saved even when the photo was not there: the file then says the same again.
    state.saveSlideshow();
    game_.hud.refreshPhotoCount();
    state.settings.cameraSlideNumber = {};
    game_.saveSettings();
}

engine::Group* Core::cameraAnimation() const {
    if (!visuals_ || visuals_->shots.empty()) return nullptr;
    return visuals_->shots.back().group.get();
}

// ---------------------------------------------------------------- the world map

bool Core::updateMap(MapKey key) {
    if (game_.state.mapScenes.add(key.str())) game_.state.saveMap();
    return true;
}

bool Core::updateMapNamed(std::string_view key) {
    if (!isMapKey(key)) {
        engine_.log("no place of the world map is called \"" + std::string{key} + "\"");
        return false;
    }
    return updateMap(MapKey::unchecked(key));
}

// ---------------------------------------------------------------- the fast-travel tooltip

bool Core::showFastTravelTooltip(bool Steps::*tooltipShown) {
    if (!isFastTravelFlag(tooltipShown)) engine_.log("a fast-travel tooltip was asked for by a place the map cannot fly to");
    bool& shown = game_.steps().*tooltipShown;
    if (shown) return false;
    shown = true;
    game_.saveSteps();
    playSoundFX("bling1", 0, 0.6);

    auto& hud = game_.hud;
    auto& tooltip = hud.fastTravelTooltip;
    if (!tooltip.group || !hud.fastTravelTooltipToucharea) return true;
    hud.say(*tooltip.text, "fastTravelPossible");
    engine_.tweens.cancelNode(*tooltip.group);
    tooltip.group->y = 0;
    hud.fastTravelTooltipToucharea->isHitTestable = true;
    const engine::OwnerId owner = visuals().owner;
    engine_.tween(tooltip.group, {.alpha = 1.0}, {.time = kTooltipFadeIn, .owner = owner});
    engine_.tween(tooltip.group, {.y = kTooltipSettled},
                  {.time = kTooltipSlide, .delay = kTooltipFadeIn, .easing = engine::Easing::InOutBack, .owner = owner});
    return true;
}

bool Core::touchFastTravelToucharea(const engine::TouchEvent& event) {
    if (!isBegan(event)) return false;
    auto& hud = game_.hud;
    if (!hud.fastTravelTooltip.group || !hud.fastTravelTooltipToucharea) return false;
    auto& group = *hud.fastTravelTooltip.group;
    if (group.alpha == 1 && group.y == kTooltipSettled) {
        engine_.tweens.cancelNode(group);
        group.alpha = 0;
        hud.fastTravelTooltipToucharea->isHitTestable = false;
        // Not handled: a tap on the map button both puts the tooltip away and opens the map.
        return false;
    }
    // Still on its way in: the tap is swallowed.
    return true;
}

// ---------------------------------------------------------------- small effects

void Core::glow(const engine::NodePtr& node, double lowest, double highest) {
    if (!node) return;
    auto& random = engine_.ports.random;
    Millis time = random.range(kGlowShortest, kGlowLongest);
    double target = std::clamp(random.unit(), lowest, highest);
    double way = std::abs(node->alpha - target);
    if (way > 0) time = std::max<Millis>(1, std::llround(way * kGlowMsPerAlpha));
    std::weak_ptr<engine::Node> weak = node;
    engine_.tween(node, {.alpha = target}, {.time = time, .onComplete = [this, weak] {
        auto held = weak.lock();
        // A removed object glows no more; the next round has the usual bounds.
        if (held && held->parent() != nullptr) glow(held);
    }, .owner = visuals().owner});
}

void Core::showFallingLeaves(engine::Group& group) {
    cancelFallingLeaves();
    auto& fx = visuals();
    fx.leavesOwner = engine_.newOwner();
    for (int n = 1; n <= kLeafCount; ++n) {
        auto leaf = engine_.display.image(group, "images/objects_core/obj_leaf_" + std::to_string(n) + ".png",
                                          engine::Stage::centerX(), engine_.stage.screenTop() - kLeafOffScreen);
        leaf->alpha = 0;
        fx.leaves[static_cast<std::size_t>(n - 1)] = leaf;
        startLeafCycle(std::make_shared<FallingLeaf>(FallingLeaf{engine_, leaf, n, fx.leavesOwner}));
    }
}

void Core::cancelFallingLeaves() {
    if (!visuals_ || visuals_->leavesOwner == engine::kNoOwner) return;
    engine_.endVisit(visuals_->leavesOwner);
    visuals_->leavesOwner = engine::kNoOwner;
}

bool Core::shakeScreen(const engine::NodePtr& node, int count, int magnitude) {
    if (!node) return true;
    shakeStep(std::make_shared<Shake>(Shake{engine_, node, node->x, node->y, node->xScale, node->yScale, count,
                                            magnitude, visuals().owner}),
              0);
    return true;
}

engine::TimerId Core::pulse(const engine::NodePtr& node, Millis time) {
    std::weak_ptr<engine::Node> weak = node;
    auto fading = std::make_shared<bool>(false);
    const engine::OwnerId owner = visuals().owner;
    return engine_.after(kPulseTick, [this, weak, fading, time, owner] {
        auto held = weak.lock();
        if (!held || *fading || held->alpha > 0) return;
        *fading = true;
        engine_.tween(held, {.alpha = 1.0}, {.time = time, .onComplete = [this, weak, fading, time, owner] {
            auto again = weak.lock();
            if (!again) return;
            engine_.tween(again, {.alpha = 0.0}, {.time = time, .onComplete = [fading] { *fading = false; }, .owner = owner});
        }, .owner = owner});
    }, {.iterations = 0, .owner = owner});
}

void Core::animateWaterBackground(const engine::NodePtr& node) {
    if (!node) return;
    waterDrift(std::make_shared<WaterDrift>(WaterDrift{engine_, node, node->x, node->y, visuals().owner}));
}

}  // namespace velmorra::game
