// A picture drawn smaller or larger than it is, at one size frame after frame, is drawn from one
// copy pre-scaled to that size: made the second frame it is drawn at that size, dropped when it is
// drawn at another or when the window's scale changes, never made while its size changes every
// frame, kept with the other copies within their own budget, and freed with the picture's texture. Drawn from its copy, a picture
// looks as it does scaled, and pictures that abut still abut. A sprite sheet has one copy for all
// its frames, each of which looks as it does scaled from the sheet. Texts and shapes, rasterised at
// a few steps of scale, are drawn from a copy at the size they are shown at between the steps.

#include <cmath>
#include <vector>

#include "render_support.hpp"

namespace velmorra::platform::testing {
namespace {

using engine::BaseDir;

class ScaledCopies : public DrawFixture {
protected:
    // 40 by 30, in blocks of colour with a translucent one, so that scaling blends their edges.
    void SetUp() override {
        for (const char* name : {"a.png", "b.png", "c.png"}) {
            writePng(resource(name), 40, 30, kBlue,
                     {{{0, 0, 20, 15}, kRed}, {{20, 15, 20, 15}, kGreen}, {{7, 3, 5, 21}, kWhite},
                      {{25, 2, 9, 9}, {1, 1, 0, 0.5}}});
        }
    }
    std::shared_ptr<engine::Image> picture(const std::string& path, double x, double y, double scale) {
        auto img = std::make_shared<engine::Image>(path, BaseDir::Resource);
        img->width = 40;
        img->height = 30;
        img->anchorX = img->anchorY = 0;
        img->setPosition(x, y);
        img->setScale(scale);
        return img;
    }
    std::vector<std::uint32_t> pixels() {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) out.push_back(canvas.pixel(x, y));
        return out;
    }
};

TEST_F(ScaledCopies, ASizeKeptFrameAfterFrameIsDrawnFromOneCopyMadeOnce) {
    auto root = std::make_shared<engine::Group>();
    root->insert(picture("a.png", 3, 4, 0.5));
    drawFrame(*root);
    EXPECT_EQ(images->scaledCopiesMade(), 0u) << "a size seen once may be a zoom's passing one";
    drawFrame(*root);
    EXPECT_EQ(images->scaledCopiesMade(), 1u);
    EXPECT_EQ(images->scaledCopies(), 1u);
    EXPECT_EQ(images->scaledBytesUsed(), pixelBytes(20, 15));
    // Another object showing the picture at that size, and a move by a fraction of a pixel, use
    // the same copy.
    root->insert(picture("a.png", 30.4, 20.7, 0.5));
    for (int frame = 0; frame < 4; ++frame) {
        root->x = frame * 0.3;
        drawFrame(*root);
    }
    EXPECT_EQ(images->scaledCopiesMade(), 1u);
    EXPECT_EQ(images->scaledCopies(), 1u);
    // A size that is not a whole number of pixels: as it pans, the pixels between its rounded
    // edges are 24 or 25 wide, and the copy follows once one has held for two frames.
    root->clear();
    root->x = 0;
    root->insert(picture("b.png", 3, 4, 0.61));
    for (int frame = 0; frame < 5; ++frame) {
        root->x = frame * 0.37;
        drawFrame(*root);
    }
    EXPECT_EQ(images->scaledCopiesMade(), 2u);
}

TEST_F(ScaledCopies, AnotherSizeDropsTheCopyAndAChangingSizeMakesNone) {
    auto root = std::make_shared<engine::Group>();
    auto img = picture("a.png", 3, 4, 0.5);
    root->insert(img);
    drawFrame(*root);
    drawFrame(*root);
    ASSERT_EQ(images->scaledCopies(), 1u);

    // A zoom: a new size every frame.
    for (double scale : {0.52, 0.55, 0.58, 0.61, 0.64, 0.67, 0.7}) {
        img->setScale(scale);
        drawFrame(*root);
        EXPECT_EQ(images->scaledCopies(), 0u) << scale;
        EXPECT_EQ(images->scaledBytesUsed(), 0u) << scale;
    }
    EXPECT_EQ(images->scaledCopiesMade(), 1u);
    // Once it rests, one copy for the new size.
    drawFrame(*root);
    EXPECT_EQ(images->scaledCopiesMade(), 2u);
    EXPECT_EQ(images->scaledBytesUsed(), pixelBytes(28, 21));

    // At its own size a picture is drawn as it is, with no copy; larger, or larger one way only,
    // it is scaled as it is smaller.
    struct Case {
        double xScale, yScale;
        std::size_t copies;
        int width, height;
    };
    std::size_t made = 2;
    for (Case c : {Case{1, 1, 0, 0, 0}, Case{1.5, 1.5, 1, 60, 45}, Case{0.5, 1.2, 1, 20, 36}, Case{1, 1, 0, 0, 0}}) {
        img->xScale = c.xScale;
        img->yScale = c.yScale;
        for (int frame = 0; frame < 3; ++frame) drawFrame(*root);
        EXPECT_EQ(images->scaledCopies(), c.copies) << c.xScale << " by " << c.yScale;
        EXPECT_EQ(images->scaledBytesUsed(), c.copies * pixelBytes(c.width, c.height)) << c.xScale << " by " << c.yScale;
        made += c.copies;
    }
    EXPECT_EQ(images->scaledCopiesMade(), made);
}

TEST_F(ScaledCopies, ANewWindowScaleDropsEveryCopy) {
    auto root = std::make_shared<engine::Group>();
    root->insert(picture("a.png", 3, 4, 0.5));
    auto hidden = picture("b.png", 40, 4, 0.5);
    root->insert(hidden);
    drawFrame(*root);
    drawFrame(*root);
    ASSERT_EQ(images->scaledCopies(), 2u);
    // Moving the stage on the window keeps them; scaling it lets them all go, even the copy of a
    // picture no longer drawn, and the new size makes its copy once it has settled.
    renderer->setStageTransform(engine::Affine::translate(2, 1));
    drawFrame(*root);
    EXPECT_EQ(images->scaledCopies(), 2u);
    EXPECT_EQ(images->scaledCopiesMade(), 2u);
    hidden->isVisible = false;
    renderer->setStageTransform(engine::Affine::translate(2, 1) * engine::Affine::scale(1.5, 1.5));
    EXPECT_EQ(images->scaledCopies(), 0u);
    EXPECT_EQ(images->scaledBytesUsed(), 0u);
    drawFrame(*root);
    EXPECT_EQ(images->scaledCopies(), 0u) << "a size seen once may be a passing one";
    drawFrame(*root);
    EXPECT_EQ(images->scaledCopies(), 1u);
    EXPECT_EQ(images->scaledBytesUsed(), pixelBytes(30, 23));
}

TEST_F(ScaledCopies, CopiesStayWithinTheirBudgetSparingThoseOfTheFrame) {
    // Room for two copies of 20 by 15.
    images->setScaledBudget(2 * pixelBytes(20, 15));
    auto root = std::make_shared<engine::Group>();
    auto a = picture("a.png", 0, 0, 0.5), b = picture("b.png", 22, 0, 0.5), c = picture("c.png", 44, 0, 0.5);
    for (const auto& img : {a, b, c}) root->insert(img);
    for (int frame = 0; frame < 3; ++frame) {
        drawFrame(*root);
        EXPECT_LE(images->scaledCopies(), 2u);
        EXPECT_LE(images->scaledBytesUsed(), images->scaledBudget());
    }
    // The one left without a copy is drawn scaled, as the others are from theirs.
    expectAt(1, 1, kRed);
    expectAt(23, 1, kRed);
    expectAt(45, 1, kRed);
    EXPECT_EQ(images->scaledCopiesMade(), 2u) << "none was made only to be thrown out in the same frame";

    // Shown alone, the third gets a copy in place of the least recently drawn one.
    root->clear();
    root->insert(c);
    drawFrame(*root);
    drawFrame(*root);
    EXPECT_EQ(images->scaledCopies(), 2u);
    EXPECT_EQ(images->scaledCopiesMade(), 3u);
    EXPECT_LE(images->scaledBytesUsed(), images->scaledBudget());

    // A copy bigger than the whole budget is never made; a smaller budget lets copies go at once.
    images->setScaledBudget(pixelBytes(20, 15) - 1);
    EXPECT_EQ(images->scaledCopies(), 0u);
    for (int frame = 0; frame < 3; ++frame) drawFrame(*root);
    EXPECT_EQ(images->scaledCopies(), 0u);
    EXPECT_EQ(images->scaledBytesUsed(), 0u);
    expectAt(45, 1, kRed);
}

TEST_F(ScaledCopies, TheBudgetHoldsFourScreensOfALargeWindow) {
    // A 4K window's background alone is a copy of 32 MiB, the whole default budget: there the
    // budget follows the window.
    EXPECT_EQ(images->scaledBudget(), ImageCache::kDefaultScaledBudget) << "a small canvas keeps the default";
    renderer.reset();
    Canvas large{3840, 2160};
    renderer = std::make_unique<SdlRenderer>(large.renderer(), *images, text);
    EXPECT_EQ(images->scaledBudget(), 4 * pixelBytes(3840, 2160));
    renderer.reset();
}

TEST_F(ScaledCopies, ACopyGoesWithItsPicturesTexture) {
    auto root = std::make_shared<engine::Group>();
    root->insert(picture("a.png", 3, 4, 0.5));
    drawFrame(*root);
    drawFrame(*root);
    ASSERT_EQ(images->scaledCopies(), 1u);
    images->dropTextures();
    EXPECT_EQ(images->scaledCopies(), 0u);
    EXPECT_EQ(images->scaledBytesUsed(), 0u);

    drawFrame(*root);
    drawFrame(*root);
    ASSERT_EQ(images->scaledCopies(), 1u);
    // Evicted once two frames have passed without it.
    root->clear();
    images->setBudget(0);
    for (int frame = 0; frame < 3; ++frame) drawFrame(*root);
    EXPECT_FALSE(images->isLoaded("a.png", BaseDir::Resource));
    EXPECT_EQ(images->scaledCopies(), 0u);
    EXPECT_EQ(images->scaledBytesUsed(), 0u);
}

TEST_F(ScaledCopies, APictureDrawnFromItsCopyLooksAsItDoesScaled) {
    struct Case {
        const char* name;
        double x, y, scale, alpha;
    };
    // Whole pixels or fractions, the copy is as large as the pixels between the rounded edges.
    for (Case c : {Case{"whole pixels", 5, 6, 0.5, 1}, Case{"fractions", 4.3, 7.6, 0.63, 1},
                   Case{"translucent", 2.4, 3.45, 0.77, 0.6}, Case{"small", 10.2, 10.45, 0.27, 1},
                   Case{"larger", 3, 2, 1.5, 1}, Case{"larger by fractions", 2.3, 3.6, 1.37, 1},
                   Case{"a pixel fewer than shown", 1.6, 2.6, 1.37, 1},
                   Case{"larger, translucent", 4.6, 1.3, 1.25, 0.7}}) {
        auto root = std::make_shared<engine::Group>();
        auto under = makeRect(kWidth, kHeight, {0.2, 0.4, 0.6, 1});
        under->anchorX = under->anchorY = 0;
        root->insert(under);
        auto img = picture("a.png", c.x, c.y, c.scale);
        img->alpha = c.alpha;
        root->insert(img);
        images->setScaledBudget(0);
        drawFrame(*root);
        drawFrame(*root);
        const auto scaled = pixels();
        images->setScaledBudget(ImageCache::kDefaultScaledBudget);
        drawFrame(*root);
        drawFrame(*root);
        ASSERT_EQ(images->scaledCopies(), 1u) << c.name;
        EXPECT_EQ(pixels(), scaled) << c.name;
    }
}

TEST_F(ScaledCopies, PicturesSideBySideStillMeetWithoutAGap) {
    // Three pieces of one large picture, as the world map is made of.
    const std::vector<std::string> pieces{"red1.png", "red2.png", "red3.png"};
    for (const auto& piece : pieces) writePng(resource(piece), 40, 30, kRed);
    for (double offset : {0.0, 0.2, 0.35, 0.5, 0.65, 0.8}) {
        auto root = std::make_shared<engine::Group>();
        // 0.57 of 40 is 22.8 wide: the rounded edges leave 22 or 23 pixels between them, and each
        // piece's copy is as wide as its own.
        for (int i = 0; i < 3; ++i) root->insert(picture(pieces[i], 1 + offset + i * 40 * 0.57, 5, 0.57));
        drawFrame(*root);
        drawFrame(*root);
        drawFrame(*root);
        EXPECT_EQ(images->scaledCopies(), 3u);
        for (int x = 2; x < 2 + 3 * 22; ++x) {
            if (x >= kWidth) break;
            EXPECT_TRUE(at(x, 10).near(Rgba::of(kRed), 3)) << "offset " << offset << ", x " << x << ": " << at(x, 10);
        }
    }
}

TEST_F(ScaledCopies, ASpriteSheetHasOneCopyForAllItsFramesEachLookingAsItDoesScaled) {
    // Six frames of 10 by 8, three to a row, each of its own colour with a bar of its neighbour's
    // at its edge, so that a frame smoothed with its neighbours' pixels would show it. The sheet
    // is a few pixels wider and taller than its frames.
    const std::vector<Color> colours{kRed, kGreen, kBlue, kWhite, {1, 1, 0, 1}, {0, 1, 1, 0.5}};
    std::vector<Patch> patches;
    for (int i = 0; i < 6; ++i) {
        const int x = (i % 3) * 10, y = (i / 3) * 8;
        patches.push_back({{x, y, 10, 8}, colours[static_cast<std::size_t>(i)]});
        patches.push_back({{x + 8, y + 1, 2, 6}, colours[static_cast<std::size_t>((i + 1) % 6)]});
    }
    writePng(resource("sheet.png"), 33, 19, kBlack, patches);
    struct Case {
        const char* name;
        double x, y, scale, alpha;
        int width, height;  // of a frame in the copy
    };
    for (Case c : {Case{"larger", 20, 20, 2, 1, 20, 16}, Case{"larger by fractions", 19.3, 18.6, 1.73, 1, 17, 14},
                   Case{"smaller, translucent", 30.4, 20.2, 0.6, 0.7, 6, 5}}) {
        auto root = std::make_shared<engine::Group>();
        root->insert(backdrop({0.2, 0.4, 0.6, 1}));
        auto sprite = std::make_shared<engine::Sprite>("sheet.png", engine::Size{10, 8}, 6,
                                                       std::vector<engine::SpriteSequence>{{"all", 1, 6, 600, 0}});
        sprite->setPosition(c.x, c.y);
        sprite->setScale(c.scale);
        sprite->alpha = c.alpha;
        root->insert(sprite);
        std::vector<std::vector<std::uint32_t>> scaled;
        images->setScaledBudget(0);
        for (int frame = 1; frame <= 6; ++frame) {
            sprite->setFrame(frame);
            drawFrame(*root);
            drawFrame(*root);
            scaled.push_back(pixels());
        }
        images->setScaledBudget(ImageCache::kDefaultScaledBudget);
        const std::size_t made = images->scaledCopiesMade();
        for (int pass = 0; pass < 2; ++pass) {
            for (int frame = 1; frame <= 6; ++frame) {
                sprite->setFrame(frame);
                drawFrame(*root);
                if (pass == 0 && frame == 1) drawFrame(*root);
                EXPECT_EQ(images->scaledCopies(), 1u) << c.name << ", frame " << frame;
                EXPECT_EQ(pixels(), scaled[static_cast<std::size_t>(frame - 1)]) << c.name << ", frame " << frame;
            }
        }
        EXPECT_EQ(images->scaledCopiesMade(), made + 1) << c.name << ": one copy for the whole animation";
        EXPECT_EQ(images->scaledBytesUsed(), pixelBytes(3 * c.width, 2 * c.height)) << c.name;
    }
}

TEST_F(ScaledCopies, ATextOrShapeShownBetweenItsStepsIsDrawnFromACopyOfThatSize) {
    // A panel of words in a group shrunk to fit the screen, as the main menu's is: the words and
    // the rounded panel are rasterised a little larger than shown, at the next step of scale.
    Beside everyFrame{dir.path(), text, {.scaledCopies = false}};
    auto root = std::make_shared<engine::Group>();
    root->insert(backdrop({0.2, 0.4, 0.6, 1}));
    auto panel = std::make_shared<engine::Group>();
    panel->setPosition(31.3, 22.6);
    panel->setScale(0.83);
    auto card = makeRect(60, 40, {0.1, 0.1, 0.1, 0.7});
    card->cornerRadius = 6;
    card->stroke = {kWhite, 2};
    panel->insert(card);
    auto word = std::make_shared<engine::Text>(text, "Start", engine::TextStyle{.font = "Georgia", .size = 15});
    word->fill = engine::Paint::solid({1, 0.8, 0.2, 1});
    word->alpha = 0.9;
    panel->insert(word);
    root->insert(panel);
    std::size_t renders = 0, rasters = 0;
    for (int frame = 0; frame < 4; ++frame) {
        drawFrame(*root);
        everyFrame.renderer.drawFrame(*root, kBlack);
        EXPECT_TRUE(everyFrame.sameAs(canvas)) << "frame " << frame;
        // The copies are made the second frame, rasterising the panel once more (and laying out
        // the words again, unless their texture is as large as they are shown); none after.
        if (frame == 1) {
            EXPECT_LE(text.renderCount() - renders, 1u);
            EXPECT_EQ(renderer->rasterCount() - rasters, 1u);
        }
        if (frame == 2) {
            EXPECT_EQ(text.renderCount(), renders) << "nothing made again";
            EXPECT_EQ(renderer->rasterCount(), rasters);
        }
        renders = text.renderCount();
        rasters = renderer->rasterCount();
    }
    // Shrinking every frame, as a tween does, no copy of a size gone by is drawn: each frame is
    // drawn scaled, and at rest again it gets its copy.
    for (int frame = 0; frame < 6; ++frame) {
        if (frame < 4) panel->setScale(0.82 - frame * 0.004);
        drawFrame(*root);
        everyFrame.renderer.drawFrame(*root, kBlack);
        EXPECT_TRUE(everyFrame.sameAs(canvas)) << "shrinking, frame " << frame;
    }
}

}  // namespace
}  // namespace velmorra::platform::testing
