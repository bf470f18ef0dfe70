#pragma once
// A thing that takes one item, the commonest item target: a lock, a hole, a hook. Once done, a tap
// says its done text and does what follows (an opened door leads in); until then the item is
// used on it, another item is the wrong one and an empty hand hears what it is.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/kit/item_target.hpp"
#include "game/kit/scene.hpp"
#include "game/tables/all_items.hpp"

namespace velmorra::game {

struct Socket {
    std::string name;
    engine::Vec2 at{};
    engine::Vec2 size{};
    ItemName item;
    StepFlag done = nullptr;
    // What the thing is, said when it is tapped with nothing selected.
    std::string text;
    // The right item's effect (sounds, pictures), played before the flag is set.
    std::function<void()> use{};
    // A tap once done: this text if any, then `whenDone` (an opened door leads in).
    std::string doneText{};
    std::function<void()> whenDone{};
    // The few items that stay in the satchel after use, and the few that stay selected.
    bool keepsItem = false;
    bool keepsSelection = false;
    // A sound that goes with the describing text (a locked door rattles), at this volume factor.
    std::optional<SoundName> textSound{};
    double textSoundFactor = 0.5;
};

// Its cases, on a box.
[[nodiscard]] ItemTarget itemTarget(Socket socket);
std::shared_ptr<engine::Leaf> addSocket(GameScene& scene, Socket socket, engine::Group* within = nullptr);

}  // namespace velmorra::game
