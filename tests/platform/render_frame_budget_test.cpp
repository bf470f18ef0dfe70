// A frame that draws more pictures than the image cache's budget holds (the world map's nine)
// keeps them all, over the budget, instead of decoding each again every frame; so do pictures a
// scene measures between frames, which a cross-fade first draws a frame later. Once two frames
// have passed without them, they go, the next frame not waiting for a load to make room.

#include "render_support.hpp"

namespace velmorra::platform::testing {
namespace {

using engine::BaseDir;

class FrameBudget : public DrawFixture {
protected:
    // Each 16x16 picture is 1 KiB, as pixels or, once drawn, as texture; the budget holds two and
    // a half.
    void SetUp() override {
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) writePng(resource(name), 16, 16, kRed);
        rebuild(2560);
    }
    std::shared_ptr<engine::Image> picture(const std::string& path, double x) {
        auto img = std::make_shared<engine::Image>(path, BaseDir::Resource);
        img->width = img->height = 16;
        img->setPosition(x, 24);
        return img;
    }
};

TEST_F(FrameBudget, AFrameKeepsEveryPictureItDrawsAndDecodesEachOnce) {
    auto root = std::make_shared<engine::Group>();
    drawFrame(*root);
    // Measured between frames, as a scene's create does, then drawn.
    for (int i = 0; i < 3; ++i) {
        std::string name = std::string{static_cast<char>('a' + i)} + ".png";
        ASSERT_TRUE(images->imageSize(name, BaseDir::Resource));
        root->insert(picture(name, 10 + 20 * i));
    }
    for (int frame = 0; frame < 3; ++frame) drawFrame(*root);
    EXPECT_EQ(images->decodeCount(), 3u);
    EXPECT_GT(images->bytesUsed(), images->budget());
    for (int i = 0; i < 3; ++i) expectAt(10 + 20 * i, 24, kRed);

    // Frames of "a" alone: once two frames have passed without them, the other two go as the next
    // frame starts; "a" and what was measured since stay, over the budget.
    root->clear();
    root->insert(picture("a.png", 10));
    drawFrame(*root);
    EXPECT_TRUE(images->imageSize("d.png", BaseDir::Resource));
    drawFrame(*root);
    EXPECT_TRUE(images->isLoaded("b.png", BaseDir::Resource)) << "the frame before the last drew it";
    drawFrame(*root);
    writePng(resource("e.png"), 16, 16, kRed);
    EXPECT_TRUE(images->imageSize("e.png", BaseDir::Resource));
    EXPECT_TRUE(images->isLoaded("a.png", BaseDir::Resource));
    EXPECT_TRUE(images->isLoaded("d.png", BaseDir::Resource));
    EXPECT_TRUE(images->isLoaded("e.png", BaseDir::Resource));
    EXPECT_FALSE(images->isLoaded("b.png", BaseDir::Resource));
    EXPECT_FALSE(images->isLoaded("c.png", BaseDir::Resource));
    EXPECT_EQ(images->decodeCount(), 5u);
}

TEST_F(FrameBudget, ACrossFadeDecodesTheNewScenesPicturesOnceThoughItsFirstFrameHidesThem) {
    auto root = std::make_shared<engine::Group>();
    auto old = std::make_shared<engine::Group>();
    root->insert(old);
    old->insert(picture("a.png", 10));
    drawFrame(*root);
    drawFrame(*root);
    // The new scene is made between frames and shown at alpha 0 for a frame, then faded in.
    auto next = std::make_shared<engine::Group>();
    for (const char* name : {"b.png", "c.png"}) {
        ASSERT_TRUE(images->imageSize(name, BaseDir::Resource));
        next->insert(picture(name, name[0] == 'b' ? 30 : 50));
    }
    next->alpha = 0;
    root->insert(next);
    drawFrame(*root);
    next->alpha = 0.5;
    old->alpha = 0.5;
    drawFrame(*root);
    next->alpha = 1;
    old->removeSelf();
    drawFrame(*root);
    EXPECT_EQ(images->decodeCount(), 3u);
    expectAt(30, 24, kRed);
    expectAt(50, 24, kRed);
}

}  // namespace
}  // namespace velmorra::platform::testing
