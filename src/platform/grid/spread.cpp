/*
 * Shows an editable, spreadsheet-like table on Qt's table view, with row 0 and column 0 as
 * headers, columns that widen to fit their texts, and frozen titles and left columns. One model
 * holds the cells, read by the grid and by three panes laid over it. Data rows are either ordinary
 * cells or a block handed over whole, which a write first turns into ordinary cells. A text write
 * stores the text with its width, reports the changed cells and leaves refit to set column widths;
 * inside BeginUpdate and EndUpdate the reports and the fitting wait for the end. Sizes and scroll
 * positions flow from the grid to the panes, while the user's mouse actions in the panes flow back
 * to the grid.
 */
#include "platform/grid/spread.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// New columns start this many characters wide.
constexpr double defaultColumnWidth = 8.0;
// A colour not set: the cell is painted in the grid's own colours.
constexpr int noColour = -1;
// How near the border of a header cell the pointer must be to drag it, in pixels.
constexpr int borderGrip = 3;

// The lowest byte is red, the next green, the third blue: 0xFF8000 gives red 0, green 0x80, blue
// 0xFF. Higher bits are dropped, so -1 comes out as white.
QColor toColor(int colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Hands over just the three channels, so a number sent through toColor and back has lost whatever
// stood above its low 24 bits.
int fromColor(const QColor& c) {
    return Spread::rgb(c.red(), c.green(), c.blue());
}

// Header cells look like a spreadsheet's headers until code colours them.
const QColor headerBack(0xE0, 0xE0, 0xE0);

// Paints the grid lines that are switched on; the view's own grid can only show both kinds or none.
class GridLineDelegate : public QStyledItemDelegate {
public:
    // Keeps references to the two switches, not their values: a switch turned later is seen at the
    // next paint without touching the delegate. Both variables must therefore outlive it.
    GridLineDelegate(QObject* parent, const bool& vertical, const bool& horizontal)
        : QStyledItemDelegate(parent), vertical_(vertical), horizontal_(horizontal) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QVariant back = index.data(Qt::BackgroundRole);
        // The fill comes before the base class paints, so that the text lands on top. A cell's own
        // colour wins over the header grey, which row 0 and column 0 get when they have none.
        if (back.isValid())
            painter->fillRect(option.rect, back.value<QBrush>());
        else if (index.row() == 0 || index.column() == 0)
            painter->fillRect(option.rect, headerBack);
        QStyledItemDelegate::paint(painter, option, index);
        // The painter goes on to other cells after this one, so the pen set for the lines must not
        // stay behind.
        painter->save();
        painter->setPen(QColor(0xC0, 0xC0, 0xC0));
        // Each cell draws just its right and bottom edge, after its contents. Neighbours then
        // share one line instead of drawing it twice.
        if (vertical_)
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        if (horizontal_)
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

private:
    // Refer to members of the grid; the grid's delegate and those of its panes all look at the
    // same two.
    const bool& vertical_;
    const bool& horizontal_;
};

} // namespace

// The grid's cells, row after row in one vector, as the view reads and edits them. Data rows handed over whole
// (SpreadRows) are read from their owner; the vector then holds the header row only.
class Spread::Cells : public QAbstractTableModel {
public:
    // An ordinary cell. Its width is stored with the text so that finding a column's widest text
    // compares numbers and measures nothing.
    struct Cell {
        QString text;
        float textWidth = 0; // in pixels of the grid's font
        int back = noColour;
        int fore = noColour;
        int alignment = 0; // 0: the view's own
        bool checkBox = false;
        bool checked = false;
        bool editable = false;
    };

    // Starts as the single header cell at (0, 0), which is what rows_ and cols_ of 1 describe. The
    // grid is still being constructed here, so nothing may be called on it yet.
    explicit Cells(Spread* grid) : QAbstractTableModel(grid), grid_(grid), cells_(1) {}

    // Counts the header row too: a grid with 10 data rows answers 11.
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool contains(int col, int row) const { return row >= 0 && col >= 0 && row < rows_ && col < cols_; }
    // Whether the row is one of the rows handed over whole.
    bool handedOver(int row) const { return source_ && row >= 1 && row < rows_; }
    // An ordinary cell; never one of a row handed over.
    Cell& at(int col, int row) { return cells_[std::size_t(row) * cols_ + col]; }
    // Cells lie row after row: with 5 columns, column 2 of row 3 is element 3 * 5 + 2 = 17.
    // Nothing is checked here, so callers make sure first that the cell exists and is an ordinary
    // one.
    const Cell& at(int col, int row) const { return cells_[std::size_t(row) * cols_ + col]; }
    // The ordinary cell at (col, row), or null outside the grid or in a row handed over.
    const Cell* find(int col, int row) const {
        return contains(col, row) && !handedOver(row) ? &at(col, row) : nullptr;
    }
    // Null while the data rows are ordinary cells. The model keeps ownership.
    const SpreadRows* source() const { return source_.get(); }

    // The rows handed over count from 0 and the grid's data rows from 1, hence row - 1 here and
    // wherever the source is asked.
    QString text(int col, int row) const {
        if (handedOver(row))
            return source_->Text(col, row - 1);
        const Cell* cell = find(col, row);
        return cell ? cell->text : QString();
    }
    // A row handed over has one background for all its columns, while its text colour can differ
    // by column.
    int back(int col, int row) const {
        if (handedOver(row))
            return source_->BackColor(row - 1);
        const Cell* cell = find(col, row);
        return cell ? cell->back : noColour;
    }
    int fore(int col, int row) const {
        if (handedOver(row))
            return source_->ForeColor(col, row - 1);
        const Cell* cell = find(col, row);
        return cell ? cell->fore : noColour;
    }

    // Writes a text and tells the grid its width.
    void setText(int col, int row, const QString& text) {
        // The caller has taken over any rows handed over; otherwise this element would lie beyond
        // the vector, which then holds the header row alone.
        Cell& cell = at(col, row);
        cell.text = text;
        const qreal width = grid_->shownWidth(text, row);
        // A text that shrinks may have been the column's widest, and only a look at the whole
        // column can tell, so the column is marked. One that grows or stays can just raise the
        // maximum: from 80 to 50 pixels marks the column, from 80 to 95 passes 95 on.
        const bool narrower = width < cell.textWidth;
        cell.textWidth = float(width);
        if (narrower)
            grid_->columnTextsChanged(col);
        else
            grid_->textWritten(col, width);
    }

    // The widest text of a column: its ordinary cells and the rows handed over.
    qreal widestText(int col) const {
        qreal widest = 0;
        // With rows handed over the vector ends after row 0, so the loop must stop there although
        // rows_ is larger.
        const int explicitRows = source_ ? 1 : rows_;
        for (int r = 0; r < explicitRows; ++r)
            widest = std::max<qreal>(widest, at(col, r).textWidth);
        // The source finds its own widest text, measured with the grid's metrics so that the
        // result compares with the stored widths.
        if (source_)
            widest = std::max(widest, source_->WidestText(col, grid_->metrics_));
        return widest;
    }
    // Measures every ordinary text again, in a changed font.
    void measureAgain() {
        // Dividing the element number by the column count gives the row, which shownWidth needs
        // because a title in row 0 may be split. Rows handed over have no stored width and are
        // measured when the column is next fitted.
        for (std::size_t i = 0; i < cells_.size(); ++i)
            cells_[i].textWidth = float(grid_->shownWidth(cells_[i].text, int(i / std::size_t(cols_))));
    }

    // Rows handed over whole replace the data rows.
    void setSource(std::unique_ptr<SpreadRows> source) {
        // The count is taken once, and a negative one reads as no rows. Rows the source gained
        // afterwards would not show.
        const int count = std::max(source->Count(), 0);
        beginResetModel();
        // Keeps the titles: the header row is the first cols_ elements, and everything after it
        // goes.
        cells_.resize(std::size_t(cols_));
        rows_ = 1 + count;
        source_ = std::move(source);
        endResetModel();
    }
    // Makes the rows handed over ordinary cells, as a write into one of them needs; only the first rows when
    // the grid is cut down to them.
    void takeOver(int keptRows = -1) {
        // Without rows handed over the cells are already ordinary, so callers may call this
        // freely.
        if (!source_)
            return;
        // Rows to be dropped go before the copying, so no cells are made for them. The number
        // includes the header row: cut from 1001 to 11, rows 11 to 1000 are removed and 10 data
        // rows copied.
        if (keptRows >= 0 && keptRows < rows_) {
            beginRemoveRows({}, keptRows, rows_ - 1);
            rows_ = keptRows;
            endRemoveRows();
        }
        // Makes room behind the header row, whose cells keep their places because they come first.
        cells_.resize(std::size_t(rows_) * cols_);
        for (int r = 1; r < rows_; ++r) {
            const int back = source_->BackColor(r - 1);
            for (int c = 0; c < cols_; ++c) {
                Cell& cell = at(c, r);
                cell.text = source_->Text(c, r - 1);
                // Plain textWidth is enough here, since the loop starts at row 1 and only titles
                // are shown on two lines.
                cell.textWidth = float(grid_->textWidth(cell.text));
                cell.back = back;
                cell.fore = source_->ForeColor(c, r - 1);
            }
        }
        // Released last, as the loop above reads from it. Text and colours stay what the view
        // already showed, so it needs no signal.
        source_.reset();
    }

    // The number includes the header row, so 1 means a grid without data rows.
    void setRows(int rows) {
        // Setting the number of rows the grid already has leaves the handed-over rows as they are,
        // without copying.
        if (source_ && rows != rows_) {
            if (rows == 1) {
                // Emptying the grid lets go of the rows handed over without making cells of them.
                beginRemoveRows({}, 1, rows_ - 1);
                // Source and row count change together between the begin and end calls, so the
                // view never asks a source that is gone for a row still counted.
                source_.reset();
                rows_ = 1;
                endRemoveRows();
                // The widest texts may have been in the rows that went, so the columns are
                // measured again at the next refit.
                for (int c = 0; c < cols_; ++c)
                    grid_->columnTextsChanged(c);
                return;
            }
            // The smaller number covers both directions: growing makes cells of all present rows,
            // shrinking just of those that stay.
            takeOver(std::min(rows, rows_));
        }
        // New rows go at the end of the vector, so existing cells keep their elements. The new
        // ones are empty and cannot widen a column, which is why nothing is marked here.
        if (rows > rows_) {
            beginInsertRows({}, rows_, rows - 1);
            cells_.resize(std::size_t(rows) * cols_);
            rows_ = rows;
            endInsertRows();
        } else if (rows < rows_) {
            beginRemoveRows({}, rows, rows_ - 1);
            cells_.resize(std::size_t(rows) * cols_);
            rows_ = rows;
            endRemoveRows();
            // The rows cut off may have held a column's widest text.
            for (int c = 0; c < cols_; ++c)
                grid_->columnTextsChanged(c);
        }
    }

    // The number includes the header column.
    void setCols(int cols) {
        if (cols == cols_)
            return;
        // A different column count needs ordinary cells, so rows handed over are copied first, all
        // of them.
        takeOver();
        const int kept = std::min(cols, cols_);
        // The column count is the stride of the vector, so a new one moves every row after the
        // first: going from 3 to 4 columns, column 1 of row 2 moves from element 7 to element 9.
        const auto relayout = [&] {
            std::vector<Cell> next(std::size_t(rows_) * cols);
            for (int r = 0; r < rows_; ++r)
                for (int c = 0; c < kept; ++c)
                    next[std::size_t(r) * cols + c] = std::move(at(c, r));
            // The vector and cols_ change after the loop, because at() finds the old places by the
            // old count.
            cells_ = std::move(next);
            cols_ = cols;
        };
        if (cols > cols_) {
            // The new layout must be made between the begin and end calls, since the view reads
            // the model again once the end is signalled.
            beginInsertColumns({}, cols_, cols - 1);
            relayout();
            endInsertColumns();
        } else {
            beginRemoveColumns({}, cols, cols_ - 1);
            relayout();
            endRemoveColumns();
        }
    }

    // Tells the view that the block of cells changed, or notes it for the end of the update under way.
    void changed(int firstCol, int firstRow, int lastCol, int lastRow) {
        // During an update the blocks are merged into the one rectangle that encloses them: writes
        // at column 2, row 5 and column 4, row 1 give columns 2 to 4 and rows 1 to 5, the
        // untouched cells between them included.
        if (updating_ > 0) {
            if (dirty_) {
                firstCol = std::min(firstCol, dirtyFirstCol_);
                firstRow = std::min(firstRow, dirtyFirstRow_);
                lastCol = std::max(lastCol, dirtyLastCol_);
                lastRow = std::max(lastRow, dirtyLastRow_);
            }
            dirty_ = true;
            dirtyFirstCol_ = firstCol;
            dirtyFirstRow_ = firstRow;
            dirtyLastCol_ = lastCol;
            dirtyLastRow_ = lastRow;
            return;
        }
        emit dataChanged(index(firstRow, firstCol), index(lastRow, lastCol));
    }

    bool updating() const { return updating_ > 0; }
    // Updates nest, so code that runs inside another's update may open its own.
    void beginUpdate() { ++updating_; }

    // Ends an update; true when it was the outermost one.
    bool endUpdate() {
        // An end without a beginning is ignored, which keeps the depth from going below 0. An
        // inner end leaves the signal to the outermost.
        if (updating_ == 0 || --updating_ > 0)
            return false;
        // Still true with no cell noted, because the grid has to fit columns that were marked
        // during the update.
        if (!dirty_)
            return true;
        // Cleared before the signal, so that the next update starts with an empty block.
        dirty_ = false;
        // Rows or columns may have gone since the cells were written.
        const int lastRow = std::min(dirtyLastRow_, rows_ - 1);
        const int lastCol = std::min(dirtyLastCol_, cols_ - 1);
        // When the whole block has gone with its rows or columns, the range is empty and nothing
        // is signalled.
        if (dirtyFirstRow_ <= lastRow && dirtyFirstCol_ <= lastCol)
            emit dataChanged(index(dirtyFirstRow_, dirtyFirstCol_), index(lastRow, lastCol));
        return true;
    }

    // Puts the data rows 1.. in the given order of their present numbers.
    void reorderDataRows(const std::vector<int>& order) {
        // Element i of the order names the row that moves to row i + 1: {3, 1, 2} puts the present
        // row 3 first. It must name each data row once, and the rows must be ordinary cells.
        std::vector<Cell> next(cells_.size());
        // The header row is not in the order and is carried over first; left out, the titles would
        // be lost with the old vector.
        for (int c = 0; c < cols_; ++c)
            next[c] = std::move(at(c, 0));
        for (std::size_t i = 0; i < order.size(); ++i)
            for (int c = 0; c < cols_; ++c)
                next[(i + 1) * cols_ + c] = std::move(at(c, order[i]));
        cells_ = std::move(next);
        // Reported as changed contents and not as moved rows, so the current cell stays at its
        // position instead of following its row.
        changed(0, 1, cols_ - 1, rows_ - 1);
    }

    // A table has no child rows, so any valid parent answers 0.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!contains(index.column(), index.row()))
            return {};
        // Roles beyond text and colours stay empty: rows handed over have no check boxes and no
        // alignment of their own.
        if (handedOver(index.row())) {
            // Only the text is made, and only for the cells the view asks for.
            switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                return source_->Text(index.column(), index.row() - 1);
            case Qt::BackgroundRole:
                return brush(source_->BackColor(index.row() - 1));
            case Qt::ForegroundRole:
                return brush(source_->ForeColor(index.column(), index.row() - 1));
            default:
                return {};
            }
        }
        const Cell& cell = at(index.column(), index.row());
        switch (role) {
        case Qt::DisplayRole:
            // The title is split just for display. The edit role below gives the stored text, so
            // no line break gets into it through editing.
            return index.row() == 0 ? grid_->shownTitle(cell.text) : cell.text;
        case Qt::EditRole:
            return cell.text;
        case Qt::CheckStateRole:
            // An empty value, unlike Unchecked, makes the view draw no box at all.
            return cell.checkBox ? QVariant(cell.checked ? Qt::Checked : Qt::Unchecked) : QVariant();
        case Qt::BackgroundRole:
            return brush(cell.back);
        case Qt::ForegroundRole:
            return brush(cell.fore);
        case Qt::TextAlignmentRole:
            return cell.alignment == 0 ? QVariant() : QVariant(cell.alignment);
        default:
            return {};
        }
    }

    // Where the view's edits and ticks arrive. Rows handed over refuse them, in line with flags,
    // which offers no editing there.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!contains(index.column(), index.row()) || handedOver(index.row()))
            return false;
        Cell& cell = at(index.column(), index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // Goes through setText to keep the stored width right. A wider text widens its column
            // at once outside an update; a narrower one marks the column for the next refit.
            setText(index.column(), index.row(), value.toString());
            break;
        case Qt::CheckStateRole: {
            if (!cell.checkBox)
                return false;
            // The state may come as Qt's enumeration or as a plain number, and both are read.
            // Anything but Checked, a partial tick included, unticks the box.
            const Qt::CheckState state = value.metaType() == QMetaType::fromType<Qt::CheckState>()
                                             ? value.value<Qt::CheckState>()
                                             : Qt::CheckState(value.toInt());
            cell.checked = state == Qt::Checked;
            break;
        }
        default:
            return false;
        }
        changed(index.column(), index.row(), index.column(), index.row());
        return true;
    }

    // A cell starts out merely enabled; ticking and editing come with the cell type. For a row
    // handed over find gives null, so its cells stay read-only.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!contains(index.column(), index.row()))
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled;
        const Cell* cell = find(index.column(), index.row());
        if (cell && cell->checkBox)
            flags |= Qt::ItemIsUserCheckable;
        if (cell && cell->editable)
            flags |= Qt::ItemIsSelectable | Qt::ItemIsEditable;
        return flags;
    }

private:
    // No colour becomes an empty value, which leaves the painting to the delegate and the palette.
    static QVariant brush(int colour) { return colour == noColour ? QVariant() : QVariant(QBrush(toColor(colour))); }

    Spread* grid_;
    // Holds rows_ * cols_ cells, or cols_ cells while source_ is set. Whatever changes one of the
    // four has to keep this true.
    std::vector<Cell> cells_;
    std::unique_ptr<SpreadRows> source_;
    // Never below 1, as the header row and the header column stay.
    int rows_ = 1;
    int cols_ = 1;
    // The number of updates open, one inside another; signals wait while it is above 0.
    int updating_ = 0;
    bool dirty_ = false;
    // The block noted during an update, both ends included. It has meaning only while dirty_ is
    // set.
    int dirtyFirstCol_ = 0, dirtyFirstRow_ = 0, dirtyLastCol_ = 0, dirtyLastRow_ = 0;
};

// A view of the grid's own cells laid over one edge of its viewport, showing the frozen row or columns. It
// scrolls only as the grid scrolls it; what the user does in it (click, double-click, tick, edit, drag a title
// border, the wheel) is done to the grid.
class Spread::FrozenPane : public QTableView {
public:
    explicit FrozenPane(Spread* grid) : QTableView(grid), grid_(grid) {
        // The model is set before the selection model, because setting a model gives the view a
        // new selection model that would replace the shared one.
        setModel(grid->cells_);
        setSelectionModel(grid->selectionModel());
        setItemDelegate(new GridLineDelegate(this, grid->showVert_, grid->showHoriz_));
        horizontalHeader()->hide();
        verticalHeader()->hide();
        // Without this, Qt's minimum would keep narrow columns wider here than in the grid, and
        // the pane's cells would no longer line up with those below.
        horizontalHeader()->setMinimumSectionSize(0);
        verticalHeader()->setMinimumSectionSize(0);
        setShowGrid(false);
        setFrameStyle(QFrame::NoFrame);
        // Hidden scroll bars still hold a position, and through it the grid moves the pane.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Scroll modes and edit triggers are copied once, so the grid must have set its own before
        // it creates the panes.
        setHorizontalScrollMode(grid->horizontalScrollMode());
        setVerticalScrollMode(grid->verticalScrollMode());
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(grid->editTriggers());
        setFocusPolicy(Qt::NoFocus);
        // Move events are wanted without a button held too, so that the cursor can change over a
        // title border.
        viewport()->setMouseTracking(true);
        connect(this, &QAbstractItemView::clicked, grid,
                [grid](const QModelIndex& index) { emit grid->Click(index.column(), index.row()); });
        connect(this, &QAbstractItemView::doubleClicked, grid,
                [grid](const QModelIndex& index) { emit grid->DblClick(index.column(), index.row()); });
    }

    // The grid's scrolling moves the pane; the current cell moving elsewhere does not.
    void scrollTo(const QModelIndex&, ScrollHint) override {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // The pane itself takes no focus, so a click hands it to the grid, where the keys then
        // work, as long as the grid accepts focus by clicking.
        if (grid_->focusPolicy() & Qt::ClickFocus)
            grid_->setFocus(Qt::MouseFocusReason);
        if (!grid_->dragPress(this, event))
            QTableView::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!grid_->dragMove(this, event))
            QTableView::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!grid_->dragRelease(event))
            QTableView::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (grid_->borderAt(this, event->position().toPoint()) >= 0)
            event->accept(); // two presses of a drag, not a double click on the cell
        else
            QTableView::mouseDoubleClickEvent(event);
    }
    // The grid scrolls and its scroll bars then move the panes, so all four views stay together.
    void wheelEvent(QWheelEvent* event) override { QCoreApplication::sendEvent(grid_->viewport(), event); }

private:
    Spread* grid_;
};

Spread::Spread(QWidget* parent) : QTableView(parent), cells_(new Cells(this)), metrics_(QFont()) {
    // Now the widget's own font; the one in the initialiser list just gives the member a value to
    // start with.
    metrics_ = QFontMetricsF(font());
    setModel(cells_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Narrow columns (3.8 characters) must not be widened to the header's minimum.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setShowGrid(false);
    setItemDelegate(new GridLineDelegate(this, showVert_, showHoriz_));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Columns slide under the frozen ones a pixel at a time, so that no column is skipped beneath them.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Created after the model, scroll mode and edit triggers are set, since each pane copies them.
    // The corner pane gets no scroll connection below: it shows cells frozen both ways.
    top_ = new FrozenPane(this);
    left_ = new FrozenPane(this);
    corner_ = new FrozenPane(this);
    // The title pane follows sideways and the column pane downwards; in the other direction each
    // one stands still.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, top_->horizontalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, left_->verticalScrollBar(), &QScrollBar::setValue);
    // A pane whose range changed takes the grid's position again.
    connect(top_->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { top_->horizontalScrollBar()->setValue(horizontalScrollBar()->value()); });
    // A scroll bar cuts a value to its range, so a position set before the pane knew its new range
    // may have been cut short.
    connect(left_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { left_->verticalScrollBar()->setValue(verticalScrollBar()->value()); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placePanes(); });
    // A reset of the rows gives row 0 the rows' height again.
    connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, [this] { applyTitleRowHeight(); });
    // Connected besides the count change, because a reset can bring the same number of rows and
    // still lose the height of row 0.
    connect(cells_, &QAbstractItemModel::modelReset, this, [this] { applyTitleRowHeight(); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { placePanes(); });
    // These two lists have one entry for each column, the header column included, and must be
    // filled before applyWidth reads them.
    columns_.assign(1, Column{defaultColumnWidth, defaultColumnWidth});
    stale_.assign(1, false);
    applyWidth(0);
    applyRowHeight();
    // Columns widened beyond the grid bring the horizontal scroll bar, which takes room from the rows.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fitHeightToRows(); });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit Click(index.column(), index.row()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit DblClick(index.column(), index.row()); });
}

Spread::~Spread() = default;

int Spread::MaxRows() const {
    return cells_->rows() - 1;
}

void Spread::SetMaxRows(int rows) {
    // Adds the header row, and takes a negative number as no data rows.
    cells_->setRows(std::max(rows, 0) + 1);
    refit();
    fitHeightToRows();
}

void Spread::applyRowHeight() {
    // The default height comes first, because the title row's height is worked out from it.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    applyTitleRowHeight();
}

int Spread::titleRowHeight() const {
    return verticalHeader()->defaultSectionSize() + (twoLineTitles_ ? fontMetrics().lineSpacing() : 0);
}

void Spread::applyTitleRowHeight() {
    // Sizes are set only when they differ, as each change signals a resize that places the panes
    // again.
    if (cells_->rows() > 0 && rowHeight(0) != titleRowHeight())
        setRowHeight(0, titleRowHeight());
}

void Spread::SetTitlesOnTwoLines(bool on) {
    // The switch changes first: measureAgain works out title widths by it, and the columns are
    // then fitted to the new widths and the heights set.
    twoLineTitles_ = on;
    cells_->measureAgain();
    for (int c = 0; c < cells_->cols(); ++c)
        columnTextsChanged(c);
    refit();
    applyTitleRowHeight();
    fitHeightToRows();
    // The model has signalled no change although titles now read differently, so the views are
    // told to paint again.
    repaintCells();
}

// Splits a title at its last run of blanks. One without a blank inside comes back untouched,
// blanks at its ends included.
QString Spread::shownTitle(const QString& text) const {
    if (!twoLineTitles_)
        return text;
    // The last run of blanks inside the title, not those it ends with.
    const QString title = text.trimmed();
    int end = int(title.size()) - 1;
    while (end >= 0 && title[end] != QLatin1Char(' '))
        --end;
    if (end < 0)
        return text;
    int start = end;
    while (start > 0 && title[start - 1] == QLatin1Char(' '))
        --start;
    // For "Last trade  price" end stops at 11 and start at 10, so the title becomes "Last trade"
    // above "price" and the whole run of blanks gives way to the line break.
    return title.left(start) + QLatin1Char('\n') + title.mid(end + 1);
}

// A title on two lines needs just the width of its longer line, which is what lets the column be
// narrower.
qreal Spread::shownWidth(const QString& text, int row) const {
    if (row != 0 || !twoLineTitles_)
        return textWidth(text);
    qreal widest = 0;
    for (const QString& line : shownTitle(text).split(QLatin1Char('\n')))
        widest = std::max(widest, textWidth(line));
    return widest;
}

int Spread::RowsHeight() const {
    // The bar counts only when there is something to scroll and the policy lets it show, since it
    // then takes its height from the rows.
    const bool scrollBar = horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum() &&
                           horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    // With 10 data rows of 20 pixels, a title row of 35 and a frame of 1 this gives 200 + 35 + 2 =
    // 237, plus the scroll bar if there is one.
    return (cells_->rows() - 1) * verticalHeader()->defaultSectionSize() + titleRowHeight() + 2 * frameWidth() +
           (scrollBar ? horizontalScrollBar()->sizeHint().height() : 0);
}

void Spread::SetHeightToRows(bool on) {
    heightToRows_ = on;
    if (on) {
        fitHeightToRows();
    } else {
        // Fixing the height set both limits, so both have to be opened for the layout to size the
        // grid again.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void Spread::fitHeightToRows() {
    if (heightToRows_)
        setFixedHeight(RowsHeight());
}

int Spread::MaxCols() const {
    return cells_->cols() - 1;
}

void Spread::SetMaxCols(int cols) {
    const int before = cells_->cols();
    // The model changes first, and the two lists below follow its new count. Columns that stay
    // keep their widths; the loop sizes just the added ones and does not run when columns were
    // removed.
    cells_->setCols(std::max(cols, 0) + 1);
    columns_.resize(cells_->cols(), Column{defaultColumnWidth, defaultColumnWidth});
    stale_.resize(cells_->cols(), false);
    for (int c = before; c < cells_->cols(); ++c)
        applyWidth(c);
}

QString Spread::Text(int col, int row) const {
    return cells_->text(col, row);
}

void Spread::SetText(int col, int row, const QString& text) {
    if (!cells_->contains(col, row))
        return;
    // One write turns the whole block of rows into ordinary cells, not just this row.
    if (cells_->handedOver(row))
        cells_->takeOver();
    cells_->setText(col, row, text);
    cells_->changed(col, row, col, row);
    refit();
}

// A check box reads as "1" or "0", and any other cell as its text.
QString Spread::Value(int col, int row) const {
    const Cells::Cell* cell = cells_->find(col, row);
    if (cell && cell->checkBox)
        return cell->checked ? QStringLiteral("1") : QStringLiteral("0");
    return cells_->text(col, row);
}

void Spread::SetValue(int col, int row, const QString& value) {
    if (!cells_->contains(col, row))
        return;
    if (cells_->handedOver(row))
        cells_->takeOver();
    // Taken after takeOver, which may move the cells in memory and leave an earlier reference
    // dangling.
    Cells::Cell& cell = cells_->at(col, row);
    // Just "1", with or without blanks around it, ticks the box; any other value unticks it.
    if (cell.checkBox)
        cell.checked = value.trimmed() == QLatin1String("1");
    else
        cells_->setText(col, row, value);
    cells_->changed(col, row, col, row);
    refit();
}

// Applies a change to the chosen cell, or in block mode to the rectangle between two corners given
// in any order. It signals the block but does not refit, which is left to callers that change
// texts.
template <typename Apply> void Spread::forSelection(Apply apply) {
    int firstCol = col_, lastCol = col_, firstRow = row_, lastRow = row_;
    if (blockMode_) {
        firstCol = std::min(col_, col2_);
        lastCol = std::max(col_, col2_);
        firstRow = std::min(row_, row2_);
        lastRow = std::max(row_, row2_);
    }
    // -1 at either corner stands for every column or row.
    if (firstCol < 0) {
        // With column 2 and row -1 the change covers all of column 2, its title included. In block
        // mode the smaller corner is tested, so a -1 at either one counts.
        firstCol = 0;
        lastCol = cells_->cols() - 1;
    }
    if (firstRow < 0) {
        firstRow = 0;
        lastRow = cells_->rows() - 1;
    }
    // A block that reaches past the grid is cut at its edge, and one that lies wholly outside
    // becomes empty and changes nothing.
    lastCol = std::min(lastCol, cells_->cols() - 1);
    lastRow = std::min(lastRow, cells_->rows() - 1);
    if (firstCol > lastCol || firstRow > lastRow)
        return;
    // A change confined to the header row leaves the rows handed over as they are, which spares
    // copying them.
    if (lastRow >= 1)
        cells_->takeOver();
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstCol; c <= lastCol; ++c)
            apply(cells_->at(c, r));
    cells_->changed(firstCol, firstRow, lastCol, lastRow);
}

void Spread::SetBackColor(int colour) {
    // Passing through the channels means that -1 is stored as white and not as noColour.
    const int c = fromColor(toColor(colour));
    forSelection([&](Cells::Cell& cell) { cell.back = c; });
}

void Spread::SetForeColor(int colour) {
    const int c = fromColor(toColor(colour));
    forSelection([&](Cells::Cell& cell) { cell.fore = c; });
}

int Spread::BackColor(int col, int row) const {
    // A cell without its own colour answers with the one it is painted in: the header grey in row
    // 0 and column 0, the palette's base elsewhere.
    const int back = cells_->back(col, row);
    if (back != noColour)
        return back;
    return fromColor(row == 0 || col == 0 ? headerBack : palette().color(QPalette::Base));
}

int Spread::ForeColor(int col, int row) const {
    const int fore = cells_->fore(col, row);
    if (fore != noColour)
        return fore;
    return fromColor(palette().color(QPalette::Text));
}

void Spread::SetTextAlignment(Qt::Alignment alignment) {
    forSelection([&](Cells::Cell& cell) { cell.alignment = int(alignment); });
}

void Spread::SetCellTypeCheckBox() {
    forSelection([](Cells::Cell& cell) {
        cell.checkBox = true;
        cell.editable = false;
        // The text decides the tick before it is cleared: "1" ticks the box, anything else leaves
        // it empty. Called again on a box, it unticks it, since the text is gone by then.
        cell.checked = cell.text.trimmed() == QLatin1String("1");
        cell.text.clear();
        cell.textWidth = 0;
    });
    // forSelection does not say which columns it touched, so all are marked to be measured without
    // the cleared texts.
    for (int c = 0; c < cells_->cols(); ++c)
        columnTextsChanged(c);
    refit();
}

bool Spread::IsCheckBox(int col, int row) const {
    const Cells::Cell* cell = cells_->find(col, row);
    return cell && cell->checkBox;
}

// The text stays, so a cell that was a check box starts out empty, its text having been cleared
// back then.
void Spread::SetCellTypeEdit() {
    forSelection([](Cells::Cell& cell) {
        cell.checkBox = false;
        cell.checked = false;
        cell.editable = true;
    });
}

// Fills a row with one signal and one refit. The background goes to the whole row, the text colour
// just to the cells written.
void Spread::SetRowCells(int row, int firstCol, const QString* texts, int count, int back, int fore) {
    if (row < 0 || row >= cells_->rows() || firstCol < 0)
        return;
    if (cells_->handedOver(row))
        cells_->takeOver();
    const int cols = cells_->cols();
    const int backColour = fromColor(toColor(back));
    const int foreColour = fromColor(toColor(fore));
    for (int c = 0; c < cols; ++c)
        cells_->at(c, row).back = backColour;
    // Texts beyond the last column are ignored: from column 2 with 5 texts in a grid of 6 columns,
    // the first four are used.
    const int last = std::min(firstCol + count, cols);
    for (int c = firstCol; c < last; ++c) {
        cells_->setText(c, row, texts[c - firstCol]);
        cells_->at(c, row).fore = foreColour;
    }
    cells_->changed(0, row, cols - 1, row);
    refit();
}

// Takes ownership of the rows, which must not be null as their count is read at once. They replace
// all data rows, and each column is then fitted to them.
void Spread::SetDataRows(std::unique_ptr<SpreadRows> rows) {
    cells_->setSource(std::move(rows));
    for (int c = 0; c < cells_->cols(); ++c)
        columnTextsChanged(c);
    refit();
}

void Spread::BeginUpdate() {
    cells_->beginUpdate();
}

// Each call closes one BeginUpdate; columns are fitted once, when the outermost closes.
void Spread::EndUpdate() {
    if (cells_->endUpdate())
        refit();
}

// The width that was set, in characters; widening by texts or by dragging does not show in it.
double Spread::ColWidth(int col) const {
    if (col < 0 || col >= static_cast<int>(columns_.size()))
        return 0;
    return columns_[col].width;
}

void Spread::SetColWidth(int col, double width) {
    if (col < 0 || col >= cells_->cols())
        return;
    Column& column = columns_[col];
    // Sets the smallest width along with the present one and forgets what the user dragged.
    column.width = column.least = width;
    column.dragged = 0;
    applyWidth(col);
}

// Leaves the smallest width alone, so that whatever exceeds it is added on top of the width the
// texts need, as applyWidth works out.
void Spread::StepColWidth(int col, double width) {
    if (col < 0 || col >= cells_->cols())
        return;
    columns_[col].width = width;
    applyWidth(col);
}

qreal Spread::textWidth(const QString& text) const {
    return text.isEmpty() ? 0 : metrics_.horizontalAdvance(text);
}

// Measured on first use and kept, with a negative value meaning not yet measured. If the style
// makes a cell with a digit 7 pixels wide 13 pixels across, the margin is 6.
int Spread::cellMargin() const {
    if (margin_ < 0) {
        // What the style puts around a text in a cell: the width of a cell that shows one digit, less the digit.
        QStyleOptionViewItem option;
        option.initFrom(this);
        option.font = font();
        option.fontMetrics = fontMetrics();
        option.features = QStyleOptionViewItem::HasDisplay;
        option.text = QStringLiteral("0");
        option.widget = this;
        const int cell = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width();
        margin_ = std::max(0, cell - int(std::ceil(metrics_.horizontalAdvance(option.text))));
    }
    return margin_;
}

void Spread::textWritten(int col, qreal width) {
    Column& column = columns_[col];
    // Handles growth only; a text that may have been the widest and shrank goes through
    // columnTextsChanged.
    if (width <= column.widestText)
        return;
    column.widestText = width;
    if (!cells_->updating())
        applyWidth(col);
    else
        stale_[col] = true;
}

void Spread::columnTextsChanged(int col) {
    stale_[col] = true;
}

void Spread::refit() {
    // During an update the marks stay, and the outermost EndUpdate comes back here, so a column
    // written a thousand times is measured once.
    if (cells_->updating())
        return;
    for (int c = 0; c < int(stale_.size()) && c < cells_->cols(); ++c)
        if (stale_[c]) {
            stale_[c] = false;
            columns_[c].widestText = cells_->widestText(c);
            applyWidth(c);
        }
}

void Spread::applyWidths() {
    for (int c = 0; c < cells_->cols(); ++c)
        applyWidth(c);
}

// The larger of smallest width and text width, plus the characters set beyond the smallest, and at
// least the dragged width. At 8 pixels a character, smallest 8, width 10, a text of 70.3 and a
// margin of 6: the texts need 71 + 6 = 77, more than 64, and 16 more make 93. A column without
// texts needs no margin.
void Spread::applyWidth(int col) {
    const Column& column = columns_[col];
    const double charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const int least = std::max(0, qRound(column.least * charWidth));
    const int fitted = column.widestText > 0 ? int(std::ceil(column.widestText)) + cellMargin() : 0;
    const int beyond = std::max(0, qRound((column.width - column.least) * charWidth));
    const int width = std::max(std::max(least, fitted) + beyond, column.dragged);
    if (columnWidth(col) != width)
        setColumnWidth(col, width);
}

void Spread::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // The metrics and the margin are renewed before anything is measured, since both depend on
        // the font and style.
        metrics_ = QFontMetricsF(font());
        margin_ = -1;
        cells_->measureAgain();
        for (int c = 0; c < cells_->cols(); ++c)
            columnTextsChanged(c);
        refit();
        // refit does nothing during an update, but widths set in characters change with the font,
        // so they are applied here in any case.
        applyWidths();
        applyRowHeight();
        fitHeightToRows();
    }
}

// Answers with the column whose right border is near the point, or -1. The point is in the
// coordinates of the given view, the grid or a pane, and only the title row counts.
int Spread::borderAt(const QTableView* view, const QPoint& point) const {
    if (!userResize_ || view->rowAt(point.y()) != 0)
        return -1;
    const int col = view->columnAt(point.x());
    if (col < 0)
        return -1;
    const int left = view->columnViewportPosition(col);
    const int right = left + columnWidth(col);
    // With a border at x = 100, points from 97 to 103 take hold of it. At 102 the pointer is
    // already in the next column, which is why the left border is tried too and gives the column
    // before.
    if (std::abs(point.x() - right) <= borderGrip)
        return col;
    if (std::abs(point.x() - left) <= borderGrip && col > 0)
        return col - 1;
    return -1;
}

bool Spread::dragPress(QTableView* view, QMouseEvent* event) {
    const int col = event->button() == Qt::LeftButton ? borderAt(view, event->position().toPoint()) : -1;
    if (col < 0)
        return false;
    dragColumn_ = col;
    // The start and the later positions are measured in the same view, the one that received the
    // press, so their difference is the distance dragged.
    dragStartX_ = event->position().toPoint().x();
    dragStartWidth_ = columnWidth(col);
    event->accept();
    return true;
}

bool Spread::dragMove(QTableView* view, QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // Without a drag the move just sets the cursor, and false lets the view handle the event as
    // usual.
    if (dragColumn_ < 0) {
        if (userResize_)
            view->viewport()->setCursor(borderAt(view, point) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
        return false;
    }
    // Never narrower than the column fits: the drag takes back only what it added.
    columns_[dragColumn_].dragged = 0;
    // With the dragged width cleared, this gives the width the column has by itself, against which
    // the wanted one is compared. If that is 77 and the drag began there, 30 pixels to the right
    // give 107, and 10 to the left would give 67, so the column stays at 77.
    applyWidth(dragColumn_);
    const int wanted = dragStartWidth_ + point.x() - dragStartX_;
    columns_[dragColumn_].dragged = wanted > columnWidth(dragColumn_) ? wanted : 0;
    applyWidth(dragColumn_);
    event->accept();
    return true;
}

bool Spread::dragRelease(QMouseEvent* event) {
    if (dragColumn_ < 0)
        return false;
    dragColumn_ = -1;
    event->accept();
    return true;
}

void Spread::mousePressEvent(QMouseEvent* event) {
    // A press on a border is kept from the table view, so that it does not count as a click on the
    // title.
    if (!dragPress(this, event))
        QTableView::mousePressEvent(event);
}

void Spread::mouseMoveEvent(QMouseEvent* event) {
    if (!dragMove(this, event))
        QTableView::mouseMoveEvent(event);
}

void Spread::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragRelease(event))
        QTableView::mouseReleaseEvent(event);
}

void Spread::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click on a border is two presses of a drag, not a double click on the cell.
    if (borderAt(this, event->position().toPoint()) >= 0) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

int Spread::ActiveRow() const {
    // Without a current cell the index says -1, which reads as 0 here.
    return std::max(currentIndex().row(), 0);
}

int Spread::ActiveCol() const {
    return std::max(currentIndex().column(), 0);
}

void Spread::SetActiveCell(int col, int row) {
    // The model takes the row first, the grid's own methods the column.
    setCurrentIndex(cells_->index(row, col));
}

void Spread::SetGridShowVert(bool show) {
    // The delegates of the grid and the panes refer to this variable, so painting again is all
    // that is needed.
    showVert_ = show;
    repaintCells();
}

void Spread::SetGridShowHoriz(bool show) {
    showHoriz_ = show;
    repaintCells();
}

void Spread::repaintCells() {
    viewport()->update();
    // The panes are widgets of their own and are not repainted with the grid's viewport.
    for (FrozenPane* pane : {top_, left_, corner_})
        pane->viewport()->update();
}

void Spread::SetColsFrozen(int cols) {
    colsFrozen_ = std::max(cols, 0);
    placePanes();
}

int Spread::frozenWidth() const {
    int width = 0;
    // The header column is frozen too and not counted in colsFrozen_: with 2, columns 0, 1 and 2
    // add up.
    for (int col = 0; col <= colsFrozen_ && col < cells_->cols(); ++col)
        width += columnWidth(col);
    // Cut to the viewport so that the panes never reach beyond it, even when the frozen columns
    // are wider.
    return std::min(width, viewport()->width());
}

int Spread::frozenHeight() const {
    return std::min(rowHeight(0), viewport()->height());
}

void Spread::updateGeometries() {
    // The base class goes first, as the panes are laid out by the viewport and scroll ranges it
    // settles.
    QTableView::updateGeometries();
    placePanes();
}

void Spread::placePanes() {
    if (!top_)
        return; // still being built
    const int rowSize = verticalHeader()->defaultSectionSize();
    for (FrozenPane* pane : {top_, left_, corner_}) {
        // Rows and columns must measure the same in all views, or the frozen cells would not meet
        // the scrolled ones.
        pane->verticalHeader()->setDefaultSectionSize(rowSize);
        if (cells_->rows() > 0 && pane->rowHeight(0) != rowHeight(0))
            pane->setRowHeight(0, rowHeight(0));
        for (int col = 0; col < cells_->cols(); ++col)
            if (pane->columnWidth(col) != columnWidth(col))
                pane->setColumnWidth(col, columnWidth(col));
    }
    // The panes are children of the grid and not of the viewport, so the viewport's place in the
    // grid is where they start.
    const QRect view = viewport()->geometry();
    const int width = frozenWidth();
    const int height = frozenHeight();
    top_->setGeometry(view.left(), view.top(), view.width(), height);
    left_->setGeometry(view.left(), view.top(), width, view.height());
    corner_->setGeometry(view.left(), view.top(), width, height);
    top_->setVisible(height > 0);
    left_->setVisible(width > 0);
    corner_->setVisible(width > 0 && height > 0);
    // The corner is raised last because the other two panes both cover its cells, each scrolled in
    // one direction.
    top_->raise();
    left_->raise();
    corner_->raise();
    top_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    left_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

// Home and Page Up would end on frozen cells, so they are led to the first cells that scroll.
QModelIndex Spread::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (!next.isValid() || (action != MoveHome && action != MovePageUp))
        return next;
    int row = next.row();
    int col = next.column();
    // Plain Home keeps its row, so in the title row it stays there; with Ctrl, or on Page Up, the
    // title row gives way to row 1.
    if (row == 0 && cells_->rows() > 1 && (action == MovePageUp || (modifiers & Qt::ControlModifier)))
        row = 1;
    // With 1 column frozen, Home goes to column 2. If all columns are frozen there is none to go
    // to, and the target stays.
    if (action == MoveHome && col <= colsFrozen_ && colsFrozen_ + 1 < cells_->cols())
        col = colsFrozen_ + 1;
    return cells_->index(row, col);
}

void Spread::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QScrollBar* across = horizontalScrollBar();
    QScrollBar* down = verticalScrollBar();
    // Remembered because the base class knows nothing of the panes and may scroll for a cell that
    // they show anyway.
    const int x = across->value();
    const int y = down->value();
    QTableView::scrollTo(index, hint);
    if (!index.isValid())
        return;
    // A frozen cell is always in view: reaching it scrolls nothing along the way it is frozen.
    if (index.row() == 0)
        down->setValue(y);
    // The two directions are undone separately: a title in a scrolled column still scrolls
    // sideways, and a frozen column still scrolls down.
    if (index.column() <= colsFrozen_)
        across->setValue(x);
    // A scrolled cell comes to rest beside the frozen ones, not under them.
    if (index.row() > 0)
        while (rowViewportPosition(index.row()) < frozenHeight() && down->value() > down->minimum())
            down->setValue(down->value() - 1);
    if (index.column() > colsFrozen_) {
        // Sideways the scroll bar counts pixels, so the hidden part can be taken off at once: 120
        // pixels frozen and the cell at 90 move it back by 30. Downwards the steps may be whole
        // rows, so the loop above goes one at a time until the cell is clear.
        const int hidden = frozenWidth() - columnViewportPosition(index.column());
        if (hidden > 0)
            across->setValue(across->value() - hidden);
    }
}

void Spread::SortByColumn(int keyCol) {
    // Fewer than 3 rows means at most one data row, with nothing to sort.
    if (keyCol < 0 || keyCol >= cells_->cols() || cells_->rows() < 3)
        return;
    cells_->takeOver();
    // Row numbers are sorted instead of the cells, which stay in place for the comparison and are
    // moved once at the end.
    std::vector<int> order(cells_->rows() - 1);
    std::iota(order.begin(), order.end(), 1);
    // Rows with equal texts keep their order, so sorting by one column and then another keeps the
    // first as the order within ties. Texts compare as strings, not numbers: "10" comes before
    // "9".
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return cells_->at(keyCol, a).text < cells_->at(keyCol, b).text; });
    cells_->reorderDataRows(order);
}
