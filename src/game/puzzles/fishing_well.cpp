/*
 * Answers taps on one water and records its cube as caught. The tap methods only classify the
 * selected item; fish alone changes taken_, so the caller has to call it after a Fish answer.
 */
#include "game/puzzles/fishing_well.hpp"

#include <stdexcept>

namespace velmorra::game::puzzles {

FishingWell::FishingWell(int cube, Taken taken) : cube_{cube}, taken_{taken} {
    // The other methods index taken_ with cube_ - 1 unchecked, so a bad number is stopped here.
    if (cube < 1 || cube > kCubes) throw std::out_of_range("a fishing water holds cube 1 to 4");
}

FishingWell::CubeAnswer FishingWell::cubeTapped(std::string_view selected) const {
    if (selected == kNet) return CubeAnswer::Fish;
    if (!selected.empty()) return CubeAnswer::WrongItem;
    return CubeAnswer::Describe;
}

FishingWell::WaterAnswer FishingWell::waterTapped(std::string_view selected) {
    return selected == kBucket ? WaterAnswer::Bucket : WaterAnswer::Describe;
}

FishingWell::FillingAnswer FishingWell::waterTappedWhereFilled(std::string_view selected, bool filled) {
    if (filled) return FillingAnswer::Nothing;
    if (selected == kBucket) return FillingAnswer::Fill;
    if (!selected.empty()) return FillingAnswer::WrongItem;
    return FillingAnswer::Describe;
}

FishingWell::Catch FishingWell::fish() {
    if (isSolved()) return {};
    // For cube 3, the net leaves only if cubes 1, 2 and 4 are already out.
    bool othersOut = true;
    for (int i = 0; i < kCubes; ++i)
        if (i != cube_ - 1 && !taken_[i]) othersOut = false;
    taken_[cube_ - 1] = true;
    return {.caught = true, .netLeaves = othersOut};
}

}  // namespace velmorra::game::puzzles
