// Opening the postcard list with 200 postcards: the whole game over the real drawing stack, from
// the change of scene to the first frame drawn. No display needed:
//   build-bench/bin/velmorra-bench --benchmark_filter=PostcardList
//
// The cards are painted on the spot at the size a card has on a 1024 by 768 window (760 by 570)
// and stored in the documents folder as the editor stores them. The list lays its rows out from
// the cards' headers and decodes only the pictures near the screen, so the first frame should
// not grow with the number of cards. Each run is measured in a process of its own.

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>

#include "bench_support.hpp"
#include "engine/engine.hpp"
#include "engine/manual_clock.hpp"
#include "engine/offline_network.hpp"
#include "engine/recording_audio.hpp"
#include "engine/seeded_random.hpp"
#include "game/app/game.hpp"
#include "game/ui/postcards.hpp"
#include "platform/files_posix.hpp"
#include "platform/image_cache.hpp"
#include "platform/render_sdl.hpp"
#include "platform/text_pango.hpp"
#include "platform/window.hpp"

using namespace velmorra;

namespace {

constexpr int kPostcards = 200;
constexpr int kReopenings = 10;

void paintPostcards(const std::filesystem::path& resources, const std::filesystem::path& documents,
                    game::NameList& postcards) {
    struct Art {
        std::string path;
        int w, h;
        bool cutOut;
    };
    const std::vector<Art> art{{"images/scenes_core/scene_postcards.jpg", 1024, 768, false},
                               {"images/buttons/btn_share.png", 180, 180, true},
                               {"images/buttons/btn_trash.png", 150, 150, true},
                               {"images/hud/hud_btn_back.png", 120, 120, true}};
    std::uint32_t seed = 900;
    for (const auto& a : art) {
        if (!bench::savePicture(resources / a.path, a.w, a.h, seed++, a.cutOut))
            throw std::runtime_error{"could not write " + a.path};
    }
    // A few different cards, copied to make up the rest: the decoding cost is the same.
    for (int i = 0; i < kPostcards; ++i) {
        std::string name = "postcard_2026-3-" + std::to_string(1 + i / 60) + "_9." + std::to_string(i % 60) + ".0.png";
        auto file = documents / name;
        if (i < 4) {
            if (!bench::savePicture(file, 760, 570, seed++, false)) throw std::runtime_error{"could not write " + name};
        } else {
            std::filesystem::copy_file(documents / postcards.names[static_cast<std::size_t>(i % 4)], file);
        }
        postcards.names.push_back(name);
    }
}

bench::Counters openPostcardList(const std::filesystem::path& root) {
    const auto resources = root / "assets";
    const auto documents = root / "documents";
    std::filesystem::create_directories(documents);

    engine::Mailbox mailbox;
    engine::ManualClock clock;
    engine::SeededRandom random{1};
    platform::PangoText text;
    platform::ImageCache images{{resources, documents, root / "tmp"}};
    platform::PosixFiles files{{.dirs = {.documents = documents.string(),
                                         .caches = (root / "caches").string(),
                                         .temporary = (root / "tmp").string(),
                                         .resource = resources.string()}}};
    engine::OfflineNetwork network{mailbox};
    engine::RecordingAudio audio;
    bench::QuietSystem system;
    platform::Canvas canvas{1024, 768};
    platform::SdlRenderer renderer{canvas.renderer(), images, text};
    engine::Engine engine{{clock, random, text, images, files, network, system, audio, mailbox, &renderer}};
    auto game = std::make_unique<game::Game>(engine, game::BuildConfig{});
    game->start();
    paintPostcards(resources, documents, game->state.postcards);
    game->settings().currentScene = "scenes.island_main_path";

    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point from) {
        return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    };
    auto cpuMs = [] {
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    auto frame = [&] {
        engine.update();
        renderer.setStageTransform(engine.stage.stageToWindow());
        renderer.drawFrame(engine.stage.root());
    };
    engine.scenes.gotoScene("scenes.island_main_path");
    frame();

    // From the change of scene to its first frame: 200 rows laid out from the cards' headers, the
    // pictures of the rows on the screen decoded, and drawn.
    auto open = [&](double& buildMs) {
        auto t0 = Clock::now();
        engine.scenes.gotoScene("ui.postcards");
        engine.update();
        buildMs = ms(t0);
        renderer.setStageTransform(engine.stage.stageToWindow());
        renderer.drawFrame(engine.stage.root());
        return ms(t0);
    };
    auto leave = [&] {
        engine.scenes.gotoScene("scenes.island_main_path");
        clock.advance(16);
        frame();
        engine.scenes.collect();
    };

    bench::Counters out;
    std::size_t decodesBefore = images.decodeCount();
    double build = 0;
    out["first_opening_ms"] = open(build);
    out["first_opening_build_ms"] = build;
    out["first_opening_decodes"] = static_cast<double>(images.decodeCount() - decodesBefore);
    // Then frame by frame, 16 ms of game time apart, until the cards on the screen are drawn.
    {
        auto t0 = Clock::now();
        int frames = 0;
        auto* list = dynamic_cast<game::PostcardList*>(engine.scenes.current());
        auto shown = [&] {
            return list != nullptr && list->rows().size() >= 2 && list->rows()[0].picture && list->rows()[1].picture;
        };
        while (!shown() && frames < 20) {
            clock.advance(16);
            frame();
            ++frames;
        }
        out["cards_on_screen_ms"] = ms(t0);
        out["cards_on_screen_frames"] = frames;
        out["cards_on_screen_decodes"] = static_cast<double>(images.decodeCount() - decodesBefore);
    }
    leave();

    double total = 0, worst = 0, cpuTotal = 0;
    auto start = Clock::now();
    for (int i = 0; i < kReopenings; ++i) {
        double cpu0 = cpuMs();
        double t = open(build);
        cpuTotal += cpuMs() - cpu0;
        total += t;
        worst = std::max(worst, t);
        leave();
    }
    out["reopening_ms"] = total / kReopenings;
    out["reopening_cpu_ms"] = cpuTotal / kReopenings;
    out["worst_reopening_ms"] = worst;
    out["postcards"] = static_cast<double>(game->state.postcards.size());
    out["seconds"] = std::chrono::duration<double>(Clock::now() - start).count();
    game.reset();
    engine.scenes.collect();
    return out;
}

void BM_PostcardListOpening(benchmark::State& state) {
    for (auto _ : state) {
        bench::TempDir dir{"postcards"};
        if (!bench::report(state, bench::inChild([&] { return openPostcardList(dir.path()); }), "seconds")) return;
    }
    state.counters["cores"] = bench::cores();
}
BENCHMARK(BM_PostcardListOpening)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
