// How the stage hands out touches, keys, wheel turns and application events, and what a
// listener may do to the tree while it is being called.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/node.hpp"
#include "engine/stage.hpp"

namespace velmorra::engine {
namespace {

using P = TouchEvent::Phase;

// GoogleTest builds a new fixture object for each test, so a test starts with an empty stage and
// nothing heard. Tests that loop over a table share one fixture, which is why they clear the root
// and the journal themselves at the top of each row.
class Routing : public ::testing::Test {
public:
    // A 100 x 100 square centred on (x, y) in `parent` (the stage when none).
    std::shared_ptr<RectShape> square(double x, double y, Group* parent = nullptr) {
        auto r = std::make_shared<RectShape>();
        r->width = r->height = 100;
        r->x = x;
        r->y = y;
        (parent ? *parent : stage.root()).insert(r);
        // The tree holds its own share of the shape, so a caller may ignore the returned pointer
        // and the shape lives on in the stage. A caller that keeps it keeps the shape alive even
        // after it is removed.
        return r;
    }
    std::shared_ptr<Group> group(Group* parent = nullptr) {
        auto g = std::make_shared<Group>();
        (parent ? *parent : stage.root()).insert(g);
        return g;
    }
    // Writes "<label>:<phase>" and answers `handled`.
    ListenerId listen(Node& node, const std::string& label, bool handled = true) {
        // The label is copied into the listener because the listener outlives this call. The
        // journal is reached through the fixture, so clearing it between touches does not disturb
        // listeners already added.
        return node.addTouchListener([this, label, handled](const TouchEvent& e) {
            heard.push_back(label + ":" + phaseName(e.phase));
            return handled;
        });
    }
    // Answers for the start of the touch alone. The end is sent with the same id so that no finger
    // is left down, and what listeners say to it is dropped, though it is still written in the
    // journal.
    bool tap(Vec2 at, int id = 0) {
        bool began = stage.touch(P::Began, id, at, 0);
        stage.touch(P::Ended, id, at, 0);
        return began;
    }

    Stage stage;
    std::vector<std::string> heard;
};

TEST_F(Routing, FrontMostFirstAndDecliningPassesBeneath) {
    auto back = square(100, 100);
    // The two squares overlap: the back one covers 50 to 150 on both axes, this one 70 to 170. The
    // point (120, 120) lies in both, so only the order of insertion decides who is asked first.
    auto front = square(120, 120);
    listen(*back, "back");
    auto id = listen(*front, "front");
    EXPECT_TRUE(stage.touch(P::Began, 0, {120, 120}, 0));
    EXPECT_EQ(heard, (std::vector<std::string>{"front:began"}));

    heard.clear();
    // The old listener has to go first. Left in place, it would be asked after the declining one
    // on the same square and would answer true, so the touch would never get through to the back
    // square.
    front->removeTouchListener(id);
    listen(*front, "front", false);
    EXPECT_TRUE(stage.touch(P::Began, 0, {120, 120}, 0));
    EXPECT_EQ(heard, (std::vector<std::string>{"front:began", "back:began"}));

    heard.clear();
    // Restacking alone must change who is asked. The back square answers true, so the front one,
    // which would decline, is not heard at all.
    back->toFront();
    EXPECT_TRUE(stage.touch(P::Began, 0, {120, 120}, 0));
    EXPECT_EQ(heard, (std::vector<std::string>{"back:began"}));
    EXPECT_FALSE(stage.touch(P::Began, 0, {500, 500}, 0));  // nothing there
}

TEST_F(Routing, ChildrenComeBeforeTheirGroup) {
    auto g = group();
    auto inner = square(100, 100, g.get());
    listen(*g, "group");
    // The inner square declines so that the touch can go on to its group. Had it answered true,
    // the group would not be heard and the order between them would not show.
    listen(*inner, "inner", false);
    stage.touch(P::Began, 0, {100, 100}, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"inner:began", "group:began"}));
}

TEST_F(Routing, WhatTakesATouch) {
    struct Case {
        const char* name;
        // Runs after both squares have their listeners, so that a row can take listeners away as
        // well as change properties. It gets the group too, because some rows switch off touches
        // from above the square.
        std::function<void(Group& parent, Node& top)> setup;
        bool topHears;
    };
    const std::vector<Case> cases{
        {"plain", [](Group&, Node&) {}, true},
        {"no listener never blocks", [](Group&, Node& n) { n.removeTouchListeners(); }, false},
        {"alpha 0", [](Group&, Node& n) { n.alpha = 0; }, false},
        {"alpha 0 but hit-testable", [](Group&, Node& n) { n.alpha = 0, n.isHitTestable = true; }, true},
        {"faint but not 0", [](Group&, Node& n) { n.alpha = 0.01; }, true},
        {"hidden", [](Group&, Node& n) { n.isVisible = false; }, false},
        {"hidden even if hit-testable", [](Group&, Node& n) { n.isVisible = false, n.isHitTestable = true; }, false},
        {"group hidden", [](Group& g, Node&) { g.isVisible = false; }, false},
        {"group takes no touches", [](Group& g, Node&) { g.takesTouches = false; }, false},
        {"object takes no touches", [](Group&, Node& n) { n.takesTouches = false; }, false},
        {"group faint", [](Group& g, Node&) { g.alpha = 0.5; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // Without this the squares of earlier rows would stay in the tree, and one of them could
        // answer a touch that the current row means to pass through.
        stage.root().clear();
        auto beneath = square(200, 200);
        listen(*beneath, "beneath");
        auto g = group();
        auto top = square(200, 200, g.get());
        listen(*top, "top");
        c.setup(*g, *top);
        // True in each row, whoever is heard: the square beneath has the same place and size and a
        // listener that answers, so a touch the top one does not take still finds a taker.
        EXPECT_TRUE(tap({200, 200}));
        // This stops the test rather than just marking it failed, because calling front() on an
        // empty vector is undefined.
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front(), c.topHears ? "top:began" : "beneath:began");
    }
}

TEST_F(Routing, ListenersOfOneObjectNewestFirst) {
    auto r = square(100, 100);
    listen(*r, "first");
    // The second and third listeners decline, so the touch runs through the whole list down to the
    // first, which answers. This makes the complete order visible in one touch.
    listen(*r, "second", false);
    auto third = listen(*r, "third", false);
    stage.touch(P::Began, 0, {100, 100}, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"third:began", "second:began", "first:began"}));
    heard.clear();
    r->removeTouchListener(third);
    stage.touch(P::Began, 0, {100, 100}, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"second:began", "first:began"}));
}

TEST_F(Routing, FocusKeepsTheRestOfATouchWithItsStart) {
    auto knob = square(100, 100);
    auto other = square(400, 400);
    listen(*other, "other");
    std::vector<TouchEvent> knobHeard;
    knob->addTouchListener([&](const TouchEvent& e) {
        knobHeard.push_back(e);
        // Focus is bound to one finger, here id 3, and is taken during the start of the touch, so
        // the very next event of that finger already goes to the knob.
        if (e.phase == P::Began) stage.setFocus(e.target, e.id);
        return true;
    });
    stage.touch(P::Began, 3, {90, 110}, 10);
    EXPECT_EQ(stage.focus(3), knob.get());
    EXPECT_EQ(stage.focus(0), nullptr);  // other fingers are free
    // The knob covers 50 to 150 and the other square 350 to 450. By position alone this move would
    // go to the other square, whose listener answers true, so an empty journal below proves that
    // focus overrode the hit test.
    stage.touch(P::Moved, 3, {400, 400}, 20);  // over `other`, far from the knob
    stage.touch(P::Ended, 3, {400, 401}, 30);
    ASSERT_EQ(knobHeard.size(), 3u);
    EXPECT_TRUE(heard.empty());
    for (const auto& e : knobHeard) {
        // The start stays at (90, 110) in all three events while the current point follows the
        // finger. A handler can therefore work out the distance dragged without remembering
        // anything itself.
        EXPECT_EQ(e.start, (Vec2{90, 110}));
        EXPECT_EQ(e.id, 3);
        EXPECT_EQ(e.target, knob.get());
    }
    EXPECT_EQ(knobHeard[1].at, (Vec2{400, 400}));
    EXPECT_EQ(knobHeard[2].time, 30);
    // The end was still delivered to the knob, as the third event, and focus is gone once that
    // call returns. Nobody had to release it.
    EXPECT_EQ(stage.focus(3), nullptr);
    // Once ended the touch is no longer the knob's.
    stage.touch(P::Moved, 3, {400, 400}, 40);
    EXPECT_EQ(heard, (std::vector<std::string>{"other:moved"}));
}

TEST_F(Routing, FocusIsDropped) {
    struct Case {
        const char* name;
        // The knob is passed as a reference to the test's own pointer, so that a row can reset it
        // and let go of the last share the test holds.
        std::function<void(Routing&, std::shared_ptr<RectShape>& knob)> between;
    };
    const std::vector<Case> cases{
        {"on cancelled", [](Routing& t, auto&) { t.stage.touch(P::Cancelled, 0, {100, 100}, 0); }},
        {"on release", [](Routing& t, auto&) { t.stage.setFocus(nullptr); }},
        {"when removed", [](Routing&, auto& knob) { knob->removeSelf(); }},
        {"when freed", [](Routing&, auto& knob) { knob->removeSelf(), knob.reset(); }},
        {"when hidden", [](Routing&, auto& knob) { knob->isVisible = false; }},
        {"when its group stops taking touches", [](Routing&, auto& knob) { knob->parent()->takesTouches = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage.root().clear();
        heard.clear();
        auto beneath = square(400, 400);
        listen(*beneath, "beneath");
        // The temporary pointer to the group is gone after this line, but the stage root owns the
        // group, so the knob's parent stays alive.
        auto knob = square(100, 100, group().get());
        knob->addTouchListener([this](const TouchEvent& e) {
            heard.push_back("knob");
            stage.setFocus(e.target, e.id);
            return true;
        });
        stage.touch(P::Began, 0, {100, 100}, 0);
        // The knob pointer may be null from here on, as in the row that frees it, so nothing below
        // goes through it.
        c.between(*this, knob);
        heard.clear();
        // The move comes before focus is asked for, so the test holds whether the stage lets go at
        // once or only when the next event finds that the knob can no longer take touches.
        stage.touch(P::Moved, 0, {400, 400}, 0);
        EXPECT_EQ(stage.focus(0), nullptr);
        EXPECT_EQ(heard, (std::vector<std::string>{"beneath:moved"}));
    }
}

TEST_F(Routing, DragWithoutFocusGoesToWhateverIsBeneath) {
    auto a = square(100, 100);
    auto b = square(400, 100);
    listen(*a, "a");
    listen(*b, "b");
    stage.touch(P::Began, 0, {100, 100}, 0);
    stage.touch(P::Moved, 0, {400, 100}, 0);
    stage.touch(P::Ended, 0, {400, 100}, 0);
    // The second square hears a move and an end for a touch it never saw begin, and the first
    // never hears the end. A listener that needs the whole touch has to take focus.
    EXPECT_EQ(heard, (std::vector<std::string>{"a:began", "b:moved", "b:ended"}));
}

TEST_F(Routing, ListenersMayChangeTheTreeWhileCalled) {
    using Heard = std::vector<std::string>;
    struct Case {
        const char* name;
        // What the front listener does the first time; every listener declines, so a touch
        // would go on through all three.
        std::function<void(Routing&, Node& front, Node& middle, ListenerId frontId)> act;
        Heard first;  // on the touch that acts
        Heard next;   // on the one after
    };
    const std::vector<Case> cases{
        {"removes its own listener", [](Routing&, Node& f, Node&, ListenerId id) { f.removeTouchListener(id); },
         {"front", "middle", "back"}, {"middle", "back"}},
        {"removes itself", [](Routing&, Node& f, Node&, ListenerId) { f.removeSelf(); },
         {"front", "middle", "back"}, {"middle", "back"}},
        {"removes the object beneath", [](Routing&, Node&, Node& m, ListenerId) { m.removeSelf(); },
         {"front", "back"}, {"front", "back"}},
        {"hides the object beneath", [](Routing&, Node&, Node& m, ListenerId) { m.isVisible = false; },
         {"front", "back"}, {"front", "back"}},
        {"removes the listener beneath", [](Routing&, Node&, Node& m, ListenerId) { m.removeTouchListeners(); },
         {"front", "back"}, {"front", "back"}},
        {"frees the whole scene", [](Routing& t, Node&, Node&, ListenerId) { t.stage.root().clear(); }, {"front"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This also drops the listeners of the previous row. They hold references to that row's
        // local variables, which are gone, so no touch may be sent before the root is cleared.
        stage.root().clear();
        // The tree is held by the stage alone: what a listener removes may be freed at once.
        Group& scene = *group();
        Heard order;
        auto record = [&order](const char* what) {
            return [&order, what](const TouchEvent&) {
                order.push_back(what);
                return false;
            };
        };
        square(100, 100, &scene)->addTouchListener(record("back"));
        // A plain pointer, so that the test does not keep the middle square alive. It may point to
        // freed memory once a row has removed the square.
        Node* middle = square(100, 100, &scene).get();
        middle->addTouchListener(record("middle"));
        bool acted = false;
        // Declared ahead of the listener, which captures it by reference. The value is filled in
        // when adding returns and is read only later, during a touch.
        ListenerId frontId = 0;
        frontId = square(100, 100, &scene)->addTouchListener([&, act = c.act](const TouchEvent& e) {
            order.push_back("front");
            // Acting once is needed as well as tidy: on the second touch the middle square may
            // already be freed, and acting again would go through a dead pointer. After acting,
            // the listener reads nothing it captured, since the action may have removed it.
            if (!acted) {
                acted = true;
                act(*this, *e.target, *middle, frontId);
            }
            return false;
        });
        stage.touch(P::Began, 0, {100, 100}, 0);
        // An object that removes itself does not stop the touch, which goes on to the middle and
        // back. Objects or listeners removed further down are skipped in the same touch, and with
        // the scene cleared nobody else is called.
        EXPECT_EQ(order, c.first);
        order.clear();
        stage.touch(P::Began, 0, {100, 100}, 0);
        EXPECT_EQ(order, c.next);
    }
}

TEST_F(Routing, KeysNewestFirstUntilOneAnswers) {
    std::vector<std::string> order;
    auto key = [&](const char* label, bool handled) {
        return [&order, label, handled](const KeyEvent& e) {
            order.push_back(std::string{label} + ":" + e.name);
            return handled;
        };
    };
    stage.addKeyListener(key("game", true));
    auto hud = stage.addKeyListener(key("hud", false), 5);
    auto scene1 = stage.addKeyListener(key("scene", true), 9);
    EXPECT_TRUE(stage.key({"escape", KeyEvent::Phase::Down}));
    EXPECT_EQ(order, (std::vector<std::string>{"scene:escape"}));

    order.clear();
    stage.removeListener(scene1);
    EXPECT_TRUE(stage.key({"back", KeyEvent::Phase::Up}));
    // The hud listener declines, so the key falls to the game listener, which answers. In the
    // first key press neither was asked, because the scene listener was newest and answered at
    // once.
    EXPECT_EQ(order, (std::vector<std::string>{"hud:back", "game:back"}));

    order.clear();
    stage.removeOwner(5);
    stage.removeOwner(kNoOwner);  // touches nothing: listeners of no owner stay
    stage.removeListener(hud);    // already gone: harmless
    stage.key({"enter", KeyEvent::Phase::Down});
    EXPECT_EQ(order, (std::vector<std::string>{"game:enter"}));
}

TEST_F(Routing, AKeyListenerMayRemoveTheNextOne) {
    std::vector<std::string> order;
    ListenerId older = stage.addKeyListener([&](const KeyEvent&) {
        order.push_back("older");
        return true;
    });
    stage.addKeyListener([&](const KeyEvent&) {
        order.push_back("newer");
        // The older listener is next in line at this moment. It would answer true, so the false
        // result below confirms, along with the journal, that it was not called.
        stage.removeListener(older);
        return false;
    });
    EXPECT_FALSE(stage.key({"back", KeyEvent::Phase::Down}));
    EXPECT_EQ(order, (std::vector<std::string>{"newer"}));
}

TEST_F(Routing, WheelNewestFirstUntilOneAnswers) {
    std::vector<double> heardBy;
    stage.addWheelListener([&](const WheelEvent& e) {
        heardBy.push_back(1);
        return e.dy > 0;
    });
    stage.addWheelListener([&](const WheelEvent& e) {
        heardBy.push_back(2);
        return e.dy < 0;
    }, 3);
    // The second number is dy, here -1. The newer listener answers for negative values, so the
    // older one is not asked; with dy at 1 the newer declines and the older answers, giving 2 then
    // 1.
    EXPECT_TRUE(stage.wheel({0, -1, {10, 10}}));
    EXPECT_EQ(heardBy, (std::vector<double>{2}));
    heardBy.clear();
    EXPECT_TRUE(stage.wheel({0, 1, {10, 10}}));
    EXPECT_EQ(heardBy, (std::vector<double>{2, 1}));
    heardBy.clear();
    stage.removeOwner(3);
    EXPECT_FALSE(stage.wheel({0, -1, {10, 10}}));
    EXPECT_EQ(heardBy, (std::vector<double>{1}));
}

TEST_F(Routing, AppEventsReachEveryListenerOfTheirName) {
    std::vector<std::string> order;
    auto on = [&](const char* label) {
        return [&order, label](const AppEvent& e) { order.push_back(std::string{label} + ":" + e.detail); };
    };
    stage.addEventListener("resize", on("hud"));
    stage.addEventListener("suspend", on("mixer"));
    auto scene1 = stage.addEventListener("resize", on("scene"), 11);
    stage.addEventListener("resize", on("menu"), 12);
    stage.dispatch({"resize", "wide"});
    // Application events run oldest first, the reverse of keys and wheel turns. Their listeners
    // return nothing, so none can keep the event from the ones after it.
    EXPECT_EQ(order, (std::vector<std::string>{"hud:wide", "scene:wide", "menu:wide"}));

    order.clear();
    stage.removeOwner(12);
    stage.removeListener(scene1);
    stage.dispatch({"resize", "narrow"});
    // No listener has this name, so the dispatch adds nothing to the journal, and the single line
    // expected below comes from the one before it.
    stage.dispatch({"resume", ""});
    EXPECT_EQ(order, (std::vector<std::string>{"hud:narrow"}));

    // One that removes a later one: the later one is not called.
    order.clear();
    // Captured by reference by the first listener and set only after that listener is added. It
    // holds the right id by the time the event is dispatched.
    ListenerId later = 0;
    stage.addEventListener("exit", [&](const AppEvent&) {
        order.push_back("first");
        stage.removeListener(later);
    });
    later = stage.addEventListener("exit", on("later"));
    stage.dispatch({"exit", ""});
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
}

}  // namespace
}  // namespace velmorra::engine
