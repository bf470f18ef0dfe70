// Scroll and table views cut their content to the viewport: what is scrolled out of it, even in
// part, takes no touches there and lets them through to what lies beneath.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls_fixture.hpp"

namespace velmorra::test {
namespace {

void expectBox(const std::optional<Box>& got, Box want) {
    ASSERT_TRUE(got);
    EXPECT_EQ(got->left, want.left);
    EXPECT_EQ(got->top, want.top);
    EXPECT_EQ(got->width, want.width);
    EXPECT_EQ(got->height, want.height);
}

class ClippedViewTest : public ControlsTest {
protected:
    ClippedViewTest() {
        // Under everything: hears what the views let through.
        beneath = listener(root(), {0, 0, 1024, 768}, underneath, true);
    }
    std::shared_ptr<RectShape> beneath;
    std::vector<TouchPhase> underneath;
};

TEST_F(ClippedViewTest, AScrollViewsGroupIsClippedToItsViewport) {
    auto view = ScrollView::create(engine(), {.left = 100, .top = 100, .width = 300, .height = 200});
    root().insert(view->view());
    expectBox(view->group().clip, {0, 0, 300, 200});
    view->setViewSize({250, 120});
    expectBox(view->group().clip, {0, 0, 250, 120});

    // Content wider and taller than the view, with its own listener.
    std::vector<TouchPhase> heard;
    listener(view->content(), {0, 0, 600, 600}, heard, true);
    struct Case {
        const char* where;
        Vec2 at;
        bool content;
    };
    for (const auto& c : {Case{"inside", {200, 150}, true}, Case{"right of the viewport", {380, 150}, false},
                          Case{"below the viewport", {200, 240}, false}}) {
        heard.clear();
        underneath.clear();
        tap(c.at);
        EXPECT_EQ(!heard.empty(), c.content) << c.where;
        EXPECT_EQ(underneath.empty(), c.content) << c.where;
    }
}

TEST_F(ClippedViewTest, ARowScrolledPartlyOutOfViewIsCut) {
    // From (0, 100) to (400, 300), rows of 40, each with a button-like listener over its whole box.
    TableViewOptions o;
    o.view = {.left = 0, .top = 100, .width = 400, .height = 200, .momentum = false};
    auto table = TableView::create(engine(), o);
    root().insert(table->view());
    std::vector<std::size_t> rowTouches;
    std::vector<std::size_t> buttonTouches;
    std::vector<std::shared_ptr<RectShape>> buttons;
    table->onRowRender = [&](const TableRow& row) {
        auto b = engine().display.rect(row.view, 0, 0, row.width, row.height);
        b->anchorX = 0;
        b->anchorY = 0;
        std::size_t index = row.index;
        b->addTouchListener([&buttonTouches, index](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began) buttonTouches.push_back(index);
            return true;
        });
        buttons.push_back(b);
    };
    table->onRowTouch = [&](const RowTouch& t) {
        if (t.phase == TouchPhase::Began) rowTouches.push_back(t.index);
    };
    table->insertRows(20, {.height = 40});
    expectBox(table->group().clip, {0, 0, 400, 200});

    // Scrolled by 20: row 0 shows only its lower half (the stage's 100..120) and row 5 only its
    // upper half (280..300); both are drawn and shown, and the clip cuts them.
    table->setScrollPosition({0, 20});
    ASSERT_NE(table->rowView(0), nullptr);
    ASSERT_NE(table->rowView(5), nullptr);
    EXPECT_TRUE(table->rowView(0)->isVisible);
    EXPECT_TRUE(table->rowView(5)->isVisible);

    struct Case {
        const char* where;
        Vec2 at;
        std::optional<std::size_t> row;
    };
    for (const auto& c : {Case{"row 0, the half in view", {200, 110}, 0}, Case{"row 0, the half above", {200, 90}, {}},
                          Case{"row 5, the half in view", {200, 290}, 5},
                          Case{"row 5, the half below", {200, 310}, {}}}) {
        buttonTouches.clear();
        underneath.clear();
        tap(c.at);
        if (c.row) {
            EXPECT_EQ(buttonTouches, std::vector<std::size_t>{*c.row}) << c.where;
            EXPECT_TRUE(underneath.empty()) << c.where;
        } else {
            EXPECT_TRUE(buttonTouches.empty()) << c.where;
            EXPECT_FALSE(underneath.empty()) << c.where << ": the touch goes on to what lies beneath";
        }
    }
    // The buttons took every touch in view: the list itself never saw a row touched.
    EXPECT_TRUE(rowTouches.empty());
}

}  // namespace
}  // namespace velmorra::test
