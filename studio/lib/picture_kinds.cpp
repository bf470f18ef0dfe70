/*
 * Turns the records of a description into pictures in two steps that meet in add_picture_kinds.
 * First a read function checks a record's tokens, throwing DescriptionError at the place of a bad
 * one, and returns a plain description struct. Then a make function draws that struct on a Canvas
 * and returns the encoded bytes. The callbacks registered for the kinds read at once and hand back
 * assets whose make closure draws when it is called, so a mistake in a record shows before
 * anything is drawn. Scattered details come from Dice seeded with a name, which ties a drawing to
 * that name and to the order of the dice calls. Input from outside the record, such as areas files
 * and English texts, goes into an asset's fingerprint.
 */
#include "picture_kinds.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "catalogue.hpp"
#include "clue_photos.hpp"

#ifndef VELMORRA_STUDIO_TEXTS
// A build may define this macro to name another file. The default is a relative path, so it is
// looked for from the directory the process runs in. When nothing can be read there, english_text
// answers every key with an empty string, and a words= option then fails as an unknown key.
#define VELMORRA_STUDIO_TEXTS "assets/texts/english.json"
#endif

namespace velmorra::studio {

namespace {

// Bump when any drawing changes: the picture kinds share their drawing code, so all are made again.
constexpr const char* kPictureVersion = "pictures-9";
// Inclusive limit on either side of a picture: 8192 passes and 8193 is refused. For a sheet it is
// applied to one frame, while the width of the whole grid follows from kWidestSheet in sheet_grid.
constexpr int kLargestSide = 8192;
constexpr double kPi = 3.14159265358979323846;
// The shorter side, in pixels, from which an item's words are written out. A clue of the default
// 800 by 600 has a shorter side of 600 and gets them; a picture below the limit falls through to
// the photo or the thing itself in make_item_picture.
constexpr int kWordsAtLeast = 300;

const Rgb kInk = hex(0x2a2622);
const Rgb kPaper = hex(0xf1e8d2);

// The length is compared first because s.size() - tail.size() is unsigned and would wrap for a
// string shorter than the tail. The match is case sensitive, so a path ending in ".PNG" is not
// taken for a ".png".
bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Looks at the extension and nothing else of the path. The extension matters well beyond this
// check: it picks the format in Canvas::encode, and the make functions test for ".jpg" to decide
// whether a background has to be painted.
void check_picture_path(const Record& r, const Token& t) {
    if (!ends_with(t.text, ".png") && !ends_with(t.text, ".jpg"))
        throw DescriptionError(r.at(t), fmt::format("bad path '{}': a picture is a .png or a .jpg", t.text));
}

// Leaves the reading of WIDTHxHEIGHT to parse_size and adds the upper limit. Callers that have the
// size as part of an option pass a copy of the token with its text replaced, so the error still
// points at the token in the record.
PixelSize picture_size(const Record& r, const Token& t) {
    PixelSize s = parse_size(r, t, t.text);
    if (s.width > kLargestSide || s.height > kLargestSide)
        throw DescriptionError(r.at(t), fmt::format("the size '{}' is over {} a side", t.text, kLargestSide));
    return s;
}

// A quoted word is refused even when it spells a shape, because quotes mark free text such as a
// label. With the arguments of an object in the wrong order, a label standing where the shape
// belongs is reported here instead of being drawn.
Shape shape_of(const Record& r, const Token& t) {
    auto s = shape_named(t.text);
    if (!s || t.quoted)
        throw DescriptionError(r.at(t), fmt::format("unknown shape '{}' (one of: {})", t.text, all_shape_names()));
    return *s;
}

// Keys and words seen in one record, so one given twice is caught.
class Seen {
public:
    explicit Seen(const Record& r) : r_(r) {}
    // The caller picks the key, which lets two spellings count as one: read_item notes both "clue"
    // and "clue=WxH" under "clue". Options that may be repeated, such as a scene's clear, outline
    // and mark or an item's lying, are simply not noted.
    void note(const Token& t, const std::string& key) {
        if (!keys_.insert(key).second) throw DescriptionError(r_.at(t), fmt::format("'{}' given twice", key));
    }

private:
    // A reference, used to give the place of an error. The record must outlive this object, which
    // holds because each read function makes its Seen as a local beside the record it was given.
    const Record& r_;
    std::set<std::string> keys_;
};

// Both ends belong to the range: a turn of 360 passes for limits of -360 and 360, and 361 is
// refused.
double number_in(const Record& r, const Token& t, const std::string& v, std::string_view what, double lo, double hi) {
    double x = parse_number(r, t, v, what);
    if (x < lo || x > hi) throw DescriptionError(r.at(t), fmt::format("{} runs from {} to {}", what, lo, hi));
    return x;
}

// A box of four numbers "a,b,c,d" whose last two (a size) are above zero.
ClearBox box_of(const Record& r, const Token& t, const std::string& v, std::string_view what) {
    // What the first two numbers mean is left to the caller. For a scene's clear and outline they
    // are the centre of the box, since the drawing subtracts half the size from them; for a mask's
    // show they are its left and top edge. The place is not checked against the picture, so a box
    // may reach past its rim.
    auto n = parse_numbers(r, t, v, what);
    if (n.size() != 4) throw DescriptionError(r.at(t), fmt::format("{} takes four numbers", what));
    if (n[2] <= 0 || n[3] <= 0) throw DescriptionError(r.at(t), fmt::format("the box of {} has no size", what));
    return {n[0], n[1], n[2], n[3]};
}

// "x,y,TEXT": a point on the stage and what is engraved there.
SceneMark scene_mark(const Record& r, const Token& t, const std::string& v) {
    // Finds the second comma. With no comma at all the search starts at the end of the text and
    // finds nothing, so one test below covers both missing commas. For "120,340,A" the commas are
    // at 3 and 7, which gives x 120, y 340 and the text "A". Everything after the second comma is
    // the text, further commas included.
    auto second = v.find(',', v.find(',') == std::string::npos ? v.size() : v.find(',') + 1);
    if (v.find(',') == std::string::npos || second == std::string::npos)
        throw DescriptionError(r.at(t), "mark takes a place and a text: mark=X,Y,TEXT");
    SceneMark m;
    m.x = number_in(r, t, v.substr(0, v.find(',')), "mark's x", 0, kStageWidth);
    m.y = number_in(r, t, v.substr(v.find(',') + 1, second - v.find(',') - 1), "mark's y", 0, kStageHeight);
    m.text = v.substr(second + 1);
    // The length is counted in bytes, so a letter outside ASCII uses up more than one of the
    // three.
    if (m.text.empty() || m.text.size() > 3) throw DescriptionError(r.at(t), "a mark is one to three letters or digits");
    return m;
}

// Item names end up inside file paths built by thumbnail_path and clue_path, and this set of
// characters has no slash, dot or space that would change such a path. The ranges are written out
// so that the answer does not depend on the locale. An empty name is refused as well.
bool item_name(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// "NAME" or "NAME@C,R/COLSxROWS".
void read_mosaic(const Record& r, const Token& t, const std::string& v, Look& look) {
    // Without an "@" the position is npos, and substr(0, npos) yields the whole value as the name.
    // The look then keeps its default piece and grid.
    auto at = v.find('@');
    look.mosaic = v.substr(0, at);
    if (!item_name(look.mosaic)) throw DescriptionError(r.at(t), "a mosaic is named in lower case like ruins_gate_right");
    if (at == std::string::npos) return;
    int c = 0, row = 0, cols = 0, rows = 0;
    char comma = 0, slash = 0, by = 0;
    std::istringstream in(v.substr(at + 1));
    // Reads the numbers and their separators in turn: "2,1/3x2" gives column 2, row 1, 3 columns
    // and 2 rows. The comparisons run only if the whole extraction succeeded, and the peek refuses
    // anything left over after the last number. Columns and rows count from 1, and the piece must
    // lie inside its grid because draw_mosaic_piece shifts the board by these numbers.
    if (!(in >> c >> comma >> row >> slash >> cols >> by >> rows) || comma != ',' || slash != '/' || by != 'x' ||
        in.peek() != EOF || cols < 1 || rows < 1 || c < 1 || c > cols || row < 1 || row > rows)
        throw DescriptionError(r.at(t), "a mosaic's piece is mosaic=NAME@C,R/COLSxROWS, inside its grid");
    look.piece_column = c;
    look.piece_row = row;
    look.columns = cols;
    look.rows = rows;
}

// The options every drawn thing shares. False for a token that is none of them.
bool look_option(const Record& r, const Token& t, Look& look, Seen& seen) {
    // Returning false means the token was not recognised and nothing was noted or changed. The
    // caller may then try its own options on the same token and call unknown() last. A token that
    // is recognised but has a bad value throws instead, so it can't be mistaken for somebody
    // else's option.
    if (!t.quoted && (t.text == "plain" || t.text == "faded")) {
        seen.note(t, t.text);
        (t.text == "plain" ? look.plain : look.faded) = true;
        return true;
    }
    auto o = split_option(t);
    if (!o) return false;
    const std::string& v = o->value;
    if (o->key == "colour") {
        auto c = colour_named(v);
        if (!c) throw DescriptionError(r.at(t), fmt::format("unknown colour '{}': a name or #rrggbb", v));
        look.colour = *c;
    } else if (o->key == "mark") {
        if (v.empty() || v.size() > 3) throw DescriptionError(r.at(t), "a mark is one to three letters or digits");
        look.mark = v;
    } else if (o->key == "facing") {
        if (v != "left" && v != "right") throw DescriptionError(r.at(t), "facing is left or right");
        look.facing_left = v == "left";
    } else if (o->key == "turn") {
        look.turn = number_in(r, t, v, "turn", -360, 360);
    } else if (o->key == "mosaic") {
        read_mosaic(r, t, v, look);
    } else if (o->key == "photo") {
        if (!is_clue_photo(v))
            throw DescriptionError(r.at(t), fmt::format("unknown clue photo '{}' (one of: {})", v, clue_photo_names()));
        look.photo = v;
    } else if (o->key == "words") {
        // The key is replaced by its text here, while reading, so drawing needs no lookup.
        // english_text answers an unknown key with an empty string, which means that a key whose
        // text is empty is refused in the same way.
        look.words = english_text(v);
        if (look.words.empty()) throw DescriptionError(r.at(t), fmt::format("no English text has the key '{}'", v));
    } else if (o->key == "half") {
        if (v != "left" && v != "right") throw DescriptionError(r.at(t), "half is left or right");
        look.half = v == "left" ? -1 : 1;
    } else {
        return false;
    }
    // Noted after the chain, because a key that matched no branch has already returned false by
    // then. If it were noted earlier, an option the caller handles itself would be held against it
    // in the same Seen.
    seen.note(t, o->key);
    return true;
}

// The attribute is part of how callers are written: they test an optional, call this when it is
// empty, and go on to use the optional without an else. If this function could return, read_sheet,
// read_mask and read_map_piece would read an empty option.
[[noreturn]] void unknown(const Record& r, const Token& t) {
    if (auto o = split_option(t)) throw DescriptionError(r.at(t), fmt::format("unknown option '{}' for {}", o->key, r.kind));
    throw DescriptionError(r.at(t), fmt::format("unknown word '{}' for {}", t.text, r.kind));
}

// A file that can't be opened gives an empty string and no error. The callers therefore pass paths
// that were just found on disk: read_scene tests for a regular file first, and carried_by takes
// its paths from a directory listing.
std::string read_text_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The things that lie on the picture at `path` in the scene that shows it, moved into the picture's
// own pixels: the first areas file beside the description that shows the picture says where.
std::vector<Feature> carried_by(const Record& r, const std::string& path, PixelSize size) {
    // With an error code the iterator does not throw when the directory is missing; it starts out
    // at its end. No areas directory therefore means no files, and the function returns an empty
    // list.
    const std::filesystem::path dir = std::filesystem::path(r.file).parent_path() / "areas";
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // The order of a directory listing is unspecified, and the first file that shows the picture
    // wins. Sorting makes that choice the same on every machine, and so keeps the drawing the
    // same.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::vector<Feature> features;
        try {
            features = parse_features(read_text_file(file));
        } catch (const std::exception& e) {
            // Files are parsed in sorted order until one shows the picture, so a file that does
            // not parse stops the record even if it has nothing to do with this picture. The
            // message names that file, while the place reported is the record's.
            throw DescriptionError(r.at(), fmt::format("{}: {}", file.string(), e.what()));
        }
        auto picture = std::find_if(features.begin(), features.end(), [&](const Feature& f) {
            return f.kind == Feature::Kind::picture && f.name == path;
        });
        if (picture == features.end()) continue;
        // A feature's x and y are its centre, so half the size is taken off to get the picture's
        // corner. Take a picture shown at 500,400 and 200 by 100 in size, drawn at 400 by 200: its
        // corner is 400,350 and both scales are 2. Something at 450,380 in the scene lands on
        // ((450-400)*2, (380-350)*2), which is 100,60 in the picture.
        const double sx = size.width / picture->width, sy = size.height / picture->height;
        const double left = picture->x - picture->width / 2, top = picture->y - picture->height / 2;
        std::vector<Feature> out;
        for (Feature f : features) {
            if (f.on != path) continue;
            f.x = (f.x - left) * sx;
            f.y = (f.y - top) * sy;
            f.width *= sx;
            f.height *= sy;
            for (auto& p : f.outline) p = {(p.x - left) * sx, (p.y - top) * sy};
            // The copy now lives in the picture's own coordinates, so its tie to the picture is
            // dropped. The loop works on copies, which leaves the parsed list as it was.
            f.on.clear();
            out.push_back(std::move(f));
        }
        // The first file that shows the picture ends the search, even when nothing in it lies on
        // the picture and the list is empty.
        return out;
    }
    return {};
}

}  // namespace

// These names work in both directions: read_scene and read_mask find a region by comparing a word
// with them, and the contact sheets use them in their paths. Changing one changes what
// descriptions may say. The switch has no default, so a compiler that checks switches over enums
// can point at a region added later.
std::string region_name(Region region) {
    switch (region) {
        case Region::island: return "island";
        case Region::desert: return "desert";
        case Region::seaside: return "seaside";
        case Region::castle: return "castle";
        case Region::sky: return "sky";
        case Region::interface: break;
    }
    return "interface";
}

// The palettes are static, so the reference stays valid for the rest of the run and callers may
// hold on to it, as draw_scene does through a whole drawing.
const Palette& palette(Region region) {
    // Island green, desert ochre, seaside blue, castle grey, sky violet, and a neutral for the screens.
    static const Palette kIsland{hex(0x6aa8dc), hex(0xcfe6f0), hex(0x7aa85a), hex(0x3a6a30), hex(0xf0d060)};
    static const Palette kDesert{hex(0x8cb8dc), hex(0xf4e2bc), hex(0xdcae5a), hex(0xa06a28), hex(0x7a3c1c)};
    static const Palette kSeaside{hex(0x4f98e0), hex(0xd2ecf8), hex(0x4d8fc4), hex(0x1f4a78), hex(0xf8f0c8)};
    static const Palette kCastle{hex(0x7a8494), hex(0xc8ccd4), hex(0x8d8d92), hex(0x46464e), hex(0xe8c050)};
    static const Palette kSky{hex(0x7458c0), hex(0xe4d6f6), hex(0xa890d0), hex(0x54428a), hex(0xf8e070)};
    static const Palette kInterface{hex(0x4a4642), hex(0x8c8780), hex(0x6c6660), hex(0x302c28), hex(0xe0ca76)};
    switch (region) {
        case Region::island: return kIsland;
        case Region::desert: return kDesert;
        case Region::seaside: return kSeaside;
        case Region::castle: return kCastle;
        case Region::sky: return kSky;
        case Region::interface: break;
    }
    return kInterface;
}

// Parsing is told not to throw, so a missing or malformed file gives a value that is not an
// object, and an empty object takes its place. A missing key, a value that is not a string and an
// unreadable file thus all come back as an empty string. An edit made to the file after the first
// call is not seen in the same run.
std::string english_text(const std::string& key) {
    // Read once: every record that carries words looks them up in the same file.
    static const nlohmann::json kTexts = [] {
        std::ifstream in(VELMORRA_STUDIO_TEXTS, std::ios::binary);
        nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
        return all.is_object() && all.contains("texts") ? all["texts"] : nlohmann::json::object();
    }();
    auto it = kTexts.find(key);
    return it != kTexts.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// Both paths end in ".jpg", which is what makes make_item_picture draw the thing on a card that
// covers the whole picture.
std::string thumbnail_path(const std::string& item) { return "images/item_thumbs/" + item + ".jpg"; }
std::string clue_path(const std::string& item) { return "images/clues/" + item + ".jpg"; }

// The result counts columns and rows of frames, not pixels, although it travels in a PixelSize. If
// four frames fit across kWidestSheet, a count of 10 gives 4 columns and (10 + 3) / 4 = 3 rows,
// the last one partly empty. The lower limit of one column covers a frame wider than the widest
// sheet, where the division gives 0. make_sheet uses the same grid to place its frames.
PixelSize sheet_grid(const SheetDescription& d) {
    int columns = std::max(1, std::min(d.count, kWidestSheet / d.frame.width));
    int rows = (d.count + columns - 1) / columns;
    return {columns, rows};
}

// --- Reading --------------------------------------------------------------------------------------

SceneDescription read_scene(const Record& r) {
    // Testing the first two arguments with split_option catches a forgotten path or region:
    // without it an option such as horizon=300 would be taken for one of them and reported as a
    // bad path or region.
    const auto& a = r.args;
    if (a.size() < 2 || split_option(a[0]) || split_option(a[1]))
        throw DescriptionError(r.at(), "scene needs a path and a region: scene PATH REGION [sky-open]");
    SceneDescription d;
    check_picture_path(r, a[0]);
    d.path = a[0].text;
    bool known = false;
    // Goes through the regions and compares names, so what is accepted here can't drift from what
    // region_name writes. The flag is needed because the description's region holds a value even
    // when no name matched.
    for (Region g : {Region::island, Region::desert, Region::seaside, Region::castle, Region::sky, Region::interface})
        if (region_name(g) == a[1].text) d.region = g, known = true;
    if (!known)
        throw DescriptionError(r.at(a[1]), fmt::format("unknown region '{}': island, desert, seaside, castle, sky "
                                                       "or interface",
                                                       a[1].text));
    Seen seen(r);
    for (std::size_t i = 2; i < a.size(); ++i) {
        const Token& t = a[i];
        if (!t.quoted && (t.text == "sky-open" || t.text == "indoor")) {
            seen.note(t, t.text);
            (t.text == "sky-open" ? d.sky_open : d.indoor) = true;
            continue;
        }
        // horizon and photo may be given once and are noted. clear, outline and mark append to
        // lists, so a scene may have several of each.
        auto o = split_option(t);
        if (o && o->key == "horizon") {
            seen.note(t, o->key);
            d.horizon = number_in(r, t, o->value, "horizon", 0, kStageHeight);
        } else if (o && o->key == "clear") {
            d.clear.push_back(box_of(r, t, o->value, "clear"));
        } else if (o && o->key == "outline") {
            d.outlines.push_back(box_of(r, t, o->value, "outline"));
        } else if (o && o->key == "mark") {
            d.marks.push_back(scene_mark(r, t, o->value));
        } else if (o && o->key == "photo") {
            seen.note(t, o->key);
            if (!is_clue_photo(o->value))
                throw DescriptionError(r.at(t), fmt::format("unknown clue photo '{}' (one of: {})", o->value,
                                                            clue_photo_names()));
            d.photo = o->value;
        } else {
            unknown(r, t);
        }
    }
    // These checks wait until the options have all been read, because their order in the record is
    // free. The file type matters because transparency is lost in a JPEG, which lays whatever is
    // clear over white.
    if (d.sky_open && !ends_with(d.path, ".png"))
        throw DescriptionError(r.at(a[0]), "a sky-open scene is a .png: a JPEG has no clear sky");
    if (d.sky_open && d.indoor) throw DescriptionError(r.at(), "an indoor scene has no open sky");
    if (!d.clear.empty() && !ends_with(d.path, ".png"))
        throw DescriptionError(r.at(a[0]), "a scene with clear holes is a .png");

    // For a path like "images/scene_harbour.png" the stem is "scene_harbour": the scene counts as
    // a background, its short name becomes "harbour", and its things are looked for in
    // areas/harbour.json beside the description. The short name also seeds the scene's dice, so
    // renaming the picture rearranges its landscape.
    std::filesystem::path file(d.path);
    d.short_name = file.stem().string();
    d.background = d.short_name.rfind("scene_", 0) == 0;
    if (d.background) d.short_name = d.short_name.substr(6);
    std::filesystem::path features = std::filesystem::path(r.file).parent_path() / "areas" / (d.short_name + ".json");
    d.features_file = features.string();
    std::error_code ec;
    // A scene without an areas file is a normal case: the error code version of the test does not
    // throw, and the list of features stays empty.
    if (std::filesystem::is_regular_file(features, ec)) {
        try {
            d.features = parse_features(read_text_file(features));
        } catch (const std::exception& e) {
            throw DescriptionError(r.at(), fmt::format("{}: {}", d.features_file, e.what()));
        }
    }
    return d;
}

// Reads both objects and buttons. They take the same arguments and options, and the record's kind
// settles the style, which in turn changes how make_object draws a look that is neither plain nor
// a whole picture.
ObjectDescription read_object(const Record& r) {
    const auto& a = r.args;
    if (a.size() < 4 || split_option(a[0]) || split_option(a[1]))
        throw DescriptionError(r.at(), fmt::format("{0} needs a path, a size, a shape and a name: {0} PATH WxH SHAPE "
                                                   "\"name\"",
                                                   r.kind));
    ObjectDescription d;
    d.style = r.kind == "button" ? ObjectDescription::Style::button : ObjectDescription::Style::card;
    check_picture_path(r, a[0]);
    d.path = a[0].text;
    d.size = picture_size(r, a[1]);
    d.look.shape = shape_of(r, a[2]);
    // The shape's own colour goes in first, so that a colour= option met in the loop below
    // replaces it. Setting it after the loop would undo the option.
    d.look.colour = shape_colour(d.look.shape);
    d.look.label = a[3].text;
    Seen seen(r);
    bool carries = false;
    for (std::size_t i = 4; i < a.size(); ++i) {
        if (!a[i].quoted && a[i].text == "carries") {
            seen.note(a[i], a[i].text);
            carries = true;
        } else if (!look_option(r, a[i], d.look, seen)) {
            unknown(r, a[i]);
        }
    }
    // The areas files are searched only for a record that says "carries". Other objects neither
    // depend on those files nor fail when one of them does not parse.
    if (carries) d.carried = carried_by(r, d.path, d.size);
    return d;
}

ItemDescription read_item(const Record& r) {
    const auto& a = r.args;
    if (a.size() < 3 || split_option(a[0]) || split_option(a[1]))
        throw DescriptionError(r.at(), "item needs a name, a shape and a label: item NAME SHAPE \"label\"");
    ItemDescription d;
    d.name = a[0].text;
    if (!item_name(d.name))
        throw DescriptionError(r.at(a[0]), fmt::format("bad item name '{}': lower case like pewter_key", d.name));
    d.look.shape = shape_of(r, a[1]);
    d.look.colour = shape_colour(d.look.shape);
    d.look.label = a[2].text;
    // A shape that fills the whole picture can't be set on a card or laid in a scene as an item.
    // The test comes right after the shape is read, before the options.
    if (fills_picture(d.look.shape))
        throw DescriptionError(r.at(a[1]), fmt::format("an item is a thing; '{}' is a whole picture", a[1].text));
    Seen seen(r);
    for (std::size_t i = 3; i < a.size(); ++i) {
        const Token& t = a[i];
        // The shared options are tried first; what they leave is compared with the item's own
        // "lying" and "clue", and the rest goes to unknown().
        if (look_option(r, t, d.look, seen)) continue;
        auto o = split_option(t);
        if (o && o->key == "lying") {
            ItemDescription::Lying lying;
            auto at = o->value.find('@');
            lying.path = o->value.substr(0, at);
            // The checks take a token and read its text, so they get a copy holding just the part
            // before or after the "@". The copy keeps the rest of the token, so an error names the
            // right place. Without an "@" the size stays at the default of Lying.
            Token path = t;
            path.text = lying.path;
            check_picture_path(r, path);
            if (at != std::string::npos) {
                Token size = t;
                size.text = o->value.substr(at + 1);
                lying.size = picture_size(r, size);
            }
            d.lying.push_back(std::move(lying));
        } else if ((o && o->key == "clue") || (!t.quoted && t.text == "clue")) {
            // The bare word and the option with a size share one key, so "clue clue=640x480" is
            // refused as given twice. The bare word takes the size of 800 by 600 set below.
            seen.note(t, "clue");
            if (d.name.rfind("clue_", 0) != 0)
                throw DescriptionError(r.at(t), "only a clue item (its name begins with clue_) has a clue picture");
            PixelSize size{800, 600};
            if (o) {
                Token s = t;
                s.text = o->value;
                size = picture_size(r, s);
            }
            d.clue = size;
        } else {
            unknown(r, t);
        }
    }
    return d;
}

SheetDescription read_sheet(const Record& r) {
    const auto& a = r.args;
    if (a.size() < 4 || split_option(a[0]) || split_option(a[1]) || split_option(a[2]) || split_option(a[3]))
        throw DescriptionError(r.at(), "sheet needs a path, a frame size, a count and a motion: sheet PATH WxH COUNT "
                                       "MOTION");
    SheetDescription d;
    check_picture_path(r, a[0]);
    d.path = a[0].text;
    d.frame = picture_size(r, a[1]);
    double count = parse_number(r, a[2], a[2].text, "the count of frames");
    // The count is parsed as a floating point number, so the comparison with its floor is what
    // refuses 2.5. The range check comes before the cast to int, which is then exact.
    if (count != std::floor(count) || count < 1 || count > 256)
        throw DescriptionError(r.at(a[2]), "the count of frames is a whole number from 1 to 256");
    d.count = static_cast<int>(count);
    // A motion brings a shape that suits it. A shape= option replaces that shape and leaves the
    // motion alone, so "flap shape=star" makes a star sheet with the flap motion.
    static const std::map<std::string, std::pair<Motion, Shape>> kMotions{
        {"flap", {Motion::flap, Shape::bird}},       {"flicker", {Motion::flicker, Shape::flame}},
        {"spin", {Motion::spin, Shape::spinner}},    {"pulse", {Motion::pulse, Shape::star}},
        {"bounce", {Motion::bounce, Shape::ball}},   {"swing", {Motion::swing, Shape::pendulum}},
    };
    auto m = kMotions.find(a[3].text);
    if (m == kMotions.end())
        throw DescriptionError(r.at(a[3]), fmt::format("unknown motion '{}': flap, flicker, spin, pulse, bounce or "
                                                       "swing",
                                                       a[3].text));
    d.motion = m->second.first;
    d.shape = m->second.second;
    bool coloured = false;
    Seen seen(r);
    for (std::size_t i = 4; i < a.size(); ++i) {
        const Token& t = a[i];
        auto o = split_option(t);
        if (!o) unknown(r, t);
        seen.note(t, o->key);
        if (o->key == "shape") {
            Token s = t;
            s.text = o->value;
            d.shape = shape_of(r, s);
            if (fills_picture(d.shape))
                throw DescriptionError(r.at(t), fmt::format("a sheet moves a thing; '{}' is a whole picture", o->value));
        } else if (o->key == "colour") {
            auto c = colour_named(o->value);
            if (!c) throw DescriptionError(r.at(t), fmt::format("unknown colour '{}': a name or #rrggbb", o->value));
            d.colour = *c;
            coloured = true;
        } else if (o->key == "facing") {
            if (o->value != "left" && o->value != "right") throw DescriptionError(r.at(t), "facing is left or right");
            d.facing_left = o->value == "left";
        } else {
            unknown(r, t);
        }
    }
    // The default colour has to wait for the end of the loop, since shape= may stand anywhere
    // among the options. With "flap shape=star" and no colour, the star's colour is used and not
    // the bird's. The flag tells a colour that was given from the one the description starts with.
    if (!coloured) d.colour = shape_colour(d.shape);
    return d;
}

MaskDescription read_mask(const Record& r) {
    const auto& a = r.args;
    if (a.size() < 3 || split_option(a[0]) || split_option(a[1]))
        throw DescriptionError(r.at(), "mask needs a path, a size and its opaque box: mask PATH WxH show=L,T,W,H");
    MaskDescription d;
    d.path = a[0].text;
    if (!ends_with(d.path, ".png"))
        throw DescriptionError(r.at(a[0]), fmt::format("bad path '{}': a mask is a .png", d.path));
    d.size = picture_size(r, a[1]);
    bool shown = false;
    Seen seen(r);
    for (std::size_t i = 2; i < a.size(); ++i) {
        auto o = split_option(a[i]);
        if (o && o->key == "wall") {
            seen.note(a[i], o->key);
            // The interface is left out of this list, so wall=interface is reported as an unknown
            // region. The optional wall stays empty when no name matched, and the next line tests
            // that.
            for (Region g : {Region::island, Region::desert, Region::seaside, Region::castle, Region::sky})
                if (region_name(g) == o->value) d.wall = g;
            if (!d.wall) throw DescriptionError(r.at(a[i]), fmt::format("unknown region '{}' for the wall", o->value));
            continue;
        }
        if (!o || o->key != "show") unknown(r, a[i]);
        seen.note(a[i], o->key);
        // Here the box is given by its left and top edge, not by its centre as in a scene:
        // make_mask hands the four numbers to cairo_rectangle as they are.
        d.show = box_of(r, a[i], o->value, "show");
        shown = true;
    }
    if (!shown) throw DescriptionError(r.at(), "the mask needs its opaque box: show=LEFT,TOP,WIDTH,HEIGHT");
    return d;
}

MapPiece read_map_piece(const Record& r) {
    const auto& a = r.args;
    if (a.size() != 3 || split_option(a[0]) || split_option(a[1]))
        throw DescriptionError(r.at(), "worldmap needs a path, a size and its place: worldmap PATH WxH at=X,Y");
    MapPiece d;
    check_picture_path(r, a[0]);
    d.path = a[0].text;
    d.size = picture_size(r, a[1]);
    auto o = split_option(a[2]);
    if (!o || o->key != "at") unknown(r, a[2]);
    auto n = parse_numbers(r, a[2], o->value, "at");
    if (n.size() != 2) throw DescriptionError(r.at(a[2]), "at takes two numbers: at=X,Y");
    // The place of the piece's top left corner on the whole map, in map pixels. draw_map_piece
    // moves the map by this much the other way, so neighbouring pieces join when their places and
    // sizes meet.
    d.x = n[0];
    d.y = n[1];
    return d;
}

MapPlace read_map_place(const Record& r) {
    const auto& a = r.args;
    if (a.size() < 3 || a.size() > 4 || !a[2].quoted)
        throw DescriptionError(r.at(), "place needs a number, a tile and a name: place NUMBER TILE \"name\" [travel]");
    MapPlace d;
    // Takes whole numbers from 1 to 999 and refuses the rest, fractions included. The lower limit
    // matters for the tile, since map_tile_centre subtracts 1 from it to get its column and row.
    auto whole = [&](const Token& t, std::string_view what) {
        double v = parse_number(r, t, t.text, what);
        if (v != std::floor(v) || v < 1 || v > 999)
            throw DescriptionError(r.at(t), fmt::format("{} is a whole number from 1", what));
        return static_cast<int>(v);
    };
    d.number = whole(a[0], "a place's number");
    d.tile = whole(a[1], "a place's tile");
    d.name = a[2].text;
    if (a.size() == 4) {
        if (a[3].quoted || a[3].text != "travel") unknown(r, a[3]);
        d.travel = true;
    }
    return d;
}

// Tiles are numbered from 1, along each row and then down. Subtracting 1 makes the remainder the
// column and the quotient the row: tile kMapColumns is the last of the first row, and the tile
// after it starts the second.
std::pair<double, double> map_tile_centre(int tile) {
    return {kMapTileWidth / 2 + kMapTileWidth * ((tile - 1) % kMapColumns),
            kMapTileHeight / 2 + kMapTileHeight * ((tile - 1) / kMapColumns)};
}

// --- Drawing --------------------------------------------------------------------------------------

namespace {

void rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is cut to half the shorter side, or the corner arcs would overlap: a box of 100
    // by 20 asked for a radius of 30 gets 10, which makes its ends half circles. The outer limit
    // of 0 covers a box whose size came out negative.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    // Starts without a current point. cairo_arc would otherwise draw a line to its start from
    // wherever the path last ended. The four arcs run clockwise on the screen from the top right
    // corner, and cairo joins them with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

// Sets the source and leaves the filling to the caller. Past the two ends the gradient goes on in
// its end colours. The pattern can be destroyed here because the context keeps a reference of its
// own.
void vertical_gradient(cairo_t* cr, double top, double bottom, Rgb from, Rgb to) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(g, 0, from.r, from.g, from.b);
    cairo_pattern_add_color_stop_rgb(g, 1, to.r, to.g, to.b);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

// A smooth ridge through points spaced evenly across the stage, closed down to `base`.
void ridge(cairo_t* cr, const std::vector<double>& heights, double base) {
    // Needs at least two heights, as the step divides by their number less one. Nine heights give
    // eight steps across the stage.
    const double step = static_cast<double>(kStageWidth) / (heights.size() - 1);
    cairo_move_to(cr, 0, base);
    cairo_line_to(cr, 0, heights[0]);
    for (std::size_t i = 1; i < heights.size(); ++i) {
        double x0 = (i - 1) * step, x1 = i * step;
        // Both control points sit half a step in and at the height of their own end. The curve is
        // therefore level at every point, and neighbouring pieces meet without a corner.
        cairo_curve_to(cr, x0 + step / 2, heights[i - 1], x1 - step / 2, heights[i], x1, heights[i]);
    }
    cairo_line_to(cr, kStageWidth, base);
    cairo_close_path(cr);
}

// The height of a ridge at x, by a smooth step between the two nearest points. It follows the
// drawn curve closely but not exactly, a matter of a few pixels for heights as near to each other
// as draw_land's. The index stops at the last pair and t at 1, so an x at or past the right edge
// takes the last height.
double ridge_at(const std::vector<double>& heights, double x) {
    const double step = static_cast<double>(kStageWidth) / (heights.size() - 1);
    std::size_t i = std::min(heights.size() - 2, static_cast<std::size_t>(std::max(0.0, x / step)));
    double t = std::clamp(x / step - i, 0.0, 1.0);
    return heights[i] + (heights[i + 1] - heights[i]) * t * t * (3 - 2 * t);
}

// A few far-off shapes along the ridge that say which region this is at a glance: trees on the
// island, pyramids in the desert, sails off the seaside, towers of the castle, pagodas in the sky.
void draw_motif(cairo_t* cr, Region region, const std::vector<double>& far, Rgb colour, Dice& dice) {
    if (region == Region::interface) return;
    const int count = region == Region::island ? 7 : 3;
    for (int i = 0; i < count; ++i) {
        // Each shape keeps to the middle part of its own share of the stage, from 0.2 to 0.8 of
        // it, so they stay spread out. The 6 pixels sink its foot below the ridge line; draw_land
        // fills the ridge afterwards and hides it, along with the small difference between
        // ridge_at and the drawn curve.
        const double x = (i + dice.uniform(0.2, 0.8)) * kStageWidth / count, y = ridge_at(far, x) + 6;
        const double s = dice.uniform(0.8, 1.25);
        cairo_new_path(cr);
        switch (region) {
            case Region::island:
                cairo_rectangle(cr, x - 3 * s, y - 26 * s, 6 * s, 26 * s);
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y - 34 * s, 16 * s, 0, 2 * kPi);
                break;
            case Region::desert:
                cairo_move_to(cr, x - 60 * s, y);
                cairo_line_to(cr, x, y - 55 * s);
                cairo_line_to(cr, x + 60 * s, y);
                cairo_close_path(cr);
                break;
            case Region::seaside:
                cairo_rectangle(cr, x - 22 * s, y - 10 * s, 44 * s, 8 * s);
                cairo_move_to(cr, x - 2 * s, y - 12 * s);
                cairo_line_to(cr, x - 2 * s, y - 52 * s);
                cairo_line_to(cr, x - 24 * s, y - 12 * s);
                cairo_close_path(cr);
                cairo_move_to(cr, x + 2 * s, y - 12 * s);
                cairo_line_to(cr, x + 2 * s, y - 44 * s);
                cairo_line_to(cr, x + 20 * s, y - 12 * s);
                cairo_close_path(cr);
                break;
            case Region::castle: {
                const double w = 34 * s, h = 70 * s;
                cairo_rectangle(cr, x - w / 2, y - h, w, h);
                // Three battlements, each 0.2 of the tower's width and starting at 0, 0.4 and 0.8
                // of it. They leave two equal gaps and end flush with the right wall.
                for (int k = 0; k < 3; ++k) cairo_rectangle(cr, x - w / 2 + k * w * 0.4, y - h - 8 * s, w * 0.2, 8 * s);
                break;
            }
            case Region::sky:
                // Three roofs, narrowing upwards. At a scale of 1 they are 46, 34 and 22 wide,
                // with tops 16, 34 and 52 above the foot. Each is 14 high on a pitch of 18, which
                // leaves 4 pixels of air between them.
                for (int k = 0; k < 3; ++k) {
                    const double w = (46 - 12 * k) * s, top = y - (16 + 18 * k) * s;
                    cairo_move_to(cr, x - w / 2, top + 14 * s);
                    cairo_line_to(cr, x - w * 0.3, top);
                    cairo_line_to(cr, x + w * 0.3, top);
                    cairo_line_to(cr, x + w / 2, top + 14 * s);
                    cairo_close_path(cr);
                }
                break;
            case Region::interface:
                break;
        }
        set_colour(cr, colour);
        cairo_fill(cr);
    }
}

// Paints from back to front: sky, motif, far ridge, ground, near ridge, path, tufts. Later layers
// hide the lower edges of earlier ones, so the order matters. So does the order of the dice calls,
// since one call more or less changes every random detail after it.
void draw_land(cairo_t* cr, const SceneDescription& d, const Palette& p, Dice& dice) {
    const double hz = d.horizon, W = kStageWidth, H = kStageHeight;
    // An open sky is simply not painted and stays clear. Otherwise the sky reaches 2 pixels past
    // the horizon, so that no seam shows where the ground begins.
    if (!d.sky_open) {
        cairo_rectangle(cr, 0, 0, W, hz + 2);
        vertical_gradient(cr, 0, hz, p.sky_top, p.sky_low);
        cairo_fill(cr);
    }
    std::vector<double> far(9), near(7);
    // Smaller y is higher on the stage. The far ridge stands 12 to 70 pixels above the horizon,
    // while the near one below starts 25 to 70 under it, in the foreground.
    for (double& h : far) h = hz - dice.uniform(12, 70);
    for (double& h : near) h = hz + dice.uniform(25, 70);
    const Rgb distance = mix(p.land_far, p.sky_low, 0.4);
    draw_motif(cr, d.region, far, darker(distance, 0.12), dice);
    ridge(cr, far, hz + 4);
    set_colour(cr, distance);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, hz, W, H - hz);
    vertical_gradient(cr, hz, H, p.land_far, p.land_near);
    cairo_fill(cr);
    ridge(cr, near, H);
    vertical_gradient(cr, hz, H, mix(p.land_far, p.land_near, 0.35), darker(p.land_near, 0.15));
    cairo_fill(cr);
    // A path from the foot of the stage into the distance.
    double foot = dice.uniform(380, 640), end = dice.uniform(300, 720);
    cairo_move_to(cr, foot - 150, H);
    cairo_curve_to(cr, foot - 120, H - 150, end - 40, hz + 120, end - 8, hz + 30);
    cairo_line_to(cr, end + 8, hz + 30);
    cairo_curve_to(cr, end + 40, hz + 120, foot + 120, H - 150, foot + 150, H);
    cairo_close_path(cr);
    set_colour(cr, lighter(p.land_near, 0.4), 0.35);
    cairo_fill(cr);
    // Tufts, larger nearer the front.
    for (int i = 0; i < 90; ++i) {
        // The power of 0.8 moves tufts a little towards the front: a throw of 0.5 becomes a depth
        // of about 0.57. That depth sets both the place and the size, here a half-width of about
        // 8.3 and, after the flattening to 0.45, a half-height of about 3.7.
        double depth = std::pow(dice.uniform(), 0.8);
        double y = hz + 12 + depth * (H - hz - 12), x = dice.uniform(0, W), s = 2 + 11 * depth;
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, s, s * 0.45);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        // The scale is undone before the fill. The path keeps its flattened shape, because cairo
        // transforms points as they are added.
        cairo_restore(cr);
        bool light = dice.uniform() < 0.4;
        set_colour(cr, light ? lighter(p.land_near, 0.3) : darker(p.land_near, 0.3), 0.45);
        cairo_fill(cr);
    }
}

void draw_room(cairo_t* cr, const SceneDescription& d, const Palette& p, Dice& dice) {
    const double hz = d.horizon, W = kStageWidth, H = kStageHeight;
    const Rgb wall = mix(p.land_far, hex(0xb0a890), 0.45);
    cairo_rectangle(cr, 0, 0, W, hz + 1);
    vertical_gradient(cr, 0, hz, darker(wall, 0.35), wall);
    cairo_fill(cr);
    // The upper end of uniform is excluded, so the cast gives 0 or 1, and the room has two or
    // three pillars.
    int pillars = 2 + static_cast<int>(dice.uniform(0, 2));
    for (int i = 0; i < pillars; ++i) {
        double x = (i + 0.5) * W / pillars + dice.uniform(-60, 60);
        cairo_rectangle(cr, x - 34, 0, 68, hz);
        set_colour(cr, darker(wall, 0.2));
        cairo_fill(cr);
        cairo_rectangle(cr, x - 26, 0, 14, hz);
        set_colour(cr, lighter(wall, 0.2), 0.5);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, hz, W, H - hz);
    vertical_gradient(cr, hz, H, darker(p.land_far, 0.2), darker(p.land_near, 0.1));
    cairo_fill(cr);
    // The floor lines start at a vanishing point 260 pixels above the horizon and would run across
    // the wall. The clip keeps them on the floor.
    cairo_save(cr);
    cairo_rectangle(cr, 0, hz, W, H - hz);
    cairo_clip(cr);
    const double vx = W / 2 + dice.uniform(-120, 120), vy = hz - 260;
    // The feet of the lines run from one stage width left of the picture to one width right of it.
    // Near the horizon the lines crowd together, and without the outer ones the far corners of the
    // floor would be bare.
    for (double x = -W; x <= 2 * W; x += 90) {
        cairo_move_to(cr, vx, vy);
        cairo_line_to(cr, x, H);
    }
    // The square spreads the cross lines as they come nearer. t takes 0.1, 0.32, 0.54, 0.76 and
    // 0.98, which puts them at about 0.01, 0.10, 0.29, 0.58 and 0.96 of the floor's depth.
    for (double t = 0.1; t < 1; t += 0.22) {
        double y = hz + (H - hz) * t * t;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
    }
    set_colour(cr, darker(p.land_near, 0.35), 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_rectangle(cr, 0, hz - 6, W, 12);
    set_colour(cr, darker(wall, 0.45));
    cairo_fill(cr);
}

void draw_arrow(cairo_t* cr, Feature::Direction dir, double cx, double cy, double size, Rgb fill) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The arrow is described once, pointing right in a box of side 1, and turned from there. As y
    // grows downwards, a quarter turn of +90 degrees points down. Up is what remains when the
    // other three directions don't match.
    double angle = dir == Feature::Direction::right ? 0
                   : dir == Feature::Direction::down ? kPi / 2
                   : dir == Feature::Direction::left ? kPi
                                                     : -kPi / 2;
    cairo_rotate(cr, angle);
    cairo_scale(cr, size, size);
    cairo_move_to(cr, -0.45, -0.14);
    cairo_line_to(cr, 0.05, -0.14);
    cairo_line_to(cr, 0.05, -0.4);
    cairo_line_to(cr, 0.5, 0);
    cairo_line_to(cr, 0.05, 0.4);
    cairo_line_to(cr, 0.05, 0.14);
    cairo_line_to(cr, -0.45, 0.14);
    cairo_close_path(cr);
    // Restored between the path and the stroke: the path keeps its size and turn, while the line
    // width of 3 counts in the caller's units. Stroked under the scale, the line would be 3 times
    // as wide as the arrow itself.
    cairo_restore(cr);
    set_colour(cr, fill, 0.9);
    cairo_fill_preserve(cr);
    set_colour(cr, kInk, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

using Rect = StageRect;

// The shared area of two boxes, 0 when they just touch. Both extents are tested before they are
// multiplied, because two negative ones would give a positive area for boxes that lie apart.
double overlap(const Rect& a, const Rect& b) {
    const double w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const double h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// A score rather than an exact area: where two pictures overlap each other, the shared part counts
// twice.
double covered_by(const std::vector<Rect>& pictures, const Rect& r) {
    double sum = 0;
    for (const Rect& p : pictures) sum += overlap(p, r);
    return sum;
}

// Used both by place_labels to measure names and by draw_scene to write them. The two have to
// agree, or the boxes would not fit the text that goes into them.
TextStyle label_style() {
    TextStyle name;
    name.bold = true;
    name.size = 17;
    name.min_size = 10;
    name.colour = hex(0xfffbe8);
    return name;
}

bool has_room(const Feature& f) { return f.width >= 70 && f.height >= 60; }

// The edge of what takes the thing's touches: its outline, or its box with rounded corners.
void feature_path(cairo_t* cr, const Feature& f) {
    // An outline's points are taken as they are, in the same coordinates as the feature. For a box
    // the corner radius is a quarter of its shorter side, at most 14: a box of 40 by 80 gets 10.
    if (f.outline.empty()) {
        rounded(cr, f.x - f.width / 2, f.y - f.height / 2, f.width, f.height,
                std::min(14.0, std::min(f.width, f.height) / 4));
        return;
    }
    cairo_new_sub_path(cr);
    for (const auto& at : f.outline) cairo_line_to(cr, at.x, at.y);
    cairo_close_path(cr);
}

// Whatever is not an area is drawn as a way out with a dashed edge and an arrow, so draw_scene
// leaves pictures out before it calls this. `pictures` holds the boxes laid over the background,
// and only the arrow's place depends on it.
void draw_feature(cairo_t* cr, const Feature& f, const Palette& p, const std::vector<StageRect>& pictures = {}) {
    const double top = f.y - f.height / 2;
    if (f.kind == Feature::Kind::area) {
        feature_path(cr, f);
        set_colour(cr, {1, 1, 1}, 0.16);
        cairo_fill_preserve(cr);
        set_colour(cr, kInk, 0.85);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        set_colour(cr, hex(0xfff4c8));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    } else {
        const bool room = has_room(f);
        feature_path(cr, f);
        const double dash[] = {10, 6};
        cairo_set_dash(cr, dash, 2, 0);
        set_colour(cr, hex(0xfff4c8), 0.85);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // The dash pattern is part of the context's state and would carry over into the arrow's
        // edge and later strokes.
        cairo_set_dash(cr, nullptr, 0, 0);
        // With room inside, the arrow gets 0.7 of the height and stands at 0.4 of it, which leaves
        // the foot for the name. A way out of 200 by 100 gets an arrow of min(200, 70, 150) * 0.85
        // = 59.5. A small one of 60 by 50 gets 42.5, at its centre.
        double size = std::min({f.width, f.height * (room ? 0.7 : 1.0), 150.0}) * 0.85;
        double cy = room ? top + f.height * 0.4 : f.y;
        // The arrow goes where the pictures laid over the background leave the way out in sight.
        double least = covered_by(pictures, {f.x - size / 2, cy - size / 2, size, size});
        for (double at : {0.55, 0.7, 0.25}) {
            // Each trial height is held inside the feature. Only a strictly smaller overlap moves
            // the arrow, so without pictures in the way it stays at its first place.
            const double y = std::clamp(top + f.height * at, top + size / 2, top + f.height - size / 2);
            const double c = covered_by(pictures, {f.x - size / 2, y - size / 2, size, size});
            if (c < least) least = c, cy = y;
        }
        // Above the foot of the widest screen, or a wide window cuts it off.
        cy = std::min(cy, kLabelBand.top + kLabelBand.height - size / 2);
        draw_arrow(cr, f.direction, f.x, cy, size, p.accent);
    }
}


Rect box_of_feature(const Feature& f) { return {f.x - f.width / 2, f.y - f.height / 2, f.width, f.height}; }

// A round dark badge with white letters, centred at a point.// A round dark badge with white letters, centred at a point.
void draw_badge(cairo_t* cr, const std::string& text, double cx, double cy, double r) {
    // Drops any path still pending, as a leftover point would be joined to the circle by a line.
    // The text then gets a square box of side 2r and one line: it starts at 1.3 of the radius for
    // a single byte and 0.9 for more, and draw_text shrinks it if it still does not fit.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    set_colour(cr, kInk, 0.9);
    cairo_fill_preserve(cr);
    set_colour(cr, {1, 1, 1});
    cairo_set_line_width(cr, std::max(1.0, r * 0.12));
    cairo_stroke(cr);
    TextStyle t;
    t.bold = true;
    t.size = r * (text.size() == 1 ? 1.3 : 0.9);
    t.min_size = 4;
    t.halo = false;
    t.max_lines = 1;
    draw_text(cr, text, t, cx - r, cy - r, 2 * r, 2 * r);
}

}  // namespace

// Gives one label to each thing that is drawn on the background, in the order of the features.
// Each name is placed for good before the next is looked at, so earlier features get the better
// places and their labels become obstacles for later ones. Work is in stage pixels, and nothing is
// drawn here.
std::vector<SceneLabel> place_labels(const SceneDescription& d) {
    std::vector<Rect> obstacles;
    // The interface screens show no heads-up display.
    if (d.region != Region::interface)
        for (const Rect& hud : kHudCorners) obstacles.push_back(hud);
    for (const SceneMark& m : d.marks) obstacles.push_back({m.x - kBadgeRadius - 2, m.y - kBadgeRadius - 2,
                                                            2 * kBadgeRadius + 4, 2 * kBadgeRadius + 4});
    std::vector<Rect> pictures;
    for (const Feature& f : d.features)
        if (f.kind == Feature::Kind::picture && f.shown) pictures.push_back(box_of_feature(f));
    std::vector<SceneLabel> placed;
    const TextStyle style = label_style();
    for (const Feature& f : d.features) {
        // Pictures get no name here, and a thing that lies on a picture is left to that picture,
        // whose own drawing names it when it carries things.
        if (f.kind == Feature::Kind::picture || !f.on.empty()) continue;
        const Rect area = box_of_feature(f);
        const bool room = has_room(f);
        // A thing with room has its name wrapped to its own width. A small one may use up to 180
        // pixels, since its name will stand beside it.
        const TextExtent e = measure_text(f.name, style, room ? f.width - 8 : std::max(f.width, 180.0), 48);
        // The 8 and 4 are a margin of 4 at the sides and 2 above and below, which draw_scene takes
        // off again before it writes. Rounding up keeps the text's box from coming out narrower
        // than measured, which could wrap the name differently. A measured width of 93.2 gives a
        // label 102 wide.
        const double w = std::ceil(e.width) + 8, h = std::ceil(e.height) + 4;
        // A thing hidden behind a picture keeps its name on it, to be seen with it.
        const bool hidden = std::any_of(pictures.begin(), pictures.end(), [&](const Rect& p) {
            return overlap(p, area) >= 0.6 * area.width * area.height;
        });
        const double top = area.top, bottom = area.top + area.height;
        // Candidate centres, best first. With room the name goes inside, a way out's at its foot
        // under the arrow; after that come the places below, above, right and left of the thing.
        // The order matters, as the first place without conflict is taken and a tie keeps the
        // earlier one.
        std::vector<std::pair<double, double>> centres;
        if (room) {
            centres.push_back({f.x, f.kind == Feature::Kind::exit ? bottom - h / 2 - 2 : f.y});
            centres.push_back({f.x, top + h / 2 + 2});
            centres.push_back({f.x, bottom - h / 2 - 2});
        }
        centres.push_back({f.x, bottom + h / 2 + 2});
        centres.push_back({f.x, top - h / 2 - 2});
        centres.push_back({area.left + area.width + w / 2 + 4, f.y});
        centres.push_back({area.left - w / 2 - 4, f.y});
        if (room) centres.push_back({f.x, f.y + h});
        SceneLabel best;
        double least = -1;
        for (auto [cx, cy] : centres) {
            // The label is pushed back into the band before it is scored, so the score is for the
            // place it would really have. A candidate beyond the edge may therefore end up over
            // its own thing.
            Rect r{std::clamp(cx - w / 2, kLabelBand.left, kLabelBand.left + kLabelBand.width - w),
                   std::clamp(cy - h / 2, kLabelBand.top, kLabelBand.top + kLabelBand.height - h), w, h};
            // A name under another, a mark or a corner button is worse than one under a picture.
            double conflict = 0;
            for (const SceneLabel& other : placed)
                conflict += 20 * overlap(r, {other.left, other.top, other.width, other.height});
            for (const Rect& o : obstacles) conflict += 20 * overlap(r, o);
            // Pictures weigh 1 for each square pixel and the other obstacles 20: 10 square pixels
            // over another name count as much as 200 under a picture. For a hidden thing pictures
            // don't count at all, which lets its name go under the picture with it.
            if (!hidden) conflict += covered_by(pictures, r);
            // The starting value of -1 stands for no candidate yet, so the first one is taken
            // whatever its score. When every place conflicts, the least bad is used and the thing
            // still gets its name.
            if (least < 0 || conflict < least) {
                least = conflict;
                best = {f.name, r.left, r.top, r.width, r.height};
            }
            if (conflict == 0) break;
        }
        placed.push_back(best);
    }
    return placed;
}

// An empty place: a dark dashed edge with a light one inside, so it reads on any ground.
void draw_outline(cairo_t* cr, const ClearBox& b) {
    // The box is given by its centre. Saving the state keeps the dash pattern and the line widths
    // from reaching later drawing. Both strokes follow the same path with the same dashes, so the
    // narrow light line lies along the middle of each wide dark one.
    cairo_save(cr);
    double radius = std::min(b.width, b.height) * 0.08;
    double x = b.x - b.width / 2, y = b.y - b.height / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + b.width - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + b.width - radius, y + b.height - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + b.height - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill_preserve(cr);
    const double dash[] = {10, 6};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgba(cr, 0.1, 0.08, 0.06, 0.85);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 1, 0.98, 0.9, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Draws in stage coordinates on whatever context it is given: make_scene uses a canvas of stage
// size, and make_contact_sheet scales the context down first. The layers go from ground to photo,
// outlines, marks, things and names, with names last so that nothing covers them.
void draw_scene(cairo_t* cr, const SceneDescription& d) {
    const Palette& p = palette(d.region);
    Dice dice(fnv1a(d.short_name));
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kStageWidth, kStageHeight);
    cairo_clip(cr);
    if (d.indoor)
        draw_room(cr, d, p, dice);
    else
        draw_land(cr, d, p, dice);
    if (!d.clear.empty()) {
        // Clearing erases the landscape already painted, so the holes are cut after it and before
        // the outlines, marks and things, which may then stand over a hole. The operator must go
        // back to OVER, or everything drawn later would erase too.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        for (const ClearBox& b : d.clear) cairo_rectangle(cr, b.x - b.width / 2, b.y - b.height / 2, b.width, b.height);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    // The clue fills the band every screen shape shows, a little inside it.
    if (!d.photo.empty()) draw_clue_photo(cr, d.photo, 112, 159, 800, 450);
    for (const ClearBox& b : d.outlines) draw_outline(cr, b);
    for (const SceneMark& m : d.marks) draw_badge(cr, m.text, m.x, m.y, kBadgeRadius);
    std::vector<StageRect> pictures;
    // The boxes of the shown pictures are gathered before the first feature is drawn, as a way out
    // needs the full list to find a place for its arrow.
    for (const Feature& f : d.features)
        if (f.kind == Feature::Kind::picture && f.shown) pictures.push_back(box_of_feature(f));
    for (const Feature& f : d.features)
        if (f.kind != Feature::Kind::picture && f.on.empty()) draw_feature(cr, f, p, pictures);
    const TextStyle style = label_style();
    // The insets undo the margin that place_labels added around the measured text, so draw_text
    // gets the rounded-up text size.
    for (const SceneLabel& l : place_labels(d)) draw_text(cr, l.text, style, l.left + 4, l.top + 2, l.width - 8, l.height - 4);
    cairo_restore(cr);
    // An interface screen's controls lie all over it: its name would show under one of them.
    if (!d.background || d.region == Region::interface) return;
    // The scene's own name, small, at the top of the middle of the band a 16:9 screen shows: the
    // corners hold the menu, the reset and the skip buttons.
    cairo_save(cr);
    TextStyle corner;
    corner.size = 14;
    corner.max_lines = 1;
    corner.colour = hex(0xfffbe8);
    draw_text(cr, d.short_name, corner, kStageWidth / 2.0 - 200, 100, 400, 20);
    cairo_restore(cr);
}

std::string make_scene(const SceneDescription& d) {
    Canvas canvas(kStageWidth, kStageHeight);
    draw_scene(canvas.cr(), d);
    return canvas.encode(d.path);
}

namespace {

// The badge sits in the top right corner, and an empty mark draws nothing. On a picture of 200 by
// 200 the radius is 28 and the margin 6, which puts the centre at 166,34.
void draw_mark(cairo_t* cr, const std::string& mark, double w, double h) {
    if (mark.empty()) return;
    const double m = std::min(w, h), r = std::clamp(m * 0.14, 7.0, 40.0);
    draw_badge(cr, mark, w - r - std::max(2.0, m * 0.03), r + std::max(2.0, m * 0.03), r);
}

ShapeStyle style_of(const Look& look, std::uint64_t seed, bool opaque) {
    ShapeStyle s;
    s.colour = look.colour;
    if (look.faded) {
        // Faded things turn grey by their brightness: a luminance of 0 gives 0.35 and one of 1
        // gives 0.85, so both very dark and very light things stay visible. In make_object the
        // whole drawing is also painted at half strength.
        double l = 0.35 + 0.5 * luminance(look.colour);
        s.colour = {l, l, l};
    }
    s.facing_left = look.facing_left;
    s.turn = look.turn;
    s.half = look.half;
    s.seed = seed;
    s.opaque = opaque;
    s.name = look.label;
    return s;
}

// One picture for a whole board of pieces, drawn over `W` by `H`: a wash whose hue runs across and
// whose light runs down, rings and rays from an off-centre sun and a diagonal band, all crossing the
// cuts, and a double border round the rim. The dice are the picture's name, so every piece of it
// agrees with every other.
void draw_mosaic(cairo_t* cr, const std::string& name, double W, double H) {
    // Seeded by the mosaic's name and not by the piece's path, so each piece makes the same throws
    // and draws the same board. This also needs W and H to be equal for all the pieces, which
    // means pieces of one size and one grid. A throw that depended on the piece would break the
    // picture at the cuts.
    Dice dice(fnv1a("mosaic " + name));
    const double m = std::min(W, H);
    const double hue = dice.uniform(0, 1);
    auto tone = [&](double at, double light) {
        // A wheel of hues turned by the name; saturated enough to tell neighbours apart.
        double a = 2 * kPi * (hue + at * 0.45);
        // Three cosines about a third of a turn apart give the three colours, each between 0.15
        // and 0.95. `at` runs from 0 to 1 across the board and turns the wheel by 0.45 of a
        // circle, so the left and right sides differ clearly in hue.
        Rgb c{0.55 + 0.4 * std::cos(a), 0.55 + 0.4 * std::cos(a - 2.1), 0.55 + 0.4 * std::cos(a + 2.1)};
        return mix(c, light > 0 ? Rgb{1, 1, 1} : Rgb{0, 0, 0}, std::abs(light));
    };
    cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, W, 0);
    for (int i = 0; i <= 4; ++i) {
        Rgb c = tone(i / 4.0, 0);
        cairo_pattern_add_color_stop_rgb(across, i / 4.0, c.r, c.g, c.b);
    }
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_set_source(cr, across);
    cairo_fill(cr);
    cairo_pattern_destroy(across);
    cairo_pattern_t* down = cairo_pattern_create_linear(0, 0, 0, H);
    cairo_pattern_add_color_stop_rgba(down, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(down, 0.5, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(down, 1, 0, 0, 0, 0.45);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_set_source(cr, down);
    cairo_fill(cr);
    cairo_pattern_destroy(down);

    const double sx = W * dice.uniform(0.3, 0.45), sy = H * dice.uniform(0.3, 0.45);
    // Rays from the sun to the rim.
    set_colour(cr, hex(0xfff4c8), 0.55);
    // Twelve rays about 0.52 radians apart, each moved on by up to 0.2 and 0.12 wide, so
    // neighbours don't run into each other. They reach two board sizes out, past the rim from any
    // place the sun can take. One fill paints them all at the same strength.
    for (int i = 0; i < 12; ++i) {
        double a = 2 * kPi * i / 12 + dice.uniform(0, 0.2);
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, sx + std::cos(a - 0.06) * 2 * W, sy + std::sin(a - 0.06) * 2 * H);
        cairo_line_to(cr, sx + std::cos(a + 0.06) * 2 * W, sy + std::sin(a + 0.06) * 2 * H);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    // Rings about it, of changing width.
    for (int i = 1; i <= 7; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, sx, sy, m * 0.11 * i, 0, 2 * kPi);
        set_colour(cr, i % 2 == 0 ? kInk : hex(0xfffbe8), 0.7);
        cairo_set_line_width(cr, m * (0.008 + 0.004 * i));
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, sx, sy, m * 0.08, 0, 2 * kPi);
    set_colour(cr, hex(0xf0c030));
    cairo_fill_preserve(cr);
    set_colour(cr, kInk);
    cairo_set_line_width(cr, m * 0.012);
    cairo_stroke(cr);
    // A band from corner to corner, and a wave along the lower part.
    cairo_move_to(cr, 0, H * 0.85);
    cairo_line_to(cr, W * 0.15, H);
    cairo_line_to(cr, W, H * 0.1);
    cairo_line_to(cr, W * 0.85, 0);
    cairo_close_path(cr);
    set_colour(cr, kInk, 0.25);
    cairo_fill(cr);
    cairo_move_to(cr, 0, H * 0.72);
    for (int i = 1; i <= 32; ++i) {
        double x = W * i / 32.0;
        cairo_line_to(cr, x, H * 0.72 + std::sin(i * 0.9) * H * 0.04);
    }
    set_colour(cr, hex(0x2a4a7a), 0.8);
    cairo_set_line_width(cr, m * 0.02);
    cairo_stroke(cr);
    // The rim: only the pieces on the edge carry a part of it.
    const double lw = m * 0.02;
    // Set in by half the line's width, because a stroke is centred on its path and the outer half
    // would otherwise be lost at the board's edge.
    cairo_rectangle(cr, lw / 2, lw / 2, W - lw, H - lw);
    set_colour(cr, kInk);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    cairo_rectangle(cr, lw * 2, lw * 2, W - lw * 4, H - lw * 4);
    set_colour(cr, hex(0xd4a927));
    cairo_set_line_width(cr, lw * 0.6);
    cairo_stroke(cr);
}

// The look's piece of its mosaic, filling the picture.
void draw_mosaic_piece(cairo_t* cr, const Look& look, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    // The clip is set before the shift, so it is the picture's own frame. The board then slides
    // underneath: piece 2,1 of a 3 by 2 grid at 100 by 100 moves it by -100,0 and draws the whole
    // 300 by 200, of which the second square of the top row shows.
    cairo_clip(cr);
    cairo_translate(cr, -(look.piece_column - 1) * w, -(look.piece_row - 1) * h);
    draw_mosaic(cr, look.mosaic, w * look.columns, h * look.rows);
    cairo_restore(cr);
    // A fine cut round each piece, so the pieces read as tiles.
    if (look.columns * look.rows > 1) {
        // The half pixel puts the line of width 1 over whole pixels; on whole coordinates it would
        // smear over two. A mosaic of a single piece gets no cut.
        cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
        set_colour(cr, kInk, 0.5);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

// A thing with its name beneath, on a card or not: items at every size, and objects.
void draw_thing_card(cairo_t* cr, const Look& look, const ShapeStyle& style, double w, double h, bool card,
                     bool opaque) {
    const double m = std::min(w, h);
    if (card) {
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h * 0.4, m * 0.1, w / 2, h / 2, std::hypot(w, h) / 2);
        Rgb centre = mix(look.colour, kPaper, 0.85), edge = mix(look.colour, hex(0xc9b890), 0.7);
        cairo_pattern_add_color_stop_rgb(g, 0, centre.r, centre.g, centre.b);
        cairo_pattern_add_color_stop_rgb(g, 1, edge.r, edge.g, edge.b);
        const double lw = std::clamp(m * 0.03, 1.0, 6.0);
        if (opaque) {
            // A JPEG has no clear corners: they take the card's edge colour rather than white.
            set_colour(cr, darker(edge, 0.3));
            cairo_paint(cr);
        }
        rounded(cr, lw / 2, lw / 2, w - lw, h - lw, m * 0.1);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        set_colour(cr, darker(edge, 0.45));
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    }
    // No name is written on a picture less than 40 high, on a plain look, or where the shape
    // carves the name itself and would show it twice. label_h is then 0 and the shape gets the
    // freed height.
    const bool named = !look.label.empty() && h >= 40 && !look.plain && !carves_its_name(look.shape, look.label);
    const double label_h = named ? std::clamp(h * 0.24, 12.0, 56.0) : 0;
    const double inset = m * 0.08;
    // A tall thing is named at its top: its foot often stands behind the floor in front of it (a
    // statue that sinks, a door in its frame).
    const bool on_top = h >= 1.6 * w;
    // The shape's box loses the label's height and moves down by it when the name stands on top.
    // On a card of 128 by 128 the label takes 30.7 and the inset 10.2, which leaves the shape
    // about 107.5 by 76.8.
    draw_shape(cr, look.shape, inset, inset + (on_top ? label_h : 0), w - 2 * inset, h - 2 * inset - label_h, style);
    if (named) {
        TextStyle t;
        t.size = std::clamp(label_h * (card ? 0.48 : 0.56), 8.0, 28.0);
        t.colour = card ? kInk : hex(0xfffbe8);
        t.halo = !card;
        draw_text(cr, look.label, t, m * 0.04, on_top ? inset * 0.6 : h - label_h - inset * 0.6, w - m * 0.08,
                  label_h);
    }
    draw_mark(cr, look.mark, w, h);
}

void draw_button(cairo_t* cr, const Look& look, const ShapeStyle& style, double w, double h) {
    const double m = std::min(w, h);
    const double ring = std::max(2.0, m * 0.05);
    // Nearly square buttons are round: 100 by 120 has a ratio of 1.2 and gets a circle over its
    // shorter side, while 100 by 130 gets rounded corners. Half the ring and one pixel more are
    // kept free, so the stroke stays inside the picture.
    const bool round = std::max(w, h) / m < 1.25;
    if (round) {
        cairo_new_path(cr);
        cairo_arc(cr, w / 2, h / 2, m / 2 - ring / 2 - 1, 0, 2 * kPi);
    } else {
        rounded(cr, ring / 2 + 1, ring / 2 + 1, w - ring - 2, h - ring - 2, m * 0.25);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h * 0.35, m * 0.05, w / 2, h / 2, m * 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.36, 0.32, 0.28);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.14, 0.12, 0.1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    set_colour(cr, hex(0xd4a927));
    cairo_set_line_width(cr, ring);
    cairo_stroke(cr);
    // The name needs a shorter side of 60. With one of 100 the icon is 50 high and its centre 8
    // above the middle, so it ends 17 below the middle, and the name fills the next 17. That ends
    // at 34, inside the ring, whose inner edge is 44 from the centre.
    const bool named = !look.label.empty() && m >= 60;
    const double icon = m * (named ? 0.5 : 0.62);
    const double cy = named ? h / 2 - m * 0.08 : h / 2;
    draw_shape(cr, look.shape, w / 2 - icon / 2, cy - icon / 2, icon, icon, style);
    if (named) {
        TextStyle t;
        t.size = std::max(8.0, m * 0.13);
        t.min_size = 6;
        t.max_lines = 1;
        t.colour = hex(0xfffbe8);
        draw_text(cr, look.label, t, w / 2 - m * 0.36, cy + icon / 2, m * 0.72, m * 0.17);
    }
    draw_mark(cr, look.mark, w, h);
}

// A sheet of paper filling the picture, rolled at the top and the bottom, with its words written on
// it in ink, as large as fits. On the stage-sized letters the words keep above the Continue word
// that rises at the foot of the screen and inside the smallest box (a wide screen's exit letter's)
// that another language's translation lays over them.
void draw_paper_with_words(cairo_t* cr, const Look& look, double w, double h) {
    const Rgb paper = mix(look.colour, kPaper, 0.5);
    set_colour(cr, darker(paper, 0.55));
    cairo_paint(cr);
    const double m = std::min(w, h), roll = m * 0.06;
    rounded(cr, w * 0.1, roll, w * 0.8, h - 2 * roll, m * 0.02);
    set_colour(cr, paper);
    cairo_fill_preserve(cr);
    set_colour(cr, darker(paper, 0.4));
    cairo_set_line_width(cr, std::max(2.0, m * 0.004));
    cairo_stroke(cr);
    // The two rolls cover the top and bottom edges of the sheet and reach a little past its sides.
    // Their outlines use the line width set for the sheet above.
    for (double y : {roll, h - roll}) {
        rounded(cr, w * 0.07, y - roll * 0.6, w * 0.86, roll * 1.2, roll * 0.6);
        set_colour(cr, darker(paper, 0.15));
        cairo_fill_preserve(cr);
        set_colour(cr, darker(paper, 0.5));
        cairo_stroke(cr);
    }
    TextStyle t;
    t.family = "DejaVu Serif";
    t.size = std::max(12.0, m * 0.034);
    t.min_size = 8;
    t.colour = kInk;
    t.halo = false;
    t.align = Align::left;
    t.max_lines = 60;
    // Fixed lines apply only when the picture is at least stage size both ways; otherwise the text
    // takes the middle 72 percent of the height. Laid out that second way, 800 by 600 gives a box
    // from 136,84 that is 528 wide and ends at 516, with letters of 20.4 pixels before any
    // shrinking.
    const bool stage = w >= kStageWidth && h >= kStageHeight;
    const double top = stage ? 165 : h * 0.14, bottom = stage ? 505 : h * 0.86;
    draw_text(cr, look.words, t, w * 0.17, top, w * 0.66, bottom - top);
}

}  // namespace

std::string make_object(const ObjectDescription& d) {
    const bool opaque = ends_with(d.path, ".jpg");
    Canvas canvas(d.size.width, d.size.height);
    cairo_t* cr = canvas.cr();
    const double w = d.size.width, h = d.size.height;
    const ShapeStyle style = style_of(d.look, fnv1a(d.path), opaque);
    // A faded drawing is collected in a group and painted once at half strength further down.
    // Fading each part by itself would let the parts show through one another. The push and the
    // pop test the same flag, so they stay paired.
    if (d.look.faded) cairo_push_group(cr);
    // A JPEG can't leave its surroundings clear, so a ground is painted for those looks that don't
    // cover the picture themselves. A card is left out because draw_thing_card paints its own
    // corners.
    if (opaque && (d.look.plain || fills_picture(d.look.shape) || d.style == ObjectDescription::Style::button)) {
        set_colour(cr, mix(d.look.colour, hex(0x6c6660), 0.7));
        cairo_paint(cr);
    }
    // The order of this chain decides which option wins when several are given: words, mosaic,
    // photo, a shape that fills the picture, plain, then the style. A plain button is therefore
    // just its shape. The mark is drawn in the last three cases and has no effect in the first
    // four.
    if (!d.look.words.empty()) {
        draw_paper_with_words(cr, d.look, w, h);
    } else if (!d.look.mosaic.empty()) {
        draw_mosaic_piece(cr, d.look, w, h);
    } else if (!d.look.photo.empty()) {
        ShapeStyle frame = style;
        // The shape serves as a frame round the photo, so it is drawn without the label it might
        // otherwise write on itself.
        frame.name.clear();
        draw_shape(cr, d.look.shape, 0, 0, w, h, frame);
        draw_clue_photo(cr, d.look.photo, w * 0.1, h * 0.17, w * 0.8, h * 0.66);
    } else if (fills_picture(d.look.shape)) {
        draw_shape(cr, d.look.shape, 0, 0, w, h, style);
    } else if (d.look.plain) {
        const double inset = std::min(w, h) * 0.04;
        draw_shape(cr, d.look.shape, inset, inset, w - 2 * inset, h - 2 * inset, style);
        draw_mark(cr, d.look.mark, w, h);
    } else if (d.style == ObjectDescription::Style::button) {
        draw_button(cr, d.look, style, w, h);
    } else {
        draw_thing_card(cr, d.look, style, w, h, true, opaque);
    }
    if (d.look.faded) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.5);
    }
    const TextStyle name = label_style();
    // What a panel carries is a hole or slot something is put into, so its name stands at its top,
    // above the thing that comes to sit in its middle.
    for (const Feature& f : d.carried) {
        // Drawn after the faded group has been painted, so the slots of a faded panel keep their
        // full strength. draw_feature takes nothing but the accent from the palette, for the arrow
        // of a way out, and an object has no region of its own to take one from.
        draw_feature(cr, f, palette(Region::island));
        draw_text(cr, f.name, name, f.x - f.width / 2 + 2, std::max(0.0, f.y - f.height / 2 + 1), f.width - 4, 24);
    }
    return canvas.encode(d.path);
}

std::string make_item_picture(const ItemDescription& d, const std::string& path, PixelSize size) {
    const bool opaque = ends_with(path, ".jpg");
    Canvas canvas(size.width, size.height);
    // The seed is the item's, not the file's: every picture of it is the same drawing.
    const ShapeStyle style = style_of(d.look, fnv1a(d.name), opaque);
    // Words are read only where they can be: on the clue picture, not on the thumbnail.
    if (!d.look.words.empty() && std::min(size.width, size.height) >= kWordsAtLeast) {
        draw_paper_with_words(canvas.cr(), d.look, size.width, size.height);
    } else if (!d.look.photo.empty()) {
        // A clue drawn whole at every size, the thumbnail too, so the satchel shows the same thing.
        if (opaque) {
            set_colour(canvas.cr(), mix(d.look.colour, hex(0x6c6660), 0.7));
            cairo_paint(canvas.cr());
        }
        const double inset = std::min(size.width, size.height) * 0.04;
        draw_clue_photo(canvas.cr(), d.look.photo, inset, inset, size.width - 2 * inset, size.height - 2 * inset);
    } else {
        // The file type decides about the card as well: a JPEG, such as the thumbnail, shows the
        // thing on a card, and a PNG lying in a scene shows it alone on a clear ground.
        draw_thing_card(canvas.cr(), d.look, style, size.width, size.height, opaque, opaque);
    }
    return canvas.encode(path);
}

std::string make_sheet(const SheetDescription& d) {
    const PixelSize grid = sheet_grid(d);
    const double fw = d.frame.width, fh = d.frame.height, m = std::min(fw, fh);
    Canvas canvas(grid.width * d.frame.width, grid.height * d.frame.height);
    cairo_t* cr = canvas.cr();
    if (ends_with(d.path, ".jpg")) {
        set_colour(cr, hex(0x6c6660));
        cairo_paint(cr);
    }
    for (int i = 0; i < d.count; ++i) {
        // t starts at 0 and stays below 1, so the last frame leads into the first without
        // repeating it. With 8 frames the last t is 0.875, which for a spin is 315 degrees, and
        // the next step would be the full turn.
        const double x = (i % grid.width) * fw, y = (i / grid.width) * fh, t = static_cast<double>(i) / d.count;
        cairo_save(cr);
        cairo_rectangle(cr, x, y, fw, fh);
        // Keeps a turned or swung shape from spilling into the neighbouring frames, where it would
        // flash up as a stray piece. The shift after it lets the shape be placed as if its frame
        // were the whole picture.
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        ShapeStyle s;
        s.colour = d.colour;
        s.facing_left = d.facing_left;
        s.step = t;
        const double inset = m * 0.06;
        double bx = inset, by = inset, bw = fw - 2 * inset, bh = fh - 2 * inset;
        switch (d.motion) {
            case Motion::flap: s.flying = true; break;
            // Nothing is moved here: the step set above is what differs from frame to frame.
            case Motion::flicker: break;
            case Motion::spin: s.turn = 360 * t; break;
            case Motion::pulse: {
                // The scale goes from 0.6 at t = 0 to 1 at t = 0.5 and back. The corner is moved
                // before the sides shrink, because the shift is worked out from the full size;
                // that keeps the shape centred.
                double k = 0.6 + 0.4 * (0.5 - 0.5 * std::cos(2 * kPi * t));
                bx += bw * (1 - k) / 2, by += bh * (1 - k) / 2, bw *= k, bh *= k;
                break;
            }
            case Motion::bounce: {
                double k = 0.7;
                // The ball takes 0.7 of the box, and the other 0.3 is the height it can rise. At t
                // = 0 the rise is 0 and it rests on the bottom; at t = 0.5 it touches the top, and
                // then it comes down again.
                double rise = std::sin(kPi * t) * bh * (1 - k);
                bx += bw * (1 - k) / 2, bw *= k;
                by += bh * (1 - k) - rise, bh *= k;
                break;
            }
            case Motion::swing: {
                // Turned about the top of the box, where a pendulum hangs.
                const double unit = std::min(bw, bh);
                // The pivot lies 0.08 of the unit below the top of the centred square. Moving it
                // to the origin, turning and moving back turns the shape about that point. The
                // angle is +30 degrees at t = 0.25 and -30 at t = 0.75.
                const double px = bx + bw / 2, py = by + (bh - unit) / 2 + 0.08 * unit;
                cairo_translate(cr, px, py);
                cairo_rotate(cr, 30 * std::sin(2 * kPi * t) * kPi / 180);
                cairo_translate(cr, -px, -py);
                break;
            }
        }
        draw_shape(cr, d.shape, bx, by, bw, bh, s);
        cairo_restore(cr);
        // The number is written after the restore, in sheet coordinates, so it stays level and in
        // its corner while the shape moves. It counts from 1.
        TextStyle number;
        number.size = std::max(9.0, m * 0.13);
        number.align = Align::left;
        number.max_lines = 1;
        draw_text(cr, std::to_string(i + 1), number, x + 3, y + 2, fw * 0.4, number.size * 1.3);
    }
    return canvas.encode(d.path);
}

std::string make_mask(const MaskDescription& d) {
    Canvas canvas(d.size.width, d.size.height);
    cairo_t* cr = canvas.cr();
    // The rest of the canvas is left untouched and so stays clear, which is why read_mask insists
    // on a PNG. Without a wall the box is plain white.
    cairo_rectangle(cr, d.show.x, d.show.y, d.show.width, d.show.height);
    if (!d.wall) {
        set_colour(cr, {1, 1, 1});
        cairo_fill(cr);
        return canvas.encode(d.path);
    }
    // The room's wall as draw_room paints it, darker towards the top, with a lintel along its foot.
    const Rgb wall = mix(palette(*d.wall).land_far, hex(0xb0a890), 0.45);
    vertical_gradient(cr, d.show.y, d.show.y + d.show.height, darker(wall, 0.3), darker(wall, 0.1));
    cairo_fill(cr);
    // The lintel covers the last 12 pixels inside the box, so the opaque part keeps exactly the
    // size the record gave it. Its height and its darkening match the skirting draw_room paints at
    // the foot of its wall.
    cairo_rectangle(cr, d.show.x, d.show.y + d.show.height - 12, d.show.width, 12);
    set_colour(cr, darker(wall, 0.45));
    cairo_fill(cr);
    return canvas.encode(d.path);
}

void draw_map_piece(cairo_t* cr, const MapPiece& piece, const std::vector<MapPlace>& places) {
    const Rgb paper = hex(0xeadcb4), ink = hex(0x5a4630);
    set_colour(cr, paper);
    cairo_paint(cr);
    cairo_save(cr);
    // From here on everything is in map coordinates. A place near a cut is drawn on both pieces
    // from the same numbers, and its two halves meet.
    cairo_translate(cr, -piece.x, -piece.y);
    // The tiles' grid, faint, so a place is found by its tile.
    const double right = piece.x + piece.size.width, bottom = piece.y + piece.size.height;
    // Starts at the first grid line on or after the left edge: a piece that begins at 2.5 tile
    // widths gets its first line at 3. The lines thus stay on the tiles however the map is cut.
    for (double x = std::ceil(piece.x / kMapTileWidth) * kMapTileWidth; x <= right; x += kMapTileWidth) {
        cairo_move_to(cr, x, piece.y);
        cairo_line_to(cr, x, bottom);
    }
    for (double y = std::ceil(piece.y / kMapTileHeight) * kMapTileHeight; y <= bottom; y += kMapTileHeight) {
        cairo_move_to(cr, piece.x, y);
        cairo_line_to(cr, right, y);
    }
    set_colour(cr, darker(paper, 0.15));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double window = std::min(kMapTileWidth, kMapTileHeight) * kCoverWindow;
    for (const MapPlace& place : places) {
        const auto [cx, cy] = map_tile_centre(place.tile);
        // A place is skipped only when its centre lies more than a whole tile outside the piece.
        // Half a tile would do for the card itself; the wider margin leaves room for what stands
        // out over it, such as the balloon.
        if (cx + kMapTileWidth < piece.x || cx - kMapTileWidth > right || cy + kMapTileHeight < piece.y ||
            cy - kMapTileHeight > bottom)
            continue;
        rounded(cr, cx - kMapTileWidth / 2 + 6, cy - kMapTileHeight / 2 + 6, kMapTileWidth - 12, kMapTileHeight - 12,
                20);
        set_colour(cr, lighter(paper, 0.35));
        cairo_fill_preserve(cr);
        set_colour(cr, ink, 0.6);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        if (place.travel) {
            // The ring of a place the map flies to, with an airship's balloon on top of it.
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, window - 6, 0, 2 * kPi);
            set_colour(cr, hex(0xc8372d));
            cairo_set_line_width(cr, 10);
            cairo_stroke(cr);
            ShapeStyle balloon;
            balloon.colour = hex(0xc8372d);
            draw_shape(cr, Shape::circle, cx + window * 0.55, cy - window * 1.25, window * 0.9, window * 0.9, balloon);
        }
        TextStyle number;
        number.bold = true;
        number.size = window * 1.05;
        number.min_size = 20;
        number.max_lines = 1;
        number.colour = ink;
        number.halo = false;
        draw_text(cr, std::to_string(place.number), number, cx - window, cy - window, 2 * window, 2 * window);
        TextStyle name;
        name.size = 30;
        name.min_size = 16;
        name.colour = ink;
        name.halo = false;
        // The name's box runs from the foot of the window to 8 pixels above the tile's lower edge,
        // 2 pixels inside the card, which ends at 6.
        draw_text(cr, place.name, name, cx - kMapTileWidth / 2 + 12, cy + window, kMapTileWidth - 24,
                  kMapTileHeight / 2 - window - 8);
    }
    cairo_restore(cr);
}

std::string make_contact_sheet(Region region, const std::vector<SceneDescription>& scenes) {
    constexpr int kTileW = 256, kTileH = 192, kGap = 16, kName = 22, kTitle = 48;
    const int n = static_cast<int>(scenes.size());
    // At most five columns, and at least one column and one row, so an empty list still gives a
    // canvas with a size. Seven scenes make 5 columns and 2 rows: 16 + 5 * 272 = 1376 wide and 48
    // + 2 * 230 + 16 = 524 high.
    const int columns = std::max(1, std::min(5, n));
    const int rows = std::max(1, (n + columns - 1) / columns);
    Canvas canvas(kGap + columns * (kTileW + kGap), kTitle + rows * (kTileH + kName + kGap) + kGap);
    cairo_t* cr = canvas.cr();
    set_colour(cr, hex(0x262422));
    cairo_paint(cr);
    TextStyle title;
    title.bold = true;
    title.size = 24;
    title.align = Align::left;
    title.max_lines = 1;
    title.colour = palette(region).accent;
    draw_text(cr, fmt::format("{}: {} scene{}", region_name(region), n, n == 1 ? "" : "s"), title, kGap, 8,
              canvas.width() - 2 * kGap, kTitle - 12);
    for (int i = 0; i < n; ++i) {
        const double x = kGap + (i % columns) * (kTileW + kGap);
        const double y = kTitle + (i / columns) * (kTileH + kName + kGap);
        // A checkerboard under each tile, so a clear sky reads as clear.
        for (int cy = 0; cy < kTileH; cy += 16)
            for (int cx = 0; cx < kTileW; cx += 16) {
                cairo_rectangle(cr, x + cx, y + cy, 16, 16);
                set_colour(cr, ((cx + cy) / 16) % 2 ? hex(0xb8b8b8) : hex(0xe0e0e0));
                cairo_fill(cr);
            }
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Scales the stage to the tile, so draw_scene runs unchanged with its own coordinates and
        // clip. The restore must come before the frame and the name, which are laid out in sheet
        // pixels.
        cairo_scale(cr, static_cast<double>(kTileW) / kStageWidth, static_cast<double>(kTileH) / kStageHeight);
        draw_scene(cr, scenes[i]);
        cairo_restore(cr);
        cairo_rectangle(cr, x - 0.5, y - 0.5, kTileW + 1, kTileH + 1);
        set_colour(cr, hex(0x8c8780));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        TextStyle name;
        name.size = 13;
        name.max_lines = 1;
        name.halo = false;
        name.colour = hex(0xf0ece4);
        draw_text(cr, scenes[i].short_name, name, x, y + kTileH + 2, kTileW, kName - 2);
    }
    return canvas.png();
}

// --- The kinds ------------------------------------------------------------------------------------

void add_picture_kinds(Kinds& kinds) {
    kinds.add("scene", kPictureVersion, [](const Record& r) {
        // Shared, because the make closure outlives this callback and its copies can then use one
        // description.
        auto d = std::make_shared<SceneDescription>(read_scene(r));
        Asset a;
        a.path = d->path;
        a.name = d->short_name;
        a.where = r.at();
        // An areas file can change while the record's own text stays the same, so what was parsed
        // from it goes into the fingerprint. The tag and the separator keep this kind of input
        // apart from others.
        if (!d->features.empty()) a.fingerprint = "features\x1f" + canonical(d->features);
        a.make = [d] { return make_scene(*d); };
        return std::vector<Asset>{std::move(a)};
    });
    // The two kinds share a callback; read_object tells them apart by the record's kind.
    for (const char* kind : {"object", "button"}) {
        kinds.add(kind, kPictureVersion, [](const Record& r) {
            auto d = std::make_shared<ObjectDescription>(read_object(r));
            Asset a;
            a.path = d->path;
            a.where = r.at();
            // Words come from the texts file and carried things from an areas file, both outside
            // the record. Each has a tag of its own, and the second is appended, so an object with
            // both keeps both in its fingerprint.
            if (!d->look.words.empty()) a.fingerprint = "words\x1f" + d->look.words;
            if (!d->carried.empty()) a.fingerprint += "carries\x1f" + canonical(d->carried);
            a.make = [d] { return make_object(*d); };
            return std::vector<Asset>{std::move(a)};
        });
    }
    kinds.add("item", kPictureVersion, [](const Record& r) {
        auto d = std::make_shared<ItemDescription>(read_item(r));
        std::vector<Asset> out;
        auto add = [&](const std::string& path, PixelSize size) {
            Asset a;
            a.path = path;
            a.name = d->name;
            a.where = r.at();
            if (!d->look.words.empty()) a.fingerprint = "words\x1f" + d->look.words;
            // The path and the size are captured by value: they are parameters of `add`, gone by
            // the time the picture is made. The description is shared by every picture of the
            // item.
            a.make = [d, path, size] { return make_item_picture(*d, path, size); };
            out.push_back(std::move(a));
        };
        // Every item has a thumbnail; pictures of it lying in scenes and the clue picture follow
        // only if the record asks for them.
        add(thumbnail_path(d->name), {kThumbnailSize, kThumbnailSize});
        for (const auto& lying : d->lying) add(lying.path, lying.size);
        if (d->clue) add(clue_path(d->name), *d->clue);
        return out;
    });
    kinds.add("sheet", kPictureVersion, [](const Record& r) {
        auto d = std::make_shared<SheetDescription>(read_sheet(r));
        Asset a;
        a.path = d->path;
        a.where = r.at();
        a.make = [d] { return make_sheet(*d); };
        return std::vector<Asset>{std::move(a)};
    });
    kinds.add("mask", kPictureVersion, [](const Record& r) {
        auto d = std::make_shared<MaskDescription>(read_mask(r));
        Asset a;
        a.path = d->path;
        a.where = r.at();
        a.make = [d] { return make_mask(*d); };
        return std::vector<Asset>{std::move(a)};
    });
    // The world map's pieces and places are read by the set that draws them.
    kinds.add("worldmap", kPictureVersion, [](const Record& r) {
        // Read for its checks alone: a bad record is reported at its own place, and the result is
        // dropped. The set below reads the record again when it puts the map together.
        read_map_piece(r);
        return std::vector<Asset>{};
    });
    kinds.add("place", kPictureVersion, [](const Record& r) {
        read_map_place(r);
        return std::vector<Asset>{};
    });
    kinds.add_set("world map", kPictureVersion, {"worldmap", "place"}, [](const std::vector<const Record*>& records) {
        auto places = std::make_shared<std::vector<MapPlace>>();
        std::string fingerprint;
        // This pass has to finish before the next one starts, since a place may stand after a
        // piece in the records and every piece draws from the full list. The fingerprint joins all
        // the records, so a change to one place touches each piece, with a separator so that two
        // records can't run together into the text of others.
        for (const Record* r : records) {
            if (r->kind == "place") places->push_back(read_map_place(*r));
            fingerprint += r->canonical() + "\x1d";
        }
        std::vector<Asset> out;
        for (const Record* r : records) {
            if (r->kind != "worldmap") continue;
            MapPiece piece = read_map_piece(*r);
            Asset a;
            a.path = piece.path;
            a.where = r->at();
            a.fingerprint = fingerprint;
            // The piece is copied into the closure, and the places are shared between all the
            // pieces.
            a.make = [piece, places] {
                Canvas canvas(piece.size.width, piece.size.height);
                draw_map_piece(canvas.cr(), piece, *places);
                return canvas.encode(piece.path);
            };
            out.push_back(std::move(a));
        }
        return out;
    });
    // A contact sheet for every region that has scenes, made again when any of its scenes changes.
    kinds.add_set("contact sheets", kPictureVersion, {"scene"}, [](const std::vector<const Record*>& records) {
        // The map keeps regions in the order of the enum, so the sheets come out in the same order
        // however the scenes are arranged. Scenes within a region keep the order of their records.
        std::map<Region, std::pair<std::vector<SceneDescription>, std::string>> regions;
        std::map<Region, Where> first;
        for (const Record* r : records) {
            SceneDescription d = read_scene(*r);
            auto& [scenes, fingerprint] = regions[d.region];
            // The fingerprint and the place are taken from d before it is moved into the list at
            // the end of the loop; afterwards its features would be gone.
            fingerprint += r->canonical() + "\x1d" + canonical(d.features) + "\x1d";
            // emplace does nothing for a region already present, so each sheet reports the place
            // of its region's first scene.
            first.emplace(d.region, r->at());
            scenes.push_back(std::move(d));
        }
        std::vector<Asset> out;
        for (auto& [region, entry] : regions) {
            auto scenes = std::make_shared<std::vector<SceneDescription>>(std::move(entry.first));
            Asset a;
            a.path = "contact_sheets/" + region_name(region) + ".png";
            a.name = "contact sheet " + region_name(region);
            a.where = first[region];
            a.fingerprint = std::move(entry.second);
            // The region is a structured binding, so it is copied into a capture of its own, and
            // the scenes are held by shared pointer. The closure therefore doesn't depend on the
            // map, which goes away when this callback returns.
            a.make = [region = region, scenes] { return make_contact_sheet(region, *scenes); };
            out.push_back(std::move(a));
        }
        return out;
    });
}

}  // namespace velmorra::studio
