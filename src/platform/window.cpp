#include "platform/window.hpp"

#include <stdexcept>

namespace velmorra::platform {

Window::Window(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error{std::string{"SDL video: "} + SDL_GetError()};
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (window_ == nullptr) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error{"SDL window: " + error};
    }
    if (!options.softwareOnly) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, rflags);
        hardware_ = renderer_ != nullptr;
    }
    // No usable driver (a virtual machine, a dummy display): the software renderer always works.
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error{"SDL renderer: " + error};
    }
    if (hardware_) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0) hardware_ = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    }
}

Window::~Window() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::present() { SDL_RenderPresent(renderer_); }

void Window::setFullScreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

bool Window::isFullScreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

engine::Size Window::pixelSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<double>(w), static_cast<double>(h)};
}

Canvas::Canvas(int width, int height) : surface_{makeSurface(width, height)} {
    if (!surface_) throw std::runtime_error{std::string{"canvas surface: "} + SDL_GetError()};
    renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
    if (renderer_ == nullptr) throw std::runtime_error{std::string{"software renderer: "} + SDL_GetError()};
}

Canvas::~Canvas() { SDL_DestroyRenderer(renderer_); }

std::uint32_t Canvas::pixel(int x, int y) {
    SDL_Surface* s = surface_.get();
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    SDL_LockSurface(s);
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(s->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * s->pitch)[x];
    SDL_UnlockSurface(s);
    return p;
}

}  // namespace velmorra::platform
