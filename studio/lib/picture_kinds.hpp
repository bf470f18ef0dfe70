#pragma once
// The picture kinds of the description files. Each record is one picture (an item, several): a file
// of the format its path names, ".png" with alpha or ".jpg".
//
//   scene  PATH REGION [sky-open] [horizon=Y] [indoor] [clear=X,Y,W,H ...] [mark=X,Y,TEXT ...]
//          [outline=X,Y,W,H ...] [photo=NAME]
//   object PATH WxH SHAPE "name" [LOOK...]
//   button PATH WxH SHAPE "label" [LOOK...]
//   item   NAME SHAPE "label" [LOOK...] [lying=PATH[@WxH] ...] [clue[=WxH]]
//   sheet  PATH WxH COUNT MOTION [shape=SHAPE] [colour=C] [facing=left]
//   mask   PATH WxH show=LEFT,TOP,WIDTH,HEIGHT [wall=REGION]
//   worldmap PATH WxH at=X,Y
//   place  NUMBER TILE "name" [travel]
//
// scene    A background of the stage's 1024 by 768 in its region's palette: island, desert, seaside,
//          castle, sky or interface. Its own short name (the file's name less "scene_") stands small at
//          the top of the middle, inside the band a 16:9 screen shows, clear of the corner buttons; a
//          front layer laid over a background (a file name without "scene_") and an interface screen,
//          whose controls lie all over it, carry none. `sky-open` leaves the sky transparent above the
//          horizon (at y 330 unless `horizon` says), so the drifting clouds show
//          behind it; only a .png can. `indoor` draws a wall and a floor instead of sky and land.
//          `clear` cuts a transparent hole (centre and size, stage units) where a picture behind the
//          background shows through, a door say. `mark` engraves a small badge of one to three
//          letters or digits centred at a point (stage units): the fixed marks a puzzle's clue is read
//          against, round a dial or beside a cell, where the moving parts cannot carry them.
//          `outline` draws the dashed outline of an empty place (centre and size): where something
//          missing goes, so the empty places show how many are still to be found. `photo` draws
//          that clue photo's drawing (clue_photos.hpp) in the band every screen shows: the clue
//          scene the camera photographs. Its features (every thing the player can touch,
//          outlined with its name, and every exit as an arrow) come from areas/<short name>.json beside
//          the description file when there is one (see features.hpp); without it only the background
//          and the name are drawn.
// object   A card of its size with the shape and the name. On a .png the card has round, clear corners.
// button   A round badge with the shape and, when there is room, the label.
// item     One thing drawn at every size the game shows it: its satchel thumbnail
//          images/item_thumbs/NAME.jpg (90 by 90), its picture lying in a scene at each `lying` path
//          (100 by 100 unless @WxH says; a .png there is the thing alone on a clear ground), and for a
//          clue item (a name beginning with "clue_") with `clue` its picture in the clue viewer,
//          images/clues/NAME.jpg (800 by 600 unless given).
// sheet    A sprite sheet: COUNT frames of WxH from left to right (in rows when one row would be wider
//          than 4096), each a step of a MOTION and numbered in its corner: flap (a bird's wings),
//          flicker (a flame), spin (a spinner turning), pulse (growing and shrinking), bounce, swing (a
//          pendulum).
// mask     A picture that is clear except for an opaque white box (in its own pixels): what a masked
//          picture shows where the mask lies over it. With `wall` the box is a patch of that region's
//          indoor wall, as the room behind it is painted, so a mask in plain sight reads as the wall.
// worldmap A piece of the world map, of its size, whose top left corner lies at X,Y on the whole map
//          (map units, one a pixel). The map is paper ruled into its tiles (288 by 238, 21 to a row,
//          counted from 1 at the top left), and every place stands on its tile:
// place    the number the hints give it, large in the middle of its tile (where a cover's window
//          lets it show while the place is not yet visited), its name beneath, and for `travel` a
//          ring round the number with an airship's sign: a place the map flies to.
//
// LOOK     colour=NAME or colour=#rrggbb (gold, brass, bronze, copper, iron, pewter, silver, steel, rust,
//          wood, stone, granite, marble, clay, paper, crystal, glass, leather, straw, earth, water, fire,
//          wind, red, orange, yellow, green, blue, pink, violet, white, black, grey, sky)
//          mark=TEXT   a small badge with up to three letters or digits: tells apart things alike
//          facing=left|right   mirrored or not (birds, arrows, hooks)
//          turn=DEG    turned clockwise
//          half=left|right     the left or the right half only, broken along an edge both halves share
//          plain       the shape alone on a clear ground: no card, no name
//          mosaic=NAME[@C,R/COLSxROWS]   in place of a shape and a card: the picture NAME, one
//                      drawing with lines running across it, a wash whose colour changes along
//                      both sides and a border round its rim, shown whole or as the piece in column
//                      C and row R of a grid of COLS by ROWS, so that tiles cut from it differ and
//                      fit together only one way (select-and-swap boards and their solved picture)
//          faded       greyed and half transparent: the dim copy of a button
//          photo=NAME  one of the camera's clue photos (clue_photos.hpp) drawn in its middle, with
//                      no name: its viewfinder and slideshow pictures
//          carries     the things the scene lets the player touch on it, outlined and named where
//                      they lie on it (from the areas files beside the description, where the
//                      driver writes them "on" this picture): a cover or panel that shows its
//                      keyhole, say
//          words=KEY   the English text of that language key written on it, as the painted letters
//                      and parchments carry their words: a large picture is a sheet of paper with the
//                      words laid out to fit and no name, a small one (a thumbnail) the thing alone
// SHAPE    one of shapes.hpp's names: key, door, card, circle, arrow, gear, lamp, scroll, gem, box, star,
//          bird, leaf, tablet, ...; and the whole pictures camera-dive, satchel-bar, sky, clouds, shadow,
//          viewfinder, frame, label (the name alone, as large as fits;
//          rows split at " / " stand one above the other), burst.
//
// Every region with scenes also gets contact_sheets/<region>.png: its backgrounds small, with their
// names, to look over a region at a glance.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "description.hpp"
#include "features.hpp"
#include "picture.hpp"
#include "shapes.hpp"

namespace velmorra::studio {

enum class Region { island, desert, seaside, castle, sky, interface };
std::string region_name(Region region);

struct Palette {
    Rgb sky_top, sky_low, land_far, land_near, accent;
};
const Palette& palette(Region region);

struct ClearBox {
    double x = 0, y = 0, width = 0, height = 0;  // centre and size, stage units
};

inline constexpr int kStageWidth = 1024;
inline constexpr int kStageHeight = 768;

struct SceneMark {
    double x = 0, y = 0;  // the centre, stage units
    std::string text;
};

struct SceneDescription {
    std::string path;
    std::string short_name;  // "ruins_gate" for images/scenes/scene_ruins_gate.png
    bool background = true;  // a scene_ file; a front layer laid over one carries no name of its own
    Region region = Region::island;
    bool sky_open = false;
    bool indoor = false;
    double horizon = 330;
    std::vector<ClearBox> clear;
    std::vector<ClearBox> outlines;  // empty places, drawn as dashed outlines
    std::vector<SceneMark> marks;
    std::string photo;  // the clue photo it shows
    std::string features_file;  // the file looked for, whether or not it was there
    std::vector<Feature> features;
};

struct Look {
    Shape shape = Shape::box;
    Rgb colour{};
    std::string label;
    std::string mark;
    bool facing_left = false;
    double turn = 0;
    int half = 0;
    bool plain = false;
    bool faded = false;
    std::string words;  // the English text written on it (words=KEY)
    std::string photo;  // the clue photo drawn in its middle
    // A picture shared by several pieces: its name, and which piece of a grid this one shows
    // (columns and rows from 1; a grid of 1 by 1 is the whole picture).
    std::string mosaic;
    int piece_column = 1, piece_row = 1, columns = 1, rows = 1;
};

struct ObjectDescription {
    enum class Style { card, button };
    std::string path;
    PixelSize size;
    Style style = Style::card;
    Look look;
    std::vector<Feature> carried;  // `carries`: in the picture's own pixels
};

struct ItemDescription {
    struct Lying {
        std::string path;
        PixelSize size{100, 100};
    };
    std::string name;
    Look look;
    std::vector<Lying> lying;
    std::optional<PixelSize> clue;
};

inline constexpr int kThumbnailSize = 90;
std::string thumbnail_path(const std::string& item);
std::string clue_path(const std::string& item);

enum class Motion { flap, flicker, spin, pulse, bounce, swing };

struct SheetDescription {
    std::string path;
    PixelSize frame;
    int count = 1;
    Motion motion = Motion::flap;
    Shape shape = Shape::bird;
    Rgb colour{};
    bool facing_left = false;
};
inline constexpr int kWidestSheet = 4096;
// Columns and rows of a sheet: one row unless that would be wider than kWidestSheet.
PixelSize sheet_grid(const SheetDescription& d);

struct MaskDescription {
    std::string path;
    PixelSize size;
    ClearBox show;  // left, top, width, height in the mask's pixels
    std::optional<Region> wall;  // painted as that region's indoor wall rather than white
};

struct MapPiece {
    std::string path;
    PixelSize size;
    double x = 0, y = 0;  // its top left corner on the whole map
};
struct MapPlace {
    int number = 0;
    int tile = 0;
    std::string name;
    bool travel = false;
};
inline constexpr double kMapTileWidth = 288;
inline constexpr double kMapTileHeight = 238;
inline constexpr int kMapColumns = 21;
// The centre of tile n, in map units.
std::pair<double, double> map_tile_centre(int tile);
MapPiece read_map_piece(const Record& r);
MapPlace read_map_place(const Record& r);
void draw_map_piece(cairo_t* cr, const MapPiece& piece, const std::vector<MapPlace>& places);

// The English text of a language key, from the game's English texts; empty when there is none.
std::string english_text(const std::string& key);

// The readers check a record completely; a mistake throws DescriptionError at its line.
SceneDescription read_scene(const Record& r);
ObjectDescription read_object(const Record& r);  // "object" and "button"
ItemDescription read_item(const Record& r);
SheetDescription read_sheet(const Record& r);
MaskDescription read_mask(const Record& r);

// Where a background writes the names of its features: inside a thing with room for it (an exit's
// at its foot), else beside it; always inside the band of the widest screen the game fits (2:1),
// clear of the heads-up display's corner buttons, of the marks, of the pictures the scene shows over
// the background (unless the thing itself lies hidden behind one) and of each other.
struct SceneLabel {
    std::string text;
    double left = 0, top = 0, width = 0, height = 0;
};
inline constexpr double kBadgeRadius = 16;
struct StageRect {
    double left = 0, top = 0, width = 0, height = 0;
};
inline constexpr StageRect kLabelBand{6, 132, 1012, 502};
// The menu button at the top left, the satchel at the bottom left and the map at the bottom right,
// as a wide screen shows them (left, top, width, height).
inline constexpr std::array<StageRect, 3> kHudCorners{{{0, 96, 96, 110}, {0, 526, 134, 114}, {890, 536, 134, 104}}};
std::vector<SceneLabel> place_labels(const SceneDescription& d);

// The drawings, apart from the files, for the tests and the contact sheets.
void draw_scene(cairo_t* cr, const SceneDescription& d);
std::string make_scene(const SceneDescription& d);
std::string make_object(const ObjectDescription& d);
// An item at one of its uses; the thumbnail, the lying pictures and the clue picture all come here.
std::string make_item_picture(const ItemDescription& d, const std::string& path, PixelSize size);
std::string make_sheet(const SheetDescription& d);
std::string make_mask(const MaskDescription& d);
std::string make_contact_sheet(Region region, const std::vector<SceneDescription>& scenes);

}  // namespace velmorra::studio
