#include "platform/window.hpp"

#include <SDL_opengl.h>

#include <stdexcept>
#include <string_view>

namespace velmorra::platform {

namespace {

// What GL_RENDERER names for the renderer's context; empty when it is not GL or cannot say.
std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return {};
    std::string_view name = info.name;
    if (name != "opengl" && name != "opengles2") return {};
    // SDL's GL renderers leave their context current once made.
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return {};
    const GLubyte* text = getString(GL_RENDERER);
    return text != nullptr ? std::string{reinterpret_cast<const char*>(text)} : std::string{};
}

// SDL's software renderer over a native framebuffer. Under X11, SDL would otherwise present the
// window's pixels through a GL texture, which on a machine without a GPU is Mesa's software GL
// again: a moving scene cost 57% of a core so, and under 5% through the X server's own images.
// Set at normal priority, so that SDL_FRAMEBUFFER_ACCELERATION in the environment still decides.
SDL_Renderer* softwareRenderer(SDL_Window* window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string_view{driver} == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool Window::isSoftwareRasteriser(std::string_view glRenderer) {
    for (std::string_view mark : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (glRenderer.find(mark) != std::string_view::npos) return true;
    return false;
}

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
        // Mesa's software GL passes for hardware, and takes nearly a whole core while anything
        // moves; SDL's own software renderer draws the same for a twentieth of that. A renderer
        // asked for in SDL_RENDER_DRIVER is kept, whatever it runs on.
        if (renderer_ != nullptr && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr &&
            isSoftwareRasteriser(glRendererOf(renderer_))) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            hardware_ = false;
        }
    }
    // No usable driver (a virtual machine, a dummy display): the software renderer always works.
    if (renderer_ == nullptr) renderer_ = softwareRenderer(window_);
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
