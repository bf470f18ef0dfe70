/*
 * Sets up the store room behind the path 2 door, with a ladder to take and a crate that needs the
 * crowbar, and the close-up inside that crate. The step cavernRoom3CrateOpen links the parts: the
 * crowbar sets it, the lid picture is hidden by it, and later taps on the crate lead to the
 * close-up because of it.
 */
#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/item_target.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/scenes/seaside/cavern_way_in.hpp"

namespace velmorra::game {

namespace {
constexpr engine::Millis kLidFade = 500;
// Shared by the lid, the crate's touch area and the zoom into the close-up, so moving the crate
// means changing only this point.
constexpr engine::Vec2 kCrate{733, 476};
}  // namespace

CavernRoom3::CavernRoom3(const SceneSetup& s) : Location{s, {.mapKey = "cavernRoom3"}} {
    display.image(view(), "images/scenes/scene_cavern_room_3.jpg", engine::Stage::centerX(), engine::Stage::centerY());
    // Kept in a local and copied into the crowbar case below, the only other place that needs it.
    auto lid = addFlagPicture(*this, {.picture = "images/objects/obj_cavern_room_3_crate_lid.jpg",
                                      .at = kCrate,
                                      .hiddenWhen = &Steps::cavernRoom3CrateOpen});
    addPickup(*this, {.item = "ladder", .picture = "images/items/item_ladder.jpg", .at = {470, 390},
                      .taken = &Steps::itemLadderTaken});
    addHitArea(*this, "barrels", {200, 430}, {240, 280}, [this] { message.showKey("cavernRoom3Barrels"); });
    // The crowbar prises the lid off and stays in the satchel.
    addItemTarget(*this, {.name = "crate",
                          .area = engine::Area::box(kCrate, {180, 130}),
                          .cases = {{.when = {&Steps::cavernRoom3CrateOpen},
                                     .does =
                                         [this] {
                                             // The first tap with the crowbar only opens the lid;
                                             // a later one walks in. As the crowbar is kept and
                                             // its case has no step to rule it out, both cases fit
                                             // an open crate, so keep this one first.
                                             walk(*this, {.to = "scenes.cavern_room_3_crate",
                                                          .via = Via::Zoom,
                                                          .zoomAt = kCrate});
                                         }},
                                    {.items = {"crowbar"},
                                     .sound = SoundName{"openCrate"},
                                     .does = [this, lid] { tween(lid, {.alpha = 0.0}, {.time = kLidFade}); },
                                     .keepsItem = true,
                                     .sets = &Steps::cavernRoom3CrateOpen}},
                          .text = "cavernRoom3Crate",
                          .textSound = SoundName{"woodPlace2"}});
    addLink(*this, {.name = "way back", .at = {512, 650}, .size = {380, 170}, .way = {.to = "scenes.cavern_path_2"}});
}

// Does not test whether the crate is open; the step required by the crate target in room 3 guards
// the way in.
CavernRoom3Crate::CavernRoom3Crate(const SceneSetup& s) : CloseUp{s, {.parent = "scenes.cavern_room_3"}} {
    display.image(view(), "images/scenes/scene_cavern_room_3_crate.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    addPickup(*this, {.item = "wood_gear_1",
                      .picture = "images/items/item_wood_gear_1.jpg",
                      .at = {512, 420},
                      .text = "takeWoodGear",
                      .taken = &Steps::itemWoodGear1Taken});
}

}  // namespace velmorra::game
