#pragma once
// The display tree: groups and the things drawn in them. Leaves are drawn centred on their
// anchor; groups place their children around their own origin. Shared pointers hold the tree so
// that a callback which removes an object can never leave another callback with a freed one.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/types.hpp"

namespace velmorra::engine {

class Group;
class Node;

enum class NodeKind { Group, Image, Sprite, Rect, Circle, Polygon, Text };

// Where a picture's or a file's path is looked up. Caches hold what may be thrown away and made again.
enum class BaseDir { Resource, Documents, Temporary, Caches };

struct Paint {
    enum class Kind { None, Solid, Gradient };
    enum class Direction { Down, Up, Left, Right };
    Kind kind = Kind::None;
    Color color{};      // solid colour, or the gradient's start
    Color to{};         // gradient's end
    Direction direction = Direction::Down;

    static Paint none() { return {}; }
    static Paint solid(Color c) { return {Kind::Solid, c, c, Direction::Down}; }
    static Paint gradient(Color from, Color to, Direction d = Direction::Down) {
        return {Kind::Gradient, from, to, d};
    }
    [[nodiscard]] bool visible() const { return kind != Kind::None; }
};

struct Stroke {
    Color color{};
    double width = 0;
};

// A picture whose alpha cuts out what its node draws; its offset and scale may move.
struct Mask {
    std::string path;
    double x = 0;
    double y = 0;
    double xScale = 1;
    double yScale = 1;
};

struct TouchEvent {
    enum class Phase { Began, Moved, Ended, Cancelled };
    Phase phase = Phase::Began;
    int id = 0;               // one per finger or mouse button
    Vec2 at{};                // stage units
    Vec2 start{};             // where this touch began
    Millis time = 0;
    Node* target = nullptr;   // the object whose listener is called
};
const char* phaseName(TouchEvent::Phase phase);

// Answers true when the touch is handled; false lets it go on to what lies beneath.
using TouchListener = std::function<bool(const TouchEvent&)>;
using ListenerId = std::uint64_t;

// What takes touches: the node's own box, or a shape of its own. A leaf's shape is given around
// the middle of its box (so it follows the anchor, as the picture does); a group's around its
// origin.
struct HitShape {
    enum class Kind { Bounds, Circle, Polygon };
    Kind kind = Kind::Bounds;
    Vec2 centre{};                 // circle
    double radius = 0;             // circle
    std::vector<Vec2> points;      // polygon, in local coordinates
};

class Node : public std::enable_shared_from_this<Node> {
public:
    explicit Node(NodeKind kind) : kind_{kind} {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    [[nodiscard]] NodeKind kind() const { return kind_; }

    // Placement relative to the parent. Rotation in degrees, clockwise on screen.
    double x = 0;
    double y = 0;
    double xScale = 1;
    double yScale = 1;
    double rotation = 0;
    double alpha = 1;
    // Fraction of the object's box that sits on (x, y): 0.5, 0.5 is the centre. Groups ignore it.
    double anchorX = 0.5;
    double anchorY = 0.5;
    bool isVisible = true;
    // Takes touches even while at alpha 0.
    bool isHitTestable = false;
    // When false, neither this object nor anything in it takes touches (a scene while it changes).
    bool takesTouches = true;
    // Short name for the list of touch areas ("left door").
    std::string name;
    std::optional<Mask> mask;
    HitShape hit;

    void setPosition(double nx, double ny) {
        x = nx;
        y = ny;
    }
    void setScale(double s) { xScale = yScale = s; }

    [[nodiscard]] Group* parent() const { return parent_; }
    // Detaches from the parent; the object lives on while someone still holds it.
    void removeSelf();
    void toFront();
    void toBack();
    // True while it hangs, through its parents, from `root`.
    [[nodiscard]] bool isDescendantOf(const Node& root) const;

    // Transform from this node's own coordinates to its parent's, and to the stage.
    [[nodiscard]] Affine localTransform() const;
    [[nodiscard]] Affine stageTransform() const;
    [[nodiscard]] Vec2 localToStage(Vec2 p) const { return stageTransform().apply(p); }
    [[nodiscard]] Vec2 stageToLocal(Vec2 p) const { return stageTransform().inverse().apply(p); }

    // The drawn box in local coordinates (for leaves: the size placed by the anchor).
    [[nodiscard]] virtual Box localBounds() const = 0;
    // Axis-aligned box on the stage around the transformed local box.
    [[nodiscard]] Box stageBounds() const;
    [[nodiscard]] double contentWidth() const { return localBounds().width; }
    [[nodiscard]] double contentHeight() const { return localBounds().height; }

    // Alpha with every parent's alpha multiplied in; 0 when it or a parent is hidden.
    [[nodiscard]] double effectiveAlpha() const;
    // Shown, inside a shown parent, and not at alpha 0 (or marked hit-testable).
    [[nodiscard]] bool canTakeTouches() const;
    // Exact test of a stage point against the hit shape, its edge included.
    [[nodiscard]] bool hitTest(Vec2 stagePoint) const;
    // The edge of what takes touches, on the stage: a box's four corners, a polygon's points, a
    // circle as many short sides.
    [[nodiscard]] std::vector<Vec2> hitOutline() const;
    // Where a finger surely touches it: the middle of its box on the stage when its shape takes a
    // touch there, else the point of its shape nearest that middle (a "U" is touched on a leg).
    [[nodiscard]] Vec2 touchPoint() const;

    ListenerId addTouchListener(TouchListener listener);
    void removeTouchListener(ListenerId id);
    void removeTouchListeners() { touchListeners_.clear(); }
    [[nodiscard]] bool hasTouchListeners() const { return !touchListeners_.empty(); }
    // Calls the listeners, newest first, until one answers true.
    bool dispatchTouch(const TouchEvent& event);

private:
    friend class Group;
    // From the hit shape's own coordinates to the stage.
    [[nodiscard]] Affine hitTransform() const;
    NodeKind kind_;
    Group* parent_ = nullptr;
    ListenerId nextListener_ = 1;
    std::vector<std::pair<ListenerId, std::shared_ptr<TouchListener>>> touchListeners_;
};

using NodePtr = std::shared_ptr<Node>;

class Group : public Node {
public:
    Group() : Node{NodeKind::Group} {}
    ~Group() override;

    // Adds (or moves, from wherever it hangs) a child to the front.
    void insert(const NodePtr& child);
    // Inserts at a position from the back, 0 being the back-most.
    void insert(std::size_t index, const NodePtr& child);
    void remove(Node& child);
    void clear();
    [[nodiscard]] const std::vector<NodePtr>& children() const { return children_; }
    [[nodiscard]] std::size_t numChildren() const { return children_.size(); }

    // A box in this group's own coordinates that cuts what the group holds: nothing outside it
    // is drawn, and nothing outside it takes touches (a scroll view's viewport).
    std::optional<Box> clip;

    // Union of the children's boxes in this group's coordinates (empty at the origin if none),
    // cut to the clip box when there is one.
    [[nodiscard]] Box localBounds() const override;

private:
    friend class Node;
    std::vector<NodePtr> children_;
};

// A rectangle in the leaf's own coordinates, centred by its anchor.
class Leaf : public Node {
public:
    using Node::Node;
    double width = 0;
    double height = 0;
    Paint fill = Paint::solid(Color{});
    Stroke stroke{};
    [[nodiscard]] Box localBounds() const override {
        return {-anchorX * width, -anchorY * height, width, height};
    }
};

class Image : public Leaf {
public:
    Image(std::string path, BaseDir base) : Leaf{NodeKind::Image}, path{std::move(path)}, baseDir{base} {
        fill = Paint::none();
    }
    std::string path;
    BaseDir baseDir;
    // Set when the picture could not be found or decoded; it then shows as an empty box.
    bool missing = false;
};

class RectShape : public Leaf {
public:
    RectShape() : Leaf{NodeKind::Rect} {}
    double cornerRadius = 0;
};

class CircleShape : public Leaf {
public:
    explicit CircleShape(double r) : Leaf{NodeKind::Circle} { setRadius(r); }
    void setRadius(double r) {
        width = height = 2 * r;
        hit = {HitShape::Kind::Circle, {0, 0}, r, {}};
    }
    [[nodiscard]] double radius() const { return width / 2; }
};

// The axis-aligned box around the points (empty at the origin when there are none).
[[nodiscard]] Box boxAround(const std::vector<Vec2>& points);

// Points are given around any origin; the polygon is drawn centred on their bounding box.
class PolygonShape : public Leaf {
public:
    explicit PolygonShape(std::vector<Vec2> pts);
    // The points moved so that the bounding box is centred on the origin.
    std::vector<Vec2> points;
};

struct TextStyle {
    enum class Align { Left, Centre, Right };
    std::string font;          // a name the game uses; the platform maps it to an installed face
    double size = 20;
    double width = 0;          // wrap width; 0 keeps one line
    double height = 0;         // 0 grows with the text
    Align align = Align::Left;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Highlight above and shadow below, as a label pressed into its card.
struct Emboss {
    Color highlight{1, 1, 1, 0.6};
    Color shadow{0, 0, 0, 0.6};
};

class TextMeasurer;

class Text : public Leaf {
public:
    Text(TextMeasurer& measurer, std::string text, TextStyle style);
    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] const TextStyle& style() const { return style_; }
    void setText(std::string text);
    void setStyle(TextStyle style);
    std::optional<Emboss> emboss;
    // The language key the text was made from, when the game knows it.
    std::string key;
    // The size the words take as laid out, which may be more than the box their style gives them.
    [[nodiscard]] Size laidOut() const { return laidOut_; }

private:
    void measure();
    TextMeasurer* measurer_;
    Size laidOut_{};
    std::string text_;
    TextStyle style_;
};

// A sheet of equal frames, left to right and top to bottom, played over a range of them.
struct SpriteSequence {
    std::string name;
    int start = 1;             // first frame, from 1
    int count = 1;
    Millis time = 1000;        // for one pass over the frames
    int loopCount = 0;         // 0 repeats for ever
};

class Sprite : public Leaf {
public:
    Sprite(std::string sheetPath, Size frameSize, int frameCount, std::vector<SpriteSequence> sequences);
    std::string path;
    BaseDir baseDir = BaseDir::Resource;
    bool missing = false;
    [[nodiscard]] Size frameSize() const { return frameSize_; }
    [[nodiscard]] int frameCount() const { return frameCount_; }
    [[nodiscard]] int sheetColumns() const { return columns_; }
    void setSheetColumns(int columns) { columns_ = columns < 1 ? 1 : columns; }

    void setSequence(const std::string& name);
    void play(Millis now);
    void pause(Millis now);
    // Jumps to a frame of the sequence, from 1.
    void setFrame(int frameInSequence);
    // Moves the frame on; answers whether it is still playing.
    bool advance(Millis now);
    [[nodiscard]] bool isPlaying() const { return playing_; }
    // The sheet frame shown now, from 1.
    [[nodiscard]] int sheetFrame() const { return sequence().start + frame_; }
    [[nodiscard]] const SpriteSequence& sequence() const { return sequences_[current_]; }

private:
    Size frameSize_;
    int frameCount_;
    int columns_ = 1;
    std::vector<SpriteSequence> sequences_;
    std::size_t current_ = 0;
    int frame_ = 0;            // within the sequence, from 0
    [[nodiscard]] Millis stepsAt(Millis now) const;
    bool playing_ = false;
    bool ended_ = false;       // stopped by its loop count
    Millis startedAt_ = 0;
    Millis stepsDone_ = 0;     // frames shown before this play, whole loops included
};

// Walks a tree back to front, visiting what is shown.
void forEachVisible(const Node& root, const std::function<void(const Node&)>& visit);

// The front-most object of that name that takes touches now (hit areas at alpha 0 included), or
// null: what a player's tap on it reaches, for the tests and the benchmarks.
[[nodiscard]] const Node* touchableNamed(const Node& root, const std::string& name);

}  // namespace velmorra::engine
