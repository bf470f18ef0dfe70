// A place's own sounds: each on a channel of its own, found in turn above the one before, looping
// or played once after its wait, and every channel given back as the visit ends.

#include <gtest/gtest.h>

#include "game/kit/ambience.hpp"
#include "game/kit/kinds.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

constexpr const char* kPlace = "scenes.ruins_path";
constexpr const char* kElsewhere = "scenes.ruins_gate";

class SoundingPlace final : public Location {
public:
    explicit SoundingPlace(const SceneSetup& s) : Location{s, {}} {
        addAmbience(*this, {{.sound = "ambienceWaves", .factor = 0.1},
                            {.sound = "seagulls", .factor = 0.3, .onceAfter = Ambience::Wait{1000, 1000}},
                            {.sound = "ambienceWaterSlapping", .factor = 1}});
    }
};

TEST(Ambience, TakesAChannelAboveTheLastForEachSoundAndGivesThemAllBack) {
    Harness h{{.frame = 1}};
    h.addPlace(kElsewhere);
    h.engine().scenes.add(kPlace, [&] {
        return std::make_unique<SoundingPlace>(SceneSetup{.game = h.game(), .region = regions::seaside});
    });
    auto& mixer = h.game().mixer;
    // Someone else holds channel 7.
    mixer.hold(7);
    h.goTo(kPlace);
    const engine::Sound waves = mixer.loadEffect(soundFile("ambienceWaves"));
    const engine::Sound slapping = mixer.loadEffect(soundFile("ambienceWaterSlapping"));
    const engine::Sound gulls = mixer.loadEffect(soundFile("seagulls"));
    EXPECT_EQ(mixer.soundOn(6), waves);
    EXPECT_TRUE(mixer.isHeld(8)) << "the gulls' channel, kept silent for them";
    EXPECT_FALSE(mixer.isChannelActive(8));
    EXPECT_EQ(mixer.soundOn(9), slapping);
    EXPECT_DOUBLE_EQ(mixer.volume(6), h.settings().soundVolume * 0.1);
    h.step(1000);
    EXPECT_EQ(mixer.soundOn(8), gulls);
    EXPECT_DOUBLE_EQ(mixer.volume(8), h.settings().soundVolume * 0.3);

    h.goTo(kElsewhere);
    h.step(500);
    for (int ch : {6, 8, 9}) {
        EXPECT_FALSE(mixer.isHeld(ch)) << ch;
        EXPECT_FALSE(mixer.isChannelActive(ch)) << ch;
    }
    EXPECT_TRUE(mixer.isHeld(7)) << "what it did not take it leaves alone";
}

}  // namespace
}  // namespace velmorra::game
