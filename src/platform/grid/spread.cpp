#include "platform/grid/spread.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// New columns start this many characters wide.
constexpr double defaultColumnWidth = 8.0;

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

Spread::Spread(QWidget* parent) : QTableWidget(parent) {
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
    setRowCount(1);
    setColumnCount(1);
    widths_.assign(1, defaultColumnWidth);
    applyWidth(0);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int col) { emit Click(col, row); });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) { emit DblClick(col, row); });
}

int Spread::MaxRows() const {
    return rowCount() - 1;
}

void Spread::SetMaxRows(int rows) {
    setRowCount(std::max(rows, 0) + 1);
}

int Spread::MaxCols() const {
    return columnCount() - 1;
}

void Spread::SetMaxCols(int cols) {
    const int before = columnCount();
    setColumnCount(std::max(cols, 0) + 1);
    widths_.resize(columnCount(), defaultColumnWidth);
    for (int c = before; c < columnCount(); ++c)
        applyWidth(c);
}

QTableWidgetItem* Spread::cellAt(int col, int row) {
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return nullptr;
    QTableWidgetItem* cell = item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled);
        setItem(row, col, cell);
    }
    return cell;
}

QString Spread::Text(int col, int row) const {
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text() : QString();
}

void Spread::SetText(int col, int row, const QString& text) {
    if (QTableWidgetItem* cell = cellAt(col, row))
        cell->setText(text);
}

QString Spread::Value(int col, int row) const {
    const QTableWidgetItem* cell = item(row, col);
    if (!cell)
        return {};
    if (cell->flags() & Qt::ItemIsUserCheckable)
        return cell->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    return cell->text();
}

void Spread::SetValue(int col, int row, const QString& value) {
    QTableWidgetItem* cell = cellAt(col, row);
    if (!cell)
        return;
    if (cell->flags() & Qt::ItemIsUserCheckable)
        cell->setCheckState(value.trimmed() == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
    else
        cell->setText(value);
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
        lastCol = columnCount() - 1;
    }
    if (firstRow < 0) {
        firstRow = 0;
        lastRow = rowCount() - 1;
    }
    lastCol = std::min(lastCol, columnCount() - 1);
    lastRow = std::min(lastRow, rowCount() - 1);
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstCol; c <= lastCol; ++c)
            if (QTableWidgetItem* cell = cellAt(c, r))
                apply(*cell);
}

void Spread::SetBackColor(int colour) {
    const QColor c = toColor(colour);
    forSelection([&](QTableWidgetItem& cell) { cell.setBackground(c); });
}

void Spread::SetForeColor(int colour) {
    const QColor c = toColor(colour);
    forSelection([&](QTableWidgetItem& cell) { cell.setForeground(c); });
}

int Spread::BackColor(int col, int row) const {
    const QTableWidgetItem* cell = item(row, col);
    if (cell && cell->background().style() != Qt::NoBrush)
        return fromColor(cell->background().color());
    return fromColor(row == 0 || col == 0 ? headerBack : palette().color(QPalette::Base));
}

int Spread::ForeColor(int col, int row) const {
    const QTableWidgetItem* cell = item(row, col);
    if (cell && cell->foreground().style() != Qt::NoBrush)
        return fromColor(cell->foreground().color());
    return fromColor(palette().color(QPalette::Text));
}

void Spread::SetCellTypeCheckBox() {
    forSelection([](QTableWidgetItem& cell) {
        cell.setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        cell.setCheckState(cell.text().trimmed() == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
        cell.setText(QString());
    });
}

bool Spread::IsCheckBox(int col, int row) const {
    const QTableWidgetItem* cell = item(row, col);
    return cell && (cell->flags() & Qt::ItemIsUserCheckable);
}

void Spread::SetCellTypeEdit() {
    forSelection([](QTableWidgetItem& cell) {
        cell.setData(Qt::CheckStateRole, QVariant());
        cell.setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    });
}

double Spread::ColWidth(int col) const {
    if (col < 0 || col >= static_cast<int>(widths_.size()))
        return 0;
    return widths_[col];
}

void Spread::SetColWidth(int col, double width) {
    if (col < 0 || col >= columnCount())
        return;
    widths_.resize(columnCount(), defaultColumnWidth);
    widths_[col] = width;
    applyWidth(col);
}

void Spread::applyWidth(int col) {
    const double charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    setColumnWidth(col, std::max(0, qRound(widths_[col] * charWidth)));
}

int Spread::ActiveRow() const {
    return std::max(currentRow(), 0);
}

int Spread::ActiveCol() const {
    return std::max(currentColumn(), 0);
}

void Spread::SetActiveCell(int col, int row) {
    setCurrentCell(row, col);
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
    if (keyCol < 0 || keyCol >= columnCount() || rowCount() < 3)
        return;
    std::vector<std::vector<QTableWidgetItem*>> rows;
    for (int r = 1; r < rowCount(); ++r) {
        std::vector<QTableWidgetItem*> cells;
        for (int c = 0; c < columnCount(); ++c)
            cells.push_back(takeItem(r, c));
        rows.push_back(std::move(cells));
    }
    const auto key = [keyCol](const std::vector<QTableWidgetItem*>& cells) {
        return cells[keyCol] ? cells[keyCol]->text() : QString();
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    for (int r = 1; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (rows[r - 1][c])
                setItem(r, c, rows[r - 1][c]);
}
