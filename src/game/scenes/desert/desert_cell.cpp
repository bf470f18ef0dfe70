// A cell of the desert's sand: the picture it was first given, four ways on by the edges of the
// picture, and the directions over it the first time.

#include "game/kit/desert_cells.hpp"
#include "game/kit/hit_area.hpp"
#include "game/lib/desert_grid.hpp"
#include "game/scenes/desert/desert.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;
using engine::Vec2;

constexpr Millis kDirectionsIn = 800;
constexpr Millis kDirectionsOut = 200;
// Both the length of one pulse and the gap between two starts, so each pulse begins as the one
// before ends.
constexpr Millis kPulse = 600;
constexpr auto kGold = engine::Color::rgb255(224, 202, 118);

struct MoveArea {
    const char* name;
    // Corners in scene coordinates, cut to leave narrow gaps between the areas: at y 435 the up
    // area ends near x 814 and the right area begins at 820, so a tap there means one direction.
    // Keep them apart when moving a corner.
    std::vector<Vec2> corners;
    desert::Direction direction;
};
// The up area takes the whole middle of the picture: a tap on the horizon walks on.
const MoveArea kMoveAreas[] = {
    {"up", {{87, 50}, {937, 50}, {937, 250}, {737, 550}, {287, 550}, {87, 250}}, desert::Direction::Up},
    {"right", {{820, 435}, {1020, 135}, {1020, 785}, {820, 560}}, desert::Direction::Right},
    {"down", {{212, 560}, {812, 560}, {1012, 760}, {12, 760}}, desert::Direction::Down},
    {"left", {{5, 135}, {205, 435}, {205, 560}, {5, 785}}, desert::Direction::Left},
};
}  // namespace

DesertCell::DesertCell(const SceneSetup& s) : Location{s, {.mapKey = "desert"}} {
    addClouds(view(), 200, 1.2);
    const auto picture = desert::pictureHere(settings, game.engine.ports.random);
    // Settings are written when a picture was newly recorded for this cell, which keeps the same
    // picture for later visits; otherwise nothing has changed.
    if (picture.recorded) game.saveSettings();
    display.image(view(), "images/puzzles/desert/" + std::to_string(picture.number) + ".png",
                  engine::Stage::centerX(), engine::Stage::centerY());
    for (const auto& move : kMoveAreas) {
        const auto direction = move.direction;
        auto area = addHitArea(*this, move.name, engine::Area::polygon(move.corners),
                               [this, direction] { game.desert.go(direction); });
        markExit(*area);
    }

    const double cx = engine::Stage::centerX();
    const double cy = engine::Stage::centerY();
    // One group holds the box, the words, the button and the arrows, so a single alpha shows or
    // hides them all, and tapCompass reads that alpha as the state of the directions.
    directions_ = display.group(view());
    directions_->alpha = 0;
    auto box = display.roundedRect(*directions_, cx, cy, 650, 250, 5);
    box->fill = engine::Paint::solid(engine::Color{0, 0, 0, 0.7});
    auto words = display.text(*directions_, game.texts.getLangText("desertCloseButton"), cx, cy - 50,
                              {.font = game.fonts.georgia, .size = 26, .width = 634, .align = engine::TextStyle::Align::Centre});
    words->key = "desertCloseButton";
    words->fill = engine::Paint::solid(kGold);
    addWordButton(*this, *directions_,
                  {.name = "ok", .at = {cx, cy + 60}, .picture = "images/buttons/btn_okay.png", .key = "btnOkay", .size = 50},
                  [this] {
                      core.playSoundFX("menuButtonClick", 0, 1);
                      // The fade-in may still be running when the button is tapped; left alone, it
                      // would go on writing the same alpha as the fade-out.
                      game.engine.tweens.cancelNode(*directions_);
                      tween(directions_, {.alpha = 0.0}, {.time = kDirectionsOut});
                  });
    arrows_ = display.image(*directions_, "images/objects/obj_desert_arrows.png", cx, cy);
    arrows_->alpha = 0.7;
}

void DesertCell::didShow(const engine::Params&) {
    if (!steps.desertTooltipShown) {
        showDirections();
        steps.desertTooltipShown = true;
        game.saveSteps();
    }
    loopSound("ambienceWindBlowing", 1);
    // The compass button belongs to the HUD and not to this view, so its handler is registered for
    // this visit.
    hud.addSceneTap(*hud.btnDesertCompass, visit(), [this] { tapCompass(); });
    showDesertButtons(*this);
}

// The arrows wait for the fade-in, then pulse at 0, 600, 1200 and 1800 after it. Even steps shrink
// and odd ones restore, so about 3200 after the call they rest at full scale again.
void DesertCell::showDirections() {
    tween(directions_, {.alpha = 1.0}, {.time = kDirectionsIn, .onComplete = [this] {
        // Twice smaller and back, drawing the eye to the four ways.
        for (int step = 0; step < 4; ++step) {
            const double scale = step % 2 == 0 ? 0.95 : 1.0;
            auto shrink = [this, scale] { tween(arrows_, {.xScale = scale, .yScale = scale}, {.time = kPulse}); };
            if (step == 0)
                shrink();
            else
                after(step * kPulse, shrink);
        }
    }});
}

// Works as a toggle on the two end values of the fades, 0 and 1. Halfway through a fade the alpha
// matches neither branch and the tap is dropped.
void DesertCell::tapCompass() {
    // While the directions fade in or out, the compass waits for them.
    if (directions_->alpha == 0) {
        core.playSoundFX("menuButtonClick", 0, 1);
        showDirections();
    } else if (directions_->alpha == 1) {
        core.playSoundFX("menuButtonClick", 0, 1);
        game.engine.tweens.cancelNode(*directions_);
        tween(directions_, {.alpha = 0.0}, {.time = kDirectionsOut});
    }
}

}  // namespace velmorra::game
