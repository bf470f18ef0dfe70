// The mission: the outside's waves and gulls on channels of their own that go with every way out,
// the second room's painting with its nudge and slide, and that room standing higher on a wide
// screen.

#include <gtest/gtest.h>

#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;
using Phase = engine::TouchEvent::Phase;

// The tests play the mission through the harness: they enter a scene, send touches at stage
// coordinates and step the clock by milliseconds until sounds, slides or scene changes are due.
// Results are read from the recorded audio calls, the pictures' positions, the saved steps and the
// settings file. The sound and painting tests run one body over a table of cases, while the wide
// screen and the altar have tests of their own.
constexpr const char* kOutside = "scenes.seaside_mission_outside";
constexpr const char* kRoom1 = "scenes.seaside_mission_room_1";
constexpr const char* kRoom2 = "scenes.seaside_mission_room_2";
constexpr const char* kWallClue = "scenes.seaside_mission_room_2_wall_clue";
constexpr const char* kPainting = "images/objects/obj_seaside_mission_room_2_painting.png";

// Picks plays by a part of their path, in the order they were recorded. The record runs from the
// start of the harness, so counts add up over several visits.
std::vector<engine::RecordingAudio::Call> playsOf(Harness& h, const std::string& file) {
    std::vector<engine::RecordingAudio::Call> out;
    for (const auto& call : h.audio().calls(engine::RecordingAudio::Call::Kind::Play))
        if (call.path.find(file) != std::string::npos) out.push_back(call);
    return out;
}

// ---------------------------------------------------------------- the outside's sounds

struct LeavingCase {
    // Becomes part of the test's name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* name;
    std::function<void(Harness&)> leave;
};

class OutsideSounds : public ::testing::TestWithParam<LeavingCase> {};

TEST_P(OutsideSounds, WavesLoopAndGullsCallOnceOnChannelsOfTheirOwnBothFadedAndFreedHoweverThePlayerLeaves) {
    Harness h;
    h.settings().soundVolume = 0.5;
    // The door has to be open already, or the tap of the first way out would not lead through it.
    h.game().steps().seasideMissionOutsideDoorOpen = true;
    h.goTo(kOutside);
    auto waves = playsOf(h, "ambience_waves");
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_EQ(waves[0].loops, -1);
    const int wavesChannel = waves[0].channel;
    EXPECT_GE(wavesChannel, 6);
    // The sound volume was set to 0.5, so 0.05 is a tenth of it; the gulls' 0.15 below is three
    // tenths.
    EXPECT_DOUBLE_EQ(h.audio().channel(wavesChannel).volume, 0.05);
    // The gulls start later than the waves, within about three seconds of entering.
    h.step(3100);
    auto gulls = playsOf(h, "seagulls");
    ASSERT_EQ(gulls.size(), 1u);
    const int gullsChannel = gulls[0].channel;
    EXPECT_GT(gullsChannel, wavesChannel);
    EXPECT_DOUBLE_EQ(h.audio().channel(gullsChannel).volume, 0.15);
    // Long enough for a repeat to show, if the gulls were looping or on a repeating timer.
    h.step(5000);
    EXPECT_EQ(playsOf(h, "seagulls").size(), 1u);

    GetParam().leave(h);
    // Leaves time for the scene change and the fade. The channels are let go after that, not at
    // the moment of leaving.
    h.step(3000);
    EXPECT_NE(h.scene(), kOutside);
    auto& mixer = h.game().mixer;
    EXPECT_FALSE(mixer.isChannelPlaying(wavesChannel));
    // A channel that falls silent but is still held could not be used by other sounds, so being
    // silent and being let go are checked apart.
    EXPECT_FALSE(mixer.isHeld(wavesChannel));
    EXPECT_FALSE(mixer.isHeld(gullsChannel));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OutsideSounds,
    ::testing::Values(LeavingCase{"throughTheDoor", [](Harness& h) { h.tap(190, 410); }},
                      LeavingCase{"aJump", [](Harness& h) { h.goTo(kRoom1); }},
                      LeavingCase{"theMap", [](Harness& h) { h.game().core.fadeToScene("ui.map"); }}),
    [](const auto& p) { return std::string{p.param.name}; });

TEST(OutsideSounds, ComingBackStartsThemAfreshOnceMore) {
    Harness h;
    h.goTo(kOutside);
    h.step(3100);
    h.goTo(kRoom1);
    h.step(1000);
    h.goTo(kOutside);
    h.step(3100);
    // One play from each visit: the first visit's sounds are still in the record, and coming back
    // adds exactly one of each.
    EXPECT_EQ(playsOf(h, "ambience_waves").size(), 2u);
    EXPECT_EQ(playsOf(h, "seagulls").size(), 2u);
}

// ---------------------------------------------------------------- the painting

struct PaintingCase {
    const char* name;
    std::vector<std::pair<Phase, double>> touches;  // at y 286, the painting's middle
    bool taken;                                     // the last touch was consumed
    bool moved;
};

class Painting : public ::testing::TestWithParam<PaintingCase> {};

TEST_P(Painting, SlidesAtTheFirstDragOverItsRailAndOnlyThen) {
    const auto& c = GetParam();
    Harness h;
    h.visit(kRoom2);
    auto& painting = h.picture(kPainting);
    bool taken = false;
    // Overwritten by each touch, so what is compared is the answer to the last one.
    for (const auto& [phase, x] : c.touches) taken = h.touch(phase, x, 286);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(h.game().steps().seasideMissionRoom2PaintingMoved, c.moved);
    h.step(450);
    // The slide carries the painting 170 to the right, from 535 to 705, and is over within 450 ms.
    EXPECT_DOUBLE_EQ(painting.x, c.moved ? 705 : 535);
    EXPECT_EQ(h.played("slideObject1"), c.moved);
}

// Where the finger is decides, not which way it goes: the drag from 540 to 536 moves left and
// still starts the slide, while the one to 500 is off the rail and is not taken. A press alone is
// taken but moves nothing.
INSTANTIATE_TEST_SUITE_P(
    Drags, Painting,
    ::testing::Values(PaintingCase{"aPress", {{Phase::Began, 540}}, true, false},
                      PaintingCase{"aDragLeftOfTheRail", {{Phase::Began, 540}, {Phase::Moved, 500}}, false, false},
                      PaintingCase{"aDragOntoTheRail", {{Phase::Began, 540}, {Phase::Moved, 536}}, true, true},
                      PaintingCase{"aDragToTheRailsEnd", {{Phase::Began, 600}, {Phase::Moved, 620}}, true, true},
                      PaintingCase{"aCancelledTouch", {{Phase::Began, 540}, {Phase::Cancelled, 540}}, false, false}),
    [](const auto& p) { return std::string{p.param.name}; });

TEST(PaintingTap, ATapNudgesItFiveToTheRightAndBackAndTheWallBehindTakesNoTouch) {
    // The finest frame, so that the checks fall close to the ends of the nudge: out to 540 by 200
    // and back at 535 by 400.
    Harness h{{.frame = 1}};
    h.visit(kRoom2);
    auto& painting = h.picture(kPainting);
    EXPECT_TRUE(h.tap(536, 280));
    h.step(200);
    EXPECT_DOUBLE_EQ(painting.x, 540);
    h.step(200);
    EXPECT_DOUBLE_EQ(painting.x, 535);
    // Time for a scene change to show, had the tap also reached the wall. The same point does open
    // the wall clue once the painting has moved.
    h.step(2000);
    EXPECT_EQ(h.scene(), kRoom2);
    EXPECT_FALSE(h.game().steps().seasideMissionRoom2PaintingMoved);
}

TEST(PaintingMoved, OnceMovedItLetsTouchesThroughToTheWallOnEveryLaterVisit) {
    Harness h;
    h.visit(kRoom2);
    h.touch(Phase::Began, 540, 286);
    h.touch(Phase::Moved, 560, 286);
    h.touch(Phase::Ended, 560, 286);
    h.step(500);
    EXPECT_TRUE(h.played("slideObject1"));
    // Moved, it answers nothing: no second slide, no nudge.
    EXPECT_FALSE(h.touch(Phase::Began, 700, 286));
    EXPECT_FALSE(h.touch(Phase::Moved, 650, 286));
    EXPECT_FALSE(h.played("slideObject1"));
    h.goTo(kRoom1);
    // The room is entered anew, so the position below comes from the saved step and not from the
    // slide.
    h.visit(kRoom2);
    EXPECT_DOUBLE_EQ(h.picture(kPainting).x, 705);
    EXPECT_TRUE(h.tap(536, 280));
    h.step(2500);
    EXPECT_EQ(h.scene(), kWallClue);
}

TEST(WideRoom2, OnAWideScreenTheRoomAndAllItsAreasStandThirtyHigher) {
    Harness wide{{.windowWidth = 1600, .windowHeight = 800}};
    ASSERT_TRUE(wide.game().device.isWide);
    wide.visit(kRoom2);
    // The drawer's upper edge, from 490 up to 460.
    EXPECT_FALSE(wide.tap(480, 490 - 30 - 5));
    // y 465 is five below the raised edge and answers, while 455 just above it does not. Had the
    // room stayed put, with the edge at 490, both taps would have missed.
    EXPECT_TRUE(wide.tap(480, 490 - 30 + 5));
    EXPECT_EQ(wide.game().message.key(), "seasideMissionRoom2Drawer");
    // Measured on the stage rather than by the painting's own y, so a shift made on a parent
    // counts too.
    EXPECT_DOUBLE_EQ(wide.picture(kPainting).localToStage({0, 0}).y, 286 - 30);
}

// ---------------------------------------------------------------- the altar's saves

// The burning candles and the window of lightings are written together, so that a process that dies
// between two writes can never leave a candle burning whose lighting the window lacks.
TEST(AltarSaves, EachLightingAndDousingWritesFlamesAndWindowInOneSettingsWrite) {
    Harness h;
    ASSERT_TRUE(h.game().giveItem("candle_douser"));
    ASSERT_TRUE(h.hold("matches"));
    h.visit("scenes.seaside_mission_altar_puzzle");
    // Taken after the gifts and the visit, whose own saves must not count.
    int writes = h.settingsWrites();
    h.tap(310, 400);
    EXPECT_EQ(h.settingsWrites(), writes + 1);
    const std::string saved = h.files.text("table_settings.json").value_or("");
    // Read from the file, not from memory, since the point is what reached the disk. Flames have
    // one place per candle, so candle 2 is the second entry; the sequence holds candle numbers.
    EXPECT_NE(saved.find("\"puzzleSeasideMissionAltarFlames\":[0,1,0,0,0,0,0]"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"puzzleSeasideMissionAltarSequence\":[2]"), std::string::npos) << saved;
    EXPECT_TRUE(h.game().steps().seasideMissionAltarPuzzleCandle2HasBeenLit);
    h.game().inventory.currentSelectedItem = "candle_douser";
    writes = h.settingsWrites();
    h.tap(310, 400);
    EXPECT_EQ(h.settingsWrites(), writes + 1);
    EXPECT_EQ(h.settings().puzzleSeasideMissionAltarFlames, (std::vector<double>{0, 0, 0, 0, 0, 0, 0}));
    // Dousing puts the flame out but leaves the 2: the sequence records lightings, not what burns
    // now.
    EXPECT_EQ(h.settings().puzzleSeasideMissionAltarSequence, (std::vector<double>{2}));
}

}  // namespace
}  // namespace velmorra::game
