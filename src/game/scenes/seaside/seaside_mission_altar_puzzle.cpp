// The mission's altar close up: seven candles lit with the matches and put out with the douser,
// both staying in the satchel. Only the last seven lightings count; in the pewter tablet's order
// they sink the statue into the altar, here in the puzzle's own view, and bare the oars. The
// player leaves by the back button, also while the statue sinks.

#include <array>
#include <string_view>

#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/pickup.hpp"
#include "game/puzzles/seaside.hpp"
#include "game/scenes/seaside/mission.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;
using engine::Vec2;
using puzzles::CandleAltar;

struct Candle {
    Vec2 area;
    Vec2 flame;
};
// From the left; the outer two stand lower.
constexpr std::array<Candle, 7> kCandles{{{{160, 438}, {160, 394}},
                                          {{310, 400}, {310, 354}},
                                          {{411, 400}, {411, 354}},
                                          {{512, 400}, {512, 354}},
                                          {{610, 400}, {610, 354}},
                                          {{706, 400}, {706, 354}},
                                          {{850, 438}, {850, 385}}}};
constexpr Vec2 kCandleSize{80, 120};
constexpr std::array<StepFlag, 7> kHasBeenLit{
    &Steps::seasideMissionAltarPuzzleCandle1HasBeenLit, &Steps::seasideMissionAltarPuzzleCandle2HasBeenLit,
    &Steps::seasideMissionAltarPuzzleCandle3HasBeenLit, &Steps::seasideMissionAltarPuzzleCandle4HasBeenLit,
    &Steps::seasideMissionAltarPuzzleCandle5HasBeenLit, &Steps::seasideMissionAltarPuzzleCandle6HasBeenLit,
    &Steps::seasideMissionAltarPuzzleCandle7HasBeenLit};
constexpr Vec2 kStatue{517, 200};
constexpr double kStatueSunk = 440;
constexpr Millis kSinkAfter = 200;
constexpr Millis kSink = 3000;

CandleAltar::Tool toolOf(std::string_view held) {
    if (held.empty()) return CandleAltar::Tool::None;
    if (held == "matches") return CandleAltar::Tool::Lighter;
    if (held == "candle_douser") return CandleAltar::Tool::Snuffer;
    return CandleAltar::Tool::Other;
}
}  // namespace

// No `solvedWhen`: the solved altar stays open for its oars, and the rule itself lets no candle
// answer once it is solved.
SeasideMissionAltarPuzzle::SeasideMissionAltarPuzzle(const SceneSetup& s)
    : Puzzle{s, {.parent = "scenes.seaside_mission_room_1"}} {}

void SeasideMissionAltarPuzzle::build(const engine::Params&) {
    display.image(view(), "images/scenes/scene_seaside_mission_altar_puzzle.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    std::vector<bool> everLit;
    for (StepFlag flag : kHasBeenLit) everLit.push_back(steps.*flag);
    altar_.emplace(puzzles::seaside::kMissionAltar, settings.puzzleSeasideMissionAltarFlames,
                   settings.puzzleSeasideMissionAltarSequence, std::move(everLit),
                   steps.seasideMissionAltarPuzzleSolved);

    oars_ = addPickup(*this, {.item = "oars",
                              .picture = "images/items/item_oars.jpg",
                              .at = {515, 239},
                              .text = "takeOars",
                              .taken = &Steps::itemOarsTaken,
                              .shownWhen = &Steps::seasideMissionAltarPuzzleSolved});
    statue_ = addFlagPicture(*this, {.picture = "images/puzzles/seaside_mission_altar/statue.png",
                                     .at = kStatue,
                                     .hiddenWhen = &Steps::seasideMissionAltarPuzzleSolved});
    // The altar's front, which the statue sinks behind.
    display.image(view(), "images/puzzles/seaside_mission_altar/statue_mask.jpg", 516, 440);
    for (std::size_t i = 0; i < flames_.size(); ++i)
        flames_[i] = display.image(view(), "images/objects_core/obj_candle_flame.png", kCandles[i].flame.x,
                                   kCandles[i].flame.y);
    for (std::size_t i = 0; i < kCandles.size(); ++i) {
        const int candle = static_cast<int>(i) + 1;
        addHitArea(*this, "candle " + std::to_string(candle), kCandles[i].area, kCandleSize,
                   [this, candle] { touch(candle); });
    }
}

void SeasideMissionAltarPuzzle::willShow(const engine::Params&) { flickerBurning(*this, flames_); }

void SeasideMissionAltarPuzzle::touch(int candle) {
    switch (altar_->touch(candle, toolOf(inventory.currentSelectedItem))) {
        case CandleAltar::Answer::Lit: light(candle); break;
        case CandleAltar::Answer::LitAndSolved:
            light(candle);
            win();
            break;
        case CandleAltar::Answer::PutOut: douse(candle); break;
        case CandleAltar::Answer::WrongItem: message.wrongItem(); break;
        case CandleAltar::Answer::NeverLit: message.showKey("seasideMissionAltarCandle"); break;
        case CandleAltar::Answer::Nothing: break;
    }
}

// The matches stay in the satchel and in hand, for the next candle.
void SeasideMissionAltarPuzzle::light(int candle) {
    StepFlag lit = kHasBeenLit[static_cast<std::size_t>(candle - 1)];
    if (!(steps.*lit)) {
        steps.*lit = true;
        game.saveSteps();
    }
    core.playSoundFX("strikeMatch", 0, 1);
    core.glow(flames_[static_cast<std::size_t>(candle - 1)]);
    save();
}

// The douser stays in hand too; putting a candle out records nothing in the order.
void SeasideMissionAltarPuzzle::douse(int candle) {
    core.playSoundFX("douseFlame", 0, 1);
    auto& flame = flames_[static_cast<std::size_t>(candle - 1)];
    game.engine.tweens.cancelNode(*flame);
    flame->alpha = 0;
    save();
}

void SeasideMissionAltarPuzzle::save() {
    settings.puzzleSeasideMissionAltarFlames = altar_->savedFlames();
    settings.puzzleSeasideMissionAltarSequence = altar_->savedLightings();
    game.saveSettings();
}

// The altar plays its result here and stays open: the heads-up display and the back button stay,
// and the flames burn on as they are. What the order used leaves the satchel (the douser is left
// behind on the altar, so the second room no longer shows one either).
void SeasideMissionAltarPuzzle::win() {
    inventory.removeItemFromInventory("clue_seaside_mission_altar_tablet");
    inventory.removeItemFromInventory("candle_douser");
    inventory.clearSelectedItem();
    steps.itemDouserTaken = true;
    steps.seasideMissionAltarPuzzleSolved = true;
    game.saveSteps();
    core.playSoundFX("harp1", 0, 1);
    playCues(*this, {{kSinkAfter,
                      [this] {
                          oars_->alpha = 1;
                          // Wholly behind the altar's front at the end: hidden, as on later visits.
                          tween(statue_, {.y = kStatueSunk},
                                {.time = kSink, .onComplete = [this] { statue_->alpha = 0; }});
                      },
                      [](Game& g) { g.core.playSoundFX("stoneSlide4", 0, 1); }}});
}

}  // namespace velmorra::game
