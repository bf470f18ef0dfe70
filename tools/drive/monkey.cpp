#include "monkey.hpp"

#include <csignal>
#include <cstdio>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <streambuf>
#include <string_view>
#include <vector>

#include "game/tables/all_items.hpp"
#include "game/tables/steps_flags.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define VELMORRA_MONKEY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define VELMORRA_MONKEY_SANITIZED 1
#endif
#endif

namespace velmorra::drive {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCommandsShown = 40;
constexpr std::size_t kConsoleShown = 30;

// The flags of the regions whose scenes are built: set at random they open the later states of
// their places without the way there.
constexpr std::string_view kRegionFlags[] = {
#define VELMORRA_MONKEY_FLAG(name) #name,
    VELMORRA_STEPS_ISLAND(VELMORRA_MONKEY_FLAG)
    VELMORRA_STEPS_SEASIDE(VELMORRA_MONKEY_FLAG)
    VELMORRA_STEPS_DESERT(VELMORRA_MONKEY_FLAG)
#undef VELMORRA_MONKEY_FLAG
};

// The window sizes a player's device may change between: the usual, a wide one and a tall one.
constexpr int kSizes[][2] = {{1024, 768}, {1600, 800}, {768, 1024}};

// Keeps the last lines written to it, so the game's console stays quiet until something fails.
class LastLines : public std::streambuf {
public:
    std::deque<std::string> lines;

protected:
    int_type overflow(int_type c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        if (c == '\n') {
            lines.push_back(std::move(current_));
            current_.clear();
            if (lines.size() > kConsoleShown) lines.pop_front();
        } else {
            current_.push_back(static_cast<char>(c));
        }
        return c;
    }

private:
    std::string current_;
};

// What a failure report needs, reachable from a crash handler.
struct Record {
    const MonkeyOptions* options = nullptr;
    long step = 0;
    std::vector<std::string> script;   // every command so far, the whole replay
    LastLines* console = nullptr;
    bool reported = false;
};
Record* gRecord = nullptr;

std::string replayPath(const MonkeyOptions& options) {
    if (!options.replay.empty()) return options.replay;
    return (fs::temp_directory_path() / ("velmorra-monkey-" + std::to_string(options.seed) + ".txt")).string();
}

// Written with stdio only: it also runs from a crash.
void report(const char* why) {
    Record* r = gRecord;
    if (r == nullptr || r->reported) return;
    r->reported = true;
    const MonkeyOptions& o = *r->options;
    if (r->console != nullptr && !r->console->lines.empty()) {
        std::fprintf(stderr, "monkey: the game's last console lines:\n");
        for (const auto& line : r->console->lines) std::fprintf(stderr, "  %s\n", line.c_str());
    }
    std::fprintf(stderr, "monkey: FAILED at step %ld of %ld with seed %u: %s\n", r->step, o.steps, o.seed, why);
    std::fprintf(stderr, "monkey: the last commands:\n");
    const std::size_t from = r->script.size() > kCommandsShown ? r->script.size() - kCommandsShown : 0;
    for (std::size_t i = from; i < r->script.size(); ++i) std::fprintf(stderr, "  %s\n", r->script[i].c_str());
    const std::string path = replayPath(o);
    if (std::FILE* f = std::fopen(path.c_str(), "w")) {
        std::fprintf(f, "# driver: %s\n# The monkey's run with seed %u, failed at step %ld: %s\n",
                     o.driverOptions.c_str(), o.seed, r->step, why);
        for (const auto& line : r->script) std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
        std::fprintf(stderr, "monkey: the whole run is in %s; play it again with\n  velmorra-drive %s %s\n",
                     path.c_str(), o.driverOptions.c_str(), path.c_str());
        std::fprintf(stderr, "monkey: or run the monkey again with --monkey %ld --seed %u\n", r->step, o.seed);
    }
    std::fflush(stderr);
}

void onFatalSignal(int signal) {
    report(signal == SIGABRT ? "the game aborted" : "the game crashed");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class Monkey {
public:
    Monkey(Driver& driver, const MonkeyOptions& options, Record& record)
        : driver_{driver}, options_{options}, record_{record}, random_{options.seed} {
        for (auto& scene : driver_.builtScenes())
            if (scene.starts_with("scenes.")) places_.push_back(scene);
    }

    // Plays one step, a few commands; false at the first failure, with `error` saying why.
    bool step(std::string& error) {
        look_ = driver_.look();
        seen_.insert(look_.scene);
        // An alert open waits for an answer most of the time, as a player would give it.
        if (!look_.alertButtons.empty() && chance(60))
            return send("alert " + std::to_string(1 + pick(look_.alertButtons.front())), error);
        if (fingerDown_) {
            // A finger left down: it moves or lifts now and then while everything else goes on.
            const int roll = pick(100);
            if (roll < 30) return send("move " + anywhere(), error);
            if (roll < 55) {
                fingerDown_ = false;
                return send("release " + anywhere(), error) && afterTouch(error);
            }
            return untouched(error);
        }
        const int roll = pick(100);
        if (roll < 28) return tapArea(error);
        if (roll < 36) return tapPoint(error);
        if (roll < 46) return drag(error);
        if (roll < 51) return useSatchel(error);
        if (roll < 54) return longPress(error);
        if (roll < 57) {
            fingerDown_ = true;
            return send("press " + somewhere(), error);
        }
        if (roll < 58) return send("wheel " + coordinate(-3, 3) + " " + coordinate(-3, 3), error);
        return untouched(error);
    }

    bool check(std::string& error) { return send("check", error); }
    // The places the game showed along the way, for the closing line.
    [[nodiscard]] std::size_t scenesSeen() const { return seen_.size(); }

private:
    // A step that touches nothing on the screen.
    bool untouched(std::string& error) {
        const int roll = pick(38);
        if (roll < 12) return send("wait " + std::to_string(waitTime()), error);
        if (roll < 18) return send(std::string{"key "} + (chance(40) ? "back" : chance(50) ? "escape" : "enter"), error);
        if (roll < 20) return resize(error);
        if (roll < 22) return suspend(error);
        if (roll < 23) {
            fingerDown_ = false;
            return send("restart", error);
        }
        if (roll < 31) return jump(error);
        if (roll < 35) return send("give " + std::string{game::kAllItems[pick(game::kAllItems.size())]}, error);
        return send("set " + std::string{kRegionFlags[pick(std::size(kRegionFlags))]}, error);
    }

    bool send(const std::string& line, std::string& error) {
        record_.script.push_back(line);
        std::ostringstream ignored;
        return driver_.play(line, ignored, error);
    }

    int pick(std::size_t n) { return n == 0 ? 0 : static_cast<int>(random_() % n); }
    bool chance(int percent) { return pick(100) < percent; }
    std::string coordinate(double from, double to) {
        double v = from + (to - from) * static_cast<double>(random_() % 10001) / 10000.0;
        std::ostringstream out;
        out << static_cast<long>(std::lround(v));
        return out.str();
    }
    std::string anywhere() {
        return coordinate(look_.left, look_.right - 1) + " " + coordinate(look_.top, look_.bottom - 1);
    }
    // Somewhere inside an area, mostly near its middle.
    std::string inside(const Look::Area& a) {
        if (chance(60)) return coordinate(a.x, a.x) + " " + coordinate(a.y, a.y);
        return coordinate(a.x - a.width / 2 + 1, a.x + a.width / 2 - 1) + " " +
               coordinate(a.y - a.height / 2 + 1, a.y + a.height / 2 - 1);
    }
    // Short waits mostly, now and then long enough for a fade or a slide to end.
    int waitTime() {
        int r = pick(10);
        if (r < 5) return 16 * (1 + pick(10));
        if (r < 8) return 200 + pick(800);
        return 1000 + pick(3000);
    }
    bool afterTouch(std::string& error) {
        if (chance(70)) return send("wait " + std::to_string(16 * (1 + pick(25))), error);
        return true;
    }

    bool tapArea(std::string& error) {
        if (look_.areas.empty()) return tapPoint(error);
        const auto& a = look_.areas[pick(look_.areas.size())];
        return send("tap " + inside(a), error) && afterTouch(error);
    }
    bool tapPoint(std::string& error) { return send("tap " + anywhere(), error) && afterTouch(error); }
    // The satchel's own parts: its button, its pages and the items in it.
    bool useSatchel(std::string& error) {
        std::vector<const Look::Area*> parts;
        for (const auto& a : look_.areas)
            if (a.name == "satchel" || a.name == "next items" || a.name == "previous items" || game::isKnownItem(a.name))
                parts.push_back(&a);
        if (parts.empty()) return tapArea(error);
        return send("tap " + inside(*parts[pick(parts.size())]), error) && afterTouch(error);
    }
    // On something that takes touches mostly, anywhere now and then.
    std::string somewhere() {
        return look_.areas.empty() || chance(30) ? anywhere() : inside(look_.areas[pick(look_.areas.size())]);
    }
    // Held still a while, then lifted where it was.
    bool longPress(std::string& error) {
        const std::string at = somewhere();
        return send("press " + at, error) && send("wait " + std::to_string(500 + pick(2500)), error) &&
               send("release " + at, error) && afterTouch(error);
    }
    bool drag(std::string& error) {
        if (!send("press " + somewhere(), error)) return false;
        const int moves = 1 + pick(6);
        for (int i = 0; i < moves; ++i) {
            if (!send("move " + anywhere(), error)) return false;
            if (chance(50) && !send("wait " + std::to_string(16 * (1 + pick(6))), error)) return false;
        }
        return send("release " + anywhere(), error) && afterTouch(error);
    }
    bool resize(std::string& error) {
        const auto& size = kSizes[pick(std::size(kSizes))];
        return send("resize " + std::to_string(size[0]) + " " + std::to_string(size[1]), error);
    }
    bool suspend(std::string& error) {
        return send("suspend", error) && send("wait " + std::to_string(waitTime()), error) && send("resume", error);
    }
    // Waits, touching nothing, for a change under way and its fades to end; they must within 10 s.
    bool settle(std::string& error) {
        for (int tries = 0;; ++tries) {
            const Look now = driver_.look();
            if (!now.changing && !now.covered) return true;
            if (tries == 20) {
                error = "check: a change of scene or its fade is still under way after 10 s with nothing touched";
                return false;
            }
            if (!send("wait 500", error)) return false;
        }
    }
    // Off to a place at random, once any change under way has ended. The game answers at once;
    // after a while with nothing touched, a scene (that one, or where it led by itself) is shown
    // with nothing covering it.
    bool jump(std::string& error) {
        if (places_.empty()) return send("wait 100", error);
        if (!settle(error)) return false;
        const std::string& place = places_[pick(places_.size())];
        return send("goto " + place, error) && send("expect scene " + place, error) && send("wait 3000", error) &&
               settle(error) && send("check settled", error);
    }

    Driver& driver_;
    const MonkeyOptions& options_;
    Record& record_;
    std::mt19937 random_;
    std::vector<std::string> places_;
    std::set<std::string> seen_;
    Look look_;
    bool fingerDown_ = false;
};

}  // namespace

int runMonkey(Driver& driver, const MonkeyOptions& options) {
    Record record;
    record.options = &options;
    LastLines console;
    std::streambuf* realCerr = nullptr;
    if (!options.console) {
        record.console = &console;
        realCerr = std::cerr.rdbuf(&console);
    }
    gRecord = &record;
#if defined(VELMORRA_MONKEY_SANITIZED)
    // The sanitizers print their own report, then this.
    __sanitizer_set_death_callback([] { report("a sanitizer found a fault (its report is above)"); });
    std::signal(SIGABRT, onFatalSignal);
#else
    for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) std::signal(s, onFatalSignal);
#endif
    std::set_terminate([] {
        report("an exception escaped the game");
        std::abort();
    });

    std::fprintf(stderr, "monkey: %ld steps with seed %u\n", options.steps, options.seed);
    Monkey monkey{driver, options, record};
    int result = 0;
    for (record.step = 1; record.step <= options.steps; ++record.step) {
        std::string error;
        if (!monkey.step(error) || !monkey.check(error)) {
            report(error.c_str());
            result = 1;
            break;
        }
    }
    if (result == 0 && !options.replay.empty()) {
        std::ofstream file{options.replay};
        file << "# driver: " << options.driverOptions << "\n# The monkey's run with seed " << options.seed << ", "
             << options.steps << " steps that held\n";
        for (const auto& line : record.script) file << line << '\n';
    }
    if (result == 0)
        std::fprintf(stderr, "monkey: %ld steps held with seed %u, across %zu scenes and screens\n", options.steps,
                     options.seed, monkey.scenesSeen());
    if (realCerr != nullptr) std::cerr.rdbuf(realCerr);
    gRecord = nullptr;
    return result;
}

}  // namespace velmorra::drive
