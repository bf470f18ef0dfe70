// While something moves, frames come at a steady period whatever each costs: the wait is what the
// frame left of its period, a frame a little late is followed by the next one on the beat, one
// half a period late or more (or the first after a rest) starts the count again instead of
// rushing, and one drawn early because input woke the loop leaves the beat where it was.

#include <gtest/gtest.h>

#include "platform/desktop_loop.hpp"

namespace velmorra::platform {
namespace {

TEST(FramePacer, KeepsThePeriodWhateverAFrameCosts) {
    struct Case {
        const char* name;
        double cost;  // ms a frame takes to draw
    };
    for (Case c : {Case{"light", 1}, Case{"heavy", 12}, Case{"nearly a period", 16}}) {
        FramePacer pacer{20};
        double now = 1000;
        int frames = 0;
        // One second of frames, each drawn and then waited for as the loop does.
        while (now < 2000) {
            pacer.frameBegins(now);
            ++frames;
            now += c.cost;
            EXPECT_EQ(pacer.wait(now), static_cast<int>(20 - c.cost)) << c.name << " at " << now;
            now += pacer.wait(now);
        }
        EXPECT_EQ(frames, 50) << c.name;
    }
}

TEST(FramePacer, LateAndEarlyFramesKeepOrRestartTheBeat) {
    FramePacer pacer{20};
    EXPECT_EQ(pacer.wait(0), 0) << "the first frame is due at once";
    pacer.frameBegins(0);
    EXPECT_EQ(pacer.wait(5), 15);
    // Woken 6 ms late, the next frame is still due on the period's beat.
    pacer.frameBegins(26);
    EXPECT_EQ(pacer.wait(30), 10);
    // A frame that took longer than a period: the next is due at once, and the one after it a
    // whole period later, not at once again.
    pacer.frameBegins(40);
    EXPECT_EQ(pacer.wait(75), 0);
    pacer.frameBegins(75);
    EXPECT_EQ(pacer.wait(75), 20);
    // Woken a fraction of a millisecond before its time, a frame is on its beat.
    pacer.frameBegins(94.6);
    EXPECT_EQ(pacer.wait(96), 19);
    // After a rest (nothing moved for a while), the period counts from the frame that ends it.
    pacer.frameBegins(500);
    EXPECT_EQ(pacer.wait(501), 19);
    // A tap drawn at once, between two beats, moves none of them.
    pacer.frameBegins(503);
    EXPECT_EQ(pacer.wait(505), 15);
}

}  // namespace
}  // namespace velmorra::platform
