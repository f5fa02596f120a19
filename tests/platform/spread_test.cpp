#include "platform/grid/spread.h"
#include "support/grid_sight.h"

#include <QBrush>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

const int green = Spread::rgb(0, 255, 0);
const int red = Spread::rgb(255, 0, 0);
const int blue = Spread::rgb(0, 0, 255);

Spread& filled(Spread& grid, int cols, int rows) {
    grid.SetMaxCols(cols);
    grid.SetMaxRows(rows);
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c)
            grid.SetText(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
    return grid;
}

} // namespace

TEST(Spread, CountsDataRowsAndColumnsAndKeepsTheHeaderCells) {
    Spread grid;
    EXPECT_EQ(grid.MaxRows(), 0);
    EXPECT_EQ(grid.MaxCols(), 0);
    filled(grid, 20, 3);
    EXPECT_EQ(grid.model()->columnCount(), 21); // the header column besides the 20 data columns
    EXPECT_EQ(grid.Text(20, 3), QStringLiteral("20,3"));
    grid.SetMaxRows(0);
    EXPECT_EQ(grid.MaxRows(), 0);
    EXPECT_EQ(grid.Text(5, 0), QStringLiteral("5,0")); // the header row stays
    EXPECT_EQ(grid.Text(5, 1), QString());
    grid.SetMaxRows(-3);
    EXPECT_EQ(grid.MaxRows(), 0);
}

TEST(Spread, CellsOutsideTheGridReadEmptyAndIgnoreWrites) {
    Spread grid;
    filled(grid, 2, 2);
    grid.SetText(3, 1, QStringLiteral("x"));
    grid.SetText(-1, 1, QStringLiteral("x"));
    EXPECT_EQ(grid.Text(3, 1), QString());
    EXPECT_EQ(grid.Text(1, 3), QString());
    EXPECT_EQ(grid.Text(-1, -1), QString());
    EXPECT_EQ(grid.Value(9, 9), QString());
    EXPECT_EQ(grid.model()->columnCount(), 3);
}

TEST(Spread, ColoursApplyToTheSelectedCellRowOrBlock) {
    Spread grid;
    filled(grid, 4, 4);
    // One cell: column, then row.
    grid.SetCol(3);
    grid.SetRow(2);
    grid.SetBackColor(blue);
    grid.SetForeColor(red);
    EXPECT_EQ(grid.BackColor(3, 2), blue);
    EXPECT_EQ(grid.ForeColor(3, 2), red);
    EXPECT_NE(grid.BackColor(2, 2), blue);
    // Column -1: the whole row, header cell included.
    grid.SetCol(-1);
    grid.SetRow(4);
    grid.SetBackColor(red);
    for (int c = 0; c <= 4; ++c)
        EXPECT_EQ(grid.BackColor(c, 4), red) << c;
    EXPECT_NE(grid.BackColor(0, 3), red);
    // Block mode: the rectangle between the corners, whichever way they are given.
    grid.SetCol(2);
    grid.SetRow(3);
    grid.SetCol2(1);
    grid.SetRow2(1);
    grid.SetBlockMode(true);
    grid.SetBackColor(green);
    grid.SetBlockMode(false);
    for (int r = 0; r <= 4; ++r)
        for (int c = 0; c <= 4; ++c)
            EXPECT_EQ(grid.BackColor(c, r) == green, c >= 1 && c <= 2 && r >= 1 && r <= 3) << c << "," << r;
    // -1 both ways: every cell.
    grid.SetCol(-1);
    grid.SetRow(-1);
    grid.SetBackColor(blue);
    EXPECT_EQ(grid.BackColor(0, 0), blue);
    EXPECT_EQ(grid.BackColor(4, 4), blue);
}

TEST(Spread, CheckBoxCellsHoldOneOrZero) {
    Spread grid;
    filled(grid, 3, 2);
    grid.SetCol(1);
    grid.SetRow(2);
    grid.SetCellTypeCheckBox();
    EXPECT_TRUE(grid.IsCheckBox(1, 2));
    EXPECT_FALSE(grid.IsCheckBox(1, 1));
    EXPECT_EQ(grid.Value(1, 2), QStringLiteral("0"));
    grid.SetValue(1, 2, QStringLiteral("1"));
    EXPECT_EQ(grid.Value(1, 2), QStringLiteral("1"));
    grid.SetValue(1, 2, QStringLiteral("0"));
    EXPECT_EQ(grid.Value(1, 2), QStringLiteral("0"));
    EXPECT_EQ(grid.Value(2, 2), QStringLiteral("2,2"));
}

TEST(Spread, ColumnWidthsInCharacters) {
    Spread grid;
    grid.SetMaxCols(3);
    grid.SetColWidth(1, 4.8);
    grid.SetColWidth(2, 9.6);
    EXPECT_DOUBLE_EQ(grid.ColWidth(1), 4.8);
    EXPECT_DOUBLE_EQ(grid.ColWidth(2), 9.6);
    EXPECT_NEAR(grid.columnWidth(2), 2 * grid.columnWidth(1), 1.0);
    EXPECT_EQ(grid.ColWidth(7), 0);
    grid.SetColWidth(7, 3); // outside: ignored
    EXPECT_EQ(grid.model()->columnCount(), 4);
}

TEST(Spread, SortsDataRowsByTheKeyColumnKeepingEqualKeysInOrder) {
    Spread grid;
    grid.SetMaxCols(2);
    grid.SetMaxRows(4);
    grid.SetText(1, 0, QStringLiteral("key"));
    const QStringList keys{"200305", "200301", "200305", "200212"};
    for (int r = 1; r <= 4; ++r) {
        grid.SetText(1, r, keys[r - 1]);
        grid.SetText(2, r, QStringLiteral("row%1").arg(r));
    }
    grid.SetCol(2);
    grid.SetRow(3);
    grid.SetBackColor(red);
    grid.SortByColumn(1);
    EXPECT_EQ(grid.Text(1, 0), QStringLiteral("key"));
    const QStringList expected{"row4", "row2", "row1", "row3"};
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(grid.Text(2, r), expected[r - 1]) << r;
    EXPECT_EQ(grid.BackColor(2, 4), red); // row 3's colour moved with it
}

TEST(Spread, ClicksReportColumnAndRowAndMakeTheActiveRow) {
    Spread grid;
    filled(grid, 4, 4);
    grid.resize(600, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy clicks(&grid, &Spread::Click);
    QSignalSpy doubles(&grid, &Spread::DblClick);
    const QPoint centre = grid.visualRect(grid.model()->index(2, 3)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 3);
    EXPECT_EQ(clicks[0][1].toInt(), 2);
    EXPECT_EQ(grid.ActiveRow(), 2);
    EXPECT_EQ(grid.ActiveCol(), 3);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centre);
    ASSERT_EQ(doubles.size(), 1);
    EXPECT_EQ(doubles[0][0].toInt(), 3);
    EXPECT_EQ(doubles[0][1].toInt(), 2);
}

TEST(Spread, ChangingTheColumnsOrRowsKeepsTheCellsThatStay) {
    Spread grid;
    filled(grid, 3, 3);
    grid.SetCol(2);
    grid.SetRow(3);
    grid.SetBackColor(red);
    grid.SetMaxCols(5);
    EXPECT_EQ(grid.Text(3, 3), QStringLiteral("3,3"));
    EXPECT_EQ(grid.Text(0, 2), QStringLiteral("0,2"));
    EXPECT_EQ(grid.Text(4, 1), QString());
    EXPECT_EQ(grid.BackColor(2, 3), red);
    grid.SetMaxCols(1);
    EXPECT_EQ(grid.Text(1, 3), QStringLiteral("1,3"));
    EXPECT_EQ(grid.Text(2, 3), QString());
    grid.SetMaxCols(3);
    EXPECT_EQ(grid.Text(2, 3), QString()); // a column that went comes back empty
    EXPECT_NE(grid.BackColor(2, 3), red);
    grid.SetMaxRows(1);
    grid.SetMaxRows(3);
    EXPECT_EQ(grid.Text(1, 1), QStringLiteral("1,1"));
    EXPECT_EQ(grid.Text(1, 3), QString());
}

TEST(Spread, RowsWrittenInOneUpdateReachTheViewOnce) {
    Spread grid;
    grid.SetMaxCols(3);
    grid.SetMaxRows(4);
    QSignalSpy changes(grid.model(), &QAbstractItemModel::dataChanged);
    const QString texts[] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    grid.BeginUpdate();
    grid.BeginUpdate();
    grid.SetRowCells(2, 1, texts, 3, blue, red);
    grid.EndUpdate();
    grid.SetRowCells(3, 2, texts, 3, green, blue); // the last text falls outside the grid
    grid.SetRowCells(7, 1, texts, 3, green, blue); // a row outside the grid
    EXPECT_EQ(changes.size(), 0);
    grid.EndUpdate();
    ASSERT_EQ(changes.size(), 1);
    const auto first = changes[0][0].value<QModelIndex>(), last = changes[0][1].value<QModelIndex>();
    EXPECT_EQ(std::make_pair(first.row(), first.column()), std::make_pair(2, 0));
    EXPECT_EQ(std::make_pair(last.row(), last.column()), std::make_pair(3, 3));

    EXPECT_EQ(grid.Text(0, 2), QString());
    EXPECT_EQ(grid.Text(3, 2), QStringLiteral("c"));
    EXPECT_EQ(grid.Text(2, 3), QStringLiteral("a"));
    EXPECT_EQ(grid.Text(3, 3), QStringLiteral("b"));
    for (int c = 0; c <= 3; ++c) {
        EXPECT_EQ(grid.BackColor(c, 2), blue) << c; // the header cell too
        EXPECT_EQ(grid.BackColor(c, 3), green) << c;
    }
    EXPECT_NE(grid.ForeColor(0, 2), red); // texts only
    EXPECT_EQ(grid.ForeColor(1, 2), red);
    EXPECT_NE(grid.ForeColor(1, 3), blue);
    EXPECT_EQ(grid.ForeColor(2, 3), blue);
    // What the view paints.
    EXPECT_EQ(grid.model()->index(2, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    EXPECT_EQ(grid.model()->index(2, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_EQ(grid.model()->index(2, 1).data().toString(), QStringLiteral("a"));

    // Outside an update every write is shown at once.
    grid.SetText(1, 1, QStringLiteral("x"));
    EXPECT_EQ(changes.size(), 2);
}

TEST(Spread, AlignmentAppliesToTheSelectedCells) {
    Spread grid;
    filled(grid, 2, 2);
    grid.SetCol(-1);
    grid.SetRow(0);
    grid.SetTextAlignment(Qt::AlignCenter);
    EXPECT_EQ(grid.model()->index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_FALSE(grid.model()->index(1, 2).data(Qt::TextAlignmentRole).isValid());
}

TEST(Spread, TheUserTicksCheckBoxesAndTypesIntoEditCellsOnly) {
    Spread grid;
    filled(grid, 3, 2);
    grid.SetCol(1);
    grid.SetRow(1);
    grid.SetCellTypeCheckBox();
    grid.SetCol(2);
    grid.SetCellTypeEdit();
    grid.resize(600, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    grid.SetActiveCell(1, 1);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(grid.Value(1, 1), QStringLiteral("1"));
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(grid.Value(1, 1), QStringLiteral("0"));

    const auto type = [&](int col, int row, const QString& text) {
        grid.edit(grid.model()->index(row, col));
        auto* editor = grid.viewport()->findChild<QLineEdit*>();
        if (!editor)
            return false;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over and goes once the events are seen to.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    };
    EXPECT_TRUE(type(2, 1, QStringLiteral("42")));
    EXPECT_EQ(grid.Text(2, 1), QStringLiteral("42"));
    EXPECT_FALSE(type(3, 1, QStringLiteral("42"))); // an ordinary cell is read-only
    EXPECT_EQ(grid.Text(3, 1), QStringLiteral("3,1"));
    // A check box made an edit cell again takes text.
    grid.SetCol(1);
    grid.SetCellTypeEdit();
    EXPECT_FALSE(grid.IsCheckBox(1, 1));
    EXPECT_TRUE(type(1, 1, QStringLiteral("7")));
    EXPECT_EQ(grid.Value(1, 1), QStringLiteral("7"));
}

namespace {

// The width a cell needs for its text as the style lays it out, margins included.
int neededWidth(Spread& grid, int col, int row) {
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.font = grid.font();
    option.widget = &grid;
    return grid.itemDelegate()->sizeHint(option, grid.model()->index(row, col)).width();
}

} // namespace

TEST(Spread, ColumnsFitTheirWidestTextAndNeverGoBelowTheirWidth) {
    Spread grid;
    grid.SetMaxCols(3);
    grid.SetMaxRows(2);
    for (int c = 0; c <= 3; ++c)
        grid.SetColWidth(c, 3.8);
    const int least = grid.columnWidth(3);
    grid.SetText(0, 1, QStringLiteral("買進根本資產獲利"));
    grid.SetText(1, 1, QStringLiteral("-12345.00"));
    grid.SetText(1, 2, QStringLiteral("-74.00"));
    grid.SetText(2, 1, QStringLiteral("5800"));
    grid.SetText(3, 1, QStringLiteral("1"));
    for (int c = 0; c <= 2; ++c) {
        EXPECT_GE(grid.columnWidth(c), neededWidth(grid, c, 1)) << c;
        EXPECT_GT(grid.columnWidth(c), least) << c;
    }
    EXPECT_EQ(grid.columnWidth(3), least); // a short text keeps the column's own width
    EXPECT_DOUBLE_EQ(grid.ColWidth(1), 3.8);

    // A narrower text in place of the widest lets the column narrow to what it still holds, also when written in
    // one update; emptying the rows takes it back to its own width.
    grid.SetText(1, 1, QStringLiteral("0"));
    EXPECT_GE(grid.columnWidth(1), neededWidth(grid, 1, 2));
    EXPECT_LT(grid.columnWidth(1), neededWidth(grid, 1, 1) + neededWidth(grid, 1, 2));
    const int holdingMinus74 = grid.columnWidth(1);
    grid.BeginUpdate();
    grid.SetText(1, 2, QStringLiteral("-1234567.00"));
    grid.SetText(1, 2, QStringLiteral("7"));
    grid.EndUpdate();
    EXPECT_LT(grid.columnWidth(1), holdingMinus74);
    grid.SetMaxRows(0);
    EXPECT_EQ(grid.columnWidth(1), least);

    // A larger font measures again.
    grid.SetMaxRows(1);
    grid.SetText(1, 1, QStringLiteral("-12345.00"));
    const int before = grid.columnWidth(1);
    QFont larger = grid.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    grid.setFont(larger);
    EXPECT_GE(grid.columnWidth(1), neededWidth(grid, 1, 1));
    EXPECT_GT(grid.columnWidth(1), before);
}

namespace {

// Quote-like rows that count how many texts the grid asked for.
class CountedRows : public SpreadRows {
public:
    explicit CountedRows(int count, int* asked) : count_(count), asked_(asked) {}
    int Count() const override { return count_; }
    QString Text(int col, int index) const override {
        ++*asked_;
        return col == 0 ? QString() : QStringLiteral("%1.%2").arg(index).arg(col);
    }
    int BackColor(int index) const override { return index % 2 ? blue : green; }
    int ForeColor(int col, int) const override { return col == 0 ? -1 : red; }
    qreal WidestText(int col, const QFontMetricsF& metrics) const override {
        return col == 0 ? 0 : metrics.horizontalAdvance(QStringLiteral("%1.%2").arg(count_ - 1).arg(col));
    }

private:
    int count_;
    int* asked_;
};

} // namespace

TEST(Spread, RowsHandedOverAreFormattedOnlyWhereShownOrRead) {
    Spread grid;
    grid.SetMaxCols(3);
    grid.SetText(2, 0, QStringLiteral("title"));
    grid.resize(400, 200);
    int asked = 0;
    grid.SetDataRows(std::make_unique<CountedRows>(20000, &asked));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(grid.MaxRows(), 20000);
    EXPECT_EQ(grid.Text(2, 0), QStringLiteral("title"));
    EXPECT_EQ(grid.Text(3, 12345), QStringLiteral("12344.3"));
    EXPECT_EQ(grid.Value(3, 12345), QStringLiteral("12344.3"));
    EXPECT_EQ(grid.Text(0, 5), QString());
    EXPECT_EQ(grid.Text(1, 20001), QString());
    EXPECT_EQ(grid.BackColor(0, 2), blue);
    EXPECT_EQ(grid.BackColor(3, 3), green);
    EXPECT_EQ(grid.ForeColor(2, 3), red);
    EXPECT_NE(grid.ForeColor(0, 3), red);
    EXPECT_EQ(grid.model()->index(2, 1).data().toString(), QStringLiteral("1.1"));
    EXPECT_GE(grid.columnWidth(3), neededWidth(grid, 3, 20000));

    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    asked = 0;
    grid.viewport()->repaint();
    EXPECT_GT(asked, 0);
    EXPECT_LT(asked, 400); // the rows on the screen, not the twenty thousand

    // A write makes ordinary cells of them, texts and colours kept; emptying the grid lets them go.
    grid.SetMaxRows(3);
    EXPECT_EQ(grid.MaxRows(), 3);
    grid.SetText(1, 2, QStringLiteral("x"));
    EXPECT_EQ(grid.Text(1, 2), QStringLiteral("x"));
    EXPECT_EQ(grid.Text(2, 3), QStringLiteral("2.2"));
    EXPECT_EQ(grid.BackColor(1, 3), green);
    grid.SetDataRows(std::make_unique<CountedRows>(5, &asked));
    grid.SetCol(1);
    grid.SetRow(2);
    grid.SetBackColor(red);
    EXPECT_EQ(grid.BackColor(1, 2), red);
    EXPECT_EQ(grid.Text(1, 2), QStringLiteral("1.1"));
    grid.SetMaxRows(0);
    EXPECT_EQ(grid.MaxRows(), 0);
    EXPECT_EQ(grid.Text(2, 0), QStringLiteral("title"));
}

// The title row and the label column, and the columns a window freezes, stay in view while the cells scroll
// under them, whether the user scrolls by the keys or by the scroll bar; a frozen cell clicked or ticked is
// the grid's own cell.
TEST(Spread, TitleRowAndLabelColumnsStayInViewWhileCellsScroll) {
    Spread grid;
    filled(grid, 30, 60);
    grid.SetColsFrozen(1);
    grid.resize(420, 260);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const int rowHeight = grid.rowHeight(0);
    const int frozenWidth = grid.columnWidth(0) + grid.columnWidth(1);
    const QPoint corner(3, 3), title(frozenWidth + 5, rowHeight / 2), label(5, 3 * rowHeight + rowHeight / 2),
        id(grid.columnWidth(0) + 5, label.y()), cells(frozenWidth + 5, label.y());

    // To the far end by the keys.
    grid.setFocus();
    grid.SetActiveCell(2, 1);
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    ASSERT_GT(grid.verticalScrollBar()->value(), 0);
    ASSERT_GT(grid.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(sight::cellAt(&grid, corner), std::make_pair(0, 0));
    const auto [titleCol, titleRow] = sight::cellAt(&grid, title);
    EXPECT_EQ(titleRow, 0);
    EXPECT_GT(titleCol, 2); // a scrolled column's title
    const auto [labelCol, labelRow] = sight::cellAt(&grid, label);
    EXPECT_EQ(labelCol, 0);
    EXPECT_GT(labelRow, 3); // a scrolled row's label
    EXPECT_EQ(sight::cellAt(&grid, id), std::make_pair(1, labelRow));
    EXPECT_EQ(sight::cellAt(&grid, cells), std::make_pair(titleCol, labelRow));
    // The last cell, reached by the keys, lies beside the frozen ones, not under them.
    const QRect last = grid.visualRect(grid.model()->index(60, 30));
    EXPECT_GE(last.left(), frozenWidth);
    EXPECT_GE(last.top(), rowHeight);

    // Back to the start by the keys: the first scrolled row and column lie beside the frozen ones again.
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(sight::cellAt(&grid, QPoint(frozenWidth + 2, rowHeight + 2)), std::make_pair(2, 1));

    // A page down by the scroll bar, below its handle.
    QScrollBar* bar = grid.verticalScrollBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
    ASSERT_GT(bar->value(), 0);
    EXPECT_EQ(sight::cellAt(&grid, title).second, 0);
    EXPECT_EQ(sight::cellAt(&grid, label), std::make_pair(0, bar->value() + 3));

    // A click on a frozen label is a click on the grid's cell there.
    QSignalSpy clicks(&grid, &Spread::Click);
    const auto [target, at] = sight::under(&grid, label);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 0);
    EXPECT_EQ(clicks[0][1].toInt(), bar->value() + 3);
    EXPECT_EQ(grid.ActiveRow(), bar->value() + 3);
    EXPECT_GT(bar->value(), 0); // the click scrolled nothing
}
