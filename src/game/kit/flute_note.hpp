#pragma once
// A carved note that the flute is laid on: its five holes are stopped and opened until they stand as
// the carving shows, and the tune opens what the note guards. Nothing of an attempt is kept: every
// visit starts with the bare note, the flute still in the satchel, and only the solved flag is
// saved. The note keeps its place's music. Each note is one of these, giving its own pictures,
// holes, flag and parent; the two fields below hold where the notes behave apart.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "game/kit/kinds.hpp"
#include "game/puzzles/toggle_pattern.hpp"

namespace velmorra::game {

struct FluteNote {
    std::string background;
    SceneName parent;
    puzzles::TogglePattern::Values holes;
    StepFlag solved = nullptr;
    // Shown again once solved, the flute lies there playing the tune's holes and takes no touch;
    // without it the note is laid bare again and can be played once more.
    bool showsSolved = true;
    // Left by the back key between the tune and the return, the parent's reveal is held back as
    // after the return itself.
    bool backHoldsPopups = true;
};

class FluteNoteView : public CloseUp {
public:
    static constexpr int kHoles = 5;

protected:
    FluteNoteView(const SceneSetup& setup, FluteNote note);

private:
    void build(const engine::Params&) final;
    void willShow(const engine::Params&) final;

    void layFlute();
    void toggle(int hole);
    void win();
    void holesTakeTouches(bool take);

    FluteNote note_;
    std::optional<puzzles::TogglePattern> pattern_;
    bool laid_ = false;
    std::shared_ptr<engine::Group> flute_;
    std::array<std::shared_ptr<engine::Image>, kHoles> holes_{};
    std::array<std::shared_ptr<engine::Leaf>, kHoles> holeAreas_{};
};

}  // namespace velmorra::game
