#include "game/kit/reveal.hpp"

namespace velmorra::game {

bool playReveal(GameScene& scene, Reveal reveal) {
    if (!reveal.solved || scene.steps.*reveal.revealed) return false;
    scene.steps.*reveal.revealed = true;
    scene.game.saveSteps();
    GameScene* s = &scene;
    auto over = std::make_shared<bool>(false);
    auto popupsBack = [s, over] {
        *over = true;
        s->game.globals.preventPopups = false;
    };
    // Left before the overlays came back: they must not stay held back for the rest of the run.
    scene.onLeave([s, over] {
        if (!*over) s->game.globals.preventPopups = false;
    });
    auto play = [s, popupsBack, cues = std::move(reveal.cues), atStart = reveal.popupsAtStart]() mutable {
        if (atStart) popupsBack();
        playCues(*s, std::move(cues), atStart ? std::function<void()>{} : std::function<void()>{popupsBack});
    };
    if (reveal.pause == 0)
        play();
    else
        scene.after(reveal.pause, std::move(play));
    return true;
}

}  // namespace velmorra::game
