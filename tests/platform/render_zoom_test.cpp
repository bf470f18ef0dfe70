// A picture zoomed far past the edges of the canvas (a scene's zoom into a close-up) lands where,
// and as, SDL draws it when handed the whole of it, mirrored or not, however little of it shows.

#include <cstdint>

#include "render_support.hpp"

namespace velmorra::platform::testing {
namespace {

constexpr int kSide = 40;

struct ZoomCase {
    const char* name;
    double x, y;            // where the picture's top-left corner lands, in canvas pixels
    double xScale, yScale;  // negative: mirrored, its top-left corner landing on the other side
};

class ZoomedPictures : public DrawFixture, public ::testing::WithParamInterface<ZoomCase> {
protected:
    // A smooth ramp, so that drawing it a fraction of a pixel off would show only as a small
    // difference, while drawing the wrong part of it would show as a large one.
    void SetUp() override {
        SurfacePtr s = makeSurface(kSide, kSide);
        SDL_LockSurface(s.get());
        for (int y = 0; y < kSide; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * s->pitch);
            for (int x = 0; x < kSide; ++x)
                row[x] = 0xFF000000u | static_cast<std::uint32_t>(x * 6) << 16 |
                         static_cast<std::uint32_t>(y * 6) << 8 | 0x80u;
        }
        SDL_UnlockSurface(s.get());
        std::filesystem::create_directories(resource("").parent_path());
        ASSERT_EQ(IMG_SavePNG(s.get(), resource("ramp.png").c_str()), 0) << IMG_GetError();
        pixels_ = std::move(s);
    }

    // The same picture handed whole to SDL on a canvas of its own: what the renderer drew before
    // it cut zoomed pictures to the canvas.
    std::vector<std::uint32_t> drawnWholeBySdl(const ZoomCase& c) {
        Canvas reference{kWidth, kHeight};
        TexturePtr texture{SDL_CreateTextureFromSurface(reference.renderer(), pixels_.get())};
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        SDL_SetRenderDrawColor(reference.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(reference.renderer());
        const double w = kSide * c.xScale, h = kSide * c.yScale;
        SDL_FRect to{static_cast<float>(std::min(c.x, c.x + w)), static_cast<float>(std::min(c.y, c.y + h)),
                     static_cast<float>(std::abs(w)), static_cast<float>(std::abs(h))};
        int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(reference.renderer(), texture.get(), nullptr, &to, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        std::vector<std::uint32_t> out;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) out.push_back(reference.pixel(x, y));
        return out;
    }

    SurfacePtr pixels_;
};

TEST_P(ZoomedPictures, LandAsSdlDrawsThemWhole) {
    const ZoomCase& c = GetParam();
    auto root = std::make_shared<engine::Group>();
    auto img = std::make_shared<engine::Image>("ramp.png", engine::BaseDir::Resource);
    img->width = kSide;
    img->height = kSide;
    img->anchorX = img->anchorY = 0;
    img->setPosition(c.x, c.y);
    img->xScale = c.xScale;
    img->yScale = c.yScale;
    root->insert(img);
    drawFrame(*root);
    const std::vector<std::uint32_t> whole = drawnWholeBySdl(c);
    int worst = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba got = at(x, y), want = Rgba::of(whole[static_cast<std::size_t>(y * kWidth + x)]);
            worst = std::max({worst, std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
        }
    }
    // Within a step of the ramp: at most a fraction of a pixel off.
    EXPECT_LE(worst, 8);
}

INSTANTIATE_TEST_SUITE_P(PastTheEdges, ZoomedPictures,
                         ::testing::Values(ZoomCase{"Up", -150, -90, 9, 9},
                                           ZoomCase{"UpMirroredSideways", 250, -40, -7, 7},
                                           ZoomCase{"UpUpsideDown", -30, 200, 6, -6},
                                           ZoomCase{"OffTheRightEdge", 20, -10, 3, 3},
                                           ZoomCase{"ByAFraction", -93.5, -61.25, 8.3, 8.7}),
                         CaseName{});

}  // namespace
}  // namespace velmorra::platform::testing
