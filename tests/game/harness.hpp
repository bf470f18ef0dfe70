#pragma once
// A whole game in memory: the real Game over the engine on fakes, on a clock that moves only when
// a test says so. Scenes that are not built yet are stood in for by probe scenes registered under
// their real names; a probe writes down what happened to it and counts the taps on its hit area.
// The documents survive `restart()`, which drops everything else as a killed process would.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../engine/fakes.hpp"
#include "engine/engine.hpp"
#include "engine/mailbox.hpp"
#include "engine/manual_clock.hpp"
#include "engine/recording_audio.hpp"
#include "engine/seeded_random.hpp"
#include "fakes.hpp"
#include "game/app/game.hpp"
#include "game/kit/scene.hpp"
#include "game/tables/languages.hpp"

namespace velmorra::game::testing {

using engine::Millis;

// Pictures all have one size, so that scenes lay out; the paths asked for are kept.
class AnyImageSource final : public engine::ImageSource {
public:
    std::optional<engine::Size> imageSize(const std::string& path, engine::BaseDir) override {
        asked.push_back(path);
        if (undecodable.contains(path)) return std::nullopt;
        if (auto it = sizes.find(path); it != sizes.end()) return it->second;
        return engine::Size{200, 100};
    }
    std::vector<std::string> asked;
    // Pictures that do not decode, and pictures of a size of their own.
    std::set<std::string> undecodable;
    std::map<std::string, engine::Size> sizes;
};

// The network as a test scripts it. A get whose URL contains a key of `answers` gets that answer;
// any other fails as offline. Downloads wait until the test finishes them. Every answer comes
// later, through the mailbox, as a real one would.
class ScriptedNetwork final : public engine::Network {
public:
    struct Download {
        std::string url;
        std::string fileName;
        Callback done;
    };

    ScriptedNetwork(engine::Mailbox& mailbox, FakeFiles& files, std::map<std::string, engine::HttpAnswer> answers)
        : mailbox_{mailbox}, files_{files}, answers_{std::move(answers)} {}

    void get(const std::string& url, Callback done) override {
        gets.push_back(url);
        engine::HttpAnswer answer;
        answer.error = "offline";
        for (const auto& [part, scripted] : answers_) {
            if (url.find(part) != std::string::npos) answer = scripted;
        }
        mailbox_.post([done = std::move(done), answer] {
            if (done) done(answer);
        });
    }
    void download(const std::string& url, const std::string& fileName, Callback done) override {
        downloads.push_back({url, fileName, std::move(done)});
    }

    // Ends the oldest download still running: the file arrives (or not), then the game hears it.
    bool finishDownload(bool ok) {
        auto it = std::find_if(downloads.begin(), downloads.end(), [](const Download& d) { return d.done != nullptr; });
        if (it == downloads.end()) return false;
        if (ok) files_.put(it->fileName, "PNG");
        engine::HttpAnswer answer;
        answer.ok = ok;
        answer.status = ok ? 200 : 404;
        if (!ok) answer.error = "not found";
        mailbox_.post([done = std::exchange(it->done, nullptr), answer] { done(answer); });
        return true;
    }

    std::vector<std::string> gets;
    std::vector<Download> downloads;

private:
    engine::Mailbox& mailbox_;
    FakeFiles& files_;
    std::map<std::string, engine::HttpAnswer> answers_;
};

// What probe scenes saw, across every scene and visit.
struct Probe {
    struct Seen {
        std::string what;    // "create", "show will", "show did", "hide will"
        std::string scene;
        engine::Params params;
        Millis at = 0;
    };
    std::vector<Seen> seen;
    std::map<std::string, int> taps;   // by scene name

    // When the last such event of that scene happened; nothing if it never did.
    [[nodiscard]] std::optional<Millis> last(const std::string& what, const std::string& scene) const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->what == what && it->scene == scene) return it->at;
        return std::nullopt;
    }
    // The parameters of the last such event of that scene; empty if it never happened.
    [[nodiscard]] engine::Params params(const std::string& what, const std::string& scene) const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->what == what && it->scene == scene) return it->params;
        return {};
    }
    [[nodiscard]] int count(const std::string& what, const std::string& scene) const {
        return static_cast<int>(std::count_if(seen.begin(), seen.end(),
                                              [&](const Seen& s) { return s.what == what && s.scene == scene; }));
    }
};

// A scene with one hit area in the middle of the stage ("middle", 400 by 400) that counts taps.
class ProbeScene final : public GameScene {
public:
    ProbeScene(Game& g, SceneInfo info, Probe& probe, std::function<void(ProbeScene&)> onTapped)
        : GameScene{g, std::move(info)}, probe_{probe}, onTapped_{std::move(onTapped)} {}

    std::shared_ptr<engine::RectShape> middle;
    // What a test may start under this visit, as the scene's own code would.
    using GameScene::after;
    using GameScene::loopSound;

private:
    void note(const char* what, const engine::Params& params) {
        probe_.seen.push_back({what, sceneName(), params, game.engine.now()});
    }
    void onCreate(const engine::Params& params) override {
        note("create", params);
        middle = display.hitArea(view(), engine::Stage::centerX(), engine::Stage::centerY(), 400, 400, "middle");
        onTap(middle, [this] {
            ++probe_.taps[sceneName()];
            if (onTapped_) onTapped_(*this);
        });
    }
    void onShowWill(const engine::Params& params) override { note("show will", params); }
    void onShowDid(const engine::Params& params) override { note("show did", params); }
    void onHideWill() override { note("hide will", {}); }

    Probe& probe_;
    std::function<void(ProbeScene&)> onTapped_;
};

struct HarnessOptions {
    BuildConfig config{};
    double windowWidth = 1024;
    double windowHeight = 768;
    // Game time between two passes of the loop. Tests of exact moments use 1 so that every
    // completion happens on its own millisecond, with no frame rounding it up.
    Millis frame = 16;
    bool start = true;
    // Answers of the network, by a part of the URL.
    std::map<std::string, engine::HttpAnswer> answers;
    // Other files than the harness's own in memory (real ones on a disk, say); they must outlive it.
    engine::Files* files = nullptr;
    // A real network, made for each run over that run's mailbox, and real pictures.
    std::function<std::unique_ptr<engine::Network>(engine::Mailbox&)> makeNetwork;
    engine::ImageSource* images = nullptr;
};

// The eighteen language files of the repository, read once.
inline const std::map<std::string, std::string>& repositoryTexts() {
    static const std::map<std::string, std::string> texts = [] {
        std::map<std::string, std::string> out;
        for (auto language : kLanguageKeys) {
            const std::string name = Languages::fileFor(language);
            std::ifstream in{std::filesystem::path{VELMORRA_SOURCE_DIR} / "assets" / name, std::ios::binary};
            if (!in) continue;
            std::ostringstream bytes;
            bytes << in.rdbuf();
            out[name] = bytes.str();
        }
        return out;
    }();
    return texts;
}

class Harness {
public:
    explicit Harness(HarnessOptions options = {}) : options_{std::move(options)} {
        for (const auto& [name, bytes] : repositoryTexts()) files.put(name, bytes, engine::BaseDir::Resource);
        boot();
    }
    ~Harness() { run_.reset(); }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // The documents and the resources: they outlive every run.
    FakeFiles files;
    Probe probe;

    // ---- scenes that stand in for those not built yet; kept for every later run too ----
    // A place: records itself as the scene to resume, with music type "main", and shows the HUD.
    void addPlace(const std::string& name, std::function<void(ProbeScene&)> onTapped = {}) {
        addProbe(name, {.musicType = "main"}, std::move(onTapped));
    }
    // A screen or overlay: records nothing and leaves the HUD as it is.
    void addScreen(const std::string& name, std::function<void(ProbeScene&)> onTapped = {}) {
        addProbe(name, {.storesCurrentScene = false, .showsHud = false}, std::move(onTapped));
    }
    void addProbe(const std::string& name, SceneInfo info, std::function<void(ProbeScene&)> onTapped = {}) {
        probes_.push_back({name, std::move(info), std::move(onTapped)});
        registerProbe(probes_.back());
    }

    // ---- the run ----
    void start() { game().start(); }
    // The process dies (no exit event, nothing written beyond what was committed) and a new one
    // starts on the same documents; it is started unless the options say otherwise.
    void restart() {
        run_.reset();
        boot();
    }
    // Lets game time pass, a frame at a time, landing exactly on `ms` from now.
    void step(Millis ms) {
        while (ms > 0) {
            Millis by = std::min(ms, options_.frame);
            clock().advance(by);
            engine().update();
            ms -= by;
        }
    }
    // Moves on to that moment of the run.
    void stepTo(Millis t) { step(t - now()); }
    [[nodiscard]] Millis now() const { return run_->clock.now(); }

    // A change of scene with no effect, as the driver's `goto` does.
    void goTo(const std::string& name) {
        engine().scenes.gotoScene(name);
        settle();
    }
    // A press and a release at a stage point; answers whether the press was handled.
    bool tap(double x, double y) {
        bool handled = false;
        engine().guarded([&] { handled = engine().stage.touch(engine::TouchEvent::Phase::Began, 0, {x, y}, now()); });
        settle();
        engine().guarded([&] { engine().stage.touch(engine::TouchEvent::Phase::Ended, 0, {x, y}, now()); });
        settle();
        return handled;
    }
    bool tapMiddle() { return tap(engine::Stage::centerX(), engine::Stage::centerY()); }
    // One phase of a touch at a stage point, for drags; answers whether it was handled.
    bool touch(engine::TouchEvent::Phase phase, double x, double y) {
        bool handled = false;
        engine().guarded([&] { handled = engine().stage.touch(phase, 0, {x, y}, now()); });
        settle();
        return handled;
    }
    // Two fingers coming down at the same moment, before the loop runs again.
    void pressTogether(engine::Vec2 first, engine::Vec2 second) {
        engine().guarded([&] {
            engine().stage.touch(engine::TouchEvent::Phase::Began, 0, first, now());
            engine().stage.touch(engine::TouchEvent::Phase::Began, 1, second, now());
        });
        settle();
    }
    void event(const std::string& name) {
        engine().guarded([&] { engine().stage.dispatch({name, ""}); });
        settle();
    }
    // A key pressed and let go, as the driver's `key`; answers whether its press was taken.
    bool key(const std::string& name) {
        bool handled = false;
        engine().guarded([&] { handled = engine().stage.key({name, engine::KeyEvent::Phase::Down}); });
        settle();
        engine().guarded([&] { engine().stage.key({name, engine::KeyEvent::Phase::Up}); });
        settle();
        return handled;
    }
    // One pass of the loop with no time passing, as after any input.
    void settle() {
        engine().touched();
        engine().update();
    }

    [[nodiscard]] std::string scene() { return engine().scenes.currentName(); }
    // The shown scene's pictures of that asset path, in the order they were built.
    [[nodiscard]] std::vector<engine::Image*> pictures(const std::string& path) {
        std::vector<engine::Image*> out;
        std::function<void(engine::Group&)> walk = [&](engine::Group& g) {
            for (const auto& child : g.children()) {
                if (auto* image = dynamic_cast<engine::Image*>(child.get()); image && image->path == path)
                    out.push_back(image);
                if (auto* group = dynamic_cast<engine::Group*>(child.get())) walk(*group);
            }
        };
        walk(engine().scenes.current()->view());
        return out;
    }
    // The first node of the shown scene that bears that name, groups looked into; none if there is none.
    [[nodiscard]] engine::Node* named(const std::string& name) {
        std::function<engine::Node*(engine::Group&)> walk = [&](engine::Group& g) -> engine::Node* {
            for (const auto& child : g.children()) {
                if (child->name == name) return child.get();
                if (auto* group = dynamic_cast<engine::Group*>(child.get()))
                    if (auto* found = walk(*group)) return found;
            }
            return nullptr;
        };
        return walk(engine().scenes.current()->view());
    }
    // A tap in the middle of the named node (an area, a picture); answers whether anything took it.
    // The test fails with an exception when the scene has no such node.
    bool tapNamed(const std::string& name) {
        engine::Node* node = named(name);
        if (!node) throw std::runtime_error("no area " + name);
        auto at = node->stageBounds().centre();
        return tap(at.x, at.y);
    }
    // The first of them; the test fails with an exception when the scene shows none.
    engine::Image& picture(const std::string& path) {
        auto found = pictures(path);
        if (found.empty()) throw std::runtime_error("no picture " + path);
        return *found.front();
    }
    // Arrives with no effect, lets the heads-up display fade in and forgets the sounds played so far.
    void visit(const std::string& name) {
        goTo(name);
        step(1000);
        core().takeSoundsPlayed();
    }
    // Puts the item in the satchel and selects it; false for a name that is no item.
    bool hold(const std::string& item) {
        if (!game().giveItem(item)) return false;
        game().inventory.currentSelectedItem = item;
        return true;
    }
    // Whether that effect played since the last look; the look forgets every one of them.
    bool played(const std::string& sound) {
        auto sounds = core().takeSoundsPlayed();
        return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
    }
    [[nodiscard]] std::string overlay() { return engine().scenes.overlayName(); }
    [[nodiscard]] int writesOf(const std::string& file) const { return files.writesOf(file); }
    [[nodiscard]] int settingsWrites() const { return files.writesOf("table_settings.json"); }

    [[nodiscard]] engine::ManualClock& clock() const { return run_->clock; }
    [[nodiscard]] engine::Engine& engine() const { return run_->engine; }
    [[nodiscard]] Game& game() const { return *run_->game; }
    [[nodiscard]] Core& core() const { return run_->game->core; }
    [[nodiscard]] Settings& settings() const { return run_->game->settings(); }
    [[nodiscard]] engine::RecordingAudio& audio() const { return run_->audio; }
    [[nodiscard]] velmorra::test::FakeSystem& system() const { return run_->system; }
    [[nodiscard]] ScriptedNetwork& network() const { return run_->network; }
    [[nodiscard]] AnyImageSource& images() const { return run_->images; }
    [[nodiscard]] const HarnessOptions& options() const { return options_; }

private:
    struct Registered {
        std::string name;
        SceneInfo info;
        std::function<void(ProbeScene&)> onTapped;
    };
    // Declared in the order they are needed; destroyed the other way round, the game first.
    struct Run {
        Run(FakeFiles& files, const HarnessOptions& options)
            : network{mailbox, files, options.answers},
              ownNetwork{options.makeNetwork ? options.makeNetwork(mailbox) : nullptr},
              engine{engine::Ports{clock, random, text, options.images ? *options.images : images,
                                   options.files ? *options.files : files, ownNetwork ? *ownNetwork : network,
                                   system, audio, mailbox}} {
            engine.stage.fitWindow(options.windowWidth, options.windowHeight);
            game = std::make_unique<Game>(engine, options.config);
        }
        engine::ManualClock clock{0};
        engine::SeededRandom random{1};
        velmorra::test::FakeTextMeasurer text;
        AnyImageSource images;
        engine::Mailbox mailbox;
        ScriptedNetwork network;
        std::unique_ptr<engine::Network> ownNetwork;
        velmorra::test::FakeSystem system;
        engine::RecordingAudio audio;
        engine::Engine engine;
        std::unique_ptr<Game> game;
    };

    void boot() {
        run_ = std::make_unique<Run>(files, options_);
        for (const auto& p : probes_) registerProbe(p);
        if (options_.start) {
            start();
            settle();
        }
    }
    void registerProbe(const Registered& p) {
        if (!run_) return;
        Game* g = run_->game.get();
        Probe* seen = &probe;
        engine().scenes.add(p.name, [g, seen, info = p.info, onTapped = p.onTapped] {
            return std::make_unique<ProbeScene>(*g, info, *seen, onTapped);
        });
    }

    HarnessOptions options_;
    std::vector<Registered> probes_;
    std::unique_ptr<Run> run_;
};

}  // namespace velmorra::game::testing
