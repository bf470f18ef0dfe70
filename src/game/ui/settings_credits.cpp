/*
 * Builds the credits page: a dark panel with a translated text, a row with a website button and
 * four service pictures, a title and a back button. onCreate picks one of two layouts by whether
 * the device is wide and builds everything once; onShowDid then listens for resizes and for the
 * back keys. A resize moves the title and the back button, which are measured from the visible
 * screen's edges, while the panel, the text and the row keep their stage positions. The service
 * links come from one table, so that picture, address and analytics action stay together.
 */
#include "game/ui/settings_credits.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace velmorra::game {

using Align = engine::TextStyle::Align;

namespace {
constexpr double kCentreX = engine::Stage::centerX();
constexpr double kCentreY = engine::Stage::centerY();

// Filled by position below, so the order of the fields matters. The title and back button
// distances count from the visible edges, while rowY is a stage coordinate.
struct Layout {
    double panelHeight;
    double titleBelowTop;
    double textAboveCentre;
    double rowY;
    double backScale;
    double backFromLeft;
    double backBelowTop;
};
constexpr Layout kTall{450, 70, 0, 604, 0.8, 70, 70};
// A wide screen shows less height: everything draws closer together.
constexpr Layout kWide{440, 35, 10, 580, 0.7, 85, 50};

struct Service {
    const char* name;
    const char* picture;
    // A pointer to a member of the config, not the address itself; the tap reads the address
    // through game.config.
    std::string BuildConfig::*page;
    const char* action;
    double x;
};
const std::array<Service, 4> kServices{{
    {"facebook", "images/buttons/btn_facebook.png", &BuildConfig::facebookPage, "Pressed Facebook button", 487},
    {"twitter", "images/buttons/btn_twitter.png", &BuildConfig::twitterPage, "Pressed Twitter button", 577},
    {"instagram", "images/buttons/btn_instagram.png", &BuildConfig::instagramPage, "Pressed Instagram button", 667},
    {"youtube", "images/buttons/btn_youtube.png", &BuildConfig::youtubeChannel, "Pressed Youtube button", 757},
}};
constexpr double kWebsiteX = 277;
constexpr double kServiceScale = 0.6;
}  // namespace

CreditsScreen::CreditsScreen(Game& g) : SettingsPage{g} {}

void CreditsScreen::onCreate(const engine::Params&) {
    const Layout& at = game.device.isWide ? kWide : kTall;
    addBackground();

    auto panel = display.roundedRect(view(), kCentreX, kCentreY + 50, 800, at.panelHeight, 15);
    panel->fill = engine::Paint::solid(engine::Color::grey(0, 0.6));
    panel->stroke = {{1, 1, 1}, 1};

    title_ = addTitle("btnCredits", kCentreX, at.titleBelowTop);
    // addTitle has put the title at the same distance, but without regard to its line height. The
    // resize listener does not exist yet, so the check must be made here too.
    placeTitle(at.titleBelowTop);

    auto credits = display.text(view(), "", kCentreX, kCentreY - at.textAboveCentre,
                                {.size = 20, .width = 700, .align = Align::Centre});
    credits->fill = engine::Paint::solid({1, 1, 1});
    say(*credits, "credits");

    const engine::Color blue = engine::Color::rgb255(40, 110, 200);
    website_ = engine::Button::create(game.engine, {.x = kWebsiteX,
                                                    .y = at.rowY,
                                                    .width = 200,
                                                    .height = 55,
                                                    .cornerRadius = 6,
                                                    .fill = engine::Paint::solid(blue),
                                                    .overFill = engine::Paint::solid(engine::Color::rgb255(30, 85, 160)),
                                                    .stroke = {{1, 1, 1}, 1},
                                                    .label = game.config.makerWebsiteLabel,
                                                    .labelStyle = {.size = 18, .align = Align::Centre},
                                                    .labelColor = {1, 1, 1},
                                                    .name = "website"});
    website_->onRelease = [this] {
        click();
        game.engine.ports.system.openUrl(game.config.makerWebsite);
    };
    view().insert(website_->view());

    for (const Service& service : kServices) {
        auto picture = display.image(view(), service.picture, service.x, at.rowY);
        picture->setScale(kServiceScale);
        picture->name = service.name;
        // The captured reference outlives the loop because kServices lasts as long as the program;
        // a row copied into a local would be gone by the time of the tap.
        onTap(picture, [this, &service] {
            game.analytics.logEvent(kAnalyticsCategory, service.action);
            click();
            // The credits stay on screen behind the browser.
            game.engine.ports.system.openUrl(game.config.*service.page);
        });
    }

    addBackButton(at.backScale, at.backFromLeft, at.backBelowTop);
    onTap(back_, [this] {
        click();
        core.fadeToScene("ui.settings_more_settings");
    });
}

void CreditsScreen::onShowDid(const engine::Params&) {
    onEvent("resize", [this](const engine::AppEvent&) { placeForScreen(); });
    onKey([this](const engine::KeyEvent& key) {
        if (key.phase != engine::KeyEvent::Phase::Down || (key.name != "back" && key.name != "escape")) return false;
        // The key goes past the more-settings page, straight back to the settings.
        click();
        core.fadeToScene("ui.settings");
        return true;
    });
}

void CreditsScreen::placeForScreen() {
    const bool wide = game.device.isWide;
    // back_->xScale hands back the scale that onCreate chose, so a resize changes only the
    // position.
    placeBackButton(back_->xScale, 70, wide ? 40 : 70);
    placeTitle(wide ? 30 : 70);
}

void CreditsScreen::placeTitle(double belowTop) {
    // A wide screen brings the title close to the top; the taller line of some scripts (Chinese,
    // Japanese, Korean) would then reach above the screen.
    const double top = stage.screenTop();
    title_->y = std::max(top + belowTop, top + title_->laidOut().height / 2);
}

}  // namespace velmorra::game
