// Pictures: found in their folder or listed missing, decoded once, evicted beyond the budget,
// sprites showing their frame, masks cutting, captures and saved PNGs.

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "render_support.hpp"

namespace velmorra::platform::testing {
namespace {

using engine::BaseDir;
using engine::Group;

// These tests write small pictures into temporary folders, show them through nodes, and check both
// the canvas pixels and the image cache's own counts. The cache is shared by the tests and the
// renderer: measuring a picture with imageSize may decode it or list it as missing, and drawing
// then uses what the cache holds. Files therefore have to be written before image() or imageSize
// asks for them. Where memory matters, decodeCount and bytesUsed show whether a picture was
// decoded again and how many copies of it are held. The sprite, mask and capture fixtures build on
// this one for its helpers.
class Pictures : public DrawFixture {
protected:
    // A 20x10 picture: left half red, right half green.
    void writeHalves(const std::filesystem::path& file) {
        writePng(file, 20, 10, kRed, {{{10, 0, 10, 10}, kGreen}});
    }
    // Sizes the node from the cache's measurement, or marks it missing if there is none. This is a
    // real request to the cache: it can raise decodeCount and add to missing(), which the tests
    // that count have to allow for.
    std::shared_ptr<engine::Image> image(const std::string& path, BaseDir base = BaseDir::Resource) {
        auto img = std::make_shared<engine::Image>(path, base);
        if (auto size = images->imageSize(path, base)) {
            img->width = size->width;
            img->height = size->height;
        } else {
            img->missing = true;
        }
        return img;
    }
};

TEST_F(Pictures, ShowsAPictureFromEachFolder) {
    writeHalves(resource("images/halves.png"));
    writeHalves(dir.path() / "docs" / "saved.png");
    writeHalves(dir.path() / "tmp" / "scratch.png");
    struct Case {
        std::string path;
        BaseDir base;
    };
    for (const Case& c : {Case{"images/halves.png", BaseDir::Resource}, Case{"saved.png", BaseDir::Documents},
                          Case{"scratch.png", BaseDir::Temporary}}) {
        SCOPED_TRACE(c.path);
        auto root = std::make_shared<Group>();
        auto img = image(c.path, c.base);
        // A missing picture has no size to place, so the pixel checks below would only fail less
        // clearly.
        ASSERT_FALSE(img->missing);
        img->setPosition(32, 24);
        root->insert(img);
        drawFrame(*root);
        // The picture covers 22..42 across with its seam at 32: 24 is in the red half, 39 in the
        // green half and 20 just outside.
        expectAt(24, 24, kRed);
        expectAt(39, 24, kGreen);
        expectAt(20, 24, kBlack);
    }
    EXPECT_TRUE(images->missing().empty());
}

TEST_F(Pictures, RotatedAndScaledPictureFollowsItsTransform) {
    writeHalves(resource("halves.png"));
    auto root = std::make_shared<Group>();
    auto img = image("halves.png");
    img->setPosition(32, 24);
    img->rotation = 90;  // left half now on top
    // Turned and doubled, the 20 by 10 picture is 20 wide and 40 tall, covering 22..42 by 4..44.
    // (20, 24) must be black; it would be red if the scale were applied without the turn.
    img->setScale(2);
    root->insert(img);
    drawFrame(*root);
    expectAt(32, 9, kRed);
    expectAt(32, 38, kGreen);
    expectAt(20, 24, kBlack);
}

TEST_F(Pictures, StrokeDrawsABorderAroundThePicture) {
    writePng(resource("plain.png"), 20, 20, kBlue);
    auto root = std::make_shared<Group>();
    auto img = image("plain.png");
    img->stroke = {kWhite, 2};
    img->setPosition(32, 24);
    root->insert(img);
    drawFrame(*root);
    expectAt(32, 24, kBlue);
    // The picture covers 22..42 by 14..34, so both points lie right on its edges. The wide
    // tolerance lets the border blend there.
    expectAt(22, 24, kWhite, 40);
    expectAt(32, 14, kWhite, 40);
}

TEST_F(Pictures, MissingPictureIsListedLoggedOnceAndShowsItsOutline) {
    auto root = std::make_shared<Group>();
    // Made without image(), because there is no file to measure; the test gives the box its size
    // by hand, 30 by 20, covering 17..47 by 14..34.
    auto img = std::make_shared<engine::Image>("images/nowhere.png", BaseDir::Resource);
    EXPECT_FALSE(images->imageSize(img->path, img->baseDir));
    img->width = 30;
    img->height = 20;
    img->setPosition(32, 24);
    root->insert(img);
    drawFrame(*root);
    drawFrame(*root);
    // Asked twice and drawn twice, the path must still be listed and logged only once.
    EXPECT_FALSE(images->imageSize(img->path, img->baseDir));

    EXPECT_EQ(images->missing(), std::vector<std::string>{"images/nowhere.png"});
    EXPECT_EQ(logged, std::vector<std::string>{"missing image: images/nowhere.png"});
    expectAt(17, 24, Color{1, 0, 1, 1}, 60);  // the left edge of its box
    expectAt(32, 15, Color{1, 0, 1, 1}, 60);  // the top edge
    expectAt(32, 24, kBlack);                 // empty inside

    // Clearing the list does not clear the record of what was logged: when the path is listed
    // again below, no second log line follows.
    images->clearMissing();
    EXPECT_TRUE(images->missing().empty());
    drawFrame(*root);  // drawing alone lists nothing again
    EXPECT_TRUE(images->missing().empty());
    EXPECT_FALSE(images->imageSize(img->path, img->baseDir));  // asking again does
    EXPECT_EQ(images->missing().size(), 1u);
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(Pictures, UndecodablePictureIsMissing) {
    // The stream below does not create folders, so the resource folder has to exist first.
    std::filesystem::create_directories(resource(""));
    // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
    // the cache reads them.
    std::ofstream{resource("broken.png")} << "not a picture";
    EXPECT_FALSE(images->imageSize("broken.png", BaseDir::Resource));
    EXPECT_EQ(images->missing(), std::vector<std::string>{"broken.png"});
}

TEST_F(Pictures, UnsafePathsAreRefusedAsMissing) {
    // A real picture just above the resource folder: the lookup must fail because the path is
    // refused, not because nothing is there.
    writePng(dir.path() / "outside.png", 4, 4, kRed);
    // Two dots inside a name are not a step to the parent folder, so this one must still load.
    writePng(resource("a..b.png"), 4, 4, kRed);
    struct Case {
        const char* path;
        bool safe;
    };
    for (const Case& c : {Case{"../outside.png", false}, Case{"images/../../outside.png", false},
                          Case{"images\\..\\..\\outside.png", false}, Case{"/etc/passwd", false}, Case{"", false},
                          Case{"a..b.png", true}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ImageCache::isSafePath(c.path), c.safe);
        // The path check and the lookup have to agree, so the rule cannot hold in isSafePath and
        // be skipped when a picture is loaded.
        EXPECT_EQ(images->imageSize(c.path, BaseDir::Resource).has_value(), c.safe);
    }
    EXPECT_EQ(images->missing().size(), 5u);
}

TEST_F(Pictures, PicturesFromOutsideAreMeasuredBeforeTheyAreDecoded) {
    // Eight pixels over the limit on one side only. The picture is 2 pixels high, so it is the
    // side that gets it refused and not its total size.
    const int wide = static_cast<int>(ImageCache::kOutsideSideLimit) + 8;
    writePng(dir.path() / "docs" / "wide.png", wide, 2, kRed);
    writePng(dir.path() / "docs" / "fits.png", 30, 20, kRed);
    writePng(resource("wide.png"), wide, 2, kRed);
    {
        SurfacePtr s = makeSurface(wide, 8);
        SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 200, 0, 0, 255));
        // IMG_SaveJPG returns 0 when it succeeds; 80 is the JPEG quality.
        ASSERT_EQ(IMG_SaveJPG(s.get(), (dir.path() / "docs" / "wide.jpg").c_str(), 80), 0) << IMG_GetError();
    }
    // Not a picture a header can measure, whatever the decoder would make of it.
    {
        SurfacePtr s = makeSurface(4, 4);
        ASSERT_EQ(SDL_SaveBMP(s.get(), (dir.path() / "docs" / "small.bmp").c_str()), 0);
    }
    struct Case {
        const char* path;
        BaseDir base;
        // Empty when the cache must refuse the picture.
        std::optional<engine::Size> size;
    };
    for (const Case& c : {Case{"wide.png", BaseDir::Documents, std::nullopt},
                          Case{"wide.jpg", BaseDir::Documents, std::nullopt},
                          Case{"small.bmp", BaseDir::Documents, std::nullopt},
                          Case{"fits.png", BaseDir::Documents, engine::Size{30, 20}},
                          // The game's own pictures are its own: no header is read first.
                          Case{"wide.png", BaseDir::Resource, engine::Size{static_cast<double>(wide), 2}}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(images->imageSize(c.path, c.base), c.size);
    }
    // Only fits.png and the resource folder's wide.png were decoded. The other three were turned
    // away before any decoding, which is what keeps an oversized picture from taking up memory.
    EXPECT_EQ(images->decodeCount(), 2u);
}

TEST_F(Pictures, DecodesOnceAndEvictsTheLeastRecentlyUsedBeyondItsBudget) {
    // Each 16x16 picture is 1 KiB of pixels; the budget holds two and a half.
    for (const char* name : {"a.png", "b.png", "c.png"}) writePng(resource(name), 16, 16, kRed);
    // 16 * 16 * 4 bytes is 1024 per picture, so 2560 holds two pictures and a third goes over.
    rebuild(2560);
    EXPECT_TRUE(images->imageSize("a.png", BaseDir::Resource));
    EXPECT_TRUE(images->imageSize("a.png", BaseDir::Resource));
    EXPECT_TRUE(images->imageSize("b.png", BaseDir::Resource));
    EXPECT_EQ(images->decodeCount(), 2u);

    // Asking for the size counts as a use. Without this line a would be the oldest, and the next
    // load would evict it instead of b.
    EXPECT_TRUE(images->imageSize("a.png", BaseDir::Resource));  // a is now the more recent
    // The third picture takes the total to 3072 bytes, over 2560; dropping b brings it back to
    // 2048.
    EXPECT_TRUE(images->imageSize("c.png", BaseDir::Resource));
    EXPECT_EQ(images->decodeCount(), 3u);
    EXPECT_TRUE(images->isLoaded("a.png", BaseDir::Resource));
    EXPECT_FALSE(images->isLoaded("b.png", BaseDir::Resource));
    EXPECT_TRUE(images->isLoaded("c.png", BaseDir::Resource));
    EXPECT_LE(images->bytesUsed(), images->budget());

    EXPECT_TRUE(images->imageSize("b.png", BaseDir::Resource));  // back again: decoded again
    EXPECT_EQ(images->decodeCount(), 4u);
}

TEST_F(Pictures, DrawingAgainDecodesNothingMore) {
    writeHalves(resource("halves.png"));
    auto root = std::make_shared<Group>();
    auto img = image("halves.png");
    img->setPosition(32, 24);
    root->insert(img);
    for (int i = 0; i < 3; ++i) drawFrame(*root);
    // The one decode is for the measurement in image(); the three frames use its result.
    EXPECT_EQ(images->decodeCount(), 1u);
}

TEST_F(Pictures, IsHeldOnceAsPixelsUntilDrawnThenAsItsTexture) {
    writeHalves(resource("halves.png"));  // 20x10: 800 bytes of pixels, or of texture
    constexpr std::size_t kBytes = 20 * 10 * 4;
    auto root = std::make_shared<Group>();
    auto img = image("halves.png");
    img->setPosition(32, 24);
    root->insert(img);
    // Measuring decoded the picture, so its 800 bytes are held as pixels before anything is drawn.
    EXPECT_EQ(images->bytesUsed(), kBytes);
    for (int i = 0; i < 3; ++i) drawFrame(*root);
    EXPECT_EQ(images->bytesUsed(), kBytes) << "the pixels go once the texture is made";
    EXPECT_TRUE(images->isLoaded("halves.png", BaseDir::Resource));
    EXPECT_EQ(images->decodeCount(), 1u);

    // Read on the CPU (as a mask is), it is decoded again and keeps both from then on.
    SDL_Surface* pixels = images->surface("halves.png", BaseDir::Resource);
    // The pointer is borrowed from the cache and is not freed here.
    ASSERT_NE(pixels, nullptr);
    EXPECT_TRUE(pixelOf(pixels, 15, 5).near(Rgba::of(kGreen), 0)) << pixelOf(pixels, 15, 5);
    EXPECT_EQ(images->decodeCount(), 2u);
    // 800 bytes of pixels and 800 of texture are now held side by side.
    EXPECT_EQ(images->bytesUsed(), 2 * kBytes);
    drawFrame(*root);
    EXPECT_NE(images->surface("halves.png", BaseDir::Resource), nullptr);
    EXPECT_EQ(images->decodeCount(), 2u);

    // Its texture dropped, the pixels it holds make the next one: nothing is decoded.
    images->dropTextures();
    EXPECT_EQ(images->bytesUsed(), kBytes);
    drawFrame(*root);
    EXPECT_EQ(images->decodeCount(), 2u);
    // One copy again and not two: making the new texture does not leave the pixels counted beside
    // it.
    EXPECT_EQ(images->bytesUsed(), kBytes);
    expectAt(24, 24, kRed);
}

TEST_F(Pictures, DroppedTexturesAreMadeAgainFromAFreshDecode) {
    writeHalves(resource("halves.png"));
    auto root = std::make_shared<Group>();
    auto img = image("halves.png");
    img->setPosition(32, 24);
    root->insert(img);
    drawFrame(*root);
    images->dropTextures();
    // The texture was the only copy left after drawing, so dropping it leaves nothing held.
    EXPECT_EQ(images->bytesUsed(), 0u);
    EXPECT_FALSE(images->isLoaded("halves.png", BaseDir::Resource));
    // The size outlives the pixels, so layout can go on asking for it without reading the file
    // again.
    EXPECT_EQ(images->imageSize("halves.png", BaseDir::Resource), (engine::Size{20, 10}));
    EXPECT_EQ(images->decodeCount(), 1u) << "the size needs no pixels";
    drawFrame(*root);
    drawFrame(*root);
    // The first of the two frames decodes the file and makes a texture; the second reuses it.
    EXPECT_EQ(images->decodeCount(), 2u);
    EXPECT_EQ(images->bytesUsed(), 20u * 10 * 4);
    expectAt(24, 24, kRed);
    expectAt(39, 24, kGreen);
}

TEST_F(Pictures, ACaptureKeepsItsPixelsBesideItsTexture) {
    auto root = std::make_shared<Group>();
    auto square = makeRect(10, 10, kRed);
    square->setPosition(20, 20);
    root->insert(square);
    auto key = renderer->capture(*square);
    ASSERT_TRUE(key);
    auto shown = std::make_shared<Group>();
    // A capture's key is used like a path, so an ordinary Image node can show it.
    auto picture = image(*key);
    picture->setPosition(40, 20);
    shown->insert(picture);
    drawFrame(*shown);
    // 10 * 10 * 4 is 400 bytes, held twice. A picture from a file gives up its pixels once drawn,
    // but a capture could not get them back.
    EXPECT_EQ(images->bytesUsed(), 2u * 10 * 10 * 4) << "it has no file to decode again";
    images->dropTextures();
    drawFrame(*shown);
    expectAt(40, 20, kRed);
    // A capture is never read from a file, so even its second texture costs no decode.
    EXPECT_EQ(images->decodeCount(), 0u);
    images->removePicture(*key);
    // Removing the key lets go of both the pixels and the texture.
    EXPECT_EQ(images->bytesUsed(), 0u);
}

// A sheet of 3 columns and 2 rows of 8x8 frames, each its own colour, and a sprite over it.
struct FrameCase {
    int frame;  // within the sequence, from 1
    Color expected;
    friend void PrintTo(const FrameCase& c, std::ostream* os) { *os << "frame " << c.frame; }
};

class SpriteTest : public Pictures, public ::testing::WithParamInterface<FrameCase> {};

// In sheet order, row by row, so frame n has the colour at index n - 1.
const std::vector<Color> kFrameColours{kRed, kGreen, kBlue, kWhite, Color{1, 1, 0, 1}, Color{0, 1, 1, 1}};

TEST_P(SpriteTest, ShowsTheCurrentFrameOfTheSheet) {
    std::vector<Patch> patches;
    // Columns come from i % 3 and rows from i / 3: i = 4, the fifth frame, starts at (8, 8).
    for (int i = 0; i < 6; ++i) patches.push_back({{(i % 3) * 8, (i / 3) * 8, 8, 8}, kFrameColours[i]});
    // The sheet is wider than three frames by a few pixels: columns come from whole frames.
    writePng(resource("sheet.png"), 28, 16, kBlack, patches);
    auto root = std::make_shared<Group>();
    // One sequence that starts at frame 1 and runs for 6 frames. 28 pixels hold three whole
    // columns of 8 and 4 spare pixels, which must not count as a column.
    auto sprite = std::make_shared<engine::Sprite>("sheet.png", engine::Size{8, 8}, 6,
                                                   std::vector<engine::SpriteSequence>{{"all", 1, 6, 600, 0}});
    sprite->setPosition(32, 24);
    // Doubled, the frame covers 24..40 by 16..32. The checks near two opposite corners would show
    // a neighbouring frame bleeding in.
    sprite->setScale(2);
    sprite->setFrame(GetParam().frame);
    root->insert(sprite);
    drawFrame(*root);
    expectAt(32, 24, GetParam().expected);
    expectAt(26, 18, GetParam().expected);
    expectAt(37, 29, GetParam().expected);
    expectAt(20, 24, kBlack);
}

// Frame 4 is the first of the second row, so it fails if the sheet's column count is wrong.
INSTANTIATE_TEST_SUITE_P(Pictures, SpriteTest,
                         ::testing::Values(FrameCase{1, kRed}, FrameCase{2, kGreen}, FrameCase{3, kBlue},
                                           FrameCase{4, kWhite}, FrameCase{6, Color{0, 1, 1, 1}}));

TEST_F(Pictures, SpritePlaysThroughItsFramesOnGameTime) {
    std::vector<Patch> patches;
    for (int i = 0; i < 6; ++i) patches.push_back({{(i % 3) * 8, (i / 3) * 8, 8, 8}, kFrameColours[i]});
    writePng(resource("sheet.png"), 24, 16, kBlack, patches);
    auto root = std::make_shared<Group>();
    // The sequence starts at frame 4 of the sheet and plays 3 frames in 300 ms, 100 ms for each.
    auto sprite = std::make_shared<engine::Sprite>("sheet.png", engine::Size{8, 8}, 6,
                                                   std::vector<engine::SpriteSequence>{{"tail", 4, 3, 300, 0}});
    sprite->setPosition(32, 24);
    root->insert(sprite);
    sprite->play(1000);
    // Pairs of game time and colour index. Play began at 1000, so 1150 is 150 ms in and shows the
    // second frame, index 4. At 1320 the 300 ms have passed and it has begun again at index 3.
    for (auto [now, colour] : {std::pair{1000, 3}, std::pair{1150, 4}, std::pair{1250, 5}, std::pair{1320, 3}}) {
        sprite->advance(now);
        drawFrame(*root);
        SCOPED_TRACE(now);
        expectAt(32, 24, kFrameColours[static_cast<std::size_t>(colour)]);
    }
}

// A 20x20 mask whose left half shows and right half hides, over a 20x20 red square.
struct MaskCase {
    const char* name;
    friend void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }
    bool alphaMask;      // transparent hides; otherwise black hides
    // The offset moves the mask from the node's centre and the scales stretch it about its own
    // middle, in the node's units.
    double maskX, maskY, xScale, yScale;
    std::vector<std::pair<engine::Vec2, bool>> shown;  // canvas point: red or black
};

class MaskTest : public Pictures, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskTest, CutsWhatTheNodeDraws) {
    const MaskCase& c = GetParam();
    if (c.alphaMask) {
        // Both halves are white and differ only in alpha, so brightness alone could not tell them
        // apart.
        writePng(resource("mask.png"), 20, 20, Color{1, 1, 1, 0}, {{{0, 0, 10, 20}, kWhite}});
    } else {
        // Both halves are opaque and differ only in brightness, so here alpha alone could not
        // decide.
        writePng(resource("mask.png"), 20, 20, kBlack, {{{0, 0, 10, 20}, kWhite}});
    }
    auto root = std::make_shared<Group>();
    auto button = std::make_shared<Group>();
    button->setPosition(32, 24);
    auto face = makeRect(20, 20, kRed);
    button->insert(face);
    // The mask sits on the group and not on the rectangle, so it has to cut what the children
    // draw.
    button->mask = engine::Mask{"mask.png", c.maskX, c.maskY, c.xScale, c.yScale};
    root->insert(button);
    drawFrame(*root);
    for (const auto& [p, red] : c.shown) expectAt(static_cast<int>(p.x), static_cast<int>(p.y), red ? kRed : kBlack, 40);
}

// The square covers 22..42 across and 14..34 down. Centred, the mask shows 22..32. Moved right by
// 10 it covers 32..52 and shows 32..42. Moved up by 10 it covers rows 4..24, so row 31 is hidden.
// Stretched to 40 wide about 42 it covers 22..62, and its showing half 22..42 is the whole square.
INSTANTIATE_TEST_SUITE_P(
    Pictures, MaskTest,
    ::testing::Values(
        MaskCase{"alphaCentred", true, 0, 0, 1, 1, {{{25, 24}, true}, {{38, 24}, false}, {{25, 16}, true}}},
        MaskCase{"greyCentred", false, 0, 0, 1, 1, {{{25, 24}, true}, {{38, 24}, false}}},
        // Moved right by 10: the showing half now covers the square's right half; outside the
        // mask's own picture everything is hidden.
        MaskCase{"offsetRight", true, 10, 0, 1, 1, {{{25, 24}, false}, {{36, 24}, true}}},
        // Moved up by 10: the lower part of the square lies outside the mask.
        MaskCase{"offsetUp", true, 0, -10, 1, 1, {{{25, 17}, true}, {{25, 31}, false}}},
        // Twice as wide: the showing half covers the whole square.
        MaskCase{"stretched", true, 10, 0, 2, 1, {{{25, 24}, true}, {{39, 24}, true}}}),
    CaseName{});

// A capture is taken at the pixel scale the stage is shown at, and sized in stage units, so it
// shows back 1:1 whatever the window.
struct CaptureCase {
    const char* name;
    engine::Affine stage;
    friend void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }
};

class CaptureTest : public Pictures, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(CaptureTest, IsAPictureTheCacheShows) {
    // Set before the capture, because the capture takes its pixel scale from the stage.
    renderer->setStageTransform(GetParam().stage);
    auto root = std::make_shared<Group>();
    auto card = std::make_shared<Group>();
    // The two halves side by side cover 4..24 by 7..17 of the stage, so the capture should measure
    // 20 by 10.
    card->setPosition(14, 12);
    auto left = makeRect(10, 10, kRed);
    left->setPosition(-5, 0);
    auto right = makeRect(10, 10, kGreen);
    right->setPosition(5, 0);
    card->insert(left);
    card->insert(right);
    root->insert(card);

    auto key = renderer->capture(*card);
    ASSERT_TRUE(key);
    EXPECT_TRUE(ImageCache::isPictureKey(*key));
    auto size = images->imageSize(*key, BaseDir::Resource);
    ASSERT_TRUE(size);
    // Whole pixels: within one pixel's worth of the box.
    double pixel = 1 / GetParam().stage.a;
    // One canvas pixel is 1 / a stage units, about 0.67 at a scale of 1.5. Reading the scale from
    // a alone works because no case turns the stage.
    EXPECT_NEAR(size->width, 20, pixel);
    EXPECT_NEAR(size->height, 10, pixel);

    // A tree without the card itself, so the colours found below can only come from the captured
    // picture.
    auto shown = std::make_shared<Group>();
    auto picture = image(*key);
    picture->setPosition(card->x, card->y + 10);
    shown->insert(picture);
    drawFrame(*shown);
    // Shown 10 lower, the picture covers 4..24 by 17..27. The first two points fall in its halves,
    // at x 7 and 21; the others are just left of it, at x 2, and just above it, at y 16.
    for (auto [x, y, colour] : {std::tuple{card->x - 7, card->y + 10, kRed}, std::tuple{card->x + 7, card->y + 10, kGreen},
                                std::tuple{card->x - 12, card->y + 10, kBlack}, std::tuple{card->x, card->y + 4, kBlack}}) {
        engine::Vec2 p = GetParam().stage.apply({x, y});
        expectAt(static_cast<int>(p.x), static_cast<int>(p.y), colour);
    }

    images->removePicture(*key);
    // Once removed, the key is treated like any picture that cannot be found.
    EXPECT_FALSE(images->imageSize(*key, BaseDir::Resource));
}

// The shifted case shows that the stage's offset stays out of the picture: the card is 30 by 15
// pixels there, wherever it stands.
INSTANTIATE_TEST_SUITE_P(Pictures, CaptureTest,
                         ::testing::Values(CaptureCase{"stageAsIs", {}},
                                           CaptureCase{"stageDoubled", engine::Affine::scale(2, 2)},
                                           CaptureCase{"stageShifted", engine::Affine::translate(6, 3) *
                                                                           engine::Affine::scale(1.5, 1.5)}),
                         CaseName{});

TEST_F(Pictures, SaveAsPngHasATransparentBackground) {
    auto root = std::make_shared<Group>();
    auto card = std::make_shared<Group>();
    card->setPosition(30, 20);
    // The disc sets the bounds of the group, so the saved picture is 20 by 20 with the disc's
    // middle at (10, 10). The card's place on the stage does not matter.
    auto disc = std::make_shared<engine::CircleShape>(10);
    disc->fill = engine::Paint::solid(kRed);
    auto half = makeRect(6, 6, Color{0, 0, 1, 0.5});
    card->insert(disc);
    card->insert(half);
    root->insert(card);

    // The name has a folder in it that this test does not make, so saving has to make it.
    ASSERT_TRUE(renderer->saveAsPng(*card, "postcards/card.png", BaseDir::Documents));
    SurfacePtr saved = loadPng(dir.path() / "docs" / "postcards" / "card.png");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->w, 20);
    EXPECT_EQ(saved->h, 20);
    EXPECT_EQ(pixelOf(saved.get(), 0, 0).a, 0);     // corners: outside the disc
    EXPECT_EQ(pixelOf(saved.get(), 19, 19).a, 0);
    // The blue square covers only 7..13 of the picture, so row 3 is plain red.
    EXPECT_TRUE(pixelOf(saved.get(), 10, 3).near(Rgba::of(kRed), 3)) << pixelOf(saved.get(), 10, 3);
    // Half blue over red: colours stay straight, not darkened by their own alpha.
    EXPECT_TRUE(pixelOf(saved.get(), 10, 10).near(Rgba{128, 0, 127, 255}, 4)) << pixelOf(saved.get(), 10, 10);

    // Saving follows the same path rule as loading, and the resource folder is never a place to
    // save to.
    EXPECT_FALSE(renderer->saveAsPng(*card, "../escape.png", BaseDir::Documents));
    EXPECT_FALSE(renderer->saveAsPng(*card, "card.png", BaseDir::Resource));
}

TEST_F(Pictures, APictureTheDiskCannotHoldIsNotSavedAtAll) {
    auto card = std::make_shared<Group>();
    card->insert(makeRect(40, 40, Color{1, 0, 0, 1}));
    // A disk that takes 64 bytes of a file and no more, as a full one does.
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // A write past the limit raises SIGXFSZ, which by default ends the process. Ignored, the write
    // fails with an error that the saving code can report.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later: an assertion here could return from the test with the
    // limit still in force, and it applies to each file the process writes.
    const bool saved = renderer->saveAsPng(*card, "full.png", BaseDir::Documents);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    // This test puts nothing else in the folder, so an entry can only be a cut-off picture or a
    // temporary file left by the failed save.
    for (const auto& entry : std::filesystem::directory_iterator{dir.path() / "docs"})
        ADD_FAILURE() << entry.path().filename() << " was left";
    // With room again, the same picture saves whole.
    ASSERT_TRUE(renderer->saveAsPng(*card, "full.png", BaseDir::Documents));
    // Loading the file proves that it is complete, since the earlier failure must not affect a
    // later save.
    SurfacePtr whole = loadPng(dir.path() / "docs" / "full.png");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->w, 40);
}

TEST_F(Pictures, TranslucentPixelsSaveUndarkened) {
    auto root = std::make_shared<Group>();
    // Half-transparent white shows darkening best: colours stored multiplied by their alpha would
    // come out as grey 128 instead of 255.
    auto veil = makeRect(8, 8, Color{1, 1, 1, 0.5});
    veil->setPosition(10, 10);
    root->insert(veil);
    // A single rectangle is saved here instead of a group, so the picture is its 8 by 8 box and
    // (4, 4) is near the middle.
    ASSERT_TRUE(renderer->saveAsPng(*veil, "veil.png", BaseDir::Temporary));
    SurfacePtr saved = loadPng(dir.path() / "tmp" / "veil.png");
    ASSERT_TRUE(saved);
    EXPECT_TRUE(pixelOf(saved.get(), 4, 4).near(Rgba{255, 255, 255, 128}, 3)) << pixelOf(saved.get(), 4, 4);
}

}  // namespace
}  // namespace velmorra::platform::testing
