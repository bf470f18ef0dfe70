#include "game/kit/socket.hpp"

#include "game/kit/hit_area.hpp"

namespace velmorra::game {

std::shared_ptr<engine::RectShape> addSocket(GameScene& scene, Socket socket, engine::Group* within) {
    auto held = std::make_shared<Socket>(std::move(socket));
    GameScene* s = &scene;
    return addHitArea(
        scene, held->name, held->at, held->size, [s, held] { useOn(*s, *held); }, within);
}

void useOn(GameScene& scene, const Socket& socket) {
    Steps& steps = scene.steps;
    Message& message = scene.message;
    Inventory& inventory = scene.inventory;
    if (socket.done && steps.*socket.done) {
        if (!socket.doneText.empty()) message.showKey(socket.doneText);
        if (socket.whenDone) socket.whenDone();
        return;
    }
    const std::string& selected = inventory.currentSelectedItem;
    if (selected.empty()) {
        if (!socket.text.empty()) message.showKey(socket.text);
        if (socket.textSound) scene.core.playSoundFX(*socket.textSound, 0, socket.textSoundFactor);
        return;
    }
    if (selected != socket.item.view()) {
        message.wrongItem();
        return;
    }
    if (socket.use) socket.use();
    if (!socket.keepsItem) inventory.removeItemFromInventory(socket.item.view());
    if (!socket.keepsSelection) inventory.clearSelectedItem();
    if (socket.done) steps.*socket.done = true;
    scene.game.saveSteps();
}

}  // namespace velmorra::game
