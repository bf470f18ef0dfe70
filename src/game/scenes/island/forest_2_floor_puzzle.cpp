// The forest floor up close: eight wedges of a round floor to swap into place against the
// clock. The centre button lights eight lights that go out one by one; when the last goes out the
// wedges turn back to where they began. Each attempt of a run lights a little longer.

#include "game/kit/pickup.hpp"
#include "game/kit/stage_picture.hpp"
#include "game/scenes/island/forest.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;

constexpr const char* kFolder = "images/puzzles/forest_2_floor/";
// Indexed by wedge, in degrees. This table and the goal table hold the same eight multiples of 45,
// each once, so swaps alone can turn one arrangement into the other.
constexpr std::array<double, 8> kStartAngles{135, 180, 225, 270, 315, 0, 45, 90};
constexpr std::array<double, 8> kGoalAngles{315, 225, 90, 180, 0, 270, 135, 45};
// The wedge's outline about the floor's centre at angle 0, the sector from the left to the
// lower left diagonal.
const std::vector<engine::Vec2> kWedge{{0, 0}, {-180, 182}, {-238, 100}, {-258, 0}};
constexpr double kCentreRadius = 70;
constexpr Millis kTurn = 500;
constexpr Millis kLockFade = 500;
constexpr double kLockDimmed = 0.25;
constexpr Millis kFirstLight = 500;
constexpr Millis kLightOut = 100;
// Added to the time per light at each attempt. With a stored time of 1000 ms the next attempt uses
// 1063 ms, so its lights last 8 * 1063 = 8504 ms after the first has faded in.
constexpr Millis kStepGrowth = 63;
constexpr int kLights = 8;
constexpr Millis kDoorSlide = 4000;

// The board deals in positions, so an angle travels as the first coordinate with 0 as the second.
// That is why at(wedge).x is read back as a rotation.
std::vector<std::vector<double>> angles(const std::array<double, 8>& of) {
    std::vector<std::vector<double>> out;
    for (double a : of) out.push_back({a, 0});
    return out;
}
std::vector<puzzles::Centre> goalCells() {
    std::vector<puzzles::Centre> out;
    for (double a : kGoalAngles) out.push_back({a, 0});
    return out;
}
}  // namespace

Forest2FloorPuzzle::Forest2FloorPuzzle(const SceneSetup& s) : Puzzle{s, {.parent = "scenes.forest_2"}} {}

// The order of creation is the order of drawing: the lever and the card first, the door group over
// them, and the front picture last, outside the door, so that it stays put when the door slides
// away.
void Forest2FloorPuzzle::build(const engine::Params&) {
    const double cx = engine::Stage::centerX();
    const double cy = engine::Stage::centerY();
    auto image = [this](engine::Group& in, const std::string& name) {
        return addStagePicture(*this, kFolder + name, &in);
    };
    addStagePicture(*this, "images/scenes/scene_forest_2_floor_puzzle.jpg");
    lever_ = addPickup(*this, {.item = "gold_lever",
                               .picture = "images/items/item_gold_lever.jpg",
                               .at = {607, 344},
                               .text = "takeGoldLever",
                               .taken = &Steps::itemGoldLeverTaken,
                               .shownWhen = &Steps::forest2FloorPuzzleSolved});
    card_ = addPickup(*this, {.item = "tarot_card_1",
                              .picture = "images/items/item_tarot_card_1.jpg",
                              .at = {405, 470},
                              .text = "takeTarotCard",
                              .taken = &Steps::itemTarotCard1Taken,
                              .shownWhen = &Steps::forest2FloorPuzzleSolved});

    board_.emplace(goalCells(), angles(kStartAngles), angles(kStartAngles));
    door_ = display.group(view());
    image(*door_, "door_back.jpg");
    // The wedges get a group of their own so that toFront() on a swapped pair reorders them among
    // themselves and leaves them under the glow, the lock and the lights.
    tiles_ = display.group(*door_);
    for (std::size_t i = 0; i < wedges_.size(); ++i) {
        // Drawn with the top right corner on the floor's centre, and turned about it.
        wedges_[i] = image(*tiles_, "tile_" + std::to_string(i + 1) + ".png");
        wedges_[i]->anchorX = 1;
        wedges_[i]->anchorY = 0;
        wedges_[i]->rotation = kStartAngles[i];
    }
    // Taps are taken by invisible outlines, not by the wedge pictures. Each outline sits in a
    // group centred on the floor, so turning the group swings it round the centre along with its
    // picture.
    for (std::size_t i = 0; i < hitWedges_.size(); ++i) {
        hitWedges_[i] = display.group(*door_);
        hitWedges_[i]->setPosition(cx, cy);
        hitWedges_[i]->rotation = kStartAngles[i];
        // The offset is the middle of the outline's bounding box: x runs from -258 to 0 and y from
        // 0 to 182, giving -129, 91. It puts the wedge's point on the group's origin; a changed
        // outline needs a new offset.
        auto outline = display.polygon(*hitWedges_[i], -129, 91, kWedge);
        outline->name = "wedge " + std::to_string(i + 1);
        outline->alpha = 0;
        // Needed because the outline has alpha 0 and must still receive taps.
        outline->isHitTestable = true;
        onTap(outline, [this, i] { touchWedge(i); });
    }
    glow_ = image(*door_, "tile_glow.png");
    glow_->anchorX = 1;
    glow_->anchorY = 0;
    glow_->alpha = 0;
    glow_->name = "glow";
    image(*door_, "door_front.png");
    lock_ = image(*door_, "tile_lock.png");
    image(*door_, "center_button.png");
    // Laid from the eighth down, so light 1 ends on top. startAttempt() can then fade in that one
    // alone and switch the others on at the end of the fade.
    for (int light = kLights; light >= 1; --light) {
        auto& lit = lights_[static_cast<std::size_t>(light - 1)];
        lit = image(*door_, "btn_glow_" + std::to_string(light) + ".jpg");
        lit->alpha = 0;
        lit->name = "light " + std::to_string(light);
    }
    // Laid after the wedge outlines, whose points all meet here, so a tap in the middle reaches
    // the button and not a wedge.
    auto centre = display.circle(*door_, cx, cy, kCentreRadius);
    centre->name = "centre button";
    centre->alpha = 0;
    centre->isHitTestable = true;
    onTap(centre, [this] { touchCentre(); });
    image(view(), "front.png");
}

// On a solved floor the door is simply hidden, which leaves the lever and the card uncovered
// without replaying the slide.
void Forest2FloorPuzzle::willShow(const engine::Params&) {
    solved_ = steps.forest2FloorPuzzleSolved;
    door_->isVisible = !solved_;
}

void Forest2FloorPuzzle::touchCentre() {
    // While the wedges turn back no new attempt may start, or they could be touched before they
    // are in place.
    if (solved_ || resetting_) return;
    if (running_) {
        message.showKey("forest2FloorPuzzleTimer");
        return;
    }
    startAttempt();
}

void Forest2FloorPuzzle::startAttempt() {
    // Kept from before the growth below, as the first tick falls while light 1 is still fading in.
    Millis before = game.globals.forest2FloorPuzzleTime;
    // The wedges can be swapped from here on, before the countdown proper begins.
    running_ = true;
    locked_ = false;
    core.playSoundFX("unlock2", 0, 1);
    tween(lock_, {.alpha = kLockDimmed}, {.time = kLockFade});
    after(before / 2, [this] {
        if (!solved_) core.playSoundFX("tick1", 0, 0.5);
    });
    tween(lights_[0], {.alpha = 1.0}, {.time = kFirstLight, .onComplete = [this] {
                                           if (solved_) return;
                                           for (auto& lit : lights_) lit->alpha = 1;
                                           game.globals.forest2FloorPuzzleTime += kStepGrowth;
                                           stepTime_ = game.globals.forest2FloorPuzzleTime;
                                           after(stepTime_, [this] { step(1); });
                                       }});
}

// One light goes out; the ticks keep time between them.
void Forest2FloorPuzzle::step(int light) {
    // Ends the chain after a solve: nothing further is scheduled, so endAttempt() cannot undo the
    // finished floor.
    if (solved_) return;
    core.playSoundFX("tick1", 0, 0.5);
    tween(lights_[static_cast<std::size_t>(light - 1)], {.alpha = 0.0}, {.time = kLightOut});
    if (light == kLights) {
        endAttempt();
        return;
    }
    after(stepTime_ / 2, [this] {
        if (!solved_) core.playSoundFX("tick1", 0, 0.5);
    });
    after(stepTime_, [this, light] { step(light + 1); });
}

// Closes the wedges to touch, puts a fresh board in place of the played one and turns all eight
// back. The centre button stays dead for the 500 ms this takes.
void Forest2FloorPuzzle::endAttempt() {
    core.playSoundFX("unlock2", 0, 1);
    tween(lock_, {.alpha = 1.0}, {.time = kLockFade});
    running_ = false;
    locked_ = true;
    resetting_ = true;
    glow_->alpha = 0;
    // The turn back wins over a swap still under way, whose goal test then never runs.
    board_.emplace(goalCells(), angles(kStartAngles), angles(kStartAngles));
    for (std::size_t i = 0; i < wedges_.size(); ++i) turnWedge(i, kStartAngles[i]);
    after(kTurn, [this] { resetting_ = false; });
}

// Turns the picture and its touch outline together. Earlier tweens on both are cancelled first, so
// that two turns never pull at the same wedge. The callback hangs on the outline's tween alone and
// so runs once.
void Forest2FloorPuzzle::turnWedge(std::size_t wedge, double angle, std::function<void()> done) {
    game.engine.tweens.cancelNode(*wedges_[wedge]);
    game.engine.tweens.cancelNode(*hitWedges_[wedge]);
    tween(wedges_[wedge], {.rotation = angle}, {.time = kTurn});
    tween(hitWedges_[wedge], {.rotation = angle}, {.time = kTurn, .onComplete = std::move(done)});
}

void Forest2FloorPuzzle::touchWedge(std::size_t wedge) {
    if (!running_ || locked_ || solved_) return;
    // An empty result means the touch changed nothing, so there is no sound and no glow.
    auto touch = board_->touch(wedge);
    if (!touch) return;
    switch (*touch) {
        case puzzles::SwapBoard::Touch::Selected:
            core.playSoundFX("stoneTouch", 0, 1);
            glow_->rotation = board_->at(wedge).x;
            glow_->alpha = 1;
            return;
        case puzzles::SwapBoard::Touch::Released:
            core.playSoundFX("stoneTouch", 0, 1);
            glow_->alpha = 0;
            return;
        case puzzles::SwapBoard::Touch::Swapped: break;
    }
    core.playSoundFX("toolInSlot", 0, 1);
    glow_->alpha = 0;
    // Held until both wedges have arrived, so no touch can start a second swap in the middle of
    // this one.
    locked_ = true;
    auto [first, second] = board_->lastSwap();
    wedges_[first]->toFront();
    wedges_[second]->toFront();
    turnWedge(second, board_->at(second).x);
    // Both turns take the same time, so one callback serves for the pair. The goal is tested only
    // after the movement, and the player sees the last wedge settle before the door opens.
    turnWedge(first, board_->at(first).x, [this] {
        if (board_->isSolved()) {
            solve();
            return;
        }
        if (running_) locked_ = false;
    });
}

void Forest2FloorPuzzle::solve() {
    // running_ stays true after a solve, so this is the flag that stops the centre button, the
    // wedges and any timer still pending.
    solved_ = true;
    // Both must be visible under the door before it starts to move; one already taken stays
    // invisible.
    lever_->alpha = steps.itemGoldLeverTaken ? 0 : 1;
    card_->alpha = steps.itemTarotCard1Taken ? 0 : 1;
    // The door slides off the floor; the lever and the card under it are the player's to take.
    solveInPlace({.solved = &Steps::forest2FloorPuzzleSolved,
                  .takesPhoto = CluePhotoName{"desert_entrance_stump"},
                  .cues = {{0, [this] {
                                tween(door_, {.y = -engine::Stage::kHeight}, {.time = kDoorSlide});
                                core.playSoundFX("stoneSlide4", 0, 0.5);
                            }}}});
}

}  // namespace velmorra::game
