// Texts: measured sizes that follow the text and its wrap width, drawing inside their box, and
// the case changes the menus use, Turkish included.

#include "platform/font_table.hpp"
#include "render_support.hpp"

namespace velmorra::platform::testing {
namespace {

using engine::Group;
using engine::TextStyle;

// Names match with or without a file extension, and an empty or unlisted name is no error: it ends
// at the plain sans face, as "SomethingElse.ttf" does here.
TEST(RenderText, FontTableMapsTheGameFaces) {
    struct Case {
        const char* game;
        const char* face;
    };
    for (const Case& c : {Case{"Phosphate.ttc", "DejaVu Sans Condensed Bold"}, Case{"GeorgiaBold.ttf", "DejaVu Serif Bold"},
                          Case{"Georgia", "DejaVu Serif"}, Case{"", "DejaVu Sans"}, Case{"system", "DejaVu Sans"},
                          Case{"systemBold", "DejaVu Sans Bold"}, Case{"SomethingElse.ttf", "DejaVu Sans"}}) {
        EXPECT_EQ(fontDescriptionFor(c.game), c.face) << c.game;
    }
}

TEST(RenderText, MeasureGrowsWithTheTextAndWrapsAtItsWidth) {
    PangoText text;
    TextStyle one{.font = "Georgia", .size = 20};
    engine::Size shortLine = text.measure("Ruins", one);
    engine::Size longLine = text.measure("Ruins of the old gate", one);
    EXPECT_GT(shortLine.width, 20);
    EXPECT_GT(longLine.width, shortLine.width * 2);
    // The style sets no wrap width, so the longer text stays on one line and the two heights must
    // agree.
    EXPECT_NEAR(longLine.height, shortLine.height, 0.5);
    EXPECT_GT(shortLine.height, 18);
    EXPECT_LT(shortLine.height, 40);

    // A copy is enlarged, because the wrapping cases below start again from the 20-unit style.
    TextStyle bigger = one;
    bigger.size = 40;
    // Twice the size should give about twice the width; 1.8 leaves room for glyph widths that
    // don't scale exactly.
    EXPECT_GT(text.measure("Ruins", bigger).width, shortLine.width * 1.8);

    // Narrower wrap widths give more lines.
    const std::string passage = "The tide has turned and the boat waits by the pier for the keeper.";
    // Starting from 0, the widest case only needs some height; each later one must be strictly
    // taller than the one before, so the widths have to lie far enough apart to add a line every
    // time.
    double previous = 0;
    for (double width : {600.0, 300.0, 150.0, 80.0}) {
        TextStyle wrapped = one;
        wrapped.width = width;
        engine::Size s = text.measure(passage, wrapped);
        SCOPED_TRACE(width);
        EXPECT_LE(s.width, width + 0.5);
        EXPECT_GT(s.height, previous);
        previous = s.height;
    }
}

TEST(RenderText, OtherScriptsShapeThroughFallbackFonts) {
    PangoText text;
    TextStyle style{.font = "GeorgiaBold.ttf", .size = 20};
    for (const char* sample : {"古い門の遺跡", "آثار البوابة القديمة", "İstanbul'da yağmur"}) {
        engine::Size s = text.measure(sample, style);
        EXPECT_GT(s.width, 40) << sample;
        EXPECT_GT(s.height, 15) << sample;
        // The measured size goes back in as the box to render into, so measuring has to come
        // first.
        TextBitmap bitmap = text.render(sample, style, {engine::Paint::solid(kWhite), {}, s}, 1.0);
        // An assertion that ends the test here, since the loops below read through the surface.
        ASSERT_TRUE(bitmap.surface);
        int lit = 0;
        for (int y = 0; y < bitmap.surface->h; ++y)
            for (int x = 0; x < bitmap.surface->w; ++x) lit += pixelOf(bitmap.surface.get(), x, y).a > 128 ? 1 : 0;
        EXPECT_GT(lit, 50) << sample;  // glyphs, not empty boxes of nothing
    }
}

// Adds nothing to the fixture; it gives the drawing tests a suite name apart from the plain tests,
// which need no canvas.
class DrawText : public DrawFixture {};

TEST_F(DrawText, DrawsInsideItsBoxWithItsAlignment) {
    struct Case {
        const char* words;
        TextStyle::Align align;
        int litLeft, litRight;  // which halves of the 60-wide box hold ink
    };
    // Right-aligned Arabic is on the right, as a reader of Arabic expects of a right-aligned text.
    for (const Case& c : {Case{"Hi", TextStyle::Align::Left, 1, 0}, Case{"Hi", TextStyle::Align::Right, 0, 1},
                          Case{"\u0644\u0627", TextStyle::Align::Left, 1, 0},
                          Case{"\u0644\u0627", TextStyle::Align::Right, 0, 1}}) {
        SCOPED_TRACE(c.words);
        auto root = std::make_shared<Group>();
        auto label = std::make_shared<engine::Text>(text, c.words, TextStyle{.size = 14, .width = 60, .align = c.align});
        label->fill = engine::Paint::solid(kWhite);
        // The text is centred on its position, so the 60-wide box runs from x 2 to x 62 and x 32
        // splits it into the halves counted below.
        label->setPosition(32, 24);
        root->insert(label);
        drawFrame(*root);
        engine::Box box = label->stageBounds();
        int top = static_cast<int>(box.top), bottom = static_cast<int>(box.bottom());
        // Comparing truth values checks both ways at once: ink must be present in the half that
        // expects it and absent from the other.
        EXPECT_EQ(litPixels(2, top, 32, bottom) > 0, c.litLeft == 1);
        EXPECT_EQ(litPixels(32, top, 62, bottom) > 0, c.litRight == 1);
        // Two rows above the box are left out as a margin for soft edges. If the box starts within
        // two rows of the canvas top, the range is empty and the count is 0.
        EXPECT_EQ(litPixels(0, 0, kWidth, std::max(0, top - 2)), 0);
    }
}

TEST_F(DrawText, GradientRunsOverTheBoxAndEmbossAddsAShadowBelow) {
    auto root = std::make_shared<Group>();
    auto label = std::make_shared<engine::Text>(text, "III", TextStyle{.font = "systemBold", .size = 40});
    label->fill = engine::Paint::gradient(Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
    label->setPosition(32, 24);
    root->insert(label);
    drawFrame(*root);
    // Near the top of the glyphs red dominates; near the bottom, blue.
    engine::Box box = label->stageBounds();
    // These hold sums over a band, not colours: 64 columns by 6 rows can reach 97920 in one
    // channel. Only red and blue are added up, and the black background contributes nothing.
    Rgba upper{}, lower{};
    for (int x = 0; x < kWidth; ++x) {
        for (int dy = 0; dy < 6; ++dy) {
            // The bands start inside the box to avoid the empty space around the glyphs, and run
            // towards each other. In a box 50 high, the upper covers rows 15 to 20 from its top
            // and the lower rows 35 to 30, so they don't overlap.
            Rgba u = at(x, static_cast<int>(box.top + box.height * 0.3) + dy);
            Rgba l = at(x, static_cast<int>(box.top + box.height * 0.7) - dy);
            upper = {upper.r + u.r, upper.g, upper.b + u.b};
            lower = {lower.r + l.r, lower.g, lower.b + l.b};
        }
    }
    EXPECT_GT(upper.r, upper.b);
    EXPECT_GT(lower.b, lower.r);

    // Emboss: a shadow one unit under the glyphs, where a plain text leaves black.
    auto plain = std::make_shared<engine::Text>(text, "_", TextStyle{.size = 30});
    // Black on a black canvas shows nothing, so whatever green or white is found must come from
    // the emboss.
    plain->fill = engine::Paint::solid(kBlack);
    plain->setPosition(32, 24);
    auto embossed = std::make_shared<engine::Text>(text, "_", TextStyle{.size = 30});
    embossed->fill = engine::Paint::solid(kBlack);
    embossed->emboss = engine::Emboss{Color{1, 1, 1, 1}, Color{0, 1, 0, 1}};
    embossed->setPosition(32, 24);
    for (auto node : {plain, embossed}) {
        // Each text gets a group of its own, so that it is drawn alone on a freshly cleared
        // canvas.
        auto g = std::make_shared<Group>();
        g->insert(node);
        drawFrame(*g);
        int green = 0, white = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                Rgba p = at(x, y);
                // The limit on red keeps the two counts apart: a white pixel is also strong in
                // green, but its red of 255 excludes it here.
                green += p.g > 200 && p.r < 60 ? 1 : 0;
                white += p.r > 200 && p.g > 200 ? 1 : 0;
            }
        }
        // True only on the second pass, so the plain text must show neither colour and the
        // embossed one both.
        EXPECT_EQ(green > 0, node == embossed);
        EXPECT_EQ(white > 0, node == embossed);
    }
}

TEST(RenderText, CaseFollowsTheLocale) {
    struct Case {
        const char* text;
        const char* locale;
        bool upper;
        const char* expected;
    };
    // The language part of the locale is compared whole, with either "-" or "_" after it, so
    // "tr-TR" and "az_AZ" get the dotted and dotless i while "trk" does not. A result may have
    // more letters than its input, as "straße" does, and a letter's form can depend on its place,
    // as the sigma ending the Greek word does.
    for (const Case& c : {
             Case{"istanbul", "tr", true, "İSTANBUL"},
             Case{"ılık iklim", "tr-TR", true, "ILIK İKLİM"},
             Case{"kapı", "az_AZ", true, "KAPI"},
             Case{"istanbul", "en-US", true, "ISTANBUL"},
             Case{"straße", "de", true, "STRASSE"},
             Case{"éçàü", "fr", true, "ÉÇÀÜ"},
             Case{"İSTANBUL", "tr", false, "istanbul"},
             Case{"IRMAK", "az", false, "ırmak"},
             Case{"IRMAK", "en", false, "irmak"},
             Case{"ΟΔΟΣ", "el", false, "οδος"},
             Case{"trip", "trk", true, "TRIP"},  // not Turkish: no dotted capital
         }) {
        SCOPED_TRACE(std::string{c.text} + " " + c.locale);
        EXPECT_EQ(c.upper ? toUpper(c.text, c.locale) : toLower(c.text, c.locale), c.expected);
    }
}

}  // namespace
}  // namespace velmorra::platform::testing
