// The oasis temple's second room: a crystal shard in each of the four pipes opens the stone iris
// over the wall's hole; and the hole seen closely, with the rusty key and the clay pot.

#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/puzzles/collect_and_place.hpp"
#include "game/puzzles/desert.hpp"
#include "game/scenes/desert/desert_oasis_temple.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;
using engine::Vec2;
using puzzles::CollectAndPlace;

// Back left, back right, front left, front right; a filled pipe and its shard stand lower.
struct Pipe {
    const char* name;
    Vec2 area;
    Vec2 at;
    double shardY;
    double sinks;
    double scale;
    StepFlag filled;
};
const std::array<Pipe, 4> kPipes{{
    {"back left pipe", {450, 328}, {450, 340}, 297, 25, 0.8, &Steps::desertOasisTemple2Shard1Placed},
    {"back right pipe", {726, 328}, {725, 340}, 297, 25, 0.8, &Steps::desertOasisTemple2Shard2Placed},
    {"front left pipe", {363, 390}, {362, 403}, 349, 30, 1, &Steps::desertOasisTemple2Shard3Placed},
    {"front right pipe", {814, 390}, {815, 403}, 349, 30, 1, &Steps::desertOasisTemple2Shard4Placed},
}};
constexpr Vec2 kPipeArea{90, 80};
constexpr Millis kPipeSinksAfter = 300;
constexpr Millis kPipeSinks = 1000;

// The iris closes the wall's opening; opened, each segment has moved outwards, turned a quarter.
constexpr Vec2 kIris{594, 220};
constexpr std::array<Vec2, 8> kIrisOpen{Vec2{694, 120}, Vec2{744, 220}, Vec2{694, 320}, Vec2{594, 370},
                                        Vec2{494, 320}, Vec2{444, 220}, Vec2{494, 120}, Vec2{594, 70}};
constexpr double kIrisTurn = 90;
constexpr Millis kIrisOpensAfter = 1900;
constexpr Millis kIrisOpens = 6000;

std::vector<bool> pipesFilled(const Steps& steps) {
    std::vector<bool> filled;
    for (const auto& pipe : kPipes) filled.push_back(steps.*pipe.filled);
    return filled;
}
}  // namespace

DesertOasisTemple2::DesertOasisTemple2(const SceneSetup& s) : Location{s, {.mapKey = "desertOasisTemple2"}} {
    // What lies in the hole and the iris before it show through the wall's opening.
    display.image(view(), "images/objects/obj_desert_oasis_temple_2_inside.jpg", 594, 221);
    addFlagPicture(*this, {.picture = "images/objects/obj_desert_oasis_temple_2_key.jpg",
                           .at = {558, 268},
                           .hiddenWhen = &Steps::itemRustyKeyTaken});
    addFlagPicture(*this, {.picture = "images/objects/obj_desert_oasis_temple_2_pot.jpg",
                           .at = {623, 252},
                           .hiddenWhen = &Steps::itemDesertTempleHallDoorPotTaken});
    for (std::size_t i = 0; i < iris_.size(); ++i)
        iris_[i] = addFlagPicture(*this, {.picture = "images/objects/obj_desert_oasis_temple_2_door_" +
                                                     std::to_string(i + 1) + ".png",
                                          .at = kIris,
                                          .hiddenWhen = &Steps::desertOasisTemple2WallOpen});
    display.image(view(), "images/scenes/scene_desert_oasis_temple_2.png", engine::Stage::centerX(),
                  engine::Stage::centerY());
    auto addPipe = [this](std::size_t i) {
        const Pipe& pipe = kPipes[i];
        pipes_[i] = display.image(view(), "images/objects/obj_desert_oasis_temple_2_pipe.png", pipe.at.x, pipe.at.y);
        pipes_[i]->setScale(pipe.scale);
        shards_[i] = display.image(view(), "images/objects/obj_desert_oasis_temple_2_shard.png", pipe.at.x, pipe.shardY);
        shards_[i]->setScale(pipe.scale);
        shards_[i]->alpha = 0;
    };
    // Each floor mask stands over the pipes behind it.
    addPipe(0);
    addPipe(1);
    display.image(view(), "images/objects/obj_desert_oasis_temple_2_mask_back.jpg", 588, 412);
    addPipe(2);
    addPipe(3);
    display.image(view(), "images/objects/obj_desert_oasis_temple_2_mask_front.jpg", 588, 479);

    addLink(*this, {.name = "way back",
                    .at = {100, 360},
                    .size = {190, 550},
                    .way = {.to = "scenes.desert_oasis_temple_1", .via = Via::SlideRight}});
    addHitArea(*this, "wall", kIris, {216, 200}, [this] {
        // Open from the moment the last shard is in, even while the iris still waits or turns.
        if (!steps.desertOasisTemple2WallOpen) {
            message.showKey("desertOasisTemple2Wall");
            return;
        }
        walk(*this, {.to = "scenes.desert_oasis_temple_2_wall_hole", .via = Via::Zoom, .zoomAt = Vec2{592, 241}});
    });
    for (std::size_t i = 0; i < kPipes.size(); ++i)
        addHitArea(*this, kPipes[i].name, kPipes[i].area, kPipeArea, [this, i] { fillPipe(i); });
    addPickup(*this, {.item = "crossbow",
                      .picture = "images/items/item_crossbow.jpg",
                      .at = {956, 417},
                      .text = "takeCrossbow",
                      .taken = &Steps::itemCrossbowTaken});
}

void DesertOasisTemple2::willShow(const engine::Params&) {
    for (std::size_t i = 0; i < kPipes.size(); ++i) {
        if (!(steps.*kPipes[i].filled)) continue;
        pipes_[i]->y = kPipes[i].at.y + kPipes[i].sinks;
        shards_[i]->y = kPipes[i].shardY + kPipes[i].sinks;
        shards_[i]->alpha = 1;
    }
}

void DesertOasisTemple2::fillPipe(std::size_t i) {
    const Pipe& pipe = kPipes[i];
    // A filled pipe takes nothing more and says nothing.
    if (steps.*pipe.filled) return;
    const std::string held = inventory.currentSelectedItem;
    CollectAndPlace shards{puzzles::desert::kShards, pipesFilled(steps)};
    auto filled = shards.fill(i, held);
    if (filled == CollectAndPlace::Outcome::NotOurs) {
        if (held.empty())
            message.showKey("desertOasisTemple2Pipe");
        else
            message.wrongItem();
        return;
    }
    core.playSoundFX("placeObject12", 0, 0.5);
    shards_[i]->alpha = 1;
    afterEvenIfLeft(
        kPipeSinksAfter, [](Game& g) { g.core.playSoundFX("slideObject1", 0, 0.5); },
        [this, i] {
            const Pipe& sinking = kPipes[i];
            tween(pipes_[i], {.y = sinking.at.y + sinking.sinks}, {.time = kPipeSinks});
            tween(shards_[i], {.y = sinking.shardY + sinking.sinks}, {.time = kPipeSinks});
        });
    // Saved before anything moves: a room left mid-way shows its end state next time.
    inventory.removeItemFromInventory(held);
    steps.*pipe.filled = true;
    game.saveSteps();
    if (filled == CollectAndPlace::Outcome::Completed) openIris();
}

void DesertOasisTemple2::openIris() {
    steps.desertOasisTemple2WallOpen = true;
    game.saveSteps();
    afterEvenIfLeft(
        kIrisOpensAfter, [](Game& g) { g.core.playSoundFX("stoneSlide3", 0, 0.5); },
        [this] {
            for (std::size_t i = 0; i < iris_.size(); ++i)
                tween(iris_[i], {.x = kIrisOpen[i].x, .y = kIrisOpen[i].y, .rotation = kIrisTurn},
                      {.time = kIrisOpens});
        });
}

DesertOasisTemple2WallHole::DesertOasisTemple2WallHole(const SceneSetup& s)
    : CloseUp{s, {.parent = "scenes.desert_oasis_temple_2"}} {}

void DesertOasisTemple2WallHole::build(const engine::Params&) {
    display.image(view(), "images/scenes/scene_desert_oasis_temple_2_wall_hole.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    addPickup(*this, {.item = "rusty_key",
                      .picture = "images/items/item_rusty_key.jpg",
                      .at = {348, 500},
                      .text = "takeRustyKey",
                      .taken = &Steps::itemRustyKeyTaken});
    // A clue item: chosen in the satchel, it opens the clue viewer on the pot.
    addPickup(*this, {.item = "clue_desert_temple_hall_door_pot",
                      .picture = "images/items/item_desert_temple_hall_door_pot.jpg",
                      .at = {669, 427},
                      .text = "takeClayPot",
                      .taken = &Steps::itemDesertTempleHallDoorPotTaken});
}

}  // namespace velmorra::game
