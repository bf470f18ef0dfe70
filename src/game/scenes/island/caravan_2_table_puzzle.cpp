#include "game/kit/cues.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/item_target.hpp"
#include "game/kit/stage_picture.hpp"
#include "game/scenes/island/caravan_2.hpp"

namespace velmorra::game {

namespace {
constexpr engine::Vec2 kPlaces[] = {{196, 428}, {326, 342}, {467, 292}, {558, 292}, {695, 342}, {828, 427}};
constexpr engine::Vec2 kGathered{512, 370};
constexpr engine::Millis kGatherTime = 1000;
constexpr double kSpin = 1440;
constexpr engine::Millis kSpinTime = 4000;
// When each card starts to spin once they have gathered, card 6 first.
constexpr engine::Millis kSpinStart[] = {200, 150, 100, 100, 50, 0};
constexpr engine::Millis kBeforeReturn = 3000;
constexpr ItemName kCards[] = {"tarot_card_1", "tarot_card_2", "tarot_card_3",
                               "tarot_card_4", "tarot_card_5", "tarot_card_6"};

std::vector<std::string> cardNames() {
    std::vector<std::string> names;
    for (ItemName card : kCards) names.push_back(card.str());
    return names;
}

std::vector<bool> laidCards(const Steps& steps) {
    std::vector<bool> laid;
    for (auto flag : kTarotCardLaid) laid.push_back(steps.*flag);
    return laid;
}
}  // namespace

Caravan2TablePuzzle::Caravan2TablePuzzle(const SceneSetup& s)
    : Puzzle{s, {.parent = "scenes.caravan_2", .solvedWhen = &Steps::caravan2TablePuzzleSolved}},
      cards_{cardNames(), laidCards(s.game.steps())} {
    addStagePicture(*this, "images/scenes/scene_caravan_2_table_puzzle.jpg");
    for (std::size_t i = 0; i < places_.size(); ++i)
        places_[i] =
            addFlagPicture(*this, {.picture = "images/puzzles/caravan_2_table/" + std::to_string(i + 1) + ".png",
                                   .at = kPlaces[i],
                                   .shownWhen = kTarotCardLaid[i]});
    // One area over the whole table: each card finds its own place, and a card laid again is no
    // mistake (a table saved full still completes).
    std::vector<ItemCase> cases{{.when = {&Steps::caravan2TablePuzzleSolved}}};
    for (std::size_t i = 0; i < places_.size(); ++i)
        cases.push_back({.items = {kCards[i]},
                         .sound = SoundName{"placeObject4"},
                         .does =
                             [this, i] {
                                 places_[i]->alpha = 1;
                                 cards_.lay(kCards[i].view());
                             },
                         .sets = kTarotCardLaid[i],
                         .then =
                             [this] {
                                 if (cards_.isSolved()) gatherAndSpin();
                             }});
    addItemTarget(*this, {.name = "table",
                          .area = engine::Area::box({512, 384}, {1024, 600}),
                          .cases = std::move(cases),
                          .text = "caravan2Table"});
}

// Opened again once solved (the caravan refuses it, a saved game may not): the six cards lie
// together where the win left them, and the table takes no card.
void Caravan2TablePuzzle::showSolved() {
    for (const auto& card : places_) {
        card->setPosition(kGathered.x, kGathered.y);
        card->rotation = kSpin;
    }
}

// The six cards come together in the middle of the table and spin, then the way back opens.
void Caravan2TablePuzzle::gatherAndSpin() {
    solved(steps.caravan2TablePuzzleSolved);
    core.playSoundFX("clothShort", 0, 1);
    for (const auto& card : places_) tween(card, {.x = kGathered.x, .y = kGathered.y}, {.time = kGatherTime});
    std::vector<Cue> spins{{kGatherTime, [this] { core.playSoundFX("harp1", 0, 1); }}};
    for (std::size_t card = 0; card < places_.size(); ++card)
        spins.push_back({kGatherTime + kSpinStart[card],
                         [this, card] { tween(places_[card], {.rotation = kSpin}, {.time = kSpinTime}); }});
    playCues(*this, std::move(spins));
    // Counted from the last card laid, not from the spin, which the fade cuts short.
    returnToParent(kBeforeReturn, 400, false);
}

}  // namespace velmorra::game
