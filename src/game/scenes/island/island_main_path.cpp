#include "game/scenes/island/island_main_path.hpp"
#include "game/kit/cues.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/stage_picture.hpp"

namespace velmorra::game {

namespace {
constexpr engine::Millis kTooltipAfter = 600;
constexpr engine::Millis kTooltipFade = 200;
constexpr engine::Millis kTooltipSlide = 1000;
}  // namespace

IslandMainPath::IslandMainPath(const SceneSetup& s) : Location{s, {.mapKey = "islandMainPath"}} {
    addClouds();
    addBirdCall();
    addStagePicture(*this, "images/scenes/scene_island_main_path.png");

    // The ruins gate from afar, at a quarter of the size the gate scene shows it.
    addFlagPicture(*this, {.picture = "images/objects/obj_island_main_path_puzzle_left_solved.jpg",
                           .at = {434, 374},
                           .shownWhen = &Steps::ruinsGatePuzzleLeftSolved});
    addFlagPicture(*this, {.picture = "images/objects/obj_island_main_path_puzzle_right_solved.jpg",
                           .at = {561, 372},
                           .shownWhen = &Steps::ruinsGatePuzzleRightSolved});
    addFlagPicture(*this, {.picture = "images/objects/obj_island_main_path_door_closed.jpg",
                           .at = {495, 354},
                           .hiddenWhen = &Steps::ruinsGateOpen});

    addBirdsFirstArrival(&Steps::islandMainPathBirdsShown);
    // Each perches somewhere in its own patch of the picture, chosen anew on every visit.
    addFlock({.flyTo = {380, -10}, .flyTime = 2000, .scale = 0.8, .endScale = engine::Vec2{0.2, 0.2}},
             {{.look = 1, .at = {656, 152}, .atMost = engine::Vec2{714, 177}, .delay = 100},
              {.look = 2, .at = {705, 200}, .atMost = engine::Vec2{790, 230}, .delay = 0}});
    addBird({.look = 3,
             .at = {830, 190},
             .facesRight = true,
             .flyTo = {1100, 100},
             .flyTime = 1000,
             .atMost = engine::Vec2{913, 220},
             .scale = 0.8,
             .endScale = engine::Vec2{0.8, 0.8},
             .delay = 200});

    tooltip_ = display.group(view());
    tooltip_->alpha = 0;
    auto box = display.roundedRect(*tooltip_, 750, 388, 360, 100, 10);
    box->fill = engine::Paint::gradient(engine::Color::grey(0.9), engine::Color::grey(0.95));
    box->stroke = {{1, 1, 1, 1}, 6};
    // The pointer beside the box's left edge, level with its upper part, towards the centre path.
    // 40 wide along the box's edge and 20 deep.
    display.polygon(*tooltip_, 560, 370, {{10, -20}, {10, 20}, {-10, 0}})->fill = engine::Paint::solid({1, 1, 1, 1});
    auto words = display.text(*tooltip_, game.texts.getLangText("touchPathContinue"), 750, 388,
                              {.font = "Georgia", .size = 22, .width = 330, .align = engine::TextStyle::Align::Centre});
    words->fill = engine::Paint::solid({0, 0, 0, 1});

    addLink(*this,
            {.name = "left path",
             .at = {80, 460},
             .size = {160, 310},
             .way = {.to = "scenes.island_main_path_2", .via = Via::SlideRight}},
            [this] { hideTooltip(); });
    // Straight ahead lies the gate, and once it stands open, the path beyond it.
    auto centrePath = addHitArea(*this, "centre path", {486, 380}, {250, 350}, [this] {
        hideTooltip();
        if (!steps.ruinsGateOpen)
            walk(*this, {.to = "scenes.ruins_gate",
                         .via = Via::Zoom,
                         .zoomAt = engine::Vec2{497, 370},
                         .scale = 4,
                         .footsteps = Footsteps::Gravel});
        else
            walk(*this, {.to = "scenes.ruins_path",
                         .via = Via::Zoom,
                         .zoomAt = engine::Vec2{480, 365},
                         .scale = 4,
                         .footsteps = Footsteps::Gravel});
    });
    markExit(*centrePath);
    addLink(*this,
            {.name = "right path",
             .at = {920, 460},
             .size = {200, 320},
             .way = {.to = "scenes.caravans", .via = Via::SlideLeft}},
            [this] { hideTooltip(); });
}

void IslandMainPath::didShow(const engine::Params&) {
    // The map button puts the callout away too, and still opens the map.
    hud.addSceneTap(*hud.btnMap, visit(), [this] { hideTooltip(); });
    if (settings.tooltipTouchPathShown) return;
    settings.tooltipTouchPathShown = true;
    game.saveSettings();
    playCues(*this, {{kTooltipAfter, [this] {
                          tween(tooltip_, {.alpha = 1.0}, {.time = kTooltipFade});
                          // Once it is in, it slides over towards the path it points at.
                          tween(tooltip_, {.x = tooltip_->x - 30},
                                {.time = kTooltipSlide, .delay = kTooltipFade, .easing = engine::Easing::InOutBack});
                      }}});
}

void IslandMainPath::hideTooltip() {
    if (tooltip_->alpha == 0) return;
    game.engine.tweens.cancelNode(*tooltip_);
    tooltip_->alpha = 0;
}

}  // namespace velmorra::game
