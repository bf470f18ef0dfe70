// The temple door's four dish slots, each shaped for one element's dish, set in any order over any
// number of visits; with the fourth the sliders close over them and the door opens in the room.

#include "game/kit/hit_area.hpp"
#include "game/puzzles/collect_and_place.hpp"
#include "game/puzzles/desert.hpp"
#include "game/scenes/desert/desert_oasis_temple.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;
using engine::Vec2;
using puzzles::CollectAndPlace;

// One row per slot, and the row's index is the slot number everywhere: in dishes_, sliders_, both
// slider tables, the flags from dishesPlaced and the number handed to the puzzle. Reorder the rows
// only together with all of these.
struct Slot {
    const char* name;
    Vec2 at;
    const char* picture;
    StepFlag placed;
    // Shown when a slot that already holds its dish is touched again.
    const char* placedText;
};
// In the order of the door's dishes: earth top left, wind top right, fire bottom left, water
// bottom right.
const std::array<Slot, 4> kSlots{{
    {"earth slot", {325, 247}, "images/objects/obj_desert_oasis_temple_1_door_earth_dish.jpg",
     &Steps::desertOasisTemple1EarthDishPlaced, "desertOasisTemple1DoorEarthDishPlaced"},
    {"wind slot", {699, 247}, "images/objects/obj_desert_oasis_temple_1_door_wind_dish.jpg",
     &Steps::desertOasisTemple1WindDishPlaced, "desertOasisTemple1DoorWindDishPlaced"},
    {"fire slot", {325, 521}, "images/objects/obj_desert_oasis_temple_1_door_fire_dish.jpg",
     &Steps::desertOasisTemple1FireDishPlaced, "desertOasisTemple1DoorFireDishPlaced"},
    {"water slot", {699, 521}, "images/objects/obj_desert_oasis_temple_1_door_water_dish.jpg",
     &Steps::desertOasisTemple1WaterDishPlaced, "desertOasisTemple1DoorWaterDishPlaced"},
}};
// Index of the fire row in kSlots; it has to follow that row if the order changes, or the flames
// light with another dish.
constexpr std::size_t kFireSlot = 2;
constexpr Vec2 kSlotSize{200, 200};
// Each slider starts 188 to the outer side of its slot at the same height (325 - 137 and 887 -
// 699), so closing changes x alone.
constexpr std::array<Vec2, 4> kSlidersOpen{Vec2{137, 247}, Vec2{887, 247}, Vec2{137, 521}, Vec2{887, 521}};
// Closed, each slider stands over its slot.
constexpr std::array<double, 4> kSlidersClosed{325, 699, 325, 699};
constexpr Vec2 kFlames{325, 495};
constexpr Millis kFlamesLoop = 2000;
constexpr int kFlameFrames = 15;
constexpr Millis kSlidersStart = 300;
constexpr Millis kSlidersClose = 3500;
// The sum of the two times above, 300 + 3500, so it falls due as the sliders come to rest; change
// the three together.
constexpr Millis kReturn = 3800;

// Puzzle state read from the saved steps in slot order: with only wind and fire set it gives
// {false, true, true, false}.
std::vector<bool> dishesPlaced(const Steps& steps) {
    std::vector<bool> placed;
    for (const auto& slot : kSlots) placed.push_back(steps.*slot.placed);
    return placed;
}
}  // namespace

DesertOasisTemple1Door::DesertOasisTemple1Door(const SceneSetup& s)
    : CloseUp{s, {.parent = "scenes.desert_oasis_temple_1"}} {}

void DesertOasisTemple1Door::build(const engine::Params&) {
    display.image(view(), "images/scenes/scene_desert_oasis_temple_1_door.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    // Later pictures cover earlier ones, so dishes and flames are added before the sliders that
    // close over them. Dishes start hidden, and showDish brings them up.
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        dishes_[i] = display.image(view(), kSlots[i].picture, kSlots[i].at.x, kSlots[i].at.y);
        dishes_[i]->alpha = 0;
    }
    flames_ = display.sprite(view(), "images/animations/flames.png", {100, 180}, kFlameFrames,
                             {{.name = "flames", .count = kFlameFrames, .time = kFlamesLoop}});
    flames_->setPosition(kFlames.x, kFlames.y);
    flames_->alpha = 0;
    for (std::size_t i = 0; i < sliders_.size(); ++i)
        sliders_[i] = display.image(
            view(), "images/objects/obj_desert_oasis_temple_1_door_slider_" + std::to_string(i + 1) + ".png",
            kSlidersOpen[i].x, kSlidersOpen[i].y);
    display.image(view(), "images/objects/obj_desert_oasis_temple_1_door_front_mask.png", engine::Stage::centerX(),
                  engine::Stage::centerY());
    // Over the front mask, so that each dish's slot takes its touch.
    for (std::size_t i = 0; i < kSlots.size(); ++i)
        addHitArea(*this, kSlots[i].name, kSlots[i].at, kSlotSize, [this, i] { setDish(i); });
}

// Changes the picture only, no step, so willShow can use it to restore a dish and setDish to lay a
// new one.
void DesertOasisTemple1Door::showDish(std::size_t slot) {
    dishes_[slot]->alpha = 1;
    if (slot == kFireSlot) {
        flames_->alpha = 1;
        display.play(*flames_);
    }
}

void DesertOasisTemple1Door::willShow(const engine::Params&) {
    for (std::size_t i = 0; i < kSlots.size(); ++i)
        if (steps.*kSlots[i].placed) showDish(i);
    // Seen again once it has opened: the sliders stand closed over the dishes.
    if (steps.desertOasisTemple1DoorPuzzleSolved)
        for (std::size_t i = 0; i < sliders_.size(); ++i) sliders_[i]->x = kSlidersClosed[i];
}

void DesertOasisTemple1Door::setDish(std::size_t slot) {
    const Slot& at = kSlots[slot];
    // Checked before the held item is looked at, so a filled slot never uses up an item.
    if (steps.*at.placed) {
        message.showKey(at.placedText);
        return;
    }
    const std::string held = inventory.currentSelectedItem;
    // Built afresh at each touch from the saved steps, which is why the dishes may come in any
    // order and over several visits.
    CollectAndPlace door{puzzles::desert::kDishDoor, dishesPlaced(steps)};
    auto laid = door.layOn(slot, held);
    // Covers an empty hand as well as a wrong item; both leave the inventory and the steps as they
    // were.
    if (laid == CollectAndPlace::Outcome::NotOurs) {
        if (held.empty())
            message.showKey("desertOasisTemple1DoorSlotEmpty");
        else
            message.wrongItem();
        return;
    }
    showDish(slot);
    core.playSoundFX("placeObject8", 0, 1.5);
    inventory.removeItemFromInventory(held);
    // Set before the save so that the save includes it; the next touch rebuilds the puzzle from
    // this flag.
    steps.*at.placed = true;
    game.saveSteps();
    // With three flags already set, laying the fourth dish gives Completed; earlier dishes end
    // here.
    if (laid == CollectAndPlace::Outcome::Completed) closeSlots();
}

void DesertOasisTemple1Door::closeSlots() {
    solvedInPlace(&Steps::desertOasisTemple1DoorPuzzleSolved, kReturn);
    // The sound callback captures nothing and works from the Game it is handed, while the slider
    // callback needs this close-up's own pictures.
    afterEvenIfLeft(
        kSlidersStart, [](Game& g) { g.core.playSoundFX("stoneSlide4", 0, 1); },
        [this] {
            for (std::size_t i = 0; i < sliders_.size(); ++i)
                tween(sliders_[i], {.x = kSlidersClosed[i]}, {.time = kSlidersClose});
        });
}

}  // namespace velmorra::game
