#pragma once
// The pieces nearly every scene is made of: links to the neighbouring places, pictures that follow
// a progress flag, items lying about to be taken and things that take an item. Each is written
// once here, so a scene only states its own values; the methods that add them are GameScene's.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "game/tables/all_items.hpp"
#include "game/tables/names.hpp"
#include "game/tables/steps.hpp"

namespace velmorra::game {

// A flag of the progress, named so that a typo does not compile and a reset that replaces the
// flags leaves the scene reading the new ones.
using StepFlag = bool Steps::*;

// How a link changes scene: a slide for places side by side, a zoom for a place further in, a
// black fade for the rest.
enum class Via { Fade, SlideLeft, SlideRight, SlideUp, SlideDown, Zoom };

// The walking sound of a link, by the ground walked on.
enum class Footsteps {
    None,
    Gravel,      // earth and gravel paths: one of five, at 0.6
    StonePath,   // at 0.6
    Soft,        // indoors and wooden floors, at 0.4
    Hard,        // hard floors, at 0.3
    HardLoud,    // stairs and the louder hard floors, at 0.4
};

// Where a link leads and how.
struct Way {
    SceneName to;
    Via via = Via::Fade;
    // A zoom's point of the view (or of `within`), brought to the middle; the area's centre if none.
    std::optional<engine::Vec2> zoomAt{};
    double scale = 4;
    Footsteps footsteps = Footsteps::None;
};

// A hit area that leads to a neighbouring place.
struct Link {
    std::string name;          // the area's short name, as the driver lists it
    engine::Vec2 at{};         // the centre
    engine::Vec2 size{};
    Way way;
};

// A picture shown only while a flag is true (or only while it is not), set before each show.
struct FlagPicture {
    std::string picture;
    engine::Vec2 at{};
    StepFlag shownWhen = nullptr;
    StepFlag hiddenWhen = nullptr;
};

// An item lying in the scene, its picture answering touches itself.
struct Pickup {
    ItemName item;
    // Empty: "images/items/item_" + the item + ".png".
    std::string picture;
    engine::Vec2 at{};
    // The language key said on taking it; empty: "take" + the item in camel case.
    std::string text;
    StepFlag taken = nullptr;
    // Lying where it can be seen only once this is true (a window opened); none: always.
    StepFlag shownWhen = nullptr;
};

// One of the two halves of an item, lying here. The half taken second enters the satchel as the
// whole item, and the other half leaves it then.
struct Half {
    ItemName item;      // this half; its picture is always this half's
    ItemName other;     // the half lying elsewhere
    ItemName merged;    // the whole item
    // Empty: "images/items/item_" + this half + ".png".
    std::string picture;
    engine::Vec2 at{};
    std::string text;   // said on taking it, whichever name it bears
    // Said instead when it enters the satchel whole; empty: `text` in every case.
    std::string mergedText{};
    StepFlag taken = nullptr;
    StepFlag otherTaken = nullptr;
    // Lying where it can be seen only once this is true (a pedestal raised); none: always.
    StepFlag shownWhen = nullptr;
};

// The water one of the four gold cubes lies in, seen closely: ripples cycling over it, the cube
// under the surface with a glint turning over it until it is fished out with the long net. The net
// leaves the satchel with the last of the four cubes, wherever that one is fished.
struct FishingWater {
    int cube = 1;   // which of the four, 1 to 4
    // The four ripple frames: this path followed by 1 to 4 and ".jpg".
    std::string ripples;
    engine::Vec2 ripplesAt{};
    // The area of the water itself, under the cube.
    engine::Vec2 waterAt{};
    engine::Vec2 waterSize{};
    engine::Vec2 cubeAt{};
    engine::Vec2 glintAt{};
    // What the water says when tapped, with the bucket or with anything else.
    std::string waterText = "caravansWellWater";
    std::string bucketText = "caravansWellWaterBucket";
};

// A thing that takes an item: a lock, a hole, a hook.
struct Socket {
    std::string name;
    engine::Vec2 at{};
    engine::Vec2 size{};
    ItemName item;
    StepFlag done = nullptr;
    // What the thing is, said when it is tapped with nothing selected.
    std::string text;
    // The right item's effect (sounds, pictures), played before the flag is set.
    std::function<void()> use{};
    // A tap once done: this text if any, then `whenDone` (an opened door leads in).
    std::string doneText{};
    std::function<void()> whenDone{};
    // The few items that stay in the satchel after use, and the few that stay selected.
    bool keepsItem = false;
    bool keepsSelection = false;
    // A sound that goes with the describing text (a locked door rattles), at this volume factor.
    std::optional<SoundName> textSound{};
    double textSoundFactor = 0.5;
};

// "gold_key" -> "GoldKey", "x_key" -> "XKey", "tile_piece_1" -> "TilePiece1".
[[nodiscard]] std::string camelItem(std::string_view item);

}  // namespace velmorra::game
