// Cavern room 2: four chimes hung from a beam, struck with the soft mallet in the tune of the bells
// plank; the carving that gives way to the pipe panel once the tune is played; and the water
// machine, which the joined pipes lower on the way to the balcony's ladder.

#include "game/kit/cues.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/scenes/seaside/cavern_depths.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;

constexpr engine::Vec2 kPanel{623, 164};
constexpr double kMachineX = 180, kMachineRaised = 30, kMachineLowered = 500;
// The chimes' tops, left to right, under the beam.
constexpr std::array<double, 4> kChimeX{340, 430, 520, 610};
constexpr double kChimeTop = 300;
constexpr Millis kEntered = 300;  // the swing turns back and the strike counts
constexpr Millis kShrink = 1800;
}  // namespace

CavernRoom2::CavernRoom2(const SceneSetup& s) : Location{s, {.mapKey = "cavernRoom2"}} {
    room_ = display.group(view());
    // The whole room sits lower on wide screens, its areas with it.
    if (game.device.isWide) room_->y = 30;
    auto& room = *room_;
    display.image(room, "images/objects/obj_cavern_room_2_water_machine_bg.jpg", kMachineX, 300);
    machine_ = display.image(room, "images/objects/obj_cavern_room_2_water_machine.png", kMachineX, kMachineRaised);
    display.image(room, "images/scenes/scene_cavern_room_2.png", engine::Stage::centerX(), engine::Stage::centerY());
    panel_ = addFlagPicture(*this,
                            {.picture = "images/objects/obj_cavern_room_2_puzzle.png",
                             .at = kPanel,
                             .shownWhen = &Steps::cavernRoom2ChimesPuzzleSolved,
                             .hiddenWhen = &Steps::cavernRoom2WallPuzzleSolved},
                            &room);
    addFlagPicture(*this,
                   {.picture = "images/objects/obj_cavern_room_2_puzzle_solved.png",
                    .at = kPanel,
                    .shownWhen = &Steps::cavernRoom2WallPuzzleSolved},
                   &room);
    carving_ = addFlagPicture(
        *this, {.picture = "images/objects/obj_cavern_room_2_carving.png", .at = kPanel, .hiddenWhen = &Steps::cavernRoom2ChimesPuzzleSolved},
        &room);

    chimes_.emplace(puzzles::seaside::kChimes, settings.puzzleCavernRoom2ChimesSequence,
                    steps.cavernRoom2ChimesPuzzleSolved);
    for (std::size_t i = 0; i < chime_.size(); ++i) {
        int chime = static_cast<int>(i) + 1;
        auto& picture = chime_[i] = display.image(
            room, "images/objects/obj_cavern_room_2_chime_" + std::to_string(chime) + ".png", kChimeX[i], kChimeTop);
        picture->anchorY = 0;  // hung by its top edge, it swings about it
        picture->name = "chime " + std::to_string(chime);
        onTap(picture, [this, chime] { tapChime(chime); });
    }
    display.image(room, "images/objects/obj_cavern_room_2_board.png", 475, 290);

    addHitArea(
        *this, "carving", kPanel, {300, 220},
        [this] {
            if (steps.cavernRoom2WallPuzzleSolved) return;
            if (!steps.cavernRoom2ChimesPuzzleSolved) {
                message.showKey("cavernRoom2Carving");
                return;
            }
            enterPuzzle(*this,
                        {.to = "scenes.cavern_room_2_wall_puzzle", .via = Via::Zoom, .zoomAt = engine::Vec2{623, 163}},
                        room_);
        },
        &room);
    addHitArea(
        *this, "machine", {kMachineX, 300}, {240, 400},
        [this] { message.showKey(steps.cavernRoom2MachineMoved ? "cavernRoom2MachineActivated" : "cavernRoom2Machine"); },
        &room);
    addLink(*this,
            {.name = "way back",
             // Clear of the chimes, and in sight on wide screens too.
             .at = {800, 560},
             .size = {360, 80},
             .way = {.to = "scenes.cavern_path_1", .footsteps = Footsteps::Soft}},
            {}, room_);
}

void CavernRoom2::willShow(const engine::Params&) {
    if (steps.cavernRoom2MachineMoved) machine_->y = kMachineLowered;
}

void CavernRoom2::tapChime(int chime) {
    if (chimes_->isSolved() || chimes_->feedbackRunning(chime)) return;
    if (inventory.currentSelectedItem == "soft_mallet") {
        strike(chime);
    } else if (!inventory.currentSelectedItem.empty()) {
        message.wrongItem();
    } else {
        message.showKey("cavernRoom2ChimeByHand");
        core.playSoundFX("placeObject2", 0, 0.5);
    }
}

void CavernRoom2::strike(int chime) {
    auto press = chimes_->press(chime);
    if (press == puzzles::LastNLock::Press::Ignored) return;
    core.playSoundFXNamed("chime" + std::to_string(chime), 0, 1);
    auto& picture = chime_[static_cast<std::size_t>(chime - 1)];
    tween(picture, {.rotation = -2.0}, {.time = 100, .onComplete = [this, picture] {
                                            tween(picture, {.rotation = 2.0}, {.time = 200});
                                        }});
    // The strike counts as the swing turns back, so quick strikes count in the order tapped.
    after(kEntered, [this, picture, chime, press] {
        tween(picture, {.rotation = 0.0}, {.time = 100, .onComplete = [this, chime] { chimes_->feedbackOver(chime); }});
        settings.puzzleCavernRoom2ChimesSequence = chimes_->saved();
        game.saveSettings();
        if (press == puzzles::LastNLock::Press::Solved) bareThePanel();
    });
}

void CavernRoom2::bareThePanel() {
    inventory.removeItemFromInventory("clue_cavern_room_2_bells_plank");
    inventory.removeItemFromInventory("soft_mallet");
    steps.cavernRoom2ChimesPuzzleSolved = true;
    game.saveSteps();
    core.playSoundFX("unlock2", 0, 1);
    panel_->alpha = 0;
    panel_->setScale(0.9);
    playCues(*this, {{600, [this] {
                          core.playSoundFX("stoneSlide4", 0, 1);
                          tween(carving_, {.xScale = 0.9, .yScale = 0.9, .alpha = 0.0}, {.time = kShrink});
                      }},
                     {600 + kShrink, [this] {
                          tween(panel_, {.xScale = 1.0, .yScale = 1.0, .alpha = 1.0}, {.time = kShrink});
                      }}});
}

void CavernRoom2::didShow(const engine::Params&) {
    if (steps.cavernRoom2WallPuzzleSolved && !steps.cavernRoom2MachineMoved) lowerTheMachine();
}

// The first step of the water machine's chain, after the pipes are joined: the machine lowers, and
// the game goes on to path 2, where the room 3 door rises.
void CavernRoom2::lowerTheMachine() {
    freezeTouches(true);
    keepHudHidden();
    steps.showCavernRoom3OpenDoorAnimation = true;
    game.saveSteps();
    playCues(*this, {{600,
                      [this] {
                          core.playSoundFX("gearsLifting2", 0, 1);
                          tween(machine_, {.y = kMachineLowered}, {.time = 6000});
                          steps.cavernRoom2MachineMoved = true;
                          game.saveSteps();
                      }},
                     {3000, [this] { core.fadeToScene("scenes.cavern_path_2"); }}});
}

}  // namespace velmorra::game
