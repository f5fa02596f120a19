#pragma once

#include "platform/grid/gridcells.h"

#include <QString>
#include <QTableWidget>

// The spreadsheet grid of every window. Rows and columns are numbered as the windows number them: row 0 is
// the column-header row and column 0 the row-header column, both ordinary cells that code writes and reads.
// MaxRows and MaxCols count the data rows and columns only.
class Spread : public QTableWidget, public GridCells {
    Q_OBJECT
public:
    explicit Spread(QWidget* parent = nullptr);

    int MaxRows() const override;
    void SetMaxRows(int rows);
    int MaxCols() const override;
    void SetMaxCols(int cols);

    // Cell text by (column, row); a cell outside the grid reads as empty text and ignores writes.
    QString Text(int col, int row) const override;
    void SetText(int col, int row, const QString& text);
};
