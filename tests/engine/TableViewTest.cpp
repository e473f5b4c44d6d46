#include "engine/ui/TableView.h"

#include <string>
#include <vector>

#include "engine/nodes/Scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Touches.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A table of rows 100 points high in a 300 x 450 view at (100, 100); it counts the
// cells it had to make and logs what its delegate hears.
class TableViewTest : public testing_support::EngineTest, public TableViewDataSource, public TableViewDelegate {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        table = TableView::create(this, {300, 450});
        table->setDelegate(this);
        table->setPosition(100, 100);
        table->setInertiaScrollEnabled(false);
        table->setBounceEnabled(false);
        scene()->addChild(table);
        step();
    }

    Size cellSizeForTable(TableView*) override { return {300, 100}; }
    ssize_t numberOfCellsInTableView(TableView*) override { return rows; }
    TableViewCell* tableCellAtIndex(TableView* t, ssize_t idx) override {
        TableViewCell* cell = t->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++made;
        }
        cell->setName("row" + std::to_string(idx));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { log.push_back("touched " + cell->getName()); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { log.push_back("highlight " + cell->getName()); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override {
        log.push_back("unhighlight " + cell->getName());
    }

    // The y on screen of a cell's middle.
    float screenMiddle(ssize_t idx) const {
        Rect slot = table->rectForCellAtIndex(idx);
        return table->getInnerContainer()->convertToWorldSpace({0, slot.midY()}).y;
    }

    TableView* table = nullptr;
    ssize_t rows = 20;
    int made = 0;
    std::vector<std::string> log;
};

TEST_F(TableViewTest, FillsFromTheBottomAndShowsTheTopFirst) {
    // Cell 0 is lowest; the top of the table, the last cells, is in sight.
    EXPECT_LT(table->rectForCellAtIndex(0).minY(), table->rectForCellAtIndex(1).minY());
    EXPECT_NE(table->cellAtIndex(19), nullptr);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_NEAR(screenMiddle(19), 100 + 450 - 50, 0.01);

    table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    EXPECT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_NEAR(screenMiddle(0), 100 + 450 - 50, 0.01);
}

TEST_F(TableViewTest, ContentShorterThanTheViewSitsAtItsTop) {
    rows = 2;
    table->reloadData();
    // Cell 1 on top, cell 0 below it: the first of two records at the top is cell 1.
    EXPECT_NEAR(screenMiddle(1), 100 + 450 - 50, 0.01);
    EXPECT_NEAR(screenMiddle(0), 100 + 450 - 150, 0.01);
}

TEST_F(TableViewTest, OnlyCellsInSightExistAndScrolledOutOnesAreReused) {
    EXPECT_EQ(table->getCellsInSightCount(), 5u);  // 450 points show parts of five rows
    for (int i = 0; i < 8; ++i) testing_support::drag({250, 150}, {250, 450}, 6);
    EXPECT_FLOAT_EQ(table->getInnerContainerPosition().y, 0);  // at the bottom now
    EXPECT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_LE(made, 6);
    EXPECT_LE(table->getCellsInSightCount(), 6u);
}

TEST_F(TableViewTest, ReloadAsksTheDataSourceAgain) {
    rows = 3;
    table->reloadData();
    EXPECT_EQ(table->getCellsInSightCount(), 3u);
    EXPECT_EQ(table->cellAtIndex(2)->getName(), "row2");
    rows = 0;
    table->reloadData();
    EXPECT_EQ(table->getCellsInSightCount(), 0u);
}

TEST_F(TableViewTest, ATapHighlightsAndTouchesItsCellAndADragDoesNot) {
    float y = screenMiddle(18);
    testing_support::touchDown({250, y});
    EXPECT_EQ(log, (std::vector<std::string>{"highlight row18"}));
    testing_support::touchUp({250, y});
    EXPECT_EQ(log, (std::vector<std::string>{"highlight row18", "unhighlight row18", "touched row18"}));

    log.clear();
    testing_support::drag({250, y}, {250, y - 100}, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"highlight row18", "unhighlight row18"}));
}

}  // namespace
