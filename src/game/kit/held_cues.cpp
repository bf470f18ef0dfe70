/*
 * Wraps `playCues` between a freeze and its release; the release comes before `ended`, which may
 * therefore start another held sequence.
 */
#include "game/kit/held_cues.hpp"

namespace velmorra::game {

void playHoldingPlayer(GameScene& scene, std::vector<Cue> cues, std::function<void()> ended) {
    scene.freezeTouches(true);
    scene.hud.hide();
    GameScene* s = &scene;
    playCues(scene, std::move(cues), [s, ended = std::move(ended)] {
        s->freezeTouches(false);
        s->hud.show();
        if (ended) ended();
    });
}

}  // namespace velmorra::game
