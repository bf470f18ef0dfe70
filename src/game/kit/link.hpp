#pragma once
// Links to the neighbouring places: how the scene changes, the walking sound, and the way into a
// puzzle, which also switches the region's soundtrack for the puzzle's.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/kit/scene.hpp"

namespace velmorra::game {

// How a link changes scene: a slide for places side by side, a zoom for a place further in, a
// black fade for the rest.
enum class Via { Fade, SlideLeft, SlideRight, SlideUp, SlideDown, Zoom };

// The walking sound of a link, by the ground walked on.
enum class Footsteps {
    None,
    Gravel,     // earth and gravel paths: one of five, at 0.6
    StonePath,  // at 0.6
    Soft,       // indoors and wooden floors, at 0.4
    Hard,       // hard floors, at 0.3
    HardLoud,   // stairs and the louder hard floors, at 0.4
};

// Where a link leads and how.
struct Way {
    SceneName to;
    Via via = Via::Fade;
    // A zoom's point of the view (or of `within`), brought to the middle; the area's centre if none.
    std::optional<engine::Vec2> zoomAt{};
    double scale = 4;
    Footsteps footsteps = Footsteps::None;
    // Into a puzzle: the region's soundtrack fades out and the puzzle's is asked for, once, in the
    // same handler as the change.
    bool intoPuzzle = false;
};

// A hit area that leads to a neighbouring place.
struct Link {
    std::string name;   // the area's short name, as the driver lists it
    engine::Vec2 at{};  // the centre
    engine::Vec2 size{};
    Way way;
    // A path that is no upright box (a turned box, a circle, a polygon) takes its touches here
    // instead of at `at` and `size`; a zoom then goes to this area's middle.
    std::optional<engine::Area> area{};
};

// A link; `first` runs before the change (a tooltip put away). A zoom grows `within`, or the view.
std::shared_ptr<engine::Leaf> addLink(GameScene& scene, const Link& link, std::function<void()> first = {},
                                      const std::shared_ptr<engine::Group>& within = nullptr);
// Goes that way now, with its walking sound; for areas whose way depends on the progress.
void walk(GameScene& scene, const Way& way, const std::shared_ptr<engine::Group>& within = nullptr);
// The one way into a puzzle from its parent: `walk` with `intoPuzzle` set.
void enterPuzzle(GameScene& scene, Way way, const std::shared_ptr<engine::Group>& within = nullptr);

}  // namespace velmorra::game
