#pragma once
#include <array>

#include "game/kit/kinds.hpp"

namespace velmorra::game {

// The first caravan's front room: the curtains before the back room, and the matches.
class Caravan1Front final : public Location {
public:
    explicit Caravan1Front(const SceneSetup& setup);

private:
    void tapCurtains();
    std::shared_ptr<engine::Image> curtains_;
};

// The back room: the window frame that takes the five glass pieces, and the sconce that opens the
// compartment under it.
class Caravan1Back final : public Location {
public:
    explicit Caravan1Back(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void openWindow();
    void turnSconce();

    std::array<std::shared_ptr<engine::Image>, 5> glass_;
    std::shared_ptr<engine::Image> openWindow_;
    std::shared_ptr<engine::Image> lantern_;
    std::shared_ptr<engine::Image> dynamite_;
    std::shared_ptr<engine::Image> leftPanel_;
    std::shared_ptr<engine::Image> rightPanel_;
    std::shared_ptr<engine::Group> sconce_;
    std::shared_ptr<engine::Leaf> windowArea_;
    std::shared_ptr<engine::RectShape> sconceArea_;
};

// The first caravan's wheel, seen from the camp, with the gold key.
class Caravan1Wheel final : public CloseUp {
public:
    explicit Caravan1Wheel(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
};

}  // namespace velmorra::game
