/*
 * Draws the airship at its dock and plays its departures and landings across four docks. Two
 * tables, matched by key, hold the data: airshipDocks gives each dock's scene, music and step
 * flags, kPlaces its positions and scales. Boarding records the dock and opens the cabin scene; on
 * each show, arrive reads the leaving and arriving flags and chooses leave, land or the idle
 * bobbing. The leaving dock clears its own flag and fades to the destination, whose arriving flag
 * is still set and makes it play the landing.
 */
#include "game/kit/airship.hpp"
#include "game/kit/cues.hpp"
#include "game/kit/link.hpp"

#include <algorithm>
#include <stdexcept>

namespace velmorra::game {

using engine::Millis;
using engine::Vec2;

namespace {

// How the airship stands, bobs, leaves and lands at each dock, in the dock's stage units.
struct AirshipPlaces {
    // Must equal a key in airshipDocks; placesOf throws for a dock that has no row here.
    std::string_view dock;
    const char* picture;
    Vec2 propellerAt;
    Vec2 boardAt, boardSize, zoomAt;
    Vec2 rest;
    double restScale;
    double bobHigh, bobLow;
    // Set where rest.y is not already bobHigh: the ship rests at 210 and bobs between 207 and 213,
    // while the island rests at its high point, 127, and can start at once. A smaller y is higher
    // on the stage.
    bool settles;  // first up to the higher point, then bobbing
    Vec2 leaveTo;
    double leaveScale;
    bool leaveSpinsOn;  // the propeller turns one more round at the end
    // A landing runs from here to rest: at the island from x 610 at scale 0.3 to x 180 at 0.6, so
    // the airship seems to come nearer.
    Vec2 landFrom;
    double landScale;
    bool landSpinsOn;
};

constexpr std::array<AirshipPlaces, 4> kPlaces{{
    {"island",
     "images/objects/obj_airship_left.png",
     {180, 187},
     {170, 240},
     {360, 400},
     {173, 240},
     {180, 127},
     0.6,
     127,
     133,
     false,
     {-100, 0},
     0.6,
     true,
     {610, 120},
     0.3,
     false},
    {"ship",
     "images/objects/obj_airship_right.png",
     {-180, 187},
     {820, 300},
     {360, 400},
     {790, 317},
     {790, 210},
     0.6,
     207,
     213,
     true,
     {1200, 0},
     0.6,
     true,
     {410, 120},
     0.3,
     false},
    {"castle",
     "images/objects/obj_airship_left.png",
     {180, 187},
     {690, 410},
     {470, 400},
     {717, 491},
     {750, 347},
     0.8,
     347,
     353,
     false,
     {-100, 200},
     1,
     false,
     {1010, 270},
     0.3,
     true},
    {"pagoda",
     "images/objects/obj_airship_right.png",
     {-180, 187},
     {160, 410},
     {320, 320},
     {122, 448},
     {50, 280},
     1,
     278,
     282,
     true,
     {1000, 0},
     1,
     false,
     {-400, 100},
     0.8,
     true},
}};

constexpr Millis kBobTime = 2000;
constexpr Millis kSettleTime = 750;
constexpr Millis kFlightTime = 5000;
constexpr Millis kSpinTime = 5000;
constexpr Millis kLastRoundTime = 1000;
constexpr double kSpinTo = 10000;
// One full turn past kSpinTo, 10000 + 360, because the tween takes an absolute angle.
constexpr double kLastRoundTo = 10360;
// The departure is watched this long before the player is taken on to the destination.
constexpr Millis kDepartureShown = 3000;
constexpr double kPropellerScale = 0.8;

const AirshipPlaces& placesOf(std::string_view key) {
    for (const auto& p : kPlaces)
        if (p.dock == key) return p;
    throw std::logic_error("no airship dock " + std::string{key});
}

}  // namespace

// The front entry is what dockAt falls back to, so the order matters. The array is static, so
// pointers to its entries stay valid in delayed callbacks. The island has no first-arrival flag,
// hence its null.
const std::array<Dock, 4>& airshipDocks() {
    static const std::array<Dock, 4> docks{{
        {"island", "scenes.island_main_path_2", Music::Main, &Steps::airshipMovingFromIsland,
         &Steps::airshipMovingToIsland, nullptr},
        {"ship", "scenes.seaside_airship_dock", Music::Seaside, &Steps::airshipMovingFromShip,
         &Steps::airshipMovingToShip, &Steps::hasTravelledToSeaside},
        {"castle", "scenes.castle_airship_dock", Music::Castle, &Steps::airshipMovingFromCastle,
         &Steps::airshipMovingToCastle, &Steps::hasTravelledToCastle},
        {"pagoda", "scenes.sky_airship_dock", Music::Sky, &Steps::airshipMovingFromPagoda,
         &Steps::airshipMovingToPagoda, &Steps::hasTravelledToSky},
    }};
    return docks;
}

const Dock* dockOf(std::string_view key) {
    const auto& docks = airshipDocks();
    auto it = std::find_if(docks.begin(), docks.end(), [key](const Dock& d) { return d.key == key; });
    return it == docks.end() ? nullptr : &*it;
}

// The saved location may be empty or unknown; it then counts as the island rather than failing.
const Dock& dockAt(const Settings& settings) {
    const Dock* dock = dockOf(settings.airshipLocation);
    return dock ? *dock : airshipDocks().front();
}

AirshipDock::AirshipDock(const SceneSetup& setup, LocationInfo info, std::string_view dockKey)
    : Location{setup, std::move(info)}, dock_{[dockKey]() -> const Dock& {
          const Dock* dock = dockOf(dockKey);
          if (!dock) throw std::logic_error("no airship dock " + std::string{dockKey});
          return *dock;
      }()} {}

// Has to run before the scene is shown: it creates the airship and propeller that the animations
// move, and registers arrive for every show. With no group given, the airship goes straight into
// the view.
std::shared_ptr<engine::Group> AirshipDock::addAirship(const std::shared_ptr<engine::Group>& within) {
    const auto& at = placesOf(dock_.key);
    airship_ = display.group(within ? *within : view());
    airship_->setPosition(at.rest.x, at.rest.y);
    airship_->setScale(at.restScale);
    // The propeller behind the hull.
    propeller_ = display.image(*airship_, "images/objects/obj_airship_prop.png", at.propellerAt.x, at.propellerAt.y);
    propeller_->setScale(kPropellerScale);
    display.image(*airship_, at.picture);

    const Dock& dock = dock_;
    addLink(
        *this,
        {.name = "airship",
         .at = at.boardAt,
         .size = at.boardSize,
         .way =
             {.to = "scenes.airship", .via = Via::Zoom, .zoomAt = at.zoomAt, .scale = 4, .footsteps = Footsteps::Soft}},
        [this, &dock] {
            // The cabin has the puzzle music.
            core.fadeOutAudio(dock.music);
            core.playAudioPuzzleDelay();
            settings.airshipLocation = std::string{dock.key};
            game.saveSettings();
        },
        within);
    onEveryShow([this] { arrive(); });
    return airship_;
}

// Takes the first other dock, in table order, whose arriving flag is set. If that dock cannot be
// entered the answer is null; later docks are not tried.
const Dock* AirshipDock::destination() const {
    for (const Dock& next : airshipDocks()) {
        if (next.key == dock_.key || !(steps.*next.arriving)) continue;
        return core.canEnter(next.scene) ? &next : nullptr;
    }
    return nullptr;
}

void AirshipDock::arrive() {
    bool leaving = steps.*dock_.leaving;
    const bool arriving = steps.*dock_.arriving;
    if (leaving && !destination()) {
        // A flight to nowhere this build can show (a file saved by a larger build, or edited):
        // the airship stays at this dock rather than leave the player here with no controls.
        steps.*dock_.leaving = false;
        // Otherwise a dock the airship never flew to would play a landing when next visited.
        for (const Dock& other : airshipDocks())
            if (other.key != dock_.key) steps.*other.arriving = false;
        game.saveSteps();
        settings.airshipLocation = std::string{dock_.key};
        game.saveSettings();
        leaving = false;
    }
    if (leaving) keepHudHidden();
    if (!leaving && !arriving) bob(placesOf(dock_.key).settles);
    if (leaving) leave();
    if (arriving) land();
    // Null is tested first because the island has no such flag, and reading steps through a null
    // member pointer is undefined. The flag is set on the first show of the dock, with or without
    // a landing.
    if (dock_.firstArrival && !(steps.*dock_.firstArrival)) {
        steps.*dock_.firstArrival = true;
        game.saveSteps();
    }
}

void AirshipDock::leave() {
    const auto& at = placesOf(dock_.key);
    // Nothing here answers while the airship leaves: the player is on board.
    std::function<void(engine::Group&)> still = [&still](engine::Group& group) {
        for (const auto& child : group.children()) {
            if (child->isHitTestable && child->kind() == engine::NodeKind::Rect) child->takesTouches = false;
            if (auto* inner = dynamic_cast<engine::Group*>(child.get())) still(*inner);
        }
    };
    still(view());
    // Cleared and saved before the flight, so the departure plays once. The destination's arriving
    // flag is left for its own land to clear.
    steps.*dock_.leaving = false;
    game.saveSteps();
    const Dock* next = destination();
    after(kDepartureShown, [this, next] {
        if (next) core.fadeToScene(next->scene);
    });
    spin(at.leaveSpinsOn);
    tween(airship_, {.x = at.leaveTo.x, .y = at.leaveTo.y, .xScale = at.leaveScale, .yScale = at.leaveScale},
          {.time = kFlightTime});
}

void AirshipDock::land() {
    const auto& at = placesOf(dock_.key);
    // Cleared at the start: a player who leaves in mid-landing finds the airship at rest on the
    // next visit.
    steps.*dock_.arriving = false;
    game.saveSteps();
    core.playSoundFX("airshipLanding", 0, 0.8);
    airship_->setPosition(at.landFrom.x, at.landFrom.y);
    airship_->setScale(at.landScale);
    spin(at.landSpinsOn);
    tween(airship_, {.x = at.rest.x, .y = at.rest.y, .xScale = at.restScale, .yScale = at.restScale},
          {.time = kFlightTime, .onComplete = [this, settles = at.settles] { bob(settles); }});
}

// The swing goes to bobLow and back to bobHigh, so it has to begin at bobHigh. At the pagoda that
// means 280 to 278 in 750 ms first, then 278 to 282 and back.
void AirshipDock::bob(bool settleFirst) {
    const auto& at = placesOf(dock_.key);
    BackAndForth swing{.node = airship_,
                       .there = {.y = at.bobLow},
                       .back = engine::TweenTo{.y = at.bobHigh},
                       .time = kBobTime,
                       .easing = engine::Easing::OutSine};
    if (!settleFirst) {
        backAndForth(*this, swing);
        return;
    }
    tween(airship_, {.y = at.bobHigh},
          {.time = kSettleTime, .easing = engine::Easing::OutSine, .onComplete = [this, swing] {
               backAndForth(*this, swing);
           }});
}

// Turns the propeller to 10000 degrees in 5 s, then, with thenOnce, one slower round of 360
// degrees in 1 s.
void AirshipDock::spin(bool thenOnce) {
    tween(propeller_, {.rotation = kSpinTo}, {.time = kSpinTime, .onComplete = [this, thenOnce] {
                                                  if (thenOnce)
                                                      tween(propeller_, {.rotation = kLastRoundTo},
                                                            {.time = kLastRoundTime});
                                              }});
}

}  // namespace velmorra::game
