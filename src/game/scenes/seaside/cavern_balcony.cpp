// The cavern balcony below path 2: the room 4 door, held by its dial until it rises; the room 5 door
// high up, reached once the water machine's chain has raised the ladder; the way back up.

#include "game/kit/cues.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/reveal.hpp"
#include "game/scenes/seaside/cavern_depths.hpp"

namespace velmorra::game {

namespace {
constexpr engine::Vec2 kRoom4Door{208, 388}, kRoom5Door{436, 197};
// The hatch and the ladder share one x, so the ladder comes up where the hatch has slid away. It
// rises 214, from 587 to 373.
constexpr double kLadderX = 399, kLadderDown = 587, kLadderUp = 373;
constexpr double kHatchShut = 463, kHatchDown = 493;
}  // namespace

// The order of creation does the hiding here: the floor edge is drawn after the ladder, and the
// door frame after the rising door, so each moving picture passes behind its cover.
CavernBalcony::CavernBalcony(const SceneSetup& s) : Location{s, {.mapKey = "cavernBalcony"}} {
    display.image(view(), "images/scenes/scene_cavern_balcony.jpg", engine::Stage::centerX(), engine::Stage::centerY());
    hatch_ = addFlagPicture(*this, {.picture = "images/objects/obj_cavern_balcony_ladder_door.png",
                                    .at = {kLadderX, kHatchShut},
                                    .hiddenWhen = &Steps::cavernBalconyStepsMoved});
    ladder_ = addFlagPicture(*this, {.picture = "images/objects/obj_cavern_balcony_ladder.png",
                                     .at = {kLadderX, kLadderDown},
                                     .shownWhen = &Steps::cavernBalconyStepsMoved});
    ladder_->name = "ladder";
    // A tap on the ladder does the same as one on the door it leads to.
    onTap(ladder_, [this] { tapRoom5Door(); });
    // The floor edge the ladder rises out from behind.
    display.image(view(), "images/objects/obj_cavern_balcony_ladder_mask.png", kLadderX, 620);
    room4Door_ = addFlagPicture(*this, {.picture = "images/objects/obj_cavern_balcony_room_4_door.jpg",
                                        .at = kRoom4Door,
                                        .hiddenWhen = &Steps::cavernBalconyRoom4DoorOpen});
    // A second picture of the same door at the same spot, kept invisible until didShow() swaps it
    // in for the rise.
    room4DoorRising_ = display.image(view(), "images/objects/obj_cavern_balcony_room_4_door_solved.png", kRoom4Door.x,
                                     kRoom4Door.y);
    room4DoorRising_->alpha = 0;
    // The frame above the doorway, which the rising door goes up behind.
    display.image(view(), "images/objects/obj_cavern_balcony_room_4_door_mask.png", kRoom4Door.x, 218);
    room5Door_ = addFlagPicture(*this, {.picture = "images/objects/obj_cavern_balcony_room_5_door.jpg",
                                        .at = kRoom5Door,
                                        .hiddenWhen = &Steps::cavernBalconyRoom5DoorOpen});

    // The open flag decides between the room and the dial. It is not the dial's own solved flag:
    // the reveal in didShow() stands between the two.
    auto room4 = addHitArea(*this, "room 4 door", kRoom4Door, {150, 220}, [this] {
        if (steps.cavernBalconyRoom4DoorOpen) {
            walk(*this, {.to = "scenes.cavern_room_4", .via = Via::Zoom, .zoomAt = engine::Vec2{240, 390}});
            return;
        }
        enterPuzzle(*this, {.to = "scenes.cavern_balcony_room_4_door_puzzle",
                            .via = Via::Zoom,
                            .zoomAt = engine::Vec2{209, 389},
                            .scale = 5});
    });
    markExit(*room4);
    auto room5 = addHitArea(*this, "room 5 door", kRoom5Door, {110, 160}, [this] { tapRoom5Door(); });
    markExit(*room5);
    addLink(*this, {.name = "way up",
                    .at = {820, 150},
                    .size = {260, 220},
                    .way = {.to = "scenes.cavern_path_2", .via = Via::SlideUp, .footsteps = Footsteps::Soft}});
}

// Goes through three states, one a tap: without the ladder only a message, then the door opens,
// and only a further tap walks in.
void CavernBalcony::tapRoom5Door() {
    if (!steps.cavernBalconyStepsMoved) {
        message.showKey("cavernRoom5Blocked");
    } else if (!steps.cavernBalconyRoom5DoorOpen) {
        core.playSoundFX("doorOpen", 0, 0.5);
        tween(room5Door_, {.alpha = 0.0}, {.time = 500});
        // Set while the door is still fading, so a second tap within those 500 ms already leads
        // into the room.
        steps.cavernBalconyRoom5DoorOpen = true;
        game.saveSteps();
    } else {
        walk(*this,
             {.to = "scenes.cavern_room_5", .via = Via::Zoom, .zoomAt = kRoom5Door, .footsteps = Footsteps::Soft});
    }
}

void CavernBalcony::willShow(const engine::Params&) {
    loopSound("ambienceWaterDripping", 0.3, 1);
    // The constructor places the ladder at its lower height whatever the flags say, so one raised
    // earlier has to be lifted here.
    if (steps.cavernBalconyStepsMoved) ladder_->y = kLadderUp;
}

void CavernBalcony::didShow(const engine::Params&) {
    // The dial has let the door go: it rises behind its frame, and leads in from the start.
    playReveal(*this, {.solved = steps.cavernBalconyRoom4DoorPuzzleSolved,
                       .revealed = &Steps::cavernBalconyRoom4DoorOpen,
                       .pause = 0,
                       .cues = {{0,
                                 [this] {
                                     core.playSoundFX("gearsLifting1", 1, 1);
                                     // Both pictures change in the same step and stand in the same
                                     // place, so the swap does not show. The visible door then
                                     // rises 139, from 388 to 249, in three seconds; the empty cue
                                     // at 3000 marks the end of that rise.
                                     room4Door_->alpha = 0;
                                     room4DoorRising_->alpha = 1;
                                     tween(room4DoorRising_, {.y = 249.0}, {.time = 3000});
                                 }},
                                {3000, [] {}}}});
    // Asked for by a flag that raiseTheLadder() clears itself, so later visits do not play it
    // again.
    if (steps.cavernBalconyShowStepsMoving) raiseTheLadder();
}

// The water machine's chain, its last step: the hatch slides down, the ladder rises to the room 5
// door, and the game goes back to room 2.
void CavernBalcony::raiseTheLadder() {
    // Touches are frozen and the HUD is hidden because the sequence ends by leaving the scene on
    // its own. The hatch moves from 600 to 2600, and the ladder starts just as it stops. The
    // ladder would need until 6600, but the fade begins at 5600, so its last second runs under the
    // scene change.
    freezeTouches(true);
    keepHudHidden();
    playCues(*this, {{600,
                      [this] {
                          core.playSoundFX("stoneSlide1", 0, 0.5);
                          tween(hatch_, {.y = kHatchDown}, {.time = 2000});
                      }},
                     {2600,
                      [this] {
                          ladder_->alpha = 1;
                          core.playSoundFX("harp1", 0, 1);
                          core.playSoundFX("stoneSlide4", 0, 0.5);
                          tween(ladder_, {.y = kLadderUp}, {.time = 4000});
                          // Both flags change in one save as the ladder starts to rise. If the
                          // scene is cut off before this cue, the request still stands and the
                          // whole sequence plays again; after it, willShow() finds the ladder
                          // raised.
                          steps.cavernBalconyShowStepsMoving = false;
                          steps.cavernBalconyStepsMoved = true;
                          game.saveSteps();
                      }},
                     {5600, [this] {
                          // Popups are let through again only now, so that none is allowed by this
                          // sequence while it is still playing.
                          game.globals.preventPopups = false;
                          core.fadeToScene("scenes.cavern_room_2");
                      }}});
}

}  // namespace velmorra::game
