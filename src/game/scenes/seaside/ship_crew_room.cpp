// The crew room behind the hall's left door: the beds, the lantern, the jacket with a tarot card
// in its pocket, and the cabinet whose lever opens the hall's centre door from here.

#include "game/kit/cut_scene.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/item_target.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/scenes/seaside/ship.hpp"

namespace velmorra::game {

namespace {
constexpr double kWideDrop = 40;
// The lever swings by 40 in all, from 10 through level to -30, about the anchor set on its
// picture.
constexpr double kLeverAtRest = 10;
constexpr double kLeverPulled = -30;
constexpr engine::Millis kLeverTime = 500;
// Must stay longer than kLeverTime: the swing ends at 500 and the scene is left at 600, so the
// player sees the lever come to rest.
constexpr engine::Millis kToTheHall = 600;
}  // namespace

ShipCrewRoom::ShipCrewRoom(const SceneSetup& s) : Location{s, {.mapKey = "shipCrewRoom"}} {
    content_ = display.group(view());
    // Shifts the room as a whole, tap areas included, since everything below is added to this
    // group.
    if (game.device.isWide) content_->y = kWideDrop;
    auto& room = *content_;
    display.image(room, "images/scenes/scene_ship_crew_room.jpg", engine::Stage::centerX(), engine::Stage::centerY());
    // The lifted pocket as seen from across the room; its flag is set in the jacket's close-up
    // below.
    addFlagPicture(*this,
                   {.picture = "images/objects/obj_ship_crew_room_pocket.jpg",
                    .at = {443, 328},
                    .shownWhen = &Steps::shipCrewRoomPocketLifted},
                   &room);
    // Three layers in a fixed order: the lever, the front piece that hides its root, and then the
    // closed cabinet over both. Adding the cabinet any earlier would leave the lever showing
    // through a shut door.
    lever_ = display.image(room, "images/objects/obj_ship_crew_room_lever.png", 730, 379);
    // The turning point lies near the right end of the picture, at nine tenths of its width, so it
    // is the left end that swings. The position 730, 379 is that of this point, and changing the
    // anchor would move the lever as well.
    lever_->anchorX = 0.9;
    lever_->anchorY = 0.3;
    lever_->rotation = kLeverAtRest;
    display.image(room, "images/objects/obj_ship_crew_room_lever_front.png", 736, 367);
    // Kept so that the copper key's case can fade it out at once, the flag serving for later
    // visits.
    closedCabinet_ = addFlagPicture(*this,
                                    {.picture = "images/objects/obj_ship_crew_room_cabinet_closed.jpg",
                                     .at = {701, 354},
                                     .hiddenWhen = &Steps::shipCrewRoomCabinetOpen},
                                    &room);
    addPickup(*this,
              {.item = "lantern",
               .picture = "images/items/item_lantern.jpg",
               .at = {460, 134},
               .text = "takeLantern",
               .taken = &Steps::itemLanternTaken},
              &room);

    addHitArea(
        *this, "beds", {150, 370}, {300, 650}, [this] { message.showKey("shipCrewRoomBeds"); }, &room);
    addLink(*this,
            {.name = "way out",
             .at = {930, 370},
             .size = {190, 550},
             .way = {.to = "scenes.ship_hall", .via = Via::SlideLeft}},
            {}, content_);
    // Pulled once for good; once the cabinet is open the lever is pulled whatever is in hand.
    addItemTarget(*this,
                  {.name = "cabinet",
                   .area = engine::Area::box({700, 340}, {130, 300}),
                   .cases = {{.when = {&Steps::shipCrewRoomLeverMoved}},
                             {.when = {&Steps::shipCrewRoomCabinetOpen}, .does = [this] { pullLever(); }},
                             {.items = {"copper_key"},
                              .sound = SoundName{"metalDoorOpen"},
                              .does = [this] { tween(closedCabinet_, {.alpha = 0.0}, {.time = 500}); },
                              .sets = &Steps::shipCrewRoomCabinetOpen}},
                   .text = "caravan1DoorLocked",
                   .textSound = SoundName{"placeObject5"}},
                  &room);
    // The tap area is centred on the jacket, at 470, 324, while the zoom aims a little lower and
    // to the right, at 483, 356.
    addLink(
        *this,
        {.name = "jacket",
         .at = {470, 324},
         .size = {180, 200},
         .way = {.to = "scenes.ship_crew_room_jacket", .via = Via::Zoom, .zoomAt = engine::Vec2{483, 356}, .scale = 4}},
        {}, content_);
}

// The constructor sets the lever at rest whatever the flags say, so a lever already pulled is put
// in its place here, without a tween, before the room is seen.
void ShipCrewRoom::willShow(const engine::Params&) {
    if (steps.shipCrewRoomLeverMoved) lever_->rotation = kLeverPulled;
}

// The lever is pulled and the player is taken into the hall to see the centre door give; the hall
// brings the player back.
void ShipCrewRoom::pullLever() {
    hud.hide();
    // The flag is set at the start, not after the swing. From then on the cabinet's first case,
    // which does nothing, takes any further tap, so the lever can't be pulled twice in the 600
    // before the hall appears.
    playCutSceneStep(*this, {.setsAtStart = {&Steps::shipCrewRoomLeverMoved},
                             .cues = {{0, [this] { tween(lever_, {.rotation = kLeverPulled}, {.time = kLeverTime}); },
                                       [](Game& g) { g.core.playSoundFX("metalHandle2", 0, 0.5); }}},
                             .leadsTo = SceneName{"scenes.ship_hall"},
                             .leadsAt = kToTheHall});
}

// --- The jacket

ShipCrewRoomJacket::ShipCrewRoomJacket(const SceneSetup& s) : CloseUp{s, {.parent = "scenes.ship_crew_room"}} {
    display.image(view(), "images/scenes/scene_ship_crew_room_jacket.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    // Has to be added before the flap, which then covers it; the card's shownWhen keeps it hidden
    // until the pocket has been lifted.
    card_ = addPickup(*this, {.item = "tarot_card_4",
                              .picture = "images/items/item_tarot_card_4.jpg",
                              .at = {236, 263},
                              .text = "takeTarotCard",
                              .taken = &Steps::itemTarotCard4Taken,
                              .shownWhen = &Steps::shipCrewRoomPocketLifted});
    flap_ = addFlagPicture(*this, {.picture = "images/objects/obj_ship_crew_room_jacket_pocket.jpg",
                                   .at = {272, 270},
                                   .hiddenWhen = &Steps::shipCrewRoomPocketLifted});
    flap_->name = "pocket flap";
    onTap(flap_, [this] {
        // The flap is still there while it fades, so a second tap can reach it; without this line
        // the sound and the fade would start again.
        if (steps.shipCrewRoomPocketLifted) return;
        core.playSoundFX("clothShort", 0, 1);
        // Set at once and not faded, since the flap above still hides the card and uncovers it by
        // its own fade.
        card_->alpha = 1;
        tween(flap_, {.alpha = 0.0}, {.time = 400});
        // Set and saved while the flap is still fading, so a player who leaves within those 400
        // milliseconds finds the pocket lifted on return.
        steps.shipCrewRoomPocketLifted = true;
        game.saveSteps();
    });
}

}  // namespace velmorra::game
