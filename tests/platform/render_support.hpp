#pragma once
// What the drawing tests share: a small software canvas with the whole drawing stack over it, a
// folder of pictures made on the spot, and colour checks with a little tolerance for rounding.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "platform/image_cache.hpp"
#include "platform/render_sdl.hpp"
#include "platform/text_pango.hpp"
#include "platform/window.hpp"

namespace velmorra::platform::testing {

using engine::Color;

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
    static Rgba of(std::uint32_t argb) {
        return {static_cast<int>((argb >> 16) & 255), static_cast<int>((argb >> 8) & 255),
                static_cast<int>(argb & 255), static_cast<int>(argb >> 24)};
    }
    static Rgba of(Color c) {
        return {static_cast<int>(c.r * 255 + 0.5), static_cast<int>(c.g * 255 + 0.5), static_cast<int>(c.b * 255 + 0.5),
                static_cast<int>(c.a * 255 + 0.5)};
    }
    [[nodiscard]] bool near(const Rgba& o, int tolerance) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance &&
               std::abs(a - o.a) <= tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

inline const Color kRed{1, 0, 0, 1};
inline const Color kGreen{0, 1, 0, 1};
inline const Color kBlue{0, 0, 1, 1};
inline const Color kWhite{1, 1, 1, 1};
inline const Color kBlack{0, 0, 0, 1};

// A fresh folder under the system's temporary one, removed afterwards.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("velmorra-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A picture made of coloured rectangles on a background, saved as PNG.
struct Patch {
    SDL_Rect rect;
    Color color;
};
inline void writePng(const std::filesystem::path& file, int w, int h, Color background,
                     const std::vector<Patch>& patches = {}) {
    std::filesystem::create_directories(file.parent_path());
    SurfacePtr s = makeSurface(w, h);
    auto pixel = [&](Color c) {
        return SDL_MapRGBA(s->format, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                           static_cast<Uint8>(c.b * 255), static_cast<Uint8>(c.a * 255));
    };
    SDL_FillRect(s.get(), nullptr, pixel(background));
    for (const auto& p : patches) SDL_FillRect(s.get(), &p.rect, pixel(p.color));
    ASSERT_EQ(IMG_SavePNG(s.get(), file.c_str()), 0) << IMG_GetError();
}

inline std::shared_ptr<engine::RectShape> makeRect(double w, double h, Color c) {
    auto r = std::make_shared<engine::RectShape>();
    r->width = w;
    r->height = h;
    r->fill = engine::Paint::solid(c);
    return r;
}

// Names parameterised cases after their `name` field.
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& param) const {
        return param.param.name;
    }
};

// A PNG read back as ARGB8888, and one of its pixels.
inline SurfacePtr loadPng(const std::filesystem::path& file) {
    SurfacePtr raw{IMG_Load(file.c_str())};
    return toArgb(raw.get());
}
inline Rgba pixelOf(SDL_Surface* s, int x, int y) {
    return Rgba::of(reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(s->pixels) +
                                                            static_cast<std::ptrdiff_t>(y) * s->pitch)[x]);
}

// The drawing tests' canvas.
inline constexpr int kCanvasWidth = 64;
inline constexpr int kCanvasHeight = 48;

// Canvas, cache, text and renderer, torn down in the right order (renderer first).
class DrawFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = kCanvasWidth;
    static constexpr int kHeight = kCanvasHeight;

    DrawFixture() { rebuild(ImageCache::kDefaultBudget); }

    void rebuild(std::size_t budget) {
        renderer.reset();
        images = std::make_unique<ImageCache>(
            ImageDirs{dir.path() / "res", dir.path() / "docs", dir.path() / "tmp"}, budget,
            [this](const std::string& line) { logged.push_back(line); });
        renderer = std::make_unique<SdlRenderer>(canvas.renderer(), *images, text);
    }
    ~DrawFixture() override { renderer.reset(); }

    std::filesystem::path resource(const std::string& name) const { return dir.path() / "res" / name; }

    void drawFrame(const engine::Node& root) { renderer->drawFrame(root, kBlack); }
    [[nodiscard]] Rgba at(int x, int y) { return Rgba::of(canvas.pixel(x, y)); }
    void expectAt(int x, int y, Color expected, int tolerance = 3) {
        EXPECT_TRUE(at(x, y).near(Rgba::of(expected), tolerance))
            << "at (" << x << ", " << y << "): " << at(x, y) << ", expected " << Rgba::of(expected);
    }
    // How many pixels of the canvas are not black.
    [[nodiscard]] int litPixels(int x0 = 0, int y0 = 0, int x1 = kWidth, int y1 = kHeight) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if ((canvas.pixel(x, y) & 0xFFFFFF) != 0) ++n;
        return n;
    }

    TempDir dir;
    Canvas canvas{kWidth, kHeight};
    PangoText text;
    std::vector<std::string> logged;
    std::unique_ptr<ImageCache> images;
    std::unique_ptr<SdlRenderer> renderer;
};

// A second canvas, cache and renderer over the fixture's pictures, drawing with other options: what
// one way of drawing shows, to hold another to.
struct Beside {
    Beside(const std::filesystem::path& dir, PangoText& text, SdlRenderer::Options options)
        : images{{dir / "res", dir / "docs", dir / "tmp"}}, renderer{canvas.renderer(), images, text, options} {}
    [[nodiscard]] bool sameAs(Canvas& other) {
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (canvas.pixel(x, y) != other.pixel(x, y)) return false;
        return true;
    }
    Canvas canvas{kCanvasWidth, kCanvasHeight};
    ImageCache images;
    SdlRenderer renderer;
};

// A rectangle over the whole canvas, for what is drawn over it to blend with.
inline std::shared_ptr<engine::RectShape> backdrop(Color colour) {
    auto under = makeRect(kCanvasWidth, kCanvasHeight, colour);
    under->anchorX = under->anchorY = 0;
    return under;
}

}  // namespace velmorra::platform::testing
