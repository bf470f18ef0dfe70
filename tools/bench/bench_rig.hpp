#pragma once
// The engine over the real drawing stack (Pango, the image cache, real files, the software
// renderer) on a manual clock, with quiet audio, network and system: what a frame costs, with no
// window. `GameRig` adds the whole game and times the opening of one of its screens.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_support.hpp"
#include "engine/engine.hpp"
#include "engine/manual_clock.hpp"
#include "engine/offline_network.hpp"
#include "engine/recording_audio.hpp"
#include "engine/seeded_random.hpp"
#include "game/app/game.hpp"
#include "platform/files_posix.hpp"
#include "platform/image_cache.hpp"
#include "platform/render_sdl.hpp"
#include "platform/text_pango.hpp"
#include "platform/window.hpp"

namespace velmorra::bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// The thread's own processor time: on a busy machine the wall clock also counts the time other
// processes had the core.
inline double threadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Pictures come from `root`/assets, the saved game lives in `root`/documents. Sound is recorded,
// not played, unless a real sound port is given (it must outlive the rig).
struct Rig {
    explicit Rig(const std::filesystem::path& root, std::size_t budget = platform::ImageCache::kDefaultBudget,
                 platform::SdlRenderer::Options rendering = {}, engine::Size window = {1024, 768},
                 engine::Audio* sound = nullptr)
        : resources{root / "assets"},
          documents{root / "documents"},
          images{{resources, documents, root / "tmp"}, budget},
          files{{.dirs = {.documents = documents.string(),
                          .caches = (root / "caches").string(),
                          .temporary = (root / "tmp").string(),
                          .resource = resources.string()}}},
          canvas{static_cast<int>(window.width), static_cast<int>(window.height)},
          renderer{canvas.renderer(), images, text, rendering},
          engine{{clock, random, text, images, files, network, system, sound != nullptr ? *sound : audio, mailbox,
                  &renderer}} {
        std::filesystem::create_directories(documents);
        engine.stage.fitWindow(window.width, window.height);
    }

    void draw() {
        renderer.setStageTransform(engine.stage.stageToWindow());
        renderer.drawFrame(engine.stage.root());
    }
    void frame() {
        engine.update();
        draw();
    }

    std::filesystem::path resources, documents;
    engine::Mailbox mailbox;
    engine::ManualClock clock;
    engine::SeededRandom random{1};
    platform::PangoText text;
    platform::ImageCache images;
    platform::PosixFiles files;
    engine::OfflineNetwork network{mailbox};
    engine::RecordingAudio audio;
    QuietSystem system;
    platform::Canvas canvas;
    platform::SdlRenderer renderer;
    engine::Engine engine;
};

// The whole game, started, standing at `place` (drawn once) before a screen is opened from it.
struct GameRig : Rig {
    GameRig(const std::filesystem::path& root, std::string place, platform::SdlRenderer::Options rendering = {},
            engine::Size window = {1024, 768}, engine::Audio* sound = nullptr)
        : Rig{root, platform::ImageCache::kDefaultBudget, rendering, window, sound}, place_{std::move(place)} {
        game = std::make_unique<game::Game>(engine, game::BuildConfig{});
        game->start();
        game->settings().currentScene = place_;
    }
    ~GameRig() {
        game.reset();
        engine.scenes.collect();
    }
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    void standAtPlace() {
        engine.scenes.gotoScene(place_);
        frame();
    }
    // From the change of scene to its first frame drawn; `buildMs` is the part before drawing.
    double open(const std::string& screen, double& buildMs) {
        auto t0 = Clock::now();
        engine.scenes.gotoScene(screen);
        engine.update();
        buildMs = msSince(t0);
        draw();
        return msSince(t0);
    }
    // The first opening of a run, its pictures decoded: its time, the part before drawing and the
    // decodes, as the `first_opening_` counters.
    void openFirst(const std::string& screen, Counters& out) {
        const std::size_t decodesBefore = images.decodeCount();
        double build = 0;
        out["first_opening_ms"] = open(screen, build);
        out["first_opening_build_ms"] = build;
        out["first_opening_decodes"] = static_cast<double>(images.decodeCount() - decodesBefore);
    }
    // Back to the place, a frame later, with the screen's scene freed.
    void leave() {
        engine.scenes.gotoScene(place_);
        clock.advance(16);
        frame();
        engine.scenes.collect();
    }

    struct Openings {
        double ms = 0, cpuMs = 0, buildMs = 0, worstMs = 0, decodes = 0;
    };
    // `n` openings of the screen in a row, each left again: the means, and the worst time.
    Openings reopen(const std::string& screen, int n) {
        Openings o;
        const std::size_t decodesBefore = images.decodeCount();
        for (int i = 0; i < n; ++i) {
            double build = 0;
            const double cpu0 = threadCpuMs();
            const double t = open(screen, build);
            o.cpuMs += threadCpuMs() - cpu0;
            o.ms += t;
            o.buildMs += build;
            o.worstMs = std::max(o.worstMs, t);
            leave();
        }
        o.ms /= n;
        o.cpuMs /= n;
        o.buildMs /= n;
        o.decodes = static_cast<double>(images.decodeCount() - decodesBefore) / n;
        return o;
    }

    std::unique_ptr<game::Game> game;

private:
    std::string place_;
};

}  // namespace velmorra::bench
