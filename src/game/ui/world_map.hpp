#pragma once
// The world map: one painted picture of the whole world under a grid of cover tiles, the tiles
// of visited places uncovered, a pulsing glow where the player stands. It pans by dragging and
// with the mouse wheel, zooms in steps of a tenth with two buttons, and flies to the fourteen
// places of kTravelPoints once they are visited. It records nothing of its own: closing it
// returns to the scene named by `settings.currentScene`, with the music left as it plays.

#include <memory>
#include <optional>
#include <vector>

#include "game/kit/scene.hpp"
#include "game/tables/world_map.hpp"

namespace velmorra::game {

// ui.map
class WorldMap final : public GameScene {
public:
    explicit WorldMap(Game& game);

    static constexpr double kDefaultScale = 0.6;
    static constexpr double kSmallestScale = 0.2;
    static constexpr double kLargestScale = 1.0;
    static constexpr double kZoomStep = 0.1;
    static constexpr engine::Millis kZoomTime = 200;
    // A release this close to where its touch began, on both axes, is a tap.
    static constexpr double kTapSlop = 5;
    // Stage units the map moves for one notch of the mouse wheel.
    static constexpr double kWheelStep = 40;
    static constexpr engine::Millis kTravelFade = 800;

    // The scale the map opens at: the saved one in tenths, within the zoom's range.
    [[nodiscard]] static double openingScale(double saved);

    // Where the map layer may stand at a scale: one scaled tile of margin beyond each edge.
    struct PanLimits {
        double minX = 0;
        double maxX = 0;
        double minY = 0;
        double maxY = 0;
    };
    [[nodiscard]] static PanLimits panLimits(double scale, double screenTop);
    // Raised to the lower limit first, then lowered to the upper: where they cross the upper wins.
    [[nodiscard]] static double clampTo(double value, double lower, double upper);

    // What the tests look at. The zoom focus: the glow's place on opening, then the map point in
    // the middle of the screen after each drag or scroll.
    [[nodiscard]] engine::Group& layer() const { return *layer_; }
    [[nodiscard]] const engine::Node& tile(int n) const { return *tiles_.at(static_cast<std::size_t>(n - 1)); }
    [[nodiscard]] const engine::Group& glow() const { return *glow_; }
    [[nodiscard]] world_map::Point zoomFocus() const { return focus_; }
    [[nodiscard]] const engine::Image& closeButton() const { return *close_; }
    [[nodiscard]] const engine::Image& zoomInButton() const { return *zoomIn_; }
    [[nodiscard]] const engine::Image& zoomOutButton() const { return *zoomOut_; }

private:
    void onCreate(const engine::Params&) override;
    void onShowWill(const engine::Params&) override;
    void onShowDid(const engine::Params&) override;
    void onHideWill() override;

    void pulseGlow();
    bool touchLayer(const engine::TouchEvent& event);
    void wheel(const engine::WheelEvent& event);
    // After a drag or a scroll, the zoom centres on the point in the middle of the screen.
    void focusOnTheMiddle();
    void zoom(bool in);
    void pressClose();
    void close();
    void placeControls();

    // Fast travel: the first visited point whose region holds the tap, when its scene exists.
    void tapAt(engine::Vec2 at);
    void depart(const world_map::TravelPoint& point);

    std::shared_ptr<engine::Group> layer_;
    std::vector<engine::NodePtr> tiles_;
    std::shared_ptr<engine::Group> glow_;
    std::shared_ptr<engine::Image> glowInner_;
    std::shared_ptr<engine::Image> glowOuter_;
    std::shared_ptr<engine::Image> shadow_;
    std::shared_ptr<engine::Image> close_;
    std::shared_ptr<engine::Image> zoomIn_;
    std::shared_ptr<engine::Image> zoomOut_;

    double scale_ = kDefaultScale;
    PanLimits limits_;
    world_map::Point focus_;
    bool zoomBusy_ = false;
    struct Drag {
        int touch = 0;
        engine::Vec2 offset{};
        engine::Vec2 start{};
    };
    std::optional<Drag> drag_;
    // Once the map is being left, by a close or by a flight, nothing starts another way out.
    bool leaving_ = false;
    bool departing_ = false;
};

}  // namespace velmorra::game
