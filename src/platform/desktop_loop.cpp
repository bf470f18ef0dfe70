/*
 * Turns SDL events into engine input and engine updates into drawn frames. Each turn of the loop
 * sleeps for as long as sleepTime says, drains the event queue through handle, updates the engine
 * once, and draws if the update asks for it and the window is not suspended. The pacer learns when
 * a drawn frame began, so that the next sleep is measured against a steady beat. The mailbox's
 * wake callback pushes an SDL event, which is how an answer from another thread ends the sleep.
 */
#include "platform/desktop_loop.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace velmorra::platform {

using engine::Millis;

namespace {
// Most displays' rate.
constexpr double kFramePeriodMs = 1000.0 / 60;

// The counter starts at an arbitrary point, so a reading means something only against another one.
double steadyMs() { return static_cast<double>(SDL_GetPerformanceCounter()) * 1000 / SDL_GetPerformanceFrequency(); }
}  // namespace

// With a period of 16 and a frame due at 100, one that begins at 103 sets the next to 116, not
// 119, so small delays do not add up. One at 108 or later restarts the count (108 gives 124), and
// one at 92 or earlier leaves 100 standing.
void FramePacer::frameBegins(double now) {
    if (!started_ || now - due_ >= period_ / 2) {
        due_ = now + period_;
    } else if (now > due_ - period_ / 2) {
        // On its beat, give or take a wake-up's slack.
        due_ += period_;
    }
    // Earlier still, input woke the loop: an extra frame, and the beat stays.
    started_ = true;
}

// The transform is set for each frame, since a resize may have changed the stage's fit since the
// last one.
bool drawAndPresent(SdlRenderer& renderer, Window& window, engine::Stage& stage) {
    renderer.setStageTransform(stage.stageToWindow());
    if (!renderer.drawFrame(stage.root())) return false;
    window.present();
    return true;
}

// Rounds up: with 0.4 ms left, 0 would wake the loop before the frame is due.
int FramePacer::wait(double now) const {
    if (!started_ || now >= due_) return 0;
    return static_cast<int>(std::ceil(due_ - now));
}

DesktopLoop::DesktopLoop(engine::Engine& engine, SdlSystem& system, SDL_Window* window, LoopHooks hooks)
    : engine_{engine}, system_{system}, window_{window}, hooks_{std::move(hooks)}, pacer_{kFramePeriodMs} {
    wakeEvent_ = SDL_RegisterEvents(1);
    // The callback captures this copy and not the loop, so another thread never reads the loop's
    // members.
    Uint32 type = wakeEvent_;
    // Another thread's answer ends the sleep at once (SDL_PushEvent may be called from any thread).
    engine_.mailbox.setWake([type] {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    });
    // The stage needs its scale before the first frame, which run draws before it looks at any
    // event.
    fit();
}

// The engine is borrowed and may outlive the loop, so the callback is taken back.
DesktopLoop::~DesktopLoop() { engine_.mailbox.setWake({}); }

void DesktopLoop::fit() {
    if (!hooks_.pixelSize) return;
    engine::Size px = hooks_.pixelSize();
    engine_.stage.fitWindow(px.width, px.height);
}

// The pacer is asked on the clock that run feeds it, timers on the engine's own clock. A timer at
// 1500 seen at 1200 gives 300, and an overdue one gives 0, never a negative number that would read
// as "wait for input".
int DesktopLoop::sleepTime() const {
    if (engine_.animating()) return hooks_.vsync ? 0 : pacer_.wait(steadyMs());
    auto wake = engine_.nextWake();
    if (!wake) return -1;
    Millis wait = *wake - engine_.now();
    return static_cast<int>(std::clamp<Millis>(wait, 0, INT_MAX));
}

void DesktopLoop::run() {
    if (hooks_.draw) {
        // The first frame is drawn whatever update answers, so the window has a picture before the
        // loop can sleep.
        pacer_.frameBegins(steadyMs());
        engine_.update();
        if (hooks_.draw()) ++presented_;
        ++frames_;
    }
    while (running_) {
        SDL_Event event;
        int wait = sleepTime();
        bool got = wait < 0 ? SDL_WaitEvent(&event) != 0 : SDL_WaitEventTimeout(&event, wait) != 0;
        if (got) {
            if (!handle(event)) break;
            // Everything queued is handled before the update, so a burst of mouse moves costs one
            // frame.
            while (running_ && SDL_PollEvent(&event) != 0) {
                if (!handle(event)) break;
            }
        }
        if (!running_) break;
        // Taken before the update, so that the update's own cost counts as part of the frame's
        // period.
        const double begins = steadyMs();
        // The update stands first in the condition: the engine still advances while the window is
        // suspended, and just the drawing is left out.
        if (engine_.update() && hooks_.draw && !suspended_) {
            pacer_.frameBegins(begins);
            if (hooks_.draw()) ++presented_;
            ++frames_;
        }
    }
}

void DesktopLoop::key(SDL_Keycode code, bool down) {
    const char* name = nullptr;
    switch (code) {
        case SDLK_AC_BACK: name = "back"; break;
        case SDLK_ESCAPE: name = "escape"; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: name = "enter"; break;
        default: return;
    }
    engine::KeyEvent e{name, down ? engine::KeyEvent::Phase::Down : engine::KeyEvent::Phase::Up};
    engine_.guarded([&] { engine_.stage.key(e); });
    engine_.touched();
}

bool DesktopLoop::handle(const SDL_Event& event) {
    auto stagePoint = [&](int x, int y) {
        // Mouse coordinates are in window points; the drawable may have more pixels.
        int ww = 1, wh = 1;
        // With an 800-point window and 1600 pixels, x = 400 becomes pixel 800 before the stage's
        // own mapping. The floor of 1 keeps a window of no size from dividing by zero.
        SDL_GetWindowSize(window_, &ww, &wh);
        engine::Size px = hooks_.pixelSize ? hooks_.pixelSize() : engine::Size{double(ww), double(wh)};
        return engine_.stage.windowToStage({x * px.width / std::max(ww, 1), y * px.height / std::max(wh, 1)});
    };
    auto touch = [&](engine::TouchEvent::Phase phase, int x, int y) {
        auto at = stagePoint(x, y);
        engine_.guarded([&] { engine_.stage.touch(phase, 0, at, engine_.now()); });
        engine_.touched();
    };

    // The system sees each event first, and one it takes never reaches the switch below.
    if (system_.handleEvent(event)) {
        engine_.touched();
        return true;
    }
    switch (event.type) {
        case SDL_QUIT:
            engine_.guarded([&] { engine_.stage.dispatch({"exit", ""}); });
            running_ = false;
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            touch(engine::TouchEvent::Phase::Began, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) touch(engine::TouchEvent::Phase::Moved, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a press seen here is dropped, so the stage gets no Ended without
            // its Began.
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            touch(engine::TouchEvent::Phase::Ended, event.button.x, event.button.y);
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            // The event's x and y are scroll amounts, so the pointer's place is asked for
            // separately.
            SDL_GetMouseState(&mx, &my);
            engine::WheelEvent w{static_cast<double>(event.wheel.x), static_cast<double>(event.wheel.y),
                                 stagePoint(mx, my)};
            engine_.guarded([&] { engine_.stage.wheel(w); });
            engine_.touched();
            break;
        }
        case SDL_KEYDOWN:
            // A held key gives one Down, not a stream of them.
            if (event.key.repeat != 0) break;
            if (event.key.keysym.sym == SDLK_F11 ||
                (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0)) {
                system_.setFullScreen(!system_.isFullScreen());
                break;
            }
            key(event.key.keysym.sym, true);
            break;
        case SDL_KEYUP: key(event.key.keysym.sym, false); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (hooks_.exposed) hooks_.exposed();
                    // Fitted before the dispatch, so that resize handlers find the new scale in
                    // place.
                    fit();
                    engine_.guarded([&] { engine_.stage.dispatch({"resize", ""}); });
                    engine_.touched();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    if (hooks_.exposed) hooks_.exposed();
                    engine_.touched();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag pairs the two events: a second minimize sends no second suspend,
                    // and a restore without a suspend sends no resume.
                    if (!suspended_) {
                        suspended_ = true;
                        engine_.guarded([&] { engine_.stage.dispatch({"suspend", ""}); });
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (suspended_) {
                        suspended_ = false;
                        if (hooks_.exposed) hooks_.exposed();
                        engine_.guarded([&] { engine_.stage.dispatch({"resume", ""}); });
                        engine_.touched();
                    }
                    break;
                default: break;
            }
            break;
        default: break;
    }
    // Events without a case, the wake event among them, end up here: their arrival has already
    // ended the sleep.
    return running_;
}

}  // namespace velmorra::platform
