#pragma once
// The game's window and what it draws on: a resizable SDL window with a renderer (hardware where
// there is one, SDL's software renderer otherwise, and also where the only GL is a software
// rasteriser), and, for the tests and the driver, a canvas that is only an SDL_Surface in memory
// with the software renderer over it, needing no display at all.

#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/types.hpp"
#include "platform/render_pixels.hpp"

namespace velmorra::platform {

class Window {
public:
    struct Options {
        std::string title = "Velmorra";
        int width = 1024;
        int height = 768;
        bool fullScreen = false;
        // Skips the hardware renderer (for machines whose drivers misdraw).
        bool softwareOnly = false;
        bool vsync = true;
    };

    // Brings up SDL's video. Throws std::runtime_error when no window can be made at all.
    explicit Window(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] SDL_Window* sdl() const { return window_; }
    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
    [[nodiscard]] bool isHardware() const { return hardware_; }
    [[nodiscard]] std::uint32_t id() const { return SDL_GetWindowID(window_); }

    void present();
    void setFullScreen(bool on);
    [[nodiscard]] bool isFullScreen() const;
    // The drawable size in pixels (larger than the window's size on high-density screens).
    [[nodiscard]] engine::Size pixelSize() const;

    // Whether a GL_RENDERER string names one of Mesa's software rasterisers.
    [[nodiscard]] static bool isSoftwareRasteriser(std::string_view glRenderer);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool hardware_ = false;
};

// A surface of its own with the software renderer over it.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
    [[nodiscard]] SDL_Surface* surface() const { return surface_.get(); }
    [[nodiscard]] int width() const { return surface_->w; }
    [[nodiscard]] int height() const { return surface_->h; }
    // The pixel at (x, y) as drawn so far: 0xAARRGGBB (0 outside the canvas). A new size needs
    // a new Canvas: the software renderer cannot change its surface.
    [[nodiscard]] std::uint32_t pixel(int x, int y);

private:
    SurfacePtr surface_;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace velmorra::platform
