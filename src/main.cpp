// Joins the desktop platform to the game: options, ports, the window, and the loop.

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <iostream>
#include <regex>

#include "engine/engine.hpp"
#include "engine/seeded_random.hpp"
#include "game/app/game.hpp"
#include "platform/audio_sdl.hpp"
#include "platform/desktop_loop.hpp"
#include "platform/files_posix.hpp"
#include "platform/image_cache.hpp"
#include "platform/memory.hpp"
#include "platform/network_curl.hpp"
#include "platform/render_sdl.hpp"
#include "platform/system_clock.hpp"
#include "platform/system_sdl.hpp"
#include "platform/text_pango.hpp"
#include "platform/window.hpp"

using namespace velmorra;

// Exit codes: 0 after an ordinary run, 1 when an exception escapes from building or running the
// game, 2 for a window size of the wrong form; CLI11_PARSE returns by itself for help or a wrong
// option. What is declared inside the try is destroyed in reverse, so the loop goes first, then
// the game, the engine and the ports the engine was given.
int main(int argc, char** argv) {
    platform::giveLargeBlocksBack();
    CLI::App cli{"Velmorra, a point-and-click adventure"};
    std::string documents, assets = VELMORRA_DEFAULT_ASSETS, windowSize = "1024x768";
    bool fullScreen = false;
    velmorra::game::BuildConfig config;
    cli.add_option("--documents", documents, "Folder of the saved game (default $XDG_DATA_HOME/velmorra)");
    cli.add_option("--assets", assets, "Folder of the pictures and sounds to play with")->capture_default_str();
    cli.add_option("--window", windowSize, "Window size in pixels, WxH")->capture_default_str();
    cli.add_flag("--fullscreen", fullScreen, "Start in full screen (F11 or Alt+Enter toggles it)");
    cli.add_option("--store", config.publishForAppStore, "Store build: 1 Apple, 2 Google, 3 Amazon, 4 Samsung, 5 Mac, 6 PC")
        ->capture_default_str()
        ->check(CLI::Range(1, 6));
    // --desktop sets publishOnDesktop and --no-desktop clears it; with neither, the value
    // BuildConfig starts with stands.
    cli.add_flag("--desktop,!--no-desktop", config.publishOnDesktop, "A desktop build")->capture_default_str();
    cli.add_flag("--skip-intro", config.appSkipIntro, "Start at the saved scene instead of the launch screen");
    bool firstFrameOnly = false;
    // For the start-up benchmark, which times the real program to its first picture.
    cli.add_flag("--first-frame-only", firstFrameOnly, "Say \"first frame\" on the output once it is shown, and quit");
    CLI11_PARSE(cli, argc, argv);

    std::smatch size;
    // The whole text must match, so "1024x768" gives 1024 and 768 while "9x768" and "1024x768px"
    // are refused. At most five digits a side keeps the later std::stoi within an int. The match
    // points into windowSize, which must therefore not change before the window is built.
    if (!std::regex_match(windowSize, size, std::regex{R"((\d{2,5})x(\d{2,5}))"})) {
        std::cerr << "--window wants WxH, such as 1280x720\n";
        return 2;
    }

    auto log = [](const std::string& line) { std::cerr << line << '\n'; };
    platform::FileDirs dirs = platform::PosixFiles::defaultDirs();
    if (!documents.empty()) dirs.documents = documents;
    dirs.resource = assets;
    platform::PosixFiles files{{.dirs = dirs, .log = log}};

    engine::Mailbox mailbox;
    platform::SystemClock clock;
    // Seeded by whole seconds, so two starts within the same second get the same seed.
    engine::SeededRandom random{static_cast<std::uint32_t>(std::time(nullptr))};
    platform::SdlSystem system{mailbox};
    system.setPicturesDir(platform::xdgPicturesDir());

    try {
        platform::Window window{{.width = std::stoi(size[1]), .height = std::stoi(size[2]), .fullScreen = fullScreen}};
        system.setWindow(window.sdl());
        platform::ImageCache images{{dirs.resource, dirs.documents, dirs.temporary},
                                    platform::ImageCache::kDefaultBudget, log};
        platform::PangoText text;
        platform::SdlRenderer renderer{window.renderer(), images, text};
        platform::CurlNetwork network{mailbox, files};
        platform::SdlAudio audio{{.root = assets, .log = log}};

        engine::Engine engine{{clock, random, text, images, files, network, system, audio, mailbox, &renderer}};
        // The stage takes the window's size in pixels before the game is built, so that the first
        // screens are laid out for the real window.
        engine.stage.fitWindow(window.pixelSize().width, window.pixelSize().height);
        game::Game game{engine, config};
        game.start();

        platform::DesktopLoop loop{engine,
                                   system,
                                   window.sdl(),
                                   {.draw =
                                        [&] {
                                            // A frame that was not shown returns here, so the
                                            // benchmark's line waits for the first picture that
                                            // was.
                                            if (!platform::drawAndPresent(renderer, window, engine.stage)) return false;
                                            if (firstFrameOnly) {
                                                // Cleared first: more frames may be drawn before the
                                                // quit event is taken, and the line must be printed
                                                // once. std::endl flushes it, so a program reading
                                                // the output sees it at once.
                                                firstFrameOnly = false;
                                                std::cout << "first frame" << std::endl;
                                                SDL_Event quit{};
                                                quit.type = SDL_QUIT;
                                                SDL_PushEvent(&quit);
                                            }
                                            return true;
                                        },
                                    .pixelSize = [&] { return window.pixelSize(); },
                                    .vsync = window.isHardware(),
                                    .exposed = [&] { renderer.redrawWhole(); }}};
        loop.run();
    } catch (const std::exception& e) {
        std::cerr << "velmorra: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
