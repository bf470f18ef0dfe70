/*
 * Lays out the ruins path, which leads to the altar, the forecourt, the main path and a column,
 * and the column's close-up, where the pewter key can be picked up.
 */
#include "game/scenes/island/ruins_path.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/kit/stage_picture.hpp"

namespace velmorra::game {

RuinsPath::RuinsPath(const SceneSetup& s) : Location{s, {.mapKey = "ruinsPath"}} {
    // Clouds go in first so that the scene picture, added next, lies in front of them.
    addClouds();
    addStagePicture(*this, "images/scenes/scene_ruins_path.png");

    // The view slides against the side tapped: right for this link at the left edge, left for the
    // forecourt at the right edge.
    addLink(*this, {.name = "to the altar",
                    .at = {100, 360},
                    .size = {180, 280},
                    .way = {.to = "scenes.ruins_altar", .via = Via::SlideRight}});
    addLink(*this, {.name = "to the forecourt",
                    .at = {920, 360},
                    .size = {180, 280},
                    .way = {.to = "scenes.ruins_temple_outside", .via = Via::SlideLeft}});
    // Leads straight to the island's main path, not back through the gate scene.
    addLink(*this, {.name = "way back",
                    .at = {660, 660},
                    .size = {480, 200},
                    .way = {.to = "scenes.island_main_path", .footsteps = Footsteps::Gravel}});
    addLink(
        *this,
        {.name = "column",
         .at = {560, 390},
         .size = {180, 110},
         .way = {.to = "scenes.ruins_path_column", .via = Via::Zoom, .zoomAt = engine::Vec2{523, 380}, .scale = 5}});
}

RuinsPathColumn::RuinsPathColumn(const SceneSetup& s) : CloseUp{s, {.parent = "scenes.ruins_path"}} {
    addStagePicture(*this, "images/scenes/scene_ruins_path_column.jpg");
    addPickup(*this, {.item = "pewter_key",
                      .picture = "images/items/item_pewter_key.jpg",
                      .at = {525, 426},
                      .text = "takePewterKey",
                      .taken = &Steps::itemPewterKeyTaken});
}

}  // namespace velmorra::game
