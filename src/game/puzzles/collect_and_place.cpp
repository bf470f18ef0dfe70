#include "game/puzzles/collect_and_place.hpp"

#include <algorithm>

namespace velmorra::game::puzzles {

CollectAndPlace::CollectAndPlace(std::vector<std::string> things, const std::vector<bool>& placed)
    : things_{std::move(things)}, placed_(things_.size(), false) {
    for (std::size_t i = 0; i < placed_.size() && i < placed.size(); ++i) placed_[i] = placed[i];
}

std::optional<std::size_t> CollectAndPlace::placeOf(std::string_view thing) const {
    auto it = std::find(things_.begin(), things_.end(), thing);
    if (it == things_.end()) return std::nullopt;
    return static_cast<std::size_t>(it - things_.begin());
}

bool CollectAndPlace::isSolved() const {
    return std::all_of(placed_.begin(), placed_.end(), [](bool p) { return p; });
}

CollectAndPlace::Outcome CollectAndPlace::lay(std::string_view thing) {
    auto place = placeOf(thing);
    if (!place) return Outcome::NotOurs;
    // A thing whose place is taken already is no mistake: the place shows it again, and the
    // completion is told after every thing laid, so a table saved full still completes.
    placed_[*place] = true;
    return isSolved() ? Outcome::Completed : Outcome::Laid;
}

CollectAndPlace::Outcome CollectAndPlace::layOn(std::size_t place, std::string_view thing) {
    if (placeOf(thing) != place) return Outcome::NotOurs;
    return lay(thing);
}

CollectAndPlace::Outcome CollectAndPlace::fill(std::size_t place, std::string_view thing) {
    if (!placeOf(thing) || place >= placed_.size() || placed_[place]) return Outcome::NotOurs;
    placed_[place] = true;
    return isSolved() ? Outcome::Completed : Outcome::Laid;
}

}  // namespace velmorra::game::puzzles
