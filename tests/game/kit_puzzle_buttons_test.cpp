// The corner buttons of a puzzle (reset and skip) and the layer that wide screens draw smaller:
// where they stand, what a tap on them does, and that a solved puzzle takes no more of them.

#include <gtest/gtest.h>

#include "game/kit/hit_area.hpp"
#include "game/kit/kinds.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

constexpr const char* kPuzzle = "scenes.ruins_gate_left_puzzle";

class ButtonsPuzzle final : public Puzzle {
public:
    explicit ButtonsPuzzle(Game& g) : Puzzle{{.game = g, .region = regions::island}, {.parent = "scenes.ruins_gate"}} {}
    std::shared_ptr<engine::Group> layer;
    std::shared_ptr<engine::RectShape> tile;
    engine::Image* reset = nullptr;
    engine::Image* skip = nullptr;
    int resets = 0, skips = 0, tileTaps = 0;
    using Puzzle::backButton;
    using Puzzle::solved;

private:
    void build(const engine::Params&) override {
        layer = addPuzzleLayer();
        // A tile of the left gate board's top left cell, 80 square.
        tile = addHitArea(
            *this, "tile", {351, 224}, {80, 80}, [this] { ++tileTaps; }, layer.get());
        reset = &addResetButton([this] { ++resets; });
        skip = &addSkipButton([this] { ++skips; });
    }
};

struct Window {
    const char* name;
    double width, height;
    bool wide;
};

class PuzzleButtonsTest : public ::testing::TestWithParam<Window> {
protected:
    PuzzleButtonsTest() : h{{.windowWidth = GetParam().width, .windowHeight = GetParam().height}} {
        h.addPlace("scenes.ruins_gate");
        h.engine().scenes.add(kPuzzle, [this] {
            auto scene = std::make_unique<ButtonsPuzzle>(h.game());
            puzzle = scene.get();
            return scene;
        });
        h.goTo(kPuzzle);
        h.step(1000);
        h.game().core.takeSoundsPlayed();
    }
    [[nodiscard]] const engine::Stage& stage() const { return h.engine().stage; }
    // Where the corner buttons belong now, against the screen's right edge.
    void expectAtTheRightEdge() const {
        double inset = GetParam().wide ? 85 : 70;
        EXPECT_DOUBLE_EQ(puzzle->reset->x, stage().screenRight() - inset);
        EXPECT_DOUBLE_EQ(puzzle->reset->y, stage().screenTop() + 70);
        EXPECT_DOUBLE_EQ(puzzle->skip->x, stage().screenRight() - inset);
        EXPECT_DOUBLE_EQ(puzzle->skip->y, stage().screenTop() + 210);
    }

    Harness h;
    ButtonsPuzzle* puzzle = nullptr;
};

TEST_P(PuzzleButtonsTest, ButtonsStandDownTheRightEdgeAndFollowItOnAResizeKeepingTheirScale) {
    ASSERT_EQ(h.game().device.isWide, GetParam().wide);
    double scale = GetParam().wide ? 0.7 : 0.8;
    expectAtTheRightEdge();
    EXPECT_DOUBLE_EQ(puzzle->reset->xScale, scale);
    EXPECT_DOUBLE_EQ(puzzle->skip->yScale, scale);

    h.engine().stage.fitWindow(GetParam().height, GetParam().width);
    h.event("resize");
    expectAtTheRightEdge();
    EXPECT_DOUBLE_EQ(puzzle->reset->xScale, scale);
    EXPECT_DOUBLE_EQ(puzzle->skip->xScale, scale);
    EXPECT_DOUBLE_EQ(puzzle->backButton().x, stage().screenLeft() + (GetParam().wide ? 85 : 60));
}

TEST_P(PuzzleButtonsTest, EachButtonClicksThenDoesThePuzzlesOwnPart) {
    h.tap(puzzle->reset->x, puzzle->reset->y);
    EXPECT_EQ(puzzle->resets, 1);
    EXPECT_EQ(h.game().core.takeSoundsPlayed(), std::vector<std::string>{"menuButtonClick"});
    h.tap(puzzle->skip->x, puzzle->skip->y);
    EXPECT_EQ(puzzle->skips, 1);
    EXPECT_EQ(puzzle->resets, 1);
    EXPECT_EQ(h.game().core.takeSoundsPlayed(), std::vector<std::string>{"menuButtonClick"});
    EXPECT_EQ(h.scene(), kPuzzle);
}

TEST_P(PuzzleButtonsTest, ASolvedPuzzleHidesBackResetAndSkipAndTheyTakeNoTouch) {
    puzzle->solved(h.game().steps().ruinsGatePuzzleLeftSolved);
    for (engine::Image* button : {&puzzle->backButton(), puzzle->reset, puzzle->skip}) {
        EXPECT_DOUBLE_EQ(button->alpha, 0) << button->name;
        h.tap(button->x, button->y);
    }
    EXPECT_EQ(puzzle->resets, 0);
    EXPECT_EQ(puzzle->skips, 0);
    EXPECT_EQ(h.scene(), kPuzzle);
    EXPECT_TRUE(h.game().core.takeSoundsPlayed().empty());
}

TEST_P(PuzzleButtonsTest, TheBoardTakesTouchesWhereItIsShown) {
    // On wide screens the board is drawn at 0.9 from (51, 38): the tile's centre moves to
    // (366.9, 239.6) and its edges in by four units, so its old corner is outside it.
    engine::Vec2 shown = GetParam().wide ? engine::Vec2{51 + 0.9 * 351, 38 + 0.9 * 224} : engine::Vec2{351, 224};
    EXPECT_DOUBLE_EQ(puzzle->layer->xScale, GetParam().wide ? 0.9 : 1);
    h.tap(shown.x, shown.y);
    EXPECT_EQ(puzzle->tileTaps, 1);
    h.tap(351 - 38, 224 - 38);
    EXPECT_EQ(puzzle->tileTaps, GetParam().wide ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Windows, PuzzleButtonsTest,
                         ::testing::Values(Window{"stageSize", 1024, 768, false},
                                           // 512 units high: wide.
                                           Window{"wide", 1600, 800, true}),
                         [](const auto& test) { return std::string{test.param.name}; });

}  // namespace
}  // namespace velmorra::game
