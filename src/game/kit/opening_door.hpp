#pragma once
// A door (or a curtain) that the first tap opens and every later tap walks through. It stays
// open: its closed picture is hidden on every show once its flag is set.

#include <memory>
#include <optional>
#include <string>

#include "game/kit/link.hpp"
#include "game/kit/scene.hpp"

namespace velmorra::game {

struct OpeningDoor {
    std::string name;  // the area's short name, as the driver lists it
    engine::Vec2 at{};
    engine::Vec2 size{};
    // The closed door, faded out as it opens.
    std::string picture;
    engine::Vec2 pictureAt{};
    StepFlag open = nullptr;
    std::optional<SoundName> sound{};
    double soundFactor = 0.5;
    engine::Millis fadeTime = 400;
    // Where it leads once open.
    Way way;
};

// The closed door's picture; its area lies over it. Both go into `within`, or else the view.
std::shared_ptr<engine::Image> addOpeningDoor(GameScene& scene, const OpeningDoor& door,
                                              engine::Group* within = nullptr);

}  // namespace velmorra::game
