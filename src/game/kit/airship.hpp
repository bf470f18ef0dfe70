#pragma once
// The airship and its four docks. `settings.airshipLocation` holds the key of the dock where the
// airship stands. A take-off in the cabin marks one dock to leave and one to land at; the dock
// left plays the departure and then sends the player on, the dock reached plays the landing.

#include <array>
#include <memory>
#include <string_view>

#include "game/kit/kinds.hpp"

namespace velmorra::game {

struct Dock {
    std::string_view key;  // "island", "ship", "castle" or "pagoda"
    SceneName scene;
    Music music;            // the region's soundtrack there
    StepFlag leaving;       // a departure from here is due
    StepFlag arriving;      // a landing here is due
    StepFlag firstArrival;  // set on the first showing; none for the island, where games begin
};

// In the order a departure looks for where it goes.
[[nodiscard]] const std::array<Dock, 4>& airshipDocks();
// Nothing for a key that names no dock (a saved file edited by hand).
[[nodiscard]] const Dock* dockOf(std::string_view key);
// The dock the airship stands at; the island when the saved key names none.
[[nodiscard]] const Dock& dockAt(const Settings& settings);

// A location with the airship at its dock: boarding, bobbing at rest, and the departure or the
// landing when one is due. The scene adds its scenery and calls addAirship where the airship
// stands in its picture; on show "did" it shows its own fast-travel tooltip.
class AirshipDock : public Location {
protected:
    AirshipDock(const SceneSetup& setup, LocationInfo info, std::string_view dockKey);
    // The airship with its propeller and the area that boards it, in `within` (the group a
    // boarding zooms into) or the view. Returns the airship's group.
    std::shared_ptr<engine::Group> addAirship(const std::shared_ptr<engine::Group>& within = nullptr);

private:
    // The dock a departure from here lands at; nothing when none is due or this build lacks it.
    [[nodiscard]] const Dock* destination() const;
    void arrive();
    void leave();
    void land();
    void bob(bool settleFirst);
    void spin(bool thenOnce);

    const Dock& dock_;
    std::shared_ptr<engine::Group> airship_;
    std::shared_ptr<engine::Image> propeller_;
};

}  // namespace velmorra::game
