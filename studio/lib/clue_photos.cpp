#include "clue_photos.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "picture.hpp"
#include "shapes.hpp"

namespace velmorra::studio {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Each drawing is made on a board of this size, then fitted to its box.
constexpr double kW = 800, kH = 450;

const Rgb kInk = hex(0x2a2622);
const Rgb kStone = hex(0xb8ae98);
const Rgb kRed = hex(0xc8372d);

// The signs of puzzles in other places, each set in the order its puzzle numbers them from 1.
constexpr std::array<const char*, 6> kGateWallSigns{"⚓", "♣", "✦", "♜", "⚘", "☯"};
constexpr std::array<const char*, 4> kKnightEmblems{"⚔", "♞", "✠", "⚜"};
constexpr std::array<const char*, 9> kAltarGlyphs{"☉", "☽", "♁", "♃", "♄", "♅", "♆", "♇", "♀"};
constexpr std::array<const char*, 10> kChestSymbols{"○", "△", "□", "◇", "☆", "♡", "✚", "☾", "♠", "⚑"};
// The seaside cavern's balcony pins and altar tiles, as their pictures in seaside.txt carry them.
constexpr std::array<const char*, 8> kBalconyPins{"✚", "◆", "●", "▲", "■", "★", "♥", "☾"};
constexpr std::array<const char*, 4> kAltarTileSigns{"☀", "☾", "★", "♥"};
// The cavern chimes' emblems, from the left; the longer chime sounds lower.
constexpr std::array<const char*, 4> kChimeEmblems{"●", "▲", "■", "◆"};

void sign(cairo_t* cr, std::string_view text, double cx, double cy, double size, Rgb colour = kInk) {
    TextStyle t;
    t.bold = true;
    t.size = size;
    t.min_size = size * 0.5;
    t.max_lines = 1;
    t.colour = colour;
    t.halo = false;
    draw_text(cr, text, t, cx - size, cy - size * 0.75, 2 * size, size * 1.5);
}

void filled(cairo_t* cr, Rgb fill, double line = 3) {
    set_colour(cr, fill);
    cairo_fill_preserve(cr);
    set_colour(cr, kInk);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void panel(cairo_t* cr, double x, double y, double w, double h, Rgb fill) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    filled(cr, fill, 4);
}

void diamond(cairo_t* cr, double cx, double cy, double half_width, double half_height) {
    cairo_move_to(cr, cx, cy - half_height);
    cairo_line_to(cr, cx + half_width, cy);
    cairo_line_to(cr, cx, cy + half_height);
    cairo_line_to(cr, cx - half_width, cy);
    cairo_close_path(cr);
}

// The mark that shows which way is up: a red wedge pointing up.
void up_mark(cairo_t* cr, double cx, double top) {
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx + 16, top + 26);
    cairo_line_to(cr, cx - 16, top + 26);
    cairo_close_path(cr);
    filled(cr, kRed, 2);
}

// Four cats, told apart by their outlines and none the mirror of another: sitting with the tail
// raised, lying down, standing with an arched back, sitting with the tail curled round the paws.
void cat(cairo_t* cr, int which, double cx, double ground, double s) {
    const Rgb fur = hex(0x4a4036);
    auto head = [&](double x, double y, double r) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_move_to(cr, x - r * 0.9, y - r * 0.3);
        cairo_line_to(cr, x - r * 0.6, y - r * 1.5);
        cairo_line_to(cr, x - r * 0.1, y - r * 0.9);
        cairo_close_path(cr);
        cairo_move_to(cr, x + r * 0.9, y - r * 0.3);
        cairo_line_to(cr, x + r * 0.6, y - r * 1.5);
        cairo_line_to(cr, x + r * 0.1, y - r * 0.9);
        cairo_close_path(cr);
    };
    auto body = [&](double x, double y, double rx, double ry) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
    };
    auto tail = [&](std::initializer_list<std::pair<double, double>> points) {
        auto p = points.begin();
        const double k = s / 40;
        cairo_move_to(cr, cx + p->first * k, ground - p->second * k);
        for (++p; p != points.end(); ++p) cairo_line_to(cr, cx + p->first * k, ground - p->second * k);
        set_colour(cr, fur);
        cairo_set_line_width(cr, 7 * s / 40);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
    cairo_new_path(cr);
    switch (which) {
        case 1:
            body(cx, ground - 40 * s / 40 * 1.0, 28 * s / 40, 40 * s / 40);
            head(cx, ground - 92 * s / 40, 20 * s / 40);
            set_colour(cr, fur);
            cairo_fill(cr);
            tail({{22, 10}, {38, 40}, {40, 110}});
            break;
        case 2:
            body(cx - 5 * s / 40, ground - 18 * s / 40, 55 * s / 40, 18 * s / 40);
            head(cx + 48 * s / 40, ground - 36 * s / 40, 19 * s / 40);
            set_colour(cr, fur);
            cairo_fill(cr);
            tail({{-55, 10}, {-80, 6}, {-100, 14}});
            break;
        case 3:
            cairo_move_to(cr, cx - 50 * s / 40, ground);
            cairo_curve_to(cr, cx - 50 * s / 40, ground - 90 * s / 40, cx + 40 * s / 40, ground - 90 * s / 40,
                           cx + 40 * s / 40, ground);
            cairo_line_to(cr, cx + 28 * s / 40, ground);
            cairo_curve_to(cr, cx + 20 * s / 40, ground - 50 * s / 40, cx - 38 * s / 40, ground - 50 * s / 40,
                           cx - 38 * s / 40, ground);
            cairo_close_path(cr);
            head(cx + 52 * s / 40, ground - 58 * s / 40, 17 * s / 40);
            set_colour(cr, fur);
            cairo_fill(cr);
            tail({{-48, 30}, {-70, 60}, {-60, 95}});
            break;
        default:
            body(cx, ground - 45 * s / 40, 24 * s / 40, 45 * s / 40);
            head(cx + 6 * s / 40, ground - 104 * s / 40, 22 * s / 40);
            set_colour(cr, fur);
            cairo_fill(cr);
            tail({{-20, 6}, {10, 2}, {40, 10}, {45, 28}});
            break;
    }
}

// A disc cut by its axes and diagonals into eight sectors, the spokes this part of the radius long;
// `inside` draws on the disc before the spokes.
void spoked_disc(cairo_t* cr, double cx, double cy, double r, Rgb fill, double spokes,
                 const std::function<void()>& inside) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    filled(cr, fill, 6);
    inside();
    for (int i = 0; i < 8; ++i) {
        const double a = (i * 45 - 90) * kPi / 180;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * spokes * std::cos(a), cy + r * spokes * std::sin(a));
    }
    set_colour(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// The temple's carved wall: the four cats in the order their pedestals want them.
void cats_wall(cairo_t* cr) {
    panel(cr, 20, 20, kW - 40, kH - 40, kStone);
    up_mark(cr, kW / 2, 34);
    cairo_move_to(cr, 50, 370);
    cairo_line_to(cr, kW - 50, 370);
    set_colour(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    int i = 0;
    for (int c : {3, 1, 4, 2}) cat(cr, c, 130 + 180 * i++, 370, 48);
}

// The stump seen from above, cut into the floor's eight sectors: from twelve o'clock clockwise, the
// signs of the wedges that belong there.
void stump(cairo_t* cr) {
    const double cx = kW / 2, cy = kH / 2 + 12, r = 190;
    panel(cr, 0, 0, kW, kH, hex(0x6a8a4a));
    spoked_disc(cr, cx, cy, r, hex(0xc89a5a), 1, [&] {
        for (double k : {0.3, 0.55, 0.8}) {
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, r * k, 0, 2 * kPi);
            set_colour(cr, hex(0x8a6238), 0.5);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    });
    int sector = 0;
    for (int wedge : {7, 4, 2, 6, 1, 5, 8, 3}) {
        const double a = (sector++ * 45 + 22.5 - 90) * kPi / 180;
        sign(cr, kForestFloorSigns[static_cast<std::size_t>(wedge - 1)], cx + r * 0.64 * std::cos(a),
             cy + r * 0.64 * std::sin(a), 40);
    }
    up_mark(cr, cx, cy - r - 30);
}

// The lit oasis temple's wall: four framed signs hung under a rod, in the order of the castle gate.
void gate_signs(cairo_t* cr) {
    panel(cr, 20, 20, kW - 40, kH - 40, hex(0xd8b878));
    cairo_move_to(cr, 60, 110);
    cairo_line_to(cr, kW - 60, 110);
    set_colour(cr, hex(0x6a4a2a));
    cairo_set_line_width(cr, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    int i = 0;
    for (int s : {3, 2, 4, 6}) {
        const double x = 145 + 170 * i++;
        cairo_move_to(cr, x, 110);
        cairo_line_to(cr, x, 170);
        set_colour(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        panel(cr, x - 65, 170, 130, 150, hex(0xf1e8d2));
        sign(cr, kGateWallSigns[static_cast<std::size_t>(s - 1)], x, 245, 56);
    }
}

// Five lanterns under a pagoda roof, from the left, each at the height it hangs at.
void lanterns(cairo_t* cr) {
    panel(cr, 0, 0, kW, kH, hex(0x8a6a3a));
    cairo_move_to(cr, 40, 100);
    cairo_line_to(cr, 160, 40);
    cairo_line_to(cr, kW - 160, 40);
    cairo_line_to(cr, kW - 40, 100);
    cairo_close_path(cr);
    filled(cr, hex(0x8a2a22), 4);
    struct Lantern {
        Rgb colour;
        double hung;  // the stage height it hangs at
        int shape;
    };
    const std::array<Lantern, 5> kLanterns{{{hex(0xf0d040), 400, 0},
                                            {hex(0xf090b8), 340, 1},
                                            {hex(0xf08a30), 370, 2},
                                            {hex(0x58b050), 430, 3},
                                            {hex(0x4a80d0), 310, 4}}};
    for (std::size_t i = 0; i < kLanterns.size(); ++i) {
        const auto& l = kLanterns[i];
        const double x = 130 + 135 * static_cast<double>(i), y = 150 + (l.hung - 300) * 1.8;
        cairo_move_to(cr, x, 100);
        cairo_line_to(cr, x, y - 40);
        set_colour(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_new_path(cr);
        switch (l.shape) {
            case 0: cairo_arc(cr, x, y, 40, 0, 2 * kPi); break;
            case 1:
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, 26, 44);
                cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
                cairo_restore(cr);
                break;
            case 2: diamond(cr, x, y, 36, 42); break;
            case 3: cairo_rectangle(cr, x - 30, y - 38, 60, 76); break;
            default:
                cairo_move_to(cr, x - 12, y - 40);
                cairo_line_to(cr, x + 12, y - 40);
                cairo_curve_to(cr, x + 20, y - 10, x + 40, y + 30, x + 40, y + 38);
                cairo_line_to(cr, x - 40, y + 38);
                cairo_curve_to(cr, x - 40, y + 30, x - 20, y - 10, x - 12, y - 40);
                cairo_close_path(cr);
                break;
        }
        filled(cr, l.colour, 4);
    }
}

// The carving behind the tower's ring lock: four knights in their order, each with his emblem on
// his shield.
void knights(cairo_t* cr) {
    panel(cr, 20, 20, kW - 40, kH - 40, hex(0x9a9aa2));
    up_mark(cr, kW / 2, 30);
    int i = 0;
    for (int k : {4, 3, 1, 2}) {
        const double x = 130 + 180 * i++;
        cairo_new_path(cr);
        cairo_arc(cr, x, 120, 30, kPi, 2 * kPi);
        cairo_line_to(cr, x + 30, 150);
        cairo_line_to(cr, x - 30, 150);
        cairo_close_path(cr);
        filled(cr, hex(0x70747c));
        cairo_new_path(cr);
        cairo_rectangle(cr, x - 40, 155, 80, 190);
        filled(cr, hex(0x70747c));
        cairo_new_path(cr);
        cairo_move_to(cr, x - 50, 190);
        cairo_line_to(cr, x + 50, 190);
        cairo_line_to(cr, x + 50, 280);
        cairo_line_to(cr, x, 330);
        cairo_line_to(cr, x - 50, 280);
        cairo_close_path(cr);
        filled(cr, hex(0xe8e0c8));
        sign(cr, kKnightEmblems[static_cast<std::size_t>(k - 1)], x, 250, 50);
    }
}

// Behind the mission's painting: the ship door's four buttons from the top, each with as many
// notches as it is pressed, beside the handle; an arrow down for the order and the ship's sign.
void ship_buttons(cairo_t* cr) {
    panel(cr, 20, 10, kW - 40, kH - 20, hex(0x9aa8b4));
    // The ship's sign, top left.
    cairo_move_to(cr, 60, 80);
    cairo_line_to(cr, 140, 80);
    cairo_line_to(cr, 125, 100);
    cairo_line_to(cr, 75, 100);
    cairo_close_path(cr);
    cairo_move_to(cr, 100, 76);
    cairo_line_to(cr, 100, 30);
    cairo_line_to(cr, 132, 72);
    cairo_close_path(cr);
    filled(cr, hex(0xf1e8d2), 3);
    // The arrow down.
    cairo_move_to(cr, 190, 70);
    cairo_line_to(cr, 190, 360);
    set_colour(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_move_to(cr, 165, 350);
    cairo_line_to(cr, 215, 350);
    cairo_line_to(cr, 190, 395);
    cairo_close_path(cr);
    filled(cr, kInk, 2);
    int row = 0;
    for (int count : {3, 1, 8, 5}) {
        const double y = 80 + 92 * row++;
        cairo_new_path(cr);
        cairo_arc(cr, 280, y, 30, 0, 2 * kPi);
        filled(cr, hex(0xc9a544));
        for (int n = 0; n < count; ++n) {
            cairo_new_path(cr);
            cairo_rectangle(cr, 340 + 34 * n, y - 20, 12, 40);
            filled(cr, kInk, 1);
        }
    }
    // The handle, beside the column.
    cairo_new_path(cr);
    cairo_rectangle(cr, 700, 90, 30, 260);
    filled(cr, hex(0x6c7077));
    cairo_new_path(cr);
    cairo_arc(cr, 715, 90, 28, 0, 2 * kPi);
    filled(cr, kRed);
}

// In the niche: four posts round a pedestal, each topped with its glyph, from the left.
void altar_posts(cairo_t* cr) {
    panel(cr, 0, 0, kW, kH, hex(0x8a7aaa));
    cairo_new_path(cr);
    cairo_rectangle(cr, kW / 2 - 60, 230, 120, 160);
    filled(cr, hex(0xd8d0e8));
    cairo_new_path(cr);
    cairo_rectangle(cr, kW / 2 - 80, 210, 160, 30);
    filled(cr, hex(0xd8d0e8));
    int i = 0;
    for (int g : {8, 4, 8, 5}) {
        const double x = std::array{100.0, 240.0, 560.0, 700.0}[static_cast<std::size_t>(i)];
        const double top = i == 0 || i == 3 ? 190 : 150;
        ++i;
        cairo_new_path(cr);
        cairo_rectangle(cr, x - 18, top, 36, 400 - top);
        filled(cr, hex(0x6a5a8a));
        cairo_new_path(cr);
        cairo_arc(cr, x, top - 40, 48, 0, 2 * kPi);
        filled(cr, hex(0xf1e8d2));
        sign(cr, kAltarGlyphs[static_cast<std::size_t>(g - 1)], x, top - 40, 48);
    }
}

// The cave wall: the courtyard door's dial with its eight spokes and a mark on top, and where each
// of its four heads goes (1 left, 2 down, 3 upper right, 4 upper left).
void dial_heads(cairo_t* cr) {
    const double cx = kW / 2, cy = kH / 2 + 15, r = 170;
    panel(cr, 0, 0, kW, kH, hex(0x6a6a7a));
    spoked_disc(cr, cx, cy, r, hex(0xb0a890), 0.8, [] {});
    struct Head {
        double angle;
        int shape;
    };
    // Angles clockwise from up: left is 270, down 180, upper right 45, upper left 315.
    for (Head h : {Head{270, 0}, Head{180, 1}, Head{45, 2}, Head{315, 3}}) {
        const double a = (h.angle - 90) * kPi / 180, x = cx + r * 0.8 * std::cos(a), y = cy + r * 0.8 * std::sin(a);
        cairo_new_path(cr);
        switch (h.shape) {
            case 0: cairo_arc(cr, x, y, 26, 0, 2 * kPi); break;
            case 1: cairo_rectangle(cr, x - 24, y - 24, 48, 48); break;
            case 2:
                cairo_move_to(cr, x, y - 30);
                cairo_line_to(cr, x + 28, y + 22);
                cairo_line_to(cr, x - 28, y + 22);
                cairo_close_path(cr);
                break;
            default: diamond(cr, x, y, 26, 30); break;
        }
        filled(cr, hex(0xc9a544), 3);
    }
    up_mark(cr, cx, cy - r - 34);
}

// The chest's wheels as the lock's frame shows them: the symbol each wheel is turned to, in a row.
void chest_symbols(cairo_t* cr) {
    panel(cr, 0, 0, kW, kH, hex(0x5a4a7a));
    cairo_new_path(cr);
    cairo_rectangle(cr, 110, 140, 580, 170);
    filled(cr, hex(0x8a6a3c), 8);
    int i = 0;
    for (int position : {9, 8, 1, 4}) {
        const double x = 180 + 146 * i++;
        cairo_new_path(cr);
        cairo_rectangle(cr, x - 55, 160, 110, 130);
        filled(cr, hex(0xf1e8d2), 3);
        sign(cr, kChestSymbols[static_cast<std::size_t>(position)], x, 225, 52);
    }
}

// The mission altar's pewter tablet: the altar's outline, the statue in the middle and seven
// candles, the outer two lower, with as many dots under each as its turn to be lit.
void altar_tablet(cairo_t* cr) {
    panel(cr, 30, 20, kW - 60, kH - 40, hex(0xa8aab0));
    up_mark(cr, kW / 2, 34);
    cairo_new_path(cr);
    cairo_rectangle(cr, 80, 250, kW - 160, 40);
    filled(cr, hex(0x8a8c92));
    cairo_new_path(cr);
    cairo_rectangle(cr, kW / 2 - 30, 110, 60, 140);
    cairo_new_sub_path(cr);
    cairo_arc(cr, kW / 2, 100, 26, 0, 2 * kPi);
    filled(cr, hex(0xd8d8dc));
    int i = 0;
    for (int turn : {2, 1, 5, 3, 4, 6, 7}) {
        const double x = std::array{110.0, 200.0, 270.0, 400.0, 530.0, 600.0, 690.0}[static_cast<std::size_t>(i)];
        const bool outer = i == 0 || i == 6;
        ++i;
        const double top = outer ? 205 : 175;
        cairo_new_path(cr);
        cairo_rectangle(cr, x - 11, top, 22, 250 - top);
        filled(cr, hex(0xf1e8d2), 2);
        cairo_move_to(cr, x, top - 26);
        cairo_curve_to(cr, x + 12, top - 10, x + 8, top - 2, x, top - 2);
        cairo_curve_to(cr, x - 8, top - 2, x - 12, top - 10, x, top - 26);
        filled(cr, hex(0xf0b030), 2);
        for (int d = 0; d < turn; ++d) {
            cairo_new_path(cr);
            cairo_arc(cr, x + (d % 2 == 0 ? -8 : 8), 312 + 17 * (d / 2), 6, 0, 2 * kPi);
            filled(cr, kInk, 1);
        }
    }
}

// The pagoda path's parchment: the cavern altar's tilted grid of sixteen cells seen as on the altar,
// its top corner marked, and the four tile signs on the cells they belong on.
void altar_grid(cairo_t* cr) {
    panel(cr, 0, 0, kW, kH, hex(0xe8dcb8));
    // The grid's points on the altar: a row of four down to the right from each of the left edge's cells.
    auto point = [](int n) {
        const int row = (n - 1) / 4, column = (n - 1) % 4;
        const double x = 301 + 71 * row + 71 * column, y = 384 - 71 * row + 71 * column;
        return std::pair{kW / 2 + (x - 513) * 0.42, kH / 2 + 20 + (y - 384) * 0.42};
    };
    for (int n = 1; n <= 16; ++n) {
        auto [x, y] = point(n);
        cairo_new_path(cr);
        diamond(cr, x, y, 29, 29);
        filled(cr, hex(0xc9b890), 3);
    }
    auto [tx, ty] = point(13);
    up_mark(cr, tx, ty - 80);
    int tile = 0;
    for (int n : {13, 12, 6, 3}) {
        auto [x, y] = point(n);
        sign(cr, kAltarTileSigns[static_cast<std::size_t>(tile++)], x, y, 26, hex(0x8a5a10));
    }
}

// The stable yard's brass tablet: the balcony door's dial with the four pins that stand out on a cross.
void balcony_pins(cairo_t* cr) {
    const double cx = kW / 2, cy = kH / 2 + 10, r = 120;
    panel(cr, 0, 0, kW, kH, hex(0xc9a544));
    spoked_disc(cr, cx, cy, r, hex(0xe0c878), 0.6, [] {});
    up_mark(cr, cx, 12);
    struct Out {
        int pin;
        double dx, dy;
    };
    for (Out o : {Out{6, 0, -1}, Out{5, 1, 0}, Out{2, 0, 1}, Out{8, -1, 0}}) {
        const double x = cx + o.dx * (r + 40), y = cy + o.dy * (r + 40);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 34, 0, 2 * kPi);
        filled(cr, hex(0xf1e8d2), 3);
        sign(cr, kBalconyPins[static_cast<std::size_t>(o.pin - 1)], x, y, 34);
    }
}

// The ship's bells plank: a start mark, then the seven strikes in a row, each drawn as its chime
// (longer for a lower note) with its emblem, and the mallet at the end.
void chime_order(cairo_t* cr) {
    panel(cr, 10, 80, kW - 20, kH - 160, hex(0xb08a5a));
    cairo_move_to(cr, 40, 200);
    cairo_line_to(cr, 80, 225);
    cairo_line_to(cr, 40, 250);
    cairo_close_path(cr);
    filled(cr, kRed, 2);
    int i = 0;
    for (int chime : {1, 1, 3, 2, 3, 2, 4}) {
        const double x = 125 + 85 * i++, length = 200 - 35 * (chime - 1);
        cairo_new_path(cr);
        cairo_rectangle(cr, x - 12, 110, 24, length);
        filled(cr, hex(0xd8b060), 2);
        sign(cr, kChimeEmblems[static_cast<std::size_t>(chime - 1)], x, 110 + length + 26, 22);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 730, 150, 10, 150);
    filled(cr, hex(0x6a4a2a), 2);
    cairo_new_path(cr);
    cairo_arc(cr, 735, 140, 24, 0, 2 * kPi);
    filled(cr, hex(0xe8e0d0), 2);
}

// One cat of the cavern wall, alone and large: the wall's tiles and the small copies in room 1.
void one_cat(cairo_t* cr, int which) { cat(cr, which, kW / 2, kH - 20, 110); }

const std::map<std::string, std::function<void(cairo_t*)>, std::less<>>& drawings() {
    static const std::map<std::string, std::function<void(cairo_t*)>, std::less<>> kDrawings{
        {"ruins_temple_left_wall", cats_wall},
        {"desert_entrance_stump", stump},
        {"desert_oasis_temple_1_wall", gate_signs},
        {"desert_temple_floor_2_floor", lanterns},
        {"castle_tower_2_wall", knights},
        {"seaside_mission_room_2_wall", ship_buttons},
        {"sky_room_1_wall", altar_posts},
        {"sky_waterfall_cave_1_wall", dial_heads},
        {"sky_floor_2_wall", chest_symbols},
        // The seaside clue items' drawings, and the cat wall's four cats.
        {"seaside_mission_altar_tablet", altar_tablet},
        {"cavern_room_5_altar_parchment", altar_grid},
        {"cavern_balcony_room_4_door_tablet", balcony_pins},
        {"cavern_room_2_bells_plank", chime_order},
        {"cavern_cat_1", [](cairo_t* cr) { one_cat(cr, 1); }},
        {"cavern_cat_2", [](cairo_t* cr) { one_cat(cr, 2); }},
        {"cavern_cat_3", [](cairo_t* cr) { one_cat(cr, 3); }},
        {"cavern_cat_4", [](cairo_t* cr) { one_cat(cr, 4); }},
    };
    return kDrawings;
}

}  // namespace

bool is_clue_photo(std::string_view photo) { return drawings().count(photo) != 0; }

std::string clue_photo_names() {
    std::string out;
    for (const auto& [name, draw] : drawings()) out += (out.empty() ? "" : ", ") + name;
    return out;
}

void draw_clue_photo(cairo_t* cr, std::string_view photo, double left, double top, double width, double height) {
    auto it = drawings().find(photo);
    if (it == drawings().end()) return;
    const double scale = std::min(width / kW, height / kH);
    cairo_save(cr);
    cairo_translate(cr, left + (width - kW * scale) / 2, top + (height - kH * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_rectangle(cr, 0, 0, kW, kH);
    cairo_clip(cr);
    cairo_new_path(cr);
    it->second(cr);
    cairo_restore(cr);
}

}  // namespace velmorra::studio
