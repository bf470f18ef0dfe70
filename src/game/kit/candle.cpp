/*
 * Places a scaled flame image, starts its glow on every show and cancels the tweens on that image
 * when the scene is left.
 */
#include "game/kit/candle.hpp"

namespace velmorra::game {

std::shared_ptr<engine::Image> addCandleFlame(GameScene& scene, const CandleFlame& flame, engine::Group* within) {
    auto image = scene.display.image(within ? *within : scene.view(), "images/objects_core/obj_candle_flame.png",
                                     flame.at.x, flame.at.y);
    image->setScale(flame.scale);
    GameScene* s = &scene;
    engine::Image* held = image.get();
    scene.onEveryShow([s, image] { s->core.glow(image); });
    // A plain pointer is enough here, because the show handler above shares ownership of the
    // image.
    scene.onLeave([s, held] { s->game.engine.tweens.cancelNode(*held); });
    return image;
}

}  // namespace velmorra::game
