// Sliders for the volumes and on/off switches for the settings.

#include <memory>
#include <string>
#include <vector>

#include "controls_fixture.hpp"

namespace velmorra::test {
namespace {

// Touches a slider through the stage and checks its value, its handle and the events it sends.
// makeSlider fixes the place and length, so 2 units of track are 1 of value, and the handle's
// position is measured from the middle of the track. Changes by touch are recorded in heard, which
// stays empty when the value is set from code.
class SliderControlTest : public ControlsTest {
protected:
    // A track from x 400 (0) to x 600 (100) at y 300.
    std::shared_ptr<Slider> makeSlider(SliderOptions o = {}) {
        o.x = 500;
        o.y = 300;
        o.length = 200;
        auto s = Slider::create(engine(), o);
        root().insert(s->view());
        s->onChange = [this](const SliderEvent& e) { heard.push_back(e); };
        return s;
    }
    std::vector<SliderEvent> heard;
};

TEST_F(SliderControlTest, DraggingSetsTheValueAndClampsAtTheEnds) {
    auto s = makeSlider();
    struct Step {
        TouchPhase phase;
        Vec2 at;
        double value;
    };
    // One touch runs through all the rows. The value is (x - 400) / 200 of the range, so 450 gives
    // 25 and 520 gives 60, clamped beyond the ends. Once the touch has begun its height no longer
    // matters, as y 500 and y 20 show.
    const Step steps[] = {
        {TouchPhase::Began, {450, 300}, 25},  // the handle jumps to the finger
        {TouchPhase::Moved, {550, 330}, 75},  // a little below the track: still the slider's
        {TouchPhase::Moved, {900, 300}, 100},
        {TouchPhase::Moved, {100, 500}, 0},
        {TouchPhase::Moved, {520, 20}, 60},
        {TouchPhase::Ended, {520, 20}, 60},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(phaseName(step.phase));
        EXPECT_TRUE(touch(step.phase, step.at));
        EXPECT_DOUBLE_EQ(s->value(), step.value);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back().phase, step.phase);
        EXPECT_DOUBLE_EQ(heard.back().value, step.value);
    }
    // Exactly one event for each phase, including a last one with the value at the end of the
    // touch.
    EXPECT_EQ(heard.size(), std::size(steps));
    EXPECT_DOUBLE_EQ(s->handle().x, 20);  // 60 % along a track centred on the origin
    EXPECT_FALSE(s->isDragging());
}

TEST_F(SliderControlTest, SetValueMovesTheHandleWithoutCallingBack) {
    auto s = makeSlider();
    // The handle sits at twice the clamped value less 100: 30 gives -40, while 150 and -5 stop at
    // the ends, 100 and -100.
    const std::pair<double, double> cases[] = {{30, -40}, {150, 100}, {-5, -100}, {100, 100}, {0, -100}};
    for (auto [given, handleX] : cases) {
        s->setValue(given);
        EXPECT_DOUBLE_EQ(s->handle().x, handleX) << given;
    }
    // Setting from code is silent, so a handler may set the value without calling itself again.
    EXPECT_TRUE(heard.empty());
}

TEST_F(SliderControlTest, VerticalGrowsUpwards) {
    SliderOptions o;
    o.orientation = SliderOptions::Orientation::Vertical;
    auto s = makeSlider(o);  // y 200 (100) to y 400 (0)
    // Upwards is more: (400 - 350) / 200 is 25 of 100. The next move, to y 150, is above the top
    // of the track and clamps to 100.
    down({500, 350});
    EXPECT_DOUBLE_EQ(s->value(), 25);
    move({500, 150});
    EXPECT_DOUBLE_EQ(s->value(), 100);
    up({500, 150});
    EXPECT_DOUBLE_EQ(s->handle().y, -100);
}

TEST_F(SliderControlTest, WithoutJumpingTheHandleFollowsTheFingersMoves) {
    SliderOptions o;
    o.value = 50;
    o.jumpOnPress = false;
    auto s = makeSlider(o);
    // With jumping on, this press would set the value to 5; here it stays at 50.
    down({410, 300});
    EXPECT_DOUBLE_EQ(s->value(), 50);
    // Only the distance counts: 40 units to the right add 20, though the finger itself is over the
    // place for 25.
    move({450, 300});
    EXPECT_DOUBLE_EQ(s->value(), 70);
    up({450, 300});
    EXPECT_DOUBLE_EQ(heard.back().value, 70);
}

TEST_F(SliderControlTest, CancelledAndDisabled) {
    auto s = makeSlider();
    down({440, 300});
    EXPECT_TRUE(touch(TouchPhase::Cancelled, {440, 300}));
    EXPECT_EQ(heard.back().phase, TouchPhase::Cancelled);
    // A cancel keeps the value the touch had reached, (440 - 400) / 200 of 100, and does not go
    // back to the one before it.
    EXPECT_DOUBLE_EQ(heard.back().value, 20);
    EXPECT_EQ(stage().focus(), nullptr);

    heard.clear();
    s->setEnabled(false);
    EXPECT_FALSE(down({560, 300}));
    EXPECT_TRUE(heard.empty());
    EXPECT_DOUBLE_EQ(s->value(), 20);
}

// Taps a switch and records its calls in order: "press" when the finger goes down, then "on" or
// "off" once a release has toggled it. The state changes at the release, while the knob needs some
// time to follow, so tests run the clock before they look at the knob.
class SwitchControlTest : public ControlsTest {
protected:
    std::shared_ptr<Switch> makeSwitch(SwitchOptions o = {}) {
        o.x = 100;
        o.y = 100;
        auto s = Switch::create(engine(), o);
        root().insert(s->view());
        s->onPress = [this] { said.push_back("press"); };
        s->onChange = [this](bool on) { said.push_back(on ? "on" : "off"); };
        return s;
    }
    std::vector<std::string> said;
};

TEST_F(SwitchControlTest, TapsToggleItAndTheKnobSlides) {
    auto s = makeSwitch();  // 64 by 32: the knob runs from x -16 to 16
    ASSERT_NE(s->knob(), nullptr);
    EXPECT_EQ(s->knob()->x, -16);
    EXPECT_TRUE(tap({100, 100}));
    EXPECT_TRUE(s->isOn());
    // Long enough for the slide to finish; the state above was already on before the knob moved.
    t.runFor(200);
    EXPECT_EQ(s->knob()->x, 16);
    tap({120, 110});
    EXPECT_FALSE(s->isOn());
    t.runFor(200);
    EXPECT_EQ(s->knob()->x, -16);
    EXPECT_EQ(said, (std::vector<std::string>{"press", "on", "press", "off"}));
}

TEST_F(SwitchControlTest, DraggingOffLeavesItAsItWas) {
    auto s = makeSwitch();
    down({100, 100});
    move({300, 100});
    // The press has been reported by now, but a release off the switch neither toggles it nor
    // calls onChange.
    up({300, 100});
    EXPECT_FALSE(s->isOn());
    EXPECT_EQ(said, (std::vector<std::string>{"press"}));
}

TEST_F(SwitchControlTest, SetStateIsSilentAndImmediate) {
    auto s = makeSwitch();
    s->setState(true);
    EXPECT_TRUE(s->isOn());
    EXPECT_EQ(s->knob()->x, 16);
    EXPECT_TRUE(said.empty());
    // Set during a slide, the state wins at once.
    tap({100, 100});
    s->setState(true);
    t.runFor(200);
    EXPECT_EQ(s->knob()->x, 16);
}

TEST_F(SwitchControlTest, TurnedOffOnPressATapLeavesItOn) {
    // As a list of exclusive choices does it: every switch goes off on press, the tapped one on.
    auto a = makeSwitch();
    a->setState(true);
    // The press turns the switch off without a call, and the release then toggles what it finds,
    // off to on. A switch that remembered its state from before the press would end up off. This
    // handler replaces the one that records "press", so only "on" is heard.
    a->onPress = [&] { a->setState(false); };
    tap({100, 100});
    EXPECT_TRUE(a->isOn());
    EXPECT_EQ(said, (std::vector<std::string>{"on"}));
}

TEST_F(SwitchControlTest, CheckboxShowsItsTickOnlyWhenOn) {
    SwitchOptions o;
    o.style = SwitchOptions::Style::Checkbox;
    auto s = makeSwitch(o);
    EXPECT_EQ(s->knob(), nullptr);
    // The look is the first child and the tick is drawn last in it; both casts and lookups rest on
    // that order.
    auto& look = static_cast<Group&>(*s->group().children().front());
    auto& tick = *look.children().back();
    EXPECT_FALSE(tick.isVisible);
    tap({110, 110});
    EXPECT_TRUE(s->isOn());
    EXPECT_TRUE(tick.isVisible);
    // The box ends at x 116. The same point would still hit the 64-wide switch, so this shows that
    // the checkbox has its own, smaller touch area.
    EXPECT_FALSE(tap({130, 100}));  // beyond the 32-unit box
}

TEST_F(SwitchControlTest, DisabledAndHidden) {
    auto s = makeSwitch();
    s->setEnabled(false);
    EXPECT_FALSE(tap({100, 100}));
    s->setEnabled(true);
    down({100, 100});
    // Hiding in mid-touch drops the focus, so the lift that follows cannot toggle the switch. The
    // last tap shows that it works again once shown.
    s->setVisible(false);
    EXPECT_EQ(stage().focus(), nullptr);
    up({100, 100});
    s->setVisible(true);
    EXPECT_FALSE(s->isOn());
    EXPECT_EQ(said, (std::vector<std::string>{"press"}));
    tap({100, 100});
    EXPECT_TRUE(s->isOn());
}

}  // namespace
}  // namespace velmorra::test
