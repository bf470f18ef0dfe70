#pragma once
// The prompt that asks the player to rate the game, opened over the scene just entered once
// enough scene changes have been counted. Four answers, each closing it: the stars or the rate
// button (rated, never asked again, the store opens), no thanks (never asked again) and remind me
// later (the count starts again from nothing).

#include <memory>
#include <vector>

#include "engine/controls.hpp"
#include "game/kit/scene.hpp"

namespace velmorra::game {

class RateApp final : public GameScene {
public:
    explicit RateApp(Game& game);
    static constexpr const char* kStar = "images/objects_core/star.png";
    static constexpr engine::Millis kClose = 400;

private:
    enum class Answer { Stars, Rate, RemindMe, NoThanks };

    void onCreate(const engine::Params&) override;
    void onHideWill() override;
    std::shared_ptr<engine::Button> button(const char* key, double x, engine::Color fill, const char* name);
    void answer(Answer answer);

    std::shared_ptr<engine::RectShape> stars_;
    std::vector<std::shared_ptr<engine::Button>> buttons_;
    bool answered_ = false;
};

}  // namespace velmorra::game
