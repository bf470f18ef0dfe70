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
    // The maker's website (scheme and host, no slash at the end) and the same address as the
    // settings screen's button shows it.
    std::string makerWebsite = "https://www.lanternbay.example";
    std::string makerWebsiteLabel = "lanternbay.example";
    // The mailing service whose sign-up form the newsletter button opens, and the maker's list there.
    std::string newsletterHost = "https://lists.mailing.example";
    std::string newsletterListId = "lanternbay-news";
    // The maker's pages on the services the credits link to.
    std::string facebookPage = "https://www.facebook.com/lanternbaygames";
    std::string twitterPage = "https://twitter.com/lanternbaygames";
    std::string instagramPage = "https://www.instagram.com/lanternbaygames";
    std::string youtubeChannel = "https://www.youtube.com/@lanternbaygames";
    // What the more-settings screen asks before it opens the developer tools: lower-case letters,
    // compared with what is typed turned to lower case. Never written to the console.
    std::string developerAccessCode = "wadrip";
    // The stores the links lead to: their web hosts (scheme and host, no slash at the end), the desktop
    // store client's command that opens one of its web pages, and the maker's names in each.
    std::string appleStoreHost = "https://apps.apple.com";
    std::string googleStoreHost = "https://play.google.com";
    std::string samsungStoreHost = "https://www.samsungapps.com";
    std::string desktopStoreHost = "https://store.steampowered.com";
    std::string desktopStoreOpenPage = "steam://openurl/";
    std::string appleDeveloperId = "1482650913";
    std::string googleDeveloperName = "Lantern Bay Games";
    std::string desktopStoreDeveloperName = "lanternbay";
    // The Amazon store lists the maker's games from the page of one of them.
    std::string amazonAllGamesPackage = "com.lanternbay.mossgate.amazon";
};

}  // namespace velmorra::game
