#pragma once
// The sea seen from a shore: the water shimmering in the bay and the sounds that go with it, each
// sound on an effect channel of its own for the visit (kit/ambience.hpp).

#include <string>

#include "game/kit/scene.hpp"

namespace velmorra::game {

struct Sea {
    // The four shimmer frames are this followed by 1 to 4 and ".jpg", all drawn at `at`.
    std::string shimmer;
    engine::Vec2 at{};
    // A gull's cry once a visit, and water slapping at a jetty, besides the waves.
    bool gulls = true;
    bool slapping = true;
};

// The frames are put into `within`, or the view, where the scene's drawing has reached.
void addSea(GameScene& scene, const Sea& sea, engine::Group* within = nullptr);

}  // namespace velmorra::game
