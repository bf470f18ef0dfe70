// The canyon behind the gate: quicksand flowing before the desert temple's forecourt until the
// flute, played at the hole in the rock, raises stones out of it.

#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/reveal.hpp"
#include "game/scenes/desert/desert.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;

constexpr Millis kSandStep = 1000;
// Four in, four out, and a second with the sand still before the next flow.
constexpr Millis kSandCycle = 9000;
constexpr double kStonesY = 481;
}  // namespace

DesertCanyon::DesertCanyon(const SceneSetup& s) : Location{s, {.mapKey = "desertCanyon"}} {
    addClouds();
    display.image(view(), "images/scenes/scene_desert_canyon.png", engine::Stage::centerX(), engine::Stage::centerY());
    for (std::size_t i = 0; i < sand_.size(); ++i) {
        sand_[i] = display.image(view(), "images/objects/obj_desert_canyon_sand_" + std::to_string(i + 1) + ".jpg", 511, 490);
        sand_[i]->alpha = 0;
    }
    doorOpen_ = display.image(view(), "images/objects/obj_desert_canyon_door_open.jpg", 512, 313);
    bindToFlags(doorOpen_, &Steps::desertTempleOutsideDoorOpen, nullptr);
    stones_ = display.image(view(), "images/objects/obj_desert_canyon_stones.png", 509, kStonesY);
    bindToFlags(stones_, &Steps::desertCanyonStonesLifted, nullptr);

    for (const auto& [name, at, size] : {std::tuple{"left edge", engine::Vec2{65, 390}, engine::Vec2{130, 370}},
                                         std::tuple{"right edge", engine::Vec2{960, 390}, engine::Vec2{130, 370}},
                                         std::tuple{"bottom edge", engine::Vec2{512, 670}, engine::Vec2{1024, 190}}})
        addLink(*this, {.name = name, .at = at, .size = size, .way = {.to = "scenes.desert_canyon_gate"}});
    auto across = addHitArea(*this, "way across", {512, 330}, {540, 440}, [this] {
        if (!steps.desertCanyonStonesLifted) {
            message.showKey("desertCanyonQuicksand");
            return;
        }
        if (!core.canEnter("scenes.desert_temple_outside") || core.changingScene()) return;
        walk(*this, {.to = "scenes.desert_temple_outside", .via = Via::Zoom, .zoomAt = engine::Vec2{516, 365}});
    });
    markExit(*across);
    // Over the way across, where the two meet.
    auto hole = addHitArea(*this, "flute hole", {783, 290}, {100, 90}, [this] {
        if (steps.desertCanyonFlutePuzzleSolved) {
            message.showKey("alreadyUsedFlute");
            return;
        }
        if (core.changingScene()) return;
        walk(*this, {.to = "scenes.desert_canyon_musical_note", .via = Via::Zoom, .zoomAt = engine::Vec2{783, 304}});
    });
    markLink(*hole, "scenes.desert_canyon_musical_note");
}

void DesertCanyon::didShow(const engine::Params&) {
    quicksand();
    every(kSandCycle, [this] { quicksand(); });
    // The flute has been played: the ground shakes and the stones rise out of the sand, once. The
    // sounds and the overlays given back come at their times even if the player leaves at once.
    const bool rising = playReveal(
        *this, {.solved = steps.desertCanyonFlutePuzzleSolved,
                .revealed = &Steps::desertCanyonStonesLifted,
                .pause = 0,
                .cues = {{0,
                          [this] {
                              clouds()->alpha = 0;
                              core.shakeScreen(viewPtr(), 120, 1);
                          },
                          [](Game& g) { g.core.playSoundFX("rumble2", 0, 0.5); }},
                         {1000,
                          [this] {
                              stones_->y = kStonesY + 10;
                              tween(stones_, {.y = kStonesY, .alpha = 1.0}, {.time = 2000});
                          },
                          [](Game& g) {
                              g.core.playSoundFX("stoneSlide2", 0, 0.5);
                              g.core.playSoundFX("harp1", 0, 1);
                              g.globals.preventPopups = false;
                          }},
                         // The clouds come back, still, for the rest of this visit.
                         {4000, [this] { tween(clouds(), {.alpha = 1.0}, {.time = 100}); }}},
                .runsOnAfterLeaving = true});
    if (rising) holdClouds();
}

void DesertCanyon::quicksand() {
    const auto count = static_cast<Millis>(sand_.size());
    for (Millis i = 0; i < count; ++i) {
        tween(sand_[static_cast<std::size_t>(i)], {.alpha = 1.0}, {.time = kSandStep, .delay = i * kSandStep});
        tween(sand_[static_cast<std::size_t>(count - 1 - i)], {.alpha = 0.0},
              {.time = kSandStep, .delay = (count + i) * kSandStep});
    }
}

}  // namespace velmorra::game
