/*
 * Builds the caravan camp and the close-up of its well. The camp's constructor first makes one
 * group, content_, then hangs the pictures, birds and touch areas in it, so that they move and
 * scale together when a way leads on by zooming. The links lead on as they are, while the first
 * caravan's door goes through a socket that needs a key. The flag caravan1DoorOpen ties that
 * socket to the open-door picture, so an opened door is shown open on later visits. The well has
 * an empty constructor and makes its contents in build().
 */
#include "game/scenes/island/caravans.hpp"
#include "game/kit/fishing.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/link.hpp"
#include "game/kit/socket.hpp"
#include "game/kit/stage_picture.hpp"

namespace velmorra::game {

using engine::Vec2;

namespace {
constexpr engine::Millis kDoorOpens = 500;
// Wide screens show more sky: the whole camp stands lower.
constexpr double kWideDrop = 40;
}  // namespace

Caravans::Caravans(const SceneSetup& s) : Location{s, {.mapKey = "caravans"}} {
    // Sky, birds and all in one group, which the zooms into the camp grow as a whole.
    content_ = display.group(view());
    // Places inside the group are relative to it: a link at y 280 stands at 320 in the view on a
    // wide screen, and no other number here needs a wide variant.
    content_->y = game.device.isWide ? kWideDrop : 0;
    addClouds(*content_);
    addBirdCall();
    addStagePicture(*this, "images/scenes/scene_caravans.png", content_.get());
    openDoor_ = addFlagPicture(*this,
                               {.picture = "images/objects/obj_caravan_1_door_open.jpg",
                                .at = {277, 197},
                                .shownWhen = &Steps::caravan1DoorOpen},
                               content_.get());

    // Perched on new spots each time the camp is built; the one in the middle leaves first.
    addBird({.look = 3,
             .at = {30, 126},
             .facesRight = true,
             .flyTo = {170, -10},
             .flyTime = 2000,
             .atMost = Vec2{96, 162},
             .scale = 0.7,
             .endScale = Vec2{0.2, 0.2},
             .delay = 100,
             .within = content_.get()});
    // The spot is picked between .at and .atMost, here x 694 to 760 and y 180 to 183. The delays
    // 0, 100 and 200 send off this bird, then the left one, then the right one.
    addBird({.look = 2,
             .at = {694, 180},
             .flyTo = {620, -10},
             .flyTime = 2000,
             .atMost = Vec2{760, 183},
             .scale = 0.5,
             .endScale = Vec2{0.2, 0.2},
             .delay = 0,
             .within = content_.get()});
    addBird({.look = 3,
             .at = {800, 194},
             .facesRight = true,
             .flyTo = {950, -10},
             .flyTime = 2000,
             .atMost = Vec2{857, 198},
             .scale = 0.45,
             .endScale = Vec2{0.2, 0.2},
             .delay = 200,
             .within = content_.get()});

    // The call hands back the link's node, which lets the upright 200 by 460 area be tilted here.
    addLink(*this,
            {.name = "path back",
             .at = {75, 440},
             .size = {200, 460},
             .way = {.to = "scenes.island_main_path", .via = Via::SlideRight}},
            {}, content_)
        ->rotation = -15;
    // The first caravan's door opens with the pewter key and only then leads in.
    addSocket(*this,
              {.name = "caravan door",
               .at = {260, 212},
               .size = {100, 230},
               .item = "pewter_key",
               .done = &Steps::caravan1DoorOpen,
               .text = "caravan1DoorLocked",
               .use =
                   [this] {
                       // The picture is still hidden when the key is used, so it is faded in by
                       // hand; its flag covers later visits.
                       tween(openDoor_, {.alpha = 1.0}, {.time = kDoorOpens});
                       core.playSoundFX("openCrate", 0, 0.5);
                   },
               .whenDone =
                   [this] {
                       // The way in hangs on the socket and not on a link of its own, so a locked
                       // door can't be walked through. It passes content_ as the links do, for the
                       // same zoom.
                       walk(*this,
                            {.to = "scenes.caravan_1_front",
                             .via = Via::Zoom,
                             .zoomAt = Vec2{258, 215},
                             .footsteps = Footsteps::Soft},
                            content_);
                   },
               .textSound = SoundName{"woodPlace2"}},
              content_.get());
    addLink(
        *this,
        {.name = "second caravan",
         .at = {660, 280},
         .size = {100, 210},
         .way = {.to = "scenes.caravan_2", .via = Via::Zoom, .zoomAt = Vec2{680, 257}, .footsteps = Footsteps::Soft}},
        {}, content_);
    // This area ends where the second caravan's begins: 530 + 80 and 660 - 50 both give x 610.
    // Widening either one makes them overlap.
    addLink(
        *this,
        {.name = "forest",
         .at = {530, 316},
         .size = {160, 230},
         .way = {.to = "scenes.forest_1", .via = Via::Zoom, .zoomAt = Vec2{548, 264}, .footsteps = Footsteps::Gravel}},
        {}, content_);
    addLink(*this,
            {.name = "well",
             .at = {750, 510},
             .size = {280, 120},
             .way = {.to = "scenes.caravans_well", .via = Via::Zoom, .zoomAt = Vec2{750, 467}}},
            {}, content_);
    // Spans x 105 to 195 and so reaches into the tilted area of the path back; check both when
    // moving either.
    addLink(*this,
            {.name = "wheel",
             .at = {150, 370},
             .size = {90, 100},
             .way = {.to = "scenes.caravan_1_wheel", .via = Via::Zoom, .zoomAt = Vec2{167, 375}}},
            {}, content_);
    addLink(*this,
            {.name = "switch",
             .at = {830, 305},
             .size = {120, 80},
             .way = {.to = "scenes.caravan_2_switch", .via = Via::Zoom, .zoomAt = Vec2{841, 296}}},
            {}, content_);
}

CaravansWell::CaravansWell(const SceneSetup& s) : CloseUp{s, {.parent = "scenes.caravans"}} {}

// The ripples, the cube and its glint are placed by hand to match this picture. The cube at (680,
// 382) has to stay inside the water area, which spans x 356 to 876 and y 250 to 700.
void CaravansWell::build(const engine::Params&) {
    addStagePicture(*this, "images/scenes/scene_caravans_well.jpg");
    addFishingWater(*this, {.cube = 1,
                            .ripples = "images/objects/obj_caravans_well_water_",
                            .ripplesAt = {620, 480},
                            .waterAt = {616, 475},
                            .waterSize = {520, 450},
                            .cubeAt = {680, 382},
                            .glintAt = {696, 376}});
}

}  // namespace velmorra::game
