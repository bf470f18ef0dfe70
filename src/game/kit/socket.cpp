/*
 * Builds an item target from a socket: up to two cases, one for the finished thing and one for its
 * item, on a box at the socket's place.
 */
#include "game/kit/socket.hpp"

namespace velmorra::game {

ItemTarget itemTarget(Socket socket) {
    std::vector<ItemCase> cases;
    if (socket.done)
        cases.push_back(
            {.when = {socket.done}, .says = std::move(socket.doneText), .does = std::move(socket.whenDone)});
    // Sets the same flag the case above tests, so using the item brings the done case into force;
    // with `done` null there is neither.
    cases.push_back({.items = {socket.item},
                     .does = std::move(socket.use),
                     .keepsItem = socket.keepsItem,
                     .keepsSelection = socket.keepsSelection,
                     .sets = socket.done});
    return {.name = std::move(socket.name),
            .area = engine::Area::box(socket.at, socket.size),
            .cases = std::move(cases),
            .text = std::move(socket.text),
            .textSound = socket.textSound,
            .textSoundFactor = socket.textSoundFactor};
}

std::shared_ptr<engine::Leaf> addSocket(GameScene& scene, Socket socket, engine::Group* within) {
    return addItemTarget(scene, itemTarget(std::move(socket)), within);
}

}  // namespace velmorra::game
