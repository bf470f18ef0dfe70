#pragma once
// A scene's features: the things it lets the player touch, read from the file the game's driver writes
// from the scene as built (studio/data/areas/<scene>.json), so that a background draws each thing
// exactly where its hit area is and the picture and the touch cannot disagree.
//
//   [{"name": "left door", "x": 260, "y": 400, "width": 120, "height": 160, "kind": "area"},
//    {"name": "to the altar", "x": 60, "y": 420, "width": 110, "height": 300, "kind": "exit"}]
//
// Boxes are centre and size in stage units, as the driver reports its `areas`; the driver's whole
// `state` line (an object holding "areas") reads too. "kind" is "area" (the default), "exit" or
// "picture"; an exit may say which way its arrow points ("direction": "left", "right", "up" or
// "down"), otherwise the arrow points the way the exit lies: off the left or right edge, back at the
// bottom, on ahead elsewhere. A picture is one the scene lays over its background, named by its
// path, with "shown" false while it waits hidden: a background draws nothing for it, but keeps its
// names from under the pictures shown. A thing with "on" lies on the picture of that path, which
// shows it (and takes it away when it goes), so the background leaves it out. A thing that is not
// a plain box (a circle, a turned box, a polygon) has an "outline", its corners in stage units
// ([[x, y], ...], at least three), and is drawn as that shape within its box.

#include <string>
#include <string_view>
#include <vector>

namespace velmorra::studio {

struct Feature {
    enum class Kind { area, exit, picture };
    enum class Direction { left, right, up, down };

    std::string name;
    double x = 0, y = 0, width = 0, height = 0;
    Kind kind = Kind::area;
    Direction direction = Direction::up;
    bool shown = true;  // a picture: seen when the scene is first shown
    std::string on;     // the picture of the scene it lies on, which shows it instead of the background
    struct Point {
        double x = 0, y = 0;
    };
    std::vector<Point> outline;  // empty: the box itself
};

// Throws std::runtime_error with a plain message ("feature 3: no width") when the text is not a list
// of features.
std::vector<Feature> parse_features(std::string_view json);

// The features' meaning as one line, for the fingerprint of the pictures drawn from them.
std::string canonical(const std::vector<Feature>& features);

}  // namespace velmorra::studio
