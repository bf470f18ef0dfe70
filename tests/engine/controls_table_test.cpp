// The table view: rows drawn as they come into view, row touches, and rows changing under it.

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "controls_fixture.hpp"

namespace velmorra::test {
namespace {

std::vector<std::size_t> range(std::size_t from, std::size_t to) {
    std::vector<std::size_t> out(to - from);
    std::iota(out.begin(), out.end(), from);
    return out;
}

class TableViewTest : public ControlsTest {
protected:
    // A list from (0, 100) to (400, 300): five rows of 40 show at a time.
    std::shared_ptr<TableView> makeTable(std::size_t rows = 100, TableViewOptions o = {}) {
        o.view.left = 0;
        o.view.top = 100;
        o.view.width = 400;
        o.view.height = 200;
        o.view.momentum = false;
        auto table = TableView::create(engine(), o);
        root().insert(table->view());
        table->onRowRender = [this](const TableRow& row) {
            ++renders[row.index];
            EXPECT_EQ(row.width, 400);
            engine().display.text(row.view, "row " + std::to_string(row.index), 10, row.height / 2, {});
        };
        table->onRowTouch = [this](const RowTouch& touch) { touches.push_back({touch.index, touch.phase}); };
        table->insertRows(rows, {.height = 40});
        return table;
    }
    // The rows drawn and shown now.
    static std::vector<std::size_t> shown(const TableView& table) {
        std::vector<std::size_t> out;
        for (auto i : table.renderedRows())
            if (table.rowView(i)->isVisible) out.push_back(i);
        return out;
    }
    static Color rowColor(const TableView& table, std::size_t i) {
        return static_cast<const RectShape&>(*table.rowView(i)->children().front()).fill.color;
    }

    std::map<std::size_t, int> renders;
    std::vector<std::pair<std::size_t, TouchPhase>> touches;
};

TEST_F(TableViewTest, OnlyRowsInViewAreDrawnAndScrollingDrawsMore) {
    auto table = makeTable();
    EXPECT_EQ(table->renderedRows(), range(0, 5));
    EXPECT_EQ(renders.size(), 5u);
    EXPECT_EQ(table->contentSize().height, 4000);
    EXPECT_EQ(table->rowView(3)->y, 120);

    table->setScrollPosition({0, 300});  // rows 7 (partly) to 12 (partly)
    EXPECT_EQ(shown(*table), range(7, 13));
    // Rows within a viewport's height of the view are kept, hidden; rows 0 and 1 are gone.
    EXPECT_EQ(table->renderedRows().front(), 2u);
    EXPECT_EQ(table->rowView(0), nullptr);
    EXPECT_FALSE(table->rowView(4)->isVisible);

    table->setScrollPosition({0, 0});
    EXPECT_EQ(shown(*table), range(0, 5));
    EXPECT_EQ(renders[0], 2);  // drawn afresh when it came back
    EXPECT_EQ(renders[4], 1);  // never dropped
}

TEST_F(TableViewTest, DraggingAndTheWheelDrawRowsAsTheyComeIntoView) {
    auto table = makeTable();
    drag({200, 280}, {200, 120});
    EXPECT_EQ(table->scrollPosition().y, 160);
    EXPECT_EQ(shown(*table), range(4, 9));
    EXPECT_TRUE(wheel(-1, {200, 200}));
    EXPECT_EQ(table->scrollPosition().y, 200);
    EXPECT_EQ(shown(*table), range(5, 10));
    EXPECT_EQ(renders.size(), 10u);
}

TEST_F(TableViewTest, ATapOnARowReachesItAndDoesNotScroll) {
    auto table = makeTable();
    down({200, 190});  // row 2 spans 180 to 220 on the stage
    EXPECT_EQ(table->pressedRow(), 2u);
    EXPECT_EQ(rowColor(*table, 2), Color::grey(0.85));
    move({204, 195});
    up({204, 195});
    EXPECT_EQ(touches,
              (std::vector<std::pair<std::size_t, TouchPhase>>{{2, TouchPhase::Began}, {2, TouchPhase::Ended}}));
    EXPECT_EQ(table->scrollPosition().y, 0);
    EXPECT_EQ(rowColor(*table, 2), (Color{1, 1, 1}));
    EXPECT_FALSE(table->pressedRow());
}

TEST_F(TableViewTest, ADragFromARowCancelsTheRowAndScrolls) {
    auto table = makeTable();
    drag({200, 190}, {200, 130});
    EXPECT_EQ(table->scrollPosition().y, 60);
    EXPECT_EQ(touches,
              (std::vector<std::pair<std::size_t, TouchPhase>>{{2, TouchPhase::Began}, {2, TouchPhase::Cancelled}}));
}

TEST_F(TableViewTest, AFingerThatLeavesTheRowDoesNotSelectIt) {
    TableViewOptions o;
    o.view.dragThreshold = 100;
    auto table = makeTable(100, o);
    down({200, 190});
    move({200, 230});  // row 3 now, not yet a drag
    up({200, 230});
    EXPECT_EQ(touches.back(), (std::pair<std::size_t, TouchPhase>{2, TouchPhase::Cancelled}));
    EXPECT_EQ(table->scrollPosition().y, 0);
}

TEST_F(TableViewTest, ARowThatTakesTheTouchItselfStopsTheScroll) {
    auto table = makeTable(0);
    std::map<std::size_t, std::weak_ptr<Switch>> switches;
    table->onRowRender = [&](const TableRow& row) {
        auto sw = Switch::create(engine(), {.x = 50, .y = row.height / 2, .height = 30});
        row.view.insert(sw->view());
        switches[row.index] = sw;
        row.hold(sw);
    };
    table->insertRows(20, {.height = 40});
    ASSERT_FALSE(switches[1].expired());

    // A drag that starts on the switch in row 1 (x 18 to 82, y 145 to 175) moves nothing.
    drag({50, 160}, {50, 110});
    EXPECT_EQ(table->scrollPosition().y, 0);
    EXPECT_TRUE(touches.empty());
    tap({50, 160});
    EXPECT_TRUE(switches[1].lock()->isOn());
    EXPECT_TRUE(touches.empty());
    // Beside the switch, the row scrolls as any other.
    drag({300, 160}, {300, 110});
    EXPECT_EQ(table->scrollPosition().y, 50);

    // A dropped row lets go of its switch.
    table->setScrollPosition({0, 600});
    EXPECT_EQ(table->rowView(1), nullptr);
    EXPECT_TRUE(switches[1].expired());
}

TEST_F(TableViewTest, DeletingRowsShrinksTheContentAndClampsThePosition) {
    auto table = makeTable(20);
    table->setScrollPosition({0, 600});  // the last five rows
    EXPECT_EQ(shown(*table), range(15, 20));
    std::vector<std::size_t> doomed = range(5, 20);
    table->deleteRows(doomed);
    EXPECT_EQ(table->rowCount(), 5u);
    EXPECT_EQ(table->contentSize().height, 200);
    EXPECT_EQ(table->scrollPosition().y, 0);
    EXPECT_EQ(shown(*table), range(0, 5));

    table->deleteRows({0, 0, 99});  // repeats and strangers are ignored
    EXPECT_EQ(table->rowCount(), 4u);
    EXPECT_EQ(table->rowView(0)->y, 0);
    EXPECT_EQ(table->renderedRows(), range(0, 4));
}

TEST_F(TableViewTest, InsertedRowsPushTheOthersDown) {
    auto table = makeTable(10);
    auto second = table->rowView(1);
    table->insertRow(0, {.height = 60});
    EXPECT_EQ(table->rowView(2), second);  // the same drawing, one place on
    EXPECT_EQ(second->y, 100);
    EXPECT_EQ(table->rowTop(1), 60);
    EXPECT_EQ(table->contentSize().height, 460);
    EXPECT_EQ(table->rowAt(59), 0u);
    EXPECT_EQ(table->rowAt(60), 1u);
    EXPECT_FALSE(table->rowAt(460));
    EXPECT_EQ(renders[0], 2);  // the new first row was drawn under the old row 0's count
}

TEST_F(TableViewTest, ReloadDrawsTheVisibleRowsAfresh) {
    auto table = makeTable();
    table->reloadData();
    EXPECT_EQ(table->renderedRows(), range(0, 5));
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(renders[i], 2) << i;
    table->deleteAllRows();
    EXPECT_TRUE(table->renderedRows().empty());
    EXPECT_EQ(table->contentSize().height, 0);
    tap({200, 150});
    EXPECT_TRUE(touches.empty());
}

TEST_F(TableViewTest, RowTouchMayChangeTheTable) {
    auto table = makeTable(10);
    table->onRowTouch = [&](const RowTouch& touch) {
        if (touch.phase == TouchPhase::Ended) table->deleteRow(touch.index);
    };
    tap({200, 130});
    EXPECT_EQ(table->rowCount(), 9u);
    EXPECT_EQ(renders[4], 2);  // the row that moved into view was drawn in the last place
    EXPECT_EQ(table->renderedRows(), range(0, 5));
}

TEST_F(TableViewTest, ScrollToIndexAndTouchesOnATouchCatchingAGlide) {
    auto table = makeTable();
    table->scrollToIndex(50, 400);
    t.runFor(100);
    down({200, 150});  // catches the glide: no row is pressed
    EXPECT_FALSE(table->pressedRow());
    up({200, 150});
    EXPECT_TRUE(touches.empty());
    table->scrollToIndex(99);
    EXPECT_EQ(table->scrollPosition().y, 3800);  // as far as it goes
    EXPECT_EQ(shown(*table), range(95, 100));
}

}  // namespace
}  // namespace velmorra::test
