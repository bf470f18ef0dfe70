#pragma once
// A thing that takes items (a lock, a fireplace, a stand), its area of any shape answering each
// tap by its cases (kit/item_cases.hpp).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/kit/item_cases.hpp"
#include "game/kit/scene.hpp"

namespace velmorra::game {

struct ItemTarget {
    std::string name;
    engine::Area area;
    std::vector<ItemCase> cases;
    // Said when nothing is in hand and no case holds, with a sound that goes with it if any.
    std::string text{};
    std::optional<SoundName> textSound{};
    double textSoundFactor = 0.5;
};

// In `within`, or else the scene's view.
std::shared_ptr<engine::Leaf> addItemTarget(GameScene& scene, ItemTarget target, engine::Group* within = nullptr);
// Answers a tap on the target now, as its area does.
void answerTap(GameScene& scene, const ItemTarget& target);

}  // namespace velmorra::game
