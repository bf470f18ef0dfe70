#pragma once
// A cut-scene within one place (a fuse that burns down to its blast): the player is held while its
// cues play, with every touch area of the scene off and the heads-up display hidden, and both come
// back with the last cue.

#include <functional>
#include <vector>

#include "game/kit/cues.hpp"

namespace velmorra::game {

// `ended`, if any, runs once the player is let go.
void playHoldingPlayer(GameScene& scene, std::vector<Cue> cues, std::function<void()> ended = {});

}  // namespace velmorra::game
