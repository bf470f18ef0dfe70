/*
 * Builds the yard in the constructor as one group of layered pictures, birds and tap areas.
 * Progress lives in the Steps flags: pictures are shown or hidden by them and the digging spot
 * chooses its case by them, so a later visit finds the yard as it was left. Shovel taps set the
 * three hole flags in turn, after which the crowbar sets the hole door's flag and uncovers the
 * tablet. The tap callbacks read holes_, holeDoor_ and tablet_ through this when they run, so a
 * member may be filled after the callback that uses it is made.
 */
#include <tuple>

#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/item_target.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/scenes/seaside/shore.hpp"

namespace velmorra::game {

using engine::Vec2;

namespace {
// In milliseconds; one length for the holes, the hole's door and the tablet, so the door and the
// tablet beneath it come up together.
constexpr engine::Millis kFade = 500;
// The whole yard stands this much higher on wide screens.
constexpr double kWideRaise = 50;
}  // namespace

SeasideStableYard::SeasideStableYard(const SceneSetup& s) : Location{s, {.mapKey = "seasideStableYard"}} {
    // Pictures, birds and tap areas all go into this group, so that a single shift moves them
    // together and a tap area can't drift off its picture.
    auto content = display.group(view());
    // On a wide screen the door at y 384 thus stands at 334 in the view, while the coordinates
    // below stay those of the unshifted picture.
    if (game.device.isWide) content->y = -kWideRaise;
    auto* in = content.get();
    display.image(*in, "images/scenes/scene_seaside_stable_yard.jpg", engine::Stage::centerX(), engine::Stage::centerY());
    // The closed door is a picture laid over the background, so opening it means no more than
    // leaving this picture out.
    addFlagPicture(*this,
                   {.picture = "images/objects/obj_seaside_stable_yard_door.jpg",
                    .at = {277, 384},
                    .hiddenWhen = &Steps::seasideStableYardDoorOpen},
                   in);
    // Index i ties three things together: holes_[0] shows picture hole_1 under the flag Hole1, and
    // so on up to index 2. The digs below use the same index, so the order here must stay that of
    // the digging.
    const std::array<StepFlag, 3> dug{&Steps::seasideStableYardHole1, &Steps::seasideStableYardHole2,
                                      &Steps::seasideStableYardHole3};
    // Each deeper hole lies over the one before.
    for (std::size_t i = 0; i < holes_.size(); ++i)
        holes_[i] = addFlagPicture(
            *this,
            {.picture = "images/objects/obj_seaside_stable_yard_hole_" + std::to_string(i + 1) + ".jpg",
             .at = {644, 503},
             .shownWhen = dug[i]},
            in);
    // Stands at the same point as the holes and is added after them, so that the open door covers
    // the deepest hole.
    holeDoor_ = addFlagPicture(*this,
                               {.picture = "images/objects/obj_seaside_stable_yard_hole_door_open.jpg",
                                .at = {644, 503},
                                .shownWhen = &Steps::seasideStableYardHoleDoorOpen},
                               in);

    // Each perches somewhere in its own patch of the picture, chosen anew on every visit.
    addBird({.look = 1,
             .at = {540, 140},
             .flyTo = {380, -10},
             .flyTime = 2000,
             .atMost = Vec2{730, 190},
             .scale = 0.9,
             .endScale = Vec2{0.2, 0.2},
             .delay = 100,
             .within = in});
    // Its perch lies between x 650 and 790 and between y 230 and 290. Like the first bird it
    // leaves over the top edge, at y -10, and shrinks from 0.9 to 0.2 as if flying far off.
    addBird({.look = 2,
             .at = {650, 230},
             .flyTo = {380, -10},
             .flyTime = 2000,
             .atMost = Vec2{790, 290},
             .scale = 0.9,
             .endScale = Vec2{0.2, 0.2},
             .delay = 0,
             .within = in});
    // This one leaves sideways past the right edge, at x 1100, in half the time of the others, and
    // hardly shrinks, from 0.9 to 0.8, so it seems to pass close by.
    addBird({.look = 3,
             .at = {840, 150},
             .facesRight = true,
             .flyTo = {1100, 100},
             .flyTime = 1000,
             .atMost = Vec2{970, 280},
             .scale = 0.9,
             .endScale = Vec2{0.8, 0.8},
             .delay = 200,
             .within = in});

    // Opened from the stable's side only; after that it leads back in.
    markExit(*addHitArea(
        *this, "yard door", {270, 380}, {140, 280},
        [this] {
            // Read at the moment of the tap. The flag is never set here, so from this side a shut
            // door can only answer with its sound and message.
            if (steps.seasideStableYardDoorOpen) {
                walk(*this, {.to = "scenes.seaside_stable", .via = Via::SlideRight});
                return;
            }
            core.playSoundFX("woodPlace2", 0, 0.5);
            message.showKey("seasideStableYardDoor");
        },
        in));
    // Three digs with the shovel, each deeper than the last, then the crowbar on the door at the
    // bottom. Until the third dig the spot answers nothing but the shovel: the parchment is the lead.
    auto dig = [this](std::size_t hole) {
        // Gives back a callback with its own copy of the hole's index; dig(1) plays nothing yet,
        // it only makes the action that its case runs later.
        return [this, hole] {
            tween(holes_[hole], {.alpha = 1.0}, {.time = kFade});
            core.playSoundFX("digging2", 0, 0.5);
        };
    };
    // Takes dig by value because the tap comes after the constructor has returned, when a
    // reference to the local would dangle.
    std::function<void()> lastDig = [this, dig] {
        // The second pair of brackets matters: dig(2) alone would make the action and drop it
        // without fading the hole in.
        dig(2)();
        inventory.removeItemFromInventory("clue_seaside_stable_yard_parchment");
    };
    // The order of the cases counts, furthest stage first. With Hole1 and Hole2 both set, a shovel
    // fits the cases for the third, second and first dig alike, so the third has to stand on top.
    // The opened door comes before them all with a case that does nothing, and the third dig is
    // the one shovel case without keepsItem.
    addItemTarget(*this,
                  {.name = "digging spot",
                   .area = engine::Area::box({750, 520}, {260, 130}),
                   .cases = {{.when = {&Steps::seasideStableYardHole3, &Steps::seasideStableYardHoleDoorOpen}},
                             {.items = {"crowbar"},
                              .when = {&Steps::seasideStableYardHole3},
                              .sound = SoundName{"openCrate"},
                              .does =
                                  [this] {
                                      tween(holeDoor_, {.alpha = 1.0}, {.time = kFade});
                                      // A tablet that is already in the player's possession must
                                      // not fade back into the hole.
                                      if (!steps.itemCavernBalconyRoom4DoorTabletTaken)
                                          tween(tablet_, {.alpha = 1.0}, {.time = kFade});
                                  },
                              .keepsItem = true,
                              .sets = &Steps::seasideStableYardHoleDoorOpen},
                             {.when = {&Steps::seasideStableYardHole3},
                              .emptyHanded = true,
                              .says = "seasideStableYardHoleDoor",
                              .sound = SoundName{"woodPlace2"}},
                             {.items = {"shovel"},
                              .when = {&Steps::seasideStableYardHole2},
                              .unless = {&Steps::seasideStableYardHole3},
                              .does = lastDig,
                              .sets = &Steps::seasideStableYardHole3},
                             {.items = {"shovel"},
                              .when = {&Steps::seasideStableYardHole1},
                              .unless = {&Steps::seasideStableYardHole3},
                              .does = dig(1),
                              .keepsItem = true,
                              .sets = &Steps::seasideStableYardHole2},
                             {.items = {"shovel"},
                              .unless = {&Steps::seasideStableYardHole3},
                              .does = dig(0),
                              .keepsItem = true,
                              .sets = &Steps::seasideStableYardHole1},
                             // Anything else before the third dig, or nothing in hand: nothing at all.
                             {.unless = {&Steps::seasideStableYardHole3}}}},
                  in);
    // Added last of the pictures, so that it lies over the holes and the open door. Its shownWhen
    // covers later visits; on the visit that opens the door the crowbar's case fades it in.
    tablet_ = addPickup(*this,
                        {.item = "clue_cavern_balcony_room_4_door_tablet",
                         .picture = "images/items/item_cavern_balcony_room_4_door_tablet.jpg",
                         .at = {742, 508},
                         .text = "takeBrassTablet",
                         .taken = &Steps::itemCavernBalconyRoom4DoorTabletTaken,
                         .shownWhen = &Steps::seasideStableYardHoleDoorOpen},
                        in);
    // The positions are centres: the side strips run from y 150 to 590, and the bottom one takes
    // over at 590 across the full width of 1024, so they meet without overlapping.
    for (auto [name, at, size] : {std::tuple{"left way out", Vec2{65, 370}, Vec2{130, 440}},
                                  std::tuple{"right way out", Vec2{955, 370}, Vec2{130, 440}},
                                  std::tuple{"way out", Vec2{512, 680}, Vec2{1024, 180}}})
        addLink(*this,
                {.name = name,
                 .at = at,
                 .size = size,
                 .way = {.to = "scenes.seaside_stable_outside", .footsteps = Footsteps::Gravel}},
                {}, content);
}

}  // namespace velmorra::game
