#pragma once
// A picture shown only while a flag is true (or only while it is not), set before each show.

#include <memory>
#include <string>

#include "game/kit/scene.hpp"

namespace velmorra::game {

struct FlagPicture {
    std::string picture;
    engine::Vec2 at{};
    StepFlag shownWhen = nullptr;
    StepFlag hiddenWhen = nullptr;
};

std::shared_ptr<engine::Image> addFlagPicture(GameScene& scene, const FlagPicture& picture,
                                              engine::Group* within = nullptr);

}  // namespace velmorra::game
