// The stand-in pictures: how their records read and every way one can be wrong, the features a scene
// draws from the driver's file, files the game's decoder reads back at the size described, the same
// bytes every time, and a thumbnail for every item the game knows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <map>
#include <set>
#include <thread>

#include <fmt/format.h>

#include "catalogue.hpp"
#include "description.hpp"
#include "features.hpp"
#include "game/tables/all_items.hpp"
#include "picture_kinds.hpp"
#include "picture_support.hpp"
#include "run.hpp"
#include "studio_support.hpp"

namespace velmorra::studio {
namespace {

using studio_test::decode_picture;
using studio_test::files_under;
using studio_test::Picture;
using studio_test::read_file;
using studio_test::ScratchDir;
using ::testing::HasSubstr;
using ::testing::StartsWith;

std::map<std::string, Asset> plan_text(const std::string& text, const std::string& file = "pictures.txt") {
    std::map<std::string, Asset> out;
    for (Asset& a : standard_kinds().plan(parse_records(text, file))) out.emplace(a.path, std::move(a));
    return out;
}

Picture made(const Asset& a) {
    Picture p = decode_picture(a.make());
    EXPECT_TRUE(p.ok) << a.path << ": " << p.error;
    return p;
}

TEST(PictureRecords, ReadIntoWhatTheyDescribe) {
    auto r = parse_records(
        "scene images/scenes/scene_ruins_gate.png island sky-open horizon=300 clear=512,420,200,260\n"
        "object images/objects/obj_gate.jpg 130x260 door \"left door\" colour=bronze mark=L turn=15\n"
        "button images/hud/b.png 90x90 gear \"menu\" faded\n"
        "item pewter_key key \"pewter key\" colour=pewter half=right\n"
        "     lying=images/items/item_pewter_key.jpg@80x60 lying=images/items/item_pewter_key_2.png\n"
        "item clue_x_tablet tablet \"tablet\" clue=640x480\n"
        "sheet images/animations/bird.png 138x102 14 flap facing=left\n"
        "sheet images/animations/fire.png 64x96 8 flicker colour=#ff8000\n"
        "mask images/hud/m.png 90x288 show=0,194,90,94\n",
        "x.txt");
    ASSERT_EQ(r.size(), 8u);

    SceneDescription scene = read_scene(r[0]);
    EXPECT_EQ(scene.short_name, "ruins_gate");
    EXPECT_EQ(scene.region, Region::island);
    EXPECT_TRUE(scene.sky_open);
    EXPECT_FALSE(scene.indoor);
    EXPECT_DOUBLE_EQ(scene.horizon, 300);
    ASSERT_EQ(scene.clear.size(), 1u);
    EXPECT_DOUBLE_EQ(scene.clear[0].width, 200);
    EXPECT_THAT(scene.features_file, ::testing::EndsWith("areas/ruins_gate.json"));
    EXPECT_TRUE(scene.features.empty());

    ObjectDescription gate = read_object(r[1]);
    EXPECT_EQ(gate.size.width, 130);
    EXPECT_EQ(gate.size.height, 260);
    EXPECT_EQ(gate.look.shape, Shape::door);
    EXPECT_EQ(gate.look.label, "left door");
    EXPECT_EQ(gate.look.mark, "L");
    EXPECT_DOUBLE_EQ(gate.look.turn, 15);
    EXPECT_EQ(gate.style, ObjectDescription::Style::card);
    ObjectDescription button = read_object(r[2]);
    EXPECT_EQ(button.style, ObjectDescription::Style::button);
    EXPECT_TRUE(button.look.faded);

    ItemDescription key = read_item(r[3]);
    EXPECT_EQ(key.name, "pewter_key");
    EXPECT_EQ(key.look.half, 1);
    ASSERT_EQ(key.lying.size(), 2u);
    EXPECT_EQ(key.lying[0].size.width, 80);
    EXPECT_EQ(key.lying[1].size.height, 100);  // unless given, a lying item is 100 square
    EXPECT_FALSE(key.clue);
    ItemDescription clue = read_item(r[4]);
    ASSERT_TRUE(clue.clue);
    EXPECT_EQ(clue.clue->width, 640);

    SheetDescription bird = read_sheet(r[5]);
    EXPECT_EQ(bird.count, 14);
    EXPECT_EQ(bird.motion, Motion::flap);
    EXPECT_EQ(bird.shape, Shape::bird);
    EXPECT_TRUE(bird.facing_left);
    EXPECT_EQ(read_sheet(r[6]).shape, Shape::flame);

    MaskDescription mask = read_mask(r[7]);
    EXPECT_DOUBLE_EQ(mask.show.y, 194);
    EXPECT_DOUBLE_EQ(mask.show.height, 94);

    // An item is every picture of it: the thumbnail, where it lies, and a clue's picture in the viewer.
    std::vector<std::string> paths;
    for (const Asset& a : standard_kinds().plan(r)) paths.push_back(a.path);
    EXPECT_THAT(paths, ::testing::IsSupersetOf({"images/item_thumbs/pewter_key.jpg",
                                                "images/items/item_pewter_key.jpg",
                                                "images/items/item_pewter_key_2.png",
                                                "images/item_thumbs/clue_x_tablet.jpg",
                                                "images/clues/clue_x_tablet.jpg",
                                                "contact_sheets/island.png"}));
    EXPECT_EQ(paths.size(), 12u);
}

struct BadPicture {
    const char* what;
    const char* text;
    const char* message;  // how what() begins, file and line first
};

constexpr const char* kGoodPicture = "object images/good.png 10x10 key \"good\"\n";

const BadPicture kBadPictures[] = {
    {"unknown kind", "picture images/a.png 10x10\n", "bad.txt:2: unknown kind 'picture'"},
    {"unknown shape", "object images/a.png 10x10 teapot \"a\"\n", "bad.txt:2: unknown shape 'teapot' (one of: key, door"},
    {"zero size", "object images/a.png 0x10 key \"a\"\n", "bad.txt:2: the size '0x10' must be greater than zero"},
    {"size without x", "button images/a.png 90 key \"a\"\n", "bad.txt:2: bad size '90': width x height"},
    {"huge size", "object images/a.png 9000x10 key \"a\"\n", "bad.txt:2: the size '9000x10' is over 8192 a side"},
    {"no name", "object images/a.png 10x10 key\n", "bad.txt:2: object needs a path, a size, a shape and a name"},
    {"wrong extension", "object images/a.gif 10x10 key \"a\"\n",
     "bad.txt:2: bad path 'images/a.gif': a picture is a .png or a .jpg"},
    {"duplicate path", "button images/good.png 90x90 gear \"menu\"\n",
     "bad.txt:2: duplicate path 'images/good.png' (first at bad.txt:1)"},
    {"duplicate item", "item rope rope \"rope\"\nitem rope rope \"rope\"\n",
     "bad.txt:3: duplicate path 'images/item_thumbs/rope.jpg' (first at bad.txt:2)"},
    {"lying where another picture is", "item rope rope \"rope\" lying=images/good.png\n",
     "bad.txt:2: duplicate path 'images/good.png' (first at bad.txt:1)"},
    {"unknown option", "object images/a.png 10x10 key \"a\" size=3\n", "bad.txt:2: unknown option 'size' for object"},
    {"unknown word", "object images/a.png 10x10 key \"a\"\n   shiny\n", "bad.txt:3: unknown word 'shiny' for object"},
    {"unknown colour", "object images/a.png 10x10 key \"a\" colour=puce\n",
     "bad.txt:2: unknown colour 'puce': a name or #rrggbb"},
    {"long mark", "object images/a.png 10x10 key \"a\" mark=ABCD\n",
     "bad.txt:2: a mark is one to three letters or digits"},
    {"option twice", "object images/a.png 10x10 key \"a\" colour=red colour=blue\n", "bad.txt:2: 'colour' given twice"},
    {"bad half", "object images/a.png 10x10 key \"a\" half=top\n", "bad.txt:2: half is left or right"},
    {"no region", "scene images/scenes/scene_s.png\n", "bad.txt:2: scene needs a path and a region"},
    {"unknown region", "scene images/scenes/scene_s.png moon\n",
     "bad.txt:2: unknown region 'moon': island, desert, seaside, castle, sky or interface"},
    {"open sky on a JPEG", "scene images/scenes/scene_s.jpg island sky-open\n",
     "bad.txt:2: a sky-open scene is a .png: a JPEG has no clear sky"},
    {"open sky indoors", "scene images/scenes/scene_s.png castle sky-open indoor\n",
     "bad.txt:2: an indoor scene has no open sky"},
    {"horizon off the stage", "scene images/scenes/scene_s.png island horizon=900\n",
     "bad.txt:2: horizon runs from 0 to 768"},
    {"clear box of three", "scene images/scenes/scene_s.png island clear=1,2,3\n", "bad.txt:2: clear takes four numbers"},
    {"clear box without size", "scene images/scenes/scene_s.png island clear=1,2,0,3\n",
     "bad.txt:2: the box of clear has no size"},
    {"outline of three", "scene images/scenes/scene_s.png island outline=1,2,3\n", "bad.txt:2: outline takes four numbers"},
    {"outline without size", "scene images/scenes/scene_s.png island outline=1,2,5,-1\n",
     "bad.txt:2: the box of outline has no size"},
    {"mark without text", "scene images/scenes/scene_s.png island mark=10,20\n",
     "bad.txt:2: mark takes a place and a text: mark=X,Y,TEXT"},
    {"mark off the stage", "scene images/scenes/scene_s.png island mark=10,900,A\n", "bad.txt:2: mark's y runs from 0 to 768"},
    {"mark too long", "scene images/scenes/scene_s.png island mark=10,20,ABCD\n",
     "bad.txt:2: a mark is one to three letters or digits"},
    {"mosaic piece off its grid", "object images/o.png 10x10 tile \"t\" mosaic=m@5,1/4x4\n",
     "bad.txt:2: a mosaic's piece is mosaic=NAME@C,R/COLSxROWS, inside its grid"},
    {"mosaic piece unreadable", "object images/o.png 10x10 tile \"t\" mosaic=m@1/4\n",
     "bad.txt:2: a mosaic's piece is mosaic=NAME@C,R/COLSxROWS, inside its grid"},
    {"mosaic unnamed", "object images/o.png 10x10 tile \"t\" mosaic=@1,1/2x2\n",
     "bad.txt:2: a mosaic is named in lower case like ruins_gate_right"},
    {"bad item name", "item Pewter-Key key \"k\"\n", "bad.txt:2: bad item name 'Pewter-Key': lower case like pewter_key"},
    {"item without label", "item rope rope\n", "bad.txt:2: item needs a name, a shape and a label"},
    {"item of a whole picture", "item cloud clouds \"c\"\n", "bad.txt:2: an item is a thing; 'clouds' is a whole picture"},
    {"clue picture of a plain item", "item rope rope \"rope\" clue\n",
     "bad.txt:2: only a clue item (its name begins with clue_) has a clue picture"},
    {"lying at no size", "item rope rope \"r\" lying=images/items/r.png@0x5\n",
     "bad.txt:2: the size '0x5' must be greater than zero"},
    {"lying in no picture format", "item rope rope \"r\" lying=images/items/r.bmp\n",
     "bad.txt:2: bad path 'images/items/r.bmp': a picture is a .png or a .jpg"},
    {"sheet of no frames", "sheet images/s.png 10x10 0 flap\n",
     "bad.txt:2: the count of frames is a whole number from 1 to 256"},
    {"sheet of half a frame", "sheet images/s.png 10x10 2.5 flap\n",
     "bad.txt:2: the count of frames is a whole number from 1 to 256"},
    {"unknown motion", "sheet images/s.png 10x10 4 wobble\n",
     "bad.txt:2: unknown motion 'wobble': flap, flicker, spin, pulse, bounce or swing"},
    {"sheet without motion", "sheet images/s.png 10x10 4\n",
     "bad.txt:2: sheet needs a path, a frame size, a count and a motion"},
    {"sheet of a whole picture", "sheet images/s.png 10x10 4 spin shape=sky\n",
     "bad.txt:2: a sheet moves a thing; 'sky' is a whole picture"},
    {"mask as a JPEG", "mask images/m.jpg 10x10 show=0,0,5,5\n", "bad.txt:2: bad path 'images/m.jpg': a mask is a .png"},
    {"mask without its box", "mask images/m.png 10x10\n", "bad.txt:2: mask needs a path, a size and its opaque box"},
    {"mask with a stray word", "mask images/m.png 10x10 plain\n", "bad.txt:2: unknown word 'plain' for mask"},
    {"mask box of no size", "mask images/m.png 10x10 show=0,0,0,5\n", "bad.txt:2: the box of show has no size"},
    {"words of no text", "object images/o.jpg 400x300 scroll \"letter\" words=noSuchKey\n",
     "bad.txt:2: no English text has the key 'noSuchKey'"},
    {"unknown clue photo", "object images/o.jpg 400x300 viewfinder \"v\" photo=nowhere\n",
     "bad.txt:2: unknown clue photo 'nowhere' (one of: "},
    {"scene of an unknown clue photo", "scene images/scenes/scene_s.jpg island photo=nowhere\n",
     "bad.txt:2: unknown clue photo 'nowhere'"},
    {"map piece without its place", "worldmap images/map/m.jpg 100x100\n",
     "bad.txt:2: worldmap needs a path, a size and its place: worldmap PATH WxH at=X,Y"},
    {"map piece placed by one number", "worldmap images/map/m.jpg 100x100 at=5\n",
     "bad.txt:2: at takes two numbers: at=X,Y"},
    {"place without a name", "place 9 159\n", "bad.txt:2: place needs a number, a tile and a name"},
    {"place of half a number", "place 9.5 159 \"desert entrance\"\n",
     "bad.txt:2: a place's number is a whole number from 1"},
    {"place with a stray word", "place 9 159 \"desert entrance\" often\n", "bad.txt:2: unknown word 'often' for place"},
};

void PrintTo(const BadPicture& c, std::ostream* os) { *os << c.what; }

class BadPictureRecord : public ::testing::TestWithParam<BadPicture> {};

TEST_P(BadPictureRecord, IsReportedAtItsLine) {
    const BadPicture& c = GetParam();
    try {
        auto assets = standard_kinds().plan(parse_records(std::string(kGoodPicture) + c.text, "bad.txt"));
        FAIL() << c.what << ": accepted, " << assets.size() << " assets";
    } catch (const DescriptionError& e) {
        EXPECT_THAT(std::string(e.what()), StartsWith(c.message)) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BadPictureRecord, ::testing::ValuesIn(kBadPictures),
                         [](const ::testing::TestParamInfo<BadPicture>& param) {
                             std::string name;
                             for (const char* p = param.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(Features, ReadAsTheDriverWritesThem) {
    auto f = parse_features(R"([
        {"name": "left door", "x": 260, "y": 400, "width": 120, "height": 160},
        {"name": "to the altar", "x": 60, "y": 420, "width": 110, "height": 300, "kind": "exit"},
        {"name": "to the path", "x": 980, "y": 420, "width": 80, "height": 200, "kind": "exit"},
        {"name": "back", "x": 512, "y": 700, "width": 300, "height": 80, "kind": "exit"},
        {"name": "on", "x": 512, "y": 300, "width": 100, "height": 80, "kind": "exit"},
        {"name": "stairs", "x": 512, "y": 300, "width": 100, "height": 80, "kind": "exit", "direction": "left"},
        {"name": "images/objects/o.png", "x": 512, "y": 300, "width": 60, "height": 90, "kind": "picture",
         "shown": false}
    ])");
    ASSERT_EQ(f.size(), 7u);
    EXPECT_EQ(f[0].name, "left door");
    EXPECT_EQ(f[0].kind, Feature::Kind::area);
    EXPECT_DOUBLE_EQ(f[0].width, 120);
    EXPECT_EQ(f[1].kind, Feature::Kind::exit);
    // An arrow points the way the exit lies unless the file says otherwise.
    EXPECT_EQ(f[1].direction, Feature::Direction::left);
    EXPECT_EQ(f[2].direction, Feature::Direction::right);
    EXPECT_EQ(f[3].direction, Feature::Direction::down);
    EXPECT_EQ(f[4].direction, Feature::Direction::up);
    EXPECT_EQ(f[5].direction, Feature::Direction::left);
    EXPECT_EQ(f[6].kind, Feature::Kind::picture);
    EXPECT_FALSE(f[6].shown);
    EXPECT_TRUE(f[0].shown);

    // The driver's whole state line reads too: its areas are the features.
    auto state = parse_features(R"({"scene": "scenes.ruins_gate", "areas": [
        {"name": "gate", "x": 512, "y": 400, "width": 200, "height": 300}]})");
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0].name, "gate");
    EXPECT_EQ(canonical(state), canonical(parse_features(
                                    R"([{"height": 300, "width": 200, "y": 400, "x": 512, "name": "gate"}])")));

    // A shape other than its box brings its outline, which is part of what it is.
    auto shaped = parse_features(R"([{"name": "way up", "x": 512, "y": 300, "width": 850, "height": 500,
        "outline": [[87, 50], [937, 50], [937, 250], [737, 550], [287, 550], [87, 250]]}])");
    ASSERT_EQ(shaped[0].outline.size(), 6u);
    EXPECT_DOUBLE_EQ(shaped[0].outline[3].x, 737);
    EXPECT_DOUBLE_EQ(shaped[0].outline[3].y, 550);
    auto boxed = shaped;
    boxed[0].outline.clear();
    EXPECT_NE(canonical(shaped), canonical(boxed));
}

TEST(Features, WrongFilesSayWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"[{", "not JSON"},
        {"{}", "not a list of features"},
        {"[1]", "feature 1: not an object"},
        {R"([{"x": 1, "y": 1, "width": 1, "height": 1}])", "feature 1: no name"},
        {R"([{"name": "a", "x": 1, "y": 1, "width": 1, "height": 1}, {"name": "b", "x": 1, "y": 1, "height": 1}])",
         "feature 2: no width"},
        {R"([{"name": "a", "x": "left", "y": 1, "width": 1, "height": 1}])", "feature 1: x is not a number"},
        {R"([{"name": "a", "x": 1, "y": 1, "width": 0, "height": 1}])", "feature 1: 'a' has no size"},
        {R"([{"name": "a", "x": 1, "y": 1, "width": 1, "height": 1, "kind": "door"}])",
         "feature 1: unknown kind 'door': area, exit or picture"},
        {R"([{"name": "a", "x": 1, "y": 1, "width": 1, "height": 1, "kind": "exit", "direction": "north"}])",
         "feature 1: unknown direction 'north'"},
        {R"([{"name": "a", "x": 1, "y": 1, "width": 1, "height": 1, "kind": "picture", "shown": "yes"}])",
         "feature 1: shown is true or false"},
        {R"([{"name": "a", "x": 1, "y": 1, "width": 1, "height": 1, "outline": [[0, 0], [1, 1]]}])",
         "feature 1: outline is a list of at least three points"},
        {R"([{"name": "a", "x": 1, "y": 1, "width": 1, "height": 1, "outline": [[0, 0], [1, 1], [0, "b"]]}])",
         "feature 1: a point of the outline is not [x, y]"},
        {R"([{"name": "a", "x": 1, "y": 1, "width": 1, "height": 1, "outline": [[0, 0], [1, 1], [0]]}])",
         "feature 1: a point of the outline is not [x, y]"},
    };
    for (const auto& [json, message] : cases) {
        try {
            parse_features(json);
            ADD_FAILURE() << json << ": accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(std::string(e.what()), StartsWith(message)) << json;
        }
    }
}

TEST(Features, AreFoundBesideTheDescriptionAndAWrongOneStopsTheStudio) {
    ScratchDir data;
    std::filesystem::create_directories(data.path() / "areas");
    data.write("scenes.txt", "scene images/scenes/scene_ruins_gate.png island\nscene images/scenes/scene_caravans.jpg island\n");
    data.write("areas/ruins_gate.json", R"([{"name": "gate", "x": 512, "y": 400, "width": 200, "height": 300}])");
    auto records = read_records_dir(data.path());
    EXPECT_EQ(read_scene(records.at(0)).features.size(), 1u);
    EXPECT_TRUE(read_scene(records.at(1)).features.empty());

    data.write("areas/caravans.json", R"([{"name": "wagon", "x": 512, "y": 400, "height": 300}])");
    try {
        auto assets = standard_kinds().plan(read_records_dir(data.path()));
        FAIL() << "accepted, " << assets.size() << " assets";
    } catch (const DescriptionError& e) {
        EXPECT_THAT(e.what(), HasSubstr("scenes.txt:2: "));
        EXPECT_THAT(e.what(), HasSubstr("areas/caravans.json: feature 1: no width"));
    }
}

struct MadeCase {
    const char* what;
    const char* record;
    const char* path;
    int width, height;
    bool alpha;
};

const MadeCase kMade[] = {
    {"object as a PNG", "object images/o.png 130x260 door \"left door\"", "images/o.png", 130, 260, true},
    {"object as a JPEG", "object images/o.jpg 130x260 door \"left door\"", "images/o.jpg", 130, 260, false},
    {"plain object", "object images/o.png 70x60 bird \"bird\" plain facing=left", "images/o.png", 70, 60, true},
    {"whole picture", "object images/o.jpg 2048x350 clouds \"clouds\"", "images/o.jpg", 2048, 350, false},
    {"button", "button images/b.png 90x90 gear \"menu\"", "images/b.png", 90, 90, true},
    {"long button", "button images/b.png 220x150 card \"postcard\"", "images/b.png", 220, 150, true},
    {"faded button", "button images/b.png 90x90 question \"hints\" faded", "images/b.png", 90, 90, true},
    {"item thumbnail", "item pewter_key key \"pewter key\"", "images/item_thumbs/pewter_key.jpg", 90, 90, false},
    {"item lying", "item pewter_key key \"k\" lying=images/items/k.png@80x60", "images/items/k.png", 80, 60, true},
    {"clue picture", "item clue_a tablet \"t\" clue", "images/clues/clue_a.jpg", 800, 600, false},
    {"sheet in a row", "sheet images/s.png 138x102 14 flap", "images/s.png", 14 * 138, 102, true},
    {"sheet in rows", "sheet images/s.png 200x100 41 spin", "images/s.png", 20 * 200, 3 * 100, true},
    {"mask", "mask images/m.png 90x288 show=0,194,90,94", "images/m.png", 90, 288, true},
    {"scene as a JPEG", "scene images/scenes/scene_a.jpg castle", "images/scenes/scene_a.jpg", 1024, 768, false},
    {"scene with open sky", "scene images/scenes/scene_a.png sky sky-open", "images/scenes/scene_a.png", 1024, 768, true},
    {"indoor scene", "scene images/scenes/scene_a.png interface indoor", "images/scenes/scene_a.png", 1024, 768, true},
};

void PrintTo(const MadeCase& c, std::ostream* os) { *os << c.what; }

class MadePicture : public ::testing::TestWithParam<MadeCase> {};

TEST_P(MadePicture, DecodesAtItsSizeTheSameEveryTime) {
    const MadeCase& c = GetParam();
    auto assets = plan_text(std::string(c.record) + "\n");
    ASSERT_EQ(assets.count(c.path), 1u);
    const Asset& a = assets.at(c.path);
    std::string bytes = a.make();
    Picture p = decode_picture(bytes);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    EXPECT_EQ(p.has_alpha, c.alpha);
    EXPECT_EQ(bytes.substr(1, 3) == "PNG", std::string(c.path).ends_with(".png"));
    // The same description gives the same bytes, on this thread or another.
    EXPECT_EQ(a.make(), bytes);
    EXPECT_EQ(std::async(std::launch::async, a.make).get(), bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, MadePicture, ::testing::ValuesIn(kMade),
                         [](const ::testing::TestParamInfo<MadeCase>& param) {
                             std::string name;
                             for (const char* p = param.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(Pictures, OpenSkyIsClearAboveTheHorizonAndAMaskOnlyInItsBox) {
    auto scenes = plan_text("scene images/scenes/scene_open.png seaside sky-open horizon=400\n"
                            "scene images/scenes/scene_shut.png seaside horizon=400\n"
                            "scene images/scenes/scene_holed.png castle clear=700,500,100,100\n"
                            "mask images/m.png 90x288 show=0,194,90,94\n");
    Picture open = made(scenes.at("images/scenes/scene_open.png"));
    Picture shut = made(scenes.at("images/scenes/scene_shut.png"));
    for (int x : {10, 512, 1000}) {
        EXPECT_EQ(open.alpha(x, 20), 0) << x;
        EXPECT_EQ(open.alpha(x, 250), 0) << x;
        EXPECT_EQ(open.alpha(x, 500), 255) << x;
        EXPECT_EQ(open.alpha(x, 760), 255) << x;
        EXPECT_EQ(shut.alpha(x, 20), 255) << x;
    }
    Picture holed = made(scenes.at("images/scenes/scene_holed.png"));
    EXPECT_EQ(holed.alpha(700, 500), 0);
    EXPECT_EQ(holed.alpha(660, 460), 0);
    EXPECT_EQ(holed.alpha(600, 500), 255);
    EXPECT_EQ(holed.alpha(700, 600), 255);

    Picture mask = made(scenes.at("images/m.png"));
    EXPECT_EQ(mask.alpha(45, 10), 0);
    EXPECT_EQ(mask.alpha(45, 190), 0);
    EXPECT_EQ(mask.alpha(45, 198), 255);
    EXPECT_EQ(mask.alpha(0, 287), 255);
    EXPECT_EQ(mask.red(45, 250), 255);
}

// A select-and-swap board's tiles are cut from one picture: each piece is that part of the whole,
// so they fit together one way, and no two are alike.
TEST(Pictures, MosaicPiecesAreThePartsOfTheirWholePicture) {
    std::string text = "object images/whole.png 400x400 tile \"whole\" mosaic=board\n";
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            text += fmt::format("object images/p{}{}.png 100x100 tile \"p\" mosaic=board@{},{}/4x4\n", c, r, c, r);
    auto planned = plan_text(text);
    Picture whole = made(planned.at("images/whole.png"));
    std::set<std::vector<std::uint32_t>> seen;
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            Picture piece = made(planned.at(fmt::format("images/p{}{}.png", c, r)));
            std::vector<std::uint32_t> probe;
            for (auto [x, y] : {std::pair{10, 10}, std::pair{50, 50}, std::pair{90, 30}, std::pair{30, 90}}) {
                const std::uint32_t there = whole.at((c - 1) * 100 + x, (r - 1) * 100 + y);
                EXPECT_EQ(piece.at(x, y), there) << "piece " << c << "," << r << " at " << x << "," << y;
                probe.push_back(piece.at(x, y));
            }
            EXPECT_TRUE(seen.insert(probe).second) << "piece " << c << "," << r << " looks like another";
        }
    }
}

// A puzzle's fixed marks are read against its clue: each must stand where it was placed, and only there.
TEST(Pictures, ASceneEngravesItsMarksWhereTheyArePlaced) {
    auto scenes = plan_text("scene images/scenes/scene_dial.jpg castle indoor mark=300,200,7 mark=800,600,12\n"
                            "scene images/bare/scene_dial.jpg castle indoor\n");
    Picture marked = made(scenes.at("images/scenes/scene_dial.jpg"));
    // The same short name: the same drawing but for the marks.
    Picture bare = made(scenes.at("images/bare/scene_dial.jpg"));
    for (auto [x, y] : {std::pair{300, 190}, std::pair{800, 590}, std::pair{315, 200}})
        EXPECT_GT(marked.distance(bare, x, y), 40) << x << "," << y;
    for (auto [x, y] : {std::pair{500, 400}, std::pair{300, 260}, std::pair{100, 600}})
        EXPECT_LT(marked.distance(bare, x, y), 12) << x << "," << y;
    EXPECT_EQ(read_scene(parse_records("scene images/scenes/scene_d.png island mark=1,2,X mark=3,4,5\n", "m.txt")[0])
                  .marks.size(),
              2u);
}

// An empty place's outline shows where it was placed and nowhere else; a front layer laid over a
// background carries no name of its own in the corner, where the background's would show through.
TEST(Pictures, ASceneOutlinesItsEmptyPlacesAndOnlyABackgroundIsNamed) {
    auto scenes = plan_text("scene images/scenes/scene_table.jpg island indoor outline=300,300,86,120\n"
                            "scene images/bare/scene_table.jpg island indoor\n"
                            "scene images/front/table.jpg island indoor\n");
    Picture outlined = made(scenes.at("images/scenes/scene_table.jpg"));
    Picture bare = made(scenes.at("images/bare/scene_table.jpg"));
    // Along each side (dashed, so counted over its length) and inside, where it is shaded.
    auto along = [&](int x0, int y0, int dx, int dy) {
        int differing = 0;
        for (int i = 0; i < 30; ++i) differing += outlined.distance(bare, x0 + dx * i, y0 + dy * i) > 40 ? 1 : 0;
        return differing;
    };
    EXPECT_GT(along(257, 255, 0, 3), 10) << "left side";
    EXPECT_GT(along(343, 255, 0, 3), 10) << "right side";
    EXPECT_GT(along(265, 240, 2, 0), 10) << "top";
    EXPECT_GT(outlined.distance(bare, 300, 300), 10) << "inside";
    for (auto [x, y] : {std::pair{500, 400}, std::pair{200, 300}, std::pair{300, 380}})
        EXPECT_LT(outlined.distance(bare, x, y), 12) << x << "," << y;
    // The same drawing but for the name: the top of the middle differs somewhere along the name's
    // line, and the corners, where the buttons are, do not.
    Picture front = made(scenes.at("images/front/table.jpg"));
    int differing = 0;
    for (int x = 440; x < 584; x += 2) differing += front.distance(bare, x, 110) > 40 ? 1 : 0;
    EXPECT_GT(differing, 0) << "the background is named";
    for (int x = 440; x < 584; x += 2) EXPECT_LT(front.distance(bare, x, 150), 12) << x;
    for (int x = 760; x < 1020; x += 2) EXPECT_LT(front.distance(bare, x, 110), 12) << x;
}

// A clue tablet named by its signs alone shows them on its face, where the player reads them, and
// not written beneath: two tablets of other signs differ on the face and nowhere else.
TEST(Pictures, AClueTabletCarvesItsSignsOnItsFace) {
    auto a = plan_text("item clue_a_tablet tablet \"\u2190 \u2191 / \u2192 \u2193\" clue\n"
                       "item clue_b_tablet tablet \"\u2193 \u2192 / \u2191 \u2190\" clue\n");
    Picture first = made(a.at("images/clues/clue_a_tablet.jpg"));
    Picture second = made(a.at("images/clues/clue_b_tablet.jpg"));
    // The face is the tablet's middle: the signs differ there, the rim and the ground do not.
    int differing = 0;
    for (int y = 220; y < 380; y += 4)
        for (int x = 320; x < 480; x += 4) differing += first.distance(second, x, y) > 40 ? 1 : 0;
    EXPECT_GT(differing, 20);
    for (auto [x, y] : {std::pair{30, 30}, std::pair{400, 580}, std::pair{770, 300}})
        EXPECT_LT(first.distance(second, x, y), 12) << x << "," << y;
    // Nothing written beneath: the foot of the picture is the same ground for both.
    for (int x = 200; x < 600; x += 8) EXPECT_LT(first.distance(second, x, 560), 12) << x;
}

// A strip of signs, such as a lock wheel's, stands each row in its own equal share of the height, so
// that a wheel turned by a share shows the next sign: changing the last row changes only its share.
TEST(Pictures, AStripOfSignsStandsEachRowInItsShare) {
    auto strips = plan_text("object images/p/a.png 100x500 label \"\u25cb / \u25b3 / \u25a1 / \u25c7 / \u2606\"\n"
                            "object images/p/b.png 100x500 label \"\u25cb / \u25b3 / \u25a1 / \u25c7 / \u2665\"\n");
    Picture a = made(strips.at("images/p/a.png")), b = made(strips.at("images/p/b.png"));
    ASSERT_EQ(a.height, 500);
    auto differing = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; y += 2)
            for (int x = 0; x < 100; x += 2) n += a.distance(b, x, y) > 40 ? 1 : 0;
        return n;
    };
    EXPECT_GT(differing(400, 500), 20);
    EXPECT_EQ(differing(0, 400), 0);
}

// A clue item drawn from a clue's drawing shows it on its thumbnail, where it lies and in the viewer.
TEST(Pictures, AClueItemShowsItsDrawingAtEverySize) {
    auto items = plan_text(
        "item clue_a_tablet tablet \"tablet\" photo=seaside_mission_altar_tablet lying=images/items/a.jpg clue\n"
        "item clue_b_tablet tablet \"tablet\" lying=images/items/b.jpg clue\n");
    for (auto [drawn, bare] : {std::pair{"images/item_thumbs/clue_a_tablet.jpg", "images/item_thumbs/clue_b_tablet.jpg"},
                               std::pair{"images/items/a.jpg", "images/items/b.jpg"},
                               std::pair{"images/clues/clue_a_tablet.jpg", "images/clues/clue_b_tablet.jpg"}}) {
        Picture a = made(items.at(drawn)), b = made(items.at(bare));
        ASSERT_EQ(a.width, b.width) << drawn;
        int n = 0;
        for (int y = 0; y < a.height; y += 2)
            for (int x = 0; x < a.width; x += 2) n += a.distance(b, x, y) > 40 ? 1 : 0;
        EXPECT_GT(n, a.width * a.height / 40) << drawn;
    }
}

TEST(Pictures, ASceneDrawsEachFeatureWhereItsHitAreaIs) {
    ScratchDir bare, featured;
    const std::string record = "scene images/scenes/scene_ruins_gate.png island\n";
    bare.write("scenes.txt", record);
    featured.write("scenes.txt", record);
    std::filesystem::create_directories(featured.path() / "areas");
    featured.write("areas/ruins_gate.json",
                   R"([{"name": "column", "x": 300, "y": 450, "width": 200, "height": 160},
                       {"name": "to the path", "x": 900, "y": 450, "width": 120, "height": 200, "kind": "exit"},
                       {"name": "wedge", "x": 550, "y": 200, "width": 200, "height": 200,
                        "outline": [[450, 100], [650, 100], [450, 300]]}])");
    auto plain_assets = standard_kinds().plan(read_records_dir(bare.path()));
    auto featured_assets = standard_kinds().plan(read_records_dir(featured.path()));
    auto scene_of = [](const std::vector<Asset>& assets) {
        for (const Asset& a : assets)
            if (a.path == "images/scenes/scene_ruins_gate.png") return decode_picture(a.make());
        return Picture{};
    };
    Picture without = scene_of(plain_assets), with = scene_of(featured_assets);
    ASSERT_TRUE(without.ok && with.ok);

    // The area: its outline on the box's edge, a tint inside it.
    EXPECT_GT(with.distance(without, 200, 450), 60) << "left edge of the column";
    EXPECT_GT(with.distance(without, 300, 370), 60) << "top edge of the column";
    EXPECT_GT(with.distance(without, 220, 390), 8) << "inside the column";
    // The exit: an arrow in its box.
    EXPECT_GT(with.distance(without, 900, 430), 60) << "the exit's arrow";
    // A thing that is not a box is drawn as its shape: the corner of its box it leaves open stays
    // the background.
    EXPECT_GT(with.distance(without, 450, 250), 60) << "the wedge's left edge";
    EXPECT_GT(with.distance(without, 600, 150), 60) << "the wedge's slanted edge";
    EXPECT_GT(with.distance(without, 470, 270), 8) << "inside the wedge";
    for (auto [x, y] : {std::pair{630, 280}, std::pair{646, 200}, std::pair{550, 296}})
        EXPECT_EQ(with.distance(without, x, y), 0) << "the wedge's open corner at " << x << "," << y;
    // Away from them, nothing changes.
    for (auto [x, y] : {std::pair{600, 700}, std::pair{100, 200}, std::pair{512, 300}, std::pair{750, 600}})
        EXPECT_EQ(with.distance(without, x, y), 0) << x << "," << y;

    // A features file is part of what the scene is made from.
    const Asset* a = nullptr;
    const Asset* b = nullptr;
    for (const Asset& x : plain_assets)
        if (x.path.ends_with("scene_ruins_gate.png")) a = &x;
    for (const Asset& x : featured_assets)
        if (x.path.ends_with("scene_ruins_gate.png")) b = &x;
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->fingerprint, b->fingerprint);
}

// The letters and parchments carry their English words on the paper, where nothing else is written:
// a letter of other words differs over its text and is the same paper elsewhere.
TEST(Pictures, ALetterCarriesTheWordsOfItsKey) {
    auto letters = plan_text("object images/a.jpg 1024x768 scroll \"a letter\" colour=paper words=storyIntroText\n"
                             "object images/b.jpg 1024x768 scroll \"a letter\" colour=paper words=storyExitText\n"
                             "item clue_p scroll \"parchment\" words=clueOasisParchment clue\n");
    Picture intro = made(letters.at("images/a.jpg")), exit = made(letters.at("images/b.jpg"));
    int differing = 0;
    for (int y = 170; y < 500; y += 4)
        for (int x = 180; x < 840; x += 4) differing += intro.distance(exit, x, y) > 60 ? 1 : 0;
    EXPECT_GT(differing, 200);
    // Above and below the words (a translation's box is no taller), where Continue rises, and in
    // the margins there are no words.
    for (int x = 120; x < 900; x += 6) EXPECT_LT(intro.distance(exit, x, 600), 12) << x;
    for (int x = 120; x < 900; x += 6) EXPECT_LT(intro.distance(exit, x, 155), 12) << x;
    for (int x = 120; x < 900; x += 6) EXPECT_LT(intro.distance(exit, x, 515), 12) << x;
    for (int y = 100; y < 700; y += 6) EXPECT_LT(intro.distance(exit, 130, y), 12) << y;
    // A thumbnail is too small to read: it is the parchment as a thing.
    EXPECT_EQ(letters.count("images/item_thumbs/clue_p.jpg"), 1u);
    EXPECT_NE(letters.at("images/clues/clue_p.jpg").fingerprint.find("Follow the way"), std::string::npos);
}

// The map shows each place's number large in the middle of its tile, where the cover's window lets
// it through, and a place the map flies to carries its ring there too.
TEST(Pictures, TheWorldMapNumbersItsPlacesWhereTheCoverLetsThemShow) {
    const std::string pieces = "worldmap images/map/a.png 864x476 at=0,0\n"
                               "worldmap images/map/b.png 864x476 at=864,0\n";
    auto bare = plan_text(pieces);
    auto placed = plan_text(pieces + "place 12 2 \"ruins altar\"\nplace 8 22 \"main path\" travel\n");
    Picture without = made(bare.at("images/map/a.png")), with = made(placed.at("images/map/a.png"));
    auto centre = [](int tile) {
        auto [x, y] = map_tile_centre(tile);
        return std::pair{static_cast<int>(x), static_cast<int>(y)};
    };
    auto [x2, y2] = centre(2);
    auto [x22, y22] = centre(22);
    EXPECT_EQ(x2, 432);
    EXPECT_EQ(x22, 144);
    EXPECT_EQ(y22, 357);
    // Somewhere inside the window of each tile the number's ink shows.
    auto inked = [&](int cx, int cy) {
        int n = 0;
        for (int dy = -40; dy <= 40; dy += 4)
            for (int dx = -40; dx <= 40; dx += 4) n += with.distance(without, cx + dx, cy + dy) > 80 ? 1 : 0;
        return n;
    };
    EXPECT_GT(inked(x2, y2), 10);
    EXPECT_GT(inked(x22, y22), 10);
    // The travel ring lies round the number, just inside the window; a plain place has none.
    const int ring = static_cast<int>(std::min(kMapTileWidth, kMapTileHeight) * kCoverWindow) - 6;
    EXPECT_GT(with.distance(without, x22, y22 - ring), 80);
    EXPECT_LT(with.distance(without, x2 + ring * 7 / 10, y2 - ring * 7 / 10), 80);
    // A tile with no place is the bare map, and so is a piece with no place on it.
    EXPECT_EQ(with.distance(without, centre(1).first, centre(1).second), 0);
    EXPECT_EQ(made(placed.at("images/map/b.png")).distance(made(bare.at("images/map/b.png")), 300, 300), 0);
    // The cover is clear in its window and covers the rest of the tile.
    auto cover = plan_text("object images/map/mask.png 288x238 cover \"not yet visited\"\n");
    Picture c = made(cover.at("images/map/mask.png"));
    EXPECT_EQ(c.alpha(144, 119), 0);
    EXPECT_EQ(c.alpha(20, 20), 255);
}

// A clue photo is one drawing in its three pictures: each photo's differs from another's where the
// clue is and from the bare frame, and the clue scene shows it in the band every screen shows.
TEST(Pictures, ACluePhotoShowsItsClueInEachOfItsPictures) {
    auto photos = plan_text(
        "object images/v/a.jpg 1024x768 viewfinder \"a\" photo=desert_entrance_stump\n"
        "object images/v/b.jpg 1024x768 viewfinder \"a\" photo=castle_tower_2_wall\n"
        "object images/v/bare.jpg 1024x768 viewfinder \"a\"\n"
        "scene images/scenes/scene_wall_clue.jpg island indoor photo=ruins_temple_left_wall\n"
        "scene images/bare/scene_wall_clue.jpg island indoor\n");
    Picture a = made(photos.at("images/v/a.jpg")), b = made(photos.at("images/v/b.jpg"));
    Picture bare = made(photos.at("images/v/bare.jpg"));
    auto differing = [](const Picture& x, const Picture& y, int top, int bottom) {
        int n = 0;
        for (int py = top; py < bottom; py += 8)
            for (int px = 120; px < 900; px += 8) n += x.distance(y, px, py) > 40 ? 1 : 0;
        return n;
    };
    EXPECT_GT(differing(a, b, 160, 610), 500);
    EXPECT_GT(differing(a, bare, 160, 610), 500);
    // No name in the foot of the frame: a photo carries no words.
    EXPECT_EQ(differing(a, b, 630, 700), 0);
    Picture wall = made(photos.at("images/scenes/scene_wall_clue.jpg"));
    Picture room = made(photos.at("images/bare/scene_wall_clue.jpg"));
    EXPECT_GT(differing(wall, room, 160, 610), 500);
    EXPECT_EQ(differing(wall, room, 0, 150), 0);
}

// The names of every real background's features stay readable: none over another, over a mark, off
// the band the widest screen shows, or under a corner button of the heads-up display.
TEST(TheRealPictures, NamesOfFeaturesOverlapNothingAndStayOnEveryScreen) {
    auto overlaps = [](double l1, double t1, double w1, double h1, double l2, double t2, double w2, double h2) {
        return std::min(l1 + w1, l2 + w2) - std::max(l1, l2) > 0.5 && std::min(t1 + h1, t2 + h2) - std::max(t1, t2) > 0.5;
    };
    int scenes = 0;
    for (const Record& r : read_records_dir(VELMORRA_STUDIO_DATA)) {
        if (r.kind != "scene") continue;
        const SceneDescription d = read_scene(r);
        if (d.features.empty()) continue;
        ++scenes;
        const auto labels = place_labels(d);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const SceneLabel& a = labels[i];
            const std::string where = d.short_name + " \"" + a.text + "\"";
            EXPECT_GE(a.left, kLabelBand.left) << where;
            EXPECT_GE(a.top, kLabelBand.top) << where;
            EXPECT_LE(a.left + a.width, kLabelBand.left + kLabelBand.width) << where;
            EXPECT_LE(a.top + a.height, kLabelBand.top + kLabelBand.height) << where;
            // The interface screens show no heads-up display.
            for (const StageRect& hud : kHudCorners)
                EXPECT_FALSE(d.region != Region::interface &&
                             overlaps(a.left, a.top, a.width, a.height, hud.left, hud.top, hud.width, hud.height))
                    << where << " lies under the heads-up display";
            for (const SceneMark& m : d.marks)
                EXPECT_FALSE(overlaps(a.left, a.top, a.width, a.height, m.x - kBadgeRadius, m.y - kBadgeRadius,
                                      2 * kBadgeRadius, 2 * kBadgeRadius))
                    << where << " covers the mark " << m.text;
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                const SceneLabel& b = labels[j];
                EXPECT_FALSE(overlaps(a.left, a.top, a.width, a.height, b.left, b.top, b.width, b.height))
                    << where << " overlaps \"" << b.text << "\"";
            }
        }
    }
    EXPECT_GT(scenes, 20);
}

// Names placed with the rest in view: one beside a small thing goes where it is free, never under
// another's name or a mark, and one near the foot of the stage comes up into the band.
TEST(Pictures, FeatureNamesMakeRoomForEachOtherAndForMarks) {
    SceneDescription d;
    d.marks.push_back({512, 300, "4"});
    d.features = parse_features(R"([
        {"name": "window frame", "x": 512, "y": 300, "width": 190, "height": 190},
        {"name": "nail", "x": 500, "y": 420, "width": 30, "height": 30},
        {"name": "peg", "x": 500, "y": 470, "width": 30, "height": 30},
        {"name": "way back", "x": 510, "y": 700, "width": 600, "height": 120, "kind": "exit"}])");
    const auto labels = place_labels(d);
    ASSERT_EQ(labels.size(), 4u);
    // The frame's name leaves its badge uncovered, inside the frame.
    EXPECT_TRUE(labels[0].top + labels[0].height <= 300 - kBadgeRadius || labels[0].top >= 300 + kBadgeRadius);
    EXPECT_GE(labels[0].top, 205);
    EXPECT_LE(labels[0].top + labels[0].height, 395);
    // The two small things' names do not meet.
    EXPECT_TRUE(labels[1].top + labels[1].height <= labels[2].top || labels[2].top + labels[2].height <= labels[1].top ||
                labels[1].left + labels[1].width <= labels[2].left || labels[2].left + labels[2].width <= labels[1].left);
    EXPECT_LE(labels[3].top + labels[3].height, kLabelBand.top + kLabelBand.height);
}

TEST(ContactSheets, OneForEachRegionWithScenes) {
    auto none = plan_text(kGoodPicture);
    for (const auto& [path, a] : none) EXPECT_THAT(path, ::testing::Not(StartsWith("contact_sheets/")));

    std::string text;
    for (int i = 0; i < 7; ++i) text += fmt::format("scene images/scenes/scene_isle_{}.jpg island\n", i);
    text += "scene images/scenes/scene_keep.png castle indoor\n";
    auto assets = plan_text(text);
    std::vector<std::string> sheets;
    for (const auto& [path, a] : assets)
        if (path.starts_with("contact_sheets/")) sheets.push_back(path);
    EXPECT_THAT(sheets, ::testing::ElementsAre("contact_sheets/castle.png", "contact_sheets/island.png"));
    // Five backgrounds a row, each 256 wide with a gap of 16, under a title.
    Picture island = made(assets.at("contact_sheets/island.png"));
    EXPECT_EQ(island.width, 16 + 5 * (256 + 16));
    EXPECT_EQ(island.height, 48 + 2 * (192 + 22 + 16) + 16);
    Picture castle = made(assets.at("contact_sheets/castle.png"));
    EXPECT_EQ(castle.width, 16 + 256 + 16);
}

TEST(PictureRebuild, FollowsTheDescriptionsAndTheFeatures) {
    ScratchDir data, out;
    std::filesystem::create_directories(data.path() / "areas");
    data.write("scenes.txt",
               "scene images/scenes/scene_ruins_gate.png island\n"
               "scene images/scenes/scene_caravans.jpg island\n"
               "scene images/scenes/scene_keep.jpg castle\n"
               "item rope rope \"rope\"\n");
    data.write("areas/ruins_gate.json", R"([{"name": "gate", "x": 512, "y": 400, "width": 200, "height": 300}])");
    RunOptions options;
    options.out = out.path();
    options.jobs = 2;
    RunReport first = make_assets(data.path(), options);
    EXPECT_TRUE(first.failures.empty()) << ::testing::PrintToString(first.failures);
    EXPECT_EQ(first.written, 6);  // three scenes, two contact sheets, one thumbnail

    // Laid out differently, the same features change nothing.
    data.write("areas/ruins_gate.json", "[ {\"width\": 200, \"height\": 300,\n  \"name\": \"gate\", \"x\": 512, \"y\": 400} ]");
    EXPECT_EQ(make_assets(data.path(), options).written, 0);
    // A feature moved makes the scene and its region's contact sheet again, and nothing else.
    data.write("areas/ruins_gate.json", R"([{"name": "gate", "x": 500, "y": 400, "width": 200, "height": 300}])");
    RunReport moved = make_assets(data.path(), options);
    EXPECT_EQ(moved.written, 2);
    EXPECT_EQ(moved.unchanged, 4);
    // A scene that goes takes nothing else with it but its own file.
    data.write("scenes.txt",
               "scene images/scenes/scene_ruins_gate.png island\n"
               "scene images/scenes/scene_keep.jpg castle\n"
               "item rope rope \"rope\"\n");
    RunReport fewer = make_assets(data.path(), options);
    EXPECT_EQ(fewer.removed, 1);
    EXPECT_EQ(fewer.written, 1);  // the island's contact sheet, now of one scene
    EXPECT_THAT(files_under(out.path()),
                ::testing::ElementsAre(".studio-manifest", "contact_sheets/castle.png", "contact_sheets/island.png",
                                       "images/item_thumbs/rope.jpg", "images/scenes/scene_keep.jpg",
                                       "images/scenes/scene_ruins_gate.png"));
}

// The pictures of the framework and the interface, by the paths the game loads them from.
const std::vector<std::string> kFrameworkPictures = {
    "images/objects_core/launch_logo.png", "images/objects_core/launch_text.png", "images/hud/hud_btn_back.png",
    "images/hud/hud_items_holder.png", "images/hud/hud_btn_left.png", "images/hud/hud_btn_right.png",
    "images/hud/hud_item_border.png", "images/hud/hud_item_added_flash.png",
    "images/hud/hud_btn_hints_transparent.png", "images/hud/hud_btn_hints.png", "images/hud/hud_btn_hints_mask.png",
    "images/hud/hud_btn_postcard.png", "images/hud/hud_btn_camera.png", "images/hud/hud_camera_count_bubble.png",
    "images/hud/hud_bg_shadow_right.png", "images/hud/hud_map.png", "images/hud/hud_bg_shadow_left.png",
    "images/hud/hud_satchel_closed.png", "images/hud/hud_satchel_open.png", "images/hud/hud_btn_maze_compass.png",
    "images/hud/hud_btn_close.png", "images/hud/hud_btn_settings.png", "images/hud/hud_btn_postcard_large.png",
    "images/buttons/btn_add.png", "images/camera/obj_camera.png", "images/objects_core/obj_clouds_blue_bg.jpg",
    "images/objects_core/obj_clouds_blue.jpg", "images/objects_core/obj_clouds_transparent.png",
    "images/objects/obj_bird_1.png", "images/objects/obj_bird_2.png", "images/objects/obj_bird_3.png",
    "images/animations/bird_flying_left.png", "images/animations/bird_flying_right.png",
    "images/objects_core/obj_leaf_1.png", "images/objects_core/obj_leaf_2.png", "images/objects_core/obj_leaf_3.png",
    "images/objects_core/obj_leaf_4.png", "images/objects_core/obj_leaf_5.png",
};

const std::vector<std::string> kCluePhotos = {
    "ruins_temple_left_wall", "desert_entrance_stump", "desert_oasis_temple_1_wall",
    "desert_temple_floor_2_floor", "castle_tower_2_wall", "seaside_mission_room_2_wall",
    "sky_room_1_wall", "sky_waterfall_cave_1_wall", "sky_floor_2_wall",
};

TEST(TheRealPictures, CoverTheFrameworkAndEveryItemDecodableAndTheSameTwice) {
    const auto records = read_records_dir(VELMORRA_STUDIO_DATA);
    std::vector<Asset> pictures;
    std::set<std::string> paths;
    for (Asset& a : standard_kinds().plan(records)) {
        if (a.path.starts_with("audio/")) continue;
        paths.insert(a.path);
        pictures.push_back(std::move(a));
    }
    for (const std::string& p : kFrameworkPictures) EXPECT_EQ(paths.count(p), 1u) << p << " is not described";
    for (const std::string& photo : kCluePhotos)
        EXPECT_EQ(paths.count("images/camera/viewfinder/" + photo + ".jpg"), 1u) << photo;
    // The viewfinder and the print of each photo show its clue.
    for (const Record& r : records) {
        if (r.kind != "object" || r.args.empty() || !r.args[0].text.starts_with("images/camera/")) continue;
        const std::string stem = std::filesystem::path(r.args[0].text).stem().string();
        if (std::find(kCluePhotos.begin(), kCluePhotos.end(), stem) == kCluePhotos.end()) continue;
        EXPECT_EQ(read_object(r).look.photo, stem) << r.args[0].text;
    }
    int items = 0;
    for (const Record& r : records)
        if (r.kind == "item") ++items;
    EXPECT_EQ(items, static_cast<int>(game::kAllItems.size()));
    for (std::string_view item : game::kAllItems)
        EXPECT_EQ(paths.count(thumbnail_path(std::string(item))), 1u) << item << " has no thumbnail";

    ScratchDir a, b;
    RunOptions options;
    options.jobs = std::max(2u, std::thread::hardware_concurrency());
    options.out = a.path();
    RunReport first = run(pictures, options);
    ASSERT_TRUE(first.failures.empty()) << ::testing::PrintToString(first.failures);
    EXPECT_EQ(first.written, static_cast<int>(pictures.size()));
    options.out = b.path();
    options.jobs = 1;
    run(pictures, options);
    for (const Asset& asset : pictures) {
        std::string bytes = read_file(a.path() / asset.path);
        EXPECT_EQ(bytes, read_file(b.path() / asset.path)) << asset.path << " differs between two runs";
        Picture p = decode_picture(bytes);
        ASSERT_TRUE(p.ok) << asset.path << ": " << p.error;
        EXPECT_EQ(p.has_alpha, asset.path.ends_with(".png")) << asset.path;
        if (asset.path.starts_with("images/item_thumbs/")) {
            EXPECT_EQ(p.width, kThumbnailSize) << asset.path;
            EXPECT_EQ(p.height, kThumbnailSize) << asset.path;
        }
        if (asset.path.starts_with("images/camera/viewfinder/")) {
            EXPECT_EQ(p.width, kStageWidth) << asset.path;
            EXPECT_EQ(p.height, kStageHeight) << asset.path;
        }
    }
    Picture sheet = decode_picture(read_file(a.path() / "images/animations/bird_flying_left.png"));
    EXPECT_EQ(sheet.width, 14 * 138);
    EXPECT_EQ(sheet.height, 102);
}

}  // namespace
}  // namespace velmorra::studio
