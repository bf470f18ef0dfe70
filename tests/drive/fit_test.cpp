// The driver's check that words fit where they are shown: against the text's own wrap width and
// height, the panel or bar drawn behind it, and the screen.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/ports.hpp"
#include "engine/stage.hpp"
#include "fit.hpp"

namespace velmorra::drive {
namespace {

using engine::TextStyle;

// Words take the size written for them, as a measurer would lay out a long translation.
class SizedWords final : public engine::TextMeasurer {
public:
    // The style is ignored, so a wrap width does not shrink the words: that is how a case can have
    // 980-wide words in a 964-wide box. at() throws for words that were not registered, so a
    // forgotten size fails the test instead of passing with a made-up one.
    engine::Size measure(const std::string& text, const TextStyle&) override { return sizes.at(text); }
    std::map<std::string, engine::Size> sizes;
};

// Builds a stage whose texts have sizes chosen by the test. The measurer is declared before the
// stage and so destroyed after it, because the texts on the stage were made with it.
struct Fixture {
    SizedWords words;
    engine::Stage stage;
    std::shared_ptr<engine::Text> text(const std::string& words_, engine::Size laidOut, TextStyle style, double x,
                                       double y, engine::Group* parent = nullptr) {
        // The size goes in before the Text is made, so that it is there whenever the text is
        // measured. Sizes are kept by wording: two texts with the same words in one fixture share
        // the later size.
        words.sizes[words_] = laidOut;
        auto t = std::make_shared<engine::Text>(words, words_, style);
        t->setPosition(x, y);
        t->key = "key_" + words_;
        (parent != nullptr ? *parent : stage.root()).insert(t);
        return t;
    }
    // Insertion order matters to the callers: a panel added later lies in front of the earlier
    // ones, which is how a button is put on a panel.
    std::shared_ptr<engine::RectShape> panel(double x, double y, double w, double h) {
        auto r = std::make_shared<engine::RectShape>();
        r->width = w;
        r->height = h;
        r->setPosition(x, y);
        stage.root().insert(r);
        return r;
    }
};

TEST(WordsFit, AgainstTheirOwnBoxAndTheRoomGiven) {
    struct Case {
        const char* name;
        engine::Size laidOut;
        TextStyle style;
        engine::Box room;  // width 0: none
        const char* why;   // the start of the fault, "" when it fits
    };
    const engine::Box bar{0, 0, 1024, 84};
    // The bar case with three lines is narrow enough (900 of 964) but 93 high against 84. The last
    // case has the tallest words, 300, and still fits: its style sets no height and no room is
    // passed, so there is nothing to hold the height against.
    for (const Case& c : {
             Case{"fits its wrap width and the bar", {900, 60}, {.width = 964, .align = TextStyle::Align::Centre}, bar, ""},
             Case{"one word longer than the wrap width", {980, 30}, {.width = 964}, {}, "its words are 980 wide"},
             Case{"taller than its height", {300, 90}, {.width = 400, .height = 60}, {}, "its words are 90 high"},
             Case{"three lines in a bar of two", {900, 93}, {.width = 964, .align = TextStyle::Align::Centre}, bar,
                  "its words (900x93) reach out of the 1024x84 box"},
             Case{"no room given", {900, 300}, {.width = 964}, {}, ""},
         }) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto t = f.text(c.name, c.laidOut, c.style, 512, 42);
        // A room of width 0 becomes a null pointer, which leaves only the text's own wrap width
        // and height to check.
        std::string why = overflowOf(*t, c.room.width > 0 ? &c.room : nullptr);
        if (std::string{c.why}.empty()) {
            EXPECT_EQ(why, "");
        } else {
            // Only the start of the message is compared, so the wording after it may change
            // freely.
            EXPECT_TRUE(why.starts_with(c.why)) << why;
        }
    }
}

TEST(WordsFit, LaidOutBoxFollowsTheAlignmentInsideTheWrapWidth) {
    struct Case {
        TextStyle::Align align;
        double left;
    };
    // The left edges follow from the 300 to 700 box: 300 at the left, 500 - 50 = 450 centred, 700
    // - 100 = 600 at the right. The box returned is that of the words, 100 wide, not the 400 of
    // the wrap.
    for (const Case& c : {Case{TextStyle::Align::Left, 300}, Case{TextStyle::Align::Centre, 450},
                          Case{TextStyle::Align::Right, 600}}) {
        Fixture f;
        // A 400-wide wrap box centred on 500: from 300 to 700; the words are 100 wide.
        auto t = f.text("w", {100, 30}, {.width = 400, .align = c.align}, 500, 100);
        engine::Box b = laidOutBox(*t);
        EXPECT_NEAR(b.left, c.left, 0.01);
        EXPECT_NEAR(b.width, 100, 0.01);
        EXPECT_NEAR(b.height, 30, 0.01);
    }
}

TEST(WordsFit, EachVisibleTextIsHeldToThePanelRightBehindIt) {
    Fixture f;
    f.panel(512, 384, 600, 400);
    f.panel(300, 300, 200, 60);  // a button on the panel
    f.text("fits the button", {150, 30}, {.align = TextStyle::Align::Centre}, 300, 300);
    // Centred on 300, these words run from 170 to 430, past the button's 200 to 400. The fault
    // must name the 200x60 button, which shows that the nearest backing was used and not the
    // 600x400 panel under it.
    f.text("too long for the button", {260, 30}, {.align = TextStyle::Align::Centre}, 300, 300);
    f.text("on the panel", {500, 200}, {.width = 560}, 512, 420);
    auto hidden = f.text("hidden", {2000, 30}, {}, 512, 500);
    // At 2000 wide this text would overflow anything on the stage, so its absence from the result
    // shows that a text with alpha 0 is skipped.
    hidden->alpha = 0;
    f.text("out of sight below", {200, 90}, {}, 512, 800);
    // No panel reaches this far, so the screen is the limit: 200 wide and centred on 1000, the
    // words end at 1100 on a 1024-wide stage.
    f.text("past the right edge", {200, 30}, {}, 1000, 740);

    auto found = overflowingTexts(f.stage);
    // ASSERT stops the test here on a wrong count, since the lines below index both entries. The
    // faults are expected in the order in which the texts were inserted.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].key, "key_too long for the button");
    EXPECT_TRUE(found[0].why.find("200x60 box") != std::string::npos) << found[0].why;
    EXPECT_EQ(found[1].key, "key_past the right edge");
    EXPECT_EQ(found[1].why, "its words reach beyond the edge of the screen");
}

TEST(WordsFit, ABackingsBorderIsNoRoomForWords) {
    // A tooltip's bubble, 360 by 80 with a white border 6 wide drawn on its edge: 3 of it inward.
    struct Case {
        const char* name;
        engine::Size laidOut;
        double scale;   // of the group holding the bubble and its words
        bool fits;
    };
    // The border leaves 354 by 74 inside. Words 78 high would fit the full 80 but not the 74, and
    // 358 wide would fit 360 but not 354; exactly 354 still fits.
    for (const Case& c : {Case{"two lines inside the border", {330, 52}, 1, true},
                          Case{"three lines under the border", {330, 78}, 1, false},
                          Case{"three lines, the bubble drawn smaller", {330, 78}, 0.8, false},
                          Case{"as wide as the inside", {354, 52}, 1, true},
                          Case{"wider than the inside", {358, 52}, 1, false}}) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto group = std::make_shared<engine::Group>();
        // Scale applies to bubble, border and words alike. At 0.8 the words are 62.4 high, which
        // is less than the bubble's 64 but more than the 59.2 inside the border, so the inset must
        // be counted in the scaled case too.
        group->setScale(c.scale);
        group->setPosition(100, 100);
        f.stage.root().insert(group);
        auto bubble = std::make_shared<engine::RectShape>();
        bubble->width = 360;
        bubble->height = 80;
        bubble->stroke = {{1, 1, 1, 1}, 6};
        bubble->setPosition(285, 500);
        group->insert(bubble);
        f.text(c.name, c.laidOut, {.width = 360, .align = TextStyle::Align::Centre}, 285, 500, group.get());
        // The whole stage is searched rather than one text checked, so finding the bubble behind
        // the words inside a moved and scaled group is tested as well.
        EXPECT_EQ(overflowingTexts(f.stage).empty(), c.fits);
    }
}

}  // namespace
}  // namespace velmorra::drive
