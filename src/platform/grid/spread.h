#pragma once

#include <QFontMetricsF>
#include <QString>
#include <QTableView>
#include <memory>
#include <vector>

// Rows that a window hands to the grid whole: the grid asks them for a cell's text only when it shows or reads
// that cell, so a list of tens of thousands of quotes is formatted where it is looked at, not where it is
// fetched.
class SpreadRows {
public:
    virtual ~SpreadRows() = default;
    virtual int Count() const = 0;
    // The text of column col (0 is the row-header column) of the index-th row (0 is grid row 1).
    virtual QString Text(int col, int index) const = 0;
    // The back colour of the whole row, header cell included; -1 for the grid's own.
    virtual int BackColor(int index) const = 0;
    // The text colour of a cell; -1 for the grid's own.
    virtual int ForeColor(int col, int index) const = 0;
    // No narrower than the widest text of the column in these metrics, found without making every text.
    virtual qreal WidestText(int col, const QFontMetricsF& metrics) const = 0;
};

// The spreadsheet grid of every window. Rows and columns are numbered as the windows number them: row 0 is
// the column-header row and column 0 the row-header column, both ordinary cells that code writes and reads.
// MaxRows and MaxCols count the data rows and columns only.
//
// Cell properties are written the way the windows write them: select a column and a row (Col, Row; -1 stands
// for all columns or all rows, header cells included), or switch block mode on to address the block between
// (Col, Row) and (Col2, Row2), then set the property. Colours are red + 256 * green + 65536 * blue.
//
// The cells live in one flat table that the view reads as it paints; a board of tens of thousands of quotes
// hands its rows over whole (SetDataRows) and is formatted as it is painted.
//
// A column is never narrower than the widest text it shows, cell margins included: the grid measures each
// text as it is written and fits the column, so no figure is cut short at the width a window opens with.
//
// The header row 0 and the header column 0 are frozen: they stay in view while the other cells scroll under
// them, so every row keeps its titles and every scrolled row its label. A window whose rows are told apart by
// their first data columns (an id) freezes those too (SetColsFrozen). The frozen cells are shown by panes laid
// over the grid's edges that read the same cells; a click, double-click or tick there is the grid's own.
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

    // Makes the data rows 1..rows->Count() those rows, in place of every data row the grid held. Writing into
    // one of them later (a text, a colour, a sort) turns them into ordinary cells first.
    void SetDataRows(std::unique_ptr<SpreadRows> rows);

    // Holds back the grid's repaint notices while code writes many cells; the view hears once, for the
    // whole block written, when the outermost EndUpdate comes.
    void BeginUpdate();
    void EndUpdate();

    // Column widths in characters of the grid's font. The width a window sets is the column's least width: the
    // column is as wide as its widest text with the cell's margins, and never narrower than the least width.
    // A column outside the grid reads as 0.
    double ColWidth(int col) const;
    void SetColWidth(int col, double width);
    // The size buttons' width: the column keeps its least width and shows its fitted width plus the
    // characters that width has beyond the least width; at or below the least width it shows its fitted
    // width. ColWidth then reads width.
    void StepColWidth(int col, double width);
    // Lets the user widen a column by dragging its right border in the header row; not narrower than it fits.
    void SetUserColumnResize(bool on) { userResize_ = on; }

    // The row and column of the current cell (the one last clicked), 0 when there is none.
    int ActiveRow() const;
    int ActiveCol() const;
    void SetActiveCell(int col, int row);

    // Data columns 1..cols stay in view beside column 0 while the others scroll (0: column 0 alone).
    int ColsFrozen() const { return colsFrozen_; }
    void SetColsFrozen(int cols);

    // Holds the grid at the height its rows need, every row in sight without scrolling or empty room below
    // them: the rows, the frame and, while the columns are wider than the grid, the horizontal scroll bar.
    // A window that lays out other things around the grid gives them the rest.
    void SetHeightToRows(bool on);
    // The height all rows need (the frame and a shown horizontal scroll bar included).
    int RowsHeight() const;

    // Shows each title of row 0 that has a run of blanks inside it on two lines, broken there ("理論價與市價差  5"
    // as "理論價與市價差" over "5"), in a title row two lines high: a column of a long title with a short figure
    // under it then fits the wider line, not the whole title. Text reads each title as it was written.
    void SetTitlesOnTwoLines(bool on);

    void SetGridShowVert(bool show);
    void SetGridShowHoriz(bool show);

    // Sorts the data rows 1..MaxRows ascending by the text of the key column; rows with equal keys keep their
    // order. Cells keep their colours and types.
    void SortByColumn(int keyCol);

    static int rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

    // Keeps a scrolled-to cell out from under the frozen row and columns; a frozen cell scrolls nothing.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    // A click or double-click on a cell, by (column, row).
    void Click(int col, int row);
    void DblClick(int col, int row);

protected:
    void changeEvent(QEvent* event) override;
    void updateGeometries() override;
    // Home, Ctrl+Home and Page Up go to the first scrolled cell, not into the frozen row or columns, so that
    // they scroll the grid back to its start.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class Cells;
    class FrozenPane;
    friend class FrozenPane;
    struct Column {
        double width = 0;     // what ColWidth reads, in characters
        double least = 0;     // the window's width: the column never shows narrower
        qreal widestText = 0; // the widest text written into the column, in pixels
        int dragged = 0;      // the width the user dragged it to, in pixels; 0 when not dragged
    };
    friend class Cells;

    template <typename Apply> void forSelection(Apply apply);
    void applyWidth(int col);
    void applyWidths();
    // A title of row 0 as it is shown: on two lines where SetTitlesOnTwoLines asks for them.
    QString shownTitle(const QString& text) const;
    // The width a text takes where it is shown: in row 0 the wider line of its title.
    qreal shownWidth(const QString& text, int row) const;
    int titleRowHeight() const;
    void applyTitleRowHeight();
    // The text's width in the grid's font, and the cell's margins around it.
    qreal textWidth(const QString& text) const;
    int cellMargin() const;
    // A text of the column was written or the column's texts changed.
    void textWritten(int col, qreal width);
    // Row height from the grid's font: a line and a little air, as a spreadsheet's rows.
    void applyRowHeight();
    void fitHeightToRows();
    void columnTextsChanged(int col);
    void refit();
    // The column whose right border lies under the point of the header row of that view, or -1.
    int borderAt(const QTableView* view, const QPoint& point) const;
    // Dragging a border of the header row, in this grid or a pane over it: true when the event was the drag's.
    bool dragPress(QTableView* view, QMouseEvent* event);
    bool dragMove(QTableView* view, QMouseEvent* event);
    bool dragRelease(QMouseEvent* event);
    // Lays the frozen panes over the viewport's edges and gives them the grid's sizes and scroll positions.
    void placePanes();
    int frozenWidth() const;
    int frozenHeight() const;
    // Paints the cells again, in the grid and in the panes over it.
    void repaintCells();

    Cells* cells_;
    int col_ = 0;
    int row_ = 0;
    int col2_ = 0;
    int row2_ = 0;
    bool blockMode_ = false;
    bool showVert_ = true;
    bool showHoriz_ = true;
    std::vector<Column> columns_;
    // The grid's font and its cells' margin: measured once, again when the font or style changes.
    QFontMetricsF metrics_;
    mutable int margin_ = -1;
    // Columns whose widest text must be found again (a text gone or narrowed), fitted at the end of the update.
    std::vector<bool> stale_;
    bool userResize_ = false;
    bool heightToRows_ = false;
    bool twoLineTitles_ = false;
    int dragColumn_ = -1;
    int colsFrozen_ = 0;
    FrozenPane* top_ = nullptr;    // row 0
    FrozenPane* left_ = nullptr;   // columns 0..colsFrozen_
    FrozenPane* corner_ = nullptr; // where they meet
    int dragStartX_ = 0;
    int dragStartWidth_ = 0;
};
