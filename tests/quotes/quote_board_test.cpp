#include "db/frmDb.h"
#include "platform/text/numtext.h"
#include "quote_fixture.h"
#include "quotes/fm205.h"
#include "quotes/fm206.h"
#include "session/fm98.h"
#include "support/grid_sight.h"

#include <QDate>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <cmath>
#include <limits>
#include <random>

namespace {

const QColor kBlack(0, 0, 0), kDarkGrey(20, 20, 20), kRed(255, 0, 0), kGreen(0, 255, 0), kWhite(255, 255, 255);

class QuoteBoard : public QuoteWindows {
protected:
    void SetUp() override { fixture::standardMarket(); }

    // A board opened from the main menu with nothing asked for.
    void open() { board.show(); }

    // The user chooses TXO, sets the trade-date range and presses 確定.
    void queryTxo(const QDate& from, const QDate& to) {
        user::choose(board.cmbOpId, QStringLiteral("TXO-台指選擇權"));
        board.dtDate1->setDate(from);
        board.dtDate2->setDate(to);
        user::click(board.btnOk);
    }

    Tfm0206 board;
};

// "MM/DD type month strike" of each grid row, to compare filtered results.
QStringList rowKeys(Spread* grid) {
    QStringList keys;
    for (int row = 1; row <= grid->MaxRows(); ++row)
        keys << grid->Text(1, row).mid(5) + ' ' + grid->Text(2, row) + ' ' + grid->Text(3, row) + ' ' +
                    grid->Text(4, row);
    keys.sort();
    return keys;
}

} // namespace

TEST_F(QuoteBoard, OpensWithTheOptionListAndNoQuotes) {
    open();
    EXPECT_EQ(board.objectName(), "fm0206");
    EXPECT_EQ(board.txtTitle->text(), "台股選擇權行情看板");
    QStringList items;
    for (int i = 0; i < board.cmbOpId->count(); ++i)
        items << board.cmbOpId->itemText(i);
    EXPECT_EQ(items, QStringList({"CAO-台積電選擇權", "EMP-無行情選擇權", "TXO-台指選擇權"}));
    EXPECT_EQ(board.cmbOpId->currentIndex(), -1);
    EXPECT_EQ(board.vaSpread1->MaxRows(), 0);
    EXPECT_EQ(board.vaSpread1->MaxCols(), 13);
    EXPECT_EQ(board.vaSpread1->Text(1, 0), "日期");
    EXPECT_EQ(board.vaSpread1->Text(4, 0), "屨約價");
    EXPECT_EQ(board.vaSpread1->Text(13, 0), "漲跌%");
    EXPECT_EQ(board.dtDate1->date(), QDate(2003, 2, 26));
    EXPECT_EQ(board.dtDate2->date(), QDate(2003, 2, 26));
    EXPECT_EQ(board.cmbOrder->currentText(), "交易日期");
    EXPECT_EQ(board.cmbOpType->currentText(), "不限");
    EXPECT_EQ(board.cmbCondition->currentText(), "=");
    EXPECT_EQ(board.cmbMM->currentText(), "不限");
    EXPECT_EQ(board.cmbMM->itemText(0), "01");
    // Contract years from 2001 to next year, then 不限.
    const int nextYear = QDate::currentDate().year() + 1;
    ASSERT_EQ(board.cmbYYYY->count(), nextYear - 2001 + 2);
    EXPECT_EQ(board.cmbYYYY->itemText(0), "2001");
    EXPECT_EQ(board.cmbYYYY->itemText(board.cmbYYYY->count() - 2), QString::number(nextYear));
    EXPECT_EQ(board.cmbYYYY->currentText(), "不限");
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(QuoteBoard, ChoosingAnOptionMovesTheDatesAndShowsItsUnderlyingWithoutQuerying) {
    open();
    user::choose(board.cmbOpId, QStringLiteral("CAO-台積電選擇權"));
    EXPECT_EQ(board.dtDate1->date(), QDate(2003, 2, 20));
    EXPECT_EQ(board.dtDate2->date(), QDate(2003, 2, 20));
    EXPECT_EQ(board.txtStkId->text(), "2330-台積電選擇權");
    EXPECT_EQ(board.txtStkPrice->text(), "44.10");
    EXPECT_EQ(fm098->UnderlyingPrice, "44.10");
    EXPECT_EQ(fm098->UnderlyingId, "2330");
    // The dividend of 2002, the year before the quotes' end date.
    EXPECT_EQ(board.txtD->text(), "0.60");
    EXPECT_EQ(fm098->DividendText, "0.60");
    EXPECT_EQ(board.txtDate->text(), "2003/02/20");
    EXPECT_EQ(board.vaSpread1->MaxRows(), 0);

    // An option without any stored quote keeps the dates and fails nothing; its dividend is "0.00".
    user::choose(board.cmbOpId, QStringLiteral("EMP-無行情選擇權"));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(board.dtDate1->date(), QDate(2003, 2, 20));
    EXPECT_EQ(board.txtStkId->text(), "2330-無行情選擇權");
    EXPECT_EQ(board.txtStkPrice->text(), "44.10");
    EXPECT_EQ(board.txtD->text(), "0.00");
}

TEST_F(QuoteBoard, FiltersAndTheirCombinations) {
    struct Case {
        const char* what;
        const char* type;
        const char* year;
        const char* month;
        const char* condition;
        const char* strike;
        QDate from, to;
        QStringList rows;
    };
    const QDate d24(2003, 2, 24), d25(2003, 2, 25), d26(2003, 2, 26);
    const QString a = "02/26 P 200303 4600", b = "02/26 C 200304 4500", c = "02/25 C 200303 4600",
                  d = "02/26 C 200303 4700", e = "02/24 C 200303 4500", f = "02/26 C 200303 4500";
    const Case cases[] = {
        {"no filter", "不限", "不限", "不限", "不限", "", d24, d26, {a, b, c, d, e, f}},
        {"calls", "買權", "不限", "不限", "不限", "", d24, d26, {b, c, d, e, f}},
        {"puts", "賣權", "不限", "不限", "不限", "", d24, d26, {a}},
        {"contract month", "不限", "2003", "03", "不限", "", d24, d26, {a, c, d, e, f}},
        {"year without month", "不限", "2003", "不限", "不限", "", d24, d26, {a, b, c, d, e, f}},
        {"month without year", "不限", "不限", "04", "不限", "", d24, d26, {a, b, c, d, e, f}},
        {"calls of April", "買權", "2003", "04", "不限", "", d24, d26, {b}},
        {"strike =", "不限", "不限", "不限", "=", "4600", d24, d26, {a, c}},
        {"strike >", "不限", "不限", "不限", ">", "4600", d24, d26, {d}},
        {"strike <", "不限", "不限", "不限", "<", "4600", d24, d26, {b, e, f}},
        {"strike >=", "不限", "不限", "不限", ">=", "4600", d24, d26, {a, c, d}},
        {"strike <=", "不限", "不限", "不限", "<=", "4500", d24, d26, {b, e, f}},
        {"operator without strike", "不限", "不限", "不限", ">", "", d24, d26, {a, b, c, d, e, f}},
        {"one day", "不限", "不限", "不限", "不限", "", d25, d25, {c}},
        {"all together", "買權", "2003", "03", ">", "4500", d26, d26, {d}},
        {"range after the data", "不限", "不限", "不限", "不限", "", QDate(2003, 3, 1), QDate(2003, 3, 9), {}},
    };
    open();
    for (const Case& x : cases) {
        SCOPED_TRACE(x.what);
        user::choose(board.cmbOpType, QString::fromUtf8(x.type));
        user::choose(board.cmbYYYY, QString::fromUtf8(x.year));
        user::choose(board.cmbMM, QString::fromUtf8(x.month));
        user::choose(board.cmbCondition, QString::fromUtf8(x.condition));
        board.txtEp->setText(QString::fromUtf8(x.strike));
        queryTxo(x.from, x.to);
        QStringList expected = x.rows;
        expected.sort();
        EXPECT_EQ(rowKeys(board.vaSpread1), expected);
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(QuoteBoard, ChoosingNoStrikeConditionEmptiesTheStrike) {
    open();
    user::choose(board.cmbCondition, ">");
    board.txtEp->setText("4600");
    user::choose(board.cmbCondition, "不限");
    EXPECT_EQ(board.txtEp->text(), "");
}

TEST_F(QuoteBoard, SortOrders) {
    // Preselected on opening: the first query finds no order chosen and sorts by type and strike.
    fm098->PickOpId = "TXO-台指選擇權";
    open();
    EXPECT_EQ(board.cmbOrder->currentText(), "交易日期");
    EXPECT_EQ(user::column(board.vaSpread1, 2), QStringList({"C", "C", "C", "P"}));
    EXPECT_EQ(user::column(board.vaSpread1, 4), QStringList({"4500", "4500", "4700", "4600"}));

    // 確定 afterwards sorts by type and trade date.
    board.dtDate1->setDate(QDate(2003, 2, 24));
    user::click(board.btnOk);
    EXPECT_EQ(user::column(board.vaSpread1, 1),
              QStringList({"2003/02/24", "2003/02/25", "2003/02/26", "2003/02/26", "2003/02/26", "2003/02/26"}));
    EXPECT_EQ(user::column(board.vaSpread1, 2), QStringList({"C", "C", "C", "C", "C", "P"}));

    user::choose(board.cmbOrder, "到期時間");
    user::click(board.btnOk);
    EXPECT_EQ(user::column(board.vaSpread1, 3),
              QStringList({"200303", "200303", "200303", "200303", "200304", "200303"}));

    user::choose(board.cmbOrder, "屨約價");
    user::click(board.btnOk);
    EXPECT_EQ(user::column(board.vaSpread1, 4), QStringList({"4500", "4500", "4500", "4600", "4700", "4600"}));
}

TEST_F(QuoteBoard, CellsAndRowColours) {
    open();
    queryTxo(QDate(2003, 2, 24), QDate(2003, 2, 26));
    Spread* grid = board.vaSpread1;
    ASSERT_EQ(grid->MaxRows(), 6);
    for (int row = 1; row <= grid->MaxRows(); ++row) {
        SCOPED_TRACE(row);
        // Alternate rows on the black board, the header column included.
        for (int col = 0; col <= 13; ++col)
            EXPECT_EQ(user::back(grid, col, row), row % 2 ? kBlack : kDarkGrey);
        const QString changeP = grid->Text(13, row);
        const QColor text = changeP.startsWith("▲") ? kRed : changeP.startsWith("▼") ? kGreen : kWhite;
        for (int col = 1; col <= 13; ++col)
            EXPECT_EQ(user::fore(grid, col, row), text);
    }
    // Rows 1 and 2 are the calls of 02/24 ("0.00%") and 02/25 (no change text): white.
    EXPECT_EQ(grid->Text(13, 1), "0.00%");
    EXPECT_EQ(user::fore(grid, 5, 1), kWhite);
    EXPECT_EQ(grid->Text(13, 2), "");
    EXPECT_EQ(user::fore(grid, 5, 2), kWhite);
    EXPECT_EQ(grid->Text(8, 2), "85.5");
    // The put of 02/26 comes last: falling, green.
    EXPECT_EQ(grid->Text(13, 6), "▼4.35%");
    EXPECT_EQ(grid->Text(12, 6), "-5");
    EXPECT_EQ(user::fore(grid, 1, 6), kGreen);

    int row = 0;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        if (grid->Text(4, r) == "4700")
            row = r;
    ASSERT_GT(row, 0);
    const QStringList expected = {"2003/02/26", "C",    "200303", "4700",  "40", "45", "35",
                                  "42",         "41.5", "9000",   "12000", "2",  "▲5%"};
    for (int col = 1; col <= 13; ++col)
        EXPECT_EQ(grid->Text(col, row), expected[col - 1]) << col;
    EXPECT_EQ(user::fore(grid, 13, row), kRed);
}

TEST_F(QuoteBoard, RowClickShowsTheUnderlyingCloseOfThatDay) {
    fixture::exec("DELETE FROM \"1000\" WHERE \"日期\" = '2003-02-25'");
    open();
    queryTxo(QDate(2003, 2, 24), QDate(2003, 2, 26));
    fm098->UnderlyingPrice.clear();

    user::clickRow(board.vaSpread1, 1);
    EXPECT_EQ(board.txtStkId->text(), "1000-台指選擇權");
    EXPECT_EQ(board.txtStkPrice->text(), "4550.50");
    EXPECT_EQ(fm098->UnderlyingPrice, "4550.50");
    EXPECT_EQ(fm098->UnderlyingId, "1000");
    EXPECT_EQ(board.txtDate->text(), "2003/02/24");
    EXPECT_TRUE(board.isVisible());

    // The header row shows nothing and changes nothing.
    user::clickRow(board.vaSpread1, 0);
    EXPECT_EQ(board.txtStkPrice->text(), "4550.50");
    EXPECT_EQ(board.txtDate->text(), "2003/02/24");

    // A trade date without an underlying row.
    user::clickRow(board.vaSpread1, 2);
    EXPECT_EQ(board.txtDate->text(), "2003/02/25");
    EXPECT_EQ(board.txtStkPrice->text(), "0.00");
    EXPECT_EQ(fm098->UnderlyingPrice, "0.00");
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(QuoteBoard, GridHeightFollowsTheScreenWidth) {
    open();
    for (const auto& [screen, height] : {std::pair{640, 300}, {799, 300}, {800, 400}, {1023, 400}, {1024, 580}}) {
        SCOPED_TRACE(screen);
        EXPECT_EQ(Tfm0206::QuoteGridHeight(screen), height);
        board.SizeGrid(screen);
        EXPECT_EQ(board.vaSpread1->height(), height);
    }
}

TEST_F(QuoteBoard, PreselectsOnlyAWholeListItem) {
    // An option id alone selects nothing on the board, and nothing is queried.
    fm098->PickOpId = "TXO";
    fm098->PickDate = "2003/02/26";
    open();
    EXPECT_EQ(board.cmbOpId->currentIndex(), -1);
    EXPECT_EQ(board.vaSpread1->MaxRows(), 0);
}

TEST_F(QuoteBoard, OpensOnThePickFieldsTheLastPickLeft) {
    fm098->PickOpId = "TXO-台指選擇權";
    fm098->PickOptType = "C";
    fm098->StrikeCondition = 1;
    fm098->PickStrike = "4500";
    fm098->PickDate = "2003/02/26";
    open();
    EXPECT_EQ(board.cmbOpId->currentText(), "TXO-台指選擇權");
    EXPECT_EQ(board.cmbOpType->currentText(), "買權");
    EXPECT_EQ(board.cmbCondition->currentText(), ">");
    EXPECT_EQ(board.txtEp->text(), "4500");
    EXPECT_EQ(board.dtDate1->date(), QDate(2003, 2, 26));
    EXPECT_EQ(rowKeys(board.vaSpread1), QStringList({"02/26 C 200303 4700"}));
}

TEST_F(QuoteBoard, OkWithoutAnOptionAsksForOne) {
    open();
    user::click(board.btnOk);
    EXPECT_EQ(dialogs.lastMessage(), "請選擇權證名稱");
    EXPECT_EQ(board.focusWidget(), board.cmbOpId);
    EXPECT_EQ(board.vaSpread1->MaxRows(), 0);
}

// A start date after the end date: the board says the dates are reversed and shows no quotes.
TEST_F(QuoteBoard, ReversedDatesAreTold) {
    open();
    queryTxo(QDate(2003, 2, 24), QDate(2003, 2, 26));
    ASSERT_GT(board.vaSpread1->MaxRows(), 0);
    // The days stepped by the keys: the start two days on, the end two days back.
    const auto stepDay = [](QDateEdit* picker, Qt::Key key) {
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_End); // the day
        QTest::keyClick(picker, key);
        QTest::keyClick(picker, key);
    };
    stepDay(board.dtDate1, Qt::Key_Up);
    stepDay(board.dtDate2, Qt::Key_Down);
    ASSERT_EQ(board.dtDate1->date(), QDate(2003, 2, 26));
    ASSERT_EQ(board.dtDate2->date(), QDate(2003, 2, 24));
    user::click(board.btnOk);
    EXPECT_EQ(dialogs.lastMessage(), "起始日期不得晚於起迄日期!");
    EXPECT_EQ(board.vaSpread1->MaxRows(), 0);
    EXPECT_EQ(board.focusWidget(), board.dtDate1);
}

TEST_F(QuoteBoard, OkRightAfterAPreselectFillsTheUnderlyingLineFirst) {
    fm098->PickOpId = "TXO-台指選擇權";
    open();
    EXPECT_EQ(board.txtStkId->text(), "");
    user::click(board.btnOk);
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(board.txtStkId->text(), "1000-台指選擇權");
    EXPECT_EQ(fm098->UnderlyingId, "1000");
    // 4601.125 is exact in binary: the half rounds away from zero.
    EXPECT_EQ(board.txtStkPrice->text(), "4601.13");
    EXPECT_EQ(board.txtDate->text(), "2003/02/26");
    // 確定 shows the close but does not hand it on.
    EXPECT_EQ(fm098->UnderlyingPrice, "");
    EXPECT_EQ(board.vaSpread1->MaxRows(), 4);
}

TEST_F(QuoteBoard, AStrikeThatIsNoNumberIsReportedAndTheRowsStay) {
    open();
    queryTxo(QDate(2003, 2, 24), QDate(2003, 2, 26));
    ASSERT_EQ(board.vaSpread1->MaxRows(), 6);
    user::choose(board.cmbCondition, ">");
    board.txtEp->setText("45O0");
    user::click(board.btnOk);
    EXPECT_TRUE(dialogs.lastMessage().contains("45O0")) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(board.vaSpread1->MaxRows(), 6);
}

TEST_F(QuoteBoard, ARowThatCannotBeReadEmptiesTheBoardAndClosesTheQuery) {
    open();
    queryTxo(QDate(2003, 2, 24), QDate(2003, 2, 26));
    ASSERT_EQ(board.vaSpread1->MaxRows(), 6);
    // A damaged trade date inside the range: the statement runs, reading its row fails.
    fixture::addQuote("TXO", {"2003-02-25x", "C", "200303", 4800, 1, 1, 1, 1, 1, 1, 1, "", ""});
    user::click(board.btnOk);
    EXPECT_TRUE(dialogs.lastMessage().contains("2003-02-25x")) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(board.vaSpread1->MaxRows(), 0);
    EXPECT_FALSE(fmDb->ADOQuery3.Active());
}

TEST_F(QuoteBoard, AMissingOptionTableIsReported) {
    fixture::addOption("ZZO", "沒有資料表", "1000");
    open();
    user::choose(board.cmbOpId, "ZZO-沒有資料表");
    EXPECT_FALSE(dialogs.messages().empty());
    EXPECT_TRUE(board.isVisible());
}

TEST_F(QuoteBoard, AnOptionIdWithAQuoteQueriesItsOwnTableOnly) {
    // An id with a quote names its own table; the table named by the id's start stays untouched.
    fixture::addOption("Q\"X", "引號選擇權", "1000");
    fixture::createOptionTable("Q\"X");
    fixture::addQuote("Q\"X", {"2003-02-26", "C", "200303", 100, 1, 1, 1, 1, 1, 1, 1, "", ""});
    fixture::createOptionTable("Q");
    fixture::addQuote("Q", {"2003-02-26", "C", "200303", 200, 1, 1, 1, 1, 1, 1, 1, "", ""});
    fixture::addQuote("Q", {"2003-02-26", "P", "200303", 300, 1, 1, 1, 1, 1, 1, 1, "", ""});
    open();
    user::choose(board.cmbOpId, "Q\"X-引號選擇權");
    user::click(board.btnOk);
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(user::column(board.vaSpread1, 4), QStringList({"100"}));
    EXPECT_EQ(fixture::rowCount("Q"), 2);
    EXPECT_EQ(fixture::rowCount("Q\"X"), 1);
}

TEST_F(QuoteBoard, LeaveClosesTheBoardAndEscapeDoesNot) {
    open();
    QTest::keyClick(&board, Qt::Key_Escape);
    EXPECT_TRUE(board.isVisible());
    user::click(board.Button1);
    EXPECT_FALSE(board.isVisible());
    EXPECT_EQ(board.result(), QDialog::Rejected);
}

TEST_F(QuoteBoard, EnterMovesToTheNextControl) {
    open();
    board.activateWindow();
    board.txtEp->setFocus();
    QTest::keyClick(board.txtEp, Qt::Key_Return);
    EXPECT_NE(board.focusWidget(), board.txtEp);
    EXPECT_TRUE(board.isVisible());
}

// Many quotes scrolled down by the keys: the column titles stay on top of the board.
TEST_F(QuoteBoard, TitlesStayInViewWhileTheQuotesScroll) {
    for (int i = 0; i < 80; ++i)
        fixture::addQuote("TXO", {"2003-02-25", "C", "200306", 3000.0 + 50 * i, 1, 1, 1, 1, 1, 1, 1, "", ""});
    open();
    queryTxo(QDate(2003, 2, 24), QDate(2003, 2, 26));
    Spread* grid = board.vaSpread1;
    user::clickRow(grid, 1);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(grid, Qt::Key_PageDown);
    ASSERT_GT(grid->verticalScrollBar()->value(), 1);
    for (int col = 1; col <= 13; ++col) {
        SCOPED_TRACE(col);
        const QPoint title(grid->columnViewportPosition(col) + grid->columnWidth(col) / 2, grid->rowHeight(0) / 2);
        EXPECT_EQ(sight::cellAt(grid, title), std::make_pair(col, 0));
    }
    EXPECT_EQ(grid->Text(1, 0), "日期");
    // Just under the titles, a quote scrolled up from below.
    const QPoint firstShown(grid->columnViewportPosition(4) + 2, grid->rowHeight(0) + grid->rowHeight(1) / 2);
    EXPECT_EQ(sight::cellAt(grid, firstShown), std::make_pair(4, grid->verticalScrollBar()->value() + 1));
}

// The user drags a column's border in the title row to widen it; dragging back stops where its texts fit.
TEST_F(QuoteBoard, ColumnsWidenByDraggingTheirBorderInTheTitleRow) {
    open();
    queryTxo(QDate(2003, 2, 24), QDate(2003, 2, 26));
    Spread* grid = board.vaSpread1;
    const int fitted = grid->columnWidth(3);
    const int border = grid->columnViewportPosition(3) + fitted;
    const int y = grid->rowViewportPosition(0) + grid->rowHeight(0) / 2;
    // The pointer meets the title row where it stays in view.
    const auto drag = [&](int from, int to) {
        const auto [titles, start] = sight::under(grid, QPoint(from, y));
        const QPoint shift(to - from, 0);
        QTest::mousePress(titles, Qt::LeftButton, {}, start);
        QTest::mouseMove(titles, start + shift / 2);
        QTest::mouseMove(titles, start + shift);
        QTest::mouseRelease(titles, Qt::LeftButton, {}, start + shift);
    };
    drag(border, border + 40);
    EXPECT_EQ(grid->columnWidth(3), fitted + 40);
    EXPECT_EQ(board.txtDate->text(), "2003/02/24"); // a drag is no click on the title row
    drag(border + 40, border - 60);
    EXPECT_EQ(grid->columnWidth(3), fitted);
    // A press inside a title cell is no drag.
    drag(border - fitted / 2, border + 30);
    EXPECT_EQ(grid->columnWidth(3), fitted);
}

// Whatever the stored values, each cell reads as the board has always written it and fits its column: numbers
// of any magnitude and number of decimals, numbers stored as text, missing values.
TEST_F(QuoteBoard, EveryStoredValueReadsAsWrittenAndFitsItsColumn) {
    const double specials[] = {0.30000000000000004, 9.995, 99999.99, -0.05, 0.0001, 0.00001234, 123456789.123, 1e14,
                               999999999999999.9,   1e20,  -1e-7,    5800,  72.5,   -2606.2366, 1.0 / 3,       2.0 / 3};
    std::vector<double> values(std::begin(specials), std::end(specials));
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
        // Prices and volumes of every size, with up to six decimals.
        const int decimals = int(random() % 7);
        const double scale = std::pow(10.0, int(random() % 12) - 3);
        double value =
            std::round(double(random() % 100000) * scale * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
        values.push_back(random() % 5 == 0 ? -value : value);
    }
    Connection& connection = fmDb->ADOQuery4.connection();
    connection.BeginTransaction();
    for (double v : values) {
        fixture::exec("INSERT INTO TXO (Dates, Types, Months, EP, OP, HP, LP, CP, CP1, QT, UnClose, Changes, "
                      "ChangesP) VALUES ('2003-02-25', 'C', '200303', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {v, -v, v / 7, v * 3, v, v, std::fabs(v), v, numtext::general(v), "▲" + numtext::general(v)});
    }
    connection.Commit();
    // Stored as text, missing, and no number at all.
    fixture::exec("INSERT INTO TXO (Dates, Types, Months, EP, OP, HP, QT, Changes, ChangesP) VALUES ('2003-02-25', "
                  "'P', '200303', 'abc', '', ?, NULL, NULL, '▼')",
                  {std::numeric_limits<double>::infinity()});
    open();
    queryTxo(QDate(2003, 2, 25), QDate(2003, 2, 25));
    Spread* grid = board.vaSpread1;
    ASSERT_EQ(grid->MaxRows(), int(values.size()) + 2);

    QStringList expected, shown;
    for (double v : values)
        expected << numtext::general(v) + ' ' + numtext::general(-v) + ' ' + numtext::general(std::fabs(v));
    for (int row = 1; row <= grid->MaxRows(); ++row)
        if (grid->Text(2, row) == "C" && grid->Text(4, row) != "4600")
            shown << grid->Text(4, row) + ' ' + grid->Text(5, row) + ' ' + grid->Text(10, row);
    expected.sort();
    shown.sort();
    EXPECT_EQ(shown, expected);
    const int stored = grid->MaxRows(); // the put sorts last
    EXPECT_EQ(grid->Text(2, stored), "P");
    EXPECT_EQ(grid->Text(4, stored), "0");
    EXPECT_EQ(grid->Text(5, stored), "0");
    EXPECT_EQ(grid->Text(6, stored), "");
    EXPECT_EQ(grid->Text(7, stored), "");
    EXPECT_EQ(grid->Text(10, stored), "");
    EXPECT_EQ(grid->Text(12, stored), "");
    EXPECT_EQ(user::fore(grid, 3, stored), kGreen);

    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.font = grid->font();
    option.widget = grid;
    QStringList cut;
    for (int row = 0; row <= grid->MaxRows(); ++row)
        for (int col = 1; col <= 13; ++col)
            if (grid->itemDelegate()->sizeHint(option, grid->model()->index(row, col)).width() > grid->columnWidth(col))
                cut << QStringLiteral("%1,%2: %3").arg(col).arg(row).arg(grid->Text(col, row));
    EXPECT_TRUE(cut.isEmpty()) << cut.join("; ").toStdString();
}

// Beside a quote the board shows the dividend that the picker hands over with it: the underlying's dividends
// of the year before the quotes' end date, whichever year's row the table holds first, or 0.00 for a year
// without one. CAO's dividends of 2002 (0.60), 2003 (2.00) and 2005 (0.80) are stored in that order; its latest
// quote is of 2004.
TEST_F(QuoteBoard, DividendIsOfTheYearBeforeTheQuotesLikeThePickers) {
    fixture::addQuote("CAO", {"2004-01-05", "C", "200402", 45, 2, 2.5, 1.8, 2.2, 2.25, 50, 70, "0.1", "▲4.76%"});
    fixture::addStockDay("2330", "2004-01-05", 47.1);
    fixture::addDividend("CAO", "2005", 0.8, 0, 0);
    open();
    user::choose(board.cmbOpId, QStringLiteral("CAO-台積電選擇權"));
    ASSERT_EQ(board.dtDate2->date(), QDate(2004, 1, 5));
    EXPECT_EQ(board.txtD->text(), "2.00");
    EXPECT_EQ(fm098->DividendText, "2.00");

    fm098->PickOpId.clear();
    fm098->PickDate.clear();
    {
        Tfm0205 picker;
        picker.show();
        user::choose(picker.cmbOpId, QStringLiteral("CAO-台積電選擇權"));
        EXPECT_EQ(picker.dtDate2->date(), QDate(2004, 1, 5));
        EXPECT_EQ(picker.txtD->text(), board.txtD->text());
        // The picker's quotes moved back into 2003 hand over the dividend of 2002.
        picker.dtDate1->setDate(QDate(2003, 1, 2));
        picker.dtDate2->setDate(QDate(2003, 12, 31));
        user::click(picker.btnOk);
        EXPECT_EQ(picker.txtD->text(), "0.60");
        EXPECT_EQ(fm098->DividendText, "0.60");
    }

    // Quotes up to another year's end date: the dividend follows them when 確定 shows them.
    const struct {
        QDate end;
        const char* dividend;
    } ends[] = {{QDate(2003, 2, 20), "0.60"}, {QDate(2006, 3, 1), "0.80"}, {QDate(2005, 6, 30), "0.00"}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.end.toString().toStdString());
        board.dtDate1->setDate(QDate(2003, 1, 2));
        board.dtDate2->setDate(e.end);
        user::click(board.btnOk);
        EXPECT_EQ(board.txtD->text(), e.dividend);
        EXPECT_EQ(fm098->DividendText, e.dividend);
    }
}
