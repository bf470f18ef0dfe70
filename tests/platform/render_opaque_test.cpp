// Wholly opaque pictures on the software renderer get textures with no alpha channel, which it
// blends many times faster. They must draw exactly as a picture with an alpha channel does: the
// same picture with one pixel a shade short of opaque is the yardstick, drawn the same way.

#include <cstdlib>

#include "render_support.hpp"

namespace velmorra::platform::testing {
namespace {

using engine::BaseDir;
using engine::Group;

// Both sizes are even, so a picture centred on the canvas has its edges on whole pixels. The
// offsets 20 and 16 in the drawing test follow from these sizes and have to change with them.
constexpr int kPictureWidth = 24;
constexpr int kPictureHeight = 16;

// Grainy colours with pure black and pure white among them; `cornerAlpha` for the top-left pixel.
void writeGrain(const std::filesystem::path& file, Uint8 cornerAlpha) {
    std::filesystem::create_directories(file.parent_path());
    SurfacePtr s = makeSurface(kPictureWidth, kPictureHeight);
    ASSERT_TRUE(s);
    for (int y = 0; y < kPictureHeight; ++y) {
        // The pitch counts bytes and may exceed four times the width, so the row is found by bytes
        // before the cast to whole pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < kPictureWidth; ++x) {
            // The unsigned products wrap, and the colour depends on x and y alone, so both files
            // get the same grain.
            std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
            h = (h ^ (h >> 13)) * 1274126177u;
            // Diagonals repeat every seven pixels: (0, 0) gives 0 and is black, (2, 1) gives 3 and
            // is white, (1, 1) gives 2 and takes the hashed colour.
            std::uint32_t rgb = (x + y) % 7 == 0 ? 0x000000 : (x + y) % 7 == 3 ? 0xFFFFFF : (h ^ (h >> 16)) & 0xFFFFFF;
            row[x] = 0xFF000000u | rgb;
        }
    }
    auto* first = static_cast<std::uint32_t*>(s->pixels);
    // Only the alpha byte changes. The corner is black, so an alpha of 254 stores 0xFE000000 where
    // 255 stores 0xFF000000.
    first[0] = (static_cast<std::uint32_t>(cornerAlpha) << 24) | (first[0] & 0xFFFFFF);
    ASSERT_EQ(IMG_SavePNG(s.get(), file.c_str()), 0) << IMG_GetError();
}

struct OpaqueCase {
    const char* name;
    double alpha;
    // A negative scale mirrors the picture.
    double xScale, yScale;
    double rotation;
};

class OpaquePicture : public DrawFixture {
protected:
    void SetUp() override {
        writeGrain(resource("opaque.png"), 255);
        writeGrain(resource("almost.png"), 254);
    }
};

TEST_F(OpaquePicture, GetsATextureWithoutAlphaOnlyWhenWhollyOpaque) {
    auto opaque = images->picture(canvas.renderer(), "opaque.png", BaseDir::Resource);
    auto almost = images->picture(canvas.renderer(), "almost.png", BaseDir::Resource);
    ASSERT_TRUE(opaque && almost);
    EXPECT_TRUE(opaque->opaque);
    EXPECT_FALSE(almost->opaque);
    // The flag alone would not show what the renderer was given, so the format of each texture is
    // queried too.
    Uint32 format = 0;
    SDL_QueryTexture(opaque->texture, &format, nullptr, nullptr, nullptr);
    EXPECT_EQ(format, static_cast<Uint32>(SDL_PIXELFORMAT_XRGB8888));
    SDL_QueryTexture(almost->texture, &format, nullptr, nullptr, nullptr);
    EXPECT_EQ(format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
}

class OpaquePictures : public OpaquePicture, public ::testing::WithParamInterface<OpaqueCase> {
protected:
    // The picture as the case places it, over a backdrop half black, half a light blue.
    std::shared_ptr<Group> scene(const std::string& path) {
        auto root = std::make_shared<Group>();
        // The picture spans both halves of the backdrop, so blending is tried against black and
        // against a colour in one drawing.
        auto backdrop = makeRect(kWidth / 2.0, kHeight, Color{0.2, 0.6, 0.9, 1});
        backdrop->setPosition(kWidth * 0.75, kHeight / 2.0);
        root->insert(backdrop);
        auto img = std::make_shared<engine::Image>(path, BaseDir::Resource);
        img->width = kPictureWidth;
        img->height = kPictureHeight;
        img->setPosition(kWidth / 2.0, kHeight / 2.0);
        img->xScale = GetParam().xScale;
        img->yScale = GetParam().yScale;
        img->rotation = GetParam().rotation;
        img->alpha = GetParam().alpha;
        // The picture goes in last: it lies over the backdrop, and captured() finds it as the last
        // child.
        root->insert(img);
        return root;
    }
    // Copies the canvas row by row, so pixel (x, y) is at y * kWidth + x. The copy is needed
    // because the next drawing reuses the same canvas.
    std::vector<std::uint32_t> drawn(const std::string& path) {
        auto root = scene(path);
        drawFrame(*root);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) pixels.push_back(canvas.pixel(x, y));
        return pixels;
    }
    // The picture captured alone (onto transparent pixels), as the cache keeps it.
    std::vector<std::uint32_t> captured(const std::string& path, int* width = nullptr) {
        auto root = scene(path);
        auto key = renderer->capture(*root->children().back());
        // An ASSERT cannot be used in a function that returns a value, so a failed capture is
        // recorded here and gives an empty list.
        EXPECT_TRUE(key);
        if (!key) return {};
        SDL_Surface* s = images->surface(*key, BaseDir::Resource);
        if (width != nullptr) *width = s->w;
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Rgba p = pixelOf(s, x, y);
                // Packed with alpha in the top byte, then red, green and blue, the order in which
                // expectAlike() has Rgba::of take the values apart.
                pixels.push_back(static_cast<std::uint32_t>(p.a) << 24 | static_cast<std::uint32_t>(p.r) << 16 |
                                 static_cast<std::uint32_t>(p.g) << 8 | static_cast<std::uint32_t>(p.b));
            }
        // The captured picture is dropped only after its pixels have been copied out.
        images->removePicture(*key);
        return pixels;
    }
    static void expectAlike(const std::vector<std::uint32_t>& got, const std::vector<std::uint32_t>& yardstick,
                            int width) {
        // The loop indexes both lists by the size of the first, so unequal sizes must stop here.
        ASSERT_EQ(got.size(), yardstick.size());
        int worst = 0, differing = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            Rgba a = Rgba::of(got[i]), b = Rgba::of(yardstick[i]);
            // The distance between two pixels is that of their worst channel: differences of 2, 0,
            // 3 and 0 count as 3, which is over the limit.
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            // Every pixel over the limit is counted, but only the first five are reported one by
            // one.
            if (d > 2 && differing++ < 5) {
                ADD_FAILURE() << "at (" << i % static_cast<std::size_t>(width) << ", "
                              << i / static_cast<std::size_t>(width) << "): " << a << ", with an alpha channel " << b;
            }
            worst = std::max(worst, d);
        }
        EXPECT_EQ(differing, 0) << "pixels off by more than 2; the worst by " << worst;
    }
};

TEST_P(OpaquePictures, DrawAsAPictureWithAnAlphaChannel) {
    std::vector<std::uint32_t> yardstick = drawn("almost.png");
    expectAlike(drawn("opaque.png"), yardstick, kWidth);
    // Drawn unblended at full alpha, the picture's pixels land as they are.
    if (GetParam().alpha == 1 && GetParam().rotation == 0 && GetParam().xScale == 1 && GetParam().yScale == 1) {
        auto root = scene("opaque.png");
        drawFrame(*root);
        SDL_Surface* pixels = images->surface("opaque.png", BaseDir::Resource);
        ASSERT_NE(pixels, nullptr);
        // The picture's left edge is at 64 / 2 - 24 / 2 = 20 and its top at 48 / 2 - 16 / 2 = 16,
        // so its last pixel (23, 15) is looked for at (43, 31), with no tolerance.
        for (auto [x, y] : {std::pair{1, 1}, std::pair{10, 5}, std::pair{23, 15}})
            EXPECT_TRUE(at(20 + x, 16 + y).near(pixelOf(pixels, x, y), 0)) << x << ", " << y;
    }
}

TEST_P(OpaquePictures, CaptureAsAPictureWithAnAlphaChannel) {
    // Starts at 1 because a failed capture leaves it unset, and it is used as a divisor.
    int width = 1;
    std::vector<std::uint32_t> yardstick = captured("almost.png");
    std::vector<std::uint32_t> got = captured("opaque.png", &width);
    expectAlike(got, yardstick, width);
    if (!got.empty()) {
        // In the middle of the picture the capture is as opaque as the picture was drawn.
        std::size_t middle = got.size() / static_cast<std::size_t>(width) / 2 * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(width) / 2;
        // The tolerance covers rounding: an alpha of 0.1 gives 25.5, so 25 and 26 both pass.
        EXPECT_NEAR(Rgba::of(got[middle]).a, GetParam().alpha * 255, 1);
    }
}

// Only the first case reaches the exact comparison in the drawing test; the other two at full
// alpha are scaled, and one of them is turned as well.
INSTANTIATE_TEST_SUITE_P(Pictures, OpaquePictures,
                         ::testing::Values(OpaqueCase{"asItIs", 1, 1, 1, 0}, OpaqueCase{"translucent", 0.5, 1, 1, 0},
                                           OpaqueCase{"faint", 0.1, 1, 1, 0}, OpaqueCase{"grown", 0.6, 1.7, 1.7, 0},
                                           OpaqueCase{"shrunk", 1, 0.6, 0.6, 0}, OpaqueCase{"flipped", 0.7, -1, 1, 0},
                                           OpaqueCase{"turned", 0.5, 1, 1, 30},
                                           OpaqueCase{"turnedOpaque", 1, 1.3, 1.3, 30}),
                         CaseName{});

}  // namespace
}  // namespace velmorra::platform::testing
