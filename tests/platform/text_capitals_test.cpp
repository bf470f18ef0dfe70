// The game asks for capitals through the engine's text port, which knows no system library: the
// platform's measurer must answer them in every script, not with the port's ASCII fallback.

#include <gtest/gtest.h>

#include "platform/text_pango.hpp"

namespace velmorra::platform {
namespace {

TEST(TextCapitals, ThePortGivesTheCapitalsOfEveryScript) {
    PangoText pango;
    engine::TextMeasurer& port = pango;
    EXPECT_EQ(port.upper("weiter", ""), "WEITER");
    EXPECT_EQ(port.upper("продолжить", ""), "ПРОДОЛЖИТЬ");
    EXPECT_EQ(port.upper("çıkış", "tr"), "ÇIKIŞ");
    EXPECT_EQ(port.upper("devam et", "tr"), "DEVAM ET");
    EXPECT_EQ(port.upper("devam et", ""), "DEVAM ET");
    EXPECT_EQ(port.upper("ayarlar için", "tr"), "AYARLAR İÇİN");
}

}  // namespace
}  // namespace velmorra::platform
