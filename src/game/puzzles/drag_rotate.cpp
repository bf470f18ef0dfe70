/*
 * Turns finger movement into rotation and judges a set of dials by it. A drag's begin stores the
 * touch point, each move adds the angle swept since the previous point, and end reduces the sum to
 * one turn. DialLock tests only the copies taken by keep, so a drag counts only once keep is
 * called after it stops.
 */
#include "game/puzzles/drag_rotate.hpp"

#include <cmath>
#include <numbers>

namespace velmorra::game::puzzles {

double angleAbout(engine::Vec2 centre, engine::Vec2 at) {
    return std::atan2(at.y - centre.y, at.x - centre.x) * 180 / std::numbers::pi;
}

double withinOneTurn(double degrees) {
    // fmod keeps the sign, so -30 stays -30 here and becomes 330 below.
    double turned = std::fmod(degrees, 360.0);
    if (turned < 0) turned += 360;
    // A tiny negative remainder rounds up to a whole turn, which is upright again.
    return turned >= 360 ? 0 : turned;
}

void DragRotate::begin(engine::Vec2 at) {
    dragging_ = true;
    previous_ = at;
}

double DragRotate::move(engine::Vec2 centre, engine::Vec2 at) {
    if (!dragging_) return 0;
    // Going from 179 to -179 degrees gives -358 instead of 2: the same direction, less a whole
    // turn.
    double change = angleAbout(centre, at) - angleAbout(centre, previous_);
    rotation_ += change;
    previous_ = at;
    return change;
}

bool DragRotate::end() {
    if (!dragging_) return false;
    dragging_ = false;
    rotation_ = withinOneTurn(rotation_);
    return true;
}

DialLock::DialLock(std::vector<DialWindow> windows, const std::vector<double>& saved)
    : windows_{std::move(windows)}, dials_(windows_.size()), kept_(windows_.size(), 0.0) {
    for (std::size_t i = 0; i < kept_.size() && i < saved.size(); ++i) {
        // A number a file could not hold counts as upright.
        kept_[i] = std::isfinite(saved[i]) ? saved[i] : 0;
        dials_[i].setRotation(kept_[i]);
    }
}

bool DialLock::keep(std::size_t index) {
    if (dials_.at(index).dragging()) return false;
    kept_[index] = dials_[index].rotation();
    return true;
}

bool DialLock::isSolved() const {
    for (std::size_t i = 0; i < windows_.size(); ++i)
        if (!windows_[i].holds(kept_[i])) return false;
    return true;
}

}  // namespace velmorra::game::puzzles
