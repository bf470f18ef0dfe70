#pragma once
// The heads-up display: one set of objects above every scene for the whole run. Scenes show and
// hide it; while it is hidden nothing of it takes a touch.

#include <memory>

#include "engine/engine.hpp"

namespace velmorra::game {

class Hud {
public:
    explicit Hud(engine::Engine& engine);
    void show();
    void hide();
    [[nodiscard]] bool visible() const { return visible_; }
    [[nodiscard]] engine::Group& group() { return *group_; }

private:
    engine::Engine& engine_;
    std::shared_ptr<engine::Group> group_;
    bool visible_ = false;
};

// The satchel: the items held, and which one is selected.
class Inventory {
public:
    // Closes the satchel bar; a selection made while it was open is cleared with it.
    void hideItemsHolder();
    [[nodiscard]] bool itemsHolderOpen() const { return open_; }
    std::string currentSelectedItem;

private:
    bool open_ = false;
};

}  // namespace velmorra::game
