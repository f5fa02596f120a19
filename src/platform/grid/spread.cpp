#include "platform/grid/spread.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <numeric>

namespace {

// New columns start this many characters wide.
constexpr double defaultColumnWidth = 8.0;
// A colour not set: the cell is painted in the grid's own colours.
constexpr int noColour = -1;

QColor toColor(int colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int fromColor(const QColor& c) {
    return Spread::rgb(c.red(), c.green(), c.blue());
}

// Header cells look like a spreadsheet's headers until code colours them.
const QColor headerBack(0xE0, 0xE0, 0xE0);

// Paints the grid lines that are switched on; the view's own grid can only show both kinds or none.
class GridLineDelegate : public QStyledItemDelegate {
public:
    GridLineDelegate(QObject* parent, const bool& vertical, const bool& horizontal)
        : QStyledItemDelegate(parent), vertical_(vertical), horizontal_(horizontal) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QVariant back = index.data(Qt::BackgroundRole);
        if (back.isValid())
            painter->fillRect(option.rect, back.value<QBrush>());
        else if (index.row() == 0 || index.column() == 0)
            painter->fillRect(option.rect, headerBack);
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(0xC0, 0xC0, 0xC0));
        if (vertical_)
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        if (horizontal_)
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

private:
    const bool& vertical_;
    const bool& horizontal_;
};

} // namespace

// The grid's cells, row after row in one vector, as the view reads and edits them.
class Spread::Cells : public QAbstractTableModel {
public:
    struct Cell {
        QString text;
        int back = noColour;
        int fore = noColour;
        int alignment = 0; // 0: the view's own
        bool checkBox = false;
        bool checked = false;
        bool editable = false;
    };

    explicit Cells(QObject* parent) : QAbstractTableModel(parent), cells_(1) {}

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool contains(int col, int row) const { return row >= 0 && col >= 0 && row < rows_ && col < cols_; }
    Cell& at(int col, int row) { return cells_[std::size_t(row) * cols_ + col]; }
    const Cell& at(int col, int row) const { return cells_[std::size_t(row) * cols_ + col]; }
    // The cell at (col, row), or null outside the grid.
    const Cell* find(int col, int row) const { return contains(col, row) ? &at(col, row) : nullptr; }

    void setRows(int rows) {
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
        }
    }

    void setCols(int cols) {
        if (cols == cols_)
            return;
        const int kept = std::min(cols, cols_);
        const auto relayout = [&] {
            std::vector<Cell> next(std::size_t(rows_) * cols);
            for (int r = 0; r < rows_; ++r)
                for (int c = 0; c < kept; ++c)
                    next[std::size_t(r) * cols + c] = std::move(at(c, r));
            cells_ = std::move(next);
            cols_ = cols;
        };
        if (cols > cols_) {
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

    void beginUpdate() { ++updating_; }

    void endUpdate() {
        if (updating_ == 0 || --updating_ > 0 || !dirty_)
            return;
        dirty_ = false;
        // Rows or columns may have gone since the cells were written.
        const int lastRow = std::min(dirtyLastRow_, rows_ - 1);
        const int lastCol = std::min(dirtyLastCol_, cols_ - 1);
        if (dirtyFirstRow_ <= lastRow && dirtyFirstCol_ <= lastCol)
            emit dataChanged(index(dirtyFirstRow_, dirtyFirstCol_), index(lastRow, lastCol));
    }

    // Puts the data rows 1.. in the given order of their present numbers.
    void reorderDataRows(const std::vector<int>& order) {
        std::vector<Cell> next(cells_.size());
        for (int c = 0; c < cols_; ++c)
            next[c] = std::move(at(c, 0));
        for (std::size_t i = 0; i < order.size(); ++i)
            for (int c = 0; c < cols_; ++c)
                next[(i + 1) * cols_ + c] = std::move(at(c, order[i]));
        cells_ = std::move(next);
        changed(0, 1, cols_ - 1, rows_ - 1);
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }

    QVariant data(const QModelIndex& index, int role) const override {
        const Cell* cell = find(index.column(), index.row());
        if (!cell)
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return cell->text;
        case Qt::CheckStateRole:
            return cell->checkBox ? QVariant(cell->checked ? Qt::Checked : Qt::Unchecked) : QVariant();
        case Qt::BackgroundRole:
            return cell->back == noColour ? QVariant() : QVariant(QBrush(toColor(cell->back)));
        case Qt::ForegroundRole:
            return cell->fore == noColour ? QVariant() : QVariant(QBrush(toColor(cell->fore)));
        case Qt::TextAlignmentRole:
            return cell->alignment == 0 ? QVariant() : QVariant(cell->alignment);
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!contains(index.column(), index.row()))
            return false;
        Cell& cell = at(index.column(), index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            cell.text = value.toString();
            break;
        case Qt::CheckStateRole: {
            if (!cell.checkBox)
                return false;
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

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const Cell* cell = find(index.column(), index.row());
        if (!cell)
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled;
        if (cell->checkBox)
            flags |= Qt::ItemIsUserCheckable;
        if (cell->editable)
            flags |= Qt::ItemIsSelectable | Qt::ItemIsEditable;
        return flags;
    }

private:
    std::vector<Cell> cells_;
    int rows_ = 1;
    int cols_ = 1;
    int updating_ = 0;
    bool dirty_ = false;
    int dirtyFirstCol_ = 0, dirtyFirstRow_ = 0, dirtyLastCol_ = 0, dirtyLastRow_ = 0;
};

Spread::Spread(QWidget* parent) : QTableView(parent), cells_(new Cells(this)) {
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
    widths_.assign(1, defaultColumnWidth);
    applyWidth(0);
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
    cells_->setRows(std::max(rows, 0) + 1);
}

int Spread::MaxCols() const {
    return cells_->cols() - 1;
}

void Spread::SetMaxCols(int cols) {
    const int before = cells_->cols();
    cells_->setCols(std::max(cols, 0) + 1);
    widths_.resize(cells_->cols(), defaultColumnWidth);
    for (int c = before; c < cells_->cols(); ++c)
        applyWidth(c);
}

QString Spread::Text(int col, int row) const {
    const Cells::Cell* cell = cells_->find(col, row);
    return cell ? cell->text : QString();
}

void Spread::SetText(int col, int row, const QString& text) {
    if (!cells_->contains(col, row))
        return;
    cells_->at(col, row).text = text;
    cells_->changed(col, row, col, row);
}

QString Spread::Value(int col, int row) const {
    const Cells::Cell* cell = cells_->find(col, row);
    if (!cell)
        return {};
    if (cell->checkBox)
        return cell->checked ? QStringLiteral("1") : QStringLiteral("0");
    return cell->text;
}

void Spread::SetValue(int col, int row, const QString& value) {
    if (!cells_->contains(col, row))
        return;
    Cells::Cell& cell = cells_->at(col, row);
    if (cell.checkBox)
        cell.checked = value.trimmed() == QLatin1String("1");
    else
        cell.text = value;
    cells_->changed(col, row, col, row);
}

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
        firstCol = 0;
        lastCol = cells_->cols() - 1;
    }
    if (firstRow < 0) {
        firstRow = 0;
        lastRow = cells_->rows() - 1;
    }
    lastCol = std::min(lastCol, cells_->cols() - 1);
    lastRow = std::min(lastRow, cells_->rows() - 1);
    if (firstCol > lastCol || firstRow > lastRow)
        return;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstCol; c <= lastCol; ++c)
            apply(cells_->at(c, r));
    cells_->changed(firstCol, firstRow, lastCol, lastRow);
}

void Spread::SetBackColor(int colour) {
    const int c = fromColor(toColor(colour));
    forSelection([&](Cells::Cell& cell) { cell.back = c; });
}

void Spread::SetForeColor(int colour) {
    const int c = fromColor(toColor(colour));
    forSelection([&](Cells::Cell& cell) { cell.fore = c; });
}

int Spread::BackColor(int col, int row) const {
    const Cells::Cell* cell = cells_->find(col, row);
    if (cell && cell->back != noColour)
        return cell->back;
    return fromColor(row == 0 || col == 0 ? headerBack : palette().color(QPalette::Base));
}

int Spread::ForeColor(int col, int row) const {
    const Cells::Cell* cell = cells_->find(col, row);
    if (cell && cell->fore != noColour)
        return cell->fore;
    return fromColor(palette().color(QPalette::Text));
}

void Spread::SetTextAlignment(Qt::Alignment alignment) {
    forSelection([&](Cells::Cell& cell) { cell.alignment = int(alignment); });
}

void Spread::SetCellTypeCheckBox() {
    forSelection([](Cells::Cell& cell) {
        cell.checkBox = true;
        cell.editable = false;
        cell.checked = cell.text.trimmed() == QLatin1String("1");
        cell.text.clear();
    });
}

bool Spread::IsCheckBox(int col, int row) const {
    const Cells::Cell* cell = cells_->find(col, row);
    return cell && cell->checkBox;
}

void Spread::SetCellTypeEdit() {
    forSelection([](Cells::Cell& cell) {
        cell.checkBox = false;
        cell.checked = false;
        cell.editable = true;
    });
}

void Spread::SetRowCells(int row, int firstCol, const QString* texts, int count, int back, int fore) {
    if (row < 0 || row >= cells_->rows() || firstCol < 0)
        return;
    const int cols = cells_->cols();
    const int backColour = fromColor(toColor(back));
    const int foreColour = fromColor(toColor(fore));
    for (int c = 0; c < cols; ++c)
        cells_->at(c, row).back = backColour;
    const int last = std::min(firstCol + count, cols);
    for (int c = firstCol; c < last; ++c) {
        Cells::Cell& cell = cells_->at(c, row);
        cell.text = texts[c - firstCol];
        cell.fore = foreColour;
    }
    cells_->changed(0, row, cols - 1, row);
}

void Spread::BeginUpdate() {
    cells_->beginUpdate();
}

void Spread::EndUpdate() {
    cells_->endUpdate();
}

double Spread::ColWidth(int col) const {
    if (col < 0 || col >= static_cast<int>(widths_.size()))
        return 0;
    return widths_[col];
}

void Spread::SetColWidth(int col, double width) {
    if (col < 0 || col >= cells_->cols())
        return;
    widths_.resize(cells_->cols(), defaultColumnWidth);
    widths_[col] = width;
    applyWidth(col);
}

void Spread::applyWidth(int col) {
    const double charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    setColumnWidth(col, std::max(0, qRound(widths_[col] * charWidth)));
}

int Spread::ActiveRow() const {
    return std::max(currentIndex().row(), 0);
}

int Spread::ActiveCol() const {
    return std::max(currentIndex().column(), 0);
}

void Spread::SetActiveCell(int col, int row) {
    setCurrentIndex(cells_->index(row, col));
}

void Spread::SetGridShowVert(bool show) {
    showVert_ = show;
    viewport()->update();
}

void Spread::SetGridShowHoriz(bool show) {
    showHoriz_ = show;
    viewport()->update();
}

void Spread::SortByColumn(int keyCol) {
    if (keyCol < 0 || keyCol >= cells_->cols() || cells_->rows() < 3)
        return;
    std::vector<int> order(cells_->rows() - 1);
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return cells_->at(keyCol, a).text < cells_->at(keyCol, b).text; });
    cells_->reorderDataRows(order);
}
