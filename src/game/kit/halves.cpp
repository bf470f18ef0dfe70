// The halves of an item lying in two places, bound to their pictures and the satchel.

#include "game/kit/scene.hpp"
#include "game/puzzles/merged_halves.hpp"

namespace velmorra::game {

std::shared_ptr<engine::Image> GameScene::addHalf(const Half& half, engine::Group* within) {
    std::string path = half.picture.empty() ? "images/items/item_" + half.item.str() + ".png" : half.picture;
    bool otherTaken = half.otherTaken && steps.*half.otherTaken;
    auto rule = std::make_shared<puzzles::MergedHalves>(
        puzzles::MergedHalves::Names{.half = half.item.str(), .other = half.other.str(), .merged = half.merged.str()},
        otherTaken);
    ItemName bears = otherTaken ? half.merged : half.item;
    auto image = addFlagPicture({.picture = path, .at = half.at, .shownWhen = half.shownWhen, .hiddenWhen = half.taken},
                                within);
    image->name = rule->bears();
    engine::Image* picture = image.get();
    onTap(image, [this, picture, rule, bears, half] {
        if (half.taken && steps.*half.taken) return;
        auto take = rule->take(half.otherTaken && steps.*half.otherTaken);
        if (!take.removeFirst.empty()) inventory.removeItemFromInventory(take.removeFirst);
        message.showKey(bears == half.merged && !half.mergedText.empty() ? half.mergedText : half.text);
        // Taken while it still rises into view: it must not fade back in.
        game.engine.tweens.cancelNode(*picture);
        inventory.addItemToInventory(*picture, bears);
        if (half.taken) steps.*half.taken = true;
        game.saveSteps();
    });
    return image;
}

}  // namespace velmorra::game
