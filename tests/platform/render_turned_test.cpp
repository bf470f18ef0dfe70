// On the software renderer a picture drawn turned is turned on the processor rather than by SDL's
// software triangles, which cost many times as much. A quarter or half turn shows the picture's
// own pixels turned, exactly; at any angle, scaled, flipped, translucent or opaque, it shows what
// SDL's triangles show, but that those land up to a pixel and a half up and left of where the
// picture stands, so that along its edges and its colours' edges a pixel may take the colour of
// one beside it. A frame drawn in parts shows what a whole one does.

#include <cmath>
#include <functional>
#include <vector>

#include "render_support.hpp"

namespace velmorra::platform::testing {
namespace {

using engine::BaseDir;

class TurnedPictures : public DrawFixture {
protected:
    void SetUp() override {
        // Blocks of colour with a translucent one, and an opaque picture (a texture with no
        // alpha channel) of the same blocks.
        std::vector<Patch> patches{{{0, 0, 12, 9}, kRed},
                                   {{12, 9, 12, 9}, kGreen},
                                   {{4, 2, 3, 13}, kWhite},
                                   {{15, 1, 6, 6}, {1, 1, 0, 0.5}}};
        writePng(resource("cut-out.png"), 24, 18, {0, 0, 0, 0}, patches);
        patches.pop_back();
        writePng(resource("opaque.png"), 24, 18, kBlue, patches);
    }
    // The same drawn with SDL's triangles.
    Beside sdl{dir.path(), text, {.turnedCopies = false}};
};

TEST_F(TurnedPictures, ShowTheTexelsSdlsTrianglesShow) {
    struct Case {
        const char* name;
        const char* file;
        double x, y, rotation, xScale, yScale, alpha;
    };
    for (Case c : {Case{"a little", "cut-out.png", 32, 24, 7, 1, 1, 1},
                   Case{"a quarter", "cut-out.png", 31.5, 23.5, 90, 1, 1, 1},
                   Case{"by fractions", "cut-out.png", 30.3, 25.8, 33, 1, 1, 1},
                   Case{"enlarged", "cut-out.png", 32.4, 23.1, 145, 1.6, 1.6, 1},
                   Case{"reduced, translucent", "cut-out.png", 20.7, 18.2, 250, 0.7, 0.7, 0.5},
                   Case{"flipped and stretched", "cut-out.png", 33.2, 22.6, -20, -1.3, 0.8, 1},
                   Case{"opaque", "opaque.png", 32.6, 24.4, 21, 1.2, 1.2, 1},
                   Case{"opaque, translucent", "opaque.png", 31.1, 22.9, 300, 1, 1, 0.6},
                   Case{"partly off the canvas", "opaque.png", 58.3, 3.7, 40, 1.5, 1.5, 1}}) {
        auto root = std::make_shared<engine::Group>();
        root->insert(backdrop({0.2, 0.4, 0.6, 1}));
        auto img = std::make_shared<engine::Image>(c.file, BaseDir::Resource);
        img->setPosition(c.x, c.y);
        img->rotation = c.rotation;
        img->xScale = c.xScale;
        img->yScale = c.yScale;
        img->alpha = c.alpha;
        root->insert(img);
        drawFrame(*root);
        sdl.renderer.drawFrame(*root, kBlack);
        // Where a pixel differs, its colour is one the other shows within two pixels of it.
        auto shownNear = [](const std::function<Rgba(int, int)>& in, int x, int y, const Rgba& colour) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (x + dx >= 0 && x + dx < kWidth && y + dy >= 0 && y + dy < kHeight &&
                        in(x + dx, y + dy).near(colour, 3))
                        return true;
            return false;
        };
        auto ours = [&](int x, int y) { return at(x, y); };
        auto theirs = [&](int x, int y) { return Rgba::of(sdl.canvas.pixel(x, y)); };
        int covered = 0, unlike = 0, far = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (!theirs(x, y).near(Rgba::of(Color{0.2, 0.4, 0.6, 1}), 1)) ++covered;
                if (ours(x, y).near(theirs(x, y), 2)) continue;
                ++unlike;
                if (!shownNear(theirs, x, y, ours(x, y)) || !shownNear(ours, x, y, theirs(x, y))) ++far;
            }
        }
        ASSERT_GT(covered, 100) << c.name << ": the picture shows";
        EXPECT_LE(far, 2) << c.name << ": " << unlike << " of " << covered << " pixels unlike SDL's";
        EXPECT_LT(unlike, covered / 2) << c.name;
    }
}

TEST_F(TurnedPictures, AQuarterOrHalfTurnShowsThePicturesOwnPixelsTurned) {
    // The cut-out picture's blocks, turned a quarter clockwise and a half, as pictures of their own.
    const std::vector<Patch> blocks{{{0, 0, 12, 9}, kRed},
                                    {{12, 9, 12, 9}, kGreen},
                                    {{4, 2, 3, 13}, kWhite},
                                    {{15, 1, 6, 6}, {1, 1, 0, 0.5}}};
    std::vector<Patch> quarter, half;
    for (const Patch& p : blocks) {
        quarter.push_back({{18 - p.rect.y - p.rect.h, p.rect.x, p.rect.h, p.rect.w}, p.color});
        half.push_back({{24 - p.rect.x - p.rect.w, 18 - p.rect.y - p.rect.h, p.rect.w, p.rect.h}, p.color});
    }
    writePng(resource("quarter.png"), 18, 24, {0, 0, 0, 0}, quarter);
    writePng(resource("half.png"), 24, 18, {0, 0, 0, 0}, half);
    struct Case {
        const char* turned;
        double rotation;
        double alpha;
    };
    for (Case c : {Case{"quarter.png", 90, 1}, Case{"half.png", 180, 1}, Case{"quarter.png", 90, 0.6}}) {
        std::vector<std::uint32_t> expected;
        for (bool turn : {false, true}) {
            auto root = std::make_shared<engine::Group>();
            root->insert(backdrop({0.2, 0.4, 0.6, 1}));
            // Its corners on whole pixels either way.
            auto img = std::make_shared<engine::Image>(turn ? "cut-out.png" : c.turned, BaseDir::Resource);
            img->setPosition(32, 24);
            img->rotation = turn ? c.rotation : 0;
            img->alpha = c.alpha;
            root->insert(img);
            drawFrame(*root);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    if (!turn) {
                        expected.push_back(canvas.pixel(x, y));
                        continue;
                    }
                    // The screen's colours (its alpha shows nowhere), to a rounding of its blending.
                    Rgba want = Rgba::of(expected[static_cast<std::size_t>(y * kWidth + x)]), got = at(x, y);
                    want.a = got.a = 255;
                    EXPECT_TRUE(got.near(want, 2))
                        << c.turned << " at " << c.alpha << ", (" << x << ", " << y << "): " << got << ", expected " << want;
                }
            }
        }
    }
}

TEST_F(TurnedPictures, AFrameDrawnInPartsShowsWhatAWholeOneDoes) {
    // A picture turning beside one that stands turned, inside a clip and out: each frame drawn in
    // parts, against the same drawn whole.
    Beside whole{dir.path(), text, {.partialFrames = false}};
    auto root = std::make_shared<engine::Group>();
    root->insert(backdrop({0.2, 0.4, 0.6, 1}));
    auto turning = std::make_shared<engine::Image>("cut-out.png", BaseDir::Resource);
    turning->setPosition(20, 20);
    turning->alpha = 0.8;
    root->insert(turning);
    auto window = std::make_shared<engine::Group>();
    window->clip = engine::Box{0, 0, 30, 26};
    window->setPosition(30, 14);
    auto standing = std::make_shared<engine::Image>("opaque.png", BaseDir::Resource);
    standing->setPosition(16, 12);
    standing->rotation = 25;
    standing->setScale(1.4);
    window->insert(standing);
    root->insert(window);
    for (int frame = 0; frame < 16; ++frame) {
        turning->rotation = frame * 4.3;
        turning->x = 20 + frame * 0.3;
        if (frame == 8) standing->x += 2.5;
        drawFrame(*root);
        whole.renderer.drawFrame(*root, kBlack);
        EXPECT_TRUE(whole.sameAs(canvas)) << "frame " << frame;
    }
}

}  // namespace
}  // namespace velmorra::platform::testing
