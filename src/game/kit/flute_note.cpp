/*
 * A close-up of a note on which the player lays a flute and finds the right holes. Tapping the
 * note with the flute in hand fades the flute in and turns the hole areas on. Each hole tap then
 * goes through the pattern, which decides both the picture and whether the tune is found. A solved
 * pattern saves the flag and leads back to the parent.
 */
#include "game/kit/flute_note.hpp"

#include "game/kit/hit_area.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;
using engine::Vec2;

// The holes lie along the slanting flute, hole 1 leftmost; each area is turned with it.
constexpr std::array<Vec2, FluteNoteView::kHoles> kHolePictures{
    Vec2{388, 492}, Vec2{486, 510}, Vec2{584, 529}, Vec2{682, 547}, Vec2{780, 565}};
constexpr std::array<Vec2, FluteNoteView::kHoles> kHoleAreas{
    Vec2{390, 490}, Vec2{486, 509}, Vec2{583, 528}, Vec2{680, 547}, Vec2{780, 565}};
constexpr Vec2 kHoleSize{80, 100};
constexpr double kFluteSlant = 10;
constexpr Vec2 kNote{512, 330};
constexpr Vec2 kNoteSize{600, 400};
constexpr Millis kFluteLaid = 500;
constexpr Millis kTune = 1000;
constexpr Millis kReturn = 2000;
}  // namespace

// The base is initialised before the members, so the parent is read from the note before it is
// moved away.
FluteNoteView::FluteNoteView(const SceneSetup& setup, FluteNote note)
    : CloseUp{setup, {.parent = note.parent}}, note_{std::move(note)} {}

void FluteNoteView::build(const engine::Params&) {
    display.image(view(), note_.background, engine::Stage::centerX(), engine::Stage::centerY());
    addHitArea(*this, "note", kNote, kNoteSize, [this] { layFlute(); });
    flute_ = display.group(view());
    flute_->alpha = 0;
    display.image(*flute_, "images/objects/obj_flute.png", engine::Stage::centerX(), engine::Stage::centerY());
    for (int i = 0; i < kHoles; ++i) {
        holes_[i] = display.image(*flute_, "images/objects/obj_flute_hole_" + std::to_string(i + 1) + ".jpg",
                                  kHolePictures[i].x, kHolePictures[i].y);
        holes_[i]->alpha = 0;
    }
    for (int i = 0; i < kHoles; ++i) {
        holeAreas_[i] = addHitArea(
            *this, "hole " + std::to_string(i + 1), engine::Area::box(kHoleAreas[i], kHoleSize, kFluteSlant),
            [this, hole = i + 1] { toggle(hole); }, flute_.get());
    }
    // The flute is still invisible, so its holes must not answer until it is laid.
    holesTakeTouches(false);
    pattern_.emplace(note_.holes);
}

void FluteNoteView::willShow(const engine::Params&) {
    // With either condition unmet the flute stays hidden, as it was built, and has to be laid.
    if (!note_.showsSolved || !(steps.*note_.solved)) return;
    // The parent keeps the player out once the tune is found; reached all the same, the note shows
    // the flute playing it, and nothing moves.
    laid_ = true;
    // The hole areas stay off from the build, and the laid mark set above makes a tap on the note
    // do nothing.
    flute_->alpha = 1;
    for (int i = 0; i < kHoles; ++i) holes_[i]->alpha = note_.holes.solution[i] ? 1 : 0;
}

void FluteNoteView::holesTakeTouches(bool take) {
    for (auto& area : holeAreas_) area->takesTouches = take;
}

void FluteNoteView::layFlute() {
    // Laid already (or fading in): a second flute changes nothing.
    if (laid_) return;
    // This is a reference to the live selection, so don't read it after the selection is cleared
    // below.
    const std::string& held = inventory.currentSelectedItem;
    if (held == "flute") {
        laid_ = true;
        inventory.clearSelectedItem();
        tween(flute_, {.alpha = 1.0}, {.time = kFluteLaid});
        core.playSoundFX("clothShort", 0, 1);
        // The holes answer at once, while the flute is still fading in.
        holesTakeTouches(true);
    } else if (!held.empty()) {
        message.wrongItem();
    } else {
        message.showKey("musicalNote");
    }
}

void FluteNoteView::toggle(int hole) {
    auto toggled = pattern_->toggle(hole);
    // The pattern may refuse a tap; then neither sound nor picture changes.
    if (!toggled) return;
    if (toggled->on) {
        core.playSoundFXNamed("fluteNote" + std::to_string(hole), 0, 1);
    } else {
        core.playSoundFX("button3", 0, 1);
    }
    // Holes count from 1 and pictures from 0, so hole 3 shows or hides the picture at index 2.
    holes_[hole - 1]->alpha = toggled->on ? 1 : 0;
    // Comes last, so the final hole is already drawn when the win begins.
    if (toggled->solved) win();
}

void FluteNoteView::win() {
    // No further tap may change the solved pattern or start a second win.
    holesTakeTouches(false);
    core.playSoundFX("flash1", 0, 0.5);
    if (note_.backHoldsPopups) {
        solvedInPlace(note_.solved, kReturn);
    } else {
        backButton().alpha = 0;
        hud.hide();
        steps.*note_.solved = true;
        // Saved before the wait, so leaving during it keeps the puzzle solved.
        game.saveSteps();
        // On this path the flash comes at 0, the tune at 1000 and the return at 2000 milliseconds.
        // The return belongs to the visit, so it does not pull back a player who has already left.
        after(kReturn, [this] {
            game.globals.preventPopups = true;
            core.fadeToScene(parent());
        });
    }
    // The tune plays even if the player has left with the back key meanwhile.
    afterEvenIfLeft(kTune, [](Game& g) { g.core.playSoundFX("fluteMelody", 0, 1); });
}

}  // namespace velmorra::game
