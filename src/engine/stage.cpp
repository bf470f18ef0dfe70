/*
 * Converts between window pixels and stage units, finds the nodes under a point, and hands
 * touches, keys, wheel turns and named events to listeners. The scale and offsets set by fitWindow
 * feed both conversions. A touch goes to the node holding its focus, or else down through the hits
 * until one handles it. Other events run over a copy of their listener list, so a listener may add
 * or remove listeners while it runs.
 */
#include "engine/stage.hpp"

#include <algorithm>

namespace velmorra::engine {

Stage::Stage() : root_{std::make_shared<Group>()} {}

void Stage::fitWindow(double pixelWidth, double pixelHeight) {
    // A size below one pixel keeps the previous fit, and so the scale never becomes zero, which
    // windowToStage divides by.
    if (pixelWidth < 1 || pixelHeight < 1) return;
    window_ = {pixelWidth, pixelHeight};
    // The stage always spans the window's width. A window wider than the stage crops its top and
    // bottom equally; a narrower one shows the whole stage with bands above and below, for a cut
    // at the sides would take the ways out along the picture's edges off the screen.
    scale_ = pixelWidth / kWidth;
    left_ = (kWidth - pixelWidth / scale_) / 2;
    // Positive when the top is cropped, negative when there are bands. A window 2 * kWidth wide
    // and kHeight tall has scale 2 and shows kHeight / 2 units, so top_ is kHeight / 4.
    top_ = (kHeight - pixelHeight / scale_) / 2;
}

Affine Stage::stageToWindow() const {
    // The offsets are in stage units, hence the multiplication: a point p lands at (p - offset) *
    // scale, which windowToStage undoes.
    return Affine::translate(-left_ * scale_, -top_ * scale_) * Affine::scale(scale_, scale_);
}

Vec2 Stage::windowToStage(Vec2 pixel) const { return {pixel.x / scale_ + left_, pixel.y / scale_ + top_}; }

bool Stage::isOnScreen(const Box& box) const {
    // The comparisons are strict, so a box that only touches the screen's edge counts as off it.
    return box.right() > screenLeft() && box.left < screenRight() && box.bottom() > screenTop() &&
           box.top < screenBottom();
}

namespace {
// Edges count as inside, as they do for hit shapes.
bool insideClip(const Box& clip, Vec2 p) {
    constexpr double eps = 1e-9;
    return p.x >= clip.left - eps && p.x <= clip.right() + eps && p.y >= clip.top - eps && p.y <= clip.bottom() + eps;
}

// Lists hits in the order they are offered a touch: later children first, and a group after its
// own children. A node that is hidden or takes no touches shuts out its whole subtree.
void collectHits(const NodePtr& node, Vec2 at, std::vector<NodePtr>& out) {
    if (!node->isVisible || !node->takesTouches) return;
    if (node->alpha <= 0 && !node->isHitTestable) return;
    if (node->kind() == NodeKind::Group) {
        const auto& group = static_cast<const Group&>(*node);
        if (group.clip) {
            // The clip box turns and scales with the group, so the point is tested in the group's
            // own coordinates: outside it, nothing of the group is there to touch.
            Affine t = group.stageTransform();
            // A group squeezed to nothing, say by a scale of zero, has no inverse and is skipped
            // with its children.
            if (!t.invertible() || !insideClip(*group.clip, t.inverse().apply(at))) return;
        }
        const auto& children = group.children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) collectHits(*it, at, out);
    }
    if (node->hasTouchListeners() && node->hitTest(at)) out.push_back(node);
}
}  // namespace

std::vector<NodePtr> Stage::objectsAt(Vec2 at) const {
    std::vector<NodePtr> out;
    collectHits(root_, at, out);
    return out;
}

bool Stage::touch(TouchEvent::Phase phase, int id, Vec2 at, Millis now) {
    if (phase == TouchEvent::Phase::Began) {
        // Touch ids can come round again, so a new touch drops any focus left under its id.
        starts_[id] = at;
        focus_.erase(id);
    }
    TouchEvent event;
    event.phase = phase;
    event.id = id;
    event.at = at;
    // A touch whose beginning was not seen counts as starting where it is now.
    event.start = starts_.contains(id) ? starts_[id] : at;
    event.time = now;
    bool ending = phase == TouchEvent::Phase::Ended || phase == TouchEvent::Phase::Cancelled;

    bool handled = false;
    auto f = focus_.find(id);
    // Focus is held weakly: a node that has been destroyed gives null here, and the touch falls
    // back to the hit test.
    NodePtr focused = f != focus_.end() ? f->second.node.lock() : nullptr;
    if (focused && (!focused->isDescendantOf(*root_) || !focused->canTakeTouches())) {
        // The object went away or was hidden: the touch is no longer its.
        focus_.erase(id);
        focused.reset();
    }
    if (focused) {
        handled = focused->dispatchTouch(event);
    } else {
        // The hits are a separate list of shared pointers, so the nodes stay alive even if a
        // listener takes them out of the tree.
        for (const auto& node : objectsAt(at)) {
            // An earlier listener may have removed or hidden this one.
            if (!node->isDescendantOf(*root_) || !node->canTakeTouches()) continue;
            if (node->dispatchTouch(event)) {
                handled = true;
                break;
            }
        }
    }
    // Cleared only after dispatch, so listeners still find the focus and start during the last
    // event, and a focus set by them then does not outlast the touch.
    if (ending) {
        focus_.erase(id);
        starts_.erase(id);
    }
    return handled;
}

void Stage::setFocus(Node* node, int touchId) {
    if (node == nullptr) {
        focus_.erase(touchId);
        return;
    }
    focus_[touchId] = {node->weak_from_this(), starts_.contains(touchId) ? starts_[touchId] : Vec2{}};
}

Node* Stage::focus(int touchId) const {
    auto it = focus_.find(touchId);
    if (it == focus_.end()) return nullptr;
    // The pointer does not keep the node alive, so it should not be stored. It is null once the
    // node is gone.
    return it->second.node.lock().get();
}

ListenerId Stage::addKeyListener(std::function<bool(const KeyEvent&)> listener, OwnerId owner) {
    // One counter serves all three listener lists, so an id is found in one of them at most and
    // removeListener needs no kind.
    ListenerId id = nextListener_++;
    // The function sits behind a shared pointer, so the copy made for dispatch keeps it alive
    // while it runs, even if it removes itself.
    keys_.push_back({id, owner, {}, std::make_shared<std::function<bool(const KeyEvent&)>>(std::move(listener))});
    return id;
}

ListenerId Stage::addWheelListener(std::function<bool(const WheelEvent&)> listener, OwnerId owner) {
    ListenerId id = nextListener_++;
    wheels_.push_back(
        {id, owner, {}, std::make_shared<std::function<bool(const WheelEvent&)>>(std::move(listener))});
    return id;
}

ListenerId Stage::addEventListener(const std::string& name, std::function<void(const AppEvent&)> listener,
                                   OwnerId owner) {
    ListenerId id = nextListener_++;
    events_.push_back({id, owner, name, std::make_shared<std::function<void(const AppEvent&)>>(std::move(listener))});
    return id;
}

void Stage::removeListener(ListenerId id) {
    std::erase_if(keys_, [id](const auto& l) { return l.id == id; });
    std::erase_if(wheels_, [id](const auto& l) { return l.id == id; });
    std::erase_if(events_, [id](const auto& l) { return l.id == id; });
}

void Stage::removeOwner(OwnerId owner) {
    // Without this check, listeners registered under no owner would all be removed together.
    if (owner == kNoOwner) return;
    std::erase_if(keys_, [owner](const auto& l) { return l.owner == owner; });
    std::erase_if(wheels_, [owner](const auto& l) { return l.owner == owner; });
    std::erase_if(events_, [owner](const auto& l) { return l.owner == owner; });
}

template <typename Fn>
bool Stage::stillListed(const std::vector<Listener<Fn>>& list, ListenerId id) {
    return std::any_of(list.begin(), list.end(), [id](const auto& l) { return l.id == id; });
}

bool Stage::key(const KeyEvent& event) {
    // The newest listener is asked first, and the first to return true ends the search. One added
    // meanwhile is not in the copy and waits for the next key.
    auto listeners = keys_;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        // An earlier listener may have removed this one, so the live list is asked again before
        // each call.
        if (!stillListed(keys_, it->id)) continue;
        if ((*it->fn)(event)) return true;
    }
    return false;
}

bool Stage::wheel(const WheelEvent& event) {
    auto listeners = wheels_;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        if (!stillListed(wheels_, it->id)) continue;
        if ((*it->fn)(event)) return true;
    }
    return false;
}

void Stage::dispatch(const AppEvent& event) {
    auto listeners = events_;
    // Unlike keys and wheel turns, these run oldest first, and no listener can stop the event from
    // reaching the rest.
    for (const auto& l : listeners) {
        if (l.name != event.name || !stillListed(events_, l.id)) continue;
        (*l.fn)(event);
    }
}

}  // namespace velmorra::engine
