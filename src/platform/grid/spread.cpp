#include "platform/grid/spread.h"

#include <QHeaderView>

Spread::Spread(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setRowCount(1);
    setColumnCount(1);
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
    setColumnCount(std::max(cols, 0) + 1);
}

QString Spread::Text(int col, int row) const {
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text() : QString();
}

void Spread::SetText(int col, int row, const QString& text) {
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return;
    QTableWidgetItem* cell = item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, col, cell);
    }
    cell->setText(text);
}
