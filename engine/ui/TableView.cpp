/*
 * Fills a scrolling container with cells made on demand. reloadData() turns the data source's
 * sizes into running offsets, sizes the container by them and goes to the start; later moves land
 * in onContainerMoved(), where cells that left the view are recycled and missing ones asked for.
 * Cells go round between the used list and the free queue, from which the data source takes them
 * back. A press on a cell is remembered until it ends, the finger strays or the cell is recycled.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cstddef>

#include "engine/events/Touch.h"

namespace engine::ui {
namespace {
// A press on a cell stops being a tap once the finger moved this far.
constexpr float kTapSlop = 12;
}  // namespace

TableViewCell* TableViewCell::create() { return createAutoreleased<TableViewCell>(); }

TableView* TableView::create(TableViewDataSource* dataSource, Size size) {
    TableView* table = createAutoreleased<TableView>();
    if (!table) return nullptr;
    table->setDataSource(dataSource);
    // The source has to be set first, because this call loads the cells; it is asked for them
    // before create() has returned the table.
    table->setContentSize(size);
    return table;
}

bool TableView::init() {
    ScrollView::init();
    setDirection(Direction::VERTICAL);
    setBounceEnabled(true);
    return true;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (_fillOrder == order) return;
    _fillOrder = order;
    if (_dataSource) reloadData();
}

void TableView::setContentSize(Size size) {
    ScrollView::setContentSize(size);
    if (_dataSource && !_placing) reloadData();
}

void TableView::measure() {
    ssize_t count = _dataSource ? std::max<ssize_t>(0, _dataSource->numberOfCellsInTableView(this)) : 0;
    // Running sums with one entry more than there are cells: heights 40, 60 and 50 give 0, 40,
    // 100, 150, the last being the total.
    _offsets.assign(size_t(count) + 1, 0);
    for (ssize_t i = 0; i < count; ++i) {
        Size s = _dataSource->tableCellSizeForIndex(this, i);
        _offsets[size_t(i) + 1] = _offsets[size_t(i)] + (isVertical() ? s.height : s.width);
    }
    Size view = getContentSize();
    float total = _offsets.back();
    // Resizing may move the container; until it is done no cells are placed and the delegate hears
    // of no scroll.
    _placing = true;
    setInnerContainerSize(isVertical() ? Size{view.width, total} : Size{total, view.height});
    _placing = false;
}

Rect TableView::rectForCellAtIndex(ssize_t idx) const {
    if (idx < 0 || size_t(idx) + 1 >= _offsets.size()) return {};
    float start = _offsets[size_t(idx)], length = _offsets[size_t(idx) + 1] - start;
    Size inner = getInnerContainerSize();
    if (!isVertical()) return {start, 0, length, inner.height};
    // Spare height goes below a bottom-up table: 150 of cells in a container of 300 put cell 0 at
    // y 150. Top-down, a cell 0 of height 40 lies at y 260.
    float base = std::max(0.0f, inner.height - _offsets.back());
    float y = _fillOrder == VerticalFillOrder::BOTTOM_UP ? base + start : inner.height - start - length;
    return {0, y, inner.width, length};
}

ssize_t TableView::indexAtPoint(Vec2 p) const {
    if (_offsets.size() < 2) return -1;
    Size inner = getInnerContainerSize();
    float along = p.x;
    if (isVertical()) {
        float base = std::max(0.0f, inner.height - _offsets.back());
        along = _fillOrder == VerticalFillOrder::BOTTOM_UP ? p.y - base : inner.height - p.y;
    }
    if (along < 0 || along >= _offsets.back()) return -1;
    // The first offset beyond the point is the cell's end. With 0, 40, 100, 150, a point at 40
    // finds 100 and gives cell 1: a slot owns its start but not its end.
    auto it = std::upper_bound(_offsets.begin(), _offsets.end(), along);
    return ssize_t(it - _offsets.begin()) - 1;
}

void TableView::reloadData() {
    dropTouchedCell();
    while (!_cellsUsed.empty()) recycle(_cellsUsed.size() - 1);
    measure();
    stopAutoScroll();
    if (isVertical()) jumpToTop();
    else jumpToLeft();
    // The jump is silent when the container is already there, so the cells are asked for here as
    // well.
    showCellsInSight();
}

TableViewCell* TableView::dequeueCell() {
    if (_cellsFree.empty()) return nullptr;
    RefPtr<TableViewCell> cell = _cellsFree.front();
    _cellsFree.pop_front();
    // Handed out with no owner but the caller's frame, as a fresh cell would be.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    for (const auto& cell : _cellsUsed)
        if (cell->getIdx() == idx) return cell.get();
    return nullptr;
}

void TableView::updateCellAtIndex(ssize_t idx) {
    for (size_t i = 0; i < _cellsUsed.size(); ++i)
        if (_cellsUsed[i]->getIdx() == idx) {
            // Recycled before asking, so the source may get this very cell back from
            // dequeueCell(). Offsets are not measured again: a changed size needs reloadData().
            recycle(i);
            break;
        }
    showCellsInSight();
}

void TableView::recycle(size_t usedIndex) {
    // Erasing drops the list's reference. The delegate hears while the cell still has its index,
    // and the cell joins the free queue last, once detached and reset.
    RefPtr<TableViewCell> cell = _cellsUsed[usedIndex];
    _cellsUsed.erase(_cellsUsed.begin() + std::ptrdiff_t(usedIndex));
    if (_delegate) _delegate->tableCellWillRecycle(this, cell.get());
    if (cell == _touchedCell.get()) dropTouchedCell();
    cell->removeFromParent(true);
    cell->reset();
    _cellsFree.push_back(cell);
}

void TableView::placeCell(TableViewCell* cell, ssize_t idx) {
    cell->setIdx(idx);
    cell->setAnchorPoint({0, 0});
    cell->setPosition(rectForCellAtIndex(idx).origin);
    if (cell->getParent() != getInnerContainer()) {
        cell->removeFromParent(false);
        getInnerContainer()->addChild(cell);
    }
    _cellsUsed.emplace_back(cell);
}

void TableView::showCellsInSight() {
    if (!_dataSource || _offsets.size() < 2) return;
    Size view = getContentSize(), inner = getInnerContainerSize();
    Vec2 at = getInnerContainerPosition();
    // The stretch of the table in sight, measured along it from cell 0.
    float lo, hi;
    // For a view of 100 on a container of 150 at y -5, container heights 5 to 105 are in sight.
    // Top-down that is 45 to 145 along the table, so cells of 40, 60 and 50 show 1 and 2.
    if (isVertical()) {
        float bottom = -at.y, top = -at.y + view.height;
        float base = std::max(0.0f, inner.height - _offsets.back());
        if (_fillOrder == VerticalFillOrder::BOTTOM_UP) lo = bottom - base, hi = top - base;
        else lo = inner.height - top, hi = inner.height - bottom;
    } else {
        lo = -at.x, hi = -at.x + view.width;
    }
    auto visible = [&](ssize_t i) { return _offsets[size_t(i) + 1] > lo && _offsets[size_t(i)] < hi; };
    // Backwards, as recycle() erases from the list, and before the asking, so cells that just left
    // can serve the new slots.
    for (size_t i = _cellsUsed.size(); i-- > 0;)
        if (!visible(_cellsUsed[i]->getIdx())) recycle(i);
    ssize_t count = ssize_t(_offsets.size()) - 1;
    ssize_t first = std::max<ssize_t>(0, ssize_t(std::upper_bound(_offsets.begin() + 1, _offsets.end(), lo) -
                                                 (_offsets.begin() + 1)));
    for (ssize_t i = first; i < count && _offsets[size_t(i)] < hi; ++i) {
        if (cellAtIndex(i) || !visible(i)) continue;
        TableViewCell* cell = _dataSource->tableCellAtIndex(this, i);
        if (cell) placeCell(cell, i);
    }
}

void TableView::onContainerMoved() {
    if (_placing) return;
    showCellsInSight();
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

// ---- touches on cells ----

void TableView::dropTouchedCell() {
    if (!_touchedCell) return;
    RefPtr<TableViewCell> cell = std::move(_touchedCell);
    _touchedCell.reset();
    if (_delegate) _delegate->tableCellUnhighlight(this, cell.get());
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    dropTouchedCell();
    ssize_t idx = indexAtPoint(getInnerContainer()->convertToNodeSpace(touch->getLocation()));
    if (TableViewCell* cell = idx >= 0 ? cellAtIndex(idx) : nullptr) {
        _touchedCell = cell;
        if (_delegate) _delegate->tableCellHighlight(this, cell);
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    if (_touchedCell && touch->getLocation().distance(touch->getStartLocation()) > kTapSlop) dropTouchedCell();
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    // Held across the base call, whose events may reload the table: a tap counts only if the same
    // cell is still the touched one.
    RefPtr<TableViewCell> cell = _touchedCell;
    ScrollView::onTouchEnded(touch, event);
    if (!cell || cell != _touchedCell.get()) return;
    dropTouchedCell();
    if (_delegate) _delegate->tableCellTouched(this, cell.get());
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    ScrollView::onTouchCancelled(touch, event);
    dropTouchedCell();
}

}  // namespace engine::ui
