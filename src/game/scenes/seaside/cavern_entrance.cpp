/*
 * Plays the boat's passage into the cavern and fades on to the landing by itself, with nothing to
 * tap. build() makes the water and the boat, and willShow() sets the boat moving and starts the
 * timer for the change of scene. The rocking and the shimmering water are free functions because
 * the landing scene uses them too.
 */
#include "game/kit/cues.hpp"
#include "game/scenes/seaside/cavern_way_in.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;

constexpr double kRock = 1;  // degrees to each side
constexpr Millis kFirstLean = 750;
constexpr Millis kSwing = 2000;
constexpr Millis kShimmerStep = 450;

constexpr engine::Vec2 kBoatFrom{770, 550}, kBoatTo{520, 480};
constexpr Millis kGlide = 5000;
// Only the glide's start is seen: the landing follows while the boat is still on its way.
constexpr Millis kOnToTheLanding = 2000;
}  // namespace

// The first lean goes from upright to one side, and only then does the endless swing take over,
// from the very angle it returns to, so there is no jump. The scene is held by a plain pointer and
// must outlive the tween.
void rockBoat(GameScene& scene, const std::shared_ptr<engine::Node>& boat) {
    GameScene* s = &scene;
    scene.tween(boat, {.rotation = kRock}, {.time = kFirstLean, .onComplete = [s, boat] {
                                                backAndForth(*s, {.node = boat,
                                                                  .there = {.rotation = -kRock},
                                                                  .back = engine::TweenTo{.rotation = kRock},
                                                                  .time = kSwing,
                                                                  .easing = engine::Easing::OutSine});
                                            }});
}

// Loads four frames, numbered 1 to 4 after the prefix, all at the same place.
void addCavernWater(GameScene& scene, engine::Group& within, const std::string& framePrefix, engine::Vec2 at) {
    FrameCycle water{.step = kShimmerStep};
    for (int i = 1; i <= 4; ++i)
        water.frames.push_back(scene.display.image(within, framePrefix + std::to_string(i) + ".jpg", at.x, at.y));
    addFrameCycle(scene, std::move(water));
}

CavernEntrance::CavernEntrance(const SceneSetup& s)
    : RegionScene{s, {.storesCurrentScene = false, .showsHud = false}} {}

void CavernEntrance::build(const engine::Params&) {
    display.image(view(), "images/scenes/scene_cavern_entrance.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    addCavernWater(*this, view(), "images/objects/obj_cavern_entrance_water_", {512, 620});
    boat_ = display.image(view(), "images/objects/obj_cavern_entrance_boat.png", kBoatFrom.x, kBoatFrom.y);
}

void CavernEntrance::willShow(const engine::Params&) {
    // Hidden already by the boat's departure; however the scene is reached, no button shows over it.
    hud.hide();
    rockBoat(*this, boat_);
    loopSound("ambienceWaves", 0.1, 9);
    // Runs alongside the rocking, since one changes the rotation and the other the place and size.
    // Shrinking to half makes the boat seem to draw away.
    tween(boat_, {.x = kBoatTo.x, .y = kBoatTo.y, .xScale = 0.5, .yScale = 0.5}, {.time = kGlide});
    after(kOnToTheLanding, [this] { core.fadeToScene("scenes.cavern_path_1"); });
}

void CavernEntrance::didShow(const engine::Params&) { core.playSoundFX("ambienceWaterSlapping", 0, 1); }

}  // namespace velmorra::game
