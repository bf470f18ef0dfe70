#pragma once
// Makes display objects, sized from their pictures and texts, and keeps the sprites that play.

#include <memory>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "engine/ports.hpp"

namespace velmorra::engine {

// Where a hit area takes touches, in its parent's units: a box turned clockwise about its centre,
// a circle, or a polygon by its corners (any order around, concave ones too). Every point of its
// edge takes the touch.
struct Area {
    enum class Kind { Box, Circle, Polygon };
    Kind kind = Kind::Box;
    Vec2 at{};                  // box and circle: the centre
    Vec2 size{};                // box
    double degrees = 0;         // box
    double radius = 0;          // circle
    std::vector<Vec2> corners;  // polygon

    static Area box(Vec2 at, Vec2 size, double degrees = 0) { return {Kind::Box, at, size, degrees, 0, {}}; }
    static Area circle(Vec2 at, double radius) { return {Kind::Circle, at, {}, 0, radius, {}}; }
    static Area polygon(std::vector<Vec2> corners) { return {Kind::Polygon, {}, {}, 0, 0, std::move(corners)}; }
};

class Display {
public:
    Display(TextMeasurer& measurer, ImageSource& images, const Clock& clock)
        : measurer_{measurer}, images_{images}, clock_{clock} {}

    std::shared_ptr<Group> group(Group& parent);
    // A picture at its natural size.
    std::shared_ptr<Image> image(Group& parent, const std::string& path, double x = 0, double y = 0,
                                 BaseDir base = BaseDir::Resource);
    // A picture drawn at a given size.
    std::shared_ptr<Image> imageRect(Group& parent, const std::string& path, double width, double height,
                                     BaseDir base = BaseDir::Resource);
    std::shared_ptr<RectShape> rect(Group& parent, double x, double y, double width, double height);
    std::shared_ptr<RectShape> roundedRect(Group& parent, double x, double y, double width, double height,
                                           double radius);
    std::shared_ptr<CircleShape> circle(Group& parent, double x, double y, double radius);
    // Points around any origin; the polygon's bounding box is centred on (x, y).
    std::shared_ptr<PolygonShape> polygon(Group& parent, double x, double y, std::vector<Vec2> points);
    std::shared_ptr<Text> text(Group& parent, const std::string& text, double x, double y, TextStyle style);
    std::shared_ptr<Sprite> sprite(Group& parent, const std::string& sheetPath, Size frameSize, int frameCount,
                                   std::vector<SpriteSequence> sequences = {});

    // An invisible rectangle that still takes touches.
    std::shared_ptr<RectShape> hitArea(Group& parent, double x, double y, double width, double height,
                                       std::string name);
    // An invisible area of any shape that still takes touches.
    std::shared_ptr<Leaf> hitArea(Group& parent, const Area& area, std::string name);

    void play(Sprite& sprite) { sprite.play(clock_.now()); }
    void pause(Sprite& sprite) { sprite.pause(clock_.now()); }
    // Moves every playing sprite on; answers whether one still plays.
    bool advanceSprites();
    // Whether a sprite made here plays now (started since the last advance included).
    [[nodiscard]] bool anyPlaying() const;

    [[nodiscard]] TextMeasurer& measurer() { return measurer_; }
    [[nodiscard]] ImageSource& images() { return images_; }

private:
    TextMeasurer& measurer_;
    ImageSource& images_;
    const Clock& clock_;
    std::vector<std::weak_ptr<Sprite>> sprites_;
};

}  // namespace velmorra::engine
