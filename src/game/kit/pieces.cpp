/*
 * Builds the interactive parts of a scene and answers the taps on them. The add methods create
 * nodes and register handlers that capture `this`, so the scene has to outlive them. Pictures that
 * depend on progress are collected in `bound_`, and `showBoundPictures` turns the flags into
 * visibility. Links end in `walk`, which plays the step and starts the scene change, while sockets
 * end in `useOn`, which checks the selected item. Handlers that change progress set their flag
 * first and save afterwards.
 */
#include <algorithm>
#include <cctype>

#include "game/kit/scene.hpp"

namespace velmorra::game {

namespace {

struct Walking {
    const char* sound;   // without the gravel's number
    double factor;
    bool numbered = false;
};

// A null `sound` means a silent way; `walk` tests for it before making a string of it.
Walking walkingSound(Footsteps footsteps) {
    switch (footsteps) {
        case Footsteps::Gravel: return {"footstepsGravel", 0.6, true};
        case Footsteps::StonePath: return {"footstepsStonePath", 0.6};
        case Footsteps::Soft: return {"footstepsSoft", 0.4};
        case Footsteps::Hard: return {"footstepsHard", 0.3};
        case Footsteps::HardLoud: return {"footstepsHard", 0.4};
        case Footsteps::None: break;
    }
    return {nullptr, 0};
}

}  // namespace

std::string camelItem(std::string_view item) {
    std::string out;
    bool upper = true;
    for (char c : item) {
        if (c == '_') {
            upper = true;
            continue;
        }
        // The cast to unsigned char comes first because `toupper` is undefined for negative
        // values.
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

std::shared_ptr<engine::RectShape> GameScene::addHitArea(std::string name, engine::Vec2 at, engine::Vec2 size,
                                                         std::function<void()> fn, engine::Group* within) {
    auto area = display.hitArea(within ? *within : view(), at.x, at.y, size.x, size.y, std::move(name));
    onTap(area, std::move(fn));
    return area;
}

std::shared_ptr<engine::RectShape> GameScene::addLink(const Link& link, std::function<void()> first,
                                                      const std::shared_ptr<engine::Group>& within) {
    // A copy, since `link` is const and the zoom point may need filling in; the handler then keeps
    // its own `way` and doesn't depend on the caller's `link`.
    Way way = link.way;
    if (!way.zoomAt) way.zoomAt = link.at;
    // The area lies in the group it zooms; held weakly, or the two would keep each other alive.
    std::weak_ptr<engine::Group> zooms = within;
    auto area = addHitArea(
        link.name, link.at, link.size,
        [this, way, first = std::move(first), zooms] {
            // A way to a place this build lacks stays shut: no sound, no music change, no fade.
            if (!core.canEnter(way.to)) return;
            // Runs only once the way is known to be open, so a tap on a shut way leaves things
            // such as a tooltip as they were.
            if (first) first();
            // `lock` gives null when no group was passed or the group is gone, and a zoom then
            // grows the view instead.
            walk(way, zooms.lock());
        },
        within.get());
    markExit(*area);
    // The node's address is only a key here: `linkTarget` compares it and never reads through it.
    linkTargets_.emplace_back(area.get(), way.to.str());
    return area;
}

bool GameScene::leadsAway(const engine::Node& area) const {
    return std::find(exits_.begin(), exits_.end(), &area) != exits_.end();
}

// An area that was not added as a link gives an empty string.
std::string GameScene::linkTarget(const engine::Node& area) const {
    for (const auto& [node, to] : linkTargets_)
        if (node == &area) return to;
    return {};
}

void GameScene::walk(const Way& way, const std::shared_ptr<engine::Group>& within) {
    // The sound goes with the step, in the same handler as the change.
    if (auto sound = walkingSound(way.footsteps); sound.sound) {
        std::string name = sound.sound;
        // A draw of 3 gives "footstepsGravel3".
        if (sound.numbered) name += std::to_string(game.engine.ports.random.range(1, 5));
        core.playSoundFXNamed(name, 0, sound.factor);
    }
    switch (way.via) {
        case Via::Fade: core.fadeToScene(way.to); break;
        case Via::SlideLeft: core.slideLeftToScene(way.to); break;
        case Via::SlideRight: core.slideRightToScene(way.to); break;
        case Via::SlideUp: core.slideUpToScene(way.to); break;
        case Via::SlideDown: core.slideDownToScene(way.to); break;
        case Via::Zoom: {
            // `addLink` always fills `zoomAt`, so the stage's centre serves only ways passed
            // straight to `walk`.
            engine::Vec2 at = way.zoomAt.value_or(engine::Vec2{engine::Stage::centerX(), engine::Stage::centerY()});
            core.zoomFadeToScene(way.to, at.x, at.y, within ? std::static_pointer_cast<engine::Node>(within) : viewPtr(),
                                 way.scale);
            break;
        }
    }
}

std::shared_ptr<engine::Image> GameScene::addFlagPicture(const FlagPicture& picture, engine::Group* within) {
    auto image = display.image(within ? *within : view(), picture.picture, picture.at.x, picture.at.y);
    // Only recorded here; the flags take effect when `showBoundPictures` runs.
    bound_.push_back({image, picture.shownWhen, picture.hiddenWhen});
    return image;
}

std::shared_ptr<engine::Image> GameScene::addPickup(const Pickup& pickup, engine::Group* within) {
    std::string path = pickup.picture.empty() ? "images/items/item_" + pickup.item.str() + ".png" : pickup.picture;
    auto image = display.image(within ? *within : view(), path, pickup.at.x, pickup.at.y);
    image->name = pickup.item.str();
    // A taken item is hidden at once; it never shows again.
    bound_.push_back({image, pickup.shownWhen, pickup.taken});
    std::string text = pickup.text.empty() ? "take" + camelItem(pickup.item.view()) : pickup.text;
    engine::Image* picture = image.get();
    onTap(image, [this, picture, item = pickup.item, text, taken = pickup.taken] {
        // The flag is read at the tap, not at creation, so a repeated tap can't add the item
        // twice.
        if (taken && steps.*taken) return;
        message.showKey(text);
        inventory.addItemToInventory(*picture, item);
        if (taken) steps.*taken = true;
        game.saveSteps();
    });
    return image;
}

std::shared_ptr<engine::RectShape> GameScene::addSocket(Socket socket, engine::Group* within) {
    // Shared ownership lets every copy of the handler use one socket after the caller's own is
    // gone.
    auto held = std::make_shared<Socket>(std::move(socket));
    return addHitArea(held->name, held->at, held->size, [this, held] { useOn(*held); }, within);
}

// The cases are tried in order: already done, nothing selected, wrong item, right item. A finished
// socket therefore answers the same whatever is selected, and without a `done` flag the first case
// never applies.
void GameScene::useOn(const Socket& socket) {
    if (socket.done && steps.*socket.done) {
        if (!socket.doneText.empty()) message.showKey(socket.doneText);
        if (socket.whenDone) socket.whenDone();
        return;
    }
    // A reference into the inventory, so it must not be relied on once the selection is cleared
    // further down.
    const std::string& selected = inventory.currentSelectedItem;
    if (selected.empty()) {
        if (!socket.text.empty()) message.showKey(socket.text);
        if (socket.textSound) core.playSoundFX(*socket.textSound, 0, socket.textSoundFactor);
        return;
    }
    if (selected != socket.item.view()) {
        message.wrongItem();
        return;
    }
    // Runs while the item is still held and selected and `done` is still unset, so the effect sees
    // the state before the use.
    if (socket.use) socket.use();
    if (!socket.keepsItem) inventory.removeItemFromInventory(socket.item.view());
    if (!socket.keepsSelection) inventory.clearSelectedItem();
    if (socket.done) steps.*socket.done = true;
    // Comes last so that the flag and the inventory changes above are already made when saving.
    game.saveSteps();
}

void GameScene::showBoundPictures() {
    for (const auto& b : bound_) {
        // Both conditions must hold: with both flags true the picture is hidden, and with neither
        // flag given it is shown.
        bool shown = (!b.shownWhen || steps.*b.shownWhen) && (!b.hiddenWhen || !(steps.*b.hiddenWhen));
        b.picture->alpha = shown ? 1 : 0;
    }
    // Run after the pictures are set, so these callbacks can change an alpha without it being
    // overwritten here.
    for (const auto& start : everyShow_) start();
}

}  // namespace velmorra::game
