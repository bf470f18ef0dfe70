// A carved note that takes the flute: laid on it, its five holes are stopped or opened one by one
// until the note's tune sounds. Nothing is kept of a visit but the solved flag: each visit lays
// the flute afresh, every hole open.

#include "game/kit/hit_area.hpp"
#include "game/puzzles/desert.hpp"
#include "game/scenes/desert/desert.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;
using engine::Vec2;

constexpr Millis kFluteIn = 500;
constexpr Millis kMelodyAfter = 1000;
constexpr Millis kReturnAfter = 2000;
constexpr std::array<Vec2, 5> kHolePictures{{{388, 492}, {486, 510}, {584, 529}, {682, 547}, {780, 565}}};
// Along the slanting flute, each turned with it.
constexpr std::array<Vec2, 5> kHoleAreas{{{390, 490}, {486, 509}, {583, 528}, {680, 547}, {780, 565}}};
constexpr double kHoleTurn = 10;
}  // namespace

MusicalNote::MusicalNote(const SceneSetup& s, const MusicalNoteInfo& info)
    : CloseUp{s, {.parent = info.parent}}, info_{info}, holes_{*info.holes} {
    display.image(view(), info_.background, engine::Stage::centerX(), engine::Stage::centerY());
    addHitArea(*this, "note", {512, 330}, {600, 400}, [this] { layFlute(); });
    flute_ = display.group(view());
    flute_->alpha = 0;
    display.image(*flute_, "images/objects/obj_flute.png", engine::Stage::centerX(), engine::Stage::centerY());
    for (std::size_t i = 0; i < holePictures_.size(); ++i) {
        const int hole = static_cast<int>(i) + 1;
        holePictures_[i] = display.image(*flute_, "images/objects/obj_flute_hole_" + std::to_string(hole) + ".jpg",
                                         kHolePictures[i].x, kHolePictures[i].y);
        holePictures_[i]->alpha = 0;
    }
    for (std::size_t i = 0; i < holeAreas_.size(); ++i) {
        const int hole = static_cast<int>(i) + 1;
        holeAreas_[i] = addHitArea(*this, "hole " + std::to_string(hole),
                                   engine::Area::box(kHoleAreas[i], {80, 100}, kHoleTurn), [this, hole] { toggle(hole); },
                                   flute_.get());
        holeAreas_[i]->takesTouches = false;
    }
}

void MusicalNote::layFlute() {
    if (flute_->alpha == 1) return;
    const auto& selected = inventory.currentSelectedItem;
    if (selected == "flute") {
        // The flute stays in the satchel, for the other note.
        inventory.clearSelectedItem();
        tween(flute_, {.alpha = 1.0}, {.time = kFluteIn});
        core.playSoundFX("clothShort", 0, 1);
        for (const auto& area : holeAreas_) area->takesTouches = true;
    } else if (!selected.empty()) {
        message.wrongItem();
    } else {
        message.showKey("musicalNote");
    }
}

void MusicalNote::toggle(int hole) {
    const auto toggled = holes_.toggle(hole);
    if (!toggled) return;
    auto& picture = holePictures_[static_cast<std::size_t>(hole - 1)];
    if (toggled->on)
        core.playSoundFXNamed("fluteNote" + std::to_string(hole), 0, 1);
    else
        core.playSoundFX("button3", 0, 1);
    picture->alpha = toggled->on ? 1 : 0;
    if (toggled->solved) play();
}

void MusicalNote::play() {
    backButton().alpha = 0;
    hud.hide();
    for (const auto& area : holeAreas_) area->takesTouches = false;
    core.playSoundFX("flash1", 0, 0.5);
    steps.*info_.solved = true;
    game.saveSteps();
    // The tune plays even if the player has gone back already; the return is this visit's alone,
    // so a back key in the meantime leaves no second fade and no overlays held back behind it.
    afterEvenIfLeft(kMelodyAfter, [](Game& g) { g.core.playSoundFX("fluteMelody", 0, 1); });
    const SceneName parentScene = parent();
    after(kReturnAfter, [this, parentScene] {
        game.globals.preventPopups = true;
        core.fadeToScene(parentScene);
    });
}

DesertCanyonMusicalNote::DesertCanyonMusicalNote(const SceneSetup& s)
    : MusicalNote{s,
                  {.parent = "scenes.desert_canyon",
                   .background = "images/scenes/scene_desert_canyon_musical_note.jpg",
                   .holes = &puzzles::desert::kCanyonFlute,
                   .solved = &Steps::desertCanyonFlutePuzzleSolved}} {}

}  // namespace velmorra::game
