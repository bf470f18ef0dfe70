/*
 * Requests queue in `waiting_`, and the one in view stays at its front until it is answered.
 * `show` builds the view, buttons and key listener from that front request; a button's release or
 * a key leads through `press` to `close`, which takes all of it down, shows the next request and
 * then tells the caller. `view_` is the mark of an open alert, so the queue must not be empty
 * while it is set.
 */
#include "game/lib/alert_box.hpp"

#include <algorithm>

namespace velmorra::game {

namespace {
constexpr double kCentreX = engine::Stage::kWidth / 2;
constexpr double kCentreY = engine::Stage::kHeight / 2;
// The backdrop reaches past the stage, so that a window of any shape is dimmed
// to its edges.
constexpr double kBackdropReach = 4;
constexpr double kPanelWidth = 560;
// Leaves 30 free on each side of the panel, the same as `kPadding` above and below.
constexpr double kTextWidth = 500;
constexpr double kPadding = 30;
constexpr double kGap = 16;
constexpr double kButtonHeight = 50;
constexpr double kButtonGap = 20;
constexpr double kTitleSize = 26;
constexpr double kMessageSize = 20;
constexpr double kLabelSize = 20;
}  // namespace

AlertBox::AlertBox(engine::Engine& engine, std::string font) : engine_{engine}, font_{std::move(font)} {}

// The key listener holds `this`, so it has to go with the box. Requests not yet answered are
// dropped without their `done` being called.
AlertBox::~AlertBox() {
    if (keys_) engine_.stage.removeListener(*keys_);
    if (view_) view_->removeSelf();
}

void AlertBox::open(Request request) {
    waiting_.push_back(std::move(request));
    if (!isOpen()) show();
}

std::string AlertBox::title() const { return isOpen() ? waiting_.front().title : std::string{}; }

std::vector<std::string> AlertBox::buttons() const {
    if (!isOpen()) return {};
    return waiting_.front().buttons;
}

// Taps and keys both come through here, so a number outside 1 to the button count never reaches
// `close`.
bool AlertBox::press(int n) {
    if (!isOpen() || n < 1 || n > static_cast<int>(waiting_.front().buttons.size())) return false;
    close(n);
    return true;
}

// Needs a request at the front of `waiting_` and no view up; `open` and `close` both check this
// before calling.
void AlertBox::show() {
    const Request& r = waiting_.front();
    auto& display = engine_.display;
    view_ = display.group(engine_.stage.root());
    view_->name = "alert";

    auto backdrop = display.rect(*view_, kCentreX, kCentreY, engine::Stage::kWidth * kBackdropReach,
                                 engine::Stage::kHeight * kBackdropReach);
    backdrop->fill = engine::Paint::solid(engine::Color::grey(0, 0.6));
    backdrop->addTouchListener([](const engine::TouchEvent&) { return true; });

    // Made with height 0, and before the texts, because the height is known only once they are
    // laid out.
    auto panel = display.roundedRect(*view_, kCentreX, kCentreY, kPanelWidth, 0, 12);
    panel->fill = engine::Paint::solid(engine::Color::grey(0.96));
    panel->stroke = engine::Stroke{engine::Color::grey(0.6), 2};

    // The words are laid out first, and the panel grows to hold them.
    std::vector<std::shared_ptr<engine::Text>> lines;
    for (auto [words, size] : {std::pair{r.title, kTitleSize}, std::pair{r.message, kMessageSize}}) {
        // An empty title or message takes no line and no gap.
        if (words.empty()) continue;
        auto text =
            display.text(*view_, words, kCentreX, 0,
                         {.font = font_, .size = size, .width = kTextWidth, .align = engine::TextStyle::Align::Centre});
        text->fill = engine::Paint::solid(engine::Color::grey(0.1));
        lines.push_back(text);
    }
    // Padding and button row alone make 110. A title 32 high and a message 48 high add 48 and 64
    // with their gaps, giving 222.
    double height = kPadding * 2 + kButtonHeight;
    for (const auto& text : lines) height += text->laidOut().height + kGap;
    panel->height = height;

    double y = kCentreY - height / 2 + kPadding;
    for (const auto& text : lines) {
        // With the anchor at the top edge, `y` is where the line begins, and after the loop it is
        // where the button row begins.
        text->anchorY = 0;
        text->y = y;
        y += text->laidOut().height + kGap;
    }

    auto count = static_cast<double>(r.buttons.size());
    // The buttons share the text width: two get (500 - 20) / 2 = 240 each. The `max` avoids
    // dividing by zero for a request without buttons.
    double width = (kTextWidth - kButtonGap * (count - 1)) / std::max(count, 1.0);
    // The centre of the first button, not its left edge, as `x` is counted from centres.
    double left = kCentreX - kTextWidth / 2 + width / 2;
    buttons_.clear();
    for (std::size_t i = 0; i < r.buttons.size(); ++i) {
        bool action = static_cast<int>(i) + 1 == r.returnButton;
        engine::Color fill = action ? engine::Color::rgb255(40, 110, 200) : engine::Color::grey(0.45);
        // Filled in one field at a time: a braced temporary this large, with strings in a nested
        // style, leaves GCC unsure on its unwinding path whether the font was ever built.
        engine::ButtonOptions options;
        options.x = left + static_cast<double>(i) * (width + kButtonGap);
        options.y = y + kButtonHeight / 2;
        options.width = width;
        options.height = kButtonHeight;
        options.cornerRadius = 8;
        options.fill = engine::Paint::solid(fill);
        options.overFill = engine::Paint::solid({fill.r * 0.8, fill.g * 0.8, fill.b * 0.8, 1});
        options.label = r.buttons[i];
        options.labelStyle.font = font_;
        options.labelStyle.size = kLabelSize;
        options.labelStyle.align = engine::TextStyle::Align::Centre;
        options.labelColor = {1, 1, 1, 1};
        options.name = "alert button " + std::to_string(i + 1);
        auto b = engine::Button::create(engine_, options);
        b->onRelease = [this, n = static_cast<int>(i) + 1] { press(n); };
        b->view()->name = options.name;
        view_->insert(b->view());
        buttons_.push_back(b);
    }

    keys_ = engine_.stage.addKeyListener([this](const engine::KeyEvent& key) {
        if (key.phase != engine::KeyEvent::Phase::Down) return true;
        // Looked up at each key press, so it is the request in view at that moment.
        const Request& open = waiting_.front();
        if (key.name == "enter" && open.returnButton > 0) press(open.returnButton);
        // After a press of enter above, `open` refers to a request already taken off the queue.
        // The name tests fail first, so it is not read again.
        if ((key.name == "escape" || key.name == "back") && open.escapeButton > 0) press(open.escapeButton);
        return true;
    });
}

// The request is moved out before anything else, since `done` must outlive its place in the queue.
void AlertBox::close(int button) {
    Request answered = std::move(waiting_.front());
    waiting_.pop_front();
    if (keys_) engine_.stage.removeListener(*keys_);
    keys_.reset();
    view_->removeSelf();
    view_.reset();
    // The button that was pressed is still in its own touch: it is let go of on
    // the next turn.
    engine_.mailbox.post([kept = std::move(buttons_)] {});
    buttons_.clear();
    if (!waiting_.empty()) show();
    // Comes last, when the box is consistent again: `done` may open another alert, which shows at
    // once or waits behind the one just shown.
    if (answered.done) answered.done(button);
}

}  // namespace velmorra::game
