#pragma once
// Ready-made controls: buttons, sliders, switches, scroll views and table views. Each is built
// only from display objects, touch listeners and the stage's touch focus, so the same control
// behaves alike on every platform and under the driver.
//
// Ownership: a control is made with `create` and lives in the shared pointer it hands back. It
// owns its display group, which the caller inserts into a parent. Its listeners sit on its own
// nodes (and one wheel listener on the stage) and only ever hold weak references to it: a group
// left in the tree after its control is gone is inert, and a control destroyed in the middle of
// one of its own callbacks is kept alive until that callback returns. A control must not outlive
// its engine (scenes, which hold them, always go first).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/easing.hpp"
#include "engine/node.hpp"
#include "engine/timers.hpp"
#include "engine/types.hpp"

namespace velmorra::engine {

class Engine;

class Control : public std::enable_shared_from_this<Control> {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The control's display group: insert it into a parent to show it.
    [[nodiscard]] const std::shared_ptr<Group>& view() const { return group_; }
    [[nodiscard]] Group& group() const { return *group_; }
    void setPosition(double x, double y) { group_->setPosition(x, y); }

    // Hiding lets go of a touch in progress, without calling back.
    void setVisible(bool visible);
    [[nodiscard]] bool isVisible() const { return group_->isVisible; }
    // A disabled control lets every touch pass to what lies beneath.
    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    // Forgets a touch in progress: the look goes back to rest and the focus is given up.
    void cancelTouch();

protected:
    explicit Control(Engine& engine);

    // Listens to a node of this control for as long as the control lives.
    void listen(Node& node, std::function<bool(const TouchEvent&)> handler);
    // Sends the rest of a touch to `node`; given back on cancelTouch and at destruction.
    void takeFocus(Node& node, int touchId);
    void releaseFocus();
    // True while the stage still sends this touch to a node of ours.
    [[nodiscard]] bool hasFocus(int touchId) const;

    virtual void resetTouch() {}
    virtual void enabledChanged() {}

    // Calls a callback through a copy, so that it may replace itself while it runs.
    template <typename Fn, typename... Args>
    static void call(const Fn& fn, Args&&... args) {
        if (!fn) return;
        auto copy = fn;
        copy(std::forward<Args>(args)...);
    }

    Engine& engine_;
    std::shared_ptr<Group> group_ = std::make_shared<Group>();

private:
    bool enabled_ = true;
    std::vector<std::pair<std::weak_ptr<Node>, ListenerId>> listeners_;
    std::vector<int> focused_;
};

// ---------------------------------------------------------------------------------------------
// Button: a drawn rounded rectangle or a pair of pictures, with a label, centred on its origin.

struct ButtonOptions {
    double x = 0;
    double y = 0;
    // Size of the drawn shape and of the touch area; 0 takes the default picture's size.
    double width = 0;
    double height = 0;

    // Drawn look, used when there is no default picture.
    double cornerRadius = 0;
    Paint fill = Paint::solid(Color::grey(0.85));
    std::optional<Paint> overFill;      // while pressed; the plain fill when unset
    Stroke stroke{};
    std::optional<Stroke> overStroke;

    // Picture look: the over picture replaces the default one while pressed.
    std::string defaultFile;
    std::string overFile;
    BaseDir baseDir = BaseDir::Resource;

    std::string label;
    TextStyle labelStyle{.size = 20, .align = TextStyle::Align::Centre};
    Color labelColor = Color::grey(0);
    std::optional<Color> labelOverColor;
    std::optional<Emboss> emboss;
    Vec2 labelOffset{};

    bool enabled = true;
    double disabledAlpha = 1;          // the whole button's alpha while disabled
    std::string name;                  // of the touch area
};

struct ButtonEvent {
    TouchEvent::Phase phase = TouchEvent::Phase::Began;
    Vec2 at{};
    bool inside = true;                // the finger is over the button
};

class Button final : public Control {
public:
    static std::shared_ptr<Button> create(Engine& engine, ButtonOptions options = {});

    // A touch that began on the button.
    std::function<void()> onPress;
    // The touch ended with the finger still over the button: a tap is press and release.
    std::function<void()> onRelease;
    // Every phase of the button's touch, before onPress and onRelease.
    std::function<void(const ButtonEvent&)> onEvent;

    void setLabel(const std::string& text);
    [[nodiscard]] const std::string& label() const;
    [[nodiscard]] bool isPressed() const { return pressedLook_; }
    [[nodiscard]] Text& labelText() const { return *label_; }
    [[nodiscard]] Node& hitArea() const { return *hit_; }

private:
    Button(Engine& engine, ButtonOptions options);
    void build();
    bool touch(const TouchEvent& event);
    void showPressed(bool pressed);
    void resetTouch() override;
    void enabledChanged() override;

    ButtonOptions options_;
    std::shared_ptr<RectShape> shape_;
    std::shared_ptr<Image> picture_;
    std::shared_ptr<Image> overPicture_;
    std::shared_ptr<Text> label_;
    std::shared_ptr<RectShape> hit_;
    std::optional<int> touch_;
    bool pressedLook_ = false;
};

// ---------------------------------------------------------------------------------------------
// Slider: a track with a handle, its value from 0 to 100, centred on its origin. Horizontal
// sliders grow to the right; vertical ones grow upwards.

struct SliderOptions {
    enum class Orientation { Horizontal, Vertical };
    double x = 0;
    double y = 0;
    Orientation orientation = Orientation::Horizontal;
    double length = 200;               // the way the handle's centre runs
    double value = 50;

    // Drawn look; pictures, when given, take the place of the track and of the handle.
    double thickness = 8;
    Paint trackFill = Paint::solid(Color::grey(0.7));
    Paint valueFill = Paint::solid(Color::rgb255(72, 155, 224));  // the track up to the handle
    Stroke trackStroke{};
    double handleRadius = 12;
    Paint handleFill = Paint::solid(Color{});
    Stroke handleStroke{Color::grey(0.5), 1};
    std::string trackFile;
    std::string handleFile;
    BaseDir baseDir = BaseDir::Resource;

    // Depth of the touch area across the track; 0 takes the handle's size.
    double touchDepth = 0;
    // The handle jumps to the finger on touch-down; otherwise it follows the finger's moves.
    bool jumpOnPress = true;
    std::string name;
};

struct SliderEvent {
    double value = 0;
    TouchEvent::Phase phase = TouchEvent::Phase::Began;
};

class Slider final : public Control {
public:
    static std::shared_ptr<Slider> create(Engine& engine, SliderOptions options = {});

    // Every phase of a drag, with the value it leaves.
    std::function<void(const SliderEvent&)> onChange;

    [[nodiscard]] double value() const { return value_; }
    // Moves the handle without calling back; clamped to 0..100.
    void setValue(double value);
    [[nodiscard]] Node& handle() const;
    [[nodiscard]] Node& hitArea() const { return *hit_; }
    [[nodiscard]] bool isDragging() const { return touch_.has_value(); }

private:
    Slider(Engine& engine, SliderOptions options);
    void build();
    bool touch(const TouchEvent& event);
    [[nodiscard]] double valueAt(Vec2 stagePoint) const;
    [[nodiscard]] double along(Vec2 stagePoint) const;
    void place();
    void resetTouch() override;

    SliderOptions options_;
    double value_ = 0;
    std::shared_ptr<Node> track_;
    std::shared_ptr<RectShape> valueBar_;
    std::shared_ptr<Node> handle_;
    std::shared_ptr<RectShape> hit_;
    std::optional<int> touch_;
    double grabValue_ = 0;
    double grabAlong_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Switch: an on/off toggle, drawn as a sliding knob or as a check box, centred on its origin.
// It turns over when a touch that began on it ends on it.

struct SwitchOptions {
    enum class Style { OnOff, Checkbox };
    double x = 0;
    double y = 0;
    Style style = Style::OnOff;
    bool on = false;
    double width = 0;                  // 0: 64 by 32 for on/off, 32 by 32 for a check box
    double height = 0;
    Color onColor = Color::rgb255(76, 200, 100);
    Color offColor = Color::grey(0.88);
    Color knobColor{1, 1, 1};
    Color checkColor{1, 1, 1};
    Stroke stroke{Color::grey(0.6), 1};
    double pressedAlpha = 0.7;
    Millis animationTime = 120;        // of the knob's slide on a tap
    std::string name;
};

struct SwitchEvent {
    TouchEvent::Phase phase = TouchEvent::Phase::Began;
    bool isOn = false;                 // after the release, when it turned
    bool inside = true;
};

class Switch final : public Control {
public:
    static std::shared_ptr<Switch> create(Engine& engine, SwitchOptions options = {});

    // Touch-down on the switch, before anything changes.
    std::function<void()> onPress;
    // A tap turned it; hears the new state.
    std::function<void(bool isOn)> onChange;
    // Every phase of the switch's touch.
    std::function<void(const SwitchEvent&)> onEvent;

    [[nodiscard]] bool isOn() const { return on_; }
    // Sets the state at once, without animation and without calling back.
    void setState(bool on);
    [[nodiscard]] Node& hitArea() const { return *hit_; }
    [[nodiscard]] Node* knob() const { return knob_.get(); }

private:
    Switch(Engine& engine, SwitchOptions options);
    void build();
    bool touch(const TouchEvent& event);
    void show(bool animate);
    void showPressed(bool pressed);
    [[nodiscard]] double knobX(bool on) const;
    void resetTouch() override;

    SwitchOptions options_;
    bool on_ = false;
    std::shared_ptr<Group> look_;
    std::shared_ptr<RectShape> box_;
    std::shared_ptr<CircleShape> knob_;
    std::shared_ptr<PolygonShape> check_;
    std::shared_ptr<RectShape> hit_;
    std::optional<int> touch_;
};

// ---------------------------------------------------------------------------------------------
// ScrollView: a viewport whose origin is its top-left corner, over a content group that the
// player drags (or turns the mouse wheel over) to see the rest of. The position counts how far
// the content has moved from its start: 0 at the top (or left), growing as the player scrolls on.
//
// The view's group is clipped to the viewport: content scrolled out of it is neither drawn nor
// touched, however far it sticks out.

struct ScrollViewOptions {
    double left = 0;
    double top = 0;
    double width = 300;
    double height = 300;
    bool vertical = true;
    bool horizontal = false;
    // Room before and after the content.
    double topPadding = 0;
    double bottomPadding = 0;
    double leftPadding = 0;
    double rightPadding = 0;
    Paint background = Paint::none();
    // How far the finger goes before a touch becomes a drag of the list.
    double dragThreshold = 10;
    // Stage units per notch of the wheel; 0 leaves the wheel to others.
    double wheelStep = 40;
    // The list glides on a little after a quick drag.
    bool momentum = true;
    std::string name;
};

struct ScrollEvent {
    enum class Phase { Began, Moved, Ended };
    Phase phase = Phase::Moved;        // a drag began; the position changed; it came to rest
    Vec2 position{};
};

class ScrollView : public Control {
public:
    static std::shared_ptr<ScrollView> create(Engine& engine, ScrollViewOptions options = {});
    ~ScrollView() override;

    // Everything scrolled hangs from here; (0, 0) is the content's top-left corner.
    [[nodiscard]] Group& content() const { return *content_; }
    [[nodiscard]] const std::shared_ptr<Group>& contentPtr() const { return content_; }
    // The viewport, in the view's own coordinates: the view's group is clipped to it.
    [[nodiscard]] Box clip() const { return {0, 0, options_.width, options_.height}; }
    [[nodiscard]] Node& viewport() const { return *background_; }

    // The size scrolled over. A dimension left at 0 is measured from the content's children.
    void setContentSize(Size size);
    [[nodiscard]] Size contentSize() const;
    // The content changed: measure again and bring the position back within its range.
    void refresh();
    void setViewSize(Size size);
    [[nodiscard]] Size viewSize() const { return {options_.width, options_.height}; }

    [[nodiscard]] Vec2 scrollPosition() const { return position_; }
    [[nodiscard]] Vec2 maxScroll() const;
    // Moves at once (stopping any glide); `clamp` false lets a step pass the ends.
    void setScrollPosition(Vec2 position, bool clamp = true);
    // Glides to a position (clamped) over `time`; 0 moves at once.
    void scrollTo(Vec2 position, Millis time = 0, Easing easing = Easing::OutQuad);
    void scrollBy(Vec2 delta, Millis time = 0);
    void stopScrolling();
    [[nodiscard]] bool isDragging() const { return drag_ && drag_->dragging; }
    [[nodiscard]] bool isGliding() const { return glide_.has_value(); }

    std::function<void(const ScrollEvent&)> onScroll;

protected:
    ScrollView(Engine& engine, ScrollViewOptions options);
    void build();

    // What a table view adds on top: where touches go, and when the position moved.
    virtual void touchBegan(const TouchEvent&, bool /*stoppedAGlide*/) {}
    virtual void dragBegan() {}
    // The touch ended; `tap` when it never became a drag.
    virtual void touchEnded(const TouchEvent&, bool /*tap*/) {}
    virtual void touchCancelled() {}
    virtual void positionChanged() {}

    void resetTouch() override;
    [[nodiscard]] Vec2 clampPosition(Vec2 p) const;
    [[nodiscard]] const ScrollViewOptions& options() const { return options_; }

private:
    struct Sample {
        Millis time;
        Vec2 position;
    };
    struct Drag {
        int id = 0;
        Vec2 start{};                 // in the view's coordinates
        Vec2 startPosition{};
        bool dragging = false;
        bool focused = false;
        std::vector<Sample> samples;
    };
    struct Glide {
        Vec2 from{};
        Vec2 to{};
        Millis start = 0;
        Millis time = 0;
        Easing easing = Easing::OutQuad;
        TimerId timer = 0;
        std::uint64_t serial = 0;
    };

    bool touch(const TouchEvent& event);
    bool wheel(double dx, double dy, Vec2 at);
    void move(Vec2 position);
    void fling(const Drag& drag, Millis now);
    void arm();
    void tick();
    void emit(ScrollEvent::Phase phase);
    [[nodiscard]] Vec2 toView(Vec2 stagePoint) const;
    [[nodiscard]] bool contentTakes(Vec2 stagePoint) const;

    ScrollViewOptions options_;
    Size contentSize_{};
    std::shared_ptr<RectShape> background_;
    std::shared_ptr<Group> content_;
    Vec2 position_{};
    std::optional<Drag> drag_;
    std::optional<Glide> glide_;
    std::uint64_t glides_ = 0;
    ListenerId wheel_ = 0;
};

// ---------------------------------------------------------------------------------------------
// TableView: a vertical scroll view of rows of given heights. A row is drawn (onRowRender) only
// when it comes into view and dropped again once it lies far outside; it is drawn afresh when it
// comes back. Touches on a row go to onRowTouch unless something drawn in the row takes them.

struct TableViewOptions {
    ScrollViewOptions view{};          // `vertical` is always on and `horizontal` off
    Color rowColor{1, 1, 1};
    Color rowOverColor = Color::grey(0.85);
    std::optional<Color> lineColor = Color::grey(0.85);  // a line along each row's bottom
    double lineWidth = 1;
    // How far beyond the viewport a drawn row is kept; below 0: one viewport height.
    double keepDistance = -1;
};

struct RowOptions {
    double height = 40;
    std::optional<Color> color;
    std::optional<Color> overColor;
};

// What onRowRender is handed: the row's group (origin at its top-left), to draw into.
struct TableRow {
    std::size_t index = 0;
    Group& view;
    double width = 0;
    double height = 0;
    // Keeps an object (a switch in the row, say) alive for as long as the row is drawn.
    std::function<void(std::shared_ptr<void>)> hold;
};

struct RowTouch {
    std::size_t index = 0;
    // Began on touch-down; Ended when the finger lifts on the same row without having dragged
    // the list; Cancelled when the list scrolled instead or the finger left the row.
    TouchEvent::Phase phase = TouchEvent::Phase::Began;
    Vec2 at{};
};

class TableView final : public ScrollView {
public:
    static std::shared_ptr<TableView> create(Engine& engine, TableViewOptions options = {});
    ~TableView() override;

    std::function<void(const TableRow&)> onRowRender;
    std::function<void(const RowTouch&)> onRowTouch;

    void insertRow(RowOptions row = {}) { insertRow(rows_.size(), row); }
    void insertRow(std::size_t index, RowOptions row);
    void insertRows(std::size_t count, RowOptions row = {});
    void deleteRow(std::size_t index) { deleteRows({index}); }
    void deleteRows(std::vector<std::size_t> indices);
    void deleteAllRows();
    // Drops every drawn row; those in view are drawn afresh.
    void reloadData();

    [[nodiscard]] std::size_t rowCount() const { return rows_.size(); }
    [[nodiscard]] double rowTop(std::size_t index) const;
    [[nodiscard]] double rowHeight(std::size_t index) const;
    // The row under a point of the content, if any.
    [[nodiscard]] std::optional<std::size_t> rowAt(double contentY) const;
    // The rows drawn now, in order (some may lie just outside the viewport, hidden).
    [[nodiscard]] std::vector<std::size_t> renderedRows() const;
    // A drawn row's group; null when it is not drawn.
    [[nodiscard]] std::shared_ptr<Group> rowView(std::size_t index) const;
    [[nodiscard]] std::optional<std::size_t> pressedRow() const;
    void scrollToIndex(std::size_t index, Millis time = 0);

private:
    struct Row {
        RowOptions options;
        double top = 0;
    };
    struct Drawn {
        std::shared_ptr<Group> view;
        std::shared_ptr<RectShape> background;
        std::vector<std::shared_ptr<void>> held;
    };
    struct Press {
        std::size_t index = 0;
        int id = 0;
    };

    TableView(Engine& engine, TableViewOptions options);
    void touchBegan(const TouchEvent& event, bool stoppedAGlide) override;
    void dragBegan() override;
    void touchEnded(const TouchEvent& event, bool tap) override;
    void touchCancelled() override;
    void positionChanged() override { updateRows(); }
    void resetTouch() override;

    void relayout();
    void updateRows();
    void draw(std::size_t index);
    void drop(std::size_t index);
    void unpress(bool tell, TouchEvent::Phase phase = TouchEvent::Phase::Cancelled, Vec2 at = {});
    [[nodiscard]] std::optional<std::size_t> rowAtStage(Vec2 stagePoint) const;
    [[nodiscard]] Color colorOf(std::size_t index, bool pressed) const;

    TableViewOptions table_;
    std::vector<Row> rows_;
    std::map<std::size_t, Drawn> drawn_;
    std::optional<Press> press_;
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace velmorra::engine
