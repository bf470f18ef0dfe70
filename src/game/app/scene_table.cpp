#include "game/app/scene_table.hpp"

#include <memory>

#include "game/app/game.hpp"
#include "game/app/launch.hpp"
#include "game/overlays/rate_app.hpp"
#include "game/scenes/island/island_scenes.hpp"
#include "game/ui/developer_tools.hpp"
#include "game/ui/main_menu.hpp"
#include "game/ui/settings_credits.hpp"
#include "game/ui/settings_more.hpp"
#include "game/ui/settings_screen.hpp"
#include "game/ui/other_games.hpp"

namespace velmorra::game {

namespace {
template <typename S>
void add(Game& game, SceneName name) {
    game.engine.scenes.add(name.str(), [&game] { return std::make_unique<S>(game); });
}
}  // namespace

void addSceneTable(Game& game) {
    add<Launch>(game, "app.launch");
    add<MainMenu>(game, "ui.main_menu");
    add<SettingsScreen>(game, "ui.settings");
    add<MoreSettingsScreen>(game, "ui.settings_more_settings");
    add<CreditsScreen>(game, "ui.settings_credits");
    add<DeveloperTools>(game, "ui.settings_developer_tools");
    add<MoreGames>(game, "ui.more_games");
    add<RelatedGames>(game, "ui.related_games");
    add<RateApp>(game, "overlays.rate_app");
    addIslandScenes(game);
}

}  // namespace velmorra::game
