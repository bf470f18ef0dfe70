/*
 * Builds a hint from a box, a pointer and a text under one group and returns the parts a scene
 * needs to show it.
 */
#include "game/kit/pointer_tooltip.hpp"

namespace velmorra::game {

PointerTooltip addPointerTooltip(GameScene& scene, const PointerTooltipForm& form) {
    auto& display = scene.display;
    PointerTooltip tip;
    tip.group = display.group(scene.view());
    // Set on the group, so one alpha value governs all three parts.
    tip.group->alpha = 0;
    tip.box = display.roundedRect(*tip.group, form.at.x, form.at.y, 360, 100, 10);
    tip.box->fill = engine::Paint::gradient(engine::Color::grey(0.9), engine::Color::grey(0.95));
    tip.box->stroke = {{1, 1, 1, 1}, 6};
    display.polygon(*tip.group, form.pointerAt.x, form.pointerAt.y, form.pointer)->fill =
        engine::Paint::solid({1, 1, 1, 1});
    // The wrap width of 330 leaves 15 on either side within the 360 box.
    tip.text = display.text(*tip.group, scene.game.texts.getLangText(form.key), form.at.x, form.at.y,
                            {.font = scene.game.fonts.georgia, .size = 22, .width = 330,
                             .align = engine::TextStyle::Align::Centre});
    tip.text->key = form.key;
    tip.text->fill = engine::Paint::solid({0, 0, 0, 1});
    return tip;
}

}  // namespace velmorra::game
