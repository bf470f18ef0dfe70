/*
 * Gives the settings screens their common parts and one look. A derived page calls the add methods
 * while it is created; it calls placeBackButton again when the screen's size changes, since that
 * position counts from the visible edges. Texts with a language key go through say, which puts the
 * translation and its key on the text in one step.
 */
#include "game/ui/settings_page.hpp"

namespace velmorra::game {

namespace {
const std::string kBackground = "images/scenes_core/scene_settings.jpg";
const std::string kBackButton = "images/hud/hud_btn_back.png";
}  // namespace

SettingsPage::SettingsPage(Game& g) : GameScene{g, {.storesCurrentScene = false, .showsHud = false}} {}

void SettingsPage::addBackground() {
    display.image(view(), kBackground, engine::Stage::centerX(), engine::Stage::centerY());
}

// The title_ set here is private to this class, so a page that later moves or relabels its title
// must keep the pointer returned.
std::shared_ptr<engine::Text> SettingsPage::addTitle(std::string_view key, double x, double belowTop) {
    title_ = display.text(view(), "", x, stage.screenTop() + belowTop,
                          {.font = game.fonts.georgiaBold, .size = 50, .align = engine::TextStyle::Align::Centre});
    title_->fill = engine::Paint::gradient({1, 1, 1}, engine::Color::grey(0.8));
    title_->emboss = engine::Emboss{{1, 1, 1, 0.3}, engine::Color::grey(0.2, 0.8)};
    say(*title_, key);
    return title_;
}

std::shared_ptr<engine::Image> SettingsPage::addBackButton(double scale, double fromLeft, double belowTop) {
    back_ = display.image(view(), kBackButton);
    back_->name = "back";
    placeBackButton(scale, fromLeft, belowTop);
    return back_;
}

void SettingsPage::placeBackButton(double scale, double fromLeft, double belowTop) {
    // Does nothing until addBackButton has set back_.
    if (!back_) return;
    back_->setScale(scale);
    back_->setPosition(stage.screenLeft() + fromLeft, stage.screenTop() + belowTop);
}

std::shared_ptr<engine::Button> SettingsPage::addButton(engine::Group& parent, const ButtonLook& look,
                                                        std::string_view key, std::function<void()> onRelease,
                                                        const std::string& label) {
    // The over colour is the fill with each channel at 80 percent, so the accent's red of 196
    // becomes about 157. Its alpha is 1 whatever the fill's is.
    const engine::Color over{look.fill.r * 0.8, look.fill.g * 0.8, look.fill.b * 0.8, 1};
    auto button = engine::Button::create(
        game.engine, {.x = look.x,
                      .y = look.y,
                      .width = look.width,
                      .height = look.height,
                      .cornerRadius = 8,
                      .fill = engine::Paint::solid(look.fill),
                      .overFill = engine::Paint::solid(over),
                      .stroke = {{1, 1, 1, 0.8}, 1},
                      .label = label,
                      .labelStyle = {.font = game.fonts.georgia, .size = look.labelSize,
                                     .align = engine::TextStyle::Align::Centre},
                      .labelColor = {1, 1, 1, 1},
                      .name = look.name});
    if (!key.empty()) say(*button, key);
    button->onRelease = std::move(onRelease);
    parent.insert(button->view());
    return button;
}

void SettingsPage::say(engine::Text& text, std::string_view key) {
    text.setText(game.texts.getLangText(key));
    text.key = std::string{key};
}

void SettingsPage::say(engine::Button& button, std::string_view key) { say(button.labelText(), key); }

void SettingsPage::click() { core.playSoundFX("menuButtonClick", 0, 1); }

// The category is bound here, in the base class: the constant of the same name in CreditsScreen
// does not change it, which is why that page calls game.analytics itself.
void SettingsPage::logEvent(std::string_view action) const { game.analytics.logEvent(kAnalyticsCategory, action); }

}  // namespace velmorra::game
