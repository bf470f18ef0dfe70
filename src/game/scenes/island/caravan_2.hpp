#pragma once
#include <array>

#include "game/kit/kinds.hpp"
#include "game/puzzles/collect_and_place.hpp"

namespace velmorra::game {

// Tarot cards 1 to 6 laid on the caravan's table; the close-up lays them, the caravan shows them.
inline constexpr StepFlag kTarotCardLaid[] = {&Steps::tarotCard1Placed, &Steps::tarotCard2Placed,
                                              &Steps::tarotCard3Placed, &Steps::tarotCard4Placed,
                                              &Steps::tarotCard5Placed, &Steps::tarotCard6Placed};

// Inside the second caravan: the cabinet with an amulet, the table for the tarot cards, the lamp
// that comes down once they are laid and the wall panel that the switch outside opens.
class Caravan2 final : public Location {
public:
    explicit Caravan2(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void didShow(const engine::Params&) override;
    void openCabinet();
    std::vector<Cue> lowerLamp();

    std::shared_ptr<engine::Image> amulet_, closedCabinet_, tablet_, panel_, mallet_;
    std::array<std::shared_ptr<engine::Image>, 6> cards_;
    std::shared_ptr<engine::Group> spinners_, lamp_;
    std::shared_ptr<engine::Image> cardsSpinning_, outerSpinner_, innerSpinner_;
    std::shared_ptr<engine::RectShape> cabinet_;
};

// The switch on the caravan's outer wall, which takes the bronze key and opens the panel inside.
class Caravan2Switch final : public CloseUp {
public:
    explicit Caravan2Switch(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void didShow(const engine::Params&) override;
    void turnKey();

    std::shared_ptr<engine::Image> toggle_, key_;
};

// The table close up, where the six tarot cards are laid in any order.
class Caravan2TablePuzzle final : public Puzzle {
public:
    explicit Caravan2TablePuzzle(const SceneSetup& setup);

private:
    void showSolved() override;
    void gatherAndSpin();

    puzzles::CollectAndPlace cards_;
    std::array<std::shared_ptr<engine::Image>, 6> places_;
};

}  // namespace velmorra::game
