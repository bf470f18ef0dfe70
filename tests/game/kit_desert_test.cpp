// The kit's desert pieces and its dialog buttons: a place standing for a cell of the sand leads
// back into the cell beside it with the grid's music, flashes and takes its parchment only on the
// first arrival, and puts the desert buttons away with any touch of the map button; a dialog's
// button is a picture in English and the pressed-in word in every other language.

#include <gtest/gtest.h>

#include "game/kit/desert_cells.hpp"
#include "game/kit/kinds.hpp"
#include "game/kit/word_button.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

constexpr const char* kPlace = "scenes.desert_oasis";

class CellPlace final : public Location {
public:
    explicit CellPlace(Game& g) : Location{{.game = g, .region = regions::desert}, {.mapKey = "desertOasis"}} {
        addSpecialCell(*this, {.cell = {7, 2}, .found = &Steps::desertOasisFound, .parchment = "clue_oasis_parchment"});
        ok = addWordButton(*this, view(),
                           {.name = "ok", .at = {512, 300}, .picture = "images/buttons/btn_okay.png", .key = "btnOkay"},
                           [this] { ++oks; });
    }
    WordButtonPair ok;
    int oks = 0;

private:
    void didShow(const engine::Params&) override { showDesertButtons(*this); }
};

struct DesertKitTest : ::testing::Test {
    Harness h;
    CellPlace* place = nullptr;

    DesertKitTest() {
        h.engine().scenes.add(kPlace, [this] {
            auto scene = std::make_unique<CellPlace>(h.game());
            place = scene.get();
            return scene;
        });
    }
    void visit() {
        h.goTo("ui.main_menu");
        h.goTo(kPlace);
        h.step(1000);
    }
};

struct EdgeCase {
    const char* name;
    engine::Vec2 at;
    Settings::Numbers cell;
};

class DesertEdges : public DesertKitTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(DesertEdges, LeadIntoTheCellBesideWithTheGridsMusicHoweverThePlaceWasReached) {
    h.settings().desertLocation = {30, -8};  // stale: the place came by fast travel
    visit();
    h.core().takeSoundsPlayed();
    h.tap(GetParam().at.x, GetParam().at.y);
    EXPECT_EQ(h.settings().desertLocation, GetParam().cell);
    EXPECT_NE(h.files.text("table_settings.json").value_or("").find("\"desertLocation\":[" +
                                                                    std::to_string(int(GetParam().cell[0])) + "," +
                                                                    std::to_string(int(GetParam().cell[1])) + "]"),
              std::string::npos);
    h.step(2000);
    EXPECT_EQ(h.scene(), "scenes.desert_1");
    EXPECT_TRUE(h.game().mixer.isChannelPlaying(static_cast<int>(Music::Puzzle)));
    EXPECT_FALSE(h.game().mixer.isChannelPlaying(static_cast<int>(Music::Main)));
}

INSTANTIATE_TEST_SUITE_P(Kit, DesertEdges,
                         ::testing::Values(EdgeCase{"left", {30, 390}, {7, 1}}, EdgeCase{"right", {1000, 390}, {7, 3}},
                                           EdgeCase{"bottom", {512, 740}, {6, 2}}),
                         [](const auto& p) { return std::string{p.param.name}; });

TEST_F(DesertKitTest, TheFirstArrivalFlashesAndTakesTheParchmentOnceWithOrWithoutIt) {
    ASSERT_TRUE(h.game().giveItem("clue_oasis_parchment"));
    visit();
    EXPECT_TRUE(h.game().steps().desertOasisFound);
    EXPECT_FALSE(h.game().state.items.contains("clue_oasis_parchment"));
    EXPECT_TRUE(h.played("flash3"));
    visit();
    EXPECT_FALSE(h.played("flash3"));
    // Without the parchment the flag comes all the same, and the satchel is as it was.
    h.game().steps().desertOasisFound = false;
    ASSERT_TRUE(h.game().giveItem("broom"));
    visit();
    EXPECT_TRUE(h.game().steps().desertOasisFound);
    EXPECT_TRUE(h.game().state.items.contains("broom"));
}

TEST_F(DesertKitTest, TheDesertButtonsShowInTheCellAndGoWithATouchOfTheMap) {
    visit();
    auto& hud = h.game().hud;
    EXPECT_DOUBLE_EQ(hud.btnExitDesert->alpha, 1);
    EXPECT_DOUBLE_EQ(hud.btnDesertCompass->alpha, 1);
    h.tap(hud.btnMap->touchPoint().x, hud.btnMap->touchPoint().y);
    h.step(200);
    EXPECT_DOUBLE_EQ(hud.btnExitDesert->alpha, 0);
    EXPECT_DOUBLE_EQ(hud.btnDesertCompass->alpha, 0);
}

TEST_F(DesertKitTest, ADialogButtonIsThePictureInEnglishAndTheWordElsewhere) {
    visit();
    EXPECT_DOUBLE_EQ(place->ok.picture->alpha, 1);
    EXPECT_DOUBLE_EQ(place->ok.text->alpha, 0);
    EXPECT_EQ(&place->ok.shown(), place->ok.picture.get());
    h.tap(512, 300);
    EXPECT_EQ(place->oks, 1);
    h.settings().language = "german";
    visit();
    EXPECT_DOUBLE_EQ(place->ok.picture->alpha, 0);
    EXPECT_DOUBLE_EQ(place->ok.text->alpha, 1);
    EXPECT_EQ(place->ok.text->text(), h.game().texts.getLangText("btnOkay"));
    ASSERT_TRUE(place->ok.text->emboss.has_value());
    const auto word = place->ok.text->touchPoint();
    h.tap(word.x, word.y);
    // A visit builds its place afresh.
    EXPECT_EQ(place->oks, 1);
}

}  // namespace
}  // namespace velmorra::game
