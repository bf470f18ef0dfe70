// The mission's second room: the painting that slides aside along its rail from the wall clue,
// the drawer the ship's brass key opens, and the candle douser. With the drawer close-up and the
// wall clue behind the painting.

#include <tuple>

#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/kit/socket.hpp"
#include "game/scenes/seaside/mission.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;
using engine::Vec2;

constexpr double kWideRaise = -30;
// The painting's rail: where it hangs, and where a drag slides it to.
constexpr double kPaintingHome = 535;
constexpr double kPaintingMoved = 705;
constexpr double kPaintingY = 286;
constexpr Millis kSlide = 400;
constexpr double kNudge = 5;
constexpr Millis kNudgeWay = 200;
constexpr Millis kDrawerOpens = 500;
}  // namespace

// --- The room

SeasideMissionRoom2::SeasideMissionRoom2(const SceneSetup& s) : Location{s, {.mapKey = "seasideMissionRoom2"}} {
    content_ = display.group(view());
    if (game.device.isWide) content_->y = kWideRaise;
    auto& room = *content_;
    display.image(room, "images/scenes/scene_seaside_mission_room_2.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    // Behind the painting, reached only once it has slid aside.
    wallSpot_ = addLink(*this,
                        {.name = "wall",
                         .at = {536, 280},
                         .size = {120, 80},
                         .way = {.to = "scenes.seaside_mission_room_2_wall_clue",
                                 .via = Via::Zoom,
                                 .zoomAt = Vec2{533, 287},
                                 .scale = 5}},
                        {}, content_);
    painting_ =
        display.image(room, "images/objects/obj_seaside_mission_room_2_painting.png", kPaintingHome, kPaintingY);
    painting_->name = "painting";
    painting_->addTouchListener([this](const engine::TouchEvent& touch) { return touchPainting(touch); });
    drawer_ = addFlagPicture(*this,
                             {.picture = "images/objects/obj_seaside_mission_room_2_drawer.jpg",
                              .at = {475, 530},
                              .shownWhen = &Steps::seasideMissionRoom2DrawerOpen},
                             &room);
    addPickup(*this,
              {.item = "candle_douser",
               .picture = "images/items/item_douser.jpg",
               .at = {567, 422},
               .text = "takeDouser",
               .taken = &Steps::itemDouserTaken},
              &room);

    for (const auto& [name, at, size] : {std::tuple{"left cabinet", Vec2{250, 350}, Vec2{170, 260}},
                                         std::tuple{"right cabinet", Vec2{770, 420}, Vec2{160, 100}}})
        addHitArea(*this, name, at, size, [this] { message.showKey("seasideMissionRoom2Cabinet"); }, &room);
    addSocket(*this,
              {.name = "drawer",
               .at = {480, 570},
               .size = {120, 160},
               .item = "brass_key",
               .done = &Steps::seasideMissionRoom2DrawerOpen,
               .text = "seasideMissionRoom2Drawer",
               .use =
                   [this] {
                       drawer_->alpha = 0;
                       tween(drawer_, {.alpha = 1.0}, {.time = kDrawerOpens});
                       core.playSoundFX("openDrawer", 0, 0.5);
                   },
               // Open, it leads in whatever is in hand.
               .whenDone =
                   [this] {
                       walk(*this,
                            {.to = "scenes.seaside_mission_room_2_drawer",
                             .via = Via::Zoom,
                             .zoomAt = Vec2{480, 507},
                             .scale = 4},
                            content_);
                   },
               .textSound = SoundName{"locked"}},
              &room);
    addLink(*this,
            {.name = "way out",
             .at = {920, 420},
             .size = {130, 350},
             .way = {.to = "scenes.seaside_mission_room_1", .via = Via::SlideLeft}},
            {}, content_);
}

void SeasideMissionRoom2::willShow(const engine::Params&) {
    const bool moved = steps.seasideMissionRoom2PaintingMoved;
    painting_->x = moved ? kPaintingMoved : kPaintingHome;
    wallSpot_->takesTouches = moved;
}

// The painting slides along its rail at the first drag over it to the right; a mere tap only
// rocks it. It never takes the touch's focus, so it hears only what happens over it. Once moved
// it lets every touch through to the wall behind.
bool SeasideMissionRoom2::touchPainting(const engine::TouchEvent& touch) {
    if (steps.seasideMissionRoom2PaintingMoved) return false;
    using Phase = engine::TouchEvent::Phase;
    switch (touch.phase) {
        case Phase::Began: return true;
        case Phase::Moved:
            if (touch.at.x < kPaintingHome || touch.at.x > kPaintingMoved) return false;
            core.playSoundFX("slideObject1", 0, 0.8);
            tween(painting_, {.x = kPaintingMoved}, {.time = kSlide});
            wallSpot_->takesTouches = true;
            steps.seasideMissionRoom2PaintingMoved = true;
            game.saveSteps();
            return true;
        case Phase::Ended:
            if (painting_->x == kPaintingHome)
                tween(painting_, {.x = kPaintingHome + kNudge},
                      {.time = kNudgeWay, .onComplete = [this] {
                           tween(painting_, {.x = kPaintingHome}, {.time = kNudgeWay});
                       }});
            return true;
        case Phase::Cancelled: break;
    }
    return false;
}

// --- The drawer

SeasideMissionRoom2Drawer::SeasideMissionRoom2Drawer(const SceneSetup& s)
    : CloseUp{s, {.parent = "scenes.seaside_mission_room_2"}} {}

void SeasideMissionRoom2Drawer::build(const engine::Params&) {
    display.image(view(), "images/scenes/scene_seaside_mission_room_2_drawer.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    addPickup(*this, {.item = "tarot_card_2",
                      .picture = "images/items/item_tarot_card_2.jpg",
                      .at = {588, 546},
                      .text = "takeTarotCard",
                      .taken = &Steps::itemTarotCard2Taken});
    addPickup(*this, {.item = "clue_oasis_parchment",
                      .picture = "images/items/item_oasis_parchment.jpg",
                      .at = {636, 398},
                      .text = "takeParchment",
                      .taken = &Steps::itemOasisParchmentTaken});
}

// --- The wall behind the painting

SeasideMissionRoom2WallClue::SeasideMissionRoom2WallClue(const SceneSetup& s)
    : ClueView{s,
               {.parent = "scenes.seaside_mission_room_2",
                .photo = "seaside_mission_room_2_wall",
                .clueFound = &Steps::seasideMissionRoom2WallClueFound}} {}

void SeasideMissionRoom2WallClue::build(const engine::Params&) {
    display.image(view(), "images/scenes/scene_seaside_mission_room_2_wall_clue.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
}

}  // namespace velmorra::game
