/*
 * Puts a takeable item in the scene and moves it into the inventory on a tap. The picture is made
 * and bound to its flags by `addFlagPicture`, then one `take` handler goes either to a separate
 * hit area or to the picture itself. The handler reads the flags through the scene when tapped.
 */
#include "game/kit/pickup.hpp"

#include <cctype>

#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"

namespace velmorra::game {

std::string camelItem(std::string_view item) {
    std::string out;
    bool upper = true;
    for (char c : item) {
        if (c == '_') {
            upper = true;
            continue;
        }
        // A digit comes through `toupper` unchanged but still uses up `upper`. The inner cast is
        // needed because `toupper` is undefined for negative char values.
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

std::shared_ptr<engine::Image> addFlagPicture(GameScene& scene, const FlagPicture& picture, engine::Group* within) {
    auto image = scene.display.image(within ? *within : scene.view(), picture.picture, picture.at.x, picture.at.y);
    scene.bindToFlags(image, picture.shownWhen, picture.hiddenWhen);
    return image;
}

std::shared_ptr<engine::Image> addPickup(GameScene& scene, const Pickup& pickup, engine::Group* within) {
    std::string path = pickup.picture.empty() ? "images/items/item_" + pickup.item.str() + ".png" : pickup.picture;
    // A taken item is hidden at once; it never shows again.
    auto image = addFlagPicture(
        scene, {.picture = path, .at = pickup.at, .shownWhen = pickup.shownWhen, .hiddenWhen = pickup.taken}, within);
    image->name = pickup.item.str();
    std::string text = pickup.text.empty() ? "take" + camelItem(pickup.item.view()) : pickup.text;
    engine::Image* picture = image.get();
    GameScene* s = &scene;
    auto take = [s, picture, item = pickup.item, text, taken = pickup.taken, reachable = pickup.reachable] {
        // A separate area still gets taps after the taking; this keeps the item from being added
        // twice.
        if (taken && s->steps.*taken) return;
        // Refused before anything changes, so a later tap can still take the item.
        if (reachable && !reachable()) return;
        s->message.showKey(text);
        s->inventory.addItemToInventory(*picture, item);
        if (taken) s->steps.*taken = true;
        s->game.saveSteps();
    };
    if (pickup.area)
        addHitArea(scene, pickup.item.str(), *pickup.area, std::move(take), within);
    else
        scene.onTap(image, std::move(take));
    return image;
}

}  // namespace velmorra::game
