/*
 * Builds display nodes, gives them their geometry and hangs each in the parent group the caller
 * passes, handing back a shared pointer to it. Picture and sheet sizes are asked of the image
 * source; when one has no size to give, the node is still made and inserted, only flagged as
 * missing. Sprites are also remembered here through weak pointers, so that the per-frame calls at
 * the end can step them without keeping them alive.
 */
#include "engine/display.hpp"

#include <algorithm>
#include <cmath>

namespace velmorra::engine {

namespace {
// Position is set before the insert, so the node is already in its place when the parent receives
// it. The concrete type is kept in the result, which lets callers go on setting fields of their
// own shape.
template <typename T>
std::shared_ptr<T> placed(Group& parent, std::shared_ptr<T> node, double x, double y) {
    node->x = x;
    node->y = y;
    parent.insert(node);
    return node;
}
}  // namespace

std::shared_ptr<Group> Display::group(Group& parent) { return placed(parent, std::make_shared<Group>(), 0, 0); }

std::shared_ptr<Image> Display::image(Group& parent, const std::string& path, double x, double y, BaseDir base) {
    auto img = std::make_shared<Image>(path, base);
    // Without a size, width and height keep the defaults the Image was built with.
    if (auto size = images_.imageSize(path, base)) {
        img->width = size->width;
        img->height = size->height;
    } else {
        img->missing = true;
    }
    return placed(parent, img, x, y);
}

std::shared_ptr<Image> Display::imageRect(Group& parent, const std::string& path, double width, double height,
                                          BaseDir base) {
    auto img = std::make_shared<Image>(path, base);
    img->width = width;
    img->height = height;
    // The requested size stands whether or not the picture is found; the lookup only decides the
    // flag.
    img->missing = !images_.imageSize(path, base).has_value();
    return placed(parent, img, 0, 0);
}

std::shared_ptr<RectShape> Display::rect(Group& parent, double x, double y, double width, double height) {
    auto r = std::make_shared<RectShape>();
    r->width = width;
    r->height = height;
    return placed(parent, r, x, y);
}

std::shared_ptr<RectShape> Display::roundedRect(Group& parent, double x, double y, double width, double height,
                                                double radius) {
    auto r = rect(parent, x, y, width, height);
    r->cornerRadius = radius;
    return r;
}

std::shared_ptr<CircleShape> Display::circle(Group& parent, double x, double y, double radius) {
    return placed(parent, std::make_shared<CircleShape>(radius), x, y);
}

std::shared_ptr<PolygonShape> Display::polygon(Group& parent, double x, double y, std::vector<Vec2> points) {
    return placed(parent, std::make_shared<PolygonShape>(std::move(points)), x, y);
}

std::shared_ptr<Text> Display::text(Group& parent, const std::string& text, double x, double y, TextStyle style) {
    return placed(parent, std::make_shared<Text>(measurer_, text, std::move(style)), x, y);
}

std::shared_ptr<Sprite> Display::sprite(Group& parent, const std::string& sheetPath, Size frameSize, int frameCount,
                                        std::vector<SpriteSequence> sequences) {
    auto s = std::make_shared<Sprite>(sheetPath, frameSize, frameCount, std::move(sequences));
    // The width test keeps the division below from running on a zero or negative frame width.
    if (auto size = images_.imageSize(sheetPath, BaseDir::Resource); size && frameSize.width > 0) {
        // Only whole frames count: a 250-wide sheet of 64-wide frames has 3 columns. The small
        // addend keeps a quotient that rounding left just short, such as 3.9999999, from losing a
        // column.
        s->setSheetColumns(static_cast<int>(std::floor(size->width / frameSize.width + 1e-6)));
    } else {
        s->missing = true;
    }
    sprites_.push_back(s);
    return placed(parent, s, 0, 0);
}

std::shared_ptr<RectShape> Display::hitArea(Group& parent, double x, double y, double width, double height,
                                            std::string name) {
    auto r = rect(parent, x, y, width, height);
    r->alpha = 0;
    r->isHitTestable = true;
    r->name = std::move(name);
    return r;
}

std::shared_ptr<Leaf> Display::hitArea(Group& parent, const Area& area, std::string name) {
    std::shared_ptr<Leaf> leaf;
    switch (area.kind) {
        case Area::Kind::Box:
            leaf = rect(parent, area.at.x, area.at.y, area.size.x, area.size.y);
            leaf->rotation = area.degrees;
            break;
        case Area::Kind::Circle: leaf = circle(parent, area.at.x, area.at.y, area.radius); break;
        case Area::Kind::Polygon: {
            // The shape is drawn around the middle of its box, so the box's middle goes where the
            // corners' middle is, and the corners land where they were given.
            auto shape = std::make_shared<PolygonShape>(area.corners);
            // With corners (10, 10), (30, 10) and (30, 50) the box is 20 by 40 and its middle (20,
            // 30), so the shape is placed there.
            const Vec2 middle = boxAround(area.corners).centre();
            leaf = placed(parent, shape, middle.x, middle.y);
            break;
        }
    }
    leaf->alpha = 0;
    leaf->isHitTestable = true;
    leaf->name = std::move(name);
    return leaf;
}

bool Display::advanceSprites() {
    bool any = false;
    Millis now = clock_.now();
    // Sprites destroyed since the last call leave the list here and nowhere else, so expired
    // entries can be met between calls.
    std::erase_if(sprites_, [](const auto& w) { return w.expired(); });
    for (auto& w : sprites_) {
        // The advance comes before the result is set, so every living sprite is stepped even after
        // one has answered true. All of them get the same clock reading.
        if (auto s = w.lock(); s && s->advance(now)) any = true;
    }
    return any;
}

bool Display::anyPlaying() const {
    return std::any_of(sprites_.begin(), sprites_.end(), [](const auto& w) {
        auto s = w.lock();
        return s && s->isPlaying();
    });
}

}  // namespace velmorra::engine
