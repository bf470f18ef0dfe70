/*
 * Builds touch-driven widgets out of display nodes: a button, a slider, a switch, a scrolling
 * viewport and a table that draws its rows on demand. Each is made by a static create, which first
 * puts the object in a shared_ptr and then builds its nodes, because the listeners keep weak
 * references to it. A pressed control holds the stage focus for that touch, and if it finds the
 * focus gone it clears its own touch state before handling the next event. In the scroll view,
 * drags, flings, the wheel and timed glides all end in one move function, which sets the position
 * and reports it. Callbacks may change the control they came from, so several paths settle their
 * state first and look at it again afterwards.
 */
#include "engine/controls.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"

namespace velmorra::engine {

namespace {

using TouchPhase = TouchEvent::Phase;

Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 operator*(Vec2 a, double k) { return {a.x * k, a.y * k}; }

// A glide is moved on at about the display's rate; it is computed from game time, so the same
// run always passes through the same positions whatever the rate.
constexpr Millis kFrame = 16;
// A fling looks at the last tenth of a second of the drag...
constexpr Millis kFlingWindow = 100;
// ...ignores anything slower than this (stage units per millisecond)...
constexpr double kFlingMinSpeed = 0.05;
// ...and runs on for as far as this many milliseconds at its speed would go, easing out over
// twice that time (an ease-out quad starts at twice its mean speed).
constexpr Millis kFlingReach = 250;

// With the anchor in the top left corner, a rectangle placed at 0, 0 covers 0 to its width and 0
// to its height, which are the coordinates the scroll view and the table reckon in.
void placeTopLeft(Leaf& leaf) {
    leaf.anchorX = 0;
    leaf.anchorY = 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Control

Control::Control(Engine& engine) : engine_{engine} {}

// The nodes are remembered weakly, as one may be gone before the control is. Focus is released
// here without resetTouch, since the derived part and its touch state are already destroyed.
Control::~Control() {
    for (auto& [node, id] : listeners_) {
        if (auto n = node.lock()) n->removeTouchListener(id);
    }
    releaseFocus();
}

// Hiding drops a touch in progress silently: the resetTouch versions below clear state and looks
// but make no callback.
void Control::setVisible(bool visible) {
    group_->isVisible = visible;
    if (!visible) cancelTouch();
}

// The new flag is stored before the two calls, so whatever they run already sees it. Setting the
// same state again does nothing, not even to a touch in progress.
void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) cancelTouch();
    enabledChanged();
}

void Control::cancelTouch() {
    releaseFocus();
    resetTouch();
}

// Needs a shared_ptr that already owns the control: called from a constructor, weak_from_this
// would be empty, the lock would fail, and each touch would be answered with false.
void Control::listen(Node& node, std::function<bool(const TouchEvent&)> handler) {
    std::weak_ptr<Control> weak = weak_from_this();
    ListenerId id = node.addTouchListener([weak, handler = std::move(handler)](const TouchEvent& event) {
        // Held for the whole call: a callback may drop the last other reference to the control.
        auto self = weak.lock();
        // Once the control is gone the answer is false, and the handler, which holds a bare this
        // pointer, is not entered.
        return self && handler(event);
    });
    listeners_.emplace_back(node.weak_from_this(), id);
}

// An id is noted once however often focus is taken for it. It stays in the list after its touch
// has ended, until releaseFocus clears the list.
void Control::takeFocus(Node& node, int touchId) {
    engine_.stage.setFocus(&node, touchId);
    if (std::find(focused_.begin(), focused_.end(), touchId) == focused_.end()) focused_.push_back(touchId);
}

// The ids may be stale, and the stage may have given the same id to a node elsewhere by now, so
// focus is cleared only where it still lies inside this control.
void Control::releaseFocus() {
    for (int id : focused_) {
        if (hasFocus(id)) engine_.stage.setFocus(nullptr, id);
    }
    focused_.clear();
}

// Focus on any node below the group counts, so for a scroll view that includes a control nested in
// its content.
bool Control::hasFocus(int touchId) const {
    Node* focus = engine_.stage.focus(touchId);
    return focus != nullptr && focus->isDescendantOf(*group_);
}

// ---------------------------------------------------------------------------------------------
// Button

std::shared_ptr<Button> Button::create(Engine& engine, ButtonOptions options) {
    std::shared_ptr<Button> button{new Button(engine, std::move(options))};
    button->build();
    return button;
}

Button::Button(Engine& engine, ButtonOptions options) : Control{engine}, options_{std::move(options)} {}

void Button::build() {
    Display& d = engine_.display;
    Group& g = *group_;
    g.setPosition(options_.x, options_.y);
    double w = options_.width;
    double h = options_.height;
    if (!options_.defaultFile.empty()) {
        // Both sizes must be positive to be used: a width of 80 with a height of 0 is set aside as
        // a whole, and w and h are then read back from the loaded picture.
        bool sized = w > 0 && h > 0;
        picture_ = sized ? d.imageRect(g, options_.defaultFile, w, h, options_.baseDir)
                         : d.image(g, options_.defaultFile, 0, 0, options_.baseDir);
        w = picture_->width;
        h = picture_->height;
        if (!options_.overFile.empty()) {
            // Made to the size of the normal picture, so that swapping the two on a press does not
            // move the button's edges.
            overPicture_ = d.imageRect(g, options_.overFile, w, h, options_.baseDir);
            overPicture_->isVisible = false;
        }
    } else {
        shape_ = d.roundedRect(g, 0, 0, w, h, options_.cornerRadius);
    }
    label_ = d.text(g, options_.label, options_.labelOffset.x, options_.labelOffset.y, options_.labelStyle);
    label_->emboss = options_.emboss;
    if (w <= 0 || h <= 0) {
        // A label alone: the touch area is the label's box.
        w = std::max(w, label_->width);
        h = std::max(h, label_->height);
        if (shape_) {
            shape_->width = w;
            shape_->height = h;
        }
    }
    // Touches go to an area of their own and not to the picture, because showPressed hides the
    // picture while the over picture is shown.
    hit_ = d.hitArea(g, 0, 0, w, h, options_.name);
    showPressed(false);
    listen(*hit_, [this](const TouchEvent& e) { return touch(e); });
    // Comes last because disabling resets the touch, which calls showPressed, and that needs the
    // label and the shape or pictures to exist.
    if (!options_.enabled) setEnabled(false);
}

// Each over colour is optional by itself and falls back to the normal one, so a button may change
// only its stroke, say. The normal picture is hidden only if there is an over picture to take its
// place.
void Button::showPressed(bool pressed) {
    pressedLook_ = pressed;
    if (shape_) {
        shape_->fill = pressed && options_.overFill ? *options_.overFill : options_.fill;
        shape_->stroke = pressed && options_.overStroke ? *options_.overStroke : options_.stroke;
    }
    if (overPicture_) {
        overPicture_->isVisible = pressed;
        picture_->isVisible = !pressed;
    }
    label_->fill = Paint::solid(pressed && options_.labelOverColor ? *options_.labelOverColor : options_.labelColor);
}

// Follows one finger, the one in touch_, from press to release. The result says whether the event
// was this button's; events of other fingers after the press are refused by comparing ids.
bool Button::touch(const TouchEvent& e) {
    if (!isEnabled()) return false;
    // The stage let go of our touch (we were hidden meanwhile): forget it.
    if (touch_ && !hasFocus(*touch_)) resetTouch();
    switch (e.phase) {
        case TouchPhase::Began: {
            if (touch_) return true;  // a second finger on a pressed button changes nothing
            touch_ = e.id;
            takeFocus(*hit_, e.id);
            showPressed(true);
            call(onEvent, ButtonEvent{TouchPhase::Began, e.at, true});
            call(onPress);
            return true;
        }
        case TouchPhase::Moved: {
            if (touch_ != e.id) return false;
            // The finger may slide off while the button still holds the focus: the pressed look
            // goes out with it and comes back when it returns.
            bool inside = hit_->hitTest(e.at);
            showPressed(inside);
            call(onEvent, ButtonEvent{TouchPhase::Moved, e.at, inside});
            return true;
        }
        case TouchPhase::Ended: {
            if (touch_ != e.id) return false;  // began elsewhere: not ours to release
            bool inside = hit_->hitTest(e.at);
            // Cleared before the callbacks, so that one which hides or disables the button finds
            // no touch in progress. A release outside the area still sends the Ended event, but
            // not onRelease.
            touch_.reset();
            showPressed(false);
            call(onEvent, ButtonEvent{TouchPhase::Ended, e.at, inside});
            if (inside) call(onRelease);
            return true;
        }
        case TouchPhase::Cancelled: {
            if (touch_ != e.id) return false;
            touch_.reset();
            showPressed(false);
            call(onEvent, ButtonEvent{TouchPhase::Cancelled, e.at, false});
            return true;
        }
    }
    return false;
}

void Button::resetTouch() {
    touch_.reset();
    showPressed(false);
}

void Button::enabledChanged() {
    // A disabledAlpha of 1 means no dimming, and then the group's alpha is left alone, so a value
    // set from elsewhere is not overwritten.
    if (options_.disabledAlpha != 1) group_->alpha = isEnabled() ? 1 : options_.disabledAlpha;
}

void Button::setLabel(const std::string& text) { label_->setText(text); }

const std::string& Button::label() const { return label_->text(); }

// ---------------------------------------------------------------------------------------------
// Slider

std::shared_ptr<Slider> Slider::create(Engine& engine, SliderOptions options) {
    std::shared_ptr<Slider> slider{new Slider(engine, std::move(options))};
    slider->build();
    return slider;
}

Slider::Slider(Engine& engine, SliderOptions options) : Control{engine}, options_{std::move(options)} {}

// Everything is laid out around the group's origin, so the track runs from minus half its length
// to plus half. The value bar exists only with a drawn track and a visible fill, which is why
// later code tests for it.
void Slider::build() {
    Display& d = engine_.display;
    Group& g = *group_;
    g.setPosition(options_.x, options_.y);
    bool across = options_.orientation == SliderOptions::Orientation::Horizontal;
    double length = std::max(0.0, options_.length);
    double thick = options_.thickness;
    if (!options_.trackFile.empty()) {
        track_ = d.image(g, options_.trackFile, 0, 0, options_.baseDir);
    } else {
        auto r = d.roundedRect(g, 0, 0, across ? length : thick, across ? thick : length, thick / 2);
        r->fill = options_.trackFill;
        r->stroke = options_.trackStroke;
        track_ = r;
        if (options_.valueFill.visible()) {
            valueBar_ = d.rect(g, 0, 0, 0, 0);
            valueBar_->fill = options_.valueFill;
            if (across) {
                // The bar is pinned at its zero end, left for a horizontal slider and bottom for a
                // vertical one, so place() only has to change its size.
                valueBar_->anchorX = 0;
                valueBar_->x = -length / 2;
            } else {
                valueBar_->anchorY = 1;
                valueBar_->y = length / 2;
            }
        }
    }
    if (!options_.handleFile.empty()) {
        handle_ = d.image(g, options_.handleFile, 0, 0, options_.baseDir);
    } else {
        auto c = d.circle(g, 0, 0, options_.handleRadius);
        c->fill = options_.handleFill;
        c->stroke = options_.handleStroke;
        handle_ = c;
    }
    // The touch area runs half a handle beyond each end, so the ends are as easy to reach.
    double handleAlong = across ? handle_->contentWidth() : handle_->contentHeight();
    double handleAcross = across ? handle_->contentHeight() : handle_->contentWidth();
    double depth = options_.touchDepth > 0 ? options_.touchDepth : std::max(handleAcross, thick);
    // A track of 200 with a handle 24 long gets an area of 224, which is 12 more at each end.
    double span = length + handleAlong;
    hit_ = d.hitArea(g, 0, 0, across ? span : depth, across ? depth : span, options_.name);
    setValue(options_.value);
    listen(*hit_, [this](const TouchEvent& e) { return touch(e); });
}

Node& Slider::handle() const { return *handle_; }

// Clamps to 0 to 100 and moves the handle without calling onChange; only touches report changes.
// NaN and both infinities become 0, as std::clamp would let NaN through into the positions.
void Slider::setValue(double value) {
    value_ = std::isfinite(value) ? std::clamp(value, 0.0, 100.0) : 0.0;
    place();
}

// Turns the value into positions. With a length of 200 and a value of 25, a horizontal handle goes
// to -100 + 50 = -50 and a vertical one to 100 - 50 = 50, because y grows downwards while the
// value grows upwards. The bar is 50 long in both cases.
void Slider::place() {
    double length = std::max(0.0, options_.length);
    double t = value_ / 100;
    double thick = options_.thickness;
    if (options_.orientation == SliderOptions::Orientation::Horizontal) {
        handle_->x = -length / 2 + t * length;
        handle_->y = 0;
        if (valueBar_) {
            valueBar_->width = t * length;
            valueBar_->height = thick;
        }
    } else {
        handle_->x = 0;
        handle_->y = length / 2 - t * length;
        if (valueBar_) {
            valueBar_->width = thick;
            valueBar_->height = t * length;
        }
    }
    // Half the shorter side is the most the corners can take: a bar 8 thick and only 4 long gets a
    // radius of 2.
    if (valueBar_) valueBar_->cornerRadius = std::min(thick, t * length) / 2;
}

// Distance from the zero end in the slider's own units, so the group's place on the stage drops
// out. It can be negative or exceed the length; setValue does the clamping.
double Slider::along(Vec2 stagePoint) const {
    Vec2 p = group_->stageToLocal(stagePoint);
    double length = std::max(0.0, options_.length);
    return options_.orientation == SliderOptions::Orientation::Horizontal ? p.x + length / 2 : length / 2 - p.y;
}

double Slider::valueAt(Vec2 stagePoint) const {
    if (options_.length <= 0) return 0;
    return along(stagePoint) / options_.length * 100;
}

bool Slider::touch(const TouchEvent& e) {
    if (!isEnabled()) return false;
    if (touch_ && !hasFocus(*touch_)) resetTouch();
    // Without jumpOnPress the value moves by as much as the finger has since the press: grabbed at
    // 30 with the finger 70 along a track of 200, then moved to 110, it gives 30 + 40 / 200 * 100
    // = 50. Measuring from the press also means that a finger which overshoots an end must come
    // back as far before the value changes. A length of zero goes through valueAt, which avoids
    // the division.
    auto follow = [&] {
        if (options_.jumpOnPress || options_.length <= 0) {
            setValue(valueAt(e.at));
        } else {
            setValue(grabValue_ + (along(e.at) - grabAlong_) / options_.length * 100);
        }
    };
    switch (e.phase) {
        case TouchPhase::Began:
            if (touch_) return true;
            touch_ = e.id;
            takeFocus(*hit_, e.id);
            // Taken before any jump, as the fixed point that follow() measures from for the rest
            // of the touch.
            grabValue_ = value_;
            grabAlong_ = along(e.at);
            if (options_.jumpOnPress) follow();
            call(onChange, SliderEvent{value_, TouchPhase::Began});
            return true;
        case TouchPhase::Moved:
            if (touch_ != e.id) return false;
            follow();
            call(onChange, SliderEvent{value_, TouchPhase::Moved});
            return true;
        case TouchPhase::Ended:
            if (touch_ != e.id) return false;
            follow();
            touch_.reset();
            call(onChange, SliderEvent{value_, TouchPhase::Ended});
            return true;
        case TouchPhase::Cancelled:
            if (touch_ != e.id) return false;
            // A cancelled touch leaves the value where the drag brought it; the value at the press
            // is not restored.
            touch_.reset();
            call(onChange, SliderEvent{value_, TouchPhase::Cancelled});
            return true;
    }
    return false;
}

void Slider::resetTouch() { touch_.reset(); }

// ---------------------------------------------------------------------------------------------
// Switch

std::shared_ptr<Switch> Switch::create(Engine& engine, SwitchOptions options) {
    std::shared_ptr<Switch> sw{new Switch(engine, std::move(options))};
    sw->build();
    return sw;
}

Switch::Switch(Engine& engine, SwitchOptions options) : Control{engine}, options_{std::move(options)} {}

void Switch::build() {
    Display& d = engine_.display;
    Group& g = *group_;
    g.setPosition(options_.x, options_.y);
    bool checkbox = options_.style == SwitchOptions::Style::Checkbox;
    double w = options_.width > 0 ? options_.width : (checkbox ? 32 : 64);
    double h = options_.height > 0 ? options_.height : 32;
    // The chosen defaults are written back because knobX reads the size from the options later on.
    options_.width = w;
    options_.height = h;
    // The drawn parts get a group of their own, so that the pressed alpha touches only them and
    // leaves the alpha of the whole control free.
    look_ = d.group(g);
    if (checkbox) {
        box_ = d.roundedRect(*look_, 0, 0, w, h, std::min(w, h) * 0.15);
        // A tick, drawn as one thick bent stroke.
        std::vector<Vec2> tick{{-0.40, 0.04}, {-0.12, 0.32}, {0.38, -0.20},
                               {0.30, -0.30}, {-0.12, 0.16}, {-0.32, -0.04}};
        // The points are fractions of the box, measured from its centre: in a box 32 wide, -0.40
        // lands at -12.8. The tick therefore stretches with the box.
        for (auto& p : tick) p = {p.x * w, p.y * h};
        check_ = d.polygon(*look_, 0, 0, std::move(tick));
        check_->fill = Paint::solid(options_.checkColor);
    } else {
        box_ = d.roundedRect(*look_, 0, 0, w, h, h / 2);
        // Leaves a margin of 2 around the knob, so a height of 32 gives a radius of 14; very low
        // switches still get a radius of 1.
        knob_ = d.circle(*look_, 0, 0, std::max(1.0, h / 2 - 2));
        knob_->fill = Paint::solid(options_.knobColor);
        knob_->stroke = options_.stroke;
    }
    box_->stroke = options_.stroke;
    hit_ = d.hitArea(g, 0, 0, w, h, options_.name);
    on_ = options_.on;
    show(false);
    listen(*hit_, [this](const TouchEvent& e) { return touch(e); });
}

// The knob's centre stops half a height short of each end: 64 by 32 gives 32 - 16 = 16, so it
// rests at -16 or 16. A switch taller than it is wide has no travel, and the knob stays in the
// middle.
double Switch::knobX(bool on) const {
    double travel = std::max(0.0, options_.width / 2 - options_.height / 2);
    return on ? travel : -travel;
}

void Switch::show(bool animate) {
    box_->fill = Paint::solid(on_ ? options_.onColor : options_.offColor);
    if (check_) check_->isVisible = on_;
    if (knob_) {
        // An earlier slide must be stopped first, or it would go on pulling the knob after its
        // place has been set here.
        engine_.tweens.cancelNode(*knob_);
        double x = knobX(on_);
        if (animate && options_.animationTime > 0) {
            engine_.tween(knob_, TweenTo{.x = x},
                          TweenOptions{.time = options_.animationTime, .easing = Easing::OutQuad});
        } else {
            knob_->x = x;
        }
    }
}

void Switch::showPressed(bool pressed) { look_->alpha = pressed ? options_.pressedAlpha : 1; }

// Sets the state at once, with no animation and no callback. A touch in progress goes on, and its
// release flips whatever state is held by then.
void Switch::setState(bool on) {
    on_ = on;
    show(false);
}

bool Switch::touch(const TouchEvent& e) {
    if (!isEnabled()) return false;
    if (touch_ && !hasFocus(*touch_)) resetTouch();
    switch (e.phase) {
        case TouchPhase::Began:
            if (touch_) return true;
            touch_ = e.id;
            takeFocus(*hit_, e.id);
            showPressed(true);
            call(onEvent, SwitchEvent{TouchPhase::Began, on_, true});
            call(onPress);
            return true;
        case TouchPhase::Moved: {
            if (touch_ != e.id) return false;
            bool inside = hit_->hitTest(e.at);
            showPressed(inside);
            call(onEvent, SwitchEvent{TouchPhase::Moved, on_, inside});
            return true;
        }
        case TouchPhase::Ended: {
            if (touch_ != e.id) return false;
            bool inside = hit_->hitTest(e.at);
            touch_.reset();
            showPressed(false);
            if (inside) {
                // The state flips only on a release inside, and before the callbacks, so both the
                // Ended event and the onChange after it carry the new state.
                on_ = !on_;
                show(true);
            }
            call(onEvent, SwitchEvent{TouchPhase::Ended, on_, inside});
            if (inside) call(onChange, on_);
            return true;
        }
        case TouchPhase::Cancelled:
            if (touch_ != e.id) return false;
            touch_.reset();
            showPressed(false);
            call(onEvent, SwitchEvent{TouchPhase::Cancelled, on_, false});
            return true;
    }
    return false;
}

void Switch::resetTouch() {
    touch_.reset();
    showPressed(false);
}

// ---------------------------------------------------------------------------------------------
// ScrollView

std::shared_ptr<ScrollView> ScrollView::create(Engine& engine, ScrollViewOptions options) {
    std::shared_ptr<ScrollView> view{new ScrollView(engine, std::move(options))};
    view->build();
    return view;
}

ScrollView::ScrollView(Engine& engine, ScrollViewOptions options)
    : Control{engine}, options_{std::move(options)}, contentSize_{-1, -1} {}

// The wheel listener sits on the stage, not on one of this control's nodes, so the base destructor
// does not remove it. A wheel_ of 0 means none was added.
ScrollView::~ScrollView() {
    if (wheel_ != 0) engine_.stage.removeListener(wheel_);
    if (glide_) engine_.timers.cancel(glide_->timer);
}

void ScrollView::build() {
    group_->setPosition(options_.left, options_.top);
    group_->clip = clip();
    // The viewport's own rectangle takes the drags: whatever lies in the content is in front of
    // it, so a row that handles a touch itself keeps the list still.
    background_ = engine_.display.rect(*group_, 0, 0, options_.width, options_.height);
    placeTopLeft(*background_);
    background_->fill = options_.background;
    background_->name = options_.name;
    content_ = engine_.display.group(*group_);
    content_->setPosition(options_.leftPadding, options_.topPadding);
    listen(*background_, [this](const TouchEvent& e) { return touch(e); });
    std::weak_ptr<Control> weak = weak_from_this();
    // Hears the wheel for the whole stage; wheel() itself decides whether the pointer is over this
    // view.
    wheel_ = engine_.stage.addWheelListener([weak, this](const WheelEvent& e) {
        auto self = weak.lock();
        return self && wheel(e.dx, e.dy, e.at);
    });
}

// A negative side means "measure it", separately for width and height: {300, -1} fixes the width
// and takes the height from the content. Measuring happens on each call, so added content counts
// at the next one. Only the right and bottom edges are used, so content lying left of or above the
// origin adds nothing.
Size ScrollView::contentSize() const {
    Size s = contentSize_;
    if (s.width < 0 || s.height < 0) {
        Box b = content_->localBounds();
        if (s.width < 0) s.width = std::max(0.0, b.right());
        if (s.height < 0) s.height = std::max(0.0, b.bottom());
    }
    return s;
}

void ScrollView::setContentSize(Size size) {
    contentSize_ = size;
    refresh();
}

void ScrollView::setViewSize(Size size) {
    options_.width = std::max(0.0, size.width);
    options_.height = std::max(0.0, size.height);
    background_->width = options_.width;
    background_->height = options_.height;
    group_->clip = clip();
    refresh();
    // Called even if refresh moved nothing, because a new size changes what is in view at the same
    // position.
    positionChanged();
}

// The furthest position on each axis: paddings of 10 and 10 around content of 500 in a viewport of
// 300 leave 220. Content that fits gives 0, as does an axis that does not scroll.
Vec2 ScrollView::maxScroll() const {
    Size c = contentSize();
    const auto& o = options_;
    return {o.horizontal ? std::max(0.0, o.leftPadding + c.width + o.rightPadding - o.width) : 0.0,
            o.vertical ? std::max(0.0, o.topPadding + c.height + o.bottomPadding - o.height) : 0.0};
}

Vec2 ScrollView::clampPosition(Vec2 p) const {
    Vec2 most = maxScroll();
    return {std::clamp(p.x, 0.0, most.x), std::clamp(p.y, 0.0, most.y)};
}

// To be called when the content or the viewport may have changed size. A position now out of range
// is corrected at once, which ends a glide; otherwise a running glide only has its target brought
// into range.
void ScrollView::refresh() {
    Vec2 inRange = clampPosition(position_);
    if (inRange != position_) {
        stopScrolling();
        move(inRange);
    } else if (glide_) {
        glide_->to = clampPosition(glide_->to);
    }
}

// The single place where the position and the content's offset change together. The content moves
// against the position: a top padding of 10 at position 30 puts it at -20. It does not clamp,
// which is left to the callers, and an unchanged position sends no event. The position is stored
// first, so the callback reads the new one.
void ScrollView::move(Vec2 p) {
    if (!options_.horizontal) p.x = 0;
    if (!options_.vertical) p.y = 0;
    if (p == position_) return;
    position_ = p;
    content_->x = options_.leftPadding - p.x;
    content_->y = options_.topPadding - p.y;
    emit(ScrollEvent::Phase::Moved);
    positionChanged();
}

// With clamp off the position may lie outside the range, but only until the next refresh, which a
// new touch or a wheel turn also brings about.
void ScrollView::setScrollPosition(Vec2 position, bool clamp) {
    stopScrolling();
    move(clamp ? clampPosition(position) : position);
}

// Counts from where the list is now, not from the target of a glide still running.
void ScrollView::scrollBy(Vec2 delta, Millis time) { scrollTo(position_ + delta, time); }

// Without a time it jumps, sending Moved but no Ended; a timed glide sends Ended when it arrives.
void ScrollView::scrollTo(Vec2 position, Millis time, Easing easing) {
    stopScrolling();
    Vec2 target = clampPosition(position);
    if (time <= 0) {
        move(target);
        return;
    }
    // The serial number lets tick() tell this glide from one that a callback starts in its place.
    // The timer's 0 is replaced by arm().
    glide_ = Glide{position_, target, engine_.now(), time, easing, 0, ++glides_};
    arm();
}

// A glide cut short this way sends no Ended event.
void ScrollView::stopScrolling() {
    if (!glide_) return;
    engine_.timers.cancel(glide_->timer);
    glide_.reset();
}

// Sets the timer for one step only; tick() calls this again while the glide goes on. The id is
// kept so that stopping or destroying the view can cancel it.
void ScrollView::arm() {
    std::weak_ptr<Control> weak = weak_from_this();
    glide_->timer = engine_.after(kFrame, [weak, this] {
        auto self = weak.lock();
        if (self) tick();
    });
}

void ScrollView::tick() {
    if (!glide_) return;
    // Works on a copy, since the callbacks inside move() may clear or replace glide_.
    Glide g = *glide_;
    double f = g.time <= 0 ? 1.0 : static_cast<double>(engine_.now() - g.start) / static_cast<double>(g.time);
    f = std::clamp(f, 0.0, 1.0);
    bool done = f >= 1;
    // The last step uses the target itself, so rounding cannot leave the list slightly off. Before
    // that, 125 ms into a 500 ms ease-out quad, f is 0.25 and the list has covered 1 - 0.75 * 0.75
    // = 0.4375 of the way.
    Vec2 p = done ? g.to : g.from + (g.to - g.from) * ease(g.easing, f);
    // Ended before moving, so that whatever the move calls may start a glide of its own.
    if (done) glide_.reset();
    move(p);
    if (done) {
        emit(ScrollEvent::Phase::Ended);
    } else if (glide_ && glide_->serial == g.serial) {
        arm();
    }
}

void ScrollView::emit(ScrollEvent::Phase phase) { call(onScroll, ScrollEvent{phase, position_}); }

Vec2 ScrollView::toView(Vec2 stagePoint) const { return group_->stageToLocal(stagePoint); }

bool ScrollView::contentTakes(Vec2 stagePoint) const {
    for (const auto& node : engine_.stage.objectsAt(stagePoint)) {
        if (node.get() != background_.get() && node->isDescendantOf(*content_)) return true;
    }
    return false;
}

bool ScrollView::touch(const TouchEvent& e) {
    if (!isEnabled()) return false;
    if (drag_ && drag_->focused && !hasFocus(drag_->id)) resetTouch();  // the stage let go of it
    switch (e.phase) {
        case TouchPhase::Began: {
            if (drag_ && drag_->focused && drag_->id != e.id) return true;  // a second finger
            if (drag_) resetTouch();  // left over from a touch we lost sight of
            // Must be read before stopScrolling clears the glide; the table uses it to tell a
            // touch that only stops the list from a press on a row.
            bool stopped = glide_.has_value();
            stopScrolling();
            // Brings the position into the present range before it is noted as the start of the
            // drag.
            refresh();
            Drag d;
            d.id = e.id;
            // Measured in the viewport, which stands still, and not in the content, which moves
            // under the finger as the drag goes on.
            d.start = toView(e.at);
            d.startPosition = position_;
            d.samples.push_back({e.time, position_});
            // When nothing in the content saw this touch, it is the list's from the start; else
            // the list waits for the finger to move, so that a tap still reaches the content.
            if (!contentTakes(e.at)) {
                takeFocus(*background_, e.id);
                d.focused = true;
            }
            drag_ = std::move(d);
            touchBegan(e, stopped);
            return true;
        }
        case TouchPhase::Moved: {
            if (!drag_ || drag_->id != e.id) return false;
            Vec2 delta = toView(e.at) - drag_->start;
            if (!options_.horizontal) delta.x = 0;
            if (!options_.vertical) delta.y = 0;
            if (!drag_->dragging) {
                // Only movement along a scrolling axis counts: in a vertical list with a threshold
                // of 10, 30 sideways and 4 down measures 4 and stays a tap.
                if (std::hypot(delta.x, delta.y) <= options_.dragThreshold) return true;
                drag_->dragging = true;
                if (!drag_->focused) {
                    takeFocus(*background_, e.id);
                    drag_->focused = true;
                }
                dragBegan();
                if (!drag_) return true;  // a callback let go of the touch
                emit(ScrollEvent::Phase::Began);
                if (!drag_) return true;
            }
            // Reckoned from the start of the drag rather than step by step, so nothing adds up
            // wrongly at the ends and the distance spent on the threshold is included: from 100, a
            // finger 12 further up gives 112.
            move(clampPosition(drag_->startPosition - delta));
            // The callbacks in move() may have let go of the touch, and then there is no drag left
            // to add a sample to.
            if (drag_) {
                auto& samples = drag_->samples;
                samples.push_back({e.time, position_});
                std::erase_if(samples, [&](const Sample& s) { return s.time < e.time - kFlingWindow; });
            }
            return true;
        }
        case TouchPhase::Ended: {
            if (!drag_ || drag_->id != e.id) return false;
            // Taken out first, so that callbacks below find no touch in progress and can change
            // the view freely.
            Drag d = std::move(*drag_);
            drag_.reset();
            if (d.dragging) {
                // A sample at the moment of release makes a pause count: after 150 ms of holding
                // still it is the only one inside the fling window, and the list stays put.
                d.samples.push_back({e.time, position_});
                if (options_.momentum) fling(d, e.time);
                // When a fling has started, the Ended event is left to the tick that finishes it.
                if (!glide_) emit(ScrollEvent::Phase::Ended);
            }
            touchEnded(e, !d.dragging);
            return true;
        }
        case TouchPhase::Cancelled: {
            if (!drag_ || drag_->id != e.id) return false;
            bool dragging = drag_->dragging;
            drag_.reset();
            touchCancelled();
            if (dragging) emit(ScrollEvent::Phase::Ended);
            return true;
        }
    }
    return false;
}

// Speed is taken between the oldest sample within the window and the last: 40 units in 80 ms is
// 0.5 per ms, which aims 125 units further on over 500 ms. The samples are in order of time and
// there is at least one, as the release adds its own. No glide starts if all samples share one
// time, the drag was too slow, or the list is already at the end it was thrown towards.
void ScrollView::fling(const Drag& drag, Millis now) {
    const Sample* first = nullptr;
    for (const auto& s : drag.samples) {
        if (s.time >= now - kFlingWindow) {
            first = &s;
            break;
        }
    }
    const Sample& last = drag.samples.back();
    if (first == nullptr || last.time <= first->time) return;
    Vec2 speed = (last.position - first->position) * (1.0 / static_cast<double>(last.time - first->time));
    if (std::hypot(speed.x, speed.y) < kFlingMinSpeed) return;
    Vec2 target = clampPosition(position_ + speed * static_cast<double>(kFlingReach));
    if (target == position_) return;
    glide_ = Glide{position_, target, engine_.now(), 2 * kFlingReach, Easing::OutQuad, 0, ++glides_};
    arm();
}

// Returns true once the wheel is meant for this view, even at an end where nothing moves. A turn
// sends Moved events only, with no Began or Ended around them.
bool ScrollView::wheel(double dx, double dy, Vec2 at) {
    if (!isEnabled() || options_.wheelStep <= 0) return false;
    // Only while the view is on the stage, shown, and under the pointer.
    if (!group_->isDescendantOf(engine_.stage.root()) || !background_->canTakeTouches() || !background_->hitTest(at))
        return false;
    double step = options_.wheelStep;
    Vec2 delta{};
    // Turning the wheel away from the player goes back towards the start; a list that scrolls
    // only sideways takes the ordinary wheel as its own.
    if (options_.vertical) delta.y = -dy * step;
    // With a step of 40 and sideways scrolling only, a dy of -1 moves the list by 40; when both
    // axes scroll, dy drives only the vertical one.
    if (options_.horizontal) delta.x = dx * step - (options_.vertical ? 0 : dy * step);
    if (delta.x == 0 && delta.y == 0) return false;
    stopScrolling();
    refresh();
    move(clampPosition(position_ + delta));
    return true;
}

// Forgets the drag without an Ended event; the position stays as it is.
void ScrollView::resetTouch() { drag_.reset(); }

// ---------------------------------------------------------------------------------------------
// TableView

std::shared_ptr<TableView> TableView::create(Engine& engine, TableViewOptions options) {
    options.view.vertical = true;
    options.view.horizontal = false;
    std::shared_ptr<TableView> table{new TableView(engine, std::move(options))};
    table->build();
    // Sets an explicit content height, zero while there are no rows, so the table's height comes
    // from its rows and not from the nodes drawn so far.
    table->relayout();
    return table;
}

// The base is initialised first, so options.view is copied before options is moved from.
TableView::TableView(Engine& engine, TableViewOptions options)
    : ScrollView{engine, options.view}, table_{std::move(options)} {}

TableView::~TableView() = default;

// Row tops are the running sum of the heights: 40, 60 and 40 give tops of 0, 40 and 100 and a
// content height of 140. A negative height counts as 0. Rows already drawn are moved, not drawn
// again, and setting the content size pulls the position back if the table got shorter.
void TableView::relayout() {
    double y = 0;
    for (auto& r : rows_) {
        r.top = y;
        y += std::max(0.0, r.options.height);
    }
    for (auto& [i, d] : drawn_) {
        if (i < rows_.size()) d.view->y = rows_[i].top;
    }
    setContentSize({viewSize().width, y});
}

double TableView::rowTop(std::size_t index) const { return index < rows_.size() ? rows_[index].top : 0; }

double TableView::rowHeight(std::size_t index) const {
    return index < rows_.size() ? std::max(0.0, rows_[index].options.height) : 0;
}

// A binary search, which relies on the tops never decreasing, so relayout must have run since the
// last change. It finds the last row whose top is not below the point: with tops of 0, 40 and 100,
// a point at 40 belongs to row 1. Rows of zero height are never returned, nor is anything past the
// last row.
std::optional<std::size_t> TableView::rowAt(double contentY) const {
    if (rows_.empty() || contentY < 0) return std::nullopt;
    auto it = std::partition_point(rows_.begin(), rows_.end(), [&](const Row& r) { return r.top <= contentY; });
    if (it == rows_.begin()) return std::nullopt;
    auto index = static_cast<std::size_t>(std::distance(rows_.begin(), it) - 1);
    if (contentY >= rows_[index].top + rowHeight(index)) return std::nullopt;
    return index;
}

std::optional<std::size_t> TableView::rowAtStage(Vec2 stagePoint) const {
    return rowAt(content().stageToLocal(stagePoint).y);
}

// Gives the indices in rising order, as a copy, so a caller can drop rows while going through
// them.
std::vector<std::size_t> TableView::renderedRows() const {
    std::vector<std::size_t> out;
    out.reserve(drawn_.size());
    for (const auto& [i, d] : drawn_) out.push_back(i);
    return out;
}

std::shared_ptr<Group> TableView::rowView(std::size_t index) const {
    auto it = drawn_.find(index);
    return it == drawn_.end() ? nullptr : it->second.view;
}

std::optional<std::size_t> TableView::pressedRow() const {
    if (!press_) return std::nullopt;
    return press_->index;
}

// A row's own colour goes before the table's. The index is not checked and must be that of an
// existing row.
Color TableView::colorOf(std::size_t index, bool pressed) const {
    const auto& o = rows_[index].options;
    return pressed ? o.overColor.value_or(table_.rowOverColor) : o.color.value_or(table_.rowColor);
}

// Brings the drawn rows in line with the scroll position: rows far away are dropped, near ones
// kept but hidden, and missing ones in view drawn.
void TableView::updateRows() {
    // A row's drawing may change the table (delete a row, reload): the pass then starts over.
    if (updating_) {
        dirty_ = true;
        return;
    }
    updating_ = true;
    // The limit keeps a renderer that changes the table each time it is called from holding this
    // loop for ever.
    for (int pass = 0; pass < 16; ++pass) {
        dirty_ = false;
        double height = viewSize().height;
        // Row tops are counted from below the top padding: at position 30 with a padding of 10,
        // the viewport's upper edge lies at 20.
        double top = scrollPosition().y - options().topPadding;
        double bottom = top + height;
        // A negative distance means one viewport height: with 300 in view from 600 on, rows
        // touching 300 to 1200 are kept.
        double keep = table_.keepDistance >= 0 ? table_.keepDistance : height;

        // Collected first, since drop() erases from the very map this loop walks through.
        std::vector<std::size_t> far;
        for (const auto& [i, d] : drawn_) {
            if (i >= rows_.size() || rows_[i].top + rowHeight(i) < top - keep || rows_[i].top > bottom + keep)
                far.push_back(i);
        }
        for (auto i : far) drop(i);
        // Kept rows wholly outside the viewport are hidden, so no frame spends time drawing what
        // the clip would cut away entirely; the clip cuts the rows that are partly in view.
        for (auto& [i, d] : drawn_) d.view->isVisible = rows_[i].top < bottom && rows_[i].top + rowHeight(i) > top;

        auto first = std::partition_point(rows_.begin(), rows_.end(),
                                          [&](const Row& r) { return r.top + std::max(0.0, r.options.height) <= top; });
        for (auto i = static_cast<std::size_t>(std::distance(rows_.begin(), first));
             i < rows_.size() && rows_[i].top < bottom; ++i) {
            if (drawn_.contains(i)) continue;
            draw(i);
            // The table has changed, so the index and the edges worked out above no longer hold.
            if (dirty_) break;
        }
        if (!dirty_) break;
    }
    updating_ = false;
}

void TableView::draw(std::size_t index) {
    Display& d = engine_.display;
    double width = viewSize().width;
    double height = rowHeight(index);
    Drawn row;
    row.view = std::make_shared<Group>();
    row.view->y = rows_[index].top;
    content().insert(row.view);
    row.background = d.rect(*row.view, 0, 0, width, height);
    placeTopLeft(*row.background);
    row.background->fill = Paint::solid(colorOf(index, press_ && press_->index == index));
    if (table_.lineColor && table_.lineWidth > 0) {
        auto line = d.rect(*row.view, 0, height - table_.lineWidth, width, table_.lineWidth);
        placeTopLeft(*line);
        line->fill = Paint::solid(*table_.lineColor);
    }
    auto view = row.view;
    // Entered before the render callback runs, so that the callback can already hand over objects
    // to hold or delete this row. The local view pointer keeps the group alive if it does.
    drawn_[index] = std::move(row);

    std::weak_ptr<Control> weak = weak_from_this();
    std::weak_ptr<Group> weakView = view;
    TableRow handed{index, *view, width, height, [weak, weakView, this](std::shared_ptr<void> object) {
                        auto self = weak.lock();
                        auto v = weakView.lock();
                        if (!self || !v) return;
                        // Found by its view and not by its index, because inserting or deleting
                        // rows may have renumbered it since.
                        for (auto& [i, dr] : drawn_) {
                            if (dr.view == v) {
                                dr.held.push_back(std::move(object));
                                return;
                            }
                        }
                    }};
    call(onRowRender, handed);
}

// The entry leaves the map before the row is taken down, so code run by the release of its objects
// no longer finds it. A press on the row is forgotten without telling onRowTouch.
void TableView::drop(std::size_t index) {
    auto it = drawn_.find(index);
    if (it == drawn_.end()) return;
    Drawn row = std::move(it->second);
    drawn_.erase(it);
    row.view->removeSelf();
    if (press_ && press_->index == index) press_.reset();
    // What the row held goes with it, here.
}

// An index past the end appends. Drawn rows are not rendered again but get new numbers: with 3 and
// 4 drawn, inserting at 4 leaves 3 and 5, and the new row is drawn if it is in view. A press moves
// along with its row.
void TableView::insertRow(std::size_t index, RowOptions row) {
    index = std::min(index, rows_.size());
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(index), Row{row, 0});
    std::map<std::size_t, Drawn> shifted;
    for (auto& [i, d] : drawn_) shifted.emplace(i >= index ? i + 1 : i, std::move(d));
    drawn_.swap(shifted);
    if (press_ && press_->index >= index) ++press_->index;
    relayout();
    updateRows();
}

// Adds at the end, so no drawn row or press needs a new number.
void TableView::insertRows(std::size_t count, RowOptions row) {
    rows_.insert(rows_.end(), count, Row{row, 0});
    relayout();
    updateRows();
}

void TableView::deleteRows(std::vector<std::size_t> indices) {
    // Deleting from the highest index down leaves the remaining indices valid. Duplicates must go,
    // or the second would delete the row that moved into the gap: {2, 5, 2} becomes 5, 2.
    std::sort(indices.begin(), indices.end(), std::greater<>{});
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (auto index : indices) {
        if (index >= rows_.size()) continue;
        drop(index);
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
        std::map<std::size_t, Drawn> shifted;
        for (auto& [i, d] : drawn_) shifted.emplace(i > index ? i - 1 : i, std::move(d));
        drawn_.swap(shifted);
        // drop() clears a press only for a row that was drawn, so one on an undrawn row is dealt
        // with here.
        if (press_) {
            if (press_->index == index) {
                press_.reset();
            } else if (press_->index > index) {
                --press_->index;
            }
        }
    }
    relayout();
    updateRows();
}

void TableView::deleteAllRows() {
    for (auto i : renderedRows()) drop(i);
    rows_.clear();
    press_.reset();
    relayout();
    updateRows();
}

// Keeps the rows, their heights and the scroll position, and has the visible ones rendered anew.
// Called from within a render callback, it makes the pass under way start over.
void TableView::reloadData() {
    for (auto i : renderedRows()) drop(i);
    press_.reset();
    updateRows();
}

void TableView::scrollToIndex(std::size_t index, Millis time) {
    if (index >= rows_.size()) return;
    // The padding is part of the scroll range: with a padding of 10 and a row top of 100, position
    // 110 brings the row to the viewport's upper edge, unless the end of the list comes first.
    scrollTo({0, options().topPadding + rows_[index].top}, time);
}

void TableView::touchBegan(const TouchEvent& event, bool stoppedAGlide) {
    unpress(false);
    // A touch that catches a gliding list only stops it.
    if (stoppedAGlide) return;
    auto index = rowAtStage(event.at);
    if (!index) return;
    press_ = Press{*index, event.id};
    if (auto it = drawn_.find(*index); it != drawn_.end())
        it->second.background->fill = Paint::solid(colorOf(*index, true));
    call(onRowTouch, RowTouch{*index, TouchPhase::Began, event.at});
}

// A finger that scrolls is no longer choosing a row, so the row loses its pressed colour and the
// callback is told.
void TableView::dragBegan() { unpress(true); }

void TableView::touchEnded(const TouchEvent& event, bool tap) {
    if (!press_ || press_->id != event.id) return;
    std::size_t index = press_->index;
    // The viewport test is needed because rows go on beyond the clipped edge, so a point outside
    // the view can still fall on the same row.
    bool same = tap && viewport().hitTest(event.at) && rowAtStage(event.at) == index;
    unpress(true, same ? TouchPhase::Ended : TouchPhase::Cancelled, event.at);
}

void TableView::touchCancelled() { unpress(true); }

void TableView::unpress(bool tell, TouchEvent::Phase phase, Vec2 at) {
    if (!press_) return;
    std::size_t index = press_->index;
    // Cleared before the callback, which may then start or cancel touches without this press being
    // reported twice.
    press_.reset();
    if (auto it = drawn_.find(index); it != drawn_.end())
        it->second.background->fill = Paint::solid(colorOf(index, false));
    if (tell) call(onRowTouch, RowTouch{index, phase, at});
}

void TableView::resetTouch() {
    ScrollView::resetTouch();
    unpress(false);
}

}  // namespace velmorra::engine
