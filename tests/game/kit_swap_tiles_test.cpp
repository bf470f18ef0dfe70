// Select-and-swap tiles in a group that is scaled and moved: the glow lies on the selected tile
// where it is shown, and a puzzle may go without a glow. Tiles with highlights of their own, saved
// by slot number: the highlight follows its tile and a touch on it lets the tile go.

#include <gtest/gtest.h>

#include "game/kit/kinds.hpp"
#include "game/kit/swap_tiles.hpp"
#include "game/puzzles/seaside.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

constexpr const char* kPuzzle = "scenes.ruins_gate_right_puzzle";
constexpr const char* kGlow = "images/puzzles/ruins_gate_right/tile_glow.png";
// The layer draws its tiles at half size, moved right and down.
constexpr double kLayerScale = 0.5;
constexpr engine::Vec2 kLayerAt{100, 50};

class HalfSizeTiles final : public Puzzle {
public:
    HalfSizeTiles(const SceneSetup& s, bool glow)
        : Puzzle{s, {.parent = "scenes.ruins_gate"}},
          board_{{{200, 200}, {400, 200}}, {}, {{400, 200}, {200, 200}}},
          glow_{glow} {}

private:
    void build(const engine::Params&) override {
        auto layer = display.group(view());
        layer->setScale(kLayerScale);
        layer->setPosition(kLayerAt.x, kLayerAt.y);
        addSwapTiles(*this, board_,
                     {.folder = "images/puzzles/ruins_gate_right/",
                      .extension = ".jpg",
                      .glow = glow_ ? kGlow : "",
                      .saved = &Settings::puzzleRuinsGateRight},
                     layer.get());
    }

    puzzles::SwapBoard board_;
    bool glow_;
};

// Where a point of the layer is shown on the stage.
engine::Vec2 shown(double x, double y) { return {kLayerAt.x + x * kLayerScale, kLayerAt.y + y * kLayerScale}; }

struct SwapTilesTest : ::testing::TestWithParam<bool> {
    Harness h;
    SwapTilesTest() {
        h.addPlace("scenes.ruins_gate");
        h.engine().scenes.add(kPuzzle, [this] {
            return std::make_unique<HalfSizeTiles>(SceneSetup{.game = h.game(), .region = regions::island}, GetParam());
        });
        h.goTo(kPuzzle);
        h.step(1000);
    }
};

TEST_P(SwapTilesTest, TheGlowLiesOnTheSelectedTileWhereItIsShownAndASwapNeedsNone) {
    bool glow = GetParam();
    // Tile 1 stands in the second cell.
    engine::Vec2 tile1 = shown(400, 200);
    h.tap(tile1.x, tile1.y);
    auto glows = h.pictures(kGlow);
    ASSERT_EQ(glows.size(), glow ? 1U : 0U);
    if (glow) {
        const engine::Image& picture = *glows.front();
        EXPECT_DOUBLE_EQ(picture.alpha, 1);
        engine::Vec2 at = picture.localToStage(picture.localBounds().centre());
        auto& tile = h.picture("images/puzzles/ruins_gate_right/1.jpg");
        engine::Vec2 tileAt = tile.localToStage(tile.localBounds().centre());
        EXPECT_NEAR(at.x, tileAt.x, 1e-9);
        EXPECT_NEAR(at.y, tileAt.y, 1e-9);
    }
    engine::Vec2 tile2 = shown(200, 200);
    h.tap(tile2.x, tile2.y);
    // Swapped home, and saved so.
    EXPECT_EQ(h.settings().puzzleRuinsGateRight, (settings_types::NumberRows{{200, 200}, {400, 200}}));
    if (glow) {
        EXPECT_DOUBLE_EQ(glows.front()->alpha, 0);
    }
}

class HighlightedTiles final : public Puzzle {
public:
    explicit HighlightedTiles(const SceneSetup& s)
        : Puzzle{s, {.parent = "scenes.cavern_room_1"}},
          board_{puzzles::swapBoardOf(puzzles::seaside::kCatWall, s.game.settings().puzzleCavernRoom1Wall)} {}

private:
    void build(const engine::Params&) override {
        addSwapTiles(*this, board_,
                     {.folder = "images/puzzles/cavern_room_1_wall/cat_",
                      .selectSound = "woodPlace1",
                      .swapSound = "placeObject9",
                      .releaseFactor = 0.5,
                      .highlight = "_active",
                      .tileName = "cat",
                      .slots = &puzzles::seaside::kCatWall,
                      .savedSlots = &Settings::puzzleCavernRoom1Wall});
    }

    puzzles::SwapBoard board_;
};

TEST(SwapTilesHighlights, TheHighlightTakesTheSelectedTilesTouchAndFollowsItsTileAndSlotsAreSaved) {
    Harness h;
    h.addPlace("scenes.cavern_room_1");
    h.settings().puzzleCavernRoom1Wall = {2, 1, 3, 4};
    h.engine().scenes.add("scenes.cavern_room_1_wall_puzzle", [&h] {
        return std::make_unique<HighlightedTiles>(SceneSetup{.game = h.game(), .region = regions::seaside});
    });
    h.goTo("scenes.cavern_room_1_wall_puzzle");
    h.step(1000);
    const auto& slots = puzzles::seaside::kCatWall.slots;
    auto& highlight1 = h.picture("images/puzzles/cavern_room_1_wall/cat_1_active.png");
    auto& highlight3 = h.picture("images/puzzles/cavern_room_1_wall/cat_3_active.png");
    EXPECT_DOUBLE_EQ(highlight1.alpha, 0);
    // Cat 1 stands in slot 2: selected, its own highlight shows over it.
    h.tap(slots[1].x, slots[1].y);
    EXPECT_TRUE(h.played("woodPlace1"));
    EXPECT_DOUBLE_EQ(highlight1.alpha, 1);
    EXPECT_DOUBLE_EQ(highlight1.x, slots[1].x);
    EXPECT_DOUBLE_EQ(highlight3.alpha, 0);
    // A touch on the highlight lets it go: no swap, nothing saved.
    h.tap(slots[1].x, slots[1].y);
    EXPECT_TRUE(h.played("woodPlace1"));
    EXPECT_DOUBLE_EQ(highlight1.alpha, 0);
    EXPECT_EQ(h.settings().puzzleCavernRoom1Wall, (settings_types::Numbers{2, 1, 3, 4}));
    // Cat 1 then cat 3: swapped, saved as slot numbers, the highlights moved with their cats.
    h.tap(slots[1].x, slots[1].y);
    h.tap(slots[2].x, slots[2].y);
    EXPECT_TRUE(h.played("placeObject9"));
    EXPECT_EQ(h.settings().puzzleCavernRoom1Wall, (settings_types::Numbers{3, 1, 2, 4}));
    EXPECT_DOUBLE_EQ(highlight1.alpha, 0);
    EXPECT_DOUBLE_EQ(highlight1.x, slots[2].x);
    EXPECT_DOUBLE_EQ(highlight3.x, slots[1].x);
    EXPECT_DOUBLE_EQ(h.picture("images/puzzles/cavern_room_1_wall/cat_3.png").x, slots[1].x);
}

INSTANTIATE_TEST_SUITE_P(Kit, SwapTilesTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? std::string{"Glow"} : std::string{"NoGlow"}; });

}  // namespace
}  // namespace velmorra::game
