#include "game/kit/reveal.hpp"

#include <algorithm>

namespace velmorra::game {

bool playReveal(GameScene& scene, Reveal reveal) {
    if (!reveal.solved || scene.steps.*reveal.revealed) return false;
    scene.steps.*reveal.revealed = true;
    scene.game.saveSteps();
    if (reveal.runsOnAfterLeaving) {
        for (auto& cue : reveal.cues) cue.at += reveal.pause;
        Cue popupsBack{.at = reveal.pause, .game = [](Game& g) { g.globals.preventPopups = false; }};
        if (reveal.popupsAtStart) {
            reveal.cues.insert(reveal.cues.begin(), std::move(popupsBack));
        } else {
            // After the last cue: the latest of them, and the last written of those.
            for (const auto& cue : reveal.cues) popupsBack.at = std::max(popupsBack.at, cue.at);
            reveal.cues.push_back(std::move(popupsBack));
        }
        playCues(scene, std::move(reveal.cues));
        return true;
    }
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
