/*
 * Keeps the display tree in order and answers what its nodes cover, show and take touches in,
 * along with sprite timing and text sizing. Groups own children through shared pointers, while
 * each child holds a plain pointer back, so every change to a child list also updates that
 * pointer. Geometry flows upwards: a local transform is combined with those of the parents, and
 * touch tests run a stage point back through the inverse. Sprites hold no timer; their frame is
 * worked out from the time passed to play, pause and advance.
 */
#include "engine/node.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/ports.hpp"

namespace velmorra::engine {

const char* phaseName(TouchEvent::Phase phase) {
    switch (phase) {
        case TouchEvent::Phase::Began: return "began";
        case TouchEvent::Phase::Moved: return "moved";
        case TouchEvent::Phase::Ended: return "ended";
        case TouchEvent::Phase::Cancelled: return "cancelled";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

void Node::removeSelf() {
    if (parent_ != nullptr) parent_->remove(*this);
}

// The insert detaches the node before adding it again, so `self` holds it throughout. Does nothing
// for a node without a parent.
void Node::toFront() {
    if (parent_ == nullptr) return;
    Group* p = parent_;
    auto self = shared_from_this();
    p->insert(self);
}

void Node::toBack() {
    if (parent_ == nullptr) return;
    Group* p = parent_;
    auto self = shared_from_this();
    p->insert(0, self);
}

// The walk starts at the node itself, so a node counts as its own descendant. Group::insert relies
// on this to refuse a group put into itself.
bool Node::isDescendantOf(const Node& root) const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (n == &root) return true;
    }
    return false;
}

// The rightmost factor applies first: scale, then rotation, then translation. With xScale 2,
// rotation 180 and x 10, the point (1, 0) goes to (2, 0), then (-2, 0), then (8, 0).
Affine Node::localTransform() const {
    return Affine::translate(x, y) * Affine::rotateDegrees(rotation) * Affine::scale(xScale, yScale);
}

Affine Node::stageTransform() const {
    Affine t = localTransform();
    // Each parent multiplies on the left, because its transform applies after those below it. The
    // root's own placement is included.
    for (const Node* p = parent_; p != nullptr; p = p->parent_) t = p->localTransform() * t;
    return t;
}

Box Node::stageBounds() const { return stageTransform().mapBox(localBounds()); }

double Node::effectiveAlpha() const {
    double a = 1;
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->isVisible) return 0;
        // Clamped per node, so an alpha of 2 under a parent at 0.5 gives 0.5 and not 1.
        a *= std::clamp(n->alpha, 0.0, 1.0);
    }
    return a;
}

bool Node::canTakeTouches() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->isVisible || !n->takesTouches) return false;
        // isHitTestable excuses only the node that carries it: a marked leaf inside an unmarked
        // group at alpha 0 still takes no touches.
        if (n->alpha <= 0 && !n->isHitTestable) return false;
    }
    return true;
}

namespace {
bool insidePolygon(const std::vector<Vec2>& pts, Vec2 p) {
    // Even-odd rule, with points on an edge counted inside.
    bool inside = false;
    // `j` trails `i` and starts at the last point, which closes the outline. With no points the
    // start value wraps round, but the loop body never runs.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2& a = pts[i];
        const Vec2& b = pts[j];
        // Zero when `p` lies on the line through `a` and `b`; the range checks below then limit
        // that to the stretch between them.
        double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (std::abs(cross) < 1e-9 && p.x >= std::min(a.x, b.x) - 1e-9 && p.x <= std::max(a.x, b.x) + 1e-9 &&
            p.y >= std::min(a.y, b.y) - 1e-9 && p.y <= std::max(a.y, b.y) + 1e-9)
            return true;
        // Strict on one end only, so a corner level with `p` is not counted twice. Horizontal
        // edges never pass, which keeps the division below from being by zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            double xAt = (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
            // Counts crossings to the right of `p`. In a square from (0, 0) to (4, 4), the point
            // (2, 2) crosses only the side at x 4, so one flip leaves it inside.
            if (p.x < xAt) inside = !inside;
        }
    }
    return inside;
}
}  // namespace

Affine Node::hitTransform() const {
    Affine t = stageTransform();
    // A leaf draws its shape in its box, which the anchor moves: the shape moves with it.
    if (hit.kind != HitShape::Kind::Bounds && kind_ != NodeKind::Group) {
        Vec2 middle = localBounds().centre();
        // Multiplied on the right, so the shift happens in local coordinates, before rotation and
        // scale. hitTest makes the same shift the other way round; the two must agree or the
        // outline no longer matches the touches.
        t = t * Affine::translate(middle.x, middle.y);
    }
    return t;
}

// Judges geometry alone: visibility, alpha and takesTouches are left to canTakeTouches. The point
// is taken into local coordinates, so a rotated or unevenly scaled shape needs no special case.
bool Node::hitTest(Vec2 stagePoint) const {
    Affine t = stageTransform();
    // A node scaled to 0 on an axis has no inverse and covers no area, so nothing can touch it.
    if (!t.invertible()) return false;
    Vec2 p = t.inverse().apply(stagePoint);
    if (kind_ == NodeKind::Group) {
        // Whatever shape a group takes touches in, its clip box cuts it.
        const auto& clip = static_cast<const Group&>(*this).clip;
        if (clip && !(p.x >= clip->left - 1e-9 && p.x <= clip->right() + 1e-9 && p.y >= clip->top - 1e-9 &&
                      p.y <= clip->bottom() + 1e-9))
            return false;
    }
    if (hit.kind != HitShape::Kind::Bounds && kind_ != NodeKind::Group) {
        Vec2 middle = localBounds().centre();
        p = {p.x - middle.x, p.y - middle.y};
    }
    switch (hit.kind) {
        case HitShape::Kind::Circle: {
            double dx = p.x - hit.centre.x, dy = p.y - hit.centre.y;
            return dx * dx + dy * dy <= hit.radius * hit.radius + 1e-9;
        }
        case HitShape::Kind::Polygon:
            // Fewer than three points enclose nothing, so they take no touch.
            return hit.points.size() >= 3 && insidePolygon(hit.points, p);
        case HitShape::Kind::Bounds:
            break;
    }
    Box b = localBounds();
    // Slack for rounding in the inverse transform, so that a point exactly on the edge still
    // counts.
    constexpr double eps = 1e-9;
    return p.x >= b.left - eps && p.x <= b.right() + eps && p.y >= b.top - eps && p.y <= b.bottom() + eps;
}

std::vector<Vec2> Node::hitOutline() const {
    const Affine t = hitTransform();
    std::vector<Vec2> out;
    switch (hit.kind) {
        case HitShape::Kind::Circle: {
            constexpr int kSides = 48;
            for (int i = 0; i < kSides; ++i) {
                // Steps of 7.5 degrees. The corners lie on the circle, so the sides between them
                // run slightly inside it.
                double angle = 2 * 3.14159265358979323846 * i / kSides;
                out.push_back(t.apply(
                    {hit.centre.x + hit.radius * std::cos(angle), hit.centre.y + hit.radius * std::sin(angle)}));
            }
            break;
        }
        case HitShape::Kind::Polygon:
            for (const auto& p : hit.points) out.push_back(t.apply(p));
            break;
        case HitShape::Kind::Bounds: {
            Box b = localBounds();
            // Corners go round the box in turn, so joining neighbours traces its edge.
            for (Vec2 p :
                 {Vec2{b.left, b.top}, Vec2{b.right(), b.top}, Vec2{b.right(), b.bottom()}, Vec2{b.left, b.bottom()}})
                out.push_back(t.apply(p));
            break;
        }
    }
    return out;
}

// When the middle misses, this tries a 65 by 65 grid over the stage box, with up to five hit tests
// a point, so it is costly for frequent use.
Vec2 Node::touchPoint() const {
    const Box b = stageBounds();
    const Vec2 middle = b.centre();
    if (hitTest(middle)) return middle;
    // Fine enough for the narrowest arm a finger is meant to find; a point whose neighbours on the
    // grid take the touch too keeps off the edge, where a neighbouring area may begin.
    constexpr int kSteps = 64;
    const double dx = b.width / kSteps, dy = b.height / kSteps;
    struct Nearest {
        std::optional<Vec2> at;
        double distance = 0;
        void offer(Vec2 p, double d) {
            // Strictly nearer, so the first of equally distant points is kept and the answer is
            // repeatable.
            if (!at || d < distance) at = p, distance = d;
        }
    } clear, onEdge;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            const Vec2 at{b.left + dx * i, b.top + dy * j};
            if (!hitTest(at)) continue;
            const double d = std::hypot(at.x - middle.x, at.y - middle.y);
            const bool inside = hitTest({at.x - dx, at.y}) && hitTest({at.x + dx, at.y}) &&
                                hitTest({at.x, at.y - dy}) && hitTest({at.x, at.y + dy});
            (inside ? clear : onEdge).offer(at, d);
        }
    }
    // Any point with all four neighbours inside beats an edge point, even a nearer one. If the
    // grid finds nothing, as for a node scaled to 0, the answer is the middle, which then does not
    // pass hitTest.
    return clear.at ? *clear.at : onEdge.at.value_or(middle);
}

ListenerId Node::addTouchListener(TouchListener listener) {
    ListenerId id = nextListener_++;
    // Held by shared pointer so that the copied list in dispatchTouch keeps a listener alive even
    // if it removes itself while running. Ids only count up, so an old id never matches a newer
    // listener.
    touchListeners_.emplace_back(id, std::make_shared<TouchListener>(std::move(listener)));
    return id;
}

void Node::removeTouchListener(ListenerId id) {
    std::erase_if(touchListeners_, [id](const auto& l) { return l.first == id; });
}

bool Node::dispatchTouch(const TouchEvent& event) {
    // A copy, so a listener may add or remove listeners (or the object) while it runs.
    auto listeners = touchListeners_;
    // The live list is read again after each listener, so the node must outlast a listener that
    // drops its last other holder. The node must already be owned by a shared pointer.
    auto keepAlive = shared_from_this();
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        // Skips a listener that an earlier one removed during this event. One added meanwhile is
        // not in the copy and first hears the next event.
        bool stillThere = std::any_of(touchListeners_.begin(), touchListeners_.end(),
                                      [&](const auto& l) { return l.first == it->first; });
        if (!stillThere) continue;
        TouchEvent e = event;
        e.target = this;
        if ((*it->second)(e)) return true;
    }
    return false;
}

Group::~Group() {
    // Children held elsewhere outlive the group, and would otherwise point to a destroyed parent.
    for (auto& c : children_) c->parent_ = nullptr;
}

// One past any valid position; the other insert clamps it after detaching the child.
void Group::insert(const NodePtr& child) { insert(children_.size() + 1, child); }

void Group::insert(std::size_t index, const NodePtr& child) {
    // A group put inside itself or inside something it holds would make the tree a loop.
    if (!child || isDescendantOf(*child)) return;
    // `child` may refer to an entry of the very list that the removal below erases from, so a copy
    // is used from here on.
    NodePtr keep = child;
    if (keep->parent_ != nullptr) keep->parent_->remove(*keep);
    // Clamped after the removal, which may have shortened this same list. Moving A to index 2 in
    // A, B, C leaves B, C and then gives B, C, A.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->parent_ = this;
}

void Group::remove(Node& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const NodePtr& c) { return c.get() == &child; });
    if (it == children_.end()) return;
    NodePtr keep = *it;  // outlives the erase
    children_.erase(it);
    keep->parent_ = nullptr;
}

void Group::clear() {
    // The list is emptied before any child is released, so whatever a child's destruction sets off
    // sees a group that is already empty.
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) c->parent_ = nullptr;
}

Box Group::localBounds() const {
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const auto& c : children_) {
        Box b = c->localTransform().mapBox(c->localBounds());
        // The first box seeds the extremes. Starting from 0 would stretch a lone child at 100 to
        // 150 into a box from 0 to 150.
        if (!any) {
            minX = b.left;
            minY = b.top;
            maxX = b.right();
            maxY = b.bottom();
            any = true;
        }
        minX = std::min(minX, b.left);
        minY = std::min(minY, b.top);
        maxX = std::max(maxX, b.right());
        maxY = std::max(maxY, b.bottom());
    }
    if (clip && any) {
        // What sticks out is not drawn, so it is no part of the drawn box.
        minX = std::max(minX, clip->left);
        minY = std::max(minY, clip->top);
        maxX = std::min(maxX, clip->right());
        maxY = std::min(maxY, clip->bottom());
        // The children lie wholly outside the clip box, which would otherwise give a negative
        // size.
        if (maxX < minX || maxY < minY) return {0, 0, 0, 0};
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Box boxAround(const std::vector<Vec2>& points) {
    if (points.empty()) return {};
    double minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const auto& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Points (10, 10), (30, 10) and (10, 50) give a 20 by 40 box centred on (20, 30), and become (-10,
// -20), (10, -20) and (-10, 20). The hit shape keeps its own copy, so changing `points` later does
// not move the touch area. With no points, size stays 0.
PolygonShape::PolygonShape(std::vector<Vec2> pts) : Leaf{NodeKind::Polygon} {
    if (pts.empty()) return;
    const Box around = boxAround(pts);
    width = around.width;
    height = around.height;
    const Vec2 c = around.centre();
    for (auto& p : pts) p = {p.x - c.x, p.y - c.y};
    points = pts;
    hit = {HitShape::Kind::Polygon, {}, 0, points};
}

// Only a pointer to the measurer is kept, so it must outlive the text.
Text::Text(TextMeasurer& measurer, std::string text, TextStyle style)
    : Leaf{NodeKind::Text}, measurer_{&measurer}, text_{std::move(text)}, style_{std::move(style)} {
    measure();
}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    measure();
}

void Text::setStyle(TextStyle style) {
    style_ = std::move(style);
    measure();
}

void Text::measure() {
    Size s = measurer_->measure(text_, style_);
    laidOut_ = s;
    // A size set in the style wins over the measured one, each axis on its own: style width 200
    // with height 0 keeps 200 wide and takes the measured height.
    width = style_.width > 0 ? style_.width : s.width;
    height = style_.height > 0 ? style_.height : s.height;
}

Sprite::Sprite(std::string sheetPath, Size frameSize, int frameCount, std::vector<SpriteSequence> sequences)
    : Leaf{NodeKind::Sprite},
      path{std::move(sheetPath)},
      frameSize_{frameSize},
      frameCount_{std::max(1, frameCount)},
      sequences_{std::move(sequences)} {
    fill = Paint::none();
    if (sequences_.empty()) sequences_.push_back({"default", 1, frameCount_, 1000, 0});
    for (auto& s : sequences_) {
        s.start = std::clamp(s.start, 1, frameCount_);
        // Start is clamped first because this limit depends on it. With 10 frames, start 8 and
        // count 5, the count becomes 3; the limit is never below 1.
        s.count = std::clamp(s.count, 1, frameCount_ - s.start + 1);
    }
    width = frameSize.width;
    height = frameSize.height;
}

// Picks the first sequence of that name and leaves it stopped on its first frame until play is
// called. An unknown name changes nothing.
void Sprite::setSequence(const std::string& name) {
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i].name == name) {
            current_ = i;
            frame_ = 0;
            stepsDone_ = 0;
            playing_ = false;
            ended_ = false;
            return;
        }
    }
}

void Sprite::play(Millis now) {
    if (playing_) return;
    if (ended_) {
        // Played to its end: it starts again from the top, as a one-shot explosion replays.
        frame_ = 0;
        stepsDone_ = 0;
        ended_ = false;
    }
    playing_ = true;
    startedAt_ = now;
}

void Sprite::pause(Millis now) {
    if (!playing_) return;
    // Taken before advance, which may end the sequence. In that case advance has already set the
    // final state and nothing is stored here.
    Millis steps = stepsAt(now);
    if (advance(now)) {
        // The loops played so far still count towards its loop count.
        stepsDone_ = steps;
        playing_ = false;
    }
}

void Sprite::setFrame(int frameInSequence) {
    frame_ = std::clamp(frameInSequence - 1, 0, sequence().count - 1);
    // Counts the skipped frames as shown, so play carries on from this frame.
    stepsDone_ = frame_;
    playing_ = false;
    ended_ = false;
}

Millis Sprite::stepsAt(Millis now) const {
    // Frames from the time since play, not from a whole number of milliseconds per frame: 14
    // frames in 300 ms must take 300 ms a pass, not 294.
    const auto& seq = sequence();
    Millis passTime = std::max<Millis>(1, seq.time);
    Millis elapsed = std::max<Millis>(0, now - startedAt_);
    // Whole passes and the remainder are counted apart. With 14 frames in 300 ms, 450 ms gives 14
    // + 150 * 14 / 300 = 21 steps, which is frame 7 of the second pass.
    return elapsed / passTime * seq.count + elapsed % passTime * seq.count / passTime + stepsDone_;
}

bool Sprite::advance(Millis now) {
    if (!playing_) return false;
    const auto& seq = sequence();
    Millis steps = stepsAt(now);
    if (seq.loopCount > 0 && steps >= static_cast<Millis>(seq.count) * seq.loopCount) {
        // Rests on the last frame; the remainder used below would jump back to the first.
        frame_ = seq.count - 1;
        playing_ = false;
        ended_ = true;
        return false;
    }
    frame_ = static_cast<int>(steps % seq.count);
    return true;
}

const Node* touchableNamed(const Node& node, const std::string& name) {
    if (!node.isVisible || (node.alpha <= 0 && !node.isHitTestable)) return nullptr;
    // A match inside the node replaces the node itself, and later children replace earlier ones,
    // since both are drawn further to the front.
    const Node* found = node.name == name && node.hasTouchListeners() ? &node : nullptr;
    if (node.kind() == NodeKind::Group)
        for (const auto& child : static_cast<const Group&>(node).children())
            if (const auto* inside = touchableNamed(*child, name)) found = inside;
    return found;
}

void forEachVisible(const Node& root, const std::function<void(const Node&)>& visit) {
    if (!root.isVisible || root.alpha <= 0) return;
    visit(root);
    if (root.kind() == NodeKind::Group) {
        // A copy of the list, so `visit` may change the group's children without upsetting this
        // loop.
        auto children = static_cast<const Group&>(root).children();
        for (const auto& c : children) forEachVisible(*c, visit);
    }
}

}  // namespace velmorra::engine
