#pragma once
// A thing that takes an item: a lock, a hole, a hook.

#include <functional>
#include <memory>
#include <optional>
#include <string>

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

std::shared_ptr<engine::RectShape> addSocket(GameScene& scene, Socket socket, engine::Group* within = nullptr);
// What a tap on the socket does now; the socket's area calls it.
void useOn(GameScene& scene, const Socket& socket);

}  // namespace velmorra::game
