#pragma once
// One of the two halves of an item, lying here. The half taken second enters the satchel as the
// whole item, and the other half leaves it then.

#include <memory>
#include <string>

#include "game/kit/scene.hpp"
#include "game/tables/all_items.hpp"

namespace velmorra::game {

struct Half {
    ItemName item;    // this half; its picture is always this half's
    ItemName other;   // the half lying elsewhere
    ItemName merged;  // the whole item
    // Empty: "images/items/item_" + this half + ".png".
    std::string picture;
    engine::Vec2 at{};
    std::string text;  // said on taking it, whichever name it bears
    // Said instead when it enters the satchel whole; empty: `text` in every case.
    std::string mergedText{};
    StepFlag taken = nullptr;
    StepFlag otherTaken = nullptr;
    // Lying where it can be seen only once this is true (a pedestal raised); none: always.
    StepFlag shownWhen = nullptr;
};

// The name it bears is chosen now, for the whole visit.
std::shared_ptr<engine::Image> addHalf(GameScene& scene, const Half& half, engine::Group* within = nullptr);

}  // namespace velmorra::game
