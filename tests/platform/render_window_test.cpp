// The window comes up with no display at all (SDL's dummy video), falling back to the software
// renderer, and the whole drawing stack works on it as on the tests' canvas; Mesa's software GL
// is known by the name it gives.

#include <cstdlib>

#include "render_support.hpp"

namespace velmorra::platform::testing {
namespace {

TEST(RenderWindow, OpensOnTheDummyDisplayWithSoftwareFallback) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    Window window{{.title = "test", .width = 320, .height = 240}};
    EXPECT_NE(window.renderer(), nullptr);
    EXPECT_FALSE(window.isHardware());
    EXPECT_EQ(window.pixelSize(), (engine::Size{320, 240}));
    EXPECT_FALSE(window.isFullScreen());

    TempDir dir;
    ImageCache images{{dir.path(), dir.path(), dir.path()}};
    PangoText text;
    {
        SdlRenderer renderer{window.renderer(), images, text};
        renderer.setStageTransform(engine::Affine::scale(320.0 / 1024, 240.0 / 768));
        auto root = std::make_shared<engine::Group>();
        auto r = std::make_shared<engine::RectShape>();
        r->width = 1024;
        r->height = 768;
        r->anchorX = r->anchorY = 0;
        r->fill = engine::Paint::solid(kGreen);
        root->insert(r);
        renderer.drawFrame(*root);
        auto shot = dir.path() / "window.png";
        ASSERT_TRUE(renderer.screenshot(shot.string()));
        window.present();
        SurfacePtr saved = loadPng(shot);
        ASSERT_TRUE(saved);
        EXPECT_TRUE(pixelOf(saved.get(), 160, 120).near(Rgba::of(kGreen), 2)) << pixelOf(saved.get(), 160, 120);
        EXPECT_TRUE(pixelOf(saved.get(), 319, 239).near(Rgba::of(kGreen), 2));
    }
}

TEST(RenderWindow, TellsMesasSoftwareRasterisersFromHardwareGl) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                          Case{"Software Rasterizer", true}, Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                          Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false}, Case{"AMD Radeon RX 580 (radeonsi, polaris10)", false},
                          Case{"", false}}) {
        SCOPED_TRACE(c.glRenderer);
        EXPECT_EQ(Window::isSoftwareRasteriser(c.glRenderer), c.software);
    }
}

}  // namespace
}  // namespace velmorra::platform::testing
