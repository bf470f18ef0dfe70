// On the software renderer a frame redraws only where it differs from the one before. Frame after
// frame of a scene in which things move by fractions, turn, fade, scroll inside a clip, come, go
// and change places, the output holds exactly the pixels a whole redraw gives; a frame in which
// nothing moved by a pixel draws nothing, and one thing moving redraws about its own pixels only.

#include <algorithm>
#include <cmath>
#include <vector>

#include "render_support.hpp"

namespace velmorra::platform::testing {
namespace {

using engine::BaseDir;

class PartialFrames : public DrawFixture {
protected:
    void SetUp() override {
        writePng(resource("back.png"), 64, 48, {0.3, 0.3, 0.5, 1}, {{{0, 30, 64, 18}, {0.2, 0.5, 0.2, 1}}});
        writePng(resource("thing.png"), 20, 16, {0, 0, 0, 0},
                 {{{2, 2, 16, 12}, {0.9, 0.6, 0.1, 1}}, {{5, 5, 6, 4}, {1, 1, 1, 0.5}}});
        writePng(resource("mask.png"), 20, 16, {0, 0, 0, 0}, {{{4, 0, 12, 16}, kWhite}});
        // Four frames of 8 by 8, two to a row.
        writePng(resource("sheet.png"), 16, 16, {0, 0, 0, 0},
                 {{{1, 1, 6, 6}, kRed}, {{8, 0, 8, 8}, {0.2, 0.9, 0.3, 0.6}}, {{2, 9, 4, 6}, kWhite}, {{10, 10, 5, 5}, kBlue}});
        wholeImages = std::make_unique<ImageCache>(ImageDirs{dir.path() / "res", dir.path() / "docs", dir.path() / "tmp"});
        whole = std::make_unique<SdlRenderer>(wholeCanvas.renderer(), *wholeImages, text,
                                              SdlRenderer::Options{.partialFrames = false});
    }
    void TearDown() override { whole.reset(); }

    std::shared_ptr<engine::Image> image(const std::string& path, double x, double y) {
        auto img = std::make_shared<engine::Image>(path, BaseDir::Resource);
        img->setPosition(x, y);
        return img;
    }
    void setStage(const engine::Affine& stage) {
        renderer->setStageTransform(stage);
        whole->setStageTransform(stage);
    }
    // Draws the frame both ways and compares every pixel.
    void expectSameAsWhole(const engine::Node& root, const std::string& what) {
        drawFrame(root);
        whole->drawFrame(root, kBlack);
        int differing = 0;
        int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (canvas.pixel(x, y) != wholeCanvas.pixel(x, y)) {
                    ++differing;
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        EXPECT_EQ(differing, 0) << what << ": from (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
    }

    Canvas wholeCanvas{kWidth, kHeight};
    std::unique_ptr<ImageCache> wholeImages;
    std::unique_ptr<SdlRenderer> whole;
};

TEST_F(PartialFrames, EveryFrameHoldsThePixelsOfAWholeRedraw) {
    struct Stage {
        const char* name;
        engine::Affine transform;
    };
    for (const Stage& st : {Stage{"stage as it is", engine::Affine{}},
                            Stage{"stage enlarged", engine::Affine::translate(-3.5, -2.25) * engine::Affine::scale(1.37, 1.37)},
                            Stage{"stage reduced", engine::Affine::translate(4, 3) * engine::Affine::scale(0.8, 0.8)}}) {
        setStage(st.transform);
        auto root = std::make_shared<engine::Group>();
        auto back = image("back.png", 32, 24);
        root->insert(back);
        auto glider = image("thing.png", 10, 12);
        root->insert(glider);
        auto turner = image("thing.png", 44, 30);
        root->insert(turner);
        auto fader = makeRect(14, 10, {0.1, 0.8, 0.9, 1});
        fader->setPosition(20, 36);
        root->insert(fader);
        auto masked = image("thing.png", 52, 10);
        masked->mask = engine::Mask{"mask.png"};
        root->insert(masked);
        auto viewport = std::make_shared<engine::Group>();
        viewport->clip = engine::Box{0, 0, 24, 14};
        viewport->setPosition(34, 2);
        auto scrolled = image("thing.png", 10, 8);
        viewport->insert(scrolled);
        root->insert(viewport);
        auto word = std::make_shared<engine::Text>(text, "Gate", engine::TextStyle{.font = "Georgia", .size = 11});
        word->fill = engine::Paint::solid(kWhite);
        word->setPosition(14, 40);
        root->insert(word);
        auto flapping = std::make_shared<engine::Sprite>("sheet.png", engine::Size{8, 8}, 4,
                                                         std::vector<engine::SpriteSequence>{{"flap", 1, 4, 400, 0}});
        flapping->setPosition(6, 28);
        root->insert(flapping);

        for (int frame = 0; frame < 24; ++frame) {
            const std::string what = std::string{st.name} + ", frame " + std::to_string(frame);
            glider->x = 10 + frame * 0.37;
            glider->y = 12 + std::sin(frame * 0.5) * 1.3;
            turner->rotation = frame * 7.0;
            fader->alpha = 1 - frame / 30.0;
            scrolled->x = 10 + frame * 0.6;
            if (frame == 6) word->x += 5.5;
            if (frame == 9) glider->toFront();
            if (frame == 12) turner->isVisible = false;
            if (frame == 15) turner->isVisible = true;
            if (frame == 18) glider->setScale(1.3);
            if (frame == 20) word->setText("Gates");
            // A frame of its animation now and then, held for a few frames between.
            flapping->setFrame(1 + (frame / 3) % 4);
            if (frame == 14) flapping->x += 0.45;
            expectSameAsWhole(*root, what);
        }
    }
}

TEST_F(PartialFrames, AFrameRedrawsOnlyWhereSomethingMovedByAPixel) {
    auto root = std::make_shared<engine::Group>();
    root->insert(image("back.png", 32, 24));
    auto glider = image("thing.png", 10.2, 12);
    root->insert(glider);
    drawFrame(*root);
    EXPECT_EQ(renderer->pixelsRedrawn(), static_cast<std::size_t>(kWidth * kHeight)) << "the first frame is whole";

    // Moved by less than what rounds to another pixel: nothing to draw.
    glider->x = 10.4;
    EXPECT_FALSE(renderer->drawFrame(*root, kBlack));
    EXPECT_EQ(renderer->pixelsRedrawn(), 0u);

    // Moved by a pixel: its old and new place, about its own size.
    glider->x = 11.2;
    EXPECT_TRUE(renderer->drawFrame(*root, kBlack));
    EXPECT_GT(renderer->pixelsRedrawn(), 0u);
    EXPECT_LE(renderer->pixelsRedrawn(), static_cast<std::size_t>(21 * 16));
    expectSameAsWhole(*root, "after the move");

    // Another background colour, or anything drawn over the output, and the next frame is whole.
    renderer->drawFrame(*root, kRed);
    EXPECT_EQ(renderer->pixelsRedrawn(), static_cast<std::size_t>(kWidth * kHeight));
    drawFrame(*root);
    renderer->draw(*makeRect(5, 5, kBlue));
    drawFrame(*root);
    EXPECT_EQ(renderer->pixelsRedrawn(), static_cast<std::size_t>(kWidth * kHeight));
}

}  // namespace
}  // namespace velmorra::platform::testing
