// velmorra-drive: plays the real game from a script, for tests and for looking at scenes.

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <regex>

#include "driver.hpp"
#include "monkey.hpp"
#include "platform/memory.hpp"

// Settles the options first, then plays in one of three ways: the monkey, the visit of every
// scene, or a script from a file or standard input. They are tried in that order, so --monkey wins
// over --features, and both leave SCRIPT unread. A bad window size or a script that cannot be
// opened gives exit code 2; otherwise the code comes from the parser or from the way of playing
// chosen.
int main(int argc, char** argv) {
    velmorra::platform::giveLargeBlocksBack();
    CLI::App cli{"Plays Velmorra from a script on a virtual clock, with no display, sound or network"};
    velmorra::drive::DriverOptions options;
    options.assets = VELMORRA_DEFAULT_ASSETS;
    std::string window = "1024x768", script;
    bool noShare = false;
    cli.add_option("--documents", options.documents, "Folder of the saved game (default: a fresh temporary one)");
    cli.add_option("--assets", options.assets, "Folder of the pictures and sounds")->capture_default_str();
    cli.add_option("--window", window, "Window size, WxH")->capture_default_str();
    cli.add_option("--store", options.store, "Store build, 1 to 6")->capture_default_str()->check(CLI::Range(1, 6));
    cli.add_flag("--desktop", options.desktop, "A desktop build");
    cli.add_flag("--skip-intro", options.skipIntro, "Start at the saved scene");
    cli.add_option("--locale", options.locale, "The device's locale")->capture_default_str();
    cli.add_option("--seed", options.seed, "Seed of the chance port")->capture_default_str();
    cli.add_flag("--no-share", noShare, "No share sheet");
    // Checked while the command line is parsed, so a refused address ends the program before a
    // Driver exists.
    cli.add_option("--notice-server", options.noticeServer,
                   "Ask a notice server on this machine, http://127.0.0.1:PORT, over the real network")
        ->check([](const std::string& address) {
            // CLI11 takes an empty string from a check as a pass and any other text as the error
            // to show.
            return velmorra::drive::isLocalNoticeServer(address) ? std::string{} : "not http://127.0.0.1:PORT";
        });
    std::string features;
    cli.add_option("--features", features,
                   "Visit every scene, write its touch areas into this folder for the studio, and fail on "
                   "anything missing");
    cli.add_flag("--check-fit", options.checkFit,
                 "With --features, also fail on any text whose words do not fit their box, and on any "
                 "text the message bar could not hold in this language where it holds the English one");
    cli.add_flag("--restart-on-quit", options.restartOnQuit,
                 "When the game quits, start it again on the same documents and go on");
    long monkeySteps = 0;
    velmorra::drive::MonkeyOptions monkey;
    cli.add_option("--monkey", monkeySteps,
                   "Play this many random steps (seeded by --seed), checking the game after each, instead of a script")
        ->check(CLI::PositiveNumber);
    cli.add_option("--monkey-replay", monkey.replay,
                   "Where the monkey writes its whole run as a script when it fails (default: the temporary folder)");
    cli.add_flag("--monkey-console", monkey.console, "Let the game's console through while the monkey plays");
    cli.add_option("SCRIPT", script, "Commands, one a line (default: standard input)");
    // Returns from main on a parse error, and also on --help.
    CLI11_PARSE(cli, argc, argv);
    options.share = !noShare;

    std::smatch size;
    // The whole string must match, so 1024x768px is refused. At most five digits a side keep
    // std::stoi below from overflowing.
    if (!std::regex_match(window, size, std::regex{R"((\d{1,5})x(\d{1,5}))"})) {
        std::cerr << "--window wants WxH\n";
        return 2;
    }
    options.width = std::stoi(size[1]);
    options.height = std::stoi(size[2]);

    if (monkeySteps > 0) {
        // A monkey's replay plays on when the game quits, as the monkey did.
        options.restartOnQuit = true;
        monkey.steps = monkeySteps;
        // One seed serves both the driver's chance port and the monkey's own picks.
        monkey.seed = options.seed;
        monkey.driverOptions = "--seed " + std::to_string(options.seed) + " --restart-on-quit";
        // Only settings that differ from the defaults are added, so the values tested here must
        // stay equal to those in DriverOptions and to the starting window; otherwise a replay
        // could run with other settings. For example, --seed 7 --store 3 gives "--seed 7
        // --restart-on-quit --store 3".
        if (window != "1024x768") monkey.driverOptions += " --window " + window;
        if (options.store != 2) monkey.driverOptions += " --store " + std::to_string(options.store);
        if (options.desktop) monkey.driverOptions += " --desktop";
        if (options.skipIntro) monkey.driverOptions += " --skip-intro";
        if (options.locale != "en-US") monkey.driverOptions += " --locale " + options.locale;
        if (noShare) monkey.driverOptions += " --no-share";
        // The driver takes the options by value, so changes to them must come before this line.
        velmorra::drive::Driver driver{options};
        return velmorra::drive::runMonkey(driver, monkey);
    }
    velmorra::drive::Driver driver{options};
    if (!features.empty()) return driver.writeFeatures(features, std::cout);
    if (script.empty()) return driver.run(std::cin, std::cout);
    std::ifstream in{script};
    if (!in) {
        std::cerr << "cannot read " << script << '\n';
        return 2;
    }
    return driver.run(in, std::cout);
}
