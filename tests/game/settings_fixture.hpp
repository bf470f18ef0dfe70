#pragma once
// A started game standing on one of the settings screens, with the main menu's neighbours stood in
// by probes. The player's hand: taps, drags and keys on the stage, by stage point, by the name of a
// touch area or by the language key of a visible text, as the driver does.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/json_safe.hpp"
#include "harness.hpp"

namespace velmorra::game::testing {

// Cases print, and are named, by their `name`. In a namespace of their own, so that a test may
// include this beside the other fixtures that say the same.
namespace settings_cases {
template <typename Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}
struct ByName {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& i) const {
        return i.param.name;
    }
};
}  // namespace settings_cases

// Visits every node under `node`, parents first.
inline void forEachNode(engine::Node& node, const std::function<void(engine::Node&)>& fn) {
    fn(node);
    if (node.kind() != engine::NodeKind::Group) return;
    // A copy: the callback may change the tree.
    auto children = static_cast<engine::Group&>(node).children();
    for (const auto& child : children) forEachNode(*child, fn);
}

// The front-most visible object of that touch-area name that takes touches, or null.
inline engine::Node* findArea(Harness& h, const std::string& name) {
    engine::Node* found = nullptr;
    forEachNode(h.engine().stage.root(), [&](engine::Node& n) {
        if (n.name == name && n.hasTouchListeners() && n.canTakeTouches()) found = &n;
    });
    return found;
}
// A tap at the middle of the named area; fails the test when there is none to touch.
inline void tapArea(Harness& h, const std::string& name) {
    engine::Node* node = findArea(h, name);
    ASSERT_NE(node, nullptr) << "no touch area \"" << name << "\"";
    auto at = node->stageBounds().centre();
    h.tap(at.x, at.y);
}

class SettingsTest : public ::testing::Test {
public:
    explicit SettingsTest(HarnessOptions options = {.frame = 1}) : h{std::move(options)} {
        h.addPlace("scenes.ruins_gate");
        h.addPlace("scenes.sky_gate");
    }

    // ---- going there ----
    // A change of scene with no effect, then time for the screen to settle.
    void visit(const std::string& scene) {
        h.goTo(scene);
        h.step(10);
    }
    // Time enough for a fade of the screens (400 ms) to end on its new scene.
    void settleFade() { h.step(1000); }

    // ---- looking ----
    engine::Node* area(const std::string& name) { return findArea(h, name); }
    // A visible text made from that language key (or holding that text), or null.
    engine::Text* text(const std::string& keyOrText) {
        engine::Text* found = nullptr;
        forEachNode(h.engine().stage.root(), [&](engine::Node& n) {
            if (n.kind() != engine::NodeKind::Text || n.effectiveAlpha() <= 0) return;
            auto& t = static_cast<engine::Text&>(n);
            if (t.key == keyOrText || t.text() == keyOrText) found = &t;
        });
        return found;
    }
    [[nodiscard]] bool shows(const std::string& keyOrText) { return text(keyOrText) != nullptr; }

    // ---- the hand ----
    bool touch(engine::TouchEvent::Phase phase, engine::Vec2 at, int id = 0) {
        bool handled = false;
        h.engine().guarded([&] { handled = h.engine().stage.touch(phase, id, at, h.now()); });
        h.settle();
        return handled;
    }
    void press(double x, double y) { touch(engine::TouchEvent::Phase::Began, {x, y}); }
    void move(double x, double y) { touch(engine::TouchEvent::Phase::Moved, {x, y}); }
    void release(double x, double y) { touch(engine::TouchEvent::Phase::Ended, {x, y}); }
    void cancel(double x, double y) { touch(engine::TouchEvent::Phase::Cancelled, {x, y}); }
    void tapArea(const std::string& name) { testing::tapArea(h, name); }
    void tapText(const std::string& keyOrText) {
        engine::Text* t = text(keyOrText);
        ASSERT_NE(t, nullptr) << "no visible text \"" << keyOrText << "\"";
        auto at = t->stageBounds().centre();
        h.tap(at.x, at.y);
    }
    void key(const std::string& name) {
        h.engine().guarded([&] { h.engine().stage.key({name, engine::KeyEvent::Phase::Down}); });
        h.settle();
        h.engine().guarded([&] { h.engine().stage.key({name, engine::KeyEvent::Phase::Up}); });
        h.settle();
    }

    // ---- what was kept ----
    [[nodiscard]] int clicks() {
        int n = 0;
        for (const auto& s : h.core().takeSoundsPlayed()) n += s == "menuButtonClick" ? 1 : 0;
        return n;
    }
    // A saved file as JSON; null when there is none.
    nlohmann::json saved(const std::string& file) {
        auto bytes = h.files.text(file);
        if (!bytes) return nullptr;
        return engine::parseJson(*bytes).value_or(nullptr);
    }
    nlohmann::json savedSettings() { return saved("table_settings.json"); }

    template <typename Screen>
    Screen* screen() {
        return dynamic_cast<Screen*>(h.engine().scenes.current());
    }

    Harness h;
};

}  // namespace velmorra::game::testing
