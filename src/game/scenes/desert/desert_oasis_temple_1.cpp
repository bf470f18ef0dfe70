// The oasis temple's first room, lit by the lantern, with the carved note, the wall carving and the
// door whose dish slots the flute's tune opens; and the note and the carving seen closely.

#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/reveal.hpp"
#include "game/kit/socket.hpp"
#include "game/puzzles/desert.hpp"
#include "game/scenes/desert/desert_oasis_temple.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;
using engine::Vec2;

constexpr Millis kDarknessLifts = 1000;
// The slot covers part: the left ones slide left, the right ones right, growing a little.
constexpr Millis kLeftCoversSlide = 1500;
constexpr Millis kRightCoversSlide = 2000;
constexpr double kRightCoversStretch = 1.1;
// The door slides aside and towards the player into the wall.
constexpr Millis kDoorSlides = 5000;
constexpr Vec2 kDoorSlidTo{-185, -120};
constexpr double kDoorSlidScale = 1.4;

// Earth top left, wind top right, fire bottom left, water bottom right, as the close-up's slots.
constexpr std::array<Vec2, 4> kDishes{Vec2{882, 267}, Vec2{955, 251}, Vec2{881, 369}, Vec2{955, 385}};
constexpr std::array<const char*, 4> kElements{"earth", "wind", "fire", "water"};
constexpr std::array<StepFlag, 4> kDishPlaced{
    &Steps::desertOasisTemple1EarthDishPlaced, &Steps::desertOasisTemple1WindDishPlaced,
    &Steps::desertOasisTemple1FireDishPlaced, &Steps::desertOasisTemple1WaterDishPlaced};
}  // namespace

DesertOasisTemple1::DesertOasisTemple1(const SceneSetup& s) : Location{s, {.mapKey = "desertOasisTemple1"}} {
    display.image(view(), "images/scenes/scene_desert_oasis_temple_1.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    lantern_ = display.image(view(), "images/objects/obj_desert_oasis_temple_1_lantern.jpg", 478, 272);
    lantern_->alpha = 0;
    glow_ = display.image(view(), "images/objects/obj_desert_oasis_temple_1_lantern_glow.png", 483, 243);
    glow_->alpha = 0;
    // The door carries its dishes and covers when it slides away.
    door_ = display.group(view());
    display.image(*door_, "images/objects/obj_desert_oasis_temple_1_door.png", 933, 317);
    for (std::size_t i = 0; i < kDishes.size(); ++i) {
        dishes_[i] = display.image(*door_,
                                   std::string{"images/objects/obj_desert_oasis_temple_1_"} + kElements[i] + "_dish.jpg",
                                   kDishes[i].x, kDishes[i].y);
        dishes_[i]->alpha = 0;
    }
    for (std::size_t i = 0; i < kDishes.size(); ++i)
        covers_[i] = display.image(
            *door_, "images/objects/obj_desert_oasis_temple_1_door_slot_" + std::to_string(i + 1) + ".png",
            kDishes[i].x, kDishes[i].y);
    slotsMask_ = display.image(view(), "images/objects/obj_desert_oasis_temple_1_door_slots_mask.png", 927, 316);
    display.image(view(), "images/objects/obj_desert_oasis_temple_1_door_mask.png", 1008, 384);
    darkness_ = display.image(view(), "images/objects/obj_desert_oasis_temple_1_shadow.jpg", engine::Stage::centerX(),
                              engine::Stage::centerY());

    addLink(*this, {.name = "way out",
                    .at = {75, 360},
                    .size = {150, 550},
                    .way = {.to = "scenes.desert_oasis", .footsteps = Footsteps::Soft}});
    litAreas_[0] = addHitArea(*this, "door", {910, 345}, {216, 590}, [this] {
        if (steps.desertOasisTemple1DoorOpen) {
            walk(*this, {.to = "scenes.desert_oasis_temple_2", .via = Via::SlideLeft});
        } else if (steps.desertOasisTemple1DoorSlotsOpen) {
            walk(*this, {.to = "scenes.desert_oasis_temple_1_door", .via = Via::Zoom, .zoomAt = Vec2{890, 316}});
        } else {
            message.showKey("desertOasisTemple1DoorClosed");
        }
    });
    // In the dark the whole room is the hook's: what lies in it cannot be seen yet.
    hook_ = addSocket(*this, {.name = "hook",
                              .at = {570, 330},
                              .size = {680, 500},
                              .item = "lantern",
                              .done = &Steps::desertOasisTemple1LanternPlaced,
                              .text = "desertOasisTemple1Hook",
                              .use = [this] {
                                  core.playSoundFX("placeObject3", 0, 0.5);
                                  lantern_->alpha = 1;
                                  core.glow(glow_);
                                  core.playSoundFX("harp1", 0, 1);
                                  tween(darkness_, {.alpha = 0.0}, {.time = kDarknessLifts});
                                  light(true);
                              }});
    litAreas_[1] = addHitArea(*this, "note", {627, 242}, {96, 60}, [this] {
        if (steps.desertOasisTemple1FlutePuzzleSolved) {
            message.showKey("alreadyUsedFlute");
            return;
        }
        walk(*this, {.to = "scenes.desert_oasis_temple_1_musical_note",
                     .via = Via::Zoom,
                     .zoomAt = Vec2{629, 258},
                     .scale = 5});
    });
    litAreas_[2] = addLink(*this, {.name = "carving",
                                   .at = {665, 380},
                                   .size = {92, 72},
                                   .way = {.to = "scenes.desert_oasis_temple_1_wall_clue",
                                           .via = Via::Zoom,
                                           .zoomAt = Vec2{669, 387},
                                           .scale = 5}});
}

// Lit, the hook takes no more touches and what the lantern shows does.
void DesertOasisTemple1::light(bool lit) {
    hook_->takesTouches = !lit;
    for (auto& area : litAreas_) area->takesTouches = lit;
}

void DesertOasisTemple1::willShow(const engine::Params&) {
    bool lit = steps.desertOasisTemple1LanternPlaced;
    light(lit);
    if (lit) {
        lantern_->alpha = 1;
        glow_->alpha = 1;
        core.glow(glow_);
        darkness_->alpha = 0;
    }
    if (steps.desertOasisTemple1DoorSlotsOpen) {
        for (auto& cover : covers_) cover->alpha = 0;
        slotsMask_->alpha = 0;
    }
    if (steps.desertOasisTemple1DoorOpen) door_->alpha = 0;
    for (std::size_t i = 0; i < dishes_.size(); ++i)
        if (steps.*kDishPlaced[i]) dishes_[i]->alpha = 1;
    // The door has closed its slots over the dishes again.
    if (steps.desertOasisTemple1DoorPuzzleSolved) {
        for (auto& dish : dishes_) dish->alpha = 0;
        for (auto& cover : covers_) cover->alpha = 1;
    }
}

// Both reveals run on if the player walks straight out: their sounds still play and the overlays
// come back at their time, while the room's pieces move only while it is shown.
void DesertOasisTemple1::didShow(const engine::Params&) {
    playReveal(*this, {.solved = steps.desertOasisTemple1FlutePuzzleSolved,
                       .revealed = &Steps::desertOasisTemple1DoorSlotsOpen,
                       .cues = {{0,
                                 [this] {
                                     tween(covers_[0], {.x = 852.0}, {.time = kLeftCoversSlide});
                                     tween(covers_[2], {.x = 851.0}, {.time = kLeftCoversSlide});
                                     tween(covers_[1], {.x = 1005.0, .y = 240.0, .yScale = kRightCoversStretch},
                                           {.time = kRightCoversSlide});
                                     tween(covers_[3], {.x = 1005.0, .y = 395.0, .yScale = kRightCoversStretch},
                                           {.time = kRightCoversSlide});
                                 },
                                 [](Game& g) {
                                     g.core.playSoundFX("stoneSlide1", 0, 0.5);
                                     g.core.playSoundFX("harp1", 0, 1);
                                 }}},
                       .popupsAtStart = true,
                       .runsOnAfterLeaving = true});
    playReveal(*this, {.solved = steps.desertOasisTemple1DoorPuzzleSolved,
                       .revealed = &Steps::desertOasisTemple1DoorOpen,
                       .cues = {{0,
                                 [this] {
                                     tween(door_,
                                           {.x = kDoorSlidTo.x,
                                            .y = kDoorSlidTo.y,
                                            .xScale = kDoorSlidScale,
                                            .yScale = kDoorSlidScale},
                                           {.time = kDoorSlides});
                                 },
                                 [](Game& g) { g.core.playSoundFX("stoneSlide5", 0, 0.5); }}},
                       .popupsAtStart = true,
                       .runsOnAfterLeaving = true});
}

// The glow pulses for ever; it is the one thing of the room that must be stopped.
void DesertOasisTemple1::willHide() { game.engine.tweens.cancelNode(*glow_); }

DesertOasisTemple1MusicalNote::DesertOasisTemple1MusicalNote(const SceneSetup& s)
    : FluteNoteView{s,
                    {.background = "images/scenes/scene_desert_oasis_temple_1_musical_note.jpg",
                     .parent = "scenes.desert_oasis_temple_1",
                     .holes = puzzles::desert::kOasisTempleFlute,
                     .solved = &Steps::desertOasisTemple1FlutePuzzleSolved}} {}

DesertOasisTemple1WallClue::DesertOasisTemple1WallClue(const SceneSetup& s)
    : ClueView{s,
               {.parent = "scenes.desert_oasis_temple_1",
                .photo = "desert_oasis_temple_1_wall",
                .clueFound = &Steps::desertOasisTemple1WallClueFound}} {}

void DesertOasisTemple1WallClue::build(const engine::Params&) {
    display.image(view(), "images/scenes/scene_desert_oasis_temple_1_wall_clue.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
}

}  // namespace velmorra::game
