// The ready-made button: taps, drags off it, the pressed look, disabling and hiding.

#include <memory>
#include <string>
#include <vector>

#include "controls_fixture.hpp"

namespace velmorra::test {
namespace {

// Drives a button through the stage, as real touches would, and checks what its callbacks say and
// how it looks. The callbacks append to one list, so a test compares the order of calls as well as
// their number. Each event is written down by its phase, with "outside" added when the event says
// the finger is off the button. The caller of makeButton holds the button, while the stage is
// given its view, and the tests on removal and lifetime rely on that split.
class ButtonControlTest : public ControlsTest {
protected:
    // The hint dialog's video button: a drawn, rounded, bordered button with a white label.
    std::shared_ptr<Button> makeButton() {
        // Position is the centre, so the button covers x 287 to 737 and y 467.5 to 512.5. The
        // touch points in the tests are chosen against these edges.
        ButtonOptions o;
        o.x = 512;
        o.y = 490;
        o.width = 450;
        o.height = 45;
        o.cornerRadius = 3;
        o.fill = Paint::solid(Color::rgb255(72, 155, 224, 0.8));
        // Only the opacity differs from the resting fill, 1 against 0.8, and the tests tell the
        // pressed look by that.
        o.overFill = Paint::solid(Color::rgb255(72, 155, 224, 1));
        o.stroke = {Color{1, 1, 1, 0.5}, 2};
        o.label = "Watch the video";
        o.labelStyle.size = 16;
        o.labelColor = Color{1, 1, 1};
        return makeButton(o);
    }
    std::shared_ptr<Button> makeButton(const ButtonOptions& o) {
        auto b = Button::create(engine(), o);
        root().insert(b->view());
        b->onPress = [this] { said.push_back("press"); };
        b->onRelease = [this] { said.push_back("release"); };
        b->onEvent = [this](const ButtonEvent& e) {
            said.push_back(std::string{phaseName(e.phase)} + (e.inside ? "" : " outside"));
        };
        return b;
    }
    // The drawn background's fill colour.
    static Color fillOf(const Button& b) {
        // The cast is unchecked: it holds only for a drawn button, whose first child is the
        // background shape. A button made from pictures has an Image there.
        return static_cast<const RectShape&>(*b.group().children().front()).fill.color;
    }

    std::vector<std::string> said;
};

TEST_F(ButtonControlTest, TapIsPressThenReleaseAndIsHandled) {
    auto b = makeButton();
    EXPECT_TRUE(down({512, 490}));
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(stage().focus(), &b->hitArea());
    // The release is at another point than the press; being inside the button is enough for a tap.
    EXPECT_TRUE(up({520, 500}));
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(said, (std::vector<std::string>{"began", "press", "ended", "release"}));
}

TEST_F(ButtonControlTest, DraggingOffAndReleasingOutsideDoesNotRelease) {
    auto b = makeButton();
    Color rest = Color::rgb255(72, 155, 224, 0.8);
    Color pressed = Color::rgb255(72, 155, 224, 1);
    down({512, 490});
    EXPECT_EQ(fillOf(*b), pressed);
    move({512, 600});  // off the button, still the button's touch
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(fillOf(*b), rest);
    move({700, 495});  // back over it
    EXPECT_TRUE(b->isPressed());
    // The finger was back over the button, but the last position decides: y 700 is outside, so the
    // touch ends without a release.
    EXPECT_TRUE(up({512, 700}));
    EXPECT_EQ(said, (std::vector<std::string>{"began", "press", "moved outside", "moved", "ended outside"}));
    EXPECT_EQ(fillOf(*b), rest);
}

// The press lands on empty stage, so the button never gets the focus, and a finger that later
// slides onto it and lifts causes no event at all.
TEST_F(ButtonControlTest, ATouchThatBeganElsewhereDoesNotReleaseIt) {
    auto b = makeButton();
    EXPECT_FALSE(down({100, 100}));
    move({512, 490});
    up({512, 490});
    EXPECT_TRUE(said.empty());
}

TEST_F(ButtonControlTest, CancelledTouchRestoresTheLookWithoutRelease) {
    auto b = makeButton();
    down({512, 490});
    EXPECT_TRUE(touch(TouchPhase::Cancelled, {512, 490}));
    EXPECT_FALSE(b->isPressed());
    // The cancel comes at the button's very centre and is still reported as outside, so code that
    // looks only at the inside flag does not take it for a tap.
    EXPECT_EQ(said, (std::vector<std::string>{"began", "press", "cancelled outside"}));
    EXPECT_EQ(stage().focus(), nullptr);
}

TEST_F(ButtonControlTest, DisabledDoesNothingAndLetsTheTouchThrough) {
    std::vector<TouchPhase> beneath;
    // Inserted before the button, so it lies under it, and it answers true, so it handles whatever
    // the button lets through.
    listener(root(), {0, 0, 1024, 768}, beneath, true);
    auto b = makeButton();
    b->setEnabled(false);
    EXPECT_TRUE(tap({512, 490}));  // handled by what lies beneath
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(beneath.size(), 2u);

    b->setEnabled(true);
    tap({512, 490});
    EXPECT_EQ(said, (std::vector<std::string>{"began", "press", "ended", "release"}));
    // Still the two phases of the first tap: once enabled, the button keeps the touch from what
    // lies beneath.
    EXPECT_EQ(beneath.size(), 2u);
}

TEST_F(ButtonControlTest, DisablingOrHidingDuringATouchLetsGo) {
    struct Case {
        const char* what;
        void (*stop)(Button&);
    };
    const Case cases[] = {
        {"disabled", [](Button& b) { b.setEnabled(false); }},
        {"hidden", [](Button& b) { b.setVisible(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        said.clear();
        auto b = makeButton();
        down({512, 490});
        c.stop(*b);
        EXPECT_FALSE(b->isPressed());
        EXPECT_EQ(stage().focus(), nullptr);
        // The touch was already let go, so lifting the finger adds nothing. Unlike a cancel from
        // the stage, disabling or hiding reports no event of its own.
        up({512, 490});
        EXPECT_EQ(said, (std::vector<std::string>{"began", "press"}));
        // Takes this case's button off the shared stage before the next case puts another in the
        // same place.
        b->view()->removeSelf();
    }
}

TEST_F(ButtonControlTest, PicturesSwapWhilePressedAndSizeTheTouchArea) {
    // The sizes must be known before the button is made: the options give no width or height, so
    // the touch area comes from the 120 by 40 picture. Centred on 200, it ends at x 260, which is
    // why 255 hits and 265 misses.
    t.images.sizes = {{"images/btn.png", {120, 40}}, {"images/btn_over.png", {120, 40}}};
    ButtonOptions o;
    o.x = 200;
    o.y = 200;
    o.defaultFile = "images/btn.png";
    o.overFile = "images/btn_over.png";
    o.label = "Go";
    o.labelColor = Color{1, 1, 1};
    o.labelOverColor = Color::grey(0.5);
    o.emboss = Emboss{};
    auto b = makeButton(o);
    const auto& kids = b->group().children();
    auto& picture = static_cast<Image&>(*kids[0]);
    auto& over = static_cast<Image&>(*kids[1]);
    EXPECT_EQ(b->hitArea().contentWidth(), 120);
    EXPECT_EQ(b->hitArea().contentHeight(), 40);
    EXPECT_TRUE(b->labelText().emboss.has_value());
    EXPECT_TRUE(picture.isVisible);
    EXPECT_FALSE(over.isVisible);

    down({255, 215});
    EXPECT_FALSE(picture.isVisible);
    EXPECT_TRUE(over.isVisible);
    EXPECT_EQ(b->labelText().fill.color, Color::grey(0.5));
    up({255, 215});
    EXPECT_TRUE(picture.isVisible);
    EXPECT_EQ(b->labelText().fill.color, (Color{1, 1, 1}));
    EXPECT_FALSE(tap({265, 200}));  // just beyond the picture's edge
}

TEST_F(ButtonControlTest, LabelCanChangeAndALabelAloneIsTouchable) {
    ButtonOptions o;
    o.x = 70;
    o.y = 24;
    o.label = "Back";
    o.fill = Paint::none();
    auto b = makeButton(o);
    // Four characters of size 20 at half a size each.
    EXPECT_EQ(b->hitArea().contentWidth(), 40);
    EXPECT_TRUE(tap({85, 24}));
    b->setLabel("Developer Tools");
    EXPECT_EQ(b->label(), "Developer Tools");
    // No wrap is left over from the shorter label: fifteen characters at 10 units each give 150.
    EXPECT_EQ(b->labelText().width, 150);
}

TEST_F(ButtonControlTest, RemovingTheButtonFromItsOwnReleaseIsSafe) {
    auto b = makeButton();
    std::weak_ptr<Button> gone = b;
    // The lambda captures b by reference; a copy would make the button own itself and never
    // expire. The reset drops the test's hold while the button is still running its callback, so
    // the button has to stay alive until the callback returns and be freed after it.
    b->onRelease = [&] {
        b->view()->removeSelf();
        b.reset();
    };
    tap({512, 490});
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(tap({512, 490}));
}

// The button is destroyed in mid-touch while its group stays on the stage. The focus must go with
// the button, and the group left behind must not answer touches.
TEST_F(ButtonControlTest, AGroupLeftBehindByItsButtonIsInert) {
    auto b = makeButton();
    auto group = b->view();
    down({512, 490});
    b.reset();
    EXPECT_EQ(stage().focus(), nullptr);
    EXPECT_FALSE(up({512, 490}));
    EXPECT_FALSE(tap({512, 490}));
    EXPECT_TRUE(group->isDescendantOf(root()));
}

TEST_F(ButtonControlTest, ASecondFingerChangesNothing) {
    auto b = makeButton();
    down({512, 490}, 1);
    // The second finger is on the button, so its touch is handled and does not fall through, but
    // it adds no event and its lifting does not end the first finger's press.
    EXPECT_TRUE(down({600, 490}, 2));
    up({600, 490}, 2);
    EXPECT_TRUE(b->isPressed());
    up({512, 490}, 1);
    EXPECT_EQ(said, (std::vector<std::string>{"began", "press", "ended", "release"}));
}

}  // namespace
}  // namespace velmorra::test
