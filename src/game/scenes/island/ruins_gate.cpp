/*
 * Builds the gate scene and opens its double door once both side panels are solved. The
 * constructor stacks the pictures from back to front and lays out the places to tap. A tap on the
 * gateway reads ruinsGateOpen: unset, the doors rattle; set, the player walks on to the ruins
 * path. Each time the scene has been shown, didShow hands the two panel flags to playReveal, whose
 * cue swings the doors. Rattle and swing move separate pictures, so the swing has to hide the
 * still pair as it shows the moving one.
 */
#include "game/scenes/island/ruins_gate.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/puzzle_entry.hpp"
#include "game/kit/reveal.hpp"
#include "game/kit/stage_picture.hpp"

namespace velmorra::game {

namespace {
// Resting places of the closed doors. rattle() also reads the left x as its sign that no rattle is
// under way, so a rattle has to end on exactly this value.
constexpr engine::Vec2 kLeftDoorAt{441, 306};
constexpr engine::Vec2 kRightDoorAt{571, 306};
// A rattle jolts the doors two units apart and lets them fall back.
constexpr double kRattle = 2;
// Spent twice in a rattle, once holding the doors apart and once closing them: 200 ms in all.
constexpr engine::Millis kRattleStep = 100;
constexpr engine::Millis kSwingTime = 2500;
constexpr double kSwungScale = 0.2;
constexpr engine::Millis kCloudDrift = 200'000;
}  // namespace

RuinsGate::RuinsGate(const SceneSetup& s) : Location{s, {.mapKey = "ruinsGate"}} {
    // Shown from the start, behind the gateway and the transparent sky of the picture.
    clouds_ = display.image(view(), "images/objects_core/obj_clouds_blue.jpg", 0, 175);
    display.image(view(), "images/objects/obj_ruins_gate_ruins_bg.png", 509, 381);
    leftDoor_ = addFlagPicture(*this, {.picture = "images/objects/obj_ruins_gate_left_door.jpg",
                                       .at = kLeftDoorAt,
                                       .hiddenWhen = &Steps::ruinsGateOpen});
    rightDoor_ = addFlagPicture(*this, {.picture = "images/objects/obj_ruins_gate_right_door.jpg",
                                        .at = kRightDoorAt,
                                        .hiddenWhen = &Steps::ruinsGateOpen});
    // The swinging doors turn about their hinges, the gateway's outer edges.
    leftSwing_ = display.image(view(), "images/objects/obj_ruins_gate_left_door_moving.png", 376, 306);
    // Anchored on its left edge, the door narrows towards the hinge at 376, which is 65 left of
    // the closed door's centre at 441. The right door mirrors this at 636, 65 right of 571.
    leftSwing_->anchorX = 0;
    leftSwing_->alpha = 0;
    rightSwing_ = display.image(view(), "images/objects/obj_ruins_gate_right_door_moving.png", 636, 306);
    rightSwing_->anchorX = 1;
    rightSwing_->alpha = 0;
    // Added after the clouds and doors to lie in front of them; the solved panels come later
    // still, to lie on top of it.
    addStagePicture(*this, "images/scenes/scene_ruins_gate.png");
    addFlagPicture(*this, {.picture = "images/objects/obj_ruins_gate_puzzle_left_solved.jpg",
                           .at = {259, 400},
                           .shownWhen = &Steps::ruinsGatePuzzleLeftSolved});
    addFlagPicture(*this, {.picture = "images/objects/obj_ruins_gate_puzzle_right_solved.jpg",
                           .at = {770, 392},
                           .shownWhen = &Steps::ruinsGatePuzzleRightSolved});

    addPuzzleEntry(
        *this,
        {.name = "left panel",
         .at = {260, 400},
         .size = {120, 160},
         .way = {.to = "scenes.ruins_gate_left_puzzle", .via = Via::Zoom, .zoomAt = engine::Vec2{260, 402}, .scale = 5},
         .solved = &Steps::ruinsGatePuzzleLeftSolved,
         .solvedText = "alreadySolvedPuzzle"});
    // Shut, the doors rattle; open, the gateway is the way into the ruins.
    auto gate = addHitArea(*this, "gate", {500, 320}, {270, 450}, [this] {
        // On the way into a panel already: the doors stay still.
        if (core.changingScene()) return;
        // Read at the tap, not when the scene is built, so one area serves both states.
        if (!steps.ruinsGateOpen)
            rattle();
        else
            walk(*this, {.to = "scenes.ruins_path",
                         .via = Via::Zoom,
                         .zoomAt = engine::Vec2{510, 360},
                         .scale = 3,
                         .footsteps = Footsteps::Gravel});
    });
    markExit(*gate);
    addPuzzleEntry(*this, {.name = "right panel",
                           .at = {770, 390},
                           .size = {130, 150},
                           .way = {.to = "scenes.ruins_gate_right_puzzle",
                                   .via = Via::Zoom,
                                   .zoomAt = engine::Vec2{774, 392},
                                   .scale = 5},
                           .solved = &Steps::ruinsGatePuzzleRightSolved,
                           .solvedText = "alreadySolvedPuzzle"});
    addLink(*this, {.name = "way back",
                    .at = {520, 670},
                    .size = {620, 190},
                    .way = {.to = "scenes.island_main_path", .footsteps = Footsteps::Gravel}});
}

void RuinsGate::willShow(const engine::Params&) { tween(clouds_, {.x = engine::Stage::kWidth}, {.time = kCloudDrift}); }

// Saved before the doors have swung: the gateway leads in at once, and stays open.
void RuinsGate::didShow(const engine::Params&) {
    // The panels may be solved in either order; both flags must be set before the doors swing.
    playReveal(*this, {.solved = steps.ruinsGatePuzzleLeftSolved && steps.ruinsGatePuzzleRightSolved,
                       .revealed = &Steps::ruinsGateOpen,
                       .pause = 0,
                       .cues = {{0, [this] { swingOpen(); }}}});
}

// The doors jump from 441 and 571 to 439 and 573, wait there, then slide back.
void RuinsGate::rattle() {
    // A rattle under way has the left door off its place: the doors shake once at a time.
    if (leftDoor_->x != kLeftDoorAt.x) return;
    message.showKey("ruinsGateClosed");
    game.engine.tweens.cancelNode(*leftDoor_);
    game.engine.tweens.cancelNode(*rightDoor_);
    // Set outright rather than tweened, for a sharp jolt. From here until the left door is home
    // again, the check at the top turns further taps away.
    leftDoor_->x = kLeftDoorAt.x - kRattle;
    rightDoor_->x = kRightDoorAt.x + kRattle;
    // Held apart for a moment, then back together.
    tween(leftDoor_, {.x = kLeftDoorAt.x - kRattle}, {.time = kRattleStep, .onComplete = [this] {
                                                          tween(leftDoor_, {.x = kLeftDoorAt.x}, {.time = kRattleStep});
                                                          tween(rightDoor_, {.x = kRightDoorAt.x},
                                                                {.time = kRattleStep});
                                                      }});
    // This tween ends where it starts and only holds the door; the left door's onComplete closes
    // both.
    tween(rightDoor_, {.x = kRightDoorAt.x + kRattle}, {.time = kRattleStep});
    core.playSoundFX("largeDoorsOpenClose", 0, 1);
}

void RuinsGate::swingOpen() {
    leftDoor_->alpha = 0;
    rightDoor_->alpha = 0;
    leftSwing_->alpha = 1;
    rightSwing_->alpha = 1;
    // While narrowing to a fifth of its width, each door shifts 10 outwards and 10 up: 376 to 366
    // here, 636 to 646 on the right.
    tween(leftSwing_, {.x = 366, .y = 296, .xScale = kSwungScale}, {.time = kSwingTime});
    tween(rightSwing_, {.x = 646, .y = 296, .xScale = kSwungScale}, {.time = kSwingTime});
    core.playSoundFX("largeDoorsOpen", 0, 1);
}

}  // namespace velmorra::game
