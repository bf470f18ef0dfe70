#pragma once
// The desktop's main loop: SDL's events in, the engine's frames out. It sleeps while nothing
// moves, until the next timer, input or answer from another thread; while something moves it
// draws at the display's pace.

#include <functional>

#include <SDL.h>

#include "engine/engine.hpp"
#include "platform/system_sdl.hpp"

namespace velmorra::platform {

struct LoopHooks {
    std::function<void()> draw;               // draws the stage and presents it
    std::function<engine::Size()> pixelSize;  // the window's drawable size in pixels
    bool vsync = false;                       // presenting waits for the display
};

class DesktopLoop {
public:
    DesktopLoop(engine::Engine& engine, SdlSystem& system, SDL_Window* window, LoopHooks hooks);
    ~DesktopLoop();
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    // Runs until the game quits or the window is closed.
    void run();
    // Handles one SDL event; answers false once the game should end.
    bool handle(const SDL_Event& event);
    // How long to sleep before the next update, in ms; -1 to wait for input.
    [[nodiscard]] int sleepTime() const;
    // Number of frames drawn, for the benchmarks.
    [[nodiscard]] long framesDrawn() const { return frames_; }

private:
    void fit();
    void key(SDL_Keycode code, bool down);

    engine::Engine& engine_;
    SdlSystem& system_;
    SDL_Window* window_;
    LoopHooks hooks_;
    Uint32 wakeEvent_;
    bool mouseDown_ = false;
    bool running_ = true;
    bool suspended_ = false;
    long frames_ = 0;
};

}  // namespace velmorra::platform
