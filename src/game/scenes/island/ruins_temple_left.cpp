/*
 * Plays the left side room, where water poured into the drain lifts a wall, the pump panel behind
 * it opens a puzzle, and solving that lifts the panel too. Three step flags mark the stages: water
 * poured, puzzle solved, panel moved. The pictures are chosen from them on entry, while drain()
 * and didShow() animate the step that has just happened. The puzzle passes pump presses to lock_,
 * saves its state and shows the water, and its solved flag is what didShow() acts on when the
 * player returns. The clue view lies behind the raised panel.
 */
#include "game/kit/cues.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/half.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/item_target.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/kit/reveal.hpp"
#include "game/kit/stage_picture.hpp"
#include "game/scenes/island/ruins_temple.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;

// Shared by the wall and the pump panel, which hang in the same place and both rise by 150.
constexpr double kWallAt = 223, kWallRaised = 73;
constexpr Millis kWallSlide = 3000;
constexpr Millis kWaterSwell = 1000, kWaterSink = 2500;
// Matches the water: it swells for 1000 ms and sinks for 2500, so the wall starts to move just as
// the water is gone.
constexpr Millis kWallAfterPouring = 3500;
constexpr Millis kShadowFade = 200;
constexpr Millis kRevealPause = 600;

// Pumps are numbered from 1 here and in press(), while the arrays of pictures count from 0.
const puzzles::LastNLock::Values kPumps{.targets = 3, .solution = {2, 2, 3, 2, 1, 1, 3}};
constexpr std::array<engine::Vec2, 3> kKnobs{{{336, 313}, {647, 313}, {955, 313}}};
// The water pictures sit at the same offset from their knobs, 103 to the left and 26 lower.
constexpr std::array<engine::Vec2, 3> kWater{{{233, 339}, {544, 339}, {852, 339}}};
constexpr double kKnobPressed = 393;
constexpr Millis kKnobStroke = 500;  // down, and as long up again
constexpr Millis kWaterStep = 500;   // each of the five pictures in turn, then the last one out
// As long as the last pump's water runs: five pictures of 500 ms each, then 500 ms for the last
// one to fade.
constexpr Millis kReturnAfterSolve = 3000;
constexpr Millis kReturnFade = 650;
}  // namespace

RuinsTempleLeft::RuinsTempleLeft(const SceneSetup& s) : Location{s, {.mapKey = "ruinsTempleLeft"}} {
    addStagePicture(*this, "images/scenes/scene_ruins_temple_left.jpg");
    // Lying behind the panel: seen once the panel has risen, as the whole grappling rope if the
    // rope has been found already.
    hook_ = addHalf(*this, {.item = "grappling_hook",
                            .other = "rope",
                            .merged = "grappling_rope",
                            .picture = "images/items/item_grappling_hook.jpg",
                            .at = {391, 230},
                            .text = "takeGrapplingHook",
                            .mergedText = "takeGrapplingRope",
                            .taken = &Steps::itemGrapplingHookTaken,
                            .otherTaken = &Steps::itemRopeTaken,
                            .shownWhen = &Steps::ruinsTempleLeftWallPuzzleMoved});
    // Order of drawing matters from here on: hook, panel, wall, shadow, then the mask. The wall
    // covers the panel until it rises, and the panel in turn covers the hook.
    panel_ = addFlagPicture(*this, {.picture = "images/objects/obj_ruins_temple_left_wall_puzzle.png",
                                    .at = {445, kWallAt},
                                    .shownWhen = &Steps::ruinsTempleLeftWaterPoured,
                                    .hiddenWhen = &Steps::ruinsTempleLeftWallPuzzleMoved});
    panel_->name = "pump panel";
    onTap(panel_, [this] {
        // Between solving and the panel's rise the panel is still there, but the puzzle behind it
        // is finished.
        if (steps.ruinsTempleLeftWallPuzzleSolved) return;
        enterPuzzle(*this,
                    {.to = "scenes.ruins_temple_left_wall_puzzle", .via = Via::Zoom, .zoomAt = engine::Vec2{447, 235}});
    });
    wall_ = addFlagPicture(*this, {.picture = "images/objects/obj_ruins_temple_left_wall.png",
                                   .at = {445, kWallAt},
                                   .hiddenWhen = &Steps::ruinsTempleLeftWaterPoured});
    shadow_ = addFlagPicture(*this, {.picture = "images/objects/obj_ruins_temple_left_wall_hole_shadow.png",
                                     .at = {445, kWallAt},
                                     .shownWhen = &Steps::ruinsTempleLeftWaterPoured});
    // Drawn over the wall and the panel, so that they slide up behind it.
    display.image(view(), "images/objects/obj_ruins_temple_left_wall_mask.png", 445, 149);
    water_ = display.image(view(), "images/objects/obj_ruins_temple_left_water.png", 492, 524);
    // The water waits small and invisible, ready to swell when the bucket is emptied. The fountain
    // mask is added after it and so covers it where they overlap.
    water_->setScale(0.8);
    water_->alpha = 0;
    display.image(view(), "images/objects/obj_ruins_temple_left_fountain_mask.png", 488, 606);
    addPickup(*this, {.item = "ship_selector",
                      .picture = "images/items/item_ship_selector.jpg",
                      .at = {112, 428},
                      .taken = &Steps::itemShipSelectorTaken});

    // Covers x 433 to 533 and y 190 to 270, which includes the middle of the pump panel at 445,
    // 223.
    clueSpot_ = addHitArea(*this, "carved wall", {483, 230}, {100, 80}, [this] {
        walk(*this, {.to = "scenes.ruins_temple_left_wall_clue",
                     .via = Via::Zoom,
                     .zoomAt = engine::Vec2{486, 235},
                     .scale = 5});
    });
    addItemTarget(*this, {.name = "drain",
                          .area = engine::Area::box({490, 514}, {350, 140}),
                          .cases = {{.when = {&Steps::ruinsTempleLeftWaterPoured}},
                                    {.items = {"bucket_water"},
                                     .sound = SoundName{"waterDrain1"},
                                     .soundFactor = 1,
                                     .does =
                                         [this] {
                                             // Takes 1000 ms, the same time that drain() waits
                                             // before it lets the water sink.
                                             tween(water_, {.y = 514, .xScale = 1.0, .yScale = 1.0, .alpha = 0.8},
                                                   {.time = kWaterSwell});
                                         },
                                     .sets = &Steps::ruinsTempleLeftWaterPoured,
                                     .then = [this] { drain(); }}},
                          .text = "ruinsTempleLeftDrain"});
    addLink(*this, {.name = "way back",
                    .at = {940, 370},
                    .size = {160, 510},
                    .way = {.to = "scenes.ruins_temple", .via = Via::SlideLeft}});
}

void RuinsTempleLeft::willShow(const engine::Params&) {
    // Until the panel has moved, this spot would catch taps meant for the panel beneath it.
    clueSpot_->takesTouches = steps.ruinsTempleLeftWallPuzzleMoved;
}

// Plays the panel's rise when the player comes back from the solved puzzle. The moved flag records
// that it has been shown, so later visits start with the panel gone.
void RuinsTempleLeft::didShow(const engine::Params&) {
    playReveal(*this, {.solved = steps.ruinsTempleLeftWallPuzzleSolved,
                       .revealed = &Steps::ruinsTempleLeftWallPuzzleMoved,
                       .pause = kRevealPause,
                       .cues = {{0,
                                 [this] {
                                     clueSpot_->takesTouches = true;
                                     // The hook's picture was built before the moved flag was set,
                                     // so it is shown by hand, unless the hook has already been
                                     // taken.
                                     hook_->alpha = steps.itemGrapplingHookTaken ? 0 : 1;
                                     core.playSoundFX("stoneSlide4", 0, 1);
                                     tween(panel_, {.y = kWallRaised}, {.time = kWallSlide});
                                 }}},
                       .popupsAtStart = true});
}

// The poured water sinks away and the wall behind the drain goes up.
void RuinsTempleLeft::drain() {
    // Both times count from the call, not from each other. The poured flag belongs to the drain's
    // case, so these cues change pictures alone, and a later visit gets the same result from the
    // flags.
    playCues(*this,
             {{kWaterSwell,
               [this] { tween(water_, {.y = 544, .xScale = 0.5, .yScale = 0.5, .alpha = 0.0}, {.time = kWaterSink}); }},
              {kWallAfterPouring, [this] {
                   tween(shadow_, {.alpha = 1.0}, {.time = kShadowFade});
                   // Shown in one step, without a fade, because the wall still hides it at this
                   // moment.
                   panel_->alpha = 1;
                   core.playSoundFX("stoneSlide4", 0, 1);
                   tween(wall_, {.y = kWallRaised}, {.time = kWallSlide});
               }}});
}

// The lock starts from the state saved after earlier presses, so a sequence can be continued after
// leaving the puzzle.
RuinsTempleLeftWallPuzzle::RuinsTempleLeftWallPuzzle(const SceneSetup& s)
    : Puzzle{s, {.parent = "scenes.ruins_temple_left", .solvedWhen = &Steps::ruinsTempleLeftWallPuzzleSolved}},
      lock_{kPumps, s.game.settings().puzzleRuinsTempleLeftWall} {}

void RuinsTempleLeftWallPuzzle::build(const engine::Params&) {
    addStagePicture(*this, "images/scenes/scene_ruins_temple_left_wall_puzzle.jpg");
    // All five pictures of a pump lie in the same spot, later ones on top. press() depends on that
    // order when it fades them in.
    for (std::size_t pump = 0; pump < kKnobs.size(); ++pump) {
        for (std::size_t step = 0; step < 5; ++step) {
            water_[pump][step] = display.image(
                view(), "images/puzzles/ruins_temple_left_wall/water_" + std::to_string(step + 1) + ".jpg",
                kWater[pump].x, kWater[pump].y);
            water_[pump][step]->alpha = 0;
        }
    }
    // A second loop, not part of the first, so that the knobs are drawn over the water of all
    // pumps.
    for (std::size_t pump = 0; pump < kKnobs.size(); ++pump) {
        knobs_[pump] =
            display.image(view(), "images/puzzles/ruins_temple_left_wall/knob.png", kKnobs[pump].x, kKnobs[pump].y);
        knobs_[pump]->name = "pump " + std::to_string(pump + 1);
        onTap(knobs_[pump], [this, pump] { press(static_cast<int>(pump) + 1); });
    }
}

// Handles one stroke of a pump, numbered from 1. The lock judges and the state is saved before
// anything moves, so the animation has no say in the result.
void RuinsTempleLeftWallPuzzle::press(int pump) {
    if (steps.ruinsTempleLeftWallPuzzleSolved) return;
    auto result = lock_.press(pump);
    // An ignored press leaves the saved state alone and doesn't restart the pump's sounds and
    // tweens.
    if (result == puzzles::LastNLock::Press::Ignored) return;
    settings.puzzleRuinsTempleLeftWall = lock_.saved();
    game.saveSettings();

    const auto i = static_cast<std::size_t>(pump - 1);
    core.playSoundFX("pumpHandle", 0, 0.8);
    core.playSoundFX("waterDrain1", 0, 0.8);
    auto& knob = knobs_[i];
    // The way up starts when the way down ends, 1000 ms in all. It returns to the fixed position
    // in kKnobs, not to wherever the knob was when pressed.
    tween(knob, {.y = kKnobPressed}, {.time = kKnobStroke, .onComplete = [this, knob, i] {
                                          tween(knob, {.y = kKnobs[i].y}, {.time = kKnobStroke});
                                      }});
    // This names the member array, so the reference held by the delayed call below lasts as long
    // as the puzzle does.
    auto& water = water_[i];
    // Picture k of 0 to 4 starts at k times 500 ms, so the last begins at 2000 and is full at
    // 2500.
    for (std::size_t step = 0; step < water.size(); ++step)
        tween(water[step], {.alpha = 1.0}, {.time = kWaterStep, .delay = static_cast<Millis>(step) * kWaterStep});
    after(static_cast<Millis>(water.size()) * kWaterStep, [this, &water, pump] {
        // The last picture covers the other four by now, so they can vanish unseen. Left visible,
        // they would show through as it fades.
        for (std::size_t step = 0; step + 1 < water.size(); ++step) water[step]->alpha = 0;
        // The lock hears that the pump is done when its water is gone, 3000 ms after the press.
        tween(water.back(), {.alpha = 0.0},
              {.time = kWaterStep, .onComplete = [this, pump] { lock_.feedbackOver(pump); }});
    });
    // Comes last, so that the winning press gets its stroke and water like any other.
    if (result == puzzles::LastNLock::Press::Solved) open();
}

// Sets the flag that stops further presses and takes the tablet clue from the player. The return
// to the room then leads to didShow(), which raises the panel.
void RuinsTempleLeftWallPuzzle::open() {
    // The lock's sound comes with the return, once the water has run.
    solve({.solved = &Steps::ruinsTempleLeftWallPuzzleSolved,
           .takesItem = ItemName{"clue_ruins_temple_left_wall_tablet"},
           .cues = {{kReturnAfterSolve, [this] { core.playSoundFX("unlock1", 0, 1); }}},
           .returnAfter = kReturnAfterSolve,
           .fadeTime = kReturnFade});
}

// Reached from the carved wall spot in the room, which answers once the panel has moved.
RuinsTempleLeftWallClue::RuinsTempleLeftWallClue(const SceneSetup& s)
    : ClueView{s,
               {.parent = "scenes.ruins_temple_left",
                .photo = "ruins_temple_left_wall",
                .clueFound = &Steps::ruinsTempleLeftWallClueFound}} {}

void RuinsTempleLeftWallClue::build(const engine::Params&) {
    addStagePicture(*this, "images/scenes/scene_ruins_temple_left_wall_clue.jpg");
}

}  // namespace velmorra::game
