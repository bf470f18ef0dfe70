#pragma once
// Timed steps as data: a reveal or a cut-scene is a list of cues, each at its time from the start,
// run on the visit's timers so that leaving the scene ends them. And the endless ambience of a
// place: frames that cycle and pictures that go back and forth for as long as the visit lasts.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/kit/scene.hpp"

namespace velmorra::game {

struct Cue {
    engine::Millis at = 0;  // from the start of the list
    std::function<void()> action;
    // What the cue does to the game alone (a sound, a flag, the overlays given back), for a step
    // that runs on after the scene is left: it runs at its time all the same, before `action`,
    // and is handed the game, never the view.
    std::function<void(Game&)> game{};
};

// Each cue at its time from now (a cue at 0 at once), in the order of the list for cues at the
// same time; `ended`, if any, runs with the last cue (after its action). Once the visit is over
// only the cues' game parts still run.
void playCues(GameScene& scene, std::vector<Cue> cues, std::function<void()> ended = {});

// Frames of moving water and the like, for the whole visit: each fades in over the one before in
// turn, then the last fades out over the others, each step taking `step`, and again. All start
// hidden on every show.
struct FrameCycle {
    std::vector<std::shared_ptr<engine::Node>> frames;
    engine::Millis step = 0;
};
void addFrameCycle(GameScene& scene, FrameCycle cycle);

// A picture tweened to `there` and back, again and again, for the whole visit (a rocking boat, a
// bob); each way takes `time`. Back is `back`, or else where the picture stands when it starts.
struct BackAndForth {
    std::shared_ptr<engine::Node> node;
    engine::TweenTo there;
    std::optional<engine::TweenTo> back{};
    engine::Millis time = 0;
    engine::Easing easing = engine::Easing::Linear;
    // Given, it first moves from where it stands to `back` over this time, then swings from there
    // (a boat that settles into its rocking).
    std::optional<engine::Millis> settleIn{};
};
void backAndForth(GameScene& scene, const BackAndForth& swing);
// A boat or a ship rocking on the water about its anchor: first over to `degrees` in `settle`,
// then to the other side and back, `swing` a turn, easing out.
[[nodiscard]] BackAndForth rocking(std::shared_ptr<engine::Node> node, double degrees, engine::Millis settle,
                                   engine::Millis swing);

}  // namespace velmorra::game
