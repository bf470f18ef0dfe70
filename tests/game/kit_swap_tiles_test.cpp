// Select-and-swap tiles in a group that is scaled and moved: the glow lies on the selected tile
// where it is shown, and a puzzle may go without a glow.

#include <gtest/gtest.h>

#include "game/kit/kinds.hpp"
#include "game/kit/swap_tiles.hpp"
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

INSTANTIATE_TEST_SUITE_P(Kit, SwapTilesTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? std::string{"Glow"} : std::string{"NoGlow"}; });

}  // namespace
}  // namespace velmorra::game
