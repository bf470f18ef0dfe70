#include "game/kit/turning.hpp"

namespace velmorra::game {

namespace {
// The middle of the picture's box, on the stage.
engine::Vec2 shownCentre(const engine::Node& picture) { return picture.localToStage(picture.localBounds().centre()); }
}  // namespace

void addTurning(GameScene& scene, const Turning& turning) {
    // One channel for the ticks of all the scene's dials, given back when the scene hides.
    int tickChannel = scene.visitChannel();
    GameScene* s = &scene;
    auto held = std::make_shared<Turning>(turning);
    engine::Node* target = turning.touches ? turning.touches.get() : turning.picture.get();
    // Held weakly: the listener lives in the tree the picture hangs in.
    std::weak_ptr<engine::Node> shown = turning.picture;
    held->picture.reset();
    held->touches.reset();
    // The finger turning it: one at a time, so a second finger on the same picture is swallowed.
    auto finger = std::make_shared<int>(0);
    target->addTouchListener([s, tickChannel, held, shown, target, finger](const engine::TouchEvent& e) {
        auto picture = shown.lock();
        if (!picture || (held->locked && held->locked())) return true;
        puzzles::DragRotate& rule = *held->rule;
        engine::Stage& stage = s->stage;
        bool taken = rule.dragging() && stage.focus(*finger) == target;
        bool ours = taken && e.id == *finger;
        switch (e.phase) {
            case engine::TouchEvent::Phase::Began:
                if (taken) break;
                *finger = e.id;
                stage.setFocus(target, e.id);
                rule.begin(e.at);
                break;
            case engine::TouchEvent::Phase::Moved: {
                if (!ours) break;
                std::optional<double> wall = held->heldAt ? held->heldAt(rule.rotation()) : std::nullopt;
                if (!wall && tickChannel != 0) s->core.playSoundFXWhenIdle(tickChannel, "tick1", held->tickFactor);
                rule.move(shownCentre(*picture), e.at);
                if (wall) rule.setRotation(*wall);
                picture->rotation = rule.rotation();
                if (held->turned) held->turned();
                break;
            }
            case engine::TouchEvent::Phase::Ended:
                if (!ours) break;
                rule.end();
                stage.setFocus(nullptr, e.id);
                picture->rotation = rule.rotation();
                if (held->released) held->released();
                break;
            case engine::TouchEvent::Phase::Cancelled:
                // The dial stays where the last move left it, unsaved, until its next drag.
                if (ours) rule.cancel();
                break;
        }
        return true;
    });
}

}  // namespace velmorra::game
