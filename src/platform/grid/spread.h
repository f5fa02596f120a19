#pragma once

#include <QString>
#include <QTableView>
#include <vector>

// The spreadsheet grid of every window. Rows and columns are numbered as the windows number them: row 0 is
// the column-header row and column 0 the row-header column, both ordinary cells that code writes and reads.
// MaxRows and MaxCols count the data rows and columns only.
//
// Cell properties are written the way the windows write them: select a column and a row (Col, Row; -1 stands
// for all columns or all rows, header cells included), or switch block mode on to address the block between
// (Col, Row) and (Col2, Row2), then set the property. Colours are red + 256 * green + 65536 * blue.
//
// The cells live in one flat table that the view reads as it paints: a board of tens of thousands of quotes
// fills without making an object per cell.
class Spread : public QTableView {
    Q_OBJECT
public:
    explicit Spread(QWidget* parent = nullptr);
    ~Spread() override;

    int MaxRows() const;
    void SetMaxRows(int rows);
    int MaxCols() const;
    void SetMaxCols(int cols);

    // Cell text by (column, row); a cell outside the grid reads as empty text and ignores writes.
    QString Text(int col, int row) const;
    void SetText(int col, int row, const QString& text);
    // The cell's value: its text, or "1"/"0" for a check-box cell.
    QString Value(int col, int row) const;
    void SetValue(int col, int row, const QString& value);

    // The selection that cell properties apply to.
    int Col() const { return col_; }
    void SetCol(int col) { col_ = col; }
    int Row() const { return row_; }
    void SetRow(int row) { row_ = row; }
    int Col2() const { return col2_; }
    void SetCol2(int col) { col2_ = col; }
    int Row2() const { return row2_; }
    void SetRow2(int row) { row2_ = row; }
    bool BlockMode() const { return blockMode_; }
    void SetBlockMode(bool on) { blockMode_ = on; }

    // Colours of the selected cells.
    void SetBackColor(int colour);
    void SetForeColor(int colour);
    // Colour of one cell as it is painted.
    int BackColor(int col, int row) const;
    int ForeColor(int col, int row) const;
    // Alignment of the text of the selected cells (left and vertically centred until set).
    void SetTextAlignment(Qt::Alignment alignment);

    // Makes the selected cells check boxes (value "1" ticked, "0" not) that the user ticks with a click.
    void SetCellTypeCheckBox();
    bool IsCheckBox(int col, int row) const;
    // Lets the user type into the selected cells; cells are read-only otherwise.
    void SetCellTypeEdit();

    // Writes one row of a long list at once: the texts into the columns from firstCol on, their text colour
    // fore, and the back colour back over the whole row, header cell included. A row outside the grid is
    // ignored, texts beyond the last column too.
    void SetRowCells(int row, int firstCol, const QString* texts, int count, int back, int fore);

    // Holds back the grid's repaint notices while code writes many cells; the view hears once, for the
    // whole block written, when the outermost EndUpdate comes.
    void BeginUpdate();
    void EndUpdate();

    // Column widths in characters of the grid's font. A column outside the grid reads as 0.
    double ColWidth(int col) const;
    void SetColWidth(int col, double width);

    // The row and column of the current cell (the one last clicked), 0 when there is none.
    int ActiveRow() const;
    int ActiveCol() const;
    void SetActiveCell(int col, int row);

    void SetGridShowVert(bool show);
    void SetGridShowHoriz(bool show);

    // Sorts the data rows 1..MaxRows ascending by the text of the key column; rows with equal keys keep their
    // order. Cells keep their colours and types.
    void SortByColumn(int keyCol);

    static int rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

signals:
    // A click or double-click on a cell, by (column, row).
    void Click(int col, int row);
    void DblClick(int col, int row);

private:
    class Cells;

    template <typename Apply> void forSelection(Apply apply);
    void applyWidth(int col);

    Cells* cells_;
    int col_ = 0;
    int row_ = 0;
    int col2_ = 0;
    int row2_ = 0;
    bool blockMode_ = false;
    bool showVert_ = true;
    bool showHoriz_ = true;
    std::vector<double> widths_;
};
