#pragma once
// The water one of the four gold cubes lies in, seen closely: ripples cycling over it, the cube
// under the surface with a glint turning over it until it is fished out with the long net. The net
// leaves the satchel with the last of the four cubes, wherever that one is fished.

#include <optional>
#include <string>

#include "game/kit/scene.hpp"
#include "game/tables/all_items.hpp"

namespace velmorra::game {

struct FishingWater {
    int cube = 1;  // which of the four, 1 to 4
    // The four ripple frames: this path followed by 1 to 4 and ".jpg".
    std::string ripples;
    engine::Vec2 ripplesAt{};
    // The area of the water itself, under the cube.
    engine::Vec2 waterAt{};
    engine::Vec2 waterSize{};
    engine::Vec2 cubeAt{};
    engine::Vec2 glintAt{};
    // What the water says when tapped, with the bucket or with anything else.
    std::string waterText = "caravansWellWater";
    std::string bucketText = "caravansWellWaterBucket";
    // A water where the bucket is filled, once: the bucket held to the water or the cube leaves
    // the satchel and `full` enters it; then the water says nothing more. Here another item is
    // wrong on the water and an empty hand hears `waterText`; `bucketText` is not said.
    struct BucketFilling {
        StepFlag filled = nullptr;
        ItemName full = "bucket_water";
        std::string text = "fillBucketWithWater";
    };
    std::optional<BucketFilling> fillsBucket{};
    // What the cube says with nothing in hand.
    std::string cubeText = "desertOasisCube";
};

void addFishingWater(GameScene& scene, const FishingWater& water, engine::Group* within = nullptr);

}  // namespace velmorra::game
