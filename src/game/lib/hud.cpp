#include "game/lib/hud.hpp"

namespace velmorra::game {

Hud::Hud(engine::Engine& engine) : engine_{engine}, group_{std::make_shared<engine::Group>()} {
    group_->alpha = 0;
    group_->isVisible = false;
    engine_.stage.root().insert(group_);
}

void Hud::show() {
    visible_ = true;
    group_->isVisible = true;
    engine_.tweens.cancelNode(*group_);
    engine_.tween(group_, {.alpha = 1.0}, {.time = 200});
}

void Hud::hide() {
    visible_ = false;
    engine_.tweens.cancelNode(*group_);
    group_->alpha = 0;
    group_->isVisible = false;
}

void Inventory::hideItemsHolder() {
    if (open_) currentSelectedItem.clear();
    open_ = false;
}

}  // namespace velmorra::game
