/*
 * Lays a hit area over a closed door's picture; its handler reads the `open` flag at each tap to
 * choose between opening the door and walking through it.
 */
#include "game/kit/opening_door.hpp"

#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"

namespace velmorra::game {

std::shared_ptr<engine::Image> addOpeningDoor(GameScene& scene, const OpeningDoor& door, engine::Group* within) {
    auto picture =
        addFlagPicture(scene, {.picture = door.picture, .at = door.pictureAt, .hiddenWhen = door.open}, within);
    GameScene* s = &scene;
    // Weak, so the handler doesn't keep the picture alive; if it is gone, only the fade is
    // skipped.
    std::weak_ptr<engine::Image> closed = picture;
    auto area = addHitArea(
        scene, door.name, door.at, door.size,
        [s, door, closed] {
            if (s->steps.*door.open) {
                walk(*s, door.way);
                return;
            }
            // Opening goes nowhere yet: the player sees the way before taking it.
            if (door.sound) s->core.playSoundFX(*door.sound, 0, door.soundFactor);
            if (auto held = closed.lock()) s->tween(held, {.alpha = 0.0}, {.time = door.fadeTime});
            // Set without waiting for the fade, so a second tap during it already walks through.
            s->steps.*door.open = true;
            s->game.saveSteps();
        },
        within);
    scene.markExit(*area);
    return picture;
}

}  // namespace velmorra::game
