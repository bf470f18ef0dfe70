/*
 * Carries out what a tap on a target leads to: `answerTap` reads the selected item and the flags
 * at that moment, lets `answerOf` choose, and hands a fitting case to `play`, which works through
 * its effects in a fixed order.
 */
#include "game/kit/item_target.hpp"

#include "game/kit/hit_area.hpp"

namespace velmorra::game {

namespace {

void play(GameScene& scene, const ItemCase& c) {
    // What was in hand when tapped: the effect may change the selection.
    const std::string held = scene.inventory.currentSelectedItem;
    if (!c.says.empty()) scene.message.showKey(c.says);
    if (c.sound) scene.core.playSoundFX(*c.sound, 0, c.soundFactor);
    if (c.does) c.does();
    // A case that names no items leaves the satchel and the selection alone, even when something
    // is in hand.
    const bool used = !c.items.empty();
    if (used && !c.keepsItem) scene.inventory.removeItemFromInventory(held);
    if (used && !c.keepsSelection) scene.inventory.clearSelectedItem();
    if (c.sets) scene.steps.*c.sets = true;
    // One save covers both the removed item and the flag; a case with neither items nor a flag
    // saves nothing here.
    if (used || c.sets) scene.game.saveSteps();
    if (c.then) c.then();
}

}  // namespace

void answerTap(GameScene& scene, const ItemTarget& target) {
    const ItemAnswer answer = answerOf(target.cases, scene.inventory.currentSelectedItem, scene.steps);
    switch (answer.kind) {
        case ItemAnswer::Kind::Case: play(scene, target.cases[answer.index]); break;
        case ItemAnswer::Kind::WrongItem: scene.message.wrongItem(); break;
        case ItemAnswer::Kind::Describe:
            if (!target.text.empty()) scene.message.showKey(target.text);
            if (target.textSound) scene.core.playSoundFX(*target.textSound, 0, target.textSoundFactor);
            break;
    }
}

std::shared_ptr<engine::Leaf> addItemTarget(GameScene& scene, ItemTarget target, engine::Group* within) {
    // Shared with the handler, so the cases live on after this call.
    auto held = std::make_shared<ItemTarget>(std::move(target));
    GameScene* s = &scene;
    return addHitArea(
        scene, held->name, held->area, [s, held] { answerTap(*s, *held); }, within);
}

}  // namespace velmorra::game
