// What animation costs per frame with many objects moving at once.

#include <benchmark/benchmark.h>

#include "engine/manual_clock.hpp"
#include "engine/node.hpp"
#include "engine/timers.hpp"
#include "engine/tweens.hpp"

using namespace velmorra::engine;

namespace {

// 1,000 live objects, each with a running tween and a pending timer, one frame at a time.
void BM_TweensAndTimersPerFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Group root;
    Tweens tweens;
    Timers timers;
    Millis now = 0;
    std::vector<std::shared_ptr<RectShape>> nodes;
    for (int i = 0; i < objects; ++i) {
        auto r = std::make_shared<RectShape>();
        root.insert(r);
        nodes.push_back(r);
        tweens.to(now, r, {.x = 1000.0, .alpha = 0.5}, {.time = 1'000'000'000, .easing = Easing::OutSine});
        timers.after(now, 1'000'000'000 + i, [] {});
    }
    for (auto _ : state) {
        now += 16;
        tweens.update(now);
        timers.update(now);
    }
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_TweensAndTimersPerFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
