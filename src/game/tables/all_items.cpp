/*
 * Copies the compile-time item names into a new vector at each call.
 */
#include "game/tables/all_items.hpp"

namespace velmorra::game {

std::vector<std::string> allItemNames() { return {kAllItems.begin(), kAllItems.end()}; }

}  // namespace velmorra::game
