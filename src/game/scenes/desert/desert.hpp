#pragma once
// The desert's sand and the way to the desert temple: the entrance with its stump, the grid of sand
// cells, the canyon gate standing in one of them, the canyon behind it and the flute hole in its
// wall.

#include <array>
#include <memory>
#include <optional>

#include "game/kit/flute_note.hpp"
#include "game/kit/kinds.hpp"
#include "game/kit/pointer_tooltip.hpp"
#include "game/kit/word_button.hpp"
#include "game/puzzles/toggle_pattern.hpp"

namespace velmorra::game {

// One cell of the sand, under two names that take turns, since a scene does not change to itself.
class DesertCell final : public Location {
public:
    explicit DesertCell(const SceneSetup& setup);

private:
    void didShow(const engine::Params&) override;
    void showDirections();
    void tapCompass();

    std::shared_ptr<engine::Group> directions_;
    std::shared_ptr<engine::Image> arrows_;
};

// The edge of the desert, where the path from the island ends.
class DesertEntrance final : public Location {
public:
    explicit DesertEntrance(const SceneSetup& setup);

private:
    void didShow(const engine::Params&) override;
    void wayIn();
    void travelTo(const std::shared_ptr<engine::Image>& button, SceneName place);

    std::shared_ptr<engine::Group> dialog_;
};

// The cut stump beside the entrance, photographed for a puzzle of the island.
class DesertEntranceStumpClue final : public ClueView {
public:
    explicit DesertEntranceStumpClue(const SceneSetup& setup);

private:
    void didShow(const engine::Params&) override;
    void goBack() override;
    void placeCornerButtons() override;
    void hideTooltip();
    void showTooltip();

    PointerTooltip tooltip_;
};

// The gate between two rock walls in the sand, under a pair of carved eyes.
class DesertCanyonGate final : public Location {
public:
    explicit DesertCanyonGate(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void didShow(const engine::Params&) override;
    void tapGate();
    void open();
    void answer();

    std::shared_ptr<engine::Image> doorOpen_;
    std::shared_ptr<engine::Image> stones_;
    std::shared_ptr<engine::Image> left_;
    std::shared_ptr<engine::Image> right_;
    std::shared_ptr<engine::Image> leftGlow_;
    std::shared_ptr<engine::Image> rightGlow_;
    std::array<std::shared_ptr<engine::Image>, 2> rings_;
    std::shared_ptr<engine::Image> beam_;
    std::shared_ptr<engine::Group> crystalGroup_;
    std::shared_ptr<engine::Image> crystal_;
    std::shared_ptr<engine::Image> crystalGlow_;
    std::shared_ptr<engine::Image> crystalShadow_;
};

// The quicksand before the desert temple's forecourt, and the flute hole in the rock.
class DesertCanyon final : public Location {
public:
    explicit DesertCanyon(const SceneSetup& setup);

private:
    void didShow(const engine::Params&) override;
    void quicksand();

    std::array<std::shared_ptr<engine::Image>, 4> sand_;
    std::shared_ptr<engine::Image> doorOpen_;
    std::shared_ptr<engine::Image> stones_;
};

// The carved note in the canyon, which the flute is laid on.
class DesertCanyonMusicalNote final : public FluteNoteView {
public:
    explicit DesertCanyonMusicalNote(const SceneSetup& setup);
};

}  // namespace velmorra::game
