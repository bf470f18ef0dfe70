#include "game/ui/world_map.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/ui/keepsakes.hpp"

namespace velmorra::game {

using engine::Stage;
using engine::TouchEvent;
namespace wm = world_map;

namespace {
constexpr engine::Millis kGlowPulse = 1000;
constexpr engine::Millis kCloseGrow = 400;
constexpr double kCloseShrunk = 0.4;
constexpr double kZoomButtonScale = 0.6;
constexpr double kButtonBright = 0.8;
constexpr double kButtonDim = 0.3;
constexpr double kCoverAlpha = 0.6;
constexpr double kOuterGlowScale = 1.2;
constexpr engine::Color kTable = engine::Color::rgb255(58, 44, 32);
constexpr double kTableSize = 8192;  // beyond any window

constexpr const char* kMask = "images/map/mask.png";
constexpr const char* kGlowInner = "images/map/glow.png";
constexpr const char* kGlowOuter = "images/map/glow2.png";
constexpr const char* kShadow = "images/hud/hud_bg_shadow_right.png";
constexpr const char* kCloseButton = "images/hud/hud_map.png";
constexpr const char* kZoomIn = "images/map/btn_zoom_in.png";
constexpr const char* kZoomOut = "images/map/btn_zoom_out.png";

// Tenths, exactly as the literals are, so that the zoom's limits and dimming compare true.
double roundToTenths(double value) { return std::round(value * 10) / 10; }

bool isCloseKey(const std::string& name) {
    return name == "back" || name == "escape" || name == "enter" || name == "numPadEnter";
}
}  // namespace

WorldMap::WorldMap(Game& g) : GameScene{g, {.storesCurrentScene = false, .showsHud = false}} {}

double WorldMap::openingScale(double saved) {
    if (!std::isfinite(saved)) return kDefaultScale;
    return std::clamp(roundToTenths(saved), kSmallestScale, kLargestScale);
}

WorldMap::PanLimits WorldMap::panLimits(double s, double screenTop) {
    return {.minX = Stage::kWidth - (wm::kWidth + wm::kTileWidth) * s,
            .maxX = wm::kTileWidth * s,
            .minY = Stage::kHeight - (wm::kHeight + wm::kTileHeight) * s - screenTop,
            .maxY = screenTop + wm::kTileHeight * s};
}

double WorldMap::clampTo(double value, double lower, double upper) {
    if (value < lower) value = lower;
    if (value > upper) value = upper;
    return value;
}

// ---------------------------------------------------------------- building the view

void WorldMap::onCreate(const engine::Params&) {
    scale_ = openingScale(settings.mapScale);
    limits_ = panLimits(scale_, stage.screenTop());

    // The margin the pan limits leave past the picture's edge shows the table the map lies on,
    // under the whole screen whatever the window's shape, rather than the window's bare black.
    auto table = display.rect(view(), engine::Stage::centerX(), engine::Stage::centerY(), kTableSize, kTableSize);
    table->fill = engine::Paint::solid(kTable);

    layer_ = display.group(view());
    layer_->setScale(scale_);
    // The whole picture and its margins take a drag, whatever the pieces' own sizes.
    layer_->hit = {.kind = engine::HitShape::Kind::Polygon,
                   .points = {{-wm::kTileWidth, -wm::kTileHeight},
                              {wm::kWidth + wm::kTileWidth, -wm::kTileHeight},
                              {wm::kWidth + wm::kTileWidth, wm::kHeight + wm::kTileHeight},
                              {-wm::kTileWidth, wm::kHeight + wm::kTileHeight}}};
    layer_->name = "map picture";
    for (int piece = 0; piece < wm::kPieces; ++piece) {
        display.image(*layer_, "images/map/map_" + std::to_string(piece + 1) + ".jpg",
                      wm::kPieceColumnsX[static_cast<std::size_t>(piece % 3)],
                      wm::kPieceRowsY[static_cast<std::size_t>(piece / 3)]);
    }
    // Every tile is made and uncovered by its alpha alone, so a tile's number is its place here.
    tiles_.reserve(wm::kTiles);
    for (int n = 1; n <= wm::kTiles; ++n) {
        wm::Point c = wm::tileCentre(n);
        if (wm::isLocationTile(n)) {
            tiles_.push_back(display.image(*layer_, kMask, c.x, c.y));
        } else {
            auto cover = display.rect(*layer_, c.x, c.y, wm::kTileWidth, wm::kTileHeight);
            cover->fill = engine::Paint::solid({0, 0, 0, 1});
            cover->alpha = kCoverAlpha;
            tiles_.push_back(cover);
        }
    }
    glow_ = display.group(*layer_);
    glowInner_ = display.image(*glow_, kGlowInner);
    glowInner_->alpha = 0;
    glowOuter_ = display.image(*glow_, kGlowOuter);
    glowOuter_->setScale(kOuterGlowScale);
    glowOuter_->alpha = 0;

    shadow_ = display.image(view(), kShadow);
    close_ = display.image(view(), kCloseButton);
    close_->setScale(kCloseShrunk);
    close_->name = "close";
    zoomIn_ = display.image(view(), kZoomIn);
    zoomIn_->setScale(kZoomButtonScale);
    zoomIn_->alpha = scale_ > 0.9 ? kButtonDim : kButtonBright;
    zoomIn_->name = "zoom in";
    zoomOut_ = display.image(view(), kZoomOut);
    zoomOut_->setScale(kZoomButtonScale);
    zoomOut_->alpha = scale_ < 0.3 ? kButtonDim : kButtonBright;
    zoomOut_->name = "zoom out";
    placeControls();
}

void WorldMap::placeControls() {
    shadow_->setPosition(stage.screenRight() - 45, stage.screenBottom() - 50);
    close_->setPosition(stage.screenRight() - 45, stage.screenBottom() - 50);
    zoomIn_->setPosition(stage.screenLeft() + 55, stage.screenBottom() - 55);
    zoomOut_->setPosition(stage.screenLeft() + 130, stage.screenBottom() - 55);
}

void WorldMap::onShowWill(const engine::Params&) {
    pulseGlow();

    // A scene with no glow tile (one set by the developer tools) leaves the glow at the corner.
    wm::Point here{};
    if (auto tile = wm::glowTileOf(settings.currentScene)) here = wm::tileCentre(*tile);
    glow_->setPosition(here.x, here.y);

    for (const auto& place : wm::keyTiles()) {
        if (!game.state.mapScenes.contains(place.key.view())) continue;
        for (int n : place.tiles()) tiles_[static_cast<std::size_t>(n - 1)]->alpha = 0;
    }

    layer_->x = clampTo(Stage::centerX() - here.x * scale_, limits_.minX, limits_.maxX);
    layer_->y = clampTo(Stage::centerY() - here.y * scale_, limits_.minY, limits_.maxY);
    focus_ = here;
}

void WorldMap::pulseGlow() {
    tween(glowInner_, {.alpha = 1.0}, {.time = kGlowPulse});
    tween(glowOuter_, {.alpha = 1.0}, {.time = kGlowPulse, .onComplete = [this] {
              tween(glowInner_, {.alpha = 0.0}, {.time = kGlowPulse});
              tween(glowOuter_, {.alpha = 0.0}, {.time = kGlowPulse, .onComplete = [this] { pulseGlow(); }});
          }});
}

void WorldMap::onShowDid(const engine::Params&) {
    tween(close_, {.xScale = 1.0, .yScale = 1.0}, {.time = kCloseGrow});

    layer_->addTouchListener([this](const TouchEvent& e) { return touchLayer(e); });
    onTap(close_, [this] { pressClose(); });
    onTap(zoomIn_, [this] { zoom(true); });
    onTap(zoomOut_, [this] { zoom(false); });
    onKey([this](const engine::KeyEvent& key) {
        if (key.phase != engine::KeyEvent::Phase::Down || !isCloseKey(key.name)) return false;
        // Once a flight has begun, the old place must not come back under the new place's music.
        if (leaving_ || departing_) return true;
        close();
        return true;
    });
    stage.addWheelListener(
        [this](const engine::WheelEvent& e) {
            wheel(e);
            return false;
        },
        visit());
    onEvent("resize", [this](const engine::AppEvent&) {
        placeControls();
        limits_ = panLimits(scale_, stage.screenTop());
    });
}

void WorldMap::onHideWill() {
    // The view stays on screen while the next scene fades in: it takes nothing more.
    layer_->removeTouchListeners();
    close_->removeTouchListeners();
    zoomIn_->removeTouchListeners();
    zoomOut_->removeTouchListeners();
    drag_.reset();
}

// ---------------------------------------------------------------- panning and zooming

bool WorldMap::touchLayer(const TouchEvent& e) {
    switch (e.phase) {
    case TouchEvent::Phase::Began:
        stage.setFocus(layer_.get(), e.id);
        drag_ = Drag{e.id, {e.at.x - layer_->x, e.at.y - layer_->y}, e.at};
        break;
    case TouchEvent::Phase::Moved:
        if (!drag_ || drag_->touch != e.id || stage.focus(e.id) != layer_.get()) break;
        layer_->x = clampTo(e.at.x - drag_->offset.x, limits_.minX, limits_.maxX);
        layer_->y = clampTo(e.at.y - drag_->offset.y, limits_.minY, limits_.maxY);
        break;
    case TouchEvent::Phase::Ended:
    case TouchEvent::Phase::Cancelled: {
        if (!drag_ || drag_->touch != e.id || stage.focus(e.id) != layer_.get()) break;
        engine::Vec2 start = drag_->start;
        drag_.reset();
        focusOnTheMiddle();
        stage.setFocus(nullptr, e.id);
        if (std::abs(e.at.x - start.x) <= kTapSlop && std::abs(e.at.y - start.y) <= kTapSlop) tapAt(e.at);
        break;
    }
    }
    return true;
}

void WorldMap::wheel(const engine::WheelEvent& e) {
    // Turning the wheel away from the player shows what lies above, as a page scrolls.
    if (e.dx != 0) layer_->x = clampTo(layer_->x - e.dx * kWheelStep, limits_.minX, limits_.maxX);
    if (e.dy != 0) layer_->y = clampTo(layer_->y + e.dy * kWheelStep, limits_.minY, limits_.maxY);
    if (e.dx != 0 || e.dy != 0) focusOnTheMiddle();
}

void WorldMap::focusOnTheMiddle() {
    // What the player moved to the middle of the screen stays there as the map zooms: the point
    // under the middle as the map stands, not as far as the finger went past a limit.
    const double s = layer_->xScale;
    focus_ = {(Stage::centerX() - layer_->x) / s, (Stage::centerY() - layer_->y) / s};
}

void WorldMap::zoom(bool in) {
    const double n = roundToTenths(in ? scale_ + kZoomStep : scale_ - kZoomStep);
    if (in ? n > kLargestScale : n < kSmallestScale) return;
    if (zoomBusy_) return;
    zoomBusy_ = true;
    if (in && n > 0.9) {
        zoomIn_->alpha = kButtonDim;
    } else if (!in && n < 0.3) {
        zoomOut_->alpha = kButtonDim;
    } else {
        zoomIn_->alpha = kButtonBright;
        zoomOut_->alpha = kButtonBright;
    }
    scale_ = n;
    settings.mapScale = n;
    game.saveSettings();
    limits_ = panLimits(n, stage.screenTop());
    double x = clampTo(Stage::centerX() - focus_.x * n, limits_.minX, limits_.maxX);
    double y = clampTo(Stage::centerY() - focus_.y * n, limits_.minY, limits_.maxY);
    game.engine.tweens.cancelNode(*layer_);
    tween(layer_, {.x = x, .y = y, .xScale = n, .yScale = n},
          {.time = kZoomTime, .onComplete = [this] { zoomBusy_ = false; }});
}

// ---------------------------------------------------------------- leaving

void WorldMap::pressClose() {
    // Only at full size: not while it grows in, nor once a close has shrunk it.
    if (close_->xScale != 1 || leaving_ || departing_) return;
    game.engine.tweens.cancelNode(*close_);
    tween(close_, {.xScale = kCloseShrunk, .yScale = kCloseShrunk}, {.time = kCloseGrow});
    close();
}

void WorldMap::close() {
    // A change already under way (the player pressed twice) is the one that counts.
    if (core.changingScene()) return;
    leaving_ = true;
    core.playSoundFX("mapOpen", 0, 0.3);
    core.fadeToScene(placeToReturnTo(game));
}

// ---------------------------------------------------------------- fast travel

void WorldMap::tapAt(engine::Vec2 at) {
    if (leaving_ || departing_ || core.changingScene()) return;
    const double x = layer_->x;
    const double y = layer_->y;
    const double s = layer_->xScale;
    for (const auto& point : wm::kTravelPoints) {
        wm::Point c = wm::tileCentre(point.tile);
        bool inside = at.x >= x + c.x * s - wm::kTapHalfWidth * s && at.x <= x + c.x * s + wm::kTapHalfWidth * s &&
                      at.y >= y + c.y * s - wm::kTapHalfHeight * s && at.y <= y + c.y * s + wm::kTapHalfHeight * s;
        if (!inside || !game.state.mapScenes.contains(point.key.view())) continue;
        // A region whose scenes are not in this build yet is shown, but not flown to.
        if (!core.canEnter(point.scene)) return;
        depart(point);
        return;
    }
}

void WorldMap::depart(const wm::TravelPoint& point) {
    departing_ = true;
    close_->alpha = 0;
    zoomIn_->alpha = 0;
    zoomOut_->alpha = 0;
    core.playSoundFX("button3", 0, 1);
    core.playSoundFX("mapOpen", 0, 0.3);
    core.fadeOutAllMusic();
    after(200, [this] { core.playSoundFX("flash1", 0, 1); });
    if (auto music = Core::musicOfType(point.music)) core.playAudioDelay(*music);
    core.fadeWhiteToScene(point.scene, kTravelFade);
}

}  // namespace velmorra::game
