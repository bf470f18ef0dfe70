#pragma once
// The water one of the four gold cubes lies in, seen closely: ripples cycling over it, the cube
// under the surface with a glint turning over it until it is fished out with the long net. The net
// leaves the satchel with the last of the four cubes, wherever that one is fished.

#include <string>

#include "game/kit/scene.hpp"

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
};

void addFishingWater(GameScene& scene, const FishingWater& water, engine::Group* within = nullptr);

}  // namespace velmorra::game
