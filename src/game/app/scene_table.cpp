/*
 * Fills the engine's scene list, pairing each name with a factory that builds the scene at each
 * visit, so no scene is constructed here. Game::start runs it before the first scene is opened.
 * The factories hold a reference to the game, which must therefore outlive their use.
 */
#include "game/app/scene_table.hpp"

#include <memory>

#include "game/app/game.hpp"
#include "game/app/launch.hpp"
#include "game/overlays/postcards_introduction.hpp"
#include "game/overlays/rate_app.hpp"
#include "game/scenes/desert/desert_scenes.hpp"
#include "game/scenes/island/island_scenes.hpp"
#include "game/scenes/seaside/seaside_scenes.hpp"
#include "game/ui/developer_tools.hpp"
#include "game/ui/main_menu.hpp"
#include "game/ui/settings_credits.hpp"
#include "game/ui/settings_more.hpp"
#include "game/ui/settings_screen.hpp"
#include "game/ui/other_games.hpp"
#include "game/ui/keepsakes.hpp"
#include "game/ui/postcards.hpp"
#include "game/ui/world_map.hpp"
#include "game/ui/how_to_play.hpp"
#include "game/ui/story_screens.hpp"

namespace velmorra::game {

void addSceneTable(Game& game) {
    // Game::start falls back to this name, so it must stay registered.
    addScene<Launch>(game, "app.launch");
    addScene<MainMenu>(game, "ui.main_menu");
    addScene<SettingsScreen>(game, "ui.settings");
    addScene<MoreSettingsScreen>(game, "ui.settings_more_settings");
    addScene<CreditsScreen>(game, "ui.settings_credits");
    addScene<DeveloperTools>(game, "ui.settings_developer_tools");
    addScene<MoreGames>(game, "ui.more_games");
    // The names "ui.related_games", "ui.story_exit", "ui.story_intro" and "ui.thank_you" are also
    // the targets Patchfile gives to older saved names, so a rename has to be made there as well.
    addScene<RelatedGames>(game, "ui.related_games");
    addScene<RateApp>(game, "overlays.rate_app");
    addScene<PostcardsIntroduction>(game, "overlays.postcards_introduction");
    addScene<PostcardList>(game, "ui.postcards");
    addScene<WorldMap>(game, "ui.map");
    addScene<CameraSlideshow>(game, "ui.camera");
    addScene<ClueViewer>(game, "ui.clues");
    addScene<HowToPlay>(game, "ui.settings_how_to_play");
    addScene<StoryIntro>(game, "ui.story_intro");
    addScene<StoryExit>(game, "ui.story_exit");
    addScene<ThankYou>(game, "ui.thank_you");
    addIslandScenes(game);
    addSeasideScenes(game);
    addDesertScenes(game);
}

}  // namespace velmorra::game
