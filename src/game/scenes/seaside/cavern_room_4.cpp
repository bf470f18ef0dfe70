// Cavern room 4, behind the balcony's dial door: a cabinet that opens to a plain tap, with the
// castle selector inside, and the earth dish.

#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/scenes/seaside/cavern_depths.hpp"

namespace velmorra::game {

namespace {
constexpr engine::Vec2 kCabinet{700, 380};
}

CavernRoom4::CavernRoom4(const SceneSetup& s) : Location{s, {.mapKey = "cavernRoom4"}} {
    display.image(view(), "images/scenes/scene_cavern_room_4.jpg", engine::Stage::centerX(), engine::Stage::centerY());
    selector_ = addPickup(*this, {.item = "castle_selector",
                                  .picture = "images/items/item_castle_selector.jpg",
                                  .at = {kCabinet.x, kCabinet.y + 10},
                                  .text = "takeCastleSelector",
                                  .taken = &Steps::itemCastleSelectorTaken,
                                  .shownWhen = &Steps::cavernRoom4CabinetOpen});
    cabinet_ = addFlagPicture(*this, {.picture = "images/objects/obj_cavern_room_4_cabinet_closed.jpg",
                                      .at = kCabinet,
                                      .hiddenWhen = &Steps::cavernRoom4CabinetOpen});
    // Off once open, so that the selector beneath takes the tap.
    cabinetArea_ = addHitArea(*this, "cabinet", kCabinet, {160, 200}, [this] { openCabinet(); });
    addPickup(*this, {.item = "earth_dish",
                      .picture = "images/items/item_earth_dish.jpg",
                      .at = {300, 470},
                      .text = "takeEarthDish",
                      .taken = &Steps::itemEarthDishTaken});
    addLink(*this, {.name = "way back", .at = {512, 630}, .size = {760, 110}, .way = {.to = "scenes.cavern_balcony"}});
}

void CavernRoom4::willShow(const engine::Params&) { cabinetArea_->takesTouches = !steps.cavernRoom4CabinetOpen; }

// No key: whatever is selected, a tap opens it.
void CavernRoom4::openCabinet() {
    cabinetArea_->takesTouches = false;
    core.playSoundFX("openCrate", 0, 0.5);
    if (!steps.itemCastleSelectorTaken) selector_->alpha = 1;
    tween(cabinet_, {.alpha = 0.0}, {.time = 400});
    steps.cavernRoom4CabinetOpen = true;
    game.saveSteps();
}

}  // namespace velmorra::game
