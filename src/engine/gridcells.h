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

// Any grid with MaxRows, MaxCols and Text seen as GridCells, so that the staging routines read a window's grid
// without the engine knowing the widget.
template <class Grid> class GridCellsOf : public GridCells {
public:
    explicit GridCellsOf(const Grid& grid) : grid_(grid) {}
    int MaxRows() const override { return grid_.MaxRows(); }
    int MaxCols() const override { return grid_.MaxCols(); }
    QString Text(int col, int row) const override { return grid_.Text(col, row); }

private:
    const Grid& grid_;
};
