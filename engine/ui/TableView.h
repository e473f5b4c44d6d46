#pragma once

#include <sys/types.h>

#include <deque>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

class TableView;

// One row (or column) of a table view. Cells scrolled out of sight are kept for
// reuse: the data source takes them back with dequeueCell().
class TableViewCell : public Node {
public:
    static TableViewCell* create();
    ssize_t getIdx() const { return _idx; }
    void setIdx(ssize_t idx) { _idx = idx; }
    // Forgets its index (it is waiting for reuse).
    void reset() { _idx = -1; }

private:
    ssize_t _idx = -1;
};

// What a table view shows: how many cells, how big, and each cell.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // Every cell's size unless tableCellSizeForIndex says otherwise.
    virtual Size cellSizeForTable(TableView* table) { return {}; }
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) { return cellSizeForTable(table); }
    // A cell for idx: one from table->dequeueCell() when there is one, else a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

// What a table view tells: taps and presses on cells, and scrolling.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    // A touch began and ended on the cell without scrolling the table.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
    // The cell goes out of sight and waits for reuse.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
    virtual void scrollViewDidScroll(TableView* table) {}
};

// A scrolling list of cells made on demand: only the cells in sight exist, and the
// ones that scroll out are reused. Vertical tables fill from the bottom by default
// (cell 0 lowest), as the engine has always done; TOP_DOWN puts cell 0 at the top.
// After reloadData() the table shows its top (or its left end). Content shorter than
// the view sits at the top of it.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    // The data source is not owned (it is usually the layer that holds the table).
    static TableView* create(TableViewDataSource* dataSource, Size size);
    bool init() override;

    void setDataSource(TableViewDataSource* source) { _dataSource = source; }
    TableViewDataSource* getDataSource() const { return _dataSource; }
    void setDelegate(TableViewDelegate* delegate) { _delegate = delegate; }
    TableViewDelegate* getDelegate() const { return _delegate; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }

    // Asks the data source again for everything and shows the top.
    void reloadData();
    // A cell waiting for reuse, or nullptr.
    TableViewCell* dequeueCell();
    // The cell in sight at idx, or nullptr.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    // Asks the data source for the cell at idx again, when it is in sight.
    void updateCellAtIndex(ssize_t idx);
    // The slot of cell idx in the inner container.
    Rect rectForCellAtIndex(ssize_t idx) const;
    size_t getCellsInSightCount() const { return _cellsUsed.size(); }

    void setContentSize(Size size) override;

protected:
    void onContainerMoved() override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    bool isVertical() const { return getDirection() != Direction::HORIZONTAL; }
    void measure();
    void showCellsInSight();
    void recycle(size_t usedIndex);
    void placeCell(TableViewCell* cell, ssize_t idx);
    // The index of the cell whose slot holds a container-space point, or -1.
    ssize_t indexAtPoint(Vec2 containerPoint) const;
    void dropTouchedCell();

    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _delegate = nullptr;
    VerticalFillOrder _fillOrder = VerticalFillOrder::BOTTOM_UP;
    std::vector<float> _offsets;  // along the table: cell i spans offsets[i]..offsets[i+1]
    std::vector<RefPtr<TableViewCell>> _cellsUsed;
    std::deque<RefPtr<TableViewCell>> _cellsFree;
    RefPtr<TableViewCell> _touchedCell;
    bool _placing = false;
};

}  // namespace engine::ui
