// A frame that draws more pictures than the image cache's budget holds (the world map's nine)
// keeps them all for that frame, over the budget, instead of decoding each again every frame;
// once a later frame no longer draws them, they are the first to go.

#include "render_support.hpp"

namespace velmorra::platform::testing {
namespace {

using engine::BaseDir;

class FrameBudget : public DrawFixture {
protected:
    // Each 16x16 picture is 1 KiB of pixels and 1 KiB of texture; the budget holds one and a bit.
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
    for (int i = 0; i < 3; ++i) root->insert(picture(std::string{static_cast<char>('a' + i)} + ".png", 10 + 20 * i));
    for (int frame = 0; frame < 3; ++frame) drawFrame(*root);
    EXPECT_EQ(images->decodeCount(), 3u);
    EXPECT_GT(images->bytesUsed(), images->budget());
    for (int i = 0; i < 3; ++i) expectAt(10 + 20 * i, 24, kRed);

    // A frame of "a" alone: the other two may go now, and do when something new is loaded.
    root->clear();
    root->insert(picture("a.png", 10));
    drawFrame(*root);
    EXPECT_TRUE(images->imageSize("d.png", BaseDir::Resource));
    EXPECT_TRUE(images->isLoaded("a.png", BaseDir::Resource));
    EXPECT_TRUE(images->isLoaded("d.png", BaseDir::Resource));
    EXPECT_FALSE(images->isLoaded("b.png", BaseDir::Resource));
    EXPECT_FALSE(images->isLoaded("c.png", BaseDir::Resource));
}

}  // namespace
}  // namespace velmorra::platform::testing
