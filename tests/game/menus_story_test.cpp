// The story's two letters and the thank-you screen on a whole game in memory: what the letters
// record, when their Continue can be reached, the box of the letter's words in other languages,
// the intro letter's way into the island with its music, the exit letter's one setting of the
// completed game, and the thank-you screen's way back to a menu that offers only the reset.

#include <gtest/gtest.h>

#include <string>

#include "game/ui/story_screens.hpp"
#include "settings_fixture.hpp"

namespace velmorra::game {
namespace {

using testing::forEachNode;
using testing::HarnessOptions;

constexpr const char* kIntro = "ui.story_intro";
constexpr const char* kExit = "ui.story_exit";
constexpr const char* kThankYou = "ui.thank_you";
constexpr const char* kCrossroads = "scenes.island_main_path";

class StoryTest : public testing::SettingsTest {
public:
    // Time moves in frames of 4 ms, so a change that falls between two frames is seen at the later
    // one. A new check of a moment needs a few milliseconds of room on either side.
    StoryTest() : SettingsTest{HarnessOptions{.frame = 4}} {
        // The exit letter's Continue and the thank-you screen's button lead to these two, so they
        // must be known before a test can arrive there.
        for (const char* screen : {"ui.related_games", "ui.more_games"}) h.addScreen(screen);
        h.addPlace(kCrossroads);
    }

    // The shown scene's text made from that key, visible or not.
    engine::Text* anyText(const std::string& key) {
        // Stays null when no text carries the key, and the last match wins if several do. Callers
        // that use the result at once rely on the key being in the scene shown.
        engine::Text* found = nullptr;
        forEachNode(h.engine().scenes.current()->view(), [&](engine::Node& n) {
            // The kind is checked first because the static_cast is valid for a text node alone;
            // the && keeps other nodes from reaching it.
            if (n.kind() == engine::NodeKind::Text && static_cast<engine::Text&>(n).key == key)
                found = &static_cast<engine::Text&>(n);
        });
        return found;
    }
    // The translation box: the group holding the letter's words.
    engine::Node& translationBox(const char* key) { return *anyText(key)->parent(); }
    // A Music value doubles as the number of its mixer channel, which the cast relies on.
    [[nodiscard]] bool playing(Music music) { return h.game().mixer.isChannelPlaying(static_cast<int>(music)); }
};

// ---------------------------------------------------------------- the letters

TEST_F(StoryTest, EachLetterRecordsItselfWithTheStoryMusicType) {
    for (const char* letter : {kIntro, kExit}) {
        SCOPED_TRACE(letter);
        // Set back to another value before each letter, so the second one can't pass on the
        // "story" that the first left behind.
        h.settings().currentSceneMusicType = "main";
        visit(letter);
        EXPECT_EQ(h.settings().currentScene, letter);
        EXPECT_EQ(h.settings().currentSceneMusicType, "story");
        EXPECT_FALSE(h.game().hud.visible());
    }
}

TEST_F(StoryTest, TheContinueWordLiesBelowTheScreenUntilSixSecondsAndCannotBeTouchedBefore) {
    for (const char* letter : {kIntro, kExit}) {
        SCOPED_TRACE(letter);
        visit(letter);
        // Stops at 5980 ms, a little short of six seconds. The word is looked up with anyText
        // because it exists from the start but lies out of sight.
        h.step(5990 - 10);
        // Stage y grows downwards, so a top edge beyond the screen's bottom means that no part of
        // the word can be seen or touched.
        EXPECT_GT(anyText("btnContinue")->stageBounds().top, h.engine().stage.screenBottom());
        // Brings the total to 7080 ms, by which time the rise is over and the word stands at its
        // final height.
        h.step(1100);
        ASSERT_TRUE(shows("btnContinue"));
        const auto box = text("btnContinue")->stageBounds();
        EXPECT_NEAR(box.centre().y, h.engine().stage.screenBottom() - StoryLetter::kContinueAboveBottom, 1);
        // Leaves the letter, so the next turn of the loop enters its letter from another scene.
        visit("ui.settings");
    }
}

TEST_F(StoryTest, AResizeKeepsTheContinueWordHiddenUntilItRisesAndThenAboveTheNewBottomEdge) {
    visit(kIntro);
    auto resize = [&](double width, double height) {
        // Both steps are needed: fitWindow changes the stage's visible edges, and the event tells
        // the scene to place its objects by them.
        h.engine().stage.fitWindow(width, height);
        h.event("resize");
    };
    resize(1280, 640);
    // For 1280 by 640 the scale is 1280 / 1024 = 1.25, so 512 of the 768 stage units are visible,
    // from 128 to 640. The bottom is therefore 640, and the assertion makes sure that the window
    // really cuts the stage.
    const double bottom = h.engine().stage.screenBottom();
    ASSERT_LT(bottom, engine::Stage::kHeight);
    EXPECT_GT(anyText("btnContinue")->stageBounds().top, bottom) << "still out of sight";
    h.step(7100);
    // This window has the stage's own shape, so the bottom edge is the full stage height again.
    resize(1024, 768);
    EXPECT_NEAR(anyText("btnContinue")->stageBounds().centre().y,
                engine::Stage::kHeight - StoryLetter::kContinueAboveBottom, 1);
    // Going back to the first shape must give the first place again: the word is set from the
    // current edge, and shifts from earlier resizes must not add up.
    resize(1280, 640);
    EXPECT_NEAR(anyText("btnContinue")->stageBounds().centre().y, bottom - StoryLetter::kContinueAboveBottom, 1);
}

TEST_F(StoryTest, ALetterIsLaidDownPieceByPieceAndTheIntroShowsItsPhotoUnderTheLetter) {
    visit(kIntro);
    // Taking the sounds also empties the list, so each check below sees just what was played since
    // the one before. This first call drops the sounds of the arrival.
    h.core().takeSoundsPlayed();
    // The steps add up to 800, 3000, 5000 and 6000 ms. Each of the first three spans must hold
    // exactly one sound, so moving a piece of the letter across one of these moments breaks the
    // test.
    h.step(800);
    EXPECT_EQ(h.core().takeSoundsPlayed(), std::vector<std::string>{"introLetter"});
    h.step(2200);
    EXPECT_EQ(h.core().takeSoundsPlayed(), std::vector<std::string>{"takeItem"});
    h.step(2000);
    EXPECT_EQ(h.core().takeSoundsPlayed(), std::vector<std::string>{"mapOpen"});
    h.step(1000);
    // Tells whether an image can be seen at this moment; the answer is false for a hidden image
    // and also for a path that no image in the view has.
    auto shown = [&](const std::string& path) {
        bool found = false;
        forEachNode(h.engine().scenes.current()->view(), [&](engine::Node& n) {
            if (n.kind() == engine::NodeKind::Image && static_cast<engine::Image&>(n).path == path)
                found = n.effectiveAlpha() > 0;
        });
        return found;
    };
    EXPECT_TRUE(shown("images/objects_story/obj_story_intro_photo.jpg"));
    EXPECT_FALSE(shown("images/objects_story/obj_story_intro_items_inside.jpg"));
    EXPECT_FALSE(shown("images/objects_story/obj_story_intro_items_above.jpg"));
    EXPECT_TRUE(shown("images/objects_story/obj_story_intro_letter.jpg"));
}

TEST_F(StoryTest, TheBoxOfTheLettersWordsShowsInEveryLanguageButEnglishAlignedByItsScript) {
    struct Case {
        const char* language;
        bool shown;
        engine::TextStyle::Align align;
    };
    for (const Case& c : {Case{"english", false, engine::TextStyle::Align::Left},
                          Case{"german", true, engine::TextStyle::Align::Left},
                          Case{"arabic", true, engine::TextStyle::Align::Right}}) {
        for (const auto& [letter, key] : {std::pair{kIntro, "storyIntroText"}, std::pair{kExit, "storyExitText"}}) {
            SCOPED_TRACE(std::string{c.language} + " " + letter);
            h.settings().language = c.language;
            visit(letter);
            // The box is still hidden at 5900 ms and has its final alpha by 7100. In English it
            // must be 0 at both moments, while its text still exists and can be asked for its
            // alignment.
            h.step(5900);
            EXPECT_EQ(translationBox(key).alpha, 0);
            h.step(1200);
            EXPECT_EQ(translationBox(key).alpha, c.shown ? 1 : 0);
            EXPECT_EQ(anyText(key)->style().align, c.align);
            visit("ui.settings");
        }
    }
}

TEST_F(StoryTest, TheIntrosContinueZoomsIntoThePhotoAndLeadsToTheIslandWithTheMainMusic) {
    h.settings().language = "french";
    visit(kIntro);
    // Silences the main music and starts the puzzle music, so the checks at the end prove that
    // entering the island changed it back.
    h.game().core.fadeOutAudioMain();
    h.game().core.playAudioPuzzle();
    h.step(7100);
    // Drops the sounds of the letter being laid down, which leaves those of the tap alone for the
    // next check.
    h.core().takeSoundsPlayed();
    tapText("btnContinue");
    EXPECT_EQ(h.core().takeSoundsPlayed(), (std::vector<std::string>{"menuButtonClick", "mapOpen"}));
    // A second touch and the keys start nothing.
    tapText("btnContinue");
    // The zoom is already running, so these inputs must neither play a sound nor start a second
    // way out.
    key("back");
    key("escape");
    EXPECT_TRUE(h.core().takeSoundsPlayed().empty());
    h.step(1000);
    EXPECT_EQ(translationBox("storyIntroText").alpha, 0) << "the box goes with the letter";
    EXPECT_FALSE(shows("btnContinue"));
    // Now 3500 ms after the tap: the zoom has reached its end values, yet the scene has not
    // changed. The change must come within the next 200 ms.
    h.step(2500);
    EXPECT_EQ(h.scene(), kIntro);
    // Found by its path among all images of the view; the pointer is used before the next step,
    // while the intro is still the scene shown.
    const engine::Image* photo = nullptr;
    forEachNode(h.engine().scenes.current()->view(), [&](engine::Node& n) {
        if (n.kind() == engine::NodeKind::Image &&
            static_cast<engine::Image&>(n).path == "images/objects_story/obj_story_intro_photo.jpg")
            photo = &static_cast<engine::Image&>(n);
    });
    ASSERT_NE(photo, nullptr);
    // Compared exactly, since a finished transition stands on its end values and not just near
    // them.
    EXPECT_DOUBLE_EQ(photo->xScale, 3.6);
    EXPECT_DOUBLE_EQ(photo->rotation, 2.8);
    EXPECT_DOUBLE_EQ(photo->x, engine::Stage::centerX() + 160);
    h.step(200);
    EXPECT_EQ(h.scene(), kCrossroads);
    // A count of one shows that the second touch and the keys did not make the island scene
    // another time.
    EXPECT_EQ(h.probe.count("create", kCrossroads), 1);
    // Gives the change of music time to finish before the two channels are asked.
    h.step(3000);
    EXPECT_TRUE(playing(Music::Main));
    EXPECT_FALSE(playing(Music::Puzzle));
}

TEST_F(StoryTest, TheExitLetterCompletesTheGameOnceAndLeadsToTheOffer) {
    // The file may have been written before the letter opens, so the test compares with this count
    // instead of expecting a fixed number.
    const int before = h.writesOf("table_steps.json");
    visit(kExit);
    // Checked right after the visit: opening the letter completes the game, without waiting for
    // Continue.
    EXPECT_TRUE(h.game().steps().completedGame);
    EXPECT_EQ(h.writesOf("table_steps.json"), before + 1);
    visit("ui.settings");
    visit(kExit);
    EXPECT_EQ(h.writesOf("table_steps.json"), before + 1) << "already completed: nothing more saved";
    h.step(7100);
    tapText("btnContinue");
    EXPECT_EQ(clicks(), 1);
    tapText("btnContinue");
    // Reading the clicks also resets their count, so 0 means that the second tap added none.
    EXPECT_EQ(clicks(), 0);
    settleFade();
    EXPECT_EQ(h.scene(), "ui.related_games");
}

// ---------------------------------------------------------------- the thank-you screen

TEST_F(StoryTest, TheThankYouScreenRecordsItselfAndItsLinksOpenWithTheScreenStaying) {
    visit(kThankYou);
    EXPECT_EQ(h.settings().currentScene, kThankYou);
    EXPECT_EQ(h.settings().currentSceneMusicType, "main");
    const auto& config = h.game().config;
    // The order matters, because the addresses are checked below by their place in this list: 0 is
    // the website, 4 youtube and 5 rate.
    for (const char* link : {"website", "facebook", "twitter", "instagram", "youtube", "rate"}) tapArea(link);
    ASSERT_EQ(h.system().urls.size(), 6u);
    EXPECT_EQ(h.system().urls[0], config.makerWebsite);
    EXPECT_EQ(h.system().urls[1], config.facebookPage);
    EXPECT_EQ(h.system().urls[4], config.youtubeChannel);
    EXPECT_NE(h.system().urls[5].find("com.lanternbay.velmorra"), std::string::npos) << "the game's own page";
    EXPECT_EQ(clicks(), 6);
    EXPECT_EQ(h.scene(), kThankYou);
    EXPECT_NE(text(config.makerWebsiteLabel), nullptr);
}

TEST_F(StoryTest, TheThankYouTextFollowsTheDirectionOfItsScript) {
    for (const char* language : {"english", "arabic"}) {
        h.settings().language = language;
        visit(kThankYou);
        EXPECT_EQ(anyText("thankYouText")->style().align, std::string{language} == "arabic"
                                                             ? engine::TextStyle::Align::Right
                                                             : engine::TextStyle::Align::Left);
    }
}

TEST_F(StoryTest, TheMainMenuButtonKeepsTheIslandAsTheSavedSceneAndTheMenuOffersOnlyTheReset) {
    // The menu's choice of buttons depends on this step, so it is set before the way back begins.
    h.game().steps().completedGame = true;
    visit(kThankYou);
    tapArea("main menu");
    // Read before the fade runs: the tap itself replaces the thank-you screen as the saved scene,
    // and the file must already hold the change.
    EXPECT_EQ(h.settings().currentScene, kCrossroads);
    EXPECT_EQ(h.settings().currentSceneMusicType, "main");
    auto saved = savedSettings();
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["currentScene"], kCrossroads);
    settleFade();
    EXPECT_EQ(h.scene(), "ui.main_menu");
    EXPECT_TRUE(shows("btnResetGame"));
    EXPECT_FALSE(shows("btnContinue"));
    EXPECT_FALSE(shows("btnStart"));
}

TEST_F(StoryTest, TheMoreGamesButtonOpensTheGallery) {
    visit(kThankYou);
    tapArea("more games");
    EXPECT_EQ(clicks(), 1);
    settleFade();
    EXPECT_EQ(h.scene(), "ui.more_games");
}

}  // namespace
}  // namespace velmorra::game
