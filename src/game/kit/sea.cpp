#include "game/kit/sea.hpp"

#include "game/kit/ambience.hpp"
#include "game/kit/cues.hpp"

namespace velmorra::game {

namespace {
// Each frame fades in over the one before, then the last fades out over the others.
constexpr engine::Millis kShimmerStep = 450;
constexpr int kShimmerFrames = 4;
}  // namespace

void addSea(GameScene& scene, const Sea& sea, engine::Group* within) {
    engine::Group& group = within ? *within : scene.view();
    FrameCycle shimmer{.step = kShimmerStep};
    for (int i = 1; i <= kShimmerFrames; ++i)
        shimmer.frames.push_back(scene.display.image(group, sea.shimmer + std::to_string(i) + ".jpg", sea.at.x, sea.at.y));
    addFrameCycle(scene, std::move(shimmer));

    std::vector<Ambience> sounds{{.sound = "ambienceWaves", .factor = 0.1}};
    if (sea.gulls) sounds.push_back({.sound = "seagulls", .factor = 0.3, .onceAfter = Ambience::Wait{1000, 3000}});
    if (sea.slapping) sounds.push_back({.sound = "ambienceWaterSlapping", .factor = 1});
    addAmbience(scene, std::move(sounds));
}

}  // namespace velmorra::game
