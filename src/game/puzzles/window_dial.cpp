/*
 * Turns drag points into a running rotation and releases into log entries, with the marker's state
 * deciding whether a release counts. Drags go through `began`, `moved` and `ended`. The caller
 * must also report `markerMoveEnded` after a logged release and after `markerGoesHome`, since the
 * marker can only start back from Out and a release only logs from Home.
 */
#include "game/puzzles/window_dial.hpp"

#include <cmath>
#include <numbers>

namespace velmorra::game::puzzles {

WindowDial::WindowDial(Values values, std::vector<int> log, bool open)
    : values_{std::move(values)}, log_{std::move(log)}, open_{open} {
    if (log_.size() > values_.solution.size())
        log_.erase(log_.begin(), log_.end() - static_cast<std::ptrdiff_t>(values_.solution.size()));
}

double WindowDial::angleOf(double x, double y) const {
    return std::atan2(y - values_.centreY, x - values_.centreX) * 180 / std::numbers::pi;
}

int WindowDial::windowAt(double rotation) const {
    // Where windows overlap or share a bound, the one listed first wins.
    for (std::size_t i = 0; i < values_.windows.size(); ++i)
        if (rotation >= values_.windows[i].from && rotation <= values_.windows[i].to) return static_cast<int>(i) + 1;
    return 0;
}

void WindowDial::began(double x, double y) {
    if (open_) return;
    dragging_ = true;
    previous_ = angleOf(x, y);
}

std::optional<WindowDial::Moved> WindowDial::moved(double x, double y) {
    if (!dragging_ || open_) return std::nullopt;
    const double now = angleOf(x, y);
    // Only differences count, so the dial does not jump to the finger when a drag begins.
    rotation_ += now - previous_;
    previous_ = now;
    Moved out{.rotation = rotation_};
    if (windowAt(rotation_) == 0 && marker_ == Marker::Out) {
        marker_ = Marker::GoingHome;
        out.markerGoesHome = true;
    }
    return out;
}

std::optional<WindowDial::Released> WindowDial::ended() {
    if (!dragging_ || open_) return std::nullopt;
    dragging_ = false;
    // A rotation of 750 becomes 30 and -30 becomes 330, while exactly 360 stays as it is.
    if (rotation_ > 360 || rotation_ < 0) {
        rotation_ = std::fmod(rotation_, 360.0);
        if (rotation_ < 0) rotation_ += 360;
    }
    Released out{.rotation = rotation_};
    const int window = windowAt(rotation_);
    // A release while the marker is out or moving still ends the drag but logs nothing.
    if (window == 0 || marker_ != Marker::Home) return out;
    marker_ = Marker::GoingOut;
    // Dropping the oldest entry keeps the log no longer than the solution, so the equality below
    // tests just the latest releases.
    if (log_.size() == values_.solution.size() && !log_.empty()) log_.erase(log_.begin());
    log_.push_back(window);
    out.logged = window;
    open_ = log_ == values_.solution;
    out.opened = open_;
    return out;
}

void WindowDial::markerMoveEnded() {
    // GoingOut becomes Out, which the next test does not match, so one call finishes one move; a
    // resting marker is left alone.
    if (marker_ == Marker::GoingOut) marker_ = Marker::Out;
    if (marker_ == Marker::GoingHome) marker_ = Marker::Home;
}

}  // namespace velmorra::game::puzzles
