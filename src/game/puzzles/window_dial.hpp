#pragma once
// A dial dragged round its centre and read through windows: a release inside a window, with the
// marker home, pushes the marker out and logs the window; the marker comes home again only once
// the dial has left every window. The last releases logged, as many as the solution is long, open
// it. The rotation follows the drag unwrapped (a drag across the left of the centre adds nearly a
// whole turn, which looks the same) and is brought back into one turn only on release.

#include <optional>
#include <vector>

namespace velmorra::game::puzzles {

class WindowDial {
public:
    struct Window {
        double from = 0;  // degrees, both bounds inside
        double to = 0;
    };
    struct Values {
        double centreX = 0;
        double centreY = 0;
        std::vector<Window> windows;  // window 1 first
        std::vector<int> solution;    // oldest first; its length is the log's
    };
    enum class Marker { Home, GoingOut, Out, GoingHome };

    // `log` as kept between visits (oldest first); the dial always starts at 0 with its marker home.
    WindowDial(Values values, std::vector<int> log = {}, bool open = false);

    void began(double x, double y);
    struct Moved {
        double rotation = 0;
        bool markerGoesHome = false;  // the marker starts home now; `markerMoveEnded` ends it
    };
    // A drag step; nothing unless a drag began (and the dial is not open).
    std::optional<Moved> moved(double x, double y);
    struct Released {
        double rotation = 0;        // brought back into one turn
        std::optional<int> logged;  // the window logged, from 1
        bool opened = false;
    };
    // The end of a drag; nothing unless a drag began. A cancelled drag is no release: `cancelled`.
    std::optional<Released> ended();
    void cancelled() { dragging_ = false; }
    void markerMoveEnded();

    [[nodiscard]] double rotation() const { return rotation_; }
    [[nodiscard]] Marker marker() const { return marker_; }
    [[nodiscard]] const std::vector<int>& log() const { return log_; }
    [[nodiscard]] bool isOpen() const { return open_; }
    // The window holding a rotation, from 1; 0 for none.
    [[nodiscard]] int windowAt(double rotation) const;

private:
    [[nodiscard]] double angleOf(double x, double y) const;

    Values values_;
    std::vector<int> log_;
    bool open_ = false;
    bool dragging_ = false;
    double previous_ = 0;  // the last point's angle
    double rotation_ = 0;
    Marker marker_ = Marker::Home;
};

}  // namespace velmorra::game::puzzles
