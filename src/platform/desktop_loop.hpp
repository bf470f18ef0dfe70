#pragma once
// The desktop's main loop: SDL's events in, the engine's frames out. It sleeps while nothing
// moves, until the next timer, input or answer from another thread; while something moves it
// draws at the display's pace (presenting waits for it), or else at a period of its own.

#include <functional>

#include <SDL.h>

#include "engine/engine.hpp"
#include "platform/render_sdl.hpp"
#include "platform/system_sdl.hpp"
#include "platform/window.hpp"

namespace velmorra::platform {

// Frames at a steady period, whatever each costs: the wait before the next is what is left of
// the period once the frame is drawn, so a heavy frame does not lower the rate as a fixed sleep
// after it would. A frame half a period late or more starts the count again from itself rather
// than rush the frames it missed; one drawn well before its time (input woke the loop) is an
// extra, and the beat stays.
class FramePacer {
public:
    explicit FramePacer(double periodMs) : period_{periodMs} {}
    // A frame begins at `now` (ms on any steady clock).
    void frameBegins(double now);
    // How long, from `now`, until the next frame is due: 0 when it is due already.
    [[nodiscard]] int wait(double now) const;
    [[nodiscard]] double period() const { return period_; }

private:
    double period_;
    double due_ = 0;
    bool started_ = false;
};

// The loop's usual `draw`: the stage drawn at the window's scale, and presented unless the frame
// changed no pixel. Answers whether it presented.
bool drawAndPresent(SdlRenderer& renderer, Window& window, engine::Stage& stage);

struct LoopHooks {
    // Draws the stage and presents it; answers whether it presented. A frame that changed no
    // pixel is not presented: the window shows it already, and presenting it again costs the
    // copy to the screen (and the display server's work) for nothing.
    std::function<bool()> draw;
    std::function<engine::Size()> pixelSize;  // the window's drawable size in pixels
    bool vsync = false;                       // presenting waits for the display
    std::function<void()> exposed;            // the window was resized or uncovered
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
    // Number of frames drawn, and of those presented, for the benchmarks.
    [[nodiscard]] long framesDrawn() const { return frames_; }
    [[nodiscard]] long framesPresented() const { return presented_; }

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
    long presented_ = 0;
    FramePacer pacer_;
};

}  // namespace velmorra::platform
