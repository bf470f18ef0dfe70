#pragma once
// The values compiled into a build: which store it is for, whether it is the desktop build, and
// the switches a tester may override on the command line.

#include <string>

#ifndef VELMORRA_STORE
#define VELMORRA_STORE 2
#endif
#ifndef VELMORRA_DESKTOP
#define VELMORRA_DESKTOP 0
#endif

namespace velmorra::game {

struct BuildConfig {
    std::string appVersionString = "4.0";
    std::string appTitle = "Velmorra";
    // 1 Apple, 2 Google, 3 Amazon, 4 Samsung, 5 desktop store on Mac, 6 desktop store on PC.
    int publishForAppStore = VELMORRA_STORE;
    bool publishOnDesktop = VELMORRA_DESKTOP != 0;
    bool appSkipIntro = false;
    // On: unhandled errors go on to the platform's own report after the game has seen them.
    bool errorReport = true;
    // The maker's web server, asked at every start whether a new game is to be announced.
    std::string noticeServer = "https://games.velmorra.example";
    // The video host whose embed pages play the hint walkthroughs (scheme and host, no slash at the end).
    std::string videoHost = "https://www.youtube.com";
};

}  // namespace velmorra::game
