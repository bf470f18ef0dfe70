#include "game/kit/cues.hpp"

#include <algorithm>

namespace velmorra::game {

void playCues(GameScene& scene, std::vector<Cue> cues, std::function<void()> ended) {
    // Cues at the same time keep the order they are written in.
    std::stable_sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.at < b.at; });
    if (cues.empty()) {
        if (ended) ended();
        return;
    }
    for (std::size_t i = 0; i < cues.size(); ++i) {
        bool isLast = i + 1 == cues.size();
        std::function<void()> action = std::move(cues[i].action);
        if (isLast && ended)
            action = [action = std::move(action), ended] {
                if (action) action();
                ended();
            };
        // Each from the list's start, not from the cue before, so a list reads as its times say; a
        // cue at 0 plays now, in the same step as what started the list.
        if (cues[i].at <= 0) {
            if (cues[i].game) cues[i].game(scene.game);
            if (action) action();
        } else if (cues[i].game) {
            scene.afterEvenIfLeft(cues[i].at, std::move(cues[i].game), std::move(action));
        } else {
            scene.after(cues[i].at, std::move(action));
        }
    }
}

void addFrameCycle(GameScene& scene, FrameCycle cycle) {
    auto held = std::make_shared<FrameCycle>(std::move(cycle));
    if (held->frames.empty()) return;
    GameScene* s = &scene;
    scene.onEveryShow([s, held] {
        auto& frames = held->frames;
        for (auto& frame : frames) frame->alpha = 0;
        auto next = std::make_shared<std::size_t>(0);
        auto step = [s, held, next] {
            auto& all = held->frames;
            std::size_t at = *next;
            *next = (at + 1) % (all.size() + 1);
            if (at < all.size()) {
                s->tween(all[at], {.alpha = 1.0}, {.time = held->step});
                return;
            }
            for (std::size_t i = 0; i + 1 < all.size(); ++i) all[i]->alpha = 0;
            s->tween(all.back(), {.alpha = 0.0}, {.time = held->step});
        };
        step();
        s->every(held->step, step);
    });
}

void backAndForth(GameScene& scene, const BackAndForth& swing) {
    // Unless told, back to where it stands now, in the values the swing moves.
    engine::TweenTo back;
    if (swing.back) {
        back = *swing.back;
    } else {
        const engine::Node& node = *swing.node;
        if (swing.there.x) back.x = node.x;
        if (swing.there.y) back.y = node.y;
        if (swing.there.xScale) back.xScale = node.xScale;
        if (swing.there.yScale) back.yScale = node.yScale;
        if (swing.there.rotation) back.rotation = node.rotation;
        if (swing.there.alpha) back.alpha = node.alpha;
    }
    auto go = std::make_shared<std::function<void(bool)>>();
    GameScene* s = &scene;
    // Held weakly by itself; the tweens of the visit hold it while it swings.
    *go = [s, swing, back, self = std::weak_ptr<std::function<void(bool)>>{go}](bool outward) {
        auto again = self.lock();
        if (!again) return;
        s->tween(swing.node, outward ? swing.there : back,
                 {.time = swing.time, .easing = swing.easing, .onComplete = [again, outward] { (*again)(!outward); }});
    };
    if (!swing.settleIn) {
        (*go)(true);
        return;
    }
    scene.tween(swing.node, back, {.time = *swing.settleIn, .easing = swing.easing, .onComplete = [go] { (*go)(true); }});
}

BackAndForth rocking(std::shared_ptr<engine::Node> node, double degrees, engine::Millis settle,
                     engine::Millis swing) {
    return {.node = std::move(node),
            .there = {.rotation = -degrees},
            .back = engine::TweenTo{.rotation = degrees},
            .time = swing,
            .easing = engine::Easing::OutSine,
            .settleIn = settle};
}

}  // namespace velmorra::game
