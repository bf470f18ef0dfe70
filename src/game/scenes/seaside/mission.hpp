#pragma once
#include <array>
#include <memory>
#include <optional>

#include "game/kit/kinds.hpp"
#include "game/puzzles/candle_altar.hpp"

namespace velmorra::game {

// The altar's seven flames (candle 1 first) as its saved state has them: each burning one
// flickers from this show until the scene hides, the others are dark. The altar room and the
// altar close-up show the same candles.
void flickerBurning(GameScene& scene, const std::array<std::shared_ptr<engine::Image>, 7>& flames);

// The mission seen from the village path: its door, the bay glittering behind it, gulls and the
// birds on its roof.
class SeasideMissionOutside final : public Location {
public:
    explicit SeasideMissionOutside(const SceneSetup& setup);
};

// The altar room: the inner door to the second room, and the altar with its candles and statue as
// the candle puzzle left them.
class SeasideMissionRoom1 final : public Location {
public:
    explicit SeasideMissionRoom1(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;

    std::array<std::shared_ptr<engine::Image>, 7> flames_{};  // candle 1 first
};

// The second room: the painting that slides aside from the wall clue, the locked drawer and the
// candle douser.
class SeasideMissionRoom2 final : public Location {
public:
    explicit SeasideMissionRoom2(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    bool touchPainting(const engine::TouchEvent& touch);

    std::shared_ptr<engine::Group> content_;
    std::shared_ptr<engine::Image> painting_, drawer_;
    std::shared_ptr<engine::Leaf> wallSpot_;
};

// The open drawer, with a tarot card and the parchment of the desert's way.
class SeasideMissionRoom2Drawer final : public CloseUp {
public:
    explicit SeasideMissionRoom2Drawer(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
};

// The wall behind the painting, photographed the first time it is seen.
class SeasideMissionRoom2WallClue final : public ClueView {
public:
    explicit SeasideMissionRoom2WallClue(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
};

// The altar close up: seven candles lit with the matches and put out with the douser. The last
// seven lightings in the pewter tablet's order sink the statue and bare the oars, here in the
// puzzle's own view; the player leaves by the back button.
class SeasideMissionAltarPuzzle final : public Puzzle {
public:
    explicit SeasideMissionAltarPuzzle(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
    void willShow(const engine::Params&) override;
    void touch(int candle);
    void light(int candle);
    void douse(int candle);
    void save();
    void win();

    std::optional<puzzles::CandleAltar> altar_;
    std::array<std::shared_ptr<engine::Image>, 7> flames_{};  // candle 1 first
    std::shared_ptr<engine::Image> statue_, oars_;
};

}  // namespace velmorra::game
