// What the player's taps on the heads-up display and its screens cost, over the whole game with
// its built pictures, on the software renderer at 1024x768. No display needed:
//   build-bench/bin/velmorra-bench --benchmark_filter=Hud
//
// - the satchel opening: the bar built and rising, frame by frame until it is up;
// - a page of the camera turned: the tap, and the frames of the next photo fading in;
// - a message shown: its text laid out, and the frames of the bar fading in;
// - the next hint looked up in the walkthrough, near the end of the game (every row but the last
//   done, so all of it is read).
//
// Each figure is the processor time of the drawing thread (on a busy machine the wall clock also
// counts the time other processes had the core), and each is held to less than one frame at
// 60 frames a second: the tap and the frame that shows it, and every frame after, must fit one,
// or the game stutters as it answers. The hint lookup builds nothing on screen: it is held to a
// tenth of a frame. Each case runs in a process of its own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

#include "bench_rig.hpp"
#include "game/lib/hints.hpp"
#include "game/tables/hint_sequence.hpp"

using namespace velmorra;

namespace {

constexpr double kFrameMs = 1000.0 / 60;
constexpr int kRepeats = 12;
constexpr const char* kPlace = "scenes.island_main_path";

// The game over the built pictures, standing at a place with its heads-up display, settled.
struct HudRig : bench::GameRig {
    explicit HudRig(const std::filesystem::path& root) : GameRig{bench::withBuiltAssets(root), kPlace} {
        standAtPlace();
        pass(2000);
    }
    // Game time going by, a frame at a time, each frame drawn.
    void pass(engine::Millis ms) {
        for (engine::Millis t = 0; t < ms; t += 16) {
            clock.advance(16);
            frame();
        }
    }
    bool tap(const std::string& name) {
        const engine::Node* found = engine::touchableNamed(engine.stage.root(), name);
        if (found == nullptr) return false;
        const engine::Vec2 at = found->stageBounds().centre();
        engine.guarded([&] {
            engine.stage.touch(engine::TouchEvent::Phase::Began, 0, at, engine.now());
            engine.stage.touch(engine::TouchEvent::Phase::Ended, 0, at, engine.now());
        });
        return true;
    }

    // `act` (a tap, a call) and the frame that follows it, then the frames of `lasting` ms after:
    // the processor time of the first, and the worst of the rest, over `kRepeats` goes, each
    // followed by `undo` and time for it to end.
    struct Answer {
        double firstMs = 0, worstFirstMs = 0, worstLaterMs = 0;
    };
    Answer measure(const std::function<void()>& act, engine::Millis lasting, const std::function<void()>& undo,
                   engine::Millis undoing) {
        Answer a;
        for (int i = 0; i < kRepeats; ++i) {
            clock.advance(16);
            double cpu0 = bench::threadCpuMs();
            act();
            frame();
            const double first = bench::threadCpuMs() - cpu0;
            a.firstMs += first / kRepeats;
            a.worstFirstMs = std::max(a.worstFirstMs, first);
            for (engine::Millis t = 16; t < lasting; t += 16) {
                clock.advance(16);
                cpu0 = bench::threadCpuMs();
                frame();
                a.worstLaterMs = std::max(a.worstLaterMs, bench::threadCpuMs() - cpu0);
            }
            undo();
            pass(undoing);
        }
        return a;
    }
};

bench::Counters answered(const HudRig::Answer& a) {
    return {{"first_frame_cpu_ms", a.firstMs},
            {"worst_first_frame_cpu_ms", a.worstFirstMs},
            {"worst_later_frame_cpu_ms", a.worstLaterMs}};
}

bench::Counters satchel(const std::filesystem::path& root) {
    HudRig rig{root};
    auto& inventory = rig.game->inventory;
    auto a = rig.measure([&] { inventory.showItemsHolder(); }, 400, [&] { inventory.hideItemsHolder(); }, 600);
    return answered(a);
}

bench::Counters cameraPage(const std::filesystem::path& root) {
    HudRig rig{root};
    for (const char* photo : {"ruins_temple_left_wall", "desert_entrance_stump", "sky_room_1_wall",
                              "castle_tower_2_wall", "sky_floor_2_wall"})
        rig.game->state.slideshow.add(photo);
    rig.engine.scenes.gotoScene("ui.camera");
    rig.pass(1500);
    if (rig.engine.scenes.currentName() != "ui.camera" ||
        engine::touchableNamed(rig.engine.stage.root(), "next") == nullptr)
        throw std::runtime_error{"the camera did not open"};
    auto a = rig.measure([&] { rig.tap("next"); }, 400, [] {}, 100);
    auto out = answered(a);
    out["missing_pictures"] = static_cast<double>(rig.images.missing().size());
    return out;
}

bench::Counters message(const std::filesystem::path& root) {
    HudRig rig{root};
    static const char* const kLines[] = {"The gate is locked.", "A rusted key lies under the moss, half buried.",
                                         "Someone has scratched a date into the stone: 1887.",
                                         "The wind smells of salt and old rain."};
    int line = 0;
    // A new text each time, laid out anew as a new message is.
    auto show = [&] {
        ++line;
        rig.game->message.show(std::string{kLines[line % 4]} + " " + std::to_string(line));
    };
    auto a = rig.measure(
        show, 300, [&] { rig.game->message.hide(); }, 400);
    return answered(a);
}

bench::Counters hint(const std::filesystem::path& root) {
    HudRig rig{root};
    constexpr int kLookups = 2000;
    auto lookups = [&] {
        std::size_t length = 0;
        const double cpu0 = bench::threadCpuMs();
        for (int i = 0; i < kLookups; ++i) length += rig.game->hints.findNext().text.size();
        benchmark::DoNotOptimize(length);
        return (bench::threadCpuMs() - cpu0) / kLookups;
    };
    bench::Counters out;
    out["new_game_lookup_cpu_ms"] = lookups();
    // Near the end of the game every row but the last is done: the walkthrough is read through.
    auto& state = rig.game->state;
    const auto rows = game::hintSequence();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const game::HintTest& test = rows[i].test;
        if (test.flag != nullptr) {
            state.steps.*test.flag = true;
        } else {
            state.settings.puzzleSkyGardenPagodaHooks[static_cast<std::size_t>(test.lantern)] = 1;
        }
    }
    out["lookup_cpu_ms"] = lookups();
    out["row"] = rig.game->hints.findNext().row;
    return out;
}

void hudCase(benchmark::State& state, const char* what, bench::Counters (*work)(const std::filesystem::path&)) {
    if (!std::filesystem::exists(bench::builtAssets() / "images")) {
        state.SkipWithError("no assets beside the benchmark: build the whole preset");
        return;
    }
    for (auto _ : state) {
        bench::TempDir dir{"hud"};
        const auto t0 = bench::Clock::now();
        bench::Counters c = bench::inChild([&] { return work(dir.path() / "root"); });
        c["seconds"] = std::chrono::duration<double>(bench::Clock::now() - t0).count();
        if (!bench::report(state, c, "seconds")) return;
        if (c.contains("lookup_cpu_ms")) {
            bench::target(state, what, "lookup_cpu_ms", c["lookup_cpu_ms"], kFrameMs / 10, "ms");
            continue;
        }
        bench::target(state, what, "worst_first_frame_cpu_ms", c["worst_first_frame_cpu_ms"], kFrameMs, "ms");
        bench::target(state, what, "worst_later_frame_cpu_ms", c["worst_later_frame_cpu_ms"], kFrameMs, "ms");
    }
    state.counters["cores"] = bench::cores();
}

void BM_HudSatchelOpening(benchmark::State& state) { hudCase(state, "HudSatchelOpening", satchel); }
BENCHMARK(BM_HudSatchelOpening)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HudCameraPageTurn(benchmark::State& state) { hudCase(state, "HudCameraPageTurn", cameraPage); }
BENCHMARK(BM_HudCameraPageTurn)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HudMessageShown(benchmark::State& state) { hudCase(state, "HudMessageShown", message); }
BENCHMARK(BM_HudMessageShown)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HudHintLookup(benchmark::State& state) { hudCase(state, "HudHintLookup", hint); }
BENCHMARK(BM_HudHintLookup)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
