// The halves of an item lying in two places, bound to their pictures and the satchel.

#include "game/kit/half.hpp"

#include "game/kit/flag_picture.hpp"
#include "game/puzzles/merged_halves.hpp"

namespace velmorra::game {

// The name the picture bears is settled while the scene is built, and the handler bound below
// carries out the taking when the tap comes.
std::shared_ptr<engine::Image> addHalf(GameScene& scene, const Half& half, engine::Group* within) {
    Steps& steps = scene.steps;
    std::string path = half.picture.empty() ? "images/items/item_" + half.item.str() + ".png" : half.picture;
    // With no `otherTaken` flag the other half counts as not taken, and this one bears its own
    // name.
    bool otherTaken = half.otherTaken && steps.*half.otherTaken;
    auto rule = std::make_shared<puzzles::MergedHalves>(
        puzzles::MergedHalves::Names{.half = half.item.str(), .other = half.other.str(), .merged = half.merged.str()},
        otherTaken);
    ItemName bears = otherTaken ? half.merged : half.item;
    auto image = addFlagPicture(
        scene, {.picture = path, .at = half.at, .shownWhen = half.shownWhen, .hiddenWhen = half.taken}, within);
    image->name = rule->bears();
    engine::Image* picture = image.get();
    GameScene* s = &scene;
    // `half` is copied into the handler, as the caller's reference may be gone by the time of the
    // tap.
    scene.onTap(image, [s, picture, rule, bears, half] {
        Steps& now = s->steps;
        Inventory& inventory = s->inventory;
        if (half.taken && now.*half.taken) return;
        // The other half's flag is read afresh, since it may have been set after the name was
        // chosen; what the rule wants removed leaves before this item enters.
        auto take = rule->take(half.otherTaken && now.*half.otherTaken);
        if (!take.removeFirst.empty()) inventory.removeItemFromInventory(take.removeFirst);
        s->message.showKey(bears == half.merged && !half.mergedText.empty() ? half.mergedText : half.text);
        // Taken while it still rises into view: it must not fade back in.
        s->game.engine.tweens.cancelNode(*picture);
        inventory.addItemToInventory(*picture, bears);
        // Set before the save, so the saved progress holds the taking.
        if (half.taken) now.*half.taken = true;
        s->game.saveSteps();
    });
    return image;
}

}  // namespace velmorra::game
