#include "driver.hpp"
#include "fit.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <filesystem>
#include <iostream>
#include <istream>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "driver_system.hpp"
#include "engine/engine.hpp"
#include "engine/json_safe.hpp"
#include "engine/manual_clock.hpp"
#include "engine/offline_network.hpp"
#include "engine/recording_audio.hpp"
#include "engine/seeded_random.hpp"
#include "game/app/game.hpp"
#include "game/kit/kinds.hpp"
#include "game/kit/scene.hpp"
#include "game/tables/all_items.hpp"
#include "game/tables/names.hpp"
#include "platform/files_posix.hpp"
#include "platform/image_cache.hpp"
#include "platform/network_curl.hpp"
#include "platform/render_sdl.hpp"
#include "platform/text_pango.hpp"
#include "platform/window.hpp"

namespace velmorra::drive {

namespace fs = std::filesystem;
using engine::Millis;
using nlohmann::json;

namespace {
constexpr Millis kFrame = 16;
// Long enough for the satchel bar to rise into view, and for a new page's thumbnails to fade in.
constexpr Millis kSatchelOpening = 300;
constexpr Millis kPageTurning = 250;

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in{line};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The rest of a line after its first `n` words, as typed.
std::string restAfter(const std::string& line, std::size_t n) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return "";
    }
    pos = line.find_first_not_of(" \t", pos);
    return pos == std::string::npos ? "" : line.substr(pos);
}

bool number(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Every object that can take a touch now, back to front, hit areas at alpha 0 included.
void forEachTouchable(const engine::Node& node, const std::function<void(const engine::Node&)>& fn) {
    if (!node.isVisible || !node.takesTouches || (node.alpha <= 0 && !node.isHitTestable)) return;
    fn(node);
    if (node.kind() == engine::NodeKind::Group) {
        auto children = static_cast<const engine::Group&>(node).children();
        for (const auto& c : children) forEachTouchable(*c, fn);
    }
}

double rotationOnStage(const engine::Node& node) {
    double r = 0;
    for (const engine::Node* n = &node; n != nullptr; n = n->parent()) r += n->rotation;
    return std::fmod(r, 360.0);
}

json box(const engine::Box& b) {
    auto round = [](double v) { return std::round(v * 100) / 100; };
    return {{"x", round(b.centre().x)}, {"y", round(b.centre().y)}, {"width", round(b.width)}, {"height", round(b.height)}};
}

// An area's box, and where it is not a plain box (a circle, a turned box, a polygon) the outline
// of what takes its touches, so that a stand-in picture draws it where a finger finds it.
json areaBox(const engine::Node& n) {
    const auto b = n.stageBounds();
    json entry = box(b);
    const auto outline = n.hitOutline();
    auto onCorner = [&](engine::Vec2 p) {
        return (std::abs(p.x - b.left) < 1e-6 || std::abs(p.x - b.right()) < 1e-6) &&
               (std::abs(p.y - b.top) < 1e-6 || std::abs(p.y - b.bottom()) < 1e-6);
    };
    if (n.hit.kind == engine::HitShape::Kind::Bounds && std::all_of(outline.begin(), outline.end(), onCorner))
        return entry;
    auto round = [](double v) { return std::round(v * 10) / 10; };
    json points = json::array();
    for (auto p : outline) points.push_back({round(p.x), round(p.y)});
    entry["outline"] = points;
    return entry;
}
}  // namespace

bool isLocalNoticeServer(const std::string& address) {
    constexpr std::string_view kLocal = "http://127.0.0.1:";
    if (!address.starts_with(kLocal)) return false;
    const std::string port = address.substr(kLocal.size());
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int number = std::stoi(port);
    return number > 0 && number <= 65535;
}

struct Driver::Session {
    explicit Session(const DriverOptions& options, const std::string& documents)
        : clock{},
          random{options.seed},
          files{{.dirs = {.documents = documents,
                          .caches = documents + "/.caches",
                          .temporary = documents + "/.temporary",
                          .resource = options.assets},
                 .log = log()}},
          images{{options.assets, documents, documents + "/.temporary"}, platform::ImageCache::kDefaultBudget, log()},
          audio{[this, assets = options.assets](const std::string& path, bool) -> std::optional<Millis> {
              if (!fs::exists(fs::path{assets} / path)) {
                  missingSounds.push_back(path);
                  return std::nullopt;
              }
              return 500;
          }},
          network{mailbox},
          online{options.noticeServer.empty() ? nullptr
                                              : std::make_unique<platform::CurlNetwork>(
                                                    mailbox, files, platform::NetworkSettings{.proxy = ""})},
          system{mailbox, options.locale, options.share},
          canvas{std::make_unique<platform::Canvas>(options.width, options.height)},
          renderer{std::make_unique<platform::SdlRenderer>(canvas->renderer(), images, text)},
          engine{{clock, random, text, images, files, online ? static_cast<engine::Network&>(*online) : network,
                  system, audio, mailbox, renderer.get()}} {
        engine.stage.fitWindow(options.width, options.height);
        game::BuildConfig config;
        config.publishForAppStore = options.store;
        config.publishOnDesktop = options.desktop;
        config.appSkipIntro = options.skipIntro;
        if (online) config.noticeServer = options.noticeServer;
        game = std::make_unique<game::Game>(engine, config);
        game->start();
        // Errors the game caught and went on from are faults all the same: `check` reports them.
        engine.onError = [this, handler = std::move(engine.onError)](const std::string& message,
                                                                     const std::string& where) {
            errors.push_back("(" + where + ") " + message);
            return handler ? handler(message, where) : false;
        };
        engine.update();
    }
    ~Session() {
        game.reset();
        engine.scenes.collect();
    }

    static std::function<void(const std::string&)> log() {
        return [](const std::string& line) { std::cerr << line << '\n'; };
    }

    engine::ManualClock clock;
    engine::SeededRandom random;
    engine::Mailbox mailbox;
    platform::PosixFiles files;
    platform::PangoText text;
    platform::ImageCache images;
    std::vector<std::string> missingSounds;
    engine::RecordingAudio audio;
    engine::OfflineNetwork network;
    std::unique_ptr<platform::CurlNetwork> online;
    DriverSystem system;
    std::unique_ptr<platform::Canvas> canvas;
    std::unique_ptr<platform::SdlRenderer> renderer;
    engine::Engine engine;
    std::unique_ptr<game::Game> game;
    std::vector<std::string> sounds;   // played since the last state
    std::vector<std::string> urls;
    std::vector<std::string> missing;
    // Everything asked for and not found since the script began, restarts included, each once.
    std::vector<std::string> missingSinceStart;
    engine::Vec2 pointer{engine::Stage::centerX(), engine::Stage::centerY()};
    std::vector<std::string> errors;   // caught by the engine since the last `check`

    // Lets time pass, a frame at a time, as the real loop would.
    void wait(Millis ms) {
        while (ms > 0) {
            Millis step = std::min(ms, kFrame);
            // A real server answers in real time.
            if (online) std::this_thread::sleep_for(std::chrono::milliseconds{step});
            clock.advance(step);
            engine.update();
            ms -= step;
            if (system.quitting()) return;
        }
    }
    void settle() {
        engine.touched();
        engine.update();
    }
    void touch(engine::TouchEvent::Phase phase, engine::Vec2 at) {
        pointer = at;
        engine.guarded([&] { engine.stage.touch(phase, 0, at, engine.now()); });
        settle();
    }
    void key(const std::string& name) {
        if (name == "enter" && system.submitField()) {
            settle();
            return;
        }
        engine.guarded([&] { engine.stage.key({name, engine::KeyEvent::Phase::Down}); });
        settle();
        engine.guarded([&] { engine.stage.key({name, engine::KeyEvent::Phase::Up}); });
        settle();
    }
    // What happened since the last look: gathered here so no later call loses it.
    void gather() {
        for (auto& s : game->core.takeSoundsPlayed()) sounds.push_back(std::move(s));
        for (auto& u : system.takeUrls()) urls.push_back(std::move(u));
        auto noteMissing = [this](std::string m) {
            if (std::find(missingSinceStart.begin(), missingSinceStart.end(), m) == missingSinceStart.end())
                missingSinceStart.push_back(m);
            missing.push_back(std::move(m));
        };
        for (const auto& m : images.missing()) noteMissing(m);
        images.clearMissing();
        for (auto& m : missingSounds) noteMissing(std::move(m));
        missingSounds.clear();
        for (auto& m : game->takeMissingTexts()) noteMissing(std::move(m));
    }

    bool visible(const engine::Node& node) {
        return node.effectiveAlpha() > 0 && engine.stage.isOnScreen(node.stageBounds());
    }
    template <typename Fn>
    void forVisible(Fn fn) {
        engine::forEachVisible(engine.stage.root(), [&](const engine::Node& n) {
            if (visible(n)) fn(n);
        });
    }
    // The front-most visible text made from a language key, as written or dressed.
    const engine::Text* textOf(const std::string& key) {
        const std::string& plain = game->texts.getLangText(key);
        const engine::Text* found = nullptr;
        forVisible([&](const engine::Node& n) {
            if (n.kind() != engine::NodeKind::Text) return;
            const auto& t = static_cast<const engine::Text&>(n);
            bool match = t.key == key;
            if (!plain.empty()) {
                match = match || t.text() == plain || t.text() == "(" + plain + ")" ||
                        t.text() == platform::toUpper(plain, game->settings().language == "turkish" ? "tr" : "");
            }
            if (match) found = &t;
        });
        return found;
    }
    const engine::Node* areaNamed(const std::string& name) {
        const engine::Node* found = nullptr;
        forEachTouchable(engine.stage.root(), [&](const engine::Node& n) {
            if (n.name == name && n.hasTouchListeners() && n.canTakeTouches() &&
                engine.stage.isOnScreen(n.stageBounds()))
                found = &n;
        });
        return found;
    }
    // Where a player taps a thing: the middle of the part of it the window shows and nothing lies
    // over, since a wide window may cut off the lower half of a way out while its upper half stays
    // in view, and a turned area's corner may lie under its neighbour. None when no tap reaches it.
    std::optional<engine::Vec2> reachPoint(const engine::Node& n) {
        const auto b = n.stageBounds();
        auto& st = engine.stage;
        const double left = std::max(b.left, st.screenLeft()), right = std::min(b.right(), st.screenRight());
        const double top = std::max(b.top, st.screenTop()), bottom = std::min(b.bottom(), st.screenBottom());
        if (left > right || top > bottom) return std::nullopt;
        const engine::Vec2 middle{(left + right) / 2, (top + bottom) / 2};
        auto takes = [&](engine::Vec2 at) {
            auto hit = st.objectsAt(at);
            return !hit.empty() && hit.front().get() == &n;
        };
        const engine::Vec2 centre = n.touchPoint();
        if (centre.x >= left && centre.x <= right && centre.y >= top && centre.y <= bottom && takes(centre))
            return centre;
        if (takes(middle)) return middle;
        constexpr int kSteps = 16;
        std::optional<engine::Vec2> best;
        double bestDistance = 0;
        for (int i = 0; i <= kSteps; ++i) {
            for (int j = 0; j <= kSteps; ++j) {
                const engine::Vec2 at{left + (right - left) * i / kSteps, top + (bottom - top) * j / kSteps};
                const double d = std::hypot(at.x - middle.x, at.y - middle.y);
                if ((!best || d < bestDistance) && takes(at)) {
                    best = at;
                    bestDistance = d;
                }
            }
        }
        return best;
    }
    engine::Vec2 tapPoint(const engine::Node& n) { return reachPoint(n).value_or(n.touchPoint()); }

    // Opens the satchel, turns its pages and taps the item, as a player would: each step is a
    // real touch at the middle of the part of the heads-up display that does it.
    bool select(const std::string& item, std::string& error) {
        auto& inventory = game->inventory;
        const auto& names = game->state.items.names;
        auto held = std::find(names.begin(), names.end(), item);
        if (held == names.end()) {
            std::string list;
            for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
            error = "\"" + item + "\" is not in the satchel, which holds [" + list + "]";
            return false;
        }
        if (inventory.currentSelectedItem == item) return true;
        auto tapArea = [&](const std::string& name) {
            const engine::Node* part = areaNamed(name);
            if (part == nullptr) {
                error = "cannot select \"" + item + "\": no visible area \"" + name + "\"" +
                        (game->hud.visible() ? "" : " (the heads-up display is hidden)");
                return false;
            }
            auto at = tapPoint(*part);
            touch(engine::TouchEvent::Phase::Began, at);
            touch(engine::TouchEvent::Phase::Ended, at);
            return true;
        };
        if (!inventory.itemsHolderOpen()) {
            if (!tapArea("satchel")) return false;
            wait(kSatchelOpening);
        }
        const int page = game::Inventory::startOfLastPage(static_cast<std::size_t>(held - names.begin()) + 1);
        for (std::size_t turns = 0; inventory.startItemNumber != page; ++turns) {
            if (turns > names.size()) {
                error = "cannot select \"" + item + "\": its page never came";
                return false;
            }
            if (!tapArea(inventory.startItemNumber < page ? "next items" : "previous items")) return false;
            wait(kPageTurning);
        }
        return tapArea(item);
    }

    json state() {
        gather();
        auto& g = *game;
        json s;
        s["scene"] = engine.scenes.currentName();
        s["overlay"] = engine.scenes.overlayName();
        s["hud"] = g.hud.visible();
        s["selected"] = g.inventory.currentSelectedItem;
        // The language key of what the bar shows, or the text itself when it came finished.
        s["message"] = !g.message.shown() ? std::string{} : !g.message.key().empty() ? g.message.key() : g.message.text();
        s["items"] = engine::parseJson(g.state.items.toJsonText()).value_or(json::array());
        s["slideshow"] = engine::parseJson(g.state.slideshow.toJsonText()).value_or(json::array());
        s["steps"] = engine::parseJson(g.state.steps.toJsonText()).value_or(json::object());
        s["settings"] = engine::parseJson(g.state.settings.toJsonText()).value_or(json::object());
        s["mapScenes"] = engine::parseJson(g.state.mapScenes.toJsonText()).value_or(json::object());
        s["sounds"] = std::exchange(sounds, {});
        s["urls"] = std::exchange(urls, {});
        s["shared"] = system.takeShared();
        s["missing"] = std::exchange(missing, {});
        json texts = json::array(), pictures = json::array(), areas = json::array();
        forVisible([&](const engine::Node& n) {
            if (n.kind() == engine::NodeKind::Text) {
                const auto& t = static_cast<const engine::Text&>(n);
                json entry = box(n.stageBounds());
                entry["text"] = t.text();
                entry["key"] = t.key;
                texts.push_back(entry);
            } else if (n.kind() == engine::NodeKind::Image || n.kind() == engine::NodeKind::Sprite) {
                const std::string& path = n.kind() == engine::NodeKind::Image
                                              ? static_cast<const engine::Image&>(n).path
                                              : static_cast<const engine::Sprite&>(n).path;
                json entry = {{"path", path}};
                entry.update(box(n.stageBounds()));
                entry["rotation"] = std::round(rotationOnStage(n) * 100) / 100;
                entry["alpha"] = std::round(n.effectiveAlpha() * 1000) / 1000;
                pictures.push_back(entry);
            }
        });
        forEachTouchable(engine.stage.root(), [&](const engine::Node& n) {
            if (!n.hasTouchListeners() || !n.canTakeTouches() || n.name.empty()) return;
            if (!engine.stage.isOnScreen(n.stageBounds())) return;
            json entry = {{"name", n.name}};
            entry.update(areaBox(n));
            areas.push_back(entry);
        });
        s["texts"] = texts;
        s["pictures"] = pictures;
        s["areas"] = areas;
        return s;
    }

    // The areas the shown scene itself lets the player touch, or will once it enables them (not the
    // heads-up display's, nor the pictures that draw themselves), and the pictures it lays over its
    // background, in the form the studio draws a background's features from. An area that lies in
    // front of a picture of the scene is that picture's thing: the picture shows it, and it goes
    // with the picture, so the background leaves it out: it is written "on" that picture, which may
    // carry it. Back to front order decides, as on screen.
    json features() {
        json list = json::array();
        auto* scene = engine.scenes.current();
        if (scene == nullptr) return list;
        const auto* kitScene = dynamic_cast<const game::GameScene*>(scene);
        std::vector<engine::Box> shownPictures;
        // Only what is laid over the background counts: the sky and its clouds lie behind it.
        bool overBackground = false;
        std::vector<std::string> shownPaths;
        // The path of the front-most picture the area lies on (empty for a control drawn otherwise),
        // if any.
        // On an interface screen, whatever is drawn over an area is its control's picture.
        const double enough = engine.scenes.currentName().starts_with("ui.") ? 0 : 0.6;
        auto covering = [&](const engine::Box& area) -> std::optional<std::string> {
            for (std::size_t i = shownPictures.size(); i-- > 0;) {
                const auto& p = shownPictures[i];
                const double w = std::min(area.right(), p.right()) - std::max(area.left, p.left);
                const double h = std::min(area.bottom(), p.bottom()) - std::max(area.top, p.top);
                if (w > 0 && h > 0 && w * h > enough * area.width * area.height) return shownPaths[i];
            }
            return std::nullopt;
        };
        // An area the scene has not enabled yet counts; one in a part that takes no touches (a
        // dialog not yet open) does not.
        std::function<void(const engine::Node&, bool)> walk = [&](const engine::Node& n, bool touchable) {
            if (!n.isVisible) return;
            const auto bounds = n.stageBounds();
            // A control the game draws itself (a button's plate, its words) shows its area.
            const bool picture = n.kind() == engine::NodeKind::Image || n.kind() == engine::NodeKind::Sprite;
            if (!picture && n.kind() != engine::NodeKind::Group && n.effectiveAlpha() > 0 && overBackground) {
                shownPictures.push_back(bounds);
                shownPaths.emplace_back();
            }
            if (picture) {
                const std::string& path = n.kind() == engine::NodeKind::Image
                                              ? static_cast<const engine::Image&>(n).path
                                              : static_cast<const engine::Sprite&>(n).path;
                // The backgrounds and the front layers as large as the stage are not laid over it, nor
                // are the leaves and flames every scene shares, which drift and flicker.
                const double stage = 4 * engine::Stage::centerX() * engine::Stage::centerY();
                const bool stageSized = bounds.width * bounds.height >= 0.8 * stage;
                if (path.starts_with("images/scenes")) overBackground = true;
                if (overBackground && !path.starts_with("images/scenes") && !path.starts_with("images/objects_core/") &&
                    !stageSized && engine.stage.isOnScreen(bounds)) {
                    const bool shown = n.effectiveAlpha() > 0;
                    if (shown) {
                        shownPictures.push_back(bounds);
                        shownPaths.push_back(path);
                    }
                    json entry = {{"name", path}, {"kind", "picture"}};
                    entry.update(box(bounds));
                    entry["shown"] = shown;
                    list.push_back(entry);
                }
            }
            if (touchable && n.isHitTestable && n.alpha <= 0 && !n.name.empty() && n.hasTouchListeners() &&
                engine.stage.isOnScreen(bounds)) {
                json entry = {{"name", n.name}};
                entry.update(areaBox(n));
                if (kitScene != nullptr && kitScene->leadsAway(n)) entry["kind"] = "exit";
                // An area enabled later (a spot a panel slides off) is drawn where it will be seen.
                if (n.takesTouches && n.canTakeTouches())
                    if (auto on = covering(bounds); on) {
                        if (on->empty()) return;
                        entry["on"] = *on;
                    }
                // Where a link goes, until it is known whether that is a close-up (see writeFeatures).
                if (kitScene != nullptr && !kitScene->linkTarget(n).empty()) entry["to"] = kitScene->linkTarget(n);
                list.push_back(entry);
            }
            const bool inside = touchable && n.takesTouches && (n.alpha > 0 || n.isHitTestable);
            if (n.kind() == engine::NodeKind::Group)
                for (const auto& c : static_cast<const engine::Group&>(n).children()) walk(*c, inside);
        };
        walk(scene->view(), true);
        return list;
    }
    // The short name of the scene's background: the largest scene picture it shows, without its
    // folder, its "scene_" and its extension, as the studio names the features file.
    std::string backgroundName() {
        std::string best;
        double bestArea = 0;
        auto* scene = engine.scenes.current();
        if (scene == nullptr) return best;
        engine::forEachVisible(scene->view(), [&](const engine::Node& n) {
            if (n.kind() != engine::NodeKind::Image || !visible(n)) return;
            const std::string& path = static_cast<const engine::Image&>(n).path;
            if (!path.starts_with("images/scenes")) return;
            auto b = n.stageBounds();
            if (b.width * b.height <= bestArea) return;
            bestArea = b.width * b.height;
            best = fs::path{path}.stem().string();
        });
        if (best.starts_with("scene_")) best.erase(0, 6);
        return best;
    }

    bool shot(const std::string& file, bool outlineAreas) {
        renderer->setStageTransform(engine.stage.stageToWindow());
        renderer->setOutlineTouchAreas(outlineAreas);
        renderer->drawFrame(engine.stage.root());
        return renderer->screenshot(file);
    }

    void resize(int w, int h) {
        canvas = std::make_unique<platform::Canvas>(w, h);
        // The software renderer cannot change its surface: a new one draws on the new canvas.
        renderer.reset();
        renderer = std::make_unique<platform::SdlRenderer>(canvas->renderer(), images, text);
        engine.ports.renderer = renderer.get();
        engine.stage.fitWindow(w, h);
        engine.guarded([&] { engine.stage.dispatch({"resize", ""}); });
        settle();
    }
};

Driver::Driver(DriverOptions options) : options_{std::move(options)} {
    if (options_.documents.empty()) {
        std::string pattern = (fs::temp_directory_path() / "velmorra-drive-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) != nullptr) tempDocuments_ = buffer.data();
        options_.documents = tempDocuments_;
    }
    startSession();
}

Driver::~Driver() {
    session_.reset();
    if (!tempDocuments_.empty()) {
        std::error_code ec;
        fs::remove_all(tempDocuments_, ec);
    }
}

void Driver::startSession() {
    // What the run that ends missed stays missed: `expect no missing` speaks of the whole script.
    std::vector<std::string> missedBefore;
    if (session_) {
        session_->gather();
        missedBefore = std::move(session_->missingSinceStart);
    }
    session_.reset();
    session_ = std::make_unique<Session>(options_, options_.documents);
    session_->missingSinceStart = std::move(missedBefore);
}

int Driver::writeFeatures(const std::string& dir, std::ostream& out) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        out << "cannot make " << dir << ": " << ec.message() << '\n';
        return 2;
    }
    bool complete = true;
    std::vector<std::string> written;
    std::vector<std::pair<std::string, json>> files;
    // A link to a close-up of the place is a thing seen closer, not a way out.
    std::set<std::string> closeUps;
    for (auto name : game::kSceneNames) {
        const std::string scene{name};
        auto& s = *session_;
        if (!(scene.starts_with("scenes.") || scene.starts_with("ui.")) || !s.engine.scenes.has(scene)) continue;
        s.gather();
        const std::size_t missedBefore = s.missingSinceStart.size();
        s.engine.scenes.gotoScene(scene);
        s.settle();
        // Long enough for a fade in and a first reveal to end.
        s.wait(3000);
        s.gather();
        for (std::size_t i = missedBefore; i < s.missingSinceStart.size(); ++i) {
            out << scene << ": missing " << s.missingSinceStart[i] << '\n';
            complete = false;
        }
        if (options_.checkFit) {
            complete = textsFit(scene, out) && complete;
            // A letter's translation comes a while after the letter.
            s.wait(6000);
            complete = textsFit(scene, out) && complete;
        }
        if (dynamic_cast<const game::CloseUp*>(s.engine.scenes.current()) != nullptr) closeUps.insert(scene);
        const std::string background = s.backgroundName();
        const json features = s.features();
        if (background.empty() || features.empty()) continue;
        // Two scenes on one background (a place and its later state): the first one visited draws it.
        if (std::find(written.begin(), written.end(), background) != written.end()) continue;
        written.push_back(background);
        files.emplace_back(background, features);
    }
    for (auto& [background, given] : files) {
        json features = json::array();
        for (auto entry : given) {
            if (entry.contains("to") && closeUps.count(entry["to"].get<std::string>()) != 0) entry.erase("kind");
            entry.erase("to");
            // A way out stays drawn behind what covers it for now, a closed gate say.
            if (entry.value("kind", std::string{"area"}) == "exit") entry.erase("on");
            features.push_back(entry);
        }
        std::ofstream file{fs::path{dir} / (background + ".json")};
        file << features.dump(1) << '\n';
        if (!file) {
            out << "cannot write " << background << ".json in " << dir << '\n';
            return 2;
        }
    }
    if (options_.checkFit) {
        // The clue view writes out a clue's words in the player's language.
        auto& s = *session_;
        for (auto item : game::kAllItems) {
            if (item.find("clue_") == std::string_view::npos || !s.engine.scenes.has("ui.clues")) continue;
            s.engine.scenes.gotoScene("ui.clues", {.params = {{"clue", std::string{item}}}});
            s.settle();
            s.wait(3000);
            complete = textsFit("ui.clues " + std::string{item}, out) && complete;
        }
        complete = overlaysAndTooltipsFit(out) && complete;
        complete = messagesFit(out) && complete;
        complete = hintsFit(out) && complete;
    }
    out << written.size() << " features files written to " << dir << '\n';
    return complete ? 0 : 1;
}

bool Driver::textsFit(const std::string& where, std::ostream& out) {
    auto& s = *session_;
    bool fit = true;
    for (const auto& o : overflowingTexts(s.engine.stage)) {
        std::string line = where + ": " + s.game->settings().language + " text \"" + o.key + "\" (\"" + o.text +
                           "\") does not fit: " + o.why;
        if (fitReported_.insert(line).second) out << line << '\n';
        fit = false;
    }
    s.forVisible([&](const engine::Node& n) {
        if (n.kind() != engine::NodeKind::Text) return;
        const auto& text = static_cast<const engine::Text&>(n);
        shownOnScreens_.insert(text.key);
        shownOnScreens_.insert(text.text());
    });
    return fit;
}

bool Driver::overlaysAndTooltipsFit(std::ostream& out) {
    // The visit changes scenes with no count, so it meets no overlay and only the tooltips that
    // its order happens to raise: each is opened here, over the first place, as a player meets it.
    auto& s = *session_;
    auto& g = *s.game;
    constexpr const char* kPlace = "scenes.island_main_path";
    if (!s.engine.scenes.has(kPlace)) {
        out << "no " << kPlace << " to open the overlays and tooltips over\n";
        return false;
    }
    // A fast-travel tooltip the visit raised stays until it is tapped, over everything.
    auto putAwayFastTravelTooltip = [&] {
        if (auto& tip = g.hud.fastTravelTooltip; tip.bg && s.visible(*tip.bg)) {
            const engine::Vec2 at = tip.bg->stageBounds().centre();
            s.touch(engine::TouchEvent::Phase::Began, at);
            s.touch(engine::TouchEvent::Phase::Ended, at);
        }
    };
    putAwayFastTravelTooltip();
    bool fit = true;
    // Its callout that points at the path, shown on the first visit only.
    g.settings().tooltipTouchPathShown = false;
    s.engine.scenes.gotoScene(kPlace);
    s.settle();
    s.wait(3000);
    fit = textsFit(std::string{kPlace} + " tooltip", out) && fit;

    for (const char* name : {"overlays.rate_app", "overlays.postcards_introduction"}) {
        const auto overlay = game::Core::sceneNamed(name);
        if (!overlay || !s.engine.scenes.has(name)) {
            out << "no " << name << " to measure\n";
            fit = false;
            continue;
        }
        // As the scene change opens it: the heads-up display hidden under it, back after it.
        g.settings().overlayWasHUDOpen = g.hud.visible();
        g.hud.hide();
        g.core.showOverlay(*overlay);
        s.settle();
        s.wait(1500);
        if (s.engine.scenes.overlayName() != name) {
            out << name << " did not open\n";
            fit = false;
            continue;
        }
        fit = textsFit(name, out) && fit;
        g.core.hideOverlay();
        s.settle();
        s.wait(1000);
        if (g.settings().overlayWasHUDOpen) g.hud.show();
        s.settle();
    }

    // The tooltips over the satchel bar and the map button, each measured once it has settled.
    auto measureTooltip = [&](const char* where, const std::function<void()>& show, const std::function<void()>& hide) {
        show();
        s.settle();
        s.wait(1500);
        fit = textsFit(where, out) && fit;
        hide();
        s.settle();
        s.wait(1000);
    };
    measureTooltip(
        "new-postcard tooltip", [&] { g.postcard.newPostcardEvent(s.engine.scenes.current()->view()); },
        [&] {
            g.postcard.hidePostcardEvent();
            g.inventory.hideItemsHolder();
        });
    measureTooltip(
        "hint cooldown tooltip",
        [&] {
            // The hint button that raises it stands in the open satchel bar.
            g.inventory.showItemsHolder();
            s.settle();
            s.wait(500);
            g.hud.showCooldownTooltip();
        },
        [&] {
            g.hud.hideCooldownTooltip();
            g.inventory.hideItemsHolder();
        });
    // Shown once a place: the flag is given back as the visit left it.
    auto& steps = g.steps();
    const bool shownBefore = steps.islandMainPath2FastTravelClosed;
    measureTooltip(
        "fast-travel tooltip",
        [&] {
            steps.islandMainPath2FastTravelClosed = false;
            g.core.showFastTravelTooltip(&game::Steps::islandMainPath2FastTravelClosed);
        },
        [&] {
            putAwayFastTravelTooltip();
            steps.islandMainPath2FastTravelClosed = shownBefore;
        });
    return fit;
}

bool Driver::hintsFit(std::ostream& out) {
    // Every hint of the language in the hint dialog, with the longest place number after it: its
    // words between the title and the line below them, and the video button's label in the button.
    auto& g = *session_->game;
    const std::string language = g.settings().language;
    const auto* own = g.languages.find(language);
    auto& hud = g.hud;
    if (own == nullptr || !hud.helpDialogText || !hud.helpDialogHeaderText || !hud.helpDialogNeedMoreHelpText ||
        !hud.helpDialogTextBg || !hud.btnHelpDialogWatchVideo) {
        out << "no hint dialog, or no " << language << " texts, to lay the hints out in\n";
        return false;
    }
    hud.helpDialogHeaderText->setText(g.texts.getLangText("titleHint"));
    hud.helpDialogNeedMoreHelpText->setText(g.texts.getLangText("hintsNeedMoreHelp"));
    auto& button = *hud.btnHelpDialogWatchVideo;
    button.setLabel(g.texts.getLangText("hintsWatchVideoForHint"));
    bool fit = true;
    auto report = [&](const std::string& key, const std::string& text, const std::string& why) {
        out << "hint dialog: " << language << " text \"" << key << "\" (\"" << text << "\") does not fit: " << why << '\n';
        fit = false;
    };
    const engine::Box frame = hud.helpDialogTextBg->stageBounds();
    for (const auto* text : {hud.helpDialogHeaderText.get(), hud.helpDialogNeedMoreHelpText.get()})
        if (auto why = overflowOf(*text, &frame); !why.empty()) report(text->key, text->text(), why);
    const engine::Box buttonBox = button.hitArea().stageBounds();
    if (auto why = overflowOf(button.labelText(), &buttonBox); !why.empty())
        report("hintsWatchVideoForHint", button.label(), why);
    const double top = laidOutBox(*hud.helpDialogHeaderText).bottom();
    const engine::Box between{frame.left, top, frame.width, laidOutBox(*hud.helpDialogNeedMoreHelpText).top - top};
    for (const auto& [key, hint] : own->hints) {
        hud.helpDialogText->setText(hint + "12");
        if (auto why = overflowOf(*hud.helpDialogText, &between); !why.empty()) report("hints." + key, hint, why);
    }
    hud.helpDialogText->setText("");
    out << own->hints.size() << " " << language << " hints laid out in the hint dialog\n";
    return fit;
}

bool Driver::messagesFit(std::ostream& out) {
    // Which texts the bar shows is the scenes' to say; a text whose English words the bar holds,
    // and which no screen of the visit showed, may be one of them: its translation must fit too.
    auto& g = *session_->game;
    const std::string language = g.settings().language;
    const auto* english = g.languages.find(game::kEnglish);
    const auto* own = g.languages.find(language);
    engine::Group* bar = g.message.bar();
    if (english == nullptr || own == nullptr || bar == nullptr) {
        out << "no message bar, or no " << language << " texts, to lay the messages out in\n";
        return false;
    }
    const engine::Text* words = nullptr;
    const engine::Node* band = nullptr;
    for (const auto& child : bar->children()) {
        if (child->kind() == engine::NodeKind::Text && words == nullptr) words = static_cast<const engine::Text*>(child.get());
        if (child->kind() == engine::NodeKind::Rect && band == nullptr) band = child.get();
    }
    if (words == nullptr || band == nullptr) {
        out << "the message bar has no band and words to measure\n";
        return false;
    }
    bool fit = true;
    for (const auto& [key, englishText] : english->texts) {
        auto translated = own->texts.find(key);
        if (translated == own->texts.end() || englishText.empty() || shownOnScreens_.contains(key) ||
            shownOnScreens_.contains(translated->second))
            continue;
        const engine::Box room = band->stageBounds();
        g.message.show(englishText);
        if (!overflowOf(*words, &room).empty()) continue;
        g.message.show(translated->second);
        if (auto why = overflowOf(*words, &room); !why.empty()) {
            out << "message bar: " << language << " text \"" << key << "\" (\"" << translated->second
                << "\") does not fit: " << why << '\n';
            fit = false;
        }
    }
    g.message.hide();
    session_->settle();
    return fit;
}

int Driver::run(std::istream& script, std::ostream& out) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos && line.find_first_not_of(" \t") == hash) continue;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string error;
        if (!command(line, out, error)) {
            std::fprintf(stderr, "line %d: %s\n", number, error.c_str());
            return 1;
        }
        if (session_->system.quitting()) {
            if (!options_.restartOnQuit) return 0;
            startSession();
        }
    }
    return 0;
}

bool Driver::command(const std::string& line, std::ostream& out, std::string& error) {
    auto w = words(line);
    auto& s = *session_;
    const std::string& verb = w[0];
    auto need = [&](std::size_t n, const char* form) {
        if (w.size() == n) return true;
        error = std::string{"expected \""} + form + "\", found \"" + line + "\"";
        return false;
    };
    auto point = [&](std::size_t i, engine::Vec2& at) {
        if (number(w[i], at.x) && number(w[i + 1], at.y)) return true;
        error = "expected coordinates, found \"" + w[i] + " " + w[i + 1] + "\"";
        return false;
    };
    using Phase = engine::TouchEvent::Phase;

    if (verb == "tap" && w.size() >= 3 && (w[1] == "text" || w[1] == "area" || w[1] == "reach")) {
        std::string key = restAfter(line, 2);
        const engine::Node* target = w[1] == "text" ? static_cast<const engine::Node*>(s.textOf(key)) : s.areaNamed(key);
        if (target == nullptr) {
            error = "no visible " + std::string{w[1] == "text" ? "text" : "area"} + " \"" + key + "\"";
            return false;
        }
        // `tap area` keeps to the centre, as scripts written for it expect (or, for a shape that
        // leaves its centre open, the point of it nearest there); `tap reach` taps where a player's
        // finger would, which in a wide window may be off the centre.
        const engine::Vec2 at = w[1] == "reach" ? s.tapPoint(*target) : target->touchPoint();
        s.touch(Phase::Began, at);
        s.touch(Phase::Ended, at);
        return true;
    }
    if (verb == "tap" || verb == "press" || verb == "move" || verb == "release") {
        engine::Vec2 at;
        if (!need(3, "tap X Y") || !point(1, at)) return false;
        if (verb == "tap" || verb == "press") s.touch(Phase::Began, at);
        if (verb == "move") s.touch(Phase::Moved, at);
        if (verb == "tap" || verb == "release") s.touch(Phase::Ended, at);
        return true;
    }
    if (verb == "wheel") {
        engine::Vec2 d;
        if (!need(3, "wheel DX DY") || !point(1, d)) return false;
        s.engine.guarded([&] { s.engine.stage.wheel({d.x, d.y, s.pointer}); });
        s.settle();
        return true;
    }
    if (verb == "key") {
        if (!need(2, "key NAME")) return false;
        if (w[1] != "back" && w[1] != "escape" && w[1] != "enter") {
            error = "expected back, escape or enter, found \"" + w[1] + "\"";
            return false;
        }
        s.key(w[1]);
        return true;
    }
    if (verb == "type") {
        if (!s.system.type(restAfter(line, 1))) {
            error = "no text field is open";
            return false;
        }
        s.settle();
        return true;
    }
    if (verb == "alert") {
        double n = 0;
        // The game's own alert stands in front of any the system holds.
        auto& drawn = s.game->alerts;
        if (!need(2, "alert N") || !number(w[1], n) ||
            !(drawn.isOpen() ? drawn.press(static_cast<int>(n)) : s.system.pressAlert(static_cast<int>(n)))) {
            error = s.system.alerts().empty() && !drawn.isOpen() ? "no alert is open"
                                                                  : "the alert has no button " + w[1];
            return false;
        }
        s.settle();
        return true;
    }
    if (verb == "wait") {
        double ms = 0;
        if (!need(2, "wait MS") || !number(w[1], ms) || ms < 0) {
            if (error.empty()) error = "expected a time in ms, found \"" + w[1] + "\"";
            return false;
        }
        s.wait(static_cast<Millis>(ms));
        return true;
    }
    if (verb == "resize") {
        engine::Vec2 size;
        if (!need(3, "resize W H") || !point(1, size) || size.x < 1 || size.y < 1) {
            if (error.empty()) error = "expected a window size, found \"" + line + "\"";
            return false;
        }
        s.resize(static_cast<int>(size.x), static_cast<int>(size.y));
        return true;
    }
    if (verb == "suspend" || verb == "resume") {
        s.engine.guarded([&] { s.engine.stage.dispatch({verb, ""}); });
        s.settle();
        return true;
    }
    if (verb == "restart") {
        // The process dies: no exit event, nothing flushed beyond what each event committed.
        startSession();
        return true;
    }
    if (verb == "goto") {
        if (!need(2, "goto SCENE")) return false;
        if (!s.engine.scenes.has(w[1])) {
            error = "no scene named \"" + w[1] + "\"";
            return false;
        }
        s.engine.scenes.gotoScene(w[1]);
        s.settle();
        return true;
    }
    if (verb == "give") {
        if (!need(2, "give ITEM")) return false;
        if (!s.game->giveItem(w[1])) {
            error = "no item named \"" + w[1] + "\"";
            return false;
        }
        s.settle();
        return true;
    }
    if (verb == "select") {
        if (!need(2, "select ITEM")) return false;
        return s.select(w[1], error);
    }
    if (verb == "set") {
        if (!need(2, "set FLAG")) return false;
        if (!s.game->state.steps.set(w[1], true)) {
            error = "no flag named \"" + w[1] + "\"";
            return false;
        }
        s.game->saveSteps();
        s.settle();
        return true;
    }
    if (verb == "state") {
        out << engine::dumpJson(s.state()) << std::endl;
        return true;
    }
    if (verb == "shot") {
        if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && w[2] != "areas")) {
            error = "expected \"shot FILE.png [areas]\", found \"" + line + "\"";
            return false;
        }
        if (!s.shot(w[1], w.size() == 3)) {
            error = "could not write " + w[1];
            return false;
        }
        return true;
    }
    if (verb == "expect") return expect(w, line, error);
    if (verb == "check") return check(w, error);
    error = "unknown command \"" + verb + "\"";
    return false;
}

bool Driver::expect(const std::vector<std::string>& w, const std::string& line, std::string& error) {
    auto& s = *session_;
    std::size_t i = 1;
    bool negate = w.size() > i && w[i] == "no";
    if (negate) ++i;
    if (w.size() <= i) {
        error = "expected \"expect [no] WHAT ...\", found \"" + line + "\"";
        return false;
    }
    const std::string what = w[i];
    const std::string arg = restAfter(line, i + 1);
    auto verdict = [&](bool holds, const std::string& found) {
        if (holds != negate) return true;
        error = "expected " + std::string{negate ? "no " : ""} + what + (arg.empty() ? "" : " " + arg) + ", found " + found;
        return false;
    };
    auto list = [](const std::vector<std::string>& names) {
        std::string out = "[";
        for (std::size_t k = 0; k < names.size(); ++k) out += (k ? ", " : "") + names[k];
        return out + "]";
    };
    auto& g = *s.game;
    if (what == "scene") return verdict(s.engine.scenes.currentName() == arg, "\"" + s.engine.scenes.currentName() + "\"");
    if (what == "overlay") {
        std::string open = s.engine.scenes.overlayName();
        return verdict(arg.empty() ? !open.empty() : open == arg, "\"" + open + "\"");
    }
    if (what == "flag") {
        if (!game::Steps::isFlag(arg)) {
            error = "no flag named \"" + arg + "\"";
            return false;
        }
        return verdict(g.state.steps.get(arg), g.state.steps.get(arg) ? "it set" : "it clear");
    }
    if (what == "item") return verdict(g.state.items.contains(arg), list(g.state.items.names));
    if (what == "photo") return verdict(g.state.slideshow.contains(arg), list(g.state.slideshow.names));
    if (what == "visited") return verdict(g.state.mapScenes.contains(arg), "not visited");
    if (what == "hud") return verdict(g.hud.visible(), g.hud.visible() ? "shown" : "hidden");
    if (what == "music") {
        // A soundtrack by its music type is playing on its channel, a fade in or out included.
        auto music = game::Core::musicOfType(arg);
        if (!music) {
            error = "no music type \"" + arg + "\"";
            return false;
        }
        bool playing = g.mixer.isChannelPlaying(static_cast<int>(*music));
        return verdict(playing, playing ? "it playing" : "it silent");
    }
    if (what == "message") {
        auto shownNow = [&] {
            if (!g.message.shown()) return std::string{"no message"};
            return "\"" + g.message.text() + "\"" + (g.message.key().empty() ? "" : " (" + g.message.key() + ")");
        };
        if (!g.message.shown()) return verdict(false, shownNow());
        std::vector<std::string> keys = words(arg);
        bool matches = keys.empty() || std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
            const std::string& text = g.texts.getLangText(key);
            return g.message.key() == key || (!text.empty() && g.message.text() == text);
        });
        return verdict(matches, shownNow());
    }
    if (what == "sound" || what == "url") {
        s.gather();
        const auto& seen = what == "sound" ? s.sounds : s.urls;
        bool found = std::any_of(seen.begin(), seen.end(), [&](const std::string& x) {
            return what == "sound" ? x == arg : x.find(arg) != std::string::npos;
        });
        return verdict(found, list(seen));
    }
    if (what == "missing") {
        // Since the script began: any asset path or language key (or the one named) asked for
        // and not found.
        s.gather();
        const auto& missed = s.missingSinceStart;
        bool found = arg.empty() ? !missed.empty() : std::find(missed.begin(), missed.end(), arg) != missed.end();
        return verdict(found, list(missed));
    }
    if (what == "hint") {
        // The hint dialog is shown; with a hint type key, it gives that hint: the type's text in the
        // current language followed at once by the place, which is the rest of the line.
        const auto& dialog = g.hud.helpDialogText;
        const bool shown = dialog && s.visible(*dialog);
        const std::string found = shown ? "\"" + dialog->text() + "\"" : std::string{"no hint dialog"};
        if (i + 1 >= w.size()) return verdict(shown, found);
        auto typeText = g.texts.hintText(w[i + 1]);
        if (!typeText) {
            error = "no hint type \"" + w[i + 1] + "\"";
            return false;
        }
        return verdict(shown && dialog->text() == *typeText + restAfter(line, i + 2), found);
    }
    if (what == "text") return verdict(s.textOf(arg) != nullptr, "no such visible text");
    if (what == "picture") {
        bool found = false;
        s.forVisible([&](const engine::Node& n) {
            if (n.kind() == engine::NodeKind::Image && static_cast<const engine::Image&>(n).path == arg) found = true;
            if (n.kind() == engine::NodeKind::Sprite && static_cast<const engine::Sprite&>(n).path == arg) found = true;
        });
        return verdict(found, "no such visible picture");
    }
    if (what == "setting") {
        auto key = i + 1 < w.size() ? w[i + 1] : std::string{};
        auto wanted = engine::parseJson(restAfter(line, i + 2));
        auto settings = engine::parseJsonObject(g.state.settings.toJsonText());
        if (key.empty() || !wanted || !settings) {
            error = "expected \"expect setting KEY JSON\", found \"" + line + "\"";
            return false;
        }
        auto it = settings->find(key);
        json actual = it == settings->end() ? json{} : *it;
        // Numbers compare as numbers: 0 matches 0.0.
        bool equal = actual == *wanted ||
                     (actual.is_number() && wanted->is_number() && actual.get<double>() == wanted->get<double>());
        return verdict(equal, engine::dumpJson(actual));
    }
    error = "unknown expectation \"" + what + "\"";
    return false;
}

bool Driver::play(const std::string& line, std::ostream& out, std::string& error) {
    auto w = words(line);
    if (w.empty() || w[0].starts_with("#")) return true;
    bool held = command(line, out, error);
    if (session_->system.quitting() && options_.restartOnQuit) startSession();
    return held;
}

Look Driver::look() {
    auto& s = *session_;
    Look look;
    look.scene = s.engine.scenes.currentName();
    look.changing = s.engine.scenes.changing() || s.game->core.changingScene();
    look.covered = s.game->core.fadeRect().alpha > 0 || s.game->core.fadeWhiteRect().alpha > 0;
    look.left = s.engine.stage.screenLeft();
    look.top = s.engine.stage.screenTop();
    look.right = s.engine.stage.screenRight();
    look.bottom = s.engine.stage.screenBottom();
    forEachTouchable(s.engine.stage.root(), [&](const engine::Node& n) {
        if (!n.hasTouchListeners() || !n.canTakeTouches() || !s.engine.stage.isOnScreen(n.stageBounds())) return;
        auto b = n.stageBounds();
        look.areas.push_back({n.name, b.centre().x, b.centre().y, b.width, b.height});
    });
    if (s.game->alerts.isOpen()) look.alertButtons.push_back(static_cast<int>(s.game->alerts.buttons().size()));
    for (const auto& alert : s.system.alerts()) look.alertButtons.push_back(static_cast<int>(alert.buttons.size()));
    return look;
}

std::vector<std::string> Driver::builtScenes() {
    std::vector<std::string> built;
    for (auto name : game::kSceneNames)
        if (session_->engine.scenes.has(std::string{name})) built.emplace_back(name);
    return built;
}

bool Driver::check(const std::vector<std::string>& w, std::string& error) {
    if (w.size() != 1 && !(w.size() == 3 && w[1] == "scene") && !(w.size() == 2 && w[1] == "settled")) {
        error = "expected \"check\", \"check settled\" or \"check scene NAME\"";
        return false;
    }
    auto& s = *session_;
    auto& g = *s.game;
    auto fail = [&](std::string why) {
        error = "check: " + std::move(why);
        return false;
    };
    if (!s.errors.empty()) {
        std::string all;
        for (const auto& e : std::exchange(s.errors, {})) all += (all.empty() ? "" : "; ") + e;
        return fail("the game caught an error: " + all);
    }

    const std::string shown = s.engine.scenes.currentName();
    if (shown.empty() || !s.engine.scenes.has(shown)) return fail("the scene shown, \"" + shown + "\", is none the game has");
    const std::string overlay = s.engine.scenes.overlayName();
    if (!overlay.empty() && !s.engine.scenes.has(overlay)) return fail("the open overlay \"" + overlay + "\" is none the game has");

    auto onceEach = [](const std::vector<std::string>& names) -> std::string {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (std::find(names.begin() + static_cast<std::ptrdiff_t>(i) + 1, names.end(), names[i]) != names.end())
                return names[i];
        return {};
    };
    auto satchel = [&](const std::vector<std::string>& names, const std::string& where) -> std::string {
        if (auto twice = onceEach(names); !twice.empty()) return where + " holds \"" + twice + "\" twice";
        for (const auto& n : names)
            if (!game::isKnownItem(n)) return where + " holds \"" + n + "\", which is no item";
        return {};
    };
    if (auto wrong = satchel(g.state.items.names, "the satchel"); !wrong.empty()) return fail(wrong);

    // Every saved table reads back with the game's own readers, refusing nothing; a table with
    // nothing left to write is on the disk as the game holds it.
    const auto where = g.state.defaultLocation();
    for (std::size_t t = 0; t < game::kSavedTableCount; ++t) {
        const auto table = static_cast<game::SavedTable>(t);
        const std::string name{game::SavedState::fileName(table)};
        const bool pending = g.state.isDirty(table);
        std::optional<std::string> text;
        if (s.files.exists(name, where)) {
            text = s.files.read(name, where);
            if (!text) return fail(name + " cannot be read");
        }
        std::vector<std::string> refused;
        game::LogFn log = [&](const std::string& line) { refused.push_back(line); };
        auto same = [&](const auto& read, const auto& held) { return pending || read == held; };
        bool matches = true;
        switch (table) {
            case game::SavedTable::Steps: {
                auto read = text ? game::Steps::fromJsonText(*text, name, log) : game::Steps{};
                if (read && !read->unknownKeys.empty())
                    refused.push_back("keys the game does not know, such as \"" + read->unknownKeys.begin()->first + "\"");
                if (read) matches = same(*read, g.state.steps);
                if (!read) refused.push_back("not read");
                break;
            }
            case game::SavedTable::Items:
            case game::SavedTable::Slideshow:
            case game::SavedTable::Postcards: {
                auto read = text ? game::NameList::fromJsonText(*text, name, log) : game::NameList{};
                if (!read) {
                    refused.push_back("not read");
                    break;
                }
                if (table == game::SavedTable::Items) {
                    if (auto wrong = satchel(read->names, name); !wrong.empty()) refused.push_back(wrong);
                    matches = same(*read, g.state.items);
                } else if (table == game::SavedTable::Slideshow) {
                    if (auto twice = onceEach(read->names); !twice.empty()) refused.push_back("\"" + twice + "\" twice");
                    for (const auto& n : read->names)
                        if (!game::isCluePhotoName(n)) refused.push_back("\"" + n + "\", which is no clue photo");
                    matches = same(*read, g.state.slideshow);
                } else {
                    matches = same(*read, g.state.postcards);
                }
                break;
            }
            case game::SavedTable::Map: {
                auto read = text ? game::KeySet::fromJsonText(*text, name, log) : game::KeySet{};
                if (read) matches = same(*read, g.state.mapScenes);
                if (!read) refused.push_back("not read");
                break;
            }
            case game::SavedTable::Settings: {
                if (!text) break;
                auto read = game::Settings::fromJsonText(*text, name, log);
                if (read && !read->keysFilledOnLoad.empty())
                    refused.push_back("it lacks \"" + *read->keysFilledOnLoad.begin() + "\"");
                if (read && !read->unknownKeys.empty())
                    refused.push_back("keys the game does not know, such as \"" + read->unknownKeys.begin()->first + "\"");
                if (!read) refused.push_back("not read");
                break;
            }
        }
        if (!refused.empty())
            return fail(refused.front().starts_with(name) ? refused.front() : name + ": " + refused.front());
        if (!matches) return fail(name + " differs from what the game holds, with nothing left to write");
    }

    if (w.size() > 1) {
        // Nothing left half-way: the scene (the one asked for) is shown, no change is under way
        // and no fade covers it.
        if (w.size() == 3 && shown != w[2]) return fail("\"" + w[2] + "\" was asked for and \"" + shown + "\" is shown");
        if (s.engine.scenes.changing()) return fail("a change of scene never ended (its effect still runs)");
        if (g.core.changingScene()) return fail("a change of scene never ended (no other may begin)");
        if (g.core.fadeRect().alpha > 0 || g.core.fadeWhiteRect().alpha > 0) return fail("a fade still covers the scene");
        auto* scene = s.engine.scenes.current();
        if (scene == nullptr || !scene->view().isVisible || scene->view().effectiveAlpha() < 1)
            return fail("the scene's own view is hidden");
    }
    return true;
}

}  // namespace velmorra::drive
