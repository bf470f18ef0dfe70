#pragma once
// The monkey: a random player let loose on the real game through the driver. It taps, drags and
// presses keys, resizes, suspends and kills the game, jumps to places, hands out items and sets
// progress flags, and after every step checks what must hold whatever was touched (the driver's
// `check`). The same seed always plays the same game, so a failure can be played again.

#include <string>

#include "driver.hpp"

namespace velmorra::drive {

struct MonkeyOptions {
    long steps = 1000;
    unsigned seed = 1;
    // Where the whole run is written as a driver script: when it fails (by default into the temporary
    // folder), and at its end too when a place is given.
    std::string replay;
    // The driver's options as given, for the line that plays the replay.
    std::string driverOptions;
    // The game's console is kept back, and only its last lines shown on a failure.
    bool console = false;
};

// Answers 0 when every step held, 1 at the first that did not (with the seed, the step and the
// last commands on standard error).
int runMonkey(Driver& driver, const MonkeyOptions& options);

}  // namespace velmorra::drive
