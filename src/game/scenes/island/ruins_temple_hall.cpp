/*
 * Runs the temple hall and the four-dial lock on its gate. Until the gate is lifted, a tap on it
 * opens the lock puzzle; afterwards the same tap leads into the room behind. In the puzzle, each
 * released dial is stored and the whole lock tested, and a win sets
 * ruinsTempleHallGatePuzzleSolved and returns to the hall. There didShow sees that flag and raises
 * the gate, with ruinsTempleHallGateLifted marking it as done.
 */
#include "game/scenes/island/ruins_temple_hall.hpp"
#include "game/kit/reveal.hpp"

#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/stage_picture.hpp"
#include "game/kit/turning.hpp"

namespace velmorra::game {

RuinsTempleHall::RuinsTempleHall(const SceneSetup& s) : Location{s, {.mapKey = "ruinsTempleHall"}} {
    addStagePicture(*this, "images/scenes/scene_ruins_temple_hall.jpg");
    // Through the gate, the hall room as it stands.
    addFlagPicture(*this, {.picture = "images/objects/obj_ruins_temple_hall_puzzle_shown.jpg",
                           .at = {517, 353},
                           .shownWhen = &Steps::ruinsTempleHallRoomDiscusPlaced});
    // Each room picture follows its own flag, so several can show at once, the later ones in
    // front.
    addFlagPicture(*this, {.picture = "images/objects/obj_ruins_temple_hall_puzzle_solved.jpg",
                           .at = {512, 404},
                           .shownWhen = &Steps::ruinsTempleHallRoomFloorPuzzleSolved});
    addFlagPicture(*this, {.picture = "images/objects/obj_ruins_temple_hall_paper.jpg",
                           .at = {433, 380},
                           .hiddenWhen = &Steps::itemSeasideStableYardParchmentTaken});
    // Added after the room pictures so that it stands in front of them, and kept in gate_ because
    // didShow moves it.
    gate_ = addFlagPicture(*this, {.picture = "images/objects/obj_ruins_temple_hall_gate.png",
                                   .at = {522, 255},
                                   .hiddenWhen = &Steps::ruinsTempleHallGateLifted});

    addLink(*this, {.name = "way back", .at = {512, 670}, .size = {800, 190}, .way = {.to = "scenes.ruins_temple"}});
    // Once lifted (even while it still rises) the gate leads into the room; until then, to its lock.
    auto gate = addHitArea(*this, "gate", {520, 320}, {430, 420}, [this] {
        if (steps.ruinsTempleHallGateLifted) {
            walk(*this, {.to = "scenes.ruins_temple_hall_room",
                         .via = Via::Zoom,
                         .zoomAt = engine::Vec2{510, 368},
                         .scale = 4});
            return;
        }
        enterPuzzle(*this, {.to = "scenes.ruins_temple_hall_gate_puzzle",
                            .via = Via::Zoom,
                            .zoomAt = engine::Vec2{523, 440},
                            .scale = 5});
    });
    markExit(*gate);
}

void RuinsTempleHall::didShow(const engine::Params&) {
    // Two flags keep the steps apart: the puzzle sets the first, and the second stops a gate
    // already lifted from rising again.
    playReveal(*this, {.solved = steps.ruinsTempleHallGatePuzzleSolved,
                       .revealed = &Steps::ruinsTempleHallGateLifted,
                       .cues = {{0, [this] {
                                     core.playSoundFX("gear5", 1, 1);
                                     // From 255 to -255 the gate climbs 510 in four seconds, its
                                     // centre ending well above the top of the stage.
                                     tween(gate_, {.y = -255.0}, {.time = 4000});
                                 }}}});
}

namespace {
constexpr const char* kTablet = "clue_ruins_temple_hall_gate_tablet_both";
// A dial's place and its winning window, in degrees. The position in kDials is the dial's index
// everywhere: in the lock, in dials_ and in keep().
struct Dial {
    engine::Vec2 at;
    puzzles::DialWindow open;
};
// Top left, top right, bottom left, bottom right; each window 30 degrees wide.
constexpr std::array<Dial, 4> kDials{{
    {{320, 239}, {30, 60}},
    {{702, 239}, {165, 195}},
    {{320, 527}, {255, 285}},
    {{702, 527}, {300, 330}},
}};

// Keeps the order of kDials, so that lock_.dial(i) belongs to the picture dials_[i].
std::vector<puzzles::DialWindow> windows() {
    std::vector<puzzles::DialWindow> out;
    for (const auto& dial : kDials) out.push_back(dial.open);
    return out;
}
}  // namespace

// The lock starts from the saved turns, so a half-finished attempt is still there on the next
// visit.
RuinsTempleHallGatePuzzle::RuinsTempleHallGatePuzzle(const SceneSetup& s)
    : Puzzle{s, {.parent = "scenes.ruins_temple_hall", .solvedWhen = &Steps::ruinsTempleHallGatePuzzleSolved}},
      lock_{windows(), settings.puzzleRuinsTempleHallGate} {
    const char* background = "images/scenes/scene_ruins_temple_hall_gate_puzzle.jpg";
    addStagePicture(*this, background);
    auto layer = addPuzzleLayer();
    addStagePicture(*this, background, layer.get());
    for (std::size_t i = 0; i < kDials.size(); ++i) {
        dials_[i] =
            display.image(*layer, "images/puzzles/ruins_temple_hall_gate/dial.png", kDials[i].at.x, kDials[i].at.y);
        dials_[i]->name = "dial " + std::to_string(i + 1);
        dials_[i]->rotation = lock_.dial(i).rotation();
        // The rule points into lock_, so the lock's dials must stay where they are while the
        // pictures can be turned.
        addTurning(*this, {.picture = dials_[i],
                           .rule = &lock_.dial(i),
                           .locked = [this] { return steps.ruinsTempleHallGatePuzzleSolved; },
                           .released = [this, i] { keep(i); }});
    }
}

// Runs when a dial is let go. The turn is stored and saved before the test, so the saved game
// already holds the winning turns when open() runs.
void RuinsTempleHallGatePuzzle::keep(std::size_t dial) {
    lock_.keep(dial);
    settings.puzzleRuinsTempleHallGate = lock_.saved();
    game.saveSettings();
    if (lock_.isSolved()) open();
}

void RuinsTempleHallGatePuzzle::open() {
    // The dials swing back upright; what is saved keeps the winning turns.
    solve({.solved = &Steps::ruinsTempleHallGatePuzzleSolved,
           .takesItem = ItemName{kTablet},
           .cues = {{200,
                     [this] {
                         core.playSoundFX("unlock1", 0, 0.5);
                         // Only the pictures turn; lock_ is left alone. Upright lies outside all
                         // four windows, so storing these turns would lose the solution. Starting
                         // at 200 and lasting 400, the swing ends at 600, matching returnAfter.
                         for (const auto& dial : dials_) tween(dial, {.rotation = 0.0}, {.time = 400});
                     }}},
           .returnAfter = 600,
           .fadeTime = 650,
           .holdPopups = false});
}

}  // namespace velmorra::game
