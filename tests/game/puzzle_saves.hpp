#pragma once
// A puzzle's state as the game keeps it: written into its key of the settings, saved to the file
// and read back by a new start, which is what the puzzle is built from when its scene shows again.

#include <gtest/gtest.h>

#include <string>

#include "game/tables/settings.hpp"

namespace velmorra::game::testing {

// The settings after a save and a new start's reading of the file; the test fails on a complaint.
inline Settings savedAndReadBack(const Settings& settings) {
    std::string complaints;
    auto back = Settings::fromJsonText(settings.toJsonText(), "table_settings.json",
                                       [&](const std::string& line) { complaints += line + "\n"; });
    EXPECT_TRUE(back.has_value());
    EXPECT_EQ(complaints, "");
    return back.value_or(Settings{});
}

}  // namespace velmorra::game::testing
