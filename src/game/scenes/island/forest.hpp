#pragma once
#include <array>
#include <optional>

#include "game/kit/cues.hpp"
#include "game/kit/kinds.hpp"
#include "game/puzzles/last_n_lock.hpp"
#include "game/puzzles/swap_board.hpp"

namespace velmorra::game {

// Both forest places stand by the swamp: its water cycling through four frames, its bubbling
// and, a moment after arriving, a bird.
class ForestPlace : public Location {
protected:
    ForestPlace(const SceneSetup& setup, std::string mapKey);

    // All of a forest place lies in one group, raised on wide screens.
    engine::Group& content() { return *content_; }
    const std::shared_ptr<engine::Group>& contentPtr() { return content_; }
    // The four water frames, all at one place, hidden until the cycle brings them in.
    void addWater(const std::string& framePrefix, engine::Vec2 at);
    void startSwamp();
    void stopSwamp();

private:
    std::shared_ptr<engine::Group> content_;
    int birdChannel_ = 0;
};

// The carved tree, the bolt and the swamp, where the granite tablet's first half rises.
class Forest1 final : public ForestPlace {
public:
    explicit Forest1(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void didShow(const engine::Params&) override;
    void willHide() override;
    void turnBolt();
    std::vector<Cue> dropReward();

    std::shared_ptr<engine::Image> solvedTree_, card_, hook_, net_, nut_, wrench_, pedestal_, tablet_;
};

// The forest floor under six piles of leaves.
class Forest2 final : public ForestPlace {
public:
    explicit Forest2(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void willHide() override;
    void enterFloor();
    // The next pile swept aside; the progress is saved after.
    void sweepNext();
    void sweep(int pile);

    std::shared_ptr<engine::Image> cover_;
    std::array<std::shared_ptr<engine::Image>, 6> leaves_{};  // pile 1 first
};

// The tree's four carvings, pressed in the order of the tree tablet.
class Forest1TreePuzzle final : public Puzzle {
public:
    explicit Forest1TreePuzzle(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
    void showSolved() override;
    void press(int carving);
    void open();

    std::optional<puzzles::LastNLock> lock_;
    std::array<std::shared_ptr<engine::Image>, 4> lit_{};
    bool closing_ = false;
};

// The round floor under the leaves: eight wedges swapped two at a time into their places, but
// only while the eight lights of an attempt burn; when the last goes out the wedges turn back.
class Forest2FloorPuzzle final : public Puzzle {
public:
    explicit Forest2FloorPuzzle(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
    void willShow(const engine::Params&) override;
    void touchCentre();
    void touchWedge(std::size_t wedge);
    void startAttempt();
    void step(int light);
    void endAttempt();
    void turnWedge(std::size_t wedge, double angle, std::function<void()> done = {});
    void solve();

    std::optional<puzzles::SwapBoard> board_;
    std::shared_ptr<engine::Image> lever_, card_, glow_, lock_;
    std::shared_ptr<engine::Group> door_, tiles_;
    std::array<std::shared_ptr<engine::Image>, 8> wedges_{};
    std::array<std::shared_ptr<engine::Group>, 8> hitWedges_{};
    std::array<std::shared_ptr<engine::Image>, 8> lights_{};  // light 1 first
    bool running_ = false;
    bool locked_ = true;
    bool resetting_ = false;
    bool solved_ = false;
    engine::Millis stepTime_ = 0;
};

}  // namespace velmorra::game
