#pragma once

#include <QString>

// Read access to a grid's cells as the grids number them (row 0 the header row, column 0 the header column;
// MaxRows/MaxCols count the data rows and columns). Code without widgets, such as report staging, reads
// grids through it.
class GridCells {
public:
    virtual ~GridCells() = default;
    virtual int MaxRows() const = 0;
    virtual int MaxCols() const = 0;
    virtual QString Text(int col, int row) const = 0;
};
