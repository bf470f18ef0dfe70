#pragma once
// The launch screen: the turning logo, then the main menu, once the announcement's picture (if
// one is being fetched) has arrived.

#include "game/kit/scene.hpp"

namespace velmorra::game {

class Launch final : public GameScene {
public:
    explicit Launch(Game& game);

private:
    void onCreate(const engine::Params&) override;
    void onShowDid(const engine::Params&) override;
    void logoDone();
    void leave();

    std::shared_ptr<engine::Image> logo_;
    std::shared_ptr<engine::Image> title_;
    double baseScale_ = 1;
    bool logoDone_ = false;
    bool leaving_ = false;
};

}  // namespace velmorra::game
