// A gold cube's water: the ripples that cycle over it for the whole visit, the cube under the
// surface, and the glint that points the cube out until it is fished.

#include <array>

#include "game/kit/fishing.hpp"

#include "game/kit/cues.hpp"
#include "game/kit/hit_area.hpp"
#include "game/puzzles/fishing_well.hpp"

namespace velmorra::game {

namespace {

using engine::Millis;
using puzzles::FishingWell;

// One step of the ripples: each frame fades in over it in turn, then the last fades out.
constexpr Millis kRippleStep = 450;
constexpr int kRippleFrames = 4;
// The glint turns a third of a turn while it brightens a little and fades again; then it rests.
constexpr Millis kGlintTurn = 3000;
constexpr Millis kGlintFade = 1500;
constexpr Millis kGlintRest = 4000;
constexpr double kGlintTurnTo = 120;
constexpr double kGlintBrightest = 0.15;
constexpr double kGlintScale = 0.5;
constexpr double kCubeUnderWater = 0.8;

constexpr std::array<StepFlag, FishingWell::kCubes> kCubeTaken = {
    &Steps::itemGoldCube1Taken, &Steps::itemGoldCube2Taken, &Steps::itemGoldCube3Taken, &Steps::itemGoldCube4Taken};
constexpr std::array<ItemName, FishingWell::kCubes> kCubeItem = {"gold_cube_1", "gold_cube_2", "gold_cube_3",
                                                                 "gold_cube_4"};

// What one water keeps for the scene's life; its handlers reach it by a plain pointer, since the
// scene holds it as long as they can run.
struct Water {
    FishingWater values;
    std::array<std::shared_ptr<engine::Image>, kRippleFrames> frames;
    std::shared_ptr<engine::Image> cube;
    std::shared_ptr<engine::Image> glint;
    engine::TimerId glintRest{};
};

}  // namespace

void addFishingWater(GameScene& scene, const FishingWater& values, engine::Group* within) {
    GameScene* s = &scene;
    engine::Display& display = scene.display;
    // Checks the cube's number while the scene is built.
    [[maybe_unused]] const FishingWell check{values.cube, {}};
    auto water = std::make_shared<Water>();
    Water* w = water.get();
    w->values = values;
    engine::Group& into = within ? *within : scene.view();

    for (int i = 0; i < kRippleFrames; ++i) {
        w->frames[i] = display.image(into, values.ripples + std::to_string(i + 1) + ".jpg", values.ripplesAt.x,
                                     values.ripplesAt.y);
        w->frames[i]->alpha = 0;
    }
    // The bucket is filled from the water: it leaves the satchel, and the full one enters it through
    // a hidden stand-in where the cube lies.
    std::shared_ptr<engine::RectShape> full;
    if (values.fillsBucket) {
        full = display.rect(into, values.cubeAt.x, values.cubeAt.y, 1, 1);
        full->alpha = 0;
        full->takesTouches = false;
    }
    auto fillBucket = [s, w, full] {
        const auto& filling = *w->values.fillsBucket;
        s->core.playSoundFX("waterSplash1", 0, 1);
        s->inventory.removeItemFromInventory(FishingWell::kBucket);
        s->message.showKey(filling.text);
        s->inventory.addItemToInventory(*full, filling.full);
        s->steps.*filling.filled = true;
        s->game.saveSteps();
    };

    // The water lies under the cube, so a tap reaches it once the cube is gone.
    addHitArea(
        scene, "water", values.waterAt, values.waterSize,
        [s, w, fillBucket] {
            const std::string& held = s->inventory.currentSelectedItem;
            if (w->values.fillsBucket) {
                switch (FishingWell::waterTappedWhereFilled(held, s->steps.*w->values.fillsBucket->filled)) {
                    case FishingWell::FillingAnswer::Nothing: break;
                    case FishingWell::FillingAnswer::Fill: fillBucket(); break;
                    case FishingWell::FillingAnswer::WrongItem: s->message.wrongItem(); break;
                    case FishingWell::FillingAnswer::Describe: s->message.showKey(w->values.waterText); break;
                }
                return;
            }
            bool bucket = FishingWell::waterTapped(held) == FishingWell::WaterAnswer::Bucket;
            s->message.showKey(bucket ? w->values.bucketText : w->values.waterText);
        },
        within);

    const ItemName item = kCubeItem[values.cube - 1];
    w->cube = display.image(into, "images/items/item_gold_cube_2.png", values.cubeAt.x, values.cubeAt.y);
    w->cube->name = item.str();
    w->glint = display.image(into, "images/objects/obj_desert_oasis_water_cube_spinner.png", values.glintAt.x,
                             values.glintAt.y);
    w->glint->setScale(kGlintScale);
    w->glint->alpha = 0;

    auto cubesTaken = [s] {
        const Steps& steps = s->steps;
        FishingWell::Taken taken{};
        for (int i = 0; i < FishingWell::kCubes; ++i) taken[i] = steps.*kCubeTaken[i];
        return taken;
    };
    auto stopGlint = [s, w] {
        s->game.engine.tweens.cancelNode(*w->glint);
        s->game.engine.timers.cancel(w->glintRest);
        w->glint->alpha = 0;
    };

    scene.onTap(w->cube, [s, w, item, cubesTaken, stopGlint, fillBucket] {
        Inventory& inventory = s->inventory;
        Message& message = s->message;
        if (w->values.fillsBucket && FishingWell::cubeFillsBucket(inventory.currentSelectedItem)) {
            fillBucket();
            return;
        }
        FishingWell well{w->values.cube, cubesTaken()};
        switch (well.cubeTapped(inventory.currentSelectedItem)) {
            case FishingWell::CubeAnswer::Fish: {
                // The net is wanted for the cubes still in their waters.
                if (well.fish().netLeaves)
                    inventory.removeItemFromInventory(FishingWell::kNet);
                else
                    inventory.clearSelectedItem();
                s->core.playSoundFX("waterSplash1", 0, 1);
                message.showKey("takeGoldCube");
                inventory.addItemToInventory(*w->cube, item);
                s->steps.*kCubeTaken[w->values.cube - 1] = true;
                s->game.saveSteps();
                stopGlint();
                break;
            }
            case FishingWell::CubeAnswer::WrongItem: message.wrongItem(); break;
            case FishingWell::CubeAnswer::Describe: message.showKey(w->values.cubeText); break;
        }
    });

    // The ripples run for the whole visit: four frames in, then the last one out, and again.
    addFrameCycle(scene, {.frames = {w->frames.begin(), w->frames.end()}, .step = kRippleStep});

    // One glint cycle, then a rest, then the next, for as long as the cube lies there.
    auto glint = std::make_shared<std::function<void()>>();
    *glint = [s, w, next = std::weak_ptr<std::function<void()>>{glint}] {
        auto again = next.lock();
        if (!again || s->steps.*kCubeTaken[w->values.cube - 1]) return;
        w->glint->rotation = 0;
        s->tween(w->glint, {.rotation = kGlintTurnTo}, {.time = kGlintTurn});
        s->tween(w->glint, {.alpha = kGlintBrightest}, {.time = kGlintFade, .onComplete = [s, w, again] {
                                                            s->tween(w->glint, {.alpha = 0.0}, {.time = kGlintFade});
                                                            w->glintRest =
                                                                s->after(kGlintRest, [again] { (*again)(); });
                                                        }});
    };

    scene.onEveryShow([s, water, glint] {
        bool taken = s->steps.*kCubeTaken[water->values.cube - 1];
        water->cube->alpha = taken ? 0 : kCubeUnderWater;
        if (!taken) (*glint)();
    });
}

}  // namespace velmorra::game
