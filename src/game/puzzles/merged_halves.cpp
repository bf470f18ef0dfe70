/*
 * Fixes the lying half's name when built, but decides which half leaves the satchel at the moment
 * of taking.
 */
#include "game/puzzles/merged_halves.hpp"

#include <utility>

namespace velmorra::game::puzzles {

MergedHalves::MergedHalves(Names names, bool otherTaken)
    : names_{std::move(names)}, bears_{otherTaken ? names_.merged : names_.half} {}

MergedHalves::Take MergedHalves::take(bool otherTakenNow) const {
    return {.removeFirst = otherTakenNow ? names_.other : std::string{}, .add = bears_};
}

}  // namespace velmorra::game::puzzles
