#pragma once
// The overlay that presents postcards, opened over the scene just entered once enough scene
// changes have been counted: a short demonstration of making one, played over and over, and one
// OK button, after which it never opens again.

#include <memory>

#include "engine/controls.hpp"
#include "game/kit/scene.hpp"

namespace velmorra::game {

// overlays.postcards_introduction
class PostcardsIntroduction final : public GameScene {
public:
    explicit PostcardsIntroduction(Game& game);

    static constexpr engine::Millis kPass = 6600;
    static constexpr engine::Millis kClose = 400;
    static constexpr engine::Vec2 kHandRest{230, 580};

    // What the tests look at.
    [[nodiscard]] const engine::Image& hand() const { return *hand_; }
    [[nodiscard]] const engine::Image& firstAfter() const { return *firstAfter_; }
    [[nodiscard]] const engine::Image& secondAfter() const { return *secondAfter_; }
    [[nodiscard]] engine::Button& okButton() const { return *ok_; }

private:
    void onCreate(const engine::Params&) override;
    void onShowDid(const engine::Params&) override;
    void onHideWill() override;
    void demonstrate();
    void press(engine::Vec2 at, engine::Millis each, bool fadeOut);
    void at(engine::Millis delay, const char* tag, std::function<void()> fn);
    void ok();

    std::shared_ptr<engine::Image> hand_;
    std::shared_ptr<engine::Image> firstAfter_;
    std::shared_ptr<engine::Image> secondAfter_;
    std::shared_ptr<engine::Button> ok_;
    bool answered_ = false;
};

}  // namespace velmorra::game
