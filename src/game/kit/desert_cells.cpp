/*
 * Gives a desert place its buttons, its one-time arrival and its three ways out. The arrival runs
 * on show and is guarded by the cell's found flag. Each edge stores the neighbouring cell in the
 * settings and then enters the shared sand scene, so the settings, not the link, tell which cell
 * was chosen.
 */
#include "game/kit/desert_cells.hpp"

#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"

namespace velmorra::game {

namespace {
constexpr engine::Millis kFlashFade = 1000;

struct Edge {
    const char* name;
    engine::Vec2 at;
    engine::Vec2 size;
    int rows;
    int columns;
    Via via;
};
// Rows count upward and columns to the right: from row 3, column 5, the left edge leads to 3, 4
// and the bottom edge to 2, 5.
constexpr Edge kEdges[] = {
    {"left edge", {65, 390}, {130, 370}, 0, -1, Via::SlideRight},
    {"right edge", {960, 390}, {130, 370}, 0, 1, Via::SlideLeft},
    {"bottom edge", {512, 670}, {1024, 190}, -1, 0, Via::Fade},
};
}  // namespace

void showDesertButtons(GameScene& scene) {
    Hud& hud = scene.hud;
    hud.showDesertExitButton();
    hud.addSceneTap(*hud.btnMap, scene.visit(), [&hud] { hud.hideDesertExitButton(); });
}

void addSpecialCell(GameScene& scene, const SpecialCell& cell) {
    auto white = scene.display.rect(scene.view(), engine::Stage::centerX(), engine::Stage::centerY(),
                                    engine::Stage::kWidth, engine::Stage::kHeight);
    white->fill = engine::Paint::solid(engine::Color{1, 1, 1, 1});
    white->alpha = 0;
    GameScene* s = &scene;
    scene.onEveryShow([s, white, cell] {
        // Once the flag is saved, later shows neither flash nor touch the satchel.
        if (s->steps.*cell.found) return;
        s->inventory.removeItemFromInventory(cell.parchment.view());
        white->alpha = 1;
        s->tween(white, {.alpha = 0.0}, {.time = kFlashFade});
        s->core.playSoundFX("flash3", 0, 1);
        s->steps.*cell.found = true;
        s->game.saveSteps();
    });
    for (const auto& edge : kEdges) {
        const desert::Cell to{cell.cell.row + edge.rows, cell.cell.column + edge.columns};
        const Via via = edge.via;
        auto area = addHitArea(scene, edge.name, edge.at, edge.size, [s, to, via] {
            // A second tap during a change of scene must not overwrite the location already saved.
            if (s->core.changingScene()) return;
            // Written whole: however the place was reached, its neighbour is where the player steps.
            s->settings.desertLocation = {1.0 * to.row, 1.0 * to.column};
            s->game.saveSettings();
            enterPuzzle(*s, {.to = "scenes.desert_1", .via = via});
        });
        scene.markLink(*area, "scenes.desert_1");
    }
}

}  // namespace velmorra::game
