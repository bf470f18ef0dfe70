#pragma once
// What the benchmarks share: a folder of pictures made on the spot (the same bytes every run), the
// process's memory as the kernel sees it, a system port that does nothing, and a way to run a
// measurement in a process of its own so that what earlier cases left in the heap does not count.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/ports.hpp"
#include "platform/memory.hpp"
#include "platform/render_pixels.hpp"

namespace velmorra::bench {

// Files in memory, so the figures are the game's work and not the disk's.
class MemoryFiles final : public engine::Files {
public:
    std::string pathFor(const std::string& name, engine::BaseDir) const override { return name; }
    std::optional<std::string> read(const std::string& name, engine::BaseDir) override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool write(const std::string& name, const std::string& bytes, engine::BaseDir) override {
        files[name] = bytes;
        return true;
    }
    bool remove(const std::string& name, engine::BaseDir) override { return files.erase(name) > 0; }
    bool exists(const std::string& name, engine::BaseDir) override { return files.contains(name); }
    std::vector<std::string> list(const std::string&, engine::BaseDir) override { return {}; }
    std::map<std::string, std::string> files;
};

// A fresh folder under the system's temporary one, removed afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& tag) {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("velmorra-bench-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A cheap integer hash, so the pictures have the grain of painted art (which is what makes
// decoding cost what it does) and are still the same on every run.
inline std::uint32_t grain(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// A picture of `w` x `h`: soft gradients with grain, and, when `cutOut`, an oval with a soft
// edge and a transparent outside (as an object drawn over a scene has).
inline platform::SurfacePtr paintPicture(int w, int h, std::uint32_t seed, bool cutOut) {
    platform::SurfacePtr s = platform::makeSurface(w, h);
    if (!s) return s;
    SDL_LockSurface(s.get());
    const double cx = w / 2.0, cy = h / 2.0;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < w; ++x) {
            std::uint32_t n = grain(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) & 15u;
            std::uint32_t r = (static_cast<std::uint32_t>(x * 200 / std::max(1, w)) + seed * 37 + n) & 255u;
            std::uint32_t g = (static_cast<std::uint32_t>(y * 180 / std::max(1, h)) + seed * 53 + n) & 255u;
            std::uint32_t b = (static_cast<std::uint32_t>((x + y) * 90 / std::max(1, w + h)) + seed * 11 + n) & 255u;
            std::uint32_t a = 255;
            if (cutOut) {
                double dx = (x + 0.5 - cx) / cx, dy = (y + 0.5 - cy) / cy;
                double d = dx * dx + dy * dy;
                a = d >= 1 ? 0 : d > 0.8 ? static_cast<std::uint32_t>((1 - d) / 0.2 * 255) : 255;
            }
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    SDL_UnlockSurface(s.get());
    return s;
}

// Writes a picture as the game's files are: `.jpg` as JPEG (opaque), anything else as PNG.
inline bool savePicture(const std::filesystem::path& file, int w, int h, std::uint32_t seed, bool cutOut) {
    std::filesystem::create_directories(file.parent_path());
    bool jpeg = file.extension() == ".jpg";
    platform::SurfacePtr s = paintPicture(w, h, seed, cutOut && !jpeg);
    if (!s) return false;
    return (jpeg ? IMG_SaveJPG(s.get(), file.c_str(), 85) : IMG_SavePNG(s.get(), file.c_str())) == 0;
}

// The pictures of one scene as the game has them: a 1024x768 background and objects of assorted
// sizes, JPEG for the opaque ones and PNG with a cut-out edge for the rest.
struct SceneArt {
    std::string background;
    std::vector<std::string> pictures;
};

inline SceneArt makeSceneArt(const std::filesystem::path& resources, const std::string& name, int pictures,
                             std::uint32_t seed) {
    struct Shape {
        int w, h;
        bool jpeg;
    };
    static constexpr Shape kShapes[] = {{64, 64, false},   {96, 128, false},  {130, 260, true}, {200, 150, false},
                                        {256, 256, false}, {320, 240, true},  {400, 300, false}, {120, 80, true},
                                        {48, 48, false},   {180, 320, false}};
    SceneArt art;
    art.background = "images/scenes/" + name + ".jpg";
    if (!savePicture(resources / art.background, 1024, 768, seed, false)) return {};
    for (int i = 0; i < pictures; ++i) {
        const Shape& sh = kShapes[static_cast<std::size_t>(i) % std::size(kShapes)];
        std::string path = "images/objects/" + name + "_" + std::to_string(i) + (sh.jpeg ? ".jpg" : ".png");
        if (!savePicture(resources / path, sh.w, sh.h, seed * 101 + static_cast<std::uint32_t>(i), !sh.jpeg)) return {};
        art.pictures.push_back(path);
    }
    return art;
}

// Shows a scene's art in `parent`: the background filling the stage, the pictures spread over it,
// and `texts` labels and wrapped lines in the game's faces.
inline void showScene(engine::Display& display, engine::Group& parent, const SceneArt& art, int texts) {
    display.image(parent, art.background, 512, 384);
    for (std::size_t i = 0; i < art.pictures.size(); ++i) {
        double x = 60 + static_cast<double>((i * 197) % 900);
        double y = 60 + static_cast<double>((i * 131) % 650);
        display.image(parent, art.pictures[i], x, y);
    }
    static const char* const kLines[] = {"The gate is locked.", "A rusted key lies under the moss, half buried.",
                                         "Inventory", "Map", "Journal",
                                         "Someone has scratched a date into the stone: 1887.", "Back",
                                         "The wind smells of salt and old rain.", "Settings", "Continue"};
    static const char* const kFonts[] = {"system", "georgia", "systemBold", "phosphate"};
    for (int i = 0; i < texts; ++i) {
        engine::TextStyle style{.font = kFonts[i % 4], .size = 16.0 + (i % 4) * 4, .width = i % 3 == 1 ? 300.0 : 0.0};
        display.text(parent, kLines[i % 10], 120 + (i * 89) % 780, 40 + (i * 71) % 690, style);
    }
}

// The game's stand-in pictures and sounds, built beside the benchmark in its preset.
inline std::filesystem::path builtAssets() {
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return self.parent_path().parent_path() / "assets";
}

// `root`, made, with the built assets linked in as its "assets" folder; answers `root`.
inline const std::filesystem::path& withBuiltAssets(const std::filesystem::path& root) {
    std::filesystem::create_directories(root);
    std::filesystem::create_directory_symlink(builtAssets(), root / "assets");
    return root;
}

// Cores this process may run on, as `nproc` counts them.
inline double cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return static_cast<double>(::sysconf(_SC_NPROCESSORS_ONLN));
    return static_cast<double>(CPU_COUNT(&set));
}

// Resident memory now, from /proc/self/statm, in MiB.
inline double residentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The most this process has ever had resident (getrusage), in MiB.
inline double peakResidentMiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// CPU time (user and system, every thread) this process has used, in seconds.
inline double cpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return secs(usage.ru_utime) + secs(usage.ru_stime);
}

using Counters = std::map<std::string, double>;

// Runs `work` in a child process and answers the counters it reported (plus "child_failed" when
// it died or threw). Memory figures are the child's own: it starts from this process's pages,
// but nothing an earlier case freed and the allocator kept counts against it.
inline Counters inChild(const std::function<Counters()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return {{"child_failed", 1}};
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return {{"child_failed", 1}};
    }
    if (pid == 0) {
        ::close(fds[0]);
        // The child holds its memory as the game's main() has it hold it.
        platform::giveLargeBlocksBack();
        std::ostringstream out;
        int code = 0;
        try {
            for (const auto& [name, value] : work()) out << name << ' ' << value << '\n';
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench child: %s\n", e.what());
            code = 1;
        }
        std::string text = out.str();
        const char* p = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            ssize_t n = ::write(fds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        ::close(fds[1]);
        // No destructors of the parent's objects, no atexit handlers: they belong to the parent.
        ::_exit(code);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Counters counters;
    std::istringstream in{text};
    std::string name;
    double value = 0;
    while (in >> name >> value) counters[name] = value;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) counters["child_failed"] = 1;
    return counters;
}

// Puts what a child reported on the benchmark, or marks the case failed.
inline bool report(benchmark::State& state, const Counters& counters, const char* manualTimeKey = nullptr) {
    if (counters.contains("child_failed")) {
        state.SkipWithError("the measuring process failed (see above)");
        return false;
    }
    for (const auto& [name, value] : counters) {
        if (manualTimeKey != nullptr && name == manualTimeKey) continue;
        state.counters[name] = value;
    }
    if (manualTimeKey != nullptr) {
        auto it = counters.find(manualTimeKey);
        state.SetIterationTime(it != counters.end() ? it->second : 0);
    }
    return true;
}

// A figure with the goal it is held to: on the case as `name`, `name_goal` and `name_met` (1 when
// met), and, under `what` (the case), in the list of targets printed once all cases have run, so
// a run ends by saying which goals this machine meets now.
inline void target(benchmark::State& state, const std::string& what, const std::string& name, double figure,
                   double goal, const char* unit, bool atMost = true) {
    struct Line {
        std::string key;
        std::string text;
        bool met;
    };
    // The library may run a case a few times to find its number of iterations: the last run counts.
    static std::vector<Line> lines;
    static const bool printed = [] {
        std::atexit([] {
            if (lines.empty()) return;
            std::size_t met = 0;
            std::fprintf(stderr, "\nTargets:\n");
            for (const Line& l : lines) {
                std::fprintf(stderr, "  %-8s %s\n", l.met ? "met" : "NOT MET", l.text.c_str());
                met += l.met ? 1 : 0;
            }
            std::fprintf(stderr, "%zu of %zu met\n", met, lines.size());
        });
        return true;
    }();
    (void)printed;
    const bool met = atMost ? figure <= goal : figure >= goal;
    state.counters[name] = figure;
    state.counters[name + "_goal"] = goal;
    state.counters[name + "_met"] = met ? 1 : 0;
    char text[256];
    std::snprintf(text, sizeof text, "%s %s: %.3g %s, goal %s %.3g %s", what.c_str(), name.c_str(), figure,
                  unit, atMost ? "<=" : ">=", goal, unit);
    const std::string key = what + " " + name;
    auto same = std::find_if(lines.begin(), lines.end(), [&](const Line& l) { return l.key == key; });
    if (same != lines.end()) {
        *same = {key, text, met};
    } else {
        lines.push_back({key, text, met});
    }
}

// A system with nothing around it: no dialogs, no links, a log that goes nowhere.
class QuietSystem final : public engine::System {
public:
    [[nodiscard]] std::string platformName() const override { return "bench"; }
    [[nodiscard]] std::string platformVersion() const override { return "1"; }
    [[nodiscard]] std::string model() const override { return "bench"; }
    [[nodiscard]] std::string interfaceLanguage() const override { return "en"; }
    [[nodiscard]] std::string locale() const override { return "en-US"; }
    void alert(const std::string&, const std::string&, const std::vector<std::string>&,
               std::function<void(int)> done) override {
        if (done) done(0);
    }
    void openTextField(engine::Box, std::function<void(const std::string&)>) override {}
    void closeTextField() override {}
    [[nodiscard]] std::string textFieldText() const override { return {}; }
    bool openUrl(const std::string&) override { return false; }
    bool share(const std::string&) override { return false; }
    void setFullScreen(bool) override {}
    [[nodiscard]] bool isFullScreen() const override { return false; }
    void log(const std::string&) override {}
    void quit() override {}
};

// Whether SDL can open a window here (a display, or Xvfb); says why not otherwise. Tried in a
// child, so this process's SDL stays untouched.
inline bool windowsAvailable(std::string& why) {
    static int known = -1;
    static std::string reason;
    if (known < 0) {
        Counters c = inChild([] {
            Counters out;
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return out;
            // The dummy and offscreen drivers make no window anyone could see.
            std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
            SDL_Window* w = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
            if (w != nullptr && driver != "dummy" && driver != "offscreen") {
                out["ok"] = 1;
            }
            if (w != nullptr) SDL_DestroyWindow(w);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return out;
        });
        known = c.contains("ok") ? 1 : 0;
        reason = "no window can be opened here (no DISPLAY?): run under `xvfb-run -a`";
    }
    why = reason;
    return known == 1;
}

// For the cases that need a window: true when one can be opened, or else the case is skipped
// with the reason.
inline bool windowsOrSkip(benchmark::State& state) {
    std::string why;
    if (windowsAvailable(why)) return true;
    state.SkipWithError(why.c_str());
    return false;
}

}  // namespace velmorra::bench
