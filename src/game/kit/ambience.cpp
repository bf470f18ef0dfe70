/*
 * On every show this walks the list once and gives each sound an effect channel, looping it at
 * once or playing it once after a random wait.
 */
#include "game/kit/ambience.hpp"

#include <memory>

namespace velmorra::game {

void addAmbience(GameScene& scene, std::vector<Ambience> sounds) {
    auto held = std::make_shared<const std::vector<Ambience>>(std::move(sounds));
    GameScene* s = &scene;
    scene.onEveryShow([s, held] {
        int from = engine::Mixer::kMusicChannels + 1;
        for (const Ambience& a : *held) {
            if (!a.onceAfter) {
                int channel = s->loopSound(a.sound, a.factor, from);
                // A channel of 0 means none was given, so the search start stays put; a loop that
                // gets 6 makes the next sound look from 7.
                if (channel != 0) from = channel + 1;
                continue;
            }
            // Held before the wait begins, so that no later sound in the list takes it meanwhile.
            int channel = s->holdChannel(from);
            if (channel == 0) continue;
            from = channel + 1;
            auto& random = s->game.engine.ports.random;
            engine::Millis wait = random.range(static_cast<int>(a.onceAfter->from), static_cast<int>(a.onceAfter->to));
            s->after(wait, [s, channel, sound = a.sound, factor = a.factor] {
                s->core.playSoundFXWhenIdle(channel, sound, factor);
            });
        }
    });
}

}  // namespace velmorra::game
