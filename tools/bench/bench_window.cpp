// The game in a real window: how long from start to the first picture on screen, and what a
// still scene costs the machine while the player looks at it. These need a display; on a machine
// without one, run them under a virtual X server:
//   xvfb-run -a build-bench/bin/velmorra-bench --benchmark_filter=StartToFirstFrame
//   xvfb-run -a build-bench/bin/velmorra-bench --benchmark_filter=Idle
// Without a display they are skipped with a message.
//
// Each run is a process of its own, forked from the benchmark before it has touched SDL, so SDL,
// fontconfig and Pango start from nothing as they do in the game (run the case alone, as above:
// cases run earlier in the same benchmark process may have warmed fontconfig up). "Warm" means the
// files (libraries, fonts, pictures) are in the system's cache, as on any start but the first.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench_support.hpp"
#include "engine/engine.hpp"
#include "engine/offline_network.hpp"
#include "engine/recording_audio.hpp"
#include "engine/seeded_random.hpp"
#include "platform/audio_sdl.hpp"
#include "platform/desktop_loop.hpp"
#include "platform/files_posix.hpp"
#include "platform/image_cache.hpp"
#include "platform/network_curl.hpp"
#include "platform/render_sdl.hpp"
#include "platform/system_clock.hpp"
#include "platform/system_sdl.hpp"
#include "platform/text_pango.hpp"
#include "platform/window.hpp"

using namespace velmorra;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

platform::FileDirs benchDirs(const std::filesystem::path& root) {
    return {.documents = (root / "documents").string(),
            .caches = (root / "caches").string(),
            .temporary = (root / "tmp").string(),
            .resource = (root / "assets").string()};
}

// What the first scene shows: its background and a few texts.
void showFirstScene(engine::Engine& engine, const bench::SceneArt& art) {
    bench::SceneArt backgroundOnly{art.background, {}};
    bench::showScene(engine.display, engine.stage.root(), backgroundOnly, 6);
}

// The objects main() makes, in its order, up to the first frame drawn and presented.
bench::Counters startToFirstFrame(const std::filesystem::path& root, const bench::SceneArt& art) {
    bench::Counters out;
    auto start = Clock::now();
    auto log = [](const std::string&) {};
    platform::FileDirs dirs = benchDirs(root);
    platform::PosixFiles files{{.dirs = dirs, .log = log}};
    engine::Mailbox mailbox;
    platform::SystemClock clock;
    engine::SeededRandom random{1};
    platform::SdlSystem system{mailbox};

    auto t = Clock::now();
    platform::Window window{{.width = 1024, .height = 768}};
    system.setWindow(window.sdl());
    out["window_ms"] = msSince(t);
    out["hardware_renderer"] = window.isHardware() ? 1 : 0;

    platform::ImageCache images{{dirs.resource, dirs.documents, dirs.temporary}, platform::ImageCache::kDefaultBudget, log};
    t = Clock::now();
    platform::PangoText text;
    platform::SdlRenderer renderer{window.renderer(), images, text};
    out["text_renderer_ms"] = msSince(t);
    t = Clock::now();
    platform::CurlNetwork network{mailbox, files};
    out["network_ms"] = msSince(t);
    t = Clock::now();
    platform::SdlAudio audio{{.root = dirs.resource, .log = log}};
    out["audio_ms"] = msSince(t);
    out["audio_device"] = audio.hasDevice() ? 1 : 0;

    engine::Engine engine{{clock, random, text, images, files, network, system, audio, mailbox, &renderer}};
    platform::DesktopLoop loop{engine,
                               system,
                               window.sdl(),
                               {.draw = [&] { return platform::drawAndPresent(renderer, window, engine.stage); },
                                .pixelSize = [&] { return window.pixelSize(); },
                                .vsync = window.isHardware(),
                                .exposed = [&] { renderer.redrawWhole(); }}};
    t = Clock::now();
    showFirstScene(engine, art);
    out["scene_ms"] = msSince(t);
    t = Clock::now();
    // As the loop's run() begins: one update, one frame.
    engine.update();
    platform::drawAndPresent(renderer, window, engine.stage);
    out["first_frame_ms"] = msSince(t);
    out["seconds"] = std::chrono::duration<double>(Clock::now() - start).count();
    return out;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    if (!bench::windowsOrSkip(state)) return;
    bench::TempDir dir{"start"};
    bench::SceneArt art = bench::makeSceneArt(dir.path() / "assets", "title", 0, 3);
    // Once untimed, so the files are warm in the system's cache.
    bench::inChild([&] { return startToFirstFrame(dir.path(), art); });
    bench::Counters sum;
    for (auto _ : state) {
        bench::Counters c = bench::inChild([&] { return startToFirstFrame(dir.path(), art); });
        if (!bench::report(state, c, "seconds")) return;
        for (const auto& [k, v] : c) sum[k] += v;
    }
    // The counters as averages over the runs.
    for (const auto& [k, v] : sum) {
        if (k != "seconds") state.counters[k] = v / static_cast<double>(state.iterations());
    }
    state.counters["cores"] = bench::cores();
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// The program itself, from exec to exit, asked only for its options: loading its libraries,
// which the in-process figure above does not see.
void BM_StartProcessToOptions(benchmark::State& state) {
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    std::filesystem::path game = self.parent_path() / "velmorra";
    if (!std::filesystem::exists(game)) {
        state.SkipWithError("no velmorra beside the benchmark: build the whole preset");
        return;
    }
    std::string command = "'" + game.string() + "' --help >/dev/null 2>&1";
    std::system(command.c_str());  // warm
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("velmorra --help failed");
            return;
        }
    }
}
BENCHMARK(BM_StartProcessToOptions)->Unit(benchmark::kMillisecond)->Iterations(20);

// The real game, from exec to its first picture shown (it says so on its output and quits):
// loading its libraries, the sounds and everything the game does before its first scene, which
// the in-process figure above leaves out. With the stand-in assets built beside the benchmark
// and a fresh saved game each run; the first run, untimed, warms the files.
double realStartSeconds(const std::filesystem::path& game, const std::filesystem::path& assets,
                        const std::filesystem::path& documents) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    std::error_code ec;
    std::filesystem::remove_all(documents, ec);
    std::fflush(nullptr);
    auto t0 = Clock::now();
    pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        std::string a = "--assets=" + assets.string(), d = "--documents=" + documents.string();
        ::execl(game.c_str(), game.c_str(), a.c_str(), d.c_str(), "--first-frame-only", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string said;
    char buffer[256];
    double seconds = -1;
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(n));
        if (said.find("first frame") != std::string::npos) {
            seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            break;
        }
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return seconds;
}

void BM_StartRealGameToFirstFrame(benchmark::State& state) {
    if (!bench::windowsOrSkip(state)) return;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    std::filesystem::path game = self.parent_path() / "velmorra";
    std::filesystem::path assets = bench::builtAssets();
    if (!std::filesystem::exists(game) || !std::filesystem::exists(assets / "images")) {
        state.SkipWithError("no velmorra or assets beside the benchmark: build the whole preset");
        return;
    }
    bench::TempDir dir{"real-start"};
    realStartSeconds(game, assets, dir.path() / "documents");
    std::vector<double> runs;
    for (auto _ : state) {
        double s = realStartSeconds(game, assets, dir.path() / "documents");
        if (s < 0) {
            state.SkipWithError("velmorra did not show a first frame");
            return;
        }
        state.SetIterationTime(s);
        runs.push_back(s);
    }
    std::sort(runs.begin(), runs.end());
    bench::target(state, "StartRealGameToFirstFrame", "median_seconds", runs[runs.size() / 2], 0.3, "s");
    state.counters["fastest_seconds"] = runs.front();
    state.counters["cores"] = bench::cores();
}
BENCHMARK(BM_StartRealGameToFirstFrame)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr engine::Millis kIdleMs = 10'000;

// The real loop over a window for ten seconds of wall time: a still scene (background and texts),
// or the same with one picture gliding across it the whole time at `pixelsASecond`.
bench::Counters idle(const std::filesystem::path& root, const bench::SceneArt& art, double pixelsASecond,
                     bool softwareOnly) {
    bench::Counters out;
    platform::FileDirs dirs = benchDirs(root);
    platform::PosixFiles files{{.dirs = dirs}};
    engine::Mailbox mailbox;
    platform::SystemClock clock;
    engine::SeededRandom random{1};
    platform::SdlSystem system{mailbox};
    platform::Window window{{.width = 1024, .height = 768, .softwareOnly = softwareOnly}};
    system.setWindow(window.sdl());
    platform::ImageCache images{{dirs.resource, dirs.documents, dirs.temporary}};
    platform::PangoText text;
    platform::SdlRenderer renderer{window.renderer(), images, text};
    engine::OfflineNetwork network{mailbox};
    engine::RecordingAudio audio;
    engine::Engine engine{{clock, random, text, images, files, network, system, audio, mailbox, &renderer}};
    platform::DesktopLoop loop{engine,
                               system,
                               window.sdl(),
                               {.draw = [&] { return platform::drawAndPresent(renderer, window, engine.stage); },
                                .pixelSize = [&] { return window.pixelSize(); },
                                .vsync = window.isHardware(),
                                .exposed = [&] { renderer.redrawWhole(); }}};
    showFirstScene(engine, art);
    if (pixelsASecond > 0) {
        auto glider = engine.display.image(engine.stage.root(), art.pictures.front(), 100, 400);
        engine.tween(glider, {.x = 100 + pixelsASecond * (kIdleMs + 1000) / 1000.0}, {.time = kIdleMs + 1000});
    }
    // The first frames pay for what is made once (a GL driver compiles its shaders then): the
    // steady figure leaves the first second out.
    double cpuAtOne = 0;
    Clock::time_point atOne;
    engine.after(1000, [&] {
        cpuAtOne = bench::cpuSeconds();
        atOne = Clock::now();
    });
    engine.after(kIdleMs, [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    double cpu0 = bench::cpuSeconds();
    auto t0 = Clock::now();
    loop.run();
    double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    double cpuEnd = bench::cpuSeconds();
    double cpu = cpuEnd - cpu0;
    out["cpu_percent_of_a_core"] = 100 * cpu / wall;
    out["steady_cpu_percent"] =
        100 * (cpuEnd - cpuAtOne) / std::chrono::duration<double>(Clock::now() - atOne).count();
    out["frames_drawn"] = static_cast<double>(loop.framesDrawn());
    out["frames_per_second"] = static_cast<double>(loop.framesDrawn()) / wall;
    out["frames_presented"] = static_cast<double>(loop.framesPresented());
    out["presented_per_second"] = static_cast<double>(loop.framesPresented()) / wall;
    out["hardware_renderer"] = window.isHardware() ? 1 : 0;
    out["wall_seconds"] = wall;
    out["seconds"] = wall;
    return out;
}

// Arguments: tween 0 is a still scene, 1 the same with a picture gliding at 73 pixels a second,
// 2 drifting at 5 (as the menu's clouds do); software 1 keeps to SDL's software renderer (as on a
// machine whose GL driver misdraws), 0 takes what the window offers, as the game does (under
// Xvfb that is Mesa's software GL). A tween run also reports its CPU as a multiple of the still
// run's on the same renderer, when that ran first.
//
// Targets: a still scene costs at most 1 % of a core; on the software renderer a drift is
// presented only when it has moved by a pixel, 5 times a second (6 allowed, for the frame that
// starts it). A GL renderer's back buffer does not keep the last frame, so there every frame of a
// tween is drawn and presented.
void BM_Idle(benchmark::State& state) {
    static double stillCpu[2] = {0, 0};
    if (!bench::windowsOrSkip(state)) return;
    constexpr double kSpeeds[] = {0, 73, 5};
    const int tween = static_cast<int>(state.range(0));
    const double speed = kSpeeds[tween];
    const bool software = state.range(1) == 1;
    bench::TempDir dir{"idle"};
    bench::SceneArt art = bench::makeSceneArt(dir.path() / "assets", "quiet", 1, 9);
    for (auto _ : state) {
        bench::Counters c = bench::inChild([&] { return idle(dir.path(), art, speed, software); });
        if (!bench::report(state, c, "seconds")) return;
        double& still = stillCpu[software ? 1 : 0];
        const std::string what = fmt::format("Idle tween:{} software:{}", tween, software ? 1 : 0);
        if (speed == 0) {
            still = c["cpu_percent_of_a_core"];
            bench::target(state, what, "steady_cpu_percent", c["steady_cpu_percent"], 1, "%");
        }
        if (speed > 0 && still > 0) state.counters["cpu_ratio_to_still"] = c["cpu_percent_of_a_core"] / still;
        if (speed > 0 && speed < 10 && c["hardware_renderer"] == 0)
            bench::target(state, what, "presented_per_second", c["presented_per_second"], speed + 1, "/s");
    }
    state.counters["cores"] = bench::cores();
}
BENCHMARK(BM_Idle)
    ->ArgNames({"tween", "software"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
