#pragma once
// Four gold cubes lie in four waters of the world, and one long net fishes them all. The net is
// wanted until the last cube is out, wherever that one lies, so it leaves the satchel with the
// last cube and never before. These are the rules of one such water, with no pictures in them;
// each water's scene binds them to its own.

#include <array>
#include <string_view>

namespace velmorra::game::puzzles {

class FishingWell {
public:
    static constexpr int kCubes = 4;
    static constexpr std::string_view kNet = "long_net";
    static constexpr std::string_view kBucket = "bucket";

    // Which cubes are out of their waters, cube 1 first: all the progress keeps of them.
    using Taken = std::array<bool, kCubes>;

    // The water that holds cube `cube` (1 to 4), with the cubes taken so far anywhere.
    FishingWell(int cube, Taken taken);

    // A tap on the cube with the item selected (empty for none).
    enum class CubeAnswer { Fish, WrongItem, Describe };
    [[nodiscard]] CubeAnswer cubeTapped(std::string_view selected) const;

    // A tap on the water takes no item: the bucket has words of its own, anything else the water's.
    enum class WaterAnswer { Bucket, Describe };
    [[nodiscard]] static WaterAnswer waterTapped(std::string_view selected);

    // A water where the bucket is filled, once: the bucket held to the water or to the cube fills
    // it; once filled the water answers nothing, whatever is in hand, while the cube answers as
    // anywhere else. Any other item is wrong on the water, and an empty hand hears what it is.
    enum class FillingAnswer { Nothing, Fill, WrongItem, Describe };
    [[nodiscard]] static FillingAnswer waterTappedWhereFilled(std::string_view selected, bool filled);
    // The bucket held to the cube there fills it as the water would.
    [[nodiscard]] static bool cubeFillsBucket(std::string_view selected) { return selected == kBucket; }

    // Fishes this water's cube with the net. Answers whether the net goes too: it does when the
    // other three were out already. A cube already out stays out and the net is not touched.
    struct Catch {
        bool caught = false;
        bool netLeaves = false;
    };
    Catch fish();

    // This water's cube is out.
    [[nodiscard]] bool isSolved() const { return taken_[cube_ - 1]; }
    [[nodiscard]] int cube() const { return cube_; }
    [[nodiscard]] const Taken& taken() const { return taken_; }

private:
    int cube_;
    Taken taken_;
};

}  // namespace velmorra::game::puzzles
