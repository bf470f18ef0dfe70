#pragma once
// Drag-rotate: a picture that follows a finger dragged around it, turning by the change of the
// touch point's angle about its centre. There is no snapping, no inertia and no end stop. A drag
// that crosses the line straight left of the centre adds a whole turn for a moment; the picture
// still looks right, and the whole turns are taken out when the finger lifts.
//
// Angles are in degrees, clockwise on the screen (y grows downwards). The centre is where the
// picture is shown, which on a scaled and moved puzzle layer is not where it was placed, so the
// caller passes it in with every move.

#include <cstddef>
#include <vector>

#include "engine/types.hpp"

namespace velmorra::game::puzzles {

// The angle of `at` about `centre`, from -180 to 180, growing clockwise.
[[nodiscard]] double angleAbout(engine::Vec2 centre, engine::Vec2 at);
// The same direction within one turn: from 0 up to, not including, 360.
[[nodiscard]] double withinOneTurn(double degrees);

// One turning picture and the drag on it.
class DragRotate {
public:
    explicit DragRotate(double rotation = 0) : rotation_{rotation} {}

    [[nodiscard]] double rotation() const { return rotation_; }
    [[nodiscard]] bool dragging() const { return dragging_; }
    // Put at once where the game says (a saved state, a reset); a running drag goes on from there.
    void setRotation(double rotation) { rotation_ = rotation; }

    // A finger comes down on the picture.
    void begin(engine::Vec2 at);
    // The finger moves: the picture turns by the angle swept about `centre`. Answers the change;
    // with no drag running, nothing changes.
    double move(engine::Vec2 centre, engine::Vec2 at);
    // The finger lifts: the rotation is brought within one turn. Answers false when no drag ran.
    bool end();
    // The touch is taken away: the rotation stays where the last move left it, unreduced.
    void cancel() { dragging_ = false; }

private:
    double rotation_ = 0;
    bool dragging_ = false;
    engine::Vec2 previous_{};
};

// An open window of a dial: the angles strictly between its two ends.
struct DialWindow {
    double from = 0;
    double to = 0;
    [[nodiscard]] bool holds(double rotation) const { return rotation > from && rotation < to; }
};

// A lock of dials, each to be left inside its own window. Only the rotations kept at the end of
// each drag count: a dial still under the finger has not been set yet.
class DialLock {
public:
    // `saved` holds a rotation for each dial; a missing one is upright, an extra one is dropped.
    DialLock(std::vector<DialWindow> windows, const std::vector<double>& saved);

    [[nodiscard]] std::size_t size() const { return dials_.size(); }
    [[nodiscard]] DragRotate& dial(std::size_t index) { return dials_.at(index); }
    [[nodiscard]] const DragRotate& dial(std::size_t index) const { return dials_.at(index); }

    // Keeps the rotation that dial's last drag ended with. Answers false while a drag on it runs.
    bool keep(std::size_t index);
    // What the game saves: a rotation for each dial, as kept at the end of its last drag.
    [[nodiscard]] const std::vector<double>& saved() const { return kept_; }
    [[nodiscard]] bool isSolved() const;

private:
    std::vector<DialWindow> windows_;
    std::vector<DragRotate> dials_;
    std::vector<double> kept_;
};

}  // namespace velmorra::game::puzzles
