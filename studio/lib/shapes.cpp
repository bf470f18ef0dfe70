/*
 * Draws the studio's shapes with Cairo and looks up their names and colours. draw_shape is the way
 * in: it hands pictures that fill their whole box to draw_whole, in the caller's units, and maps a
 * unit square onto the box for the rest, which draw_thing draws with a Pen. The path helpers add
 * to the context's current path, and a Pen method then paints that path and empties it, so path
 * first and paint second is the order to keep. A half shape goes through two off-screen groups,
 * one for the thing and one for its broken edge.
 */
#include "shapes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace velmorra::studio {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Named {
    const char* name;
    Shape shape;
    std::uint32_t colour;
};

// Name, shape and the colour it has unless told otherwise.
const std::vector<Named>& table() {
    // Built once on the first call, even when several threads arrive together, and read without a
    // lock after that. Mind the two cameras: the name "camera" is Shape::camera_icon, the small
    // thing, while Shape::camera is named "camera-dive" and fills a picture. Whoever adds a Shape
    // must add its row here.
    static const std::vector<Named> kTable{
        {"key", Shape::key, 0xc9a544},          {"door", Shape::door, 0x9a6a3c},
        {"card", Shape::card, 0xe8dcc0},        {"circle", Shape::circle, 0x8a8a8a},
        {"arrow", Shape::arrow, 0xe0c060},      {"gear", Shape::gear, 0x80868d},
        {"lamp", Shape::lamp, 0xe8a030},        {"scroll", Shape::scroll, 0xeadcb4},
        {"gem", Shape::gem, 0x9fd8ee},          {"box", Shape::box, 0x9a6a3c},
        {"star", Shape::star, 0xe8c040},        {"bird", Shape::bird, 0x6b7fa0},
        {"leaf", Shape::leaf, 0xd08a30},        {"tablet", Shape::tablet, 0x9c968a},
        {"plank", Shape::plank, 0x9a6a3c},      {"pot", Shape::pot, 0xb86f45},
        {"stone", Shape::stone, 0x9c968a},      {"tile", Shape::tile, 0xb8ab90},
        {"ring", Shape::ring, 0xc9a544},        {"bow", Shape::bow, 0xa8703a},
        {"crossbow", Shape::crossbow, 0x9a6a3c}, {"broom", Shape::broom, 0xd9bf6a},
        {"bucket", Shape::bucket, 0x9a6a3c},    {"bucket-full", Shape::bucket_full, 0x9a6a3c},
        {"douser", Shape::douser, 0xa8703a},    {"lever", Shape::lever, 0xc9a544},
        {"dragon", Shape::dragon, 0x4f9a45},    {"phoenix", Shape::phoenix, 0xe8862a},
        {"dynamite", Shape::dynamite, 0xc8372d}, {"dish", Shape::dish, 0x7b5634},
        {"firewood", Shape::firewood, 0x9a6a3c}, {"flute", Shape::flute, 0xb08850},
        {"shard", Shape::shard, 0x9fd8ee},      {"amulet", Shape::amulet, 0xd4a927},
        {"hook", Shape::hook, 0x80868d},        {"rope", Shape::rope, 0xc8a060},
        {"hook-rope", Shape::hook_rope, 0xc8a060}, {"axe", Shape::axe, 0x9aa3ab},
        {"hammer", Shape::hammer, 0x80868d},    {"mallet", Shape::mallet, 0xc8b090},
        {"shovel", Shape::shovel, 0x9aa3ab},    {"pitchfork", Shape::pitchfork, 0x9aa3ab},
        {"crowbar", Shape::crowbar, 0x6c7077},  {"wrench", Shape::wrench, 0x9aa3ab},
        {"sword", Shape::sword, 0xc0c6cc},      {"oars", Shape::oars, 0x9a6a3c},
        {"ladder", Shape::ladder, 0x9a6a3c},    {"net", Shape::net, 0x9a6a3c},
        {"matches", Shape::matches, 0xc8372d},  {"handle", Shape::handle, 0xc9a544},
        {"discus", Shape::discus, 0xe6e1d8},    {"bamboo", Shape::bamboo, 0xb8c060},
        {"camera", Shape::camera_icon, 0x5a5f66}, {"satchel", Shape::satchel, 0x8a5a30},
        {"satchel-open", Shape::satchel_open, 0x8a5a30}, {"map", Shape::map, 0xeadcb4},
        {"compass", Shape::compass, 0xc9a544},  {"cross", Shape::cross, 0xd8d2c4},
        {"plus", Shape::plus, 0x58b050},        {"question", Shape::question, 0xf0cf3a},
        {"flame", Shape::flame, 0xe8862a},      {"spinner", Shape::spinner, 0xc9a544},
        {"ball", Shape::ball, 0xc8372d},        {"pendulum", Shape::pendulum, 0xc9a544},
        {"maze-ring", Shape::maze_ring, 0xb0783c}, {"note", Shape::note, 0xe8c040},
        {"speaker", Shape::speaker, 0x6aa0d8},  {"ways", Shape::ways, 0xffffff},
        {"pipe", Shape::pipe, 0x6aa0d8},        {"pipe-elbow", Shape::pipe_elbow, 0x6aa0d8},
        {"pipe-3-way", Shape::pipe_3_way, 0x6aa0d8},
        {"camera-dive", Shape::camera, 0x34373c}, {"satchel-bar", Shape::satchel_bar, 0x6e4526},
        {"sky", Shape::sky, 0x5f9fdc},          {"clouds", Shape::clouds, 0x8fc4ec},
        {"shadow", Shape::shadow, 0x000000},    {"viewfinder", Shape::viewfinder, 0x4a5560},
        {"frame", Shape::frame, 0xf0cf3a},      {"label", Shape::label, 0xf0d890},
        {"burst", Shape::burst, 0xfff4c0},      {"cover", Shape::cover, 0xeadcb4},
    };
    return kTable;
}

// A Shape with no row falls back to the first one, so it would answer to the name "key" and take
// the key's colour rather than raise an error.
const Named& entry(Shape shape) {
    for (const Named& n : table())
        if (n.shape == shape) return n;
    return table().front();
}

// Paths in a unit square: helpers that keep the drawings short.
void poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    // Starts a new sub-path without clearing what is there, so several calls can be painted by one
    // fill, as the tablet's rows of signs are.
    bool first = true;
    for (auto [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

void rrect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius can't be more than half the shorter side: the scroll's rollers, 0.7 by 0.11 with
    // 0.055, get fully round ends. Cairo joins one arc to the next with a straight line, which is
    // what draws the four sides.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void disc(cairo_t* cr, double cx, double cy, double r) {
    // Without a new sub-path Cairo would draw a line from the last point to the start of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double rotation = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotation);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The squeeze is undone before anything is stroked. The path keeps its oval, since Cairo fixes
    // points when they are added, and the outline keeps an even width all round.
    cairo_restore(cr);
}

// Couples a context with a colour and an outline width, so the drawings pass one thing about. Its
// methods paint the current path and leave it empty. Inside the unit square lw is a share of the
// square; draw_whole makes its pens in its own larger units.
struct Pen {
    cairo_t* cr;
    Rgb c;      // the thing's colour
    double lw;  // outline width in unit-square units

    // Fills the current path and outlines it in a darker shade of the fill.
    void fill(Rgb f, double alpha = 1) const {
        set_colour(cr, f, alpha);
        cairo_fill_preserve(cr);
        // The alpha is for the fill alone; the shard's outline stays solid round its glassy body.
        set_colour(cr, darker(f, 0.55));
        cairo_set_line_width(cr, lw);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    void fill() const { fill(c); }
    void line(Rgb col, double width, double alpha = 1) const {
        set_colour(cr, col, alpha);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // A thick stroke with an outline: a handle, a rope, a bow.
    void rod(Rgb col, double width) const {
        // The same path is stroked twice, wide and dark, then narrower in the colour, so a border
        // of lw is left on both sides. A width of 0.07 with lw 0.032 gives a dark stroke of 0.134
        // under one of 0.07.
        set_colour(cr, darker(col, 0.55));
        cairo_set_line_width(cr, width + 2 * lw);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        set_colour(cr, col);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    void segment(double x0, double y0, double x1, double y1, Rgb col, double width) const {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        rod(col, width);
    }
};

// Parts that keep their look whatever colour the thing is given: a red axe still has a wooden
// handle.
const Rgb kWood = hex(0x9a6a3c);
const Rgb kMetal = hex(0x8a9098);
const Rgb kDark = hex(0x2a2622);

void draw_rope_coil(const Pen& p) {
    for (int i = 0; i < 4; ++i) {
        ellipse(p.cr, 0.5, 0.56, 0.36 - 0.055 * i, 0.24 - 0.035 * i);
        p.rod(p.c, 0.05);
    }
    cairo_move_to(p.cr, 0.86, 0.56);
    cairo_curve_to(p.cr, 0.9, 0.75, 0.8, 0.85, 0.92, 0.92);
    p.rod(p.c, 0.05);
}

// The two side prongs are mirror images about x 0.5, ending at 0.2 and 0.8, with a short one
// between them. Taking a Pen lets the hook on its rope be metal while the rope keeps its own
// colour.
void draw_hook(const Pen& p) {
    p.segment(0.5, 0.2, 0.5, 0.66, p.c, 0.07);
    disc(p.cr, 0.5, 0.13, 0.07);
    p.rod(p.c, 0.04);
    cairo_move_to(p.cr, 0.5, 0.66);
    cairo_curve_to(p.cr, 0.3, 0.88, 0.14, 0.72, 0.2, 0.5);
    p.rod(p.c, 0.06);
    cairo_move_to(p.cr, 0.5, 0.66);
    cairo_curve_to(p.cr, 0.7, 0.88, 0.86, 0.72, 0.8, 0.5);
    p.rod(p.c, 0.06);
    p.segment(0.5, 0.66, 0.5, 0.86, p.c, 0.06);
}

void draw_bird_body(const Pen& p, double wing) {
    cairo_t* cr = p.cr;
    poly(cr, {{0.3, 0.52}, {0.06, 0.5}, {0.1, 0.64}, {0.32, 0.62}});
    p.fill(darker(p.c, 0.2));
    ellipse(cr, 0.46, 0.56, 0.25, 0.16);
    p.fill();
    disc(cr, 0.71, 0.42, 0.11);
    p.fill();
    poly(cr, {{0.8, 0.38}, {0.94, 0.43}, {0.8, 0.47}});
    p.fill(hex(0xe8a030));
    disc(cr, 0.74, 0.4, 0.022);
    set_colour(cr, kDark);
    cairo_fill(cr);
    // The wing: folded along the back, or raised (negative) and lowered (positive) in flight.
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    cairo_scale(cr, 1, wing);
    poly(cr, {{-0.16, 0.02}, {0.12, 0}, {-0.04, -0.44}, {-0.24, -0.3}});
    // Back to the plain scale before painting, or the wing's outline would be squashed along with
    // it.
    cairo_restore(cr);
    p.fill(darker(p.c, 0.25));
}

void draw_flame(const Pen& p, double step) {
    cairo_t* cr = p.cr;
    // The sway is made of waves that turn once and three times a cycle, the height of one that
    // turns twice. These are whole numbers, so step 1 looks like step 0 and the frames loop
    // without a jump.
    double sway = 0.08 * std::sin(2 * kPi * step) + 0.03 * std::sin(6 * kPi * step);
    // A larger `tall` lowers the tip, since y runs down and it is added to -0.82: at step 0 it is
    // 0.18 and the outer tip stands at 0.28, at step 0.25 it is 0.1 and the tip rises to 0.2.
    double tall = 0.1 + 0.08 * (0.5 + 0.5 * std::cos(4 * kPi * step));
    for (int layer = 0; layer < 2; ++layer) {
        double s = layer == 0 ? 1.0 : 0.55;
        // Both layers are scaled about the foot of the flame at (0.5, 0.92), so the small yellow
        // one stands on the same spot inside the large one.
        cairo_save(cr);
        cairo_translate(cr, 0.5, 0.92);
        cairo_scale(cr, s, s);
        cairo_move_to(cr, sway, -0.82 + tall);
        cairo_curve_to(cr, 0.25, -0.5, 0.32, -0.25, 0.22, -0.1);
        cairo_curve_to(cr, 0.14, 0.02, -0.14, 0.02, -0.22, -0.1);
        cairo_curve_to(cr, -0.32, -0.25, -0.25, -0.5, sway, -0.82 + tall);
        cairo_close_path(cr);
        cairo_restore(cr);
        if (layer == 0)
            p.fill();
        else
            p.fill(hex(0xf8e060));
    }
}

// The temple's ring maze, unturned, drawn to the picture's own pixels of a 540 ring: four round
// tracks the ball runs in, each with one gap in its outer wall, and the barriers on the tracks that
// make the ring turn back. Angles are clockwise from straight up.
void draw_maze_ring(const Pen& p) {
    cairo_t* cr = p.cr;
    // Lengths below are in pixels of a ring 540 wide, and this factor turns them into shares of
    // the unit square.
    constexpr double kPx = 1.0 / 540;
    constexpr double kGroove = 44 * kPx;   // as wide as the ball
    struct Track {
        double radius;
        double gapFrom, gapTo;
    };
    // The tracks' middle lines lie 66, 65 and 65 apart and a groove is 44 wide, which leaves walls
    // of 22 or 21 between them. A wider groove or closer radii would eat into those walls.
    constexpr std::array<Track, 4> kTracks{{{38, 311, 346}, {104, 98, 116}, {169, 234, 246}, {234, 16, 26}}};
    struct Barrier {
        int track;
        double from, to;
    };
    // `track` is an index into kTracks from 0, so the innermost track has no barrier.
    constexpr std::array<Barrier, 3> kBarriers{{{1, 180, 197}, {2, 170, 180}, {3, 180, 188}}};
    // Adds one piece of a ring: along the outer arc, back along the inner one the other way,
    // closed. Cairo counts angles from the right, the tables from straight up, hence the 90: an
    // angle of 180 becomes 90, which points down because y runs down.
    auto sector = [cr](double inner, double outer, double from, double to) {
        const double a0 = (from - 90) * kPi / 180, a1 = (to - 90) * kPi / 180;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.5, 0.5, outer, a0, a1);
        cairo_arc_negative(cr, 0.5, 0.5, inner, a1, a0);
        cairo_close_path(cr);
    };
    const Rgb groove = darker(p.c, 0.6);
    disc(cr, 0.5, 0.5, 0.495);
    p.fill();
    for (std::size_t i = 0; i < kTracks.size(); ++i) {
        const Track& t = kTracks[i];
        disc(cr, 0.5, 0.5, t.radius * kPx);
        p.line(groove, kGroove);
        // The gap runs out to the next track, or off the ring from the last.
        const double outer = i + 1 < kTracks.size() ? kTracks[i + 1].radius * kPx : 0.5;
        // The piece starts at this track's middle line and ends at the next one's, so it overlaps
        // both grooves and cuts right through the wall. The last goes to 0.5, past the disc's
        // 0.495, and so opens the rim as well.
        sector(t.radius * kPx, outer, t.gapFrom, t.gapTo);
        set_colour(cr, groove);
        cairo_fill(cr);
    }
    // Barriers come after all the grooves, as a groove's stroke would paint over them. They reach
    // 22 either side of the middle line, the groove's whole width.
    for (const Barrier& b : kBarriers) {
        const double r = kTracks[static_cast<std::size_t>(b.track)].radius * kPx;
        sector(r - kGroove / 2, r + kGroove / 2, b.from, b.to);
        p.fill(lighter(p.c, 0.15));
    }
    disc(cr, 0.5, 0.5, 12 * kPx);
    p.fill(darker(p.c, 0.2));
}

// A tablet's signs cut into its face, large, rows split at " / ". A half carries its side of them:
// its own half of the face, which is what stays once the tablet is broken.
// The faces of dice, ⚀ to ⚅, by their pips.
std::optional<std::vector<int>> dice_of(std::string_view signs) {
    // Reads a name made of dice signs and spaces into their pips: "⚂ ⚄" gives 3 and 5. Any other
    // character, or no die at all, gives nothing, and the tablet then tries its other ways of
    // filling its face.
    std::vector<int> out;
    for (std::size_t i = 0; i < signs.size();) {
        if (signs[i] == ' ') {
            ++i;
            continue;
        }
        // U+2680 to U+2685 are E2 9A 80 to E2 9A 85.
        if (signs.substr(i, 2) != "\xE2\x9A" || i + 2 >= signs.size()) return std::nullopt;
        // The cast matters where char is signed: byte 0x80 would read as -128 there and the pips
        // would come out wrong.
        const int pips = static_cast<unsigned char>(signs[i + 2]) - 0x80 + 1;
        if (pips < 1 || pips > 6) return std::nullopt;
        out.push_back(pips);
        i += 3;
    }
    // An empty list never leaves here, which carve_dice relies on when it divides by the number of
    // dice.
    if (out.empty()) return std::nullopt;
    return out;
}

// A row of dice cut large across the face, their pips as dots, where the dice signs of a font
// would be too small to count.
void carve_dice(const Pen& p, const std::vector<int>& dice, double left, double right, Rgb ink) {
    cairo_t* cr = p.cr;
    // The width is shared out evenly, so fewer dice are larger: two between 0.22 and 0.78 get 0.28
    // apiece, of which a die takes 0.224 and the rest is space. More dice shrink further but stay
    // on one row.
    const double step = (right - left) / static_cast<double>(dice.size());
    const double side = step * 0.8, y = 0.5 - side / 2;
    // Pip places as shares of a die's side, found by pips less one. A number outside 1 to 6 would
    // read past the table; dice_of lets none through.
    static const std::array<std::vector<std::pair<double, double>>, 6> kPips{{
        {{0.5, 0.5}},
        {{0.25, 0.75}, {0.75, 0.25}},
        {{0.25, 0.75}, {0.5, 0.5}, {0.75, 0.25}},
        {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}},
        {{0.25, 0.25}, {0.75, 0.25}, {0.5, 0.5}, {0.25, 0.75}, {0.75, 0.75}},
        {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.5}, {0.75, 0.5}, {0.25, 0.75}, {0.75, 0.75}},
    }};
    for (std::size_t i = 0; i < dice.size(); ++i) {
        const double x = left + step * static_cast<double>(i) + (step - side) / 2;
        rrect(cr, x, y, side, side, side * 0.15);
        p.line(ink, p.lw);
        for (auto [px, py] : kPips[static_cast<std::size_t>(dice[i] - 1)]) {
            disc(cr, x + px * side, y + py * side, side * 0.1);
            set_colour(cr, ink);
            cairo_fill(cr);
        }
    }
}

// Rows of signs written in one name, split at " / ": the lines to draw, one a row.
std::string rows_of(std::string_view name) {
    std::string rows;
    for (std::string_view rest = name;;) {
        // The separator is a slash with a space on both sides, so "1/2" stays together while "ab /
        // cd" becomes two rows. On the last round find gives npos, substr takes all that is left,
        // and the loop must stop before remove_prefix.
        std::size_t at = rest.find(" / ");
        rows += rest.substr(0, at);
        if (at == std::string_view::npos) break;
        rows += '\n';
        rest.remove_prefix(at + 3);
    }
    return rows;
}

// Writes the signs in pixels rather than in the unit square: the face's corners are turned into
// device points first, then the matrix is reset and the text laid out between them. A half writes
// within its own side of the face, 0.22 to 0.5 for the left and 0.5 to 0.78 for the right.
void carve_on_face(cairo_t* cr, const ShapeStyle& style, Rgb ink) {
    const std::string rows = rows_of(style.name);
    double left = style.half > 0 ? 0.5 : 0.22, right = style.half < 0 ? 0.5 : 0.78;
    double top = 0.22, bottom = 0.78;
    double x0 = left, y0 = top, x1 = right, y1 = bottom;
    // Must come before the matrix is reset, while it still holds the scale, mirror and shift.
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    TextStyle t;
    t.size = std::abs(y1 - y0) * 0.3;
    t.min_size = 5;
    t.colour = ink;
    t.halo = false;
    // Each row stays one line, smaller if it must, so a row of signs reads as one row.
    t.max_lines = 1 + static_cast<int>(std::count(rows.begin(), rows.end(), '\n'));
    // On a mirrored tablet the left corner lands to the right of the other, so the smaller value
    // is taken for the start and the difference made positive. The signs themselves are not
    // mirrored and stay readable.
    draw_text(cr, rows, t, std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0));
    cairo_restore(cr);
}

// Draws one thing in the unit square, x to the right and y down, from back to front: what is
// painted later covers what came before, so the order of the parts is part of the picture. A case
// starts with an empty path and has to leave it empty, with dash and fill rule as they were.
void draw_thing(const Pen& p, Shape shape, const ShapeStyle& style) {
    cairo_t* cr = p.cr;
    const Rgb c = p.c;
    switch (shape) {
        case Shape::key:
            rrect(cr, 0.38, 0.455, 0.55, 0.09, 0.02);
            rrect(cr, 0.7, 0.5, 0.07, 0.17, 0.01);
            rrect(cr, 0.83, 0.5, 0.07, 0.21, 0.01);
            p.fill();
            // Both discs run the same way round, so it takes the even-odd rule to leave the inner
            // one as a hole. The rule stays with the context, which is why it is put back
            // afterwards.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            disc(cr, 0.25, 0.5, 0.17);
            disc(cr, 0.25, 0.5, 0.075);
            p.fill();
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        case Shape::door:
            cairo_move_to(cr, 0.24, 0.94);
            cairo_line_to(cr, 0.24, 0.38);
            // From pi to twice pi the arc passes over the top, as y runs down. Its ends, 0.5 less
            // and plus 0.26, meet the two sides at 0.24 and 0.76.
            cairo_arc(cr, 0.5, 0.38, 0.26, kPi, 2 * kPi);
            cairo_line_to(cr, 0.76, 0.94);
            cairo_close_path(cr);
            p.fill();
            for (double x : {0.37, 0.5, 0.63}) {
                cairo_move_to(cr, x, x == 0.5 ? 0.16 : 0.2);
                cairo_line_to(cr, x, 0.92);
                p.line(darker(c, 0.4), p.lw * 0.7);
            }
            disc(cr, 0.67, 0.6, 0.035);
            p.fill(hex(0xd4a927));
            break;
        case Shape::card:
            rrect(cr, 0.22, 0.08, 0.56, 0.84, 0.05);
            p.fill();
            rrect(cr, 0.27, 0.13, 0.46, 0.74, 0.03);
            p.line(darker(c, 0.45), p.lw * 0.7);
            poly(cr, {{0.5, 0.3}, {0.63, 0.5}, {0.5, 0.7}, {0.37, 0.5}});
            p.fill(darker(c, 0.35));
            break;
        case Shape::circle:
            disc(cr, 0.5, 0.5, 0.4);
            p.fill();
            cairo_arc(cr, 0.5, 0.5, 0.3, 1.1 * kPi, 1.45 * kPi);
            p.line(lighter(c, 0.5), p.lw * 1.5);
            break;
        case Shape::arrow:
            poly(cr, {{0.08, 0.38}, {0.52, 0.38}, {0.52, 0.16}, {0.92, 0.5}, {0.52, 0.84}, {0.52, 0.62}, {0.08, 0.62}});
            p.fill();
            break;
        case Shape::gear: {
            const int n = 10;
            const double step = 2 * kPi / n, ri = 0.33, ro = 0.45;
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            // A tooth takes 36 degrees. Its foot spans 0.28 of that to both sides at radius 0.33
            // and its top 0.16 at 0.45, so it narrows outwards; the straight line to the next
            // tooth's foot makes the gap.
            for (int i = 0; i < n; ++i) {
                double a = i * step;
                auto at = [&](double angle, double r) {
                    return std::pair{0.5 + r * std::cos(angle), 0.5 + r * std::sin(angle)};
                };
                auto [x0, y0] = at(a - step * 0.28, ri);
                auto [x1, y1] = at(a - step * 0.16, ro);
                auto [x2, y2] = at(a + step * 0.16, ro);
                auto [x3, y3] = at(a + step * 0.28, ri);
                if (i == 0)
                    cairo_move_to(cr, x0, y0);
                else
                    cairo_line_to(cr, x0, y0);
                cairo_line_to(cr, x1, y1);
                cairo_line_to(cr, x2, y2);
                cairo_line_to(cr, x3, y3);
            }
            cairo_close_path(cr);
            disc(cr, 0.5, 0.5, 0.12);
            p.fill();
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            disc(cr, 0.5, 0.5, 0.23);
            p.line(darker(c, 0.35), p.lw * 0.8);
            break;
        }
        case Shape::lamp: {
            const Rgb metal = hex(0x4a4640);
            disc(cr, 0.5, 0.1, 0.05);
            p.line(metal, p.lw * 1.4);
            poly(cr, {{0.34, 0.27}, {0.66, 0.27}, {0.57, 0.16}, {0.43, 0.16}});
            p.fill(metal);
            rrect(cr, 0.33, 0.27, 0.34, 0.49, 0.04);
            p.fill(lighter(c, 0.35));
            ellipse(cr, 0.5, 0.53, 0.07, 0.12);
            p.fill(hex(0xfff0a0));
            // The bars follow the flame so that they pass in front of it.
            for (double x : {0.42, 0.58}) {
                cairo_move_to(cr, x, 0.27);
                cairo_line_to(cr, x, 0.76);
                p.line(metal, p.lw * 0.8);
            }
            rrect(cr, 0.3, 0.76, 0.4, 0.09, 0.02);
            p.fill(metal);
            break;
        }
        case Shape::scroll:
            cairo_rectangle(cr, 0.22, 0.2, 0.56, 0.6);
            p.fill();
            rrect(cr, 0.15, 0.13, 0.7, 0.11, 0.055);
            p.fill(darker(c, 0.12));
            rrect(cr, 0.15, 0.76, 0.7, 0.11, 0.055);
            p.fill(darker(c, 0.12));
            for (int i = 0; i < 4; ++i) {
                double y = 0.34 + 0.1 * i;
                cairo_move_to(cr, 0.3, y);
                cairo_line_to(cr, i == 3 ? 0.55 : 0.7, y);
                p.line(darker(c, 0.5), p.lw * 0.7);
            }
            break;
        case Shape::gem:
            poly(cr, {{0.3, 0.24}, {0.7, 0.24}, {0.87, 0.42}, {0.5, 0.9}, {0.13, 0.42}});
            p.fill();
            cairo_move_to(cr, 0.13, 0.42);
            cairo_line_to(cr, 0.87, 0.42);
            cairo_move_to(cr, 0.3, 0.24);
            cairo_line_to(cr, 0.4, 0.42);
            cairo_line_to(cr, 0.5, 0.9);
            cairo_line_to(cr, 0.6, 0.42);
            cairo_line_to(cr, 0.7, 0.24);
            cairo_move_to(cr, 0.4, 0.42);
            cairo_line_to(cr, 0.5, 0.24);
            cairo_line_to(cr, 0.6, 0.42);
            p.line(darker(c, 0.4), p.lw * 0.7);
            poly(cr, {{0.34, 0.28}, {0.44, 0.28}, {0.38, 0.38}});
            set_colour(cr, {1, 1, 1}, 0.7);
            cairo_fill(cr);
            break;
        case Shape::box:
            cairo_rectangle(cr, 0.16, 0.38, 0.46, 0.46);
            p.fill();
            poly(cr, {{0.16, 0.38}, {0.36, 0.18}, {0.82, 0.18}, {0.62, 0.38}});
            p.fill(lighter(c, 0.25));
            poly(cr, {{0.62, 0.38}, {0.82, 0.18}, {0.82, 0.64}, {0.62, 0.84}});
            p.fill(darker(c, 0.2));
            break;
        case Shape::star: {
            for (int i = 0; i < 10; ++i) {
                // Points alternate between the tips at 0.46 and the notches at 0.19, starting
                // straight up. The centre is at 0.54 since a five-pointed star reaches further up
                // than down: it then runs from 0.08 to about 0.91 and looks centred.
                double a = -kPi / 2 + i * kPi / 5, r = i % 2 == 0 ? 0.46 : 0.19;
                double x = 0.5 + r * std::cos(a), y = 0.54 + r * std::sin(a);
                if (i == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
            cairo_close_path(cr);
            p.fill();
            break;
        }
        case Shape::bird:
            if (style.flying) {
                // The wings beat once a cycle, from raised to lowered; the body rises as they fall.
                double beat = std::cos(2 * kPi * style.step);
                cairo_save(cr);
                // At step 0 beat is 1: wing up, body 0.05 higher. At step 0.5 it is -1: wing down,
                // body 0.05 lower. Steps 0 and 1 agree, so the frames loop.
                cairo_translate(cr, 0, -0.05 * beat);
                draw_bird_body(p, beat);
                cairo_restore(cr);
                break;
            }
            draw_bird_body(p, 0.55);
            cairo_move_to(cr, 0.42, 0.7);
            cairo_line_to(cr, 0.4, 0.86);
            cairo_move_to(cr, 0.52, 0.7);
            cairo_line_to(cr, 0.54, 0.86);
            p.line(hex(0xe8a030), p.lw * 1.2);
            break;
        case Shape::leaf:
            cairo_move_to(cr, 0.18, 0.82);
            cairo_curve_to(cr, 0.14, 0.4, 0.45, 0.14, 0.86, 0.14);
            cairo_curve_to(cr, 0.84, 0.56, 0.56, 0.86, 0.18, 0.82);
            cairo_close_path(cr);
            p.fill();
            cairo_move_to(cr, 0.1, 0.92);
            cairo_line_to(cr, 0.2, 0.8);
            cairo_curve_to(cr, 0.4, 0.56, 0.6, 0.36, 0.82, 0.18);
            p.line(darker(c, 0.45), p.lw);
            break;
        case Shape::tablet: {
            rrect(cr, 0.15, 0.13, 0.7, 0.74, 0.07);
            p.fill();
            rrect(cr, 0.2, 0.18, 0.6, 0.64, 0.04);
            p.line(darker(c, 0.35), p.lw * 0.6);
            const Rgb carve = darker(c, 0.45);
            // Dice are tried first because their signs hold no letters and carves_its_name would
            // accept them too. A half with dice passes on to the plain writing, which knows how to
            // keep to one side of the face.
            if (auto dice = dice_of(style.name); dice && style.half == 0) {
                carve_dice(p, *dice, 0.22, 0.78, carve);
                break;
            }
            if (carves_its_name(Shape::tablet, style.name)) {
                carve_on_face(cr, style, carve);
                break;
            }
            for (int row = 0; row < 3; ++row) {
                double y = 0.34 + 0.16 * row;
                for (int i = 0; i < 4; ++i) {
                    double x = 0.3 + 0.133 * i;
                    // Row and column together choose the sign, so the rows start with different
                    // ones: disc, triangle, square, disc, then triangle, square, disc, triangle.
                    // All twelve gather in one path and are filled together after the loops.
                    switch ((row + i) % 3) {
                        case 0: disc(cr, x, y, 0.035); break;
                        case 1: poly(cr, {{x, y - 0.04}, {x + 0.04, y + 0.035}, {x - 0.04, y + 0.035}}); break;
                        default: cairo_rectangle(cr, x - 0.033, y - 0.033, 0.066, 0.066); break;
                    }
                }
            }
            set_colour(cr, carve);
            cairo_fill(cr);
            break;
        }
        case Shape::plank:
            cairo_rectangle(cr, 0.05, 0.35, 0.9, 0.3);
            p.fill();
            for (int i = 0; i < 3; ++i) {
                double y = 0.42 + 0.08 * i;
                cairo_move_to(cr, 0.12, y);
                cairo_curve_to(cr, 0.35, y - 0.03, 0.6, y + 0.03, 0.88, y);
                p.line(darker(c, 0.35), p.lw * 0.6);
            }
            disc(cr, 0.1, 0.5, 0.02);
            disc(cr, 0.9, 0.5, 0.02);
            set_colour(cr, kDark);
            cairo_fill(cr);
            break;
        case Shape::pot:
            cairo_move_to(cr, 0.4, 0.26);
            cairo_line_to(cr, 0.6, 0.26);
            cairo_curve_to(cr, 0.88, 0.36, 0.88, 0.8, 0.64, 0.9);
            cairo_line_to(cr, 0.36, 0.9);
            cairo_curve_to(cr, 0.12, 0.8, 0.12, 0.36, 0.4, 0.26);
            cairo_close_path(cr);
            p.fill();
            rrect(cr, 0.33, 0.16, 0.34, 0.1, 0.03);
            p.fill(darker(c, 0.15));
            cairo_move_to(cr, 0.2, 0.52);
            cairo_curve_to(cr, 0.4, 0.58, 0.6, 0.58, 0.8, 0.52);
            p.line(darker(c, 0.4), p.lw * 1.2);
            break;
        case Shape::stone:
            poly(cr, {{0.2, 0.3}, {0.46, 0.15}, {0.78, 0.24}, {0.87, 0.56}, {0.7, 0.85}, {0.34, 0.87}, {0.13, 0.62}});
            p.fill();
            cairo_move_to(cr, 0.5, 0.52);
            for (int i = 1; i < 40; ++i) {
                double a = i * 0.3, r = 0.008 * i;
                cairo_line_to(cr, 0.5 + r * std::cos(a), 0.52 + r * std::sin(a));
            }
            p.line(darker(c, 0.45), p.lw);
            break;
        case Shape::tile:
            cairo_rectangle(cr, 0.15, 0.15, 0.7, 0.7);
            p.fill();
            poly(cr, {{0.5, 0.24}, {0.76, 0.5}, {0.5, 0.76}, {0.24, 0.5}});
            p.fill(lighter(c, 0.3));
            disc(cr, 0.5, 0.5, 0.08);
            p.fill(darker(c, 0.3));
            break;
        case Shape::ring:
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            disc(cr, 0.5, 0.5, 0.37);
            disc(cr, 0.5, 0.5, 0.25);
            p.fill();
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_arc(cr, 0.5, 0.5, 0.31, 1.1 * kPi, 1.5 * kPi);
            p.line(lighter(c, 0.55), p.lw * 1.3);
            break;
        case Shape::bow:
            cairo_move_to(cr, 0.36, 0.08);
            cairo_line_to(cr, 0.36, 0.92);
            p.line(kDark, p.lw * 0.6);
            cairo_move_to(cr, 0.36, 0.08);
            cairo_curve_to(cr, 0.95, 0.3, 0.95, 0.7, 0.36, 0.92);
            p.rod(c, 0.06);
            break;
        case Shape::crossbow:
            cairo_move_to(cr, 0.64, 0.1);
            cairo_line_to(cr, 0.46, 0.5);
            cairo_line_to(cr, 0.64, 0.9);
            p.line(kDark, p.lw * 0.6);
            rrect(cr, 0.08, 0.45, 0.74, 0.1, 0.03);
            p.fill();
            cairo_move_to(cr, 0.64, 0.1);
            cairo_curve_to(cr, 0.84, 0.35, 0.84, 0.65, 0.64, 0.9);
            p.rod(kMetal, 0.05);
            p.segment(0.3, 0.44, 0.92, 0.44, hex(0xc0c6cc), 0.025);
            break;
        case Shape::broom:
            p.segment(0.82, 0.06, 0.44, 0.58, kWood, 0.05);
            poly(cr, {{0.36, 0.52}, {0.54, 0.66}, {0.36, 0.94}, {0.06, 0.74}});
            p.fill();
            for (int i = 0; i < 4; ++i) {
                double t = 0.2 + 0.2 * i;
                // `t` runs along both ends of the brush at once, from the binding to the tips, so
                // the strands spread with its outline: 0.2 goes from (0.396, 0.548) to (0.12,
                // 0.78).
                cairo_move_to(cr, 0.36 + 0.18 * t, 0.52 + 0.14 * t);
                cairo_line_to(cr, 0.06 + 0.3 * t, 0.74 + 0.2 * t);
                p.line(darker(c, 0.35), p.lw * 0.6);
            }
            break;
        case Shape::bucket:
        case Shape::bucket_full:
            cairo_arc(cr, 0.5, 0.36, 0.27, kPi, 2 * kPi);
            p.rod(kMetal, 0.025);
            poly(cr, {{0.22, 0.36}, {0.78, 0.36}, {0.69, 0.9}, {0.31, 0.9}});
            p.fill();
            for (double y : {0.5, 0.76}) {
                // The sides lean in by 0.09 over a height of 0.54, so a hoop must shrink to match:
                // at y 0.5 the inset is 0.023 and the hoop runs from 0.243 to 0.757.
                double inset = (y - 0.36) / 0.54 * 0.09;
                cairo_move_to(cr, 0.22 + inset, y);
                cairo_line_to(cr, 0.78 - inset, y);
                p.line(kMetal, p.lw * 1.4);
            }
            // The mouth comes last and covers both ends of the handle; its colour is what tells a
            // full bucket from an empty one.
            ellipse(cr, 0.5, 0.36, 0.28, 0.06);
            p.fill(shape == Shape::bucket_full ? hex(0x3f7fd0) : darker(c, 0.45));
            break;
        case Shape::douser:
            p.segment(0.12, 0.9, 0.62, 0.34, kWood, 0.045);
            poly(cr, {{0.58, 0.14}, {0.74, 0.14}, {0.9, 0.44}, {0.42, 0.44}});
            p.fill();
            break;
        case Shape::lever:
            p.segment(0.5, 0.76, 0.68, 0.24, c, 0.06);
            disc(cr, 0.68, 0.2, 0.09);
            p.fill();
            rrect(cr, 0.2, 0.72, 0.6, 0.15, 0.03);
            p.fill(hex(0x6c7077));
            disc(cr, 0.5, 0.76, 0.045);
            p.fill(darker(c, 0.2));
            break;
        case Shape::dragon:
            // The stand keeps this grey whatever the colour, so a chosen colour reaches the
            // creature and not what it stands on; the phoenix below does the same.
            rrect(cr, 0.18, 0.82, 0.64, 0.1, 0.02);
            p.fill(hex(0x9c968a));
            poly(cr, {{0.46, 0.46}, {0.78, 0.3}, {0.84, 0.56}, {0.58, 0.58}});
            p.fill(darker(c, 0.25));
            cairo_move_to(cr, 0.32, 0.8);
            cairo_curve_to(cr, 0.06, 0.62, 0.52, 0.52, 0.46, 0.4);
            cairo_curve_to(cr, 0.42, 0.3, 0.56, 0.2, 0.68, 0.24);
            p.rod(c, 0.09);
            poly(cr, {{0.64, 0.18}, {0.9, 0.24}, {0.68, 0.32}});
            p.fill();
            cairo_move_to(cr, 0.66, 0.19);
            cairo_line_to(cr, 0.62, 0.08);
            p.line(darker(c, 0.4), p.lw * 1.5);
            break;
        case Shape::phoenix:
            rrect(cr, 0.18, 0.82, 0.64, 0.1, 0.02);
            p.fill(hex(0x9c968a));
            poly(cr, {{0.44, 0.56}, {0.08, 0.16}, {0.16, 0.5}, {0.42, 0.68}});
            p.fill(darker(c, 0.15));
            poly(cr, {{0.56, 0.56}, {0.92, 0.16}, {0.84, 0.5}, {0.58, 0.68}});
            p.fill(darker(c, 0.15));
            poly(cr, {{0.44, 0.7}, {0.3, 0.82}, {0.5, 0.78}, {0.7, 0.82}, {0.56, 0.7}});
            p.fill(hex(0xc8372d));
            ellipse(cr, 0.5, 0.58, 0.1, 0.16);
            p.fill();
            disc(cr, 0.5, 0.36, 0.07);
            p.fill();
            poly(cr, {{0.48, 0.33}, {0.5, 0.22}, {0.53, 0.33}});
            p.fill(hex(0xf0cf3a));
            break;
        case Shape::dynamite:
            for (int i = 0; i < 3; ++i) {
                rrect(cr, 0.22 + 0.19 * i, 0.3, 0.17, 0.56, 0.04);
                p.fill();
            }
            cairo_rectangle(cr, 0.2, 0.52, 0.6, 0.07);
            p.fill(kDark);
            cairo_move_to(cr, 0.5, 0.3);
            cairo_curve_to(cr, 0.5, 0.18, 0.62, 0.2, 0.64, 0.1);
            p.line(kDark, p.lw * 1.2);
            disc(cr, 0.65, 0.08, 0.04);
            p.fill(hex(0xf0cf3a));
            break;
        case Shape::dish:
            cairo_move_to(cr, 0.1, 0.5);
            cairo_curve_to(cr, 0.18, 0.88, 0.82, 0.88, 0.9, 0.5);
            cairo_close_path(cr);
            p.fill(hex(0xb86f45));
            ellipse(cr, 0.5, 0.5, 0.4, 0.1);
            p.fill(hex(0xcf8a5e));
            ellipse(cr, 0.5, 0.49, 0.32, 0.07);
            p.fill();  // what the dish holds, in the thing's own colour
            break;
        case Shape::firewood:
            for (auto [x, y] : {std::pair{0.14, 0.66}, std::pair{0.14, 0.46}, std::pair{0.2, 0.26}}) {
                // The top log is shorter and starts further in: 0.2 to 0.8 over 0.14 to 0.86, so
                // it sits centred on the pile.
                double w = y < 0.3 ? 0.6 : 0.72;
                rrect(cr, x, y, w, 0.18, 0.09);
                p.fill();
                ellipse(cr, x + w - 0.07, y + 0.09, 0.06, 0.085);
                p.fill(lighter(c, 0.35));
            }
            break;
        case Shape::flute:
            rrect(cr, 0.05, 0.44, 0.9, 0.12, 0.06);
            p.fill();
            for (int i = 0; i < 6; ++i) disc(cr, i == 0 ? 0.18 : 0.38 + 0.09 * i, 0.5, 0.022);
            set_colour(cr, kDark);
            cairo_fill(cr);
            break;
        case Shape::shard:
            poly(cr, {{0.3, 0.14}, {0.72, 0.3}, {0.84, 0.7}, {0.45, 0.88}, {0.18, 0.55}});
            p.fill(c, 0.8);
            cairo_move_to(cr, 0.32, 0.24);
            cairo_line_to(cr, 0.26, 0.48);
            cairo_move_to(cr, 0.4, 0.22);
            cairo_line_to(cr, 0.36, 0.36);
            p.line(lighter(c, 0.7), p.lw * 1.2);
            break;
        case Shape::amulet:
            cairo_arc(cr, 0.5, 0.36, 0.3, 1.05 * kPi, 1.95 * kPi);
            {
                const double dash[] = {0.04, 0.025};
                cairo_set_dash(cr, dash, 2, 0);
                p.line(darker(c, 0.2), p.lw * 1.5);
                // The dash belongs to the context and would break up later strokes if it stayed
                // on.
                cairo_set_dash(cr, nullptr, 0, 0);
            }
            disc(cr, 0.5, 0.6, 0.25);
            p.fill();
            disc(cr, 0.5, 0.6, 0.15);
            p.line(darker(c, 0.35), p.lw);
            disc(cr, 0.5, 0.6, 0.06);
            p.fill(hex(0xc8372d));
            break;
        case Shape::hook:
            draw_hook(p);
            break;
        case Shape::rope:
            draw_rope_coil(p);
            break;
        case Shape::hook_rope: {
            cairo_save(cr);
            cairo_translate(cr, 0.0, 0.3);
            cairo_scale(cr, 0.68, 0.68);
            draw_rope_coil(p);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_translate(cr, 0.44, 0.0);
            cairo_scale(cr, 0.56, 0.56);
            // The outline is divided by the scale in force: 0.032 / 0.56 is 0.057, which shrinks
            // back to 0.032, so the small hook keeps a clear border.
            Pen metal{cr, kMetal, p.lw / 0.56};
            draw_hook(metal);
            cairo_restore(cr);
            break;
        }
        case Shape::axe:
            p.segment(0.3, 0.92, 0.62, 0.14, kWood, 0.07);
            poly(cr, {{0.5, 0.12}, {0.86, 0.16}, {0.92, 0.44}, {0.58, 0.38}});
            p.fill();
            break;
        case Shape::hammer:
            p.segment(0.5, 0.92, 0.5, 0.3, kWood, 0.07);
            rrect(cr, 0.2, 0.12, 0.6, 0.22, 0.03);
            p.fill();
            break;
        case Shape::mallet:
            p.segment(0.5, 0.92, 0.5, 0.34, kWood, 0.06);
            rrect(cr, 0.24, 0.12, 0.52, 0.26, 0.12);
            p.fill();
            break;
        case Shape::shovel:
            p.segment(0.5, 0.1, 0.5, 0.56, kWood, 0.06);
            p.segment(0.38, 0.08, 0.62, 0.08, kWood, 0.05);
            cairo_move_to(cr, 0.33, 0.55);
            cairo_line_to(cr, 0.67, 0.55);
            cairo_line_to(cr, 0.67, 0.75);
            cairo_curve_to(cr, 0.67, 0.88, 0.55, 0.94, 0.5, 0.96);
            cairo_curve_to(cr, 0.45, 0.94, 0.33, 0.88, 0.33, 0.75);
            cairo_close_path(cr);
            p.fill();
            break;
        case Shape::pitchfork:
            p.segment(0.5, 0.95, 0.5, 0.46, kWood, 0.06);
            cairo_move_to(cr, 0.28, 0.08);
            cairo_line_to(cr, 0.28, 0.38);
            cairo_curve_to(cr, 0.28, 0.5, 0.72, 0.5, 0.72, 0.38);
            cairo_line_to(cr, 0.72, 0.08);
            cairo_move_to(cr, 0.5, 0.47);
            cairo_line_to(cr, 0.5, 0.08);
            // One rod for the outer tines and the middle one: the dark stroke is laid under both
            // before the colour, so no border cuts across where they meet.
            p.rod(c, 0.04);
            break;
        case Shape::crowbar:
            cairo_move_to(cr, 0.22, 0.92);
            cairo_line_to(cr, 0.62, 0.24);
            cairo_curve_to(cr, 0.68, 0.1, 0.84, 0.1, 0.84, 0.24);
            p.rod(c, 0.07);
            break;
        case Shape::wrench: {
            p.segment(0.2, 0.84, 0.6, 0.4, c, 0.1);
            const double cx = 0.68, cy = 0.32, a0 = -kPi / 4, open = 0.55;
            // The jaw is a disc with a bite taken out towards the upper right: the arc goes the
            // long way round and leaves 0.55 radians, about 32 degrees, open on both sides of a0;
            // the two lines then step in to 0.07 from the centre to form the notch.
            cairo_arc(cr, cx, cy, 0.17, a0 + open, a0 - open + 2 * kPi);
            cairo_line_to(cr, cx + 0.07 * std::cos(a0 - open), cy + 0.07 * std::sin(a0 - open));
            cairo_line_to(cr, cx + 0.07 * std::cos(a0 + open), cy + 0.07 * std::sin(a0 + open));
            cairo_close_path(cr);
            p.fill();
            break;
        }
        case Shape::sword:
            poly(cr, {{0.5, 0.04}, {0.545, 0.13}, {0.545, 0.66}, {0.455, 0.66}, {0.455, 0.13}});
            p.fill();
            rrect(cr, 0.3, 0.65, 0.4, 0.06, 0.02);
            p.fill(hex(0xd4a927));
            cairo_rectangle(cr, 0.465, 0.71, 0.07, 0.16);
            p.fill(hex(0x6a4428));
            disc(cr, 0.5, 0.9, 0.045);
            p.fill(hex(0xd4a927));
            break;
        case Shape::oars:
            for (int side = 0; side < 2; ++side) {
                cairo_save(cr);
                // The second oar is the first with x turned into 1 - x, drawn over it where they
                // cross.
                if (side == 1) {
                    cairo_translate(cr, 1, 0);
                    cairo_scale(cr, -1, 1);
                }
                p.segment(0.14, 0.14, 0.66, 0.66, c, 0.045);
                ellipse(cr, 0.76, 0.76, 0.16, 0.07, kPi / 4);
                p.fill();
                cairo_restore(cr);
            }
            break;
        case Shape::ladder:
            // Rungs first, from 0.18 to 0.86, so the rails cover their round ends.
            for (int i = 0; i < 6; ++i) {
                double y = 0.18 + 0.136 * i;
                p.segment(0.32, y, 0.68, y, c, 0.035);
            }
            p.segment(0.32, 0.05, 0.32, 0.95, c, 0.05);
            p.segment(0.68, 0.05, 0.68, 0.95, c, 0.05);
            break;
        case Shape::net:
            p.segment(0.12, 0.92, 0.48, 0.52, c, 0.045);
            cairo_save(cr);
            ellipse(cr, 0.64, 0.34, 0.24, 0.22);
            // cairo_clip uses up the path, so the oval has to be made again for the rim. The save
            // and restore keep the clip to the mesh, and the rim drawn last hides where the
            // strings were cut off.
            cairo_clip(cr);
            for (int i = -6; i <= 6; ++i) {
                double d = 0.07 * i;
                cairo_move_to(cr, 0.4 + d, 0.1);
                cairo_line_to(cr, 0.88 + d, 0.58);
                cairo_move_to(cr, 0.88 + d, 0.1);
                cairo_line_to(cr, 0.4 + d, 0.58);
            }
            p.line(hex(0xe0d8c0), p.lw * 0.7);
            cairo_restore(cr);
            ellipse(cr, 0.64, 0.34, 0.24, 0.22);
            p.rod(kMetal, 0.03);
            break;
        case Shape::matches:
            p.segment(0.36, 0.46, 0.3, 0.16, hex(0xe0c890), 0.035);
            p.segment(0.52, 0.46, 0.57, 0.12, hex(0xe0c890), 0.035);
            disc(cr, 0.3, 0.15, 0.04);
            disc(cr, 0.57, 0.11, 0.04);
            p.fill(hex(0xc8372d));
            rrect(cr, 0.16, 0.44, 0.68, 0.4, 0.03);
            p.fill();
            cairo_rectangle(cr, 0.16, 0.58, 0.68, 0.1);
            p.fill(hex(0x5a3a2a));
            break;
        case Shape::handle:
            rrect(cr, 0.16, 0.62, 0.2, 0.14, 0.03);
            rrect(cr, 0.64, 0.62, 0.2, 0.14, 0.03);
            p.fill(darker(c, 0.2));
            cairo_move_to(cr, 0.26, 0.64);
            cairo_curve_to(cr, 0.26, 0.18, 0.74, 0.18, 0.74, 0.64);
            p.rod(c, 0.08);
            break;
        case Shape::discus:
            disc(cr, 0.5, 0.5, 0.4);
            p.fill();
            disc(cr, 0.5, 0.5, 0.27);
            p.line(darker(c, 0.3), p.lw);
            disc(cr, 0.5, 0.5, 0.1);
            p.fill(darker(c, 0.2));
            cairo_move_to(cr, 0.24, 0.34);
            cairo_curve_to(cr, 0.34, 0.4, 0.3, 0.5, 0.4, 0.56);
            p.line(darker(c, 0.25), p.lw * 0.6);
            break;
        case Shape::bamboo:
            rrect(cr, 0.42, 0.05, 0.16, 0.9, 0.05);
            p.fill();
            for (double y : {0.3, 0.55, 0.8}) {
                cairo_move_to(cr, 0.42, y);
                cairo_line_to(cr, 0.58, y);
                p.line(darker(c, 0.45), p.lw * 1.5);
            }
            ellipse(cr, 0.7, 0.26, 0.14, 0.045, -0.5);
            p.fill(hex(0x4f9a45));
            break;
        case Shape::camera_icon:
            rrect(cr, 0.36, 0.2, 0.26, 0.14, 0.03);
            p.fill(darker(c, 0.2));
            rrect(cr, 0.1, 0.3, 0.8, 0.52, 0.07);
            p.fill();
            disc(cr, 0.5, 0.56, 0.19);
            p.fill(kDark);
            disc(cr, 0.5, 0.56, 0.11);
            p.fill(hex(0x5f9fdc));
            rrect(cr, 0.7, 0.36, 0.1, 0.07, 0.01);
            p.fill(hex(0xf0f0e0));
            break;
        case Shape::satchel:
        case Shape::satchel_open: {
            // Back to front: strap, the open flap standing up behind, then the body. Open, a dark
            // mouth and a key go over it; closed, the flap folds down over the front with a clasp.
            const bool open = shape == Shape::satchel_open;
            cairo_arc(cr, 0.5, 0.42, 0.28, kPi, 2 * kPi);
            p.rod(darker(c, 0.2), 0.05);
            if (open) {
                poly(cr, {{0.15, 0.42}, {0.85, 0.42}, {0.94, 0.16}, {0.06, 0.16}});
                p.fill(darker(c, 0.15));
            }
            poly(cr, {{0.15, 0.42}, {0.85, 0.42}, {0.8, 0.9}, {0.2, 0.9}});
            p.fill();
            if (open) {
                ellipse(cr, 0.5, 0.44, 0.33, 0.06);
                p.fill(hex(0x2a1a10));
                Pen key{cr, hex(0xd4a927), p.lw};
                cairo_save(cr);
                cairo_translate(cr, 0.3, 0.12);
                cairo_rotate(cr, -0.6);
                cairo_scale(cr, 0.34, 0.34);
                // Calls itself for the key, one level deep, since the key's case draws no other
                // thing. Passing its own Pen makes the key gold whatever colour the satchel has.
                draw_thing(key, Shape::key, style);
                cairo_restore(cr);
            } else {
                cairo_move_to(cr, 0.15, 0.42);
                cairo_line_to(cr, 0.85, 0.42);
                cairo_line_to(cr, 0.85, 0.6);
                cairo_curve_to(cr, 0.7, 0.7, 0.3, 0.7, 0.15, 0.6);
                cairo_close_path(cr);
                p.fill(darker(c, 0.15));
                rrect(cr, 0.44, 0.6, 0.12, 0.1, 0.02);
                p.fill(hex(0xd4a927));
            }
            break;
        }
        case Shape::map:
            poly(cr, {{0.1, 0.22}, {0.37, 0.13}, {0.63, 0.22}, {0.9, 0.13}, {0.9, 0.8}, {0.63, 0.89}, {0.37, 0.8},
                      {0.1, 0.89}});
            p.fill();
            // The folds run from corner to corner of the zigzag outline above, so the two must
            // change together.
            cairo_move_to(cr, 0.37, 0.13);
            cairo_line_to(cr, 0.37, 0.8);
            cairo_move_to(cr, 0.63, 0.22);
            cairo_line_to(cr, 0.63, 0.89);
            p.line(darker(c, 0.3), p.lw * 0.8);
            {
                const double dash[] = {0.04, 0.03};
                cairo_set_dash(cr, dash, 2, 0);
                cairo_move_to(cr, 0.18, 0.74);
                cairo_curve_to(cr, 0.35, 0.5, 0.5, 0.7, 0.7, 0.42);
                p.line(hex(0xc8372d), p.lw * 1.3);
                cairo_set_dash(cr, nullptr, 0, 0);
            }
            cairo_move_to(cr, 0.68, 0.34);
            cairo_line_to(cr, 0.8, 0.46);
            cairo_move_to(cr, 0.8, 0.34);
            cairo_line_to(cr, 0.68, 0.46);
            p.line(hex(0xc8372d), p.lw * 1.8);
            break;
        case Shape::compass:
            disc(cr, 0.5, 0.5, 0.43);
            p.fill();
            disc(cr, 0.5, 0.5, 0.34);
            p.fill(hex(0xf4ecd8));
            poly(cr, {{0.5, 0.18}, {0.57, 0.5}, {0.43, 0.5}});
            p.fill(hex(0xc8372d));
            poly(cr, {{0.5, 0.82}, {0.57, 0.5}, {0.43, 0.5}});
            p.fill(hex(0xf8f8f8));
            disc(cr, 0.5, 0.5, 0.035);
            p.fill(kDark);
            break;
        case Shape::cross:
            p.segment(0.26, 0.26, 0.74, 0.74, c, 0.13);
            p.segment(0.74, 0.26, 0.26, 0.74, c, 0.13);
            break;
        case Shape::plus:
            p.segment(0.5, 0.2, 0.5, 0.8, c, 0.16);
            p.segment(0.2, 0.5, 0.8, 0.5, c, 0.16);
            break;
        case Shape::question: {
            disc(cr, 0.5, 0.5, 0.4);
            p.fill();
            TextStyle mark;
            mark.bold = true;
            mark.colour = ink_on(c);
            mark.halo = false;
            mark.max_lines = 1;
            // Text is laid out in pixels, so write it a hundred times larger in a hundredth scale.
            mark.size = 60;
            mark.min_size = 10;
            cairo_save(cr);
            cairo_scale(cr, 0.01, 0.01);
            draw_text(cr, "?", mark, 10, 12, 80, 76);
            cairo_restore(cr);
            break;
        }
        case Shape::flame:
            draw_flame(p, style.step);
            break;
        case Shape::spinner:
            disc(cr, 0.5, 0.5, 0.4);
            p.rod(c, 0.07);
            // Six even spokes look the same after a turn of 60 degrees, so without the red mark at
            // the top a turn could not be told.
            for (int i = 0; i < 6; ++i) {
                double a = i * kPi / 3;
                p.segment(0.5, 0.5, 0.5 + 0.38 * std::cos(a), 0.5 + 0.38 * std::sin(a), c, 0.04);
            }
            disc(cr, 0.5, 0.1, 0.08);  // the mark that shows the turn
            p.fill(hex(0xc8372d));
            disc(cr, 0.5, 0.5, 0.08);
            p.fill(darker(c, 0.2));
            break;
        case Shape::ball:
            disc(cr, 0.5, 0.5, 0.3);
            p.fill();
            disc(cr, 0.42, 0.42, 0.08);
            set_colour(cr, {1, 1, 1}, 0.6);
            cairo_fill(cr);
            break;
        case Shape::maze_ring:
            draw_maze_ring(p);
            break;
        case Shape::note:
            // A quaver: a slanted head, its stem and a flag.
            cairo_save(cr);
            cairo_translate(cr, 0.38, 0.72);
            cairo_rotate(cr, -0.45);
            cairo_scale(cr, 0.17, 0.12);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            // Filled after the restore, so the outline is not flattened with the slanted oval of
            // the head.
            p.fill();
            cairo_move_to(cr, 0.53, 0.68);
            cairo_line_to(cr, 0.53, 0.16);
            p.rod(c, 0.06);
            cairo_move_to(cr, 0.53, 0.16);
            cairo_curve_to(cr, 0.62, 0.3, 0.8, 0.32, 0.72, 0.54);
            p.rod(c, 0.06);
            break;
        case Shape::ways:
            poly(cr, {{0.5, 0.02}, {0.6, 0.14}, {0.54, 0.14}, {0.54, 0.26}, {0.46, 0.26}, {0.46, 0.14}, {0.4, 0.14}});
            p.fill();
            poly(cr, {{0.5, 0.98}, {0.6, 0.86}, {0.54, 0.86}, {0.54, 0.74}, {0.46, 0.74}, {0.46, 0.86}, {0.4, 0.86}});
            p.fill();
            poly(cr, {{0.0, 0.8}, {0.12, 0.7}, {0.12, 0.76}, {0.24, 0.76}, {0.24, 0.84}, {0.12, 0.84}, {0.12, 0.9}});
            p.fill();
            poly(cr, {{1.0, 0.8}, {0.88, 0.7}, {0.88, 0.76}, {0.76, 0.76}, {0.76, 0.84}, {0.88, 0.84}, {0.88, 0.9}});
            p.fill();
            break;
        case Shape::speaker:
            // A loudspeaker with its sound going out to the right.
            poly(cr, {{0.12, 0.38}, {0.3, 0.38}, {0.52, 0.18}, {0.52, 0.82}, {0.3, 0.62}, {0.12, 0.62}});
            p.fill();
            for (double r : {0.14, 0.27}) {
                cairo_new_path(cr);
                cairo_arc(cr, 0.56, 0.5, r, -kPi / 4, kPi / 4);
                p.line(c, 0.06);
            }
            break;
        case Shape::pipe:
        case Shape::pipe_elbow:
        case Shape::pipe_3_way: {
            // Each arm runs from the middle to the edge, so that tiles side by side join.
            const bool up = shape != Shape::pipe_elbow, left = shape != Shape::pipe;
            // The arm down is common to all three: the pipe adds the one up, the elbow the one to
            // the left and the 3-way both. Other directions can come from the style's turn.
            cairo_new_path(cr);
            if (up) {
                cairo_move_to(cr, 0.5, 0);
                cairo_line_to(cr, 0.5, 0.5);
            }
            if (left) {
                cairo_move_to(cr, 0, 0.5);
                cairo_line_to(cr, 0.5, 0.5);
            }
            cairo_move_to(cr, 0.5, 0.5);
            cairo_line_to(cr, 0.5, 1);
            set_colour(cr, darker(c, 0.55));
            cairo_set_line_width(cr, 0.34);
            // Pen's rod would not do here: its round ends would bulge past the edge of the tile.
            // Flat ends stop exactly there, and widths 0.34 and 0.26 leave a border of 0.04 on
            // both sides.
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            cairo_stroke_preserve(cr);
            set_colour(cr, c);
            cairo_set_line_width(cr, 0.26);
            cairo_stroke(cr);
            // Flat ends leave a notch at the outer corner where the elbow's arms meet; the disc,
            // as wide as the dark stroke, rounds it off.
            disc(cr, 0.5, 0.5, 0.17);
            set_colour(cr, c);
            cairo_fill(cr);
            break;
        }
        case Shape::pendulum:
            // The pivot is at (0.5, 0.08), while the style's turn goes about the middle of the
            // square, so a turn by that alone moves the pivot too.
            p.segment(0.5, 0.08, 0.5, 0.72, darker(c, 0.2), 0.03);
            disc(cr, 0.5, 0.76, 0.13);
            p.fill();
            disc(cr, 0.5, 0.08, 0.04);
            p.fill(kDark);
            break;
        // Pictures that fill their box have no case here. A Shape added without one would draw
        // nothing, and no error would tell of it.
        default:
            break;
    }
}

// The broken edge of a half: the same zigzag on both halves, so they fit together.
void half_edge(cairo_t* cr) {
    // Thirteen points a tenth apart from y -0.1 to 1.1, x going between 0.465 and 0.535. It runs
    // past the square at both ends so that outlines on the rim are cut too, and leaves the path
    // open, to be closed into a clip or stroked.
    for (int i = 0; i <= 12; ++i) {
        double y = -0.1 + 1.2 * i / 12.0;
        double x = 0.5 + (i % 2 == 0 ? -0.035 : 0.035);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
}

void clouds(cairo_t* cr, double w, double h, Dice& dice, double alpha) {
    // A cloud for about every 170 of width and at least three: 1024 gives six, 300 gives three.
    int count = std::max(3, static_cast<int>(w / 170));
    for (int i = 0; i < count; ++i) {
        // Each cloud's centre keeps to its own column of the width, at a chance place inside it,
        // so they spread out and do not bunch up.
        double cx = (i + dice.uniform(0.1, 0.9)) * w / count;
        double cy = h * dice.uniform(0.3, 0.7);
        double r = h * dice.uniform(0.12, 0.2);
        int puffs = 4 + static_cast<int>(dice.uniform(0, 3));
        cairo_new_path(cr);
        for (int k = 0; k < puffs; ++k) {
            // Puffs stand 0.8 r apart, centred on cx: five lie at -1.6, -0.8, 0, 0.8 and 1.6 r.
            // The outer two are smaller, 0.65, so the cloud tapers.
            double dx = (k - (puffs - 1) / 2.0) * r * 0.8;
            double pr = r * (k == 0 || k == puffs - 1 ? 0.65 : dice.uniform(0.85, 1.15));
            disc(cr, cx + dx, cy - pr * 0.25, pr);
        }
        cairo_rectangle(cr, cx - r * 0.8 * (puffs - 1) / 2.0, cy - r * 0.3, r * 0.8 * (puffs - 1), r * 0.6);
        set_colour(cr, hex(0xdfe6ee), alpha);
        cairo_save(cr);
        cairo_translate(cr, 0, r * 0.12);
        cairo_fill_preserve(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        for (int k = 0; k < puffs; ++k) {
            double dx = (k - (puffs - 1) / 2.0) * r * 0.8;
            double pr = r * (k == 0 || k == puffs - 1 ? 0.65 : 1.0);
            disc(cr, cx + dx, cy - pr * 0.25, pr);
        }
        cairo_rectangle(cr, cx - r * 0.8 * (puffs - 1) / 2.0, cy - r * 0.3, r * 0.8 * (puffs - 1), r * 0.55);
        set_colour(cr, {1, 1, 1}, alpha);
        cairo_fill(cr);
    }
}

// Draws a picture that fills its box, from (0, 0) to (w, h) in the caller's units; draw_shape has
// moved the origin there. The box need not be square, so many places are shares of w and h, while
// radii such as the lens's go by the shorter side m and stay round. The style's turn, facing and
// half are not used here.
void draw_whole(cairo_t* cr, Shape shape, double w, double h, const ShapeStyle& s) {
    const Rgb c = s.colour;
    const double m = std::min(w, h);
    switch (shape) {
        case Shape::camera: {
            // The camera of the photo animation. The animation dives into it by growing it fifteen
            // times about a point up and to the left of its middle; the viewfinder window sits there,
            // so the dive goes through the window and the photo fades in behind the glass.
            const double vx = w * 0.264, vy = h * 0.2375;
            Pen p{cr, c, std::max(1.5, m * 0.008)};
            rrect(cr, w * 0.1, h * 0.06, w * 0.34, h * 0.3, m * 0.04);
            p.fill(darker(c, 0.15));
            rrect(cr, w * 0.03, h * 0.2, w * 0.94, h * 0.74, m * 0.06);
            p.fill();
            rrect(cr, w * 0.03, h * 0.5, w * 0.94, h * 0.14, 0);
            set_colour(cr, hex(0x6a4a2a));
            cairo_fill(cr);
            rrect(cr, w * 0.7, h * 0.08, w * 0.12, h * 0.14, m * 0.02);
            p.fill(hex(0xc8372d));
            disc(cr, w * 0.6, h * 0.6, m * 0.3);
            p.fill(hex(0x1c1c20));
            disc(cr, w * 0.6, h * 0.6, m * 0.22);
            p.fill(hex(0x3a4a66));
            disc(cr, w * 0.6, h * 0.6, m * 0.12);
            p.fill(hex(0x12161e));
            disc(cr, w * 0.56, h * 0.55, m * 0.05);
            set_colour(cr, {1, 1, 1}, 0.5);
            cairo_fill(cr);
            // Both boxes are centred on (vx, vy), the rim 0.15 of the width and the glass 0.12: on
            // a picture of 400 by 400 that centre is (105.6, 95). Move the point and the window
            // goes with it.
            rrect(cr, vx - w * 0.075, vy - h * 0.065, w * 0.15, h * 0.13, m * 0.015);
            p.fill(hex(0xc0c6cc));
            rrect(cr, vx - w * 0.06, vy - h * 0.05, w * 0.12, h * 0.1, m * 0.01);
            set_colour(cr, hex(0x1a2a40));
            cairo_fill(cr);
            break;
        }
        case Shape::satchel_bar: {
            // The satchel's thumbnails stand 100 apart, the first 100 left of the bar's middle, a few
            // pixels below it; each has a well here.
            Pen p{cr, c, 2};
            // The bar is made taller than the picture by 0.3 m with corners of 0.2 m, so the lower
            // corners fall outside and the bar runs off the bottom edge.
            rrect(cr, 1, 1, w - 2, h + m * 0.3, m * 0.2);
            p.fill();
            const double dash[] = {6, 4};
            cairo_set_dash(cr, dash, 2, 0);
            rrect(cr, 7, 7, w - 14, h + m * 0.3, m * 0.16);
            p.line(lighter(c, 0.35), 1.5);
            cairo_set_dash(cr, nullptr, 0, 0);
            for (int k = 0; k < 5; ++k) {
                // Wells stand at -100, 0, 100, 200 and 300 from the middle; at 94 wide they leave
                // 6 between neighbours. The distances are fixed and do not grow with the picture.
                double x = w / 2 - 100 + 100 * k, y = h / 2 + 4;
                rrect(cr, x - 47, y - 47, 94, 94, 10);
                p.fill(darker(c, 0.35));
            }
            break;
        }
        case Shape::sky: {
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
            cairo_pattern_add_color_stop_rgb(g, 0, darker(c, 0.15).r, darker(c, 0.15).g, darker(c, 0.15).b);
            Rgb low = lighter(c, 0.55);
            cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
            cairo_set_source(cr, g);
            // cairo_paint covers all that the clip allows, not just w by h, so this shape needs a
            // surface or a clip of its own size. The same goes for the other cases here that paint
            // a ground.
            cairo_paint(cr);
            // The context holds its own reference to the pattern, so ours can go at once.
            cairo_pattern_destroy(g);
            Dice dice(s.seed);
            clouds(cr, w, h, dice, 0.25);
            break;
        }
        case Shape::clouds: {
            // Opaque clouds bring their own graded sky; otherwise nothing is painted between them
            // and the ground stays clear for what lies behind.
            if (s.opaque) {
                cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
                cairo_pattern_add_color_stop_rgb(g, 0, c.r * 0.85, c.g * 0.85, c.b * 0.9);
                Rgb low = lighter(c, 0.4);
                cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
                cairo_set_source(cr, g);
                cairo_paint(cr);
                cairo_pattern_destroy(g);
            }
            Dice dice(s.seed);
            clouds(cr, w, h, dice, s.opaque ? 0.95 : 0.8);
            break;
        }
        case Shape::shadow: {
            cairo_save(cr);
            cairo_translate(cr, w / 2, h / 2);
            // Under this scale a circle of radius 1 fills the box as an oval, and the gradient is
            // stretched with it. Its strength falls from 0.5 in the middle by way of 0.3 at 0.6 of
            // the way out to nothing at the edge, so no rim shows.
            cairo_scale(cr, w / 2, h / 2);
            cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
            cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.5);
            cairo_pattern_add_color_stop_rgba(g, 0.6, c.r, c.g, c.b, 0.3);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
            cairo_set_source(cr, g);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_restore(cr);
            break;
        }
        case Shape::viewfinder: {
            // The outer circle's radius is half the diagonal, so the darkest colour is reached
            // exactly in the corners.
            cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, m * 0.1, w / 2, h / 2, std::hypot(w, h) / 2);
            Rgb mid = lighter(c, 0.25), edge = darker(c, 0.6);
            cairo_pattern_add_color_stop_rgb(g, 0, mid.r, mid.g, mid.b);
            cairo_pattern_add_color_stop_rgb(g, 1, edge.r, edge.g, edge.b);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
            const double inset = m * 0.12, arm = m * 0.1, lw = std::max(2.0, m * 0.008);
            for (int corner = 0; corner < 4; ++corner) {
                // Corner 0 is top left, 1 top right, 2 bottom left and 3 bottom right; the arms
                // take the opposite sign so that they point inwards from the inset.
                double x = corner % 2 == 0 ? inset : w - inset, y = corner < 2 ? inset : h - inset;
                double dx = corner % 2 == 0 ? arm : -arm, dy = corner < 2 ? arm : -arm;
                cairo_move_to(cr, x + dx, y);
                cairo_line_to(cr, x, y);
                cairo_line_to(cr, x, y + dy);
            }
            cairo_move_to(cr, w / 2 - arm * 0.4, h / 2);
            cairo_line_to(cr, w / 2 + arm * 0.4, h / 2);
            cairo_move_to(cr, w / 2, h / 2 - arm * 0.4);
            cairo_line_to(cr, w / 2, h / 2 + arm * 0.4);
            set_colour(cr, {1, 1, 1}, 0.85);
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
            TextStyle t;
            t.size = std::max(12.0, m * 0.05);
            t.colour = {1, 1, 1};
            draw_text(cr, s.name, t, inset, h - inset - m * 0.14, w - 2 * inset, m * 0.12);
            break;
        }
        case Shape::frame: {
            const double lw = std::max(3.0, m * 0.07);
            Pen p{cr, c, 1};
            // Moved in by half the line width, so the coloured stroke ends at the picture's edge.
            // The same box is made three times because p.line uses up the path: for m 100 the
            // strokes are 9, 7 and 1.75 wide, a dark border, the colour and a light stripe.
            rrect(cr, lw / 2, lw / 2, w - lw, h - lw, m * 0.12);
            p.line(darker(c, 0.45), lw + 2);
            rrect(cr, lw / 2, lw / 2, w - lw, h - lw, m * 0.12);
            p.line(c, lw);
            rrect(cr, lw / 2, lw / 2, w - lw, h - lw, m * 0.12);
            p.line(lighter(c, 0.6), lw * 0.25);
            break;
        }
        case Shape::label: {
            // Rows split at " / " stand one above the other, each centred in an equal share of the
            // height: a strip of signs whose places a puzzle counts (a wheel's positions).
            const std::string rows = rows_of(s.name);
            const double count = 1 + static_cast<double>(std::count(rows.begin(), rows.end(), '\n'));
            TextStyle t;
            t.family = "DejaVu Serif";
            t.bold = true;
            t.size = h * 0.62 / count;
            t.colour = c;
            t.max_lines = 1;
            double top = 0;
            // At a height of 120 with three rows a row gets 40 and letters of size 24.8, at tops
            // 0, 40 and 80.
            for (std::string_view rest = rows;; top += h / count) {
                std::size_t at = rest.find('\n');
                draw_text(cr, rest.substr(0, at), t, 0, top, w, h / count);
                if (at == std::string_view::npos) break;
                rest.remove_prefix(at + 1);
            }
            break;
        }
        case Shape::cover: {
            // A map tile not yet visited: plain paper over it, with a window in its middle where the
            // place's number on the map beneath shows, since hints point at places not yet seen.
            set_colour(cr, c);
            cairo_paint(cr);
            for (int i = 0; i < 14; ++i) {
                const double y = h * (i + 0.5) / 14;
                cairo_move_to(cr, 0, y);
                cairo_line_to(cr, w, y);
            }
            set_colour(cr, darker(c, 0.12));
            cairo_set_line_width(cr, std::max(1.0, m * 0.01));
            cairo_stroke(cr);
            cairo_new_path(cr);
            cairo_arc(cr, w / 2, h / 2, m * kCoverWindow, 0, 2 * kPi);
            // The clear operator wipes the circle to transparent rather than painting it, so the
            // surface needs an alpha channel. It is set between save and restore or the dashed rim
            // would be wiped as well; the path is not part of what Cairo saves and stays for that
            // rim.
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill_preserve(cr);
            cairo_restore(cr);
            const double dash[] = {m * 0.04, m * 0.03};
            cairo_set_dash(cr, dash, 2, 0);
            set_colour(cr, darker(c, 0.5));
            cairo_set_line_width(cr, std::max(1.5, m * 0.02));
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            break;
        }
        case Shape::burst: {
            cairo_save(cr);
            cairo_translate(cr, w / 2, h / 2);
            cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, m / 2);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
            cairo_pattern_add_color_stop_rgba(g, 0.35, c.r, c.g, c.b, 0.9);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
            for (int i = 0; i < 24; ++i) {
                // Twelve long rays and twelve short notches, one point every 15 degrees. On an
                // empty path cairo_line_to acts as a move, so the first point needs no case of its
                // own. The gradient is clear at m / 2, the length of a ray, so the tips fade away.
                double a = i * kPi / 12, r = (i % 2 == 0 ? 0.5 : 0.2) * m;
                cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
            }
            cairo_close_path(cr);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_restore(cr);
            break;
        }
        default:
            break;
    }
}

}  // namespace

// Matches the whole name, capitals and hyphens included: "hook-rope" is found, "Hook-rope" and
// "hook_rope" are not. Nothing comes back for an unknown name, so the caller decides what that
// means.
std::optional<Shape> shape_named(std::string_view name) {
    for (const Named& n : table())
        if (name == n.name) return n.shape;
    return std::nullopt;
}

std::string shape_name(Shape shape) { return entry(shape).name; }

std::string all_shape_names() {
    std::string out;
    for (const Named& n : table()) {
        if (!out.empty()) out += ", ";
        out += n.name;
    }
    return out;
}

// Looks at bytes for plain a to z in either case, so "12 / 7" or signs outside ASCII are carved,
// and one letter anywhere, as in "tablet 3", sends the tablet to its fixed pattern. An empty name
// is not carved.
bool carves_its_name(Shape shape, std::string_view name) {
    return shape == Shape::tablet && !name.empty() &&
           std::none_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// Depends on the order of the enum: Shape::camera and whatever is declared after it are whole
// pictures. A new thing has to go before camera, or draw_shape would send it to draw_whole, where
// it has no case.
bool fills_picture(Shape shape) { return static_cast<int>(shape) >= static_cast<int>(Shape::camera); }

Rgb shape_colour(Shape shape) { return hex(entry(shape).colour); }

std::optional<Rgb> colour_named(std::string_view name) {
    static const std::vector<std::pair<const char*, std::uint32_t>> kColours{
        {"gold", 0xd4a927},   {"brass", 0xc9a544},  {"bronze", 0xa8703a}, {"copper", 0xb8683c},
        {"iron", 0x6c7077},   {"pewter", 0x8e979c}, {"silver", 0xc0c6cc}, {"steel", 0x9aa3ab},
        {"rust", 0x9a4f2a},   {"wood", 0x9a6a3c},   {"stone", 0x9c968a},  {"granite", 0x7f7f86},
        {"marble", 0xe6e1d8}, {"clay", 0xb86f45},   {"paper", 0xeadcb4},  {"crystal", 0x9fd8ee},
        {"glass", 0xb6e0e6},  {"leather", 0x7a4d2a}, {"straw", 0xd9bf6a}, {"earth", 0x7b5634},
        {"water", 0x3f7fd0},  {"fire", 0xe8662a},   {"wind", 0xdfe8f0},   {"red", 0xc8372d},
        {"orange", 0xe8862a}, {"yellow", 0xf0cf3a}, {"green", 0x4f9a45},  {"blue", 0x3f7fd0},
        {"pink", 0xe27fb0},   {"violet", 0x8a5cc0}, {"white", 0xf4f2ec},  {"black", 0x222222},
        {"grey", 0x8a8a8a},   {"sky", 0x8fc4ec},
    };
    for (const auto& [n, v] : kColours)
        if (name == n) return hex(v);
    // Exactly seven characters, so "#fff" is refused and the value fits in 24 bits.
    if (name.size() == 7 && name[0] == '#') {
        std::uint32_t v = 0;
        for (char ch : name.substr(1)) {
            int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (d < 0) return std::nullopt;
            // Each digit moves the earlier ones up four bits: "#1a2b3c" ends as 0x1a2b3c.
            v = v * 16 + static_cast<std::uint32_t>(d);
        }
        return hex(v);
    }
    return std::nullopt;
}

// Saves the context first and restores it on all three ways out, so the caller's matrix and colour
// come back as they were. The caller's path does not: it is cleared, as Cairo's save does not
// cover it.
void draw_shape(cairo_t* cr, Shape shape, double left, double top, double width, double height,
                const ShapeStyle& style) {
    cairo_save(cr);
    cairo_new_path(cr);
    if (fills_picture(shape)) {
        // Whole pictures are moved into place and nothing more: they take the box's own width and
        // height, and turn, facing and half have no effect on them.
        cairo_translate(cr, left, top);
        draw_whole(cr, shape, width, height, style);
        cairo_restore(cr);
        return;
    }
    // The square takes the shorter side and sits in the middle of the box: in 200 by 100 it is 100
    // wide and starts 50 from the left.
    const double unit = std::min(width, height);
    cairo_translate(cr, left + (width - unit) / 2, top + (height - unit) / 2);
    cairo_scale(cr, unit, unit);
    if (style.turn != 0) {
        // Moves the centre to the origin, turns, and moves it back. A positive angle goes
        // clockwise because y runs down.
        cairo_translate(cr, 0.5, 0.5);
        cairo_rotate(cr, style.turn * kPi / 180);
        cairo_translate(cr, -0.5, -0.5);
    }
    if (style.facing_left) {
        // Maps x to 1 - x. Cairo applies the last transform to the points first, so the thing is
        // mirrored and then turned; the other way round a mirrored thing would turn anticlockwise.
        cairo_translate(cr, 1, 0);
        cairo_scale(cr, -1, 1);
    }
    // The outline is 0.032 of the size but between 1.2 and 5 of the caller's units, then divided
    // by unit since the scale is in force: a size of 20 gives 1.2, 100 gives 3.2 and 300 gives 5.
    const Pen pen{cr, style.colour, std::clamp(0.032 * unit, 1.2, 5.0) / unit};
    if (style.half == 0) {
        draw_thing(pen, shape, style);
        cairo_restore(cr);
        return;
    }
    // A half is moved towards the middle of its box, cut along the shared broken edge, and the edge
    // is inked only where the thing itself is.
    cairo_translate(cr, style.half < 0 ? 0.2 : -0.2, 0);
    // The half is drawn into a layer of its own because it is needed twice: painted as it is, and
    // then as the mask for the ink on its edge.
    cairo_push_group(cr);
    half_edge(cr);
    // The clip closes 0.2 outside the square on the half's own side, so the outline there is not
    // trimmed.
    const double side = style.half < 0 ? -0.2 : 1.2;
    cairo_line_to(cr, side, 1.1);
    cairo_line_to(cr, side, -0.1);
    cairo_close_path(cr);
    cairo_clip(cr);
    draw_thing(pen, shape, style);
    cairo_reset_clip(cr);
    // A popped group belongs to this function, which has to release both patterns at the end.
    cairo_pattern_t* thing = cairo_pop_group(cr);
    cairo_set_source(cr, thing);
    cairo_paint(cr);
    cairo_push_group(cr);
    half_edge(cr);
    pen.line(darker(style.colour, 0.6), pen.lw * 1.5);
    cairo_pattern_t* edge = cairo_pop_group(cr);
    cairo_set_source(cr, edge);
    // The mask lets the ink through where the half left paint; without it the zigzag would run on
    // above and below the thing.
    cairo_mask(cr, thing);
    cairo_pattern_destroy(edge);
    cairo_pattern_destroy(thing);
    cairo_restore(cr);
}

}  // namespace velmorra::studio
