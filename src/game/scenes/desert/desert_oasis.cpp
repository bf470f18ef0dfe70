// The oasis and what lies about it: the crates with the pitchfork and the tablet half, and the
// water with the second gold cube.

#include "game/scenes/desert/desert_oasis.hpp"

#include "game/kit/cues.hpp"
#include "game/kit/fishing.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/half.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/kit/socket.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;
using engine::Vec2;

constexpr Millis kShimmerStep = 450;
constexpr Millis kFirstArrivalFlash = 1000;
constexpr Millis kCrateOpens = 500;

// A way back into the sand: the oasis never reads where the grid thinks the player is, it writes
// the neighbouring cell whole, so the way out is right however the oasis was reached.
struct SandExit {
    const char* name;
    Vec2 at;
    Vec2 size;
    double row;
    double column;
    Via via;
};
constexpr SandExit kSandExits[] = {
    {"left", {65, 390}, {130, 370}, 7, 1, Via::SlideRight},
    {"right", {960, 390}, {130, 370}, 7, 3, Via::SlideLeft},
    {"bottom", {512, 670}, {1024, 190}, 6, 2, Via::Fade},
};
}  // namespace

DesertOasis::DesertOasis(const SceneSetup& s) : Location{s, {.mapKey = "desertOasis"}} {
    addClouds();
    display.image(view(), "images/scenes/scene_desert_oasis.png", engine::Stage::centerX(), engine::Stage::centerY());
    std::vector<std::shared_ptr<engine::Node>> shimmer;
    for (int i = 1; i <= 4; ++i)
        shimmer.push_back(
            display.image(view(), "images/objects/obj_desert_oasis_water_" + std::to_string(i) + ".jpg", 361, 496));
    addFrameCycle(*this, {.frames = shimmer, .step = kShimmerStep});
    addFlagPicture(*this, {.picture = "images/objects/obj_desert_oasis_pitchfork.jpg",
                           .at = {564, 407},
                           .hiddenWhen = &Steps::itemPitchforkTaken});
    addFlagPicture(*this, {.picture = "images/objects/obj_desert_oasis_crate_open.jpg",
                           .at = {511, 386},
                           .shownWhen = &Steps::desertOasisCrateOpened});
    flash_ = display.rect(view(), engine::Stage::centerX(), engine::Stage::centerY(), engine::Stage::kWidth,
                          engine::Stage::kHeight);
    flash_->alpha = 0;
    flash_->takesTouches = false;

    // The sand scenes play the puzzle music, so walking out switches to it.
    for (const auto& exit : kSandExits) {
        addLink(*this,
                {.name = exit.name,
                 .at = exit.at,
                 .size = exit.size,
                 .way = {.to = "scenes.desert_1", .via = exit.via, .intoPuzzle = true}},
                [this, row = exit.row, column = exit.column] {
                    settings.desertLocation = {row, column};
                    game.saveSettings();
                });
    }
    // The desert's buttons stay in the sand: every way further in puts them away.
    auto awayFromSand = [this] { hud.hideDesertExitButton(); };
    addLink(*this,
            {.name = "water",
             .at = {358, 500},
             .size = {430, 100},
             .way = {.to = "scenes.desert_oasis_water", .via = Via::Zoom, .zoomAt = Vec2{362, 484}}},
            awayFromSand);
    addLink(*this,
            {.name = "crates",
             .at = {516, 405},
             .size = {160, 80},
             .way = {.to = "scenes.desert_oasis_crates", .via = Via::Zoom, .zoomAt = Vec2{530, 392}}},
            awayFromSand);
    addLink(*this,
            {.name = "temple door",
             .at = {805, 320},
             .size = {140, 200},
             .way = {.to = "scenes.desert_oasis_temple_1",
                     .via = Via::Zoom,
                     .zoomAt = Vec2{760, 336},
                     .footsteps = Footsteps::Soft}},
            awayFromSand);
}

void DesertOasis::willShow(const engine::Params&) {
    if (steps.desertOasisFound) return;
    // The first arrival: the parchment has led here and is spent, and the oasis flashes into view.
    inventory.removeItemFromInventory("clue_oasis_parchment");
    flash_->alpha = 1;
    tween(flash_, {.alpha = 0.0}, {.time = kFirstArrivalFlash});
    core.playSoundFX("flash3", 0, 1);
    steps.desertOasisFound = true;
    game.saveSteps();
}

void DesertOasis::didShow(const engine::Params&) {
    core.showFastTravelTooltip(&Steps::desertOasisFastTravelClosed);
    hud.addSceneTap(*hud.btnMap, visit(), [this] { hud.hideDesertExitButton(); });
    hud.showDesertExitButton();
}

DesertOasisCrates::DesertOasisCrates(const SceneSetup& s) : Location{s, {}} {
    display.image(view(), "images/scenes/scene_desert_oasis_crates.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    openCrate_ = addFlagPicture(*this, {.picture = "images/objects/obj_desert_oasis_crates_crate_open.jpg",
                                        .at = {451, 365},
                                        .shownWhen = &Steps::desertOasisCrateOpened});
    // The crowbar prises the lid and stays in the satchel; once open, the crate is looked into.
    addSocket(*this, {.name = "crate",
                      .at = {460, 380},
                      .size = {240, 160},
                      .item = "crowbar",
                      .done = &Steps::desertOasisCrateOpened,
                      .text = "desertOasisCrateClosed",
                      .use =
                          [this] {
                              tween(openCrate_, {.alpha = 1.0}, {.time = kCrateOpens});
                              core.playSoundFX("openCrate", 0, 0.5);
                          },
                      .whenDone =
                          [this] {
                              walk(*this, {.to = "scenes.desert_oasis_crates_crate",
                                           .via = Via::Zoom,
                                           .zoomAt = Vec2{457, 352}});
                          },
                      .keepsItem = true,
                      .textSound = SoundName{"woodPlace2"}});
    // No back button here: the player walks back to the water from any edge.
    const struct {
        const char* name;
        Vec2 at;
        Vec2 size;
    } edges[] = {{"way back", {512, 670}, {1024, 190}},
                 {"left edge", {80, 380}, {160, 400}},
                 {"right edge", {944, 380}, {160, 400}}};
    for (const auto& edge : edges)
        addLink(*this, {.name = edge.name, .at = edge.at, .size = edge.size, .way = {.to = "scenes.desert_oasis"}});
    addPickup(*this, {.item = "pitchfork",
                      .picture = "images/items/item_pitchfork.jpg",
                      .at = {646, 449},
                      .text = "takePitchfork",
                      .taken = &Steps::itemPitchforkTaken});
}

DesertOasisCratesCrate::DesertOasisCratesCrate(const SceneSetup& s)
    : CloseUp{s, {.parent = "scenes.desert_oasis_crates"}} {}

void DesertOasisCratesCrate::build(const engine::Params&) {
    display.image(view(), "images/scenes/scene_desert_oasis_crates_crate.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    // The right half lies in a cavern across the sea; whichever is taken second joins the first.
    addHalf(*this, {.item = "clue_ruins_temple_hall_gate_tablet_left",
                    .other = "clue_ruins_temple_hall_gate_tablet_right",
                    .merged = "clue_ruins_temple_hall_gate_tablet_both",
                    .picture = "images/items/item_ruins_temple_hall_gate_tablet_left.jpg",
                    .at = {520, 314},
                    .text = "takeBrassTablet",
                    .taken = &Steps::itemRuinsTempleHallGateTabletLeftTaken,
                    .otherTaken = &Steps::itemRuinsTempleHallGateTabletRightTaken});
}

DesertOasisWater::DesertOasisWater(const SceneSetup& s) : CloseUp{s, {.parent = "scenes.desert_oasis"}} {}

void DesertOasisWater::build(const engine::Params&) {
    display.image(view(), "images/scenes/scene_desert_oasis_water.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    addFishingWater(*this, {.cube = 2,
                            .ripples = "images/objects/obj_desert_oasis_water_water_",
                            .ripplesAt = {512, 474},
                            .waterAt = {512, 505},
                            .waterSize = {1024, 600},
                            .cubeAt = {745, 416},
                            .glintAt = {739, 396},
                            .waterText = "desertOasisWater",
                            .fillsBucket = FishingWater::BucketFilling{.filled = &Steps::desertOasisWaterTaken}});
}

}  // namespace velmorra::game
