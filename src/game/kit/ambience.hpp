#pragma once
// The sounds of a place heard for as long as the player stays (waves, a creaking hull, gulls now
// and then), each on an effect channel of its own: taken on every show, each the first free one
// above the one before, and faded out and given back when the scene hides, however the player
// leaves it.

#include <optional>
#include <vector>

#include "game/kit/scene.hpp"

namespace velmorra::game {

struct Ambience {
    SoundName sound;
    // Of the sound volume; a loop's is not capped, as a quiet file may need more than full.
    double factor = 1;
    // Given, the sound plays once, after a wait drawn from this range, instead of looping.
    struct Wait {
        engine::Millis from = 0;
        engine::Millis to = 0;
    };
    std::optional<Wait> onceAfter{};
};

// In the order given, the first from channel 6 up. Answers nothing: the channels are the visit's.
void addAmbience(GameScene& scene, std::vector<Ambience> sounds);

}  // namespace velmorra::game
