/*
 * The stall inside the stable, where the pitchfork shifts the hay, the crowbar forces the door
 * behind it and the pewter tablet comes into view. A single touch area serves hay and door, and
 * two saved flags decide what it answers; the stable's own view reads the same flags for its
 * picture of the stall. The overlays follow those flags when the place is built, and the area's
 * actions fade them in during the visit.
 */
#include <tuple>

#include "game/kit/flag_picture.hpp"
#include "game/kit/item_target.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/scenes/seaside/shore.hpp"

namespace velmorra::game {

namespace {
constexpr engine::Millis kFade = 500;
// The hay's rustle follows the pitchfork's swish.
constexpr engine::Millis kRustle = 100;
}  // namespace

// The touch cases below depend on their order. The pitchfork sets the hay flag, which the
// crowbar's case requires before it sets the door flag. The hay flag stays set afterwards, so the
// case for the opened door comes first and does nothing; otherwise the crowbar would force the
// door again.
SeasideStableStall::SeasideStableStall(const SceneSetup& s) : Location{s, {.mapKey = "seasideStableStall"}} {
    display.image(view(), "images/scenes/scene_seaside_stable_stall.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    hay_ = addFlagPicture(*this, {.picture = "images/objects/obj_seaside_stable_stall_hay_moved.jpg",
                                  .at = {446, 416},
                                  .shownWhen = &Steps::seasideStableStallHayMoved});
    door_ = addFlagPicture(*this, {.picture = "images/objects/obj_seaside_stable_stall_door_open.jpg",
                                   .at = {634, 378},
                                   .shownWhen = &Steps::seasideStableStallDoorOpened});
    // The hay first, then the door behind it; the crowbar stays in the satchel.
    addItemTarget(*this, {.name = "hay and door",
                          .area = engine::Area::box({630, 430}, {360, 280}),
                          .cases = {{.when = {&Steps::seasideStableStallDoorOpened}},
                                    {.items = {"crowbar"},
                                     .when = {&Steps::seasideStableStallHayMoved},
                                     .sound = SoundName{"openCrate"},
                                     .does =
                                         [this] {
                                             tween(door_, {.alpha = 1.0}, {.time = kFade});
                                             // A tablet already taken must not fade back into
                                             // view. tablet_ is assigned further down, after this
                                             // action is defined, but is read only when the touch
                                             // comes.
                                             if (!steps.itemSeasideMissionAltarTabletTaken)
                                                 tween(tablet_, {.alpha = 1.0}, {.time = kFade});
                                         },
                                     .keepsItem = true,
                                     .sets = &Steps::seasideStableStallDoorOpened},
                                    {.when = {&Steps::seasideStableStallHayMoved},
                                     .emptyHanded = true,
                                     .says = "seasideStableStallDoor",
                                     .sound = SoundName{"woodPlace2"}},
                                    {.items = {"pitchfork"},
                                     .unless = {&Steps::seasideStableStallHayMoved},
                                     .sound = SoundName{"airPump2"},
                                     .soundFactor = 0.3,
                                     .does =
                                         [this] {
                                             tween(hay_, {.alpha = 1.0}, {.time = kFade});
                                             after(kRustle, [this] { core.playSoundFX("clothShort", 0, 0.5); });
                                         },
                                     .sets = &Steps::seasideStableStallHayMoved}},
                          .text = "seasideStableStallHay"});
    // Added after the hay and door area, so it lies in front: its spot at 634, 378 is inside that
    // area, which spans x 450 to 810 and y 290 to 570.
    tablet_ = addPickup(*this, {.item = "clue_seaside_mission_altar_tablet",
                                .picture = "images/items/item_seaside_mission_altar_tablet.jpg",
                                .at = {634, 378},
                                .text = "takePewterTablet",
                                .taken = &Steps::itemSeasideMissionAltarTabletTaken,
                                .shownWhen = &Steps::seasideStableStallDoorOpened});
    // The side strips reach down to y 580 and the bottom one starts at 575, so they overlap
    // slightly; all three lead to the stable, so it makes no difference which answers. The hay and
    // door area ends at 570, just above the bottom strip.
    for (auto [name, at, size] : {std::tuple{"left way back", engine::Vec2{65, 360}, engine::Vec2{130, 440}},
                                  std::tuple{"right way back", engine::Vec2{955, 360}, engine::Vec2{130, 440}},
                                  std::tuple{"way back", engine::Vec2{512, 670}, engine::Vec2{1024, 190}}})
        addLink(*this, {.name = name, .at = at, .size = size, .way = {.to = "scenes.seaside_stable"}});
}

}  // namespace velmorra::game
