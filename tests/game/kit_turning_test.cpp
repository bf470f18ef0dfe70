// A picture turned by a finger dragged around it: the touches taken by a shape of its own, angles
// taken about where the picture is shown inside a scaled and moved layer, nothing beneath reached,
// a locked picture left alone, and one tick channel for the scene, given back when it is left.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/kit/hit_area.hpp"
#include "game/kit/kinds.hpp"
#include "game/kit/turning.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using engine::Vec2;
using testing::Harness;
using Phase = engine::TouchEvent::Phase;

constexpr const char* kPuzzle = "scenes.ruins_temple_right_bottom_wall_puzzle";

class RingPuzzle final : public Puzzle {
public:
    explicit RingPuzzle(Game& g)
        : Puzzle{{.game = g, .region = regions::island}, {.parent = "scenes.ruins_temple_right_bottom"}} {}
    std::shared_ptr<engine::Image> ring, knob;
    std::shared_ptr<engine::RectShape> beneath;
    puzzles::DragRotate ringRule, knobRule;
    bool locked = false;
    int turned = 0, released = 0, beneathTaps = 0;

private:
    void build(const engine::Params&) override {
        beneath = addHitArea(*this, "beneath", {400, 400}, {600, 600}, [this] { ++beneathTaps; });
        auto layer = display.group(view());
        layer->setScale(0.5);
        layer->setPosition(100, 50);
        ring = display.image(*layer, "images/puzzles/ring.png", 600, 500);
        // Only the ring's band takes the finger: a circle on its centre.
        auto band = display.circle(*layer, 600, 500, 200);
        band->alpha = 0;
        band->isHitTestable = true;
        addTurning(*this, {.picture = ring,
                           .touches = band,
                           .rule = &ringRule,
                           .tickFactor = 0.5,
                           .locked = [this] { return locked; },
                           .turned = [this] { ++turned; },
                           .released = [this] { ++released; }});
        knob = display.image(view(), "images/puzzles/knob.png", 900, 150);
        addTurning(*this, {.picture = knob, .rule = &knobRule});
    }
};

Vec2 onCircle(Vec2 centre, double degrees, double radius) {
    double r = degrees * std::numbers::pi / 180;
    return {centre.x + radius * std::cos(r), centre.y + radius * std::sin(r)};
}

struct TurningTest : ::testing::Test {
    Harness h;
    RingPuzzle* puzzle = nullptr;
    // The ring placed at (600, 500) in a layer at half size from (100, 50) is shown at (400, 300).
    const Vec2 shown{400, 300};

    TurningTest() {
        h.addPlace("scenes.ruins_temple_right_bottom");
        h.engine().scenes.add(kPuzzle, [this] {
            auto scene = std::make_unique<RingPuzzle>(h.game());
            puzzle = scene.get();
            return scene;
        });
        h.visit(kPuzzle);
    }
    void touch(Phase phase, Vec2 at) {
        h.engine().guarded([&] { h.engine().stage.touch(phase, 0, at, h.now()); });
        h.settle();
    }
};

TEST_F(TurningTest, ItsOwnShapeTakesTheFingerAndTheAnglesAreTakenWhereThePictureIsShown) {
    touch(Phase::Began, onCircle(shown, 0, 80));
    touch(Phase::Moved, onCircle(shown, 60, 80));
    touch(Phase::Moved, onCircle(shown, 120, 80));
    EXPECT_NEAR(puzzle->ring->rotation, 120, 1e-9);
    EXPECT_EQ(puzzle->turned, 2);
    EXPECT_EQ(puzzle->released, 0);
    // Lifted over the area beneath, which hears nothing of it.
    touch(Phase::Ended, {150, 650});
    EXPECT_EQ(puzzle->released, 1);
    EXPECT_FALSE(puzzle->ringRule.dragging());
    EXPECT_EQ(puzzle->beneathTaps, 0);
    // Outside its band the area beneath answers.
    h.tap(shown.x + 120, shown.y);
    EXPECT_EQ(puzzle->beneathTaps, 1);

    // Locked, it turns no more and still keeps the touch from what lies beneath.
    puzzle->locked = true;
    touch(Phase::Began, onCircle(shown, 0, 80));
    touch(Phase::Moved, onCircle(shown, 90, 80));
    touch(Phase::Ended, onCircle(shown, 90, 80));
    EXPECT_NEAR(puzzle->ring->rotation, 120, 1e-9);
    EXPECT_EQ(puzzle->beneathTaps, 1);
    EXPECT_EQ(puzzle->turned, 2);
}

TEST_F(TurningTest, TheScenesTurningPicturesShareOneTickChannelGivenBackWhenItIsLeft) {
    h.settings().soundVolume = 1;
    touch(Phase::Began, onCircle(shown, 0, 80));
    touch(Phase::Moved, onCircle(shown, 30, 80));
    touch(Phase::Ended, onCircle(shown, 30, 80));
    h.step(1000);
    touch(Phase::Began, {1000, 150});
    touch(Phase::Moved, {900, 250});
    touch(Phase::Ended, {900, 250});
    EXPECT_NEAR(puzzle->knob->rotation, 90, 1e-9);
    std::set<int> channels;
    for (const auto& play : h.audio().calls(engine::RecordingAudio::Call::Kind::Play))
        if (h.audio().path(play.sound).find("tick") != std::string::npos) channels.insert(play.channel);
    ASSERT_EQ(channels.size(), 1u);
    int channel = *channels.begin();
    EXPECT_TRUE(h.game().mixer.isHeld(channel));
    // The knob's ticks are at the default tenth of the sound volume.
    EXPECT_NEAR(h.game().mixer.volume(channel), 0.1, 1e-9);
    h.engine().stage.key({"back", engine::KeyEvent::Phase::Down});
    h.step(1500);
    EXPECT_EQ(h.scene(), "scenes.ruins_temple_right_bottom");
    EXPECT_FALSE(h.game().mixer.isHeld(channel));
}

}  // namespace
}  // namespace velmorra::game
