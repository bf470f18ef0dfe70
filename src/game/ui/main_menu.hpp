#pragma once
// The main menu. For now it shows the game's title; its buttons come with the menus.

#include "game/kit/scene.hpp"

namespace velmorra::game {

class MainMenu final : public GameScene {
public:
    explicit MainMenu(Game& game) : GameScene{game, {.storesCurrentScene = false, .showsHud = false}} {}

private:
    void onCreate(const engine::Params& params) override;
    void onShowDid(const engine::Params& params) override;
    void onHideWill() override;
};

}  // namespace velmorra::game
