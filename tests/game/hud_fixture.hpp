#pragma once
// A started game standing in a place with the heads-up display shown, the screens its buttons
// lead to stood in by probes, and stand-ins for the hint sequence and the postcards that write
// down what they were asked. Taps land where a finger would: at the middle of a part, after
// checking that the part is the front-most thing there to touch.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "harness.hpp"

namespace velmorra::game::testing {

// Cases print, and are named, by their `name`.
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

// What the hint sequence and the postcards were asked, and the next hint they give.
struct Neighbours {
    HudLinks::Hint next{"Look under the mat", "vid1"};
    int starts = 0;
    int stops = 0;
    int shows = 0;
    int hides = 0;
    int postcardEventsHidden = 0;
    std::vector<engine::Group*> postcardViews;
};

// The harness gives every picture one size; the display's own are given the sizes they are
// painted at, so that what lies over what is as on the screen.
inline void paintedSizes(engine::Node& node) {
    static const std::map<std::string, engine::Size> sizes{
        {"images/hud/hud_items_holder.png", {880, 110}},  {"images/hud/hud_btn_left.png", {50, 80}},
        {"images/hud/hud_btn_right.png", {50, 80}},       {"images/hud/hud_item_border.png", {100, 100}},
        {"images/hud/hud_item_added_flash.png", {160, 160}}, {"images/hud/hud_btn_postcard.png", {90, 90}},
        {"images/hud/hud_btn_camera.png", {90, 90}},      {"images/hud/hud_camera_count_bubble.png", {36, 36}},
        {"images/hud/hud_btn_hints.png", {90, 90}},       {"images/hud/hud_btn_hints_transparent.png", {90, 90}},
        {"images/hud/hud_bg_shadow_left.png", {140, 140}}, {"images/hud/hud_bg_shadow_right.png", {140, 140}},
        {"images/hud/hud_map.png", {90, 90}},             {"images/hud/hud_satchel_closed.png", {110, 110}},
        {"images/hud/hud_satchel_open.png", {110, 110}},  {"images/hud/hud_btn_settings.png", {90, 90}},
        {"images/hud/hud_btn_maze_compass.png", {90, 90}}, {"images/hud/hud_btn_close.png", {90, 90}},
        {"images/hud/hud_btn_postcard_large.png", {220, 150}}, {"images/buttons/btn_add.png", {90, 90}},
    };
    if (node.kind() == engine::NodeKind::Image) {
        auto& image = static_cast<engine::Image&>(node);
        if (auto it = sizes.find(image.path); it != sizes.end()) {
            image.width = it->second.width;
            image.height = it->second.height;
        }
    }
    if (node.kind() == engine::NodeKind::Group)
        for (const auto& child : static_cast<engine::Group&>(node).children()) paintedSizes(*child);
}

inline constexpr const char* kPlace = "scenes.ruins_gate";
inline constexpr const char* kOtherPlace = "scenes.ruins_path";

class HudTest : public ::testing::Test {
protected:
    // Every moment is hit exactly (1 ms frames) unless the options say otherwise.
    explicit HudTest(HarnessOptions options = {.frame = 1}) : h{std::move(options)} {
        for (const char* place : {kPlace, kOtherPlace, "scenes.desert_entrance"}) h.addPlace(place);
        for (const char* screen : {"ui.map", "ui.camera", "ui.clues", "ui.postcards"}) h.addScreen(screen);
        wire();
        paintedSizes(h.engine().stage.root());
        h.goTo(kPlace);
        h.step(1000);
        sounds();
    }

    // The stand-ins behave as the real sequence does for what the display sees: a started
    // cooldown has 600 s left.
    void wire() {
        auto& links = hud().links;
        links.findNextHint = [this] { return n.next; };
        links.startCooldownTimer = [this] {
            ++n.starts;
            h.settings().hintsCooldownSecondsLeft = 600;
        };
        links.stopCooldownTimer = [this] { ++n.stops; };
        links.showCooldownTimer = [this] { ++n.shows; };
        links.hideCooldownTimer = [this] { ++n.hides; };
        links.hidePostcardEvent = [this] { ++n.postcardEventsHidden; };
        links.newPostcard = [this](engine::Group* view) { n.postcardViews.push_back(view); };
    }

    Hud& hud() { return h.game().hud; }
    Inventory& inventory() { return h.game().inventory; }
    engine::Stage& stage() { return h.engine().stage; }

    // Where a finger touching the part would land, if the part is what it would reach there.
    ::testing::AssertionResult reachable(const engine::Node& part) {
        auto at = part.stageBounds().centre();
        if (!stage().isOnScreen(part.stageBounds())) return ::testing::AssertionFailure() << "off the screen";
        auto hits = stage().objectsAt(at);
        if (hits.empty()) return ::testing::AssertionFailure() << "nothing takes a touch there";
        if (hits.front().get() != &part)
            return ::testing::AssertionFailure() << "\"" << hits.front()->name << "\" lies over it";
        return ::testing::AssertionSuccess();
    }
    // Taps the middle of a part, whatever lies there; answers whether the press was handled.
    bool tapAt(const engine::Node& part) {
        auto at = part.stageBounds().centre();
        return h.tap(at.x, at.y);
    }
    // Taps a part that must be reachable.
    void tap(const engine::Node& part) {
        ASSERT_TRUE(reachable(part)) << part.name;
        tapAt(part);
    }

    void openSatchel() {
        tap(*hud().satchelClosed);
        h.step(1500);
    }
    // Effects played since the last look.
    std::vector<std::string> sounds() { return h.core().takeSoundsPlayed(); }
    bool played(const std::string& name) {
        auto s = sounds();
        return std::find(s.begin(), s.end(), name) != s.end();
    }
    // The first `count` items that are not clues, in the order of the list.
    static std::vector<std::string> plainItems(std::size_t count) {
        std::vector<std::string> out;
        for (auto item : kAllItems) {
            if (out.size() == count) break;
            if (!item.starts_with("clue_")) out.emplace_back(item);
        }
        return out;
    }
    void give(const std::vector<std::string>& items) {
        for (const auto& item : items) ASSERT_TRUE(inventory().giveItem(item)) << item;
        h.settle();
    }
    [[nodiscard]] std::vector<std::string> shownItems() const {
        std::vector<std::string> out;
        for (const auto& t : h.game().inventory.thumbnails()) out.push_back(t.item);
        return out;
    }

    Harness h;
    Neighbours n;
};

}  // namespace velmorra::game::testing
