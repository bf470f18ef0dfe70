// The game's stack in a real window on a real X display: what the tests on SDL's dummy drivers
// cannot show. Drawing through the window's own renderer (GL where the display has it), reading
// the frame back, and a click travelling from the X server through the desktop loop to a touch
// listener in stage units. Registered to run under `xvfb-run -a`; skipped where there is no display.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/offline_network.hpp"
#include "engine/recording_audio.hpp"
#include "engine/seeded_random.hpp"
#include "platform/desktop_loop.hpp"
#include "platform/files_posix.hpp"
#include "platform/image_cache.hpp"
#include "platform/render_sdl.hpp"
#include "platform/system_clock.hpp"
#include "platform/system_sdl.hpp"
#include "platform/text_pango.hpp"
#include "platform/window.hpp"

namespace velmorra::smoke {
namespace {

using engine::Color;
using engine::Vec2;

// Channels run from 0 to 1, and Rgb::of turns them into bytes: 0.9 becomes 230, 0.2 becomes 51.
// The two colours differ enough in red that near cannot take one for the other.
constexpr Color kBackground{0.1, 0.1, 0.2, 1};
constexpr Color kRed{0.9, 0.1, 0.1, 1};
// SDL_FillRect takes this as a raw pixel, so its byte order must match the ARGB8888 surface made
// in SetUp. It unpacks to red 30, green 60, blue 220.
constexpr std::uint32_t kBlue = 0xFF1E3CDCu;  // the picture's colour, ARGB

struct Rgb {
    int r, g, b;
    // Shifts each channel down and masks it to 8 bits; the alpha byte is dropped, so comparisons
    // see colour only.
    static Rgb of(std::uint32_t argb) {
        return {static_cast<int>((argb >> 16) & 255), static_cast<int>((argb >> 8) & 255),
                static_cast<int>(argb & 255)};
    }
    static Rgb of(Color c) {
        return {static_cast<int>(c.r * 255 + 0.5), static_cast<int>(c.g * 255 + 0.5), static_cast<int>(c.b * 255 + 0.5)};
    }
    // Each channel is judged on its own and the differences are not summed. The slack absorbs
    // rounding between the colour asked for and the byte read back.
    [[nodiscard]] bool near(Rgb o, int tolerance = 3) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
    friend std::ostream& operator<<(std::ostream& os, Rgb c) {
        return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

// Lets a Surface free itself on every way out of a test, including the early return of a failed
// ASSERT.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The surface must be ARGB8888, as four bytes are read per pixel. Coordinates are cut to whole
// pixels. A point outside gives -1 in each channel, which is not near any colour used here, so a
// misplaced probe fails instead of reading past the pixels.
Rgb pixelAt(SDL_Surface* s, Vec2 at) {
    int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {-1, -1, -1};
    // The pitch is a row's length in bytes and may exceed four times the width, so the row is
    // found in bytes before the cast to 32-bit pixels.
    const auto* row = static_cast<const unsigned char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    return Rgb::of(reinterpret_cast<const std::uint32_t*>(row)[x]);
}

// A window, the drawing stack over it and an engine on real time, in a folder of its own. The
// window is not the stage's size, so stage units and pixels differ.
class WindowSmoke : public ::testing::Test {
protected:
    // A video driver named in the environment would override SDL's own choice, so it is cleared
    // before the window is made. The rest goes in order of need: the picture on disk, the window,
    // the image cache, the renderer over both, then the engine that is handed them. A skip here
    // leaves the pointers null, and TearDown still runs.
    void SetUp() override {
        ::unsetenv("SDL_VIDEODRIVER");
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no DISPLAY: run under xvfb-run -a";
        // The process id keeps runs going on at the same time out of each other's folders.
        dir_ = std::filesystem::temp_directory_path() / ("velmorra-smoke-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "assets" / "images");
        Surface picture{SDL_CreateRGBSurfaceWithFormat(0, 120, 90, 32, SDL_PIXELFORMAT_ARGB8888)};
        ASSERT_TRUE(picture);
        SDL_FillRect(picture.get(), nullptr, kBlue);
        ASSERT_EQ(IMG_SavePNG(picture.get(), (dir_ / "assets" / "images" / "tile.png").c_str()), 0) << IMG_GetError();

        window_ = std::make_unique<platform::Window>(platform::Window::Options{.title = "smoke", .width = 800,
                                                                               .height = 600});
        system_.setWindow(window_->sdl());
        images_ = std::make_unique<platform::ImageCache>(
            platform::ImageDirs{dir_ / "assets", dir_ / "documents", dir_ / "tmp"});
        renderer_ = std::make_unique<platform::SdlRenderer>(window_->renderer(), *images_, text_);
        files_ = std::make_unique<platform::PosixFiles>(platform::FilesSettings{
            .dirs = {.documents = (dir_ / "documents").string(),
                     .caches = (dir_ / "caches").string(),
                     .temporary = (dir_ / "tmp").string(),
                     .resource = (dir_ / "assets").string()}});
        engine_ = std::make_unique<engine::Engine>(engine::Ports{clock_, random_, text_, *images_, *files_, network_,
                                                                 system_, audio_, mailbox_, renderer_.get()});
        // Sets the mapping that stageToWindow gives, which both draw and toWindow rely on.
        engine_->stage.fitWindow(window_->pixelSize().width, window_->pixelSize().height);

        auto& root = engine_->stage.root();
        // The position is the centre: the rectangle covers 200 to 400 across and 190 to 330 down,
        // which the probes and the click target count on.
        rect_ = engine_->display.rect(root, 300, 260, 200, 140);
        rect_->fill = engine::Paint::solid(kRed);
        picture_ = engine_->display.image(root, "images/tile.png", 700, 300);
        label_ = engine_->display.text(root, "Velmorra", 512, 600, {.font = "systemBold", .size = 48});
    }

    void TearDown() override {
        // Undone in reverse: the engine was handed the renderer and the images, and the renderer
        // was made from the images and the window, so each goes before what it was given.
        engine_.reset();
        renderer_.reset();
        images_.reset();
        window_.reset();
        std::error_code ec;
        // The path is still empty if SetUp skipped for want of a display. The error code keeps a
        // failed removal from throwing.
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    // Draws without presenting, so that a caller can read the frame back first.
    void draw() {
        renderer_->setStageTransform(engine_->stage.stageToWindow());
        renderer_->drawFrame(engine_->stage.root(), kBackground);
    }
    [[nodiscard]] Vec2 toWindow(Vec2 stagePoint) const { return engine_->stage.stageToWindow().apply(stagePoint); }

    std::filesystem::path dir_;
    // Declared before system_ and network_, whose initialisers take it; members are built in this
    // order and destroyed in reverse.
    engine::Mailbox mailbox_;
    platform::SystemClock clock_;
    engine::SeededRandom random_{1};
    platform::SdlSystem system_{mailbox_};
    platform::PangoText text_;
    engine::OfflineNetwork network_{mailbox_};
    engine::RecordingAudio audio_;
    // Held by pointer because these cannot be built until SetUp has found a display.
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::ImageCache> images_;
    std::unique_ptr<platform::SdlRenderer> renderer_;
    std::unique_ptr<platform::PosixFiles> files_;
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<engine::RectShape> rect_;
    std::shared_ptr<engine::Image> picture_;
    std::shared_ptr<engine::Text> label_;
};

TEST_F(WindowSmoke, DrawsTheStageIntoTheWindowAsTheScreenshotShows) {
    EXPECT_EQ(window_->pixelSize(), (engine::Size{800, 600}));
    draw();
    auto shot = dir_ / "shot.png";
    // Must come before present, after which SDL no longer guarantees what the back buffer holds.
    ASSERT_TRUE(renderer_->screenshot(shot.string()));
    window_->present();

    Surface loaded{IMG_Load(shot.c_str())};
    ASSERT_TRUE(loaded) << IMG_GetError();
    // A PNG may load in another pixel layout, while pixelAt reads only this one.
    Surface argb{SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0)};
    ASSERT_TRUE(argb);
    ASSERT_EQ(argb->w, 800);
    ASSERT_EQ(argb->h, 600);

    struct Probe {
        const char* what;
        Vec2 stagePoint;
        Rgb expected;
    };
    // The corner probe lies 5 units inside the rectangle's edges and the last one 10 units beyond
    // its right edge, so a wrong size or place shows. At 1024 units to 800 pixels, 5 units are
    // about 4 pixels.
    for (const Probe& p : {Probe{"rectangle", {300, 260}, Rgb::of(kRed)},
                           Probe{"rectangle's corner", {300 - 95, 260 - 65}, Rgb::of(kRed)},
                           Probe{"picture", {700, 300}, Rgb::of(kBlue)},
                           Probe{"background", {60, 60}, Rgb::of(kBackground)},
                           Probe{"background beside the rectangle", {300 + 110, 260}, Rgb::of(kBackground)}}) {
        Rgb got = pixelAt(argb.get(), toWindow(p.stagePoint));
        EXPECT_TRUE(got.near(p.expected)) << p.what << ": " << got << ", wanted " << p.expected;
    }
    // The text leaves ink within its box and nowhere far outside it.
    engine::Box box = label_->stageBounds();
    // Counts samples, not pixels: steps of one unit are shorter than a pixel, so a pixel may count
    // twice. The wider tolerance of 8 leaves out faint differences from the background.
    int ink = 0;
    for (double y = box.top; y < box.bottom(); y += 1) {
        for (double x = box.left; x < box.right(); x += 1) {
            if (!pixelAt(argb.get(), toWindow({x, y})).near(Rgb::of(kBackground), 8)) ++ink;
        }
    }
    // A low floor and not an exact count, since the ink depends on the font found.
    EXPECT_GT(ink, 50);
}

TEST_F(WindowSmoke, AClickReachesTheRectanglesListenerInStageUnits) {
    std::vector<engine::TouchEvent> heard;
    rect_->addTouchListener([&](const engine::TouchEvent& e) {
        heard.push_back(e);
        // Ends loop.run() once the release has been heard; without it the loop would go on until
        // the fallback timer below.
        if (e.phase == engine::TouchEvent::Phase::Ended) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return true;
    });
    // Should the click never arrive, the loop still ends.
    engine_->after(5000, [] {
        // On this path the check on heard.size() fails the test, where otherwise it would hang.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    platform::DesktopLoop loop{*engine_,
                               system_,
                               window_->sdl(),
                               {.draw =
                                    [&] {
                                        draw();
                                        window_->present();
                                        return true;
                                    },
                                .pixelSize = [&] { return window_->pixelSize(); },
                                .vsync = window_->isHardware()}};

    // Off the centre by 20 across and 10 up, so an event reporting the shape's centre instead of
    // the touched point would fail.
    const Vec2 target{320, 250};  // stage units, inside the rectangle
    Vec2 at = toWindow(target);
    // Press and release are both queued before the loop starts, in the order the listener must
    // hear them.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event click{};
        click.type = type;
        click.button.windowID = window_->id();
        click.button.button = SDL_BUTTON_LEFT;
        click.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        click.button.clicks = 1;
        // The cast drops the fraction: at 1.28 units per pixel, 250 units are 195.3 pixels, cut to
        // 195, which is 249.6 units on the way back. The tolerance below allows for this.
        click.button.x = static_cast<int>(at.x);
        click.button.y = static_cast<int>(at.y);
        // SDL_PushEvent gives 1 when queued, 0 when an event filter dropped it and a negative
        // number on error, so anything but 1 means no click to wait for.
        ASSERT_EQ(SDL_PushEvent(&click), 1) << SDL_GetError();
    }
    loop.run();

    EXPECT_GE(loop.framesDrawn(), 1);
    // Asserted, not expected, because the next lines index both entries.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].phase, engine::TouchEvent::Phase::Began);
    EXPECT_EQ(heard[1].phase, engine::TouchEvent::Phase::Ended);
    // A window pixel is a little more than a stage unit here: the point comes back within one.
    double unitsPerPixel = 1024.0 / 800.0;
    for (const auto& e : heard) {
        EXPECT_NEAR(e.at.x, target.x, unitsPerPixel) << engine::phaseName(e.phase);
        EXPECT_NEAR(e.at.y, target.y, unitsPerPixel) << engine::phaseName(e.phase);
        EXPECT_EQ(e.target, rect_.get());
    }
}

}  // namespace
}  // namespace velmorra::smoke
