// The mission's altar room: the inner door to the second room and the altar, whose candles burn
// here as they were left in the altar close-up. The statue sinks only there; here it is gone once
// the altar is solved, and the oars it hid lie until they are taken in the close-up.

#include <array>

#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/opening_door.hpp"
#include "game/scenes/seaside/mission.hpp"

namespace velmorra::game {

namespace {
constexpr double kFlameScale = 0.4;
// Candles 1 to 7 from the left; the outer two stand lower.
constexpr std::array<engine::Vec2, 7> kFlames{
    {{374, 382}, {432, 369}, {471, 369}, {510, 369}, {547, 369}, {584, 369}, {641, 378}}};
}  // namespace

SeasideMissionRoom1::SeasideMissionRoom1(const SceneSetup& s) : Location{s, {.mapKey = "seasideMissionRoom1"}} {
    display.image(view(), "images/scenes/scene_seaside_mission_room_1.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    addOpeningDoor(*this, {.name = "inner door",
                           .at = {170, 420},
                           .size = {130, 230},
                           .picture = "images/objects/obj_seaside_mission_room_1_door.jpg",
                           .pictureAt = {174, 408},
                           .open = &Steps::seasideMissionRoom1DoorOpen,
                           .sound = SoundName{"doorOpen"},
                           .way = {.to = "scenes.seaside_mission_room_2", .via = Via::SlideRight}});
    // The oars lie under the statue, seen only once it has gone.
    addFlagPicture(*this, {.picture = "images/objects/obj_seaside_mission_room_1_oars.jpg",
                           .at = {510, 336},
                           .hiddenWhen = &Steps::itemOarsTaken});
    addFlagPicture(*this, {.picture = "images/objects/obj_seaside_mission_room_1_statue.jpg",
                           .at = {511, 326},
                           .hiddenWhen = &Steps::seasideMissionAltarPuzzleSolved});
    for (std::size_t i = 0; i < flames_.size(); ++i) {
        flames_[i] = display.image(view(), "images/objects_core/obj_candle_flame.png", kFlames[i].x, kFlames[i].y);
        flames_[i]->setScale(kFlameScale);
    }
    // Open at any time, also once solved: the oars are taken there.
    addHitArea(*this, "altar", {512, 390}, {390, 300}, [this] {
        enterPuzzle(*this, {.to = "scenes.seaside_mission_altar_puzzle",
                            .via = Via::Zoom,
                            .zoomAt = engine::Vec2{512, 382},
                            .scale = 4});
    });
    addLink(*this, {.name = "way out",
                    .at = {512, 665},
                    .size = {1024, 190},
                    .way = {.to = "scenes.seaside_mission_outside"}});
}

void SeasideMissionRoom1::willShow(const engine::Params&) { flickerBurning(*this, flames_); }

void flickerBurning(GameScene& scene, const std::array<std::shared_ptr<engine::Image>, 7>& flames) {
    const auto& burning = scene.settings.puzzleSeasideMissionAltarFlames;
    for (std::size_t i = 0; i < flames.size(); ++i) {
        flames[i]->alpha = 0;
        if (i < burning.size() && burning[i] == 1) scene.core.glow(flames[i]);
    }
    // The flicker is the effects', not the visit's; the flames go with the view.
    scene.onLeave([&scene, flames] {
        for (const auto& flame : flames) scene.game.engine.tweens.cancelNode(*flame);
    });
}

}  // namespace velmorra::game
