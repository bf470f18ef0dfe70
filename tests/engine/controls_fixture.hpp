#pragma once
// A stage to put controls on, and fingers to touch it with.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/controls.hpp"
#include "fakes.hpp"

namespace velmorra::test {

using TouchPhase = TouchEvent::Phase;

class ControlsTest : public ::testing::Test {
protected:
    Engine& engine() { return t.engine; }
    Group& root() { return t.engine.stage.root(); }
    Stage& stage() { return t.engine.stage; }

    bool touch(TouchPhase phase, Vec2 at, int id = 0) { return stage().touch(phase, id, at, t.clock.now()); }
    bool down(Vec2 at, int id = 0) { return touch(TouchPhase::Began, at, id); }
    bool move(Vec2 at, int id = 0) { return touch(TouchPhase::Moved, at, id); }
    bool up(Vec2 at, int id = 0) { return touch(TouchPhase::Ended, at, id); }
    bool tap(Vec2 at, int id = 0) {
        bool began = down(at, id);
        bool ended = up(at, id);
        return began && ended;
    }
    // Down at `from`, `steps` moves of equal length to `to`, `stepTime` apart, then up there.
    void drag(Vec2 from, Vec2 to, int steps = 5, Millis stepTime = 0) {
        down(from);
        for (int i = 1; i <= steps; ++i) {
            t.clock.advance(stepTime);
            double k = static_cast<double>(i) / steps;
            move({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
        }
        up(to);
    }
    bool wheel(double dy, Vec2 at, double dx = 0) { return stage().wheel(WheelEvent{dx, dy, at}); }

    // A plain object that writes down the phases it hears and answers `answer`.
    std::shared_ptr<RectShape> listener(Group& parent, Box box, std::vector<TouchPhase>& heard, bool answer) {
        auto r = engine().display.rect(parent, box.left, box.top, box.width, box.height);
        r->anchorX = 0;
        r->anchorY = 0;
        r->addTouchListener([&heard, answer](const TouchEvent& e) {
            heard.push_back(e.phase);
            return answer;
        });
        return r;
    }

    TestEngine t;
};

}  // namespace velmorra::test
