#pragma once
// The silhouettes a stand-in picture is drawn with: one simple, recognisable outline for each kind of
// thing (a key, a door, a lantern, ...), and a few that fill a whole picture (the sky, the clouds, a
// shadow, the satchel bar). A thing drawn at several sizes is the same silhouette each time, so an
// item's thumbnail and its picture lying in a scene cannot look like two things.

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "picture.hpp"

namespace velmorra::studio {

enum class Shape {
    // Things, drawn inside a square and centred in whatever box they are given.
    key, door, card, circle, arrow, gear, lamp, scroll, gem, box, star, bird, leaf, tablet, plank, pot, stone,
    tile, ring, bow, crossbow, broom, bucket, bucket_full, douser, lever, dragon, phoenix, dynamite, dish,
    firewood, flute, shard, amulet, hook, rope, hook_rope, axe, hammer, mallet, shovel, pitchfork, crowbar,
    wrench, sword, oars, ladder, net, matches, handle, discus, bamboo, camera_icon, satchel, satchel_open, map,
    compass, cross, plus, question, flame, spinner, ball, pendulum, maze_ring, note, speaker,
    // Four arrows pointing out of the middle, ahead and behind above and below it, left and right
    // at its lower corners: the ways across the desert's sand, leaving the middle clear for words.
    ways,
    // A pipe tile's pipe, running out to the middle of each side it opens on, unturned: straight up and
    // down, an elbow left and down, a three-way up, down and left.
    pipe, pipe_elbow, pipe_3_way,
    // Whole pictures: they fill the picture they are drawn on, and write its name themselves if at all.
    camera, satchel_bar, sky, clouds, shadow, viewfinder, frame, label, burst, cover,
};

// The window in a map tile's cover, a circle of this part of the tile's smaller side as radius, where
// the place's number on the map shows through.
inline constexpr double kCoverWindow = 0.3;

std::optional<Shape> shape_named(std::string_view name);
std::string shape_name(Shape shape);
std::string all_shape_names();  // for a message that lists what is allowed
bool fills_picture(Shape shape);
// A clue tablet whose name is its signs alone (no letters) has them cut into its face instead of
// carrying a name beneath it.
bool carves_its_name(Shape shape, std::string_view name);
Rgb shape_colour(Shape shape);  // its colour unless a description gives one

// "gold", "pewter", "blue", ... or "#a07030".
std::optional<Rgb> colour_named(std::string_view name);

struct ShapeStyle {
    Rgb colour{};
    bool facing_left = false;  // mirrored: a bird, an arrow, a hook
    double turn = 0;           // degrees clockwise
    int half = 0;              // -1 the left half, 1 the right half, each with a broken edge
    double step = 0;           // 0 to 1: where in its motion a moving thing is (wings, flame, spinner)
    std::uint64_t seed = 0;    // for scattered details (clouds)
    bool flying = false;       // a bird in flight: wings beating with the step, no legs
    bool opaque = false;       // a whole picture for a JPEG paints its own background (the clouds' sky)
    std::string name;          // written by the whole pictures that carry their name (label, viewfinder)
};

// A thing inside the box (left, top, width, height), as large as fits and centred.
void draw_shape(cairo_t* cr, Shape shape, double left, double top, double width, double height,
                const ShapeStyle& style);

}  // namespace velmorra::studio
