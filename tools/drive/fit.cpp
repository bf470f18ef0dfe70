/*
 * Finds texts whose laid-out words spill out of the space they are shown in. One walk over the
 * visible nodes gathers the boxes of pictures and shapes, and measures each text against the
 * nearest one that holds its anchor. The walk must run from back to front, since a text is held
 * only to what was passed before it. Wrap width and height are compared in the text's own units,
 * panels and the screen in stage units.
 */
#include "fit.hpp"

#include <fmt/format.h>

namespace velmorra::drive {
namespace {

// Antialiasing and rounding in the measurer: less than this is no overflow a player could see.
constexpr double kSlack = 1.0;

bool inside(const engine::Box& inner, const engine::Box& outer) {
    return inner.left >= outer.left - kSlack && inner.top >= outer.top - kSlack &&
           inner.right() <= outer.right() + kSlack && inner.bottom() <= outer.bottom() + kSlack;
}

std::string size(const engine::Box& b) { return fmt::format("{:.0f}x{:.0f}", b.width, b.height); }

bool isBacking(const engine::Node& n) {
    switch (n.kind()) {
        case engine::NodeKind::Image:
        case engine::NodeKind::Sprite:
        case engine::NodeKind::Rect:
        case engine::NodeKind::Circle:
        case engine::NodeKind::Polygon: return true;
        default: return false;
    }
}

// What lies inside a backing's border: a border is drawn on the edge, half of it inward.
engine::Box inner(const engine::Node& n, const engine::Box& bounds) {
    // The cast is unchecked, so the caller lets in only nodes that isBacking accepts.
    const auto& leaf = static_cast<const engine::Leaf&>(n);
    if (leaf.stroke.width <= 0 || leaf.width <= 0 || leaf.height <= 0) return bounds;
    // The stroke is in the leaf's own units and is scaled to the stage: a stroke of 4 on a leaf
    // 100 wide, shown 200 wide, takes 4 / 2 * 200 / 100 = 4 from each side and leaves 192.
    const double across = leaf.stroke.width / 2 * bounds.width / leaf.width;
    const double down = leaf.stroke.width / 2 * bounds.height / leaf.height;
    if (2 * across >= bounds.width || 2 * down >= bounds.height) return bounds;
    return {bounds.left + across, bounds.top + down, bounds.width - 2 * across, bounds.height - 2 * down};
}

}  // namespace

engine::Box laidOutBox(const engine::Text& text) {
    const engine::Box box = text.localBounds();
    const engine::Size words = text.laidOut();
    double left = box.left;
    // In a box 200 wide, words 120 wide start 40 in when centred and 80 in when aligned right.
    if (text.style().align == engine::TextStyle::Align::Centre) left += (box.width - words.width) / 2;
    if (text.style().align == engine::TextStyle::Align::Right) left += box.width - words.width;
    return text.stageTransform().mapBox({left, box.top, words.width, words.height});
}

std::string overflowOf(const engine::Text& text, const engine::Box* room) {
    const auto& style = text.style();
    const engine::Size words = text.laidOut();
    // A width or height of zero in the style sets no limit. Only the first fault found is told.
    if (style.width > 0 && words.width > style.width + kSlack)
        return fmt::format("its words are {:.0f} wide in a wrap width of {:.0f}", words.width, style.width);
    if (style.height > 0 && words.height > style.height + kSlack)
        return fmt::format("its words are {:.0f} high in a box {:.0f} high", words.height, style.height);
    if (room != nullptr) {
        const engine::Box laid = laidOutBox(text);
        if (!inside(laid, *room))
            return fmt::format("its words ({}) reach out of the {} box at {:.0f},{:.0f}", size(laid), size(*room),
                               room->left, room->top);
    }
    return {};
}

std::vector<Overflow> overflowingTexts(const engine::Stage& stage) {
    const engine::Box screen{stage.screenLeft(), stage.screenTop(), stage.screenWidth(), stage.screenHeight()};
    std::vector<engine::Box> behind;  // visible pictures and shapes smaller than the screen, back to front
    std::vector<Overflow> found;
    engine::forEachVisible(*stage.rootPtr(), [&](const engine::Node& n) {
        if (n.effectiveAlpha() <= 0 || !stage.isOnScreen(n.stageBounds())) return;
        if (isBacking(n)) {
            const engine::Box b = n.stageBounds();
            // What covers 95% of the screen both ways counts as a backdrop: at 1024x768 a bar of
            // 1024x80 is kept, a picture of 1000x760 is not.
            if (b.width < screen.width * 0.95 || b.height < screen.height * 0.95) behind.push_back(inner(n, b));
            return;
        }
        if (n.kind() != engine::NodeKind::Text) return;
        const auto& text = static_cast<const engine::Text&>(n);
        if (text.text().empty()) return;
        const engine::Vec2 anchor = text.localToStage({0, 0});
        const engine::Box* room = nullptr;
        // Searched from the front, so a button is chosen before the panel under it. The pointer
        // leads into behind, which must not grow until overflowOf has used it.
        for (auto it = behind.rbegin(); it != behind.rend() && room == nullptr; ++it)
            if (it->contains(anchor)) room = &*it;
        std::string why = overflowOf(text, room);
        // A text kept out of sight (its anchor off the screen) may show an edge of its box.
        if (why.empty() && screen.contains(anchor) && !inside(laidOutBox(text), screen))
            why = "its words reach beyond the edge of the screen";
        if (!why.empty()) found.push_back({text.key, text.text(), std::move(why)});
    });
    return found;
}

}  // namespace velmorra::drive
