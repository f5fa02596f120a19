#pragma once

// What a user sees of a grid: the cell shown at a point of it, whether a frozen cell or one scrolled into
// view, found as the pointer would find it (the topmost widget there).

#include "platform/grid/spread.h"

#include <QAbstractItemView>
#include <QPoint>
#include <QWidget>
#include <utility>

namespace sight {

// The (column, row) of the cell shown at the point (in the grid's viewport), or (-1, -1) where none is.
inline std::pair<int, int> cellAt(Spread* grid, const QPoint& point) {
    const QPoint inGrid = grid->viewport()->mapTo(grid, point);
    for (QWidget* w = grid->childAt(inGrid); w && w != grid->parentWidget(); w = w->parentWidget()) {
        auto* view = qobject_cast<QAbstractItemView*>(w);
        if (!view)
            continue;
        const QModelIndex index = view->indexAt(view->viewport()->mapFrom(grid, inGrid));
        return index.isValid() ? std::make_pair(index.column(), index.row()) : std::make_pair(-1, -1);
    }
    return {-1, -1};
}

// The widget the pointer meets at the point (in the grid's viewport), and the point in that widget.
inline std::pair<QWidget*, QPoint> under(Spread* grid, const QPoint& point) {
    const QPoint inGrid = grid->viewport()->mapTo(grid, point);
    QWidget* target = grid->childAt(inGrid);
    return {target, target->mapFrom(grid, inGrid)};
}

} // namespace sight
