/*
 * Drives the quote picker the way a calling window does: the wishes are put into the shared fm098,
 * the picker is shown and fills its filters and grid from them, and a click on a row or on the
 * leave button ends it. The answer comes back through fm098 as well, as a one-row transfer grid
 * with the underlying's id and price, the dividend and the premium basis. The wishes are read as
 * the window opens, so they must be set before show(). The tests also pin what a failed or
 * abandoned pick leaves untouched, and the last two look at how the grid is painted and scrolled.
 */
#include "platform/ui/radiogroup.h"
#include "quote_fixture.h"
#include "quotes/fm205.h"
#include "quotes/quotekit.h"
#include "session/fm98.h"
#include "support/grid_sight.h"

#include <QDate>
#include <QImage>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {

// The picker is a member, so each test gets a new one, still hidden, and shows it once its wishes
// are in place.
class Picker : public QuoteWindows {
protected:
    // Runs after the picker member has been constructed, so whatever the picker takes from the
    // market has to be read when it is shown, not in its constructor.
    void SetUp() override { fixture::standardMarket(); }

    // The calling window's wishes, as a strategy analyser leaves them before its picker button opens it.
    void wish(const QString& opId, const QString& type, int condition, const QString& strike, const QString& date) {
        // All five wishes are written each time, so none is left over from an earlier call. The
        // condition is a number: 0 asks for the given strike, 5 for no limit. An empty text leaves
        // that filter open.
        fm098->PickOpId = opId;
        fm098->PickOptType = type;
        fm098->StrikeCondition = condition;
        fm098->PickStrike = strike;
        fm098->PickDate = date;
    }

    // The text must match a button's label exactly; without a match the result is null, which a
    // caller must not click.
    QRadioButton* basis(const QString& text) {
        for (QRadioButton* b : picker.rdsPrmType->findChildren<QRadioButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }

    // Reads row 1 without checking that it exists, so tests assert MaxRows() first.
    QStringList transferRow() const {
        QStringList cells;
        for (int col = 1; col <= 14; ++col)
            cells << fm098->vaSpread1->Text(col, 1);
        return cells;
    }

    Tfm0205 picker;
};

} // namespace

TEST_F(Picker, PreselectsByTheFirstThreeCharactersOfPickOpId) {
    struct Case {
        const char* pickOpId;
        const char* selected;
        int rows;
    };
    // "TXOX" still finds TXO because the fourth character is not looked at. "ABC" matches no
    // option, which leaves the box blank and the grid empty without any message.
    for (const Case& c : {Case{"TXO", "TXO-台指選擇權", 4}, Case{"TXO-台指選擇權", "TXO-台指選擇權", 4},
                          Case{"TXOX", "TXO-台指選擇權", 4}, Case{"ABC", "", 0}}) {
        SCOPED_TRACE(c.pickOpId);
        // Preselection happens on showing, so each case needs a window that has not been open
        // before.
        Tfm0205 window;
        wish(c.pickOpId, "", 0, "", "2003/02/26");
        window.show();
        EXPECT_EQ(window.cmbOpId->currentText(), QString::fromUtf8(c.selected));
        EXPECT_EQ(window.vaSpread1->MaxRows(), c.rows);
        window.hide();
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(Picker, OpensOnTheLatestTradeDateWhenNoDateIsAsked) {
    // Condition 0 with an empty strike does not narrow the list; the type alone brings it down to
    // the one put of the latest day.
    wish("TXO", "P", 0, "", "");
    picker.show();
    EXPECT_EQ(picker.dtDate1->date(), QDate(2003, 2, 26));
    EXPECT_EQ(picker.dtDate2->date(), QDate(2003, 2, 26));
    EXPECT_EQ(user::column(picker.vaSpread1, 2), QStringList({"P"}));
    EXPECT_EQ(picker.cmbOrder->currentText(), "交易日期");
}

TEST_F(Picker, WithoutOptionOrDateTheDatesComeFromTheFirstListedOption) {
    wish("", "", 0, "", "");
    picker.show();
    // The first option only lends its dates. It is not selected, so there is nothing to query and
    // the grid stays empty.
    EXPECT_EQ(picker.cmbOpId->currentIndex(), -1);
    // CAO is listed first; its latest quote is of 2003/02/20.
    EXPECT_EQ(picker.dtDate1->date(), QDate(2003, 2, 20));
    EXPECT_EQ(picker.dtDate2->date(), QDate(2003, 2, 20));
    EXPECT_EQ(picker.vaSpread1->MaxRows(), 0);
}

TEST_F(Picker, AnOptionWithoutQuotesKeepsTheDatesAndQueriesNothing) {
    // EMP is a registered option with no quotes, which is not an error: it is selected, no message
    // appears and the sort order still gets its default.
    wish("EMP", "", 0, "", "");
    picker.show();
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(picker.cmbOpId->currentText(), "EMP-無行情選擇權");
    EXPECT_EQ(picker.dtDate1->date(), QDate(2003, 2, 26));
    EXPECT_EQ(picker.vaSpread1->MaxRows(), 0);
    EXPECT_EQ(picker.cmbOrder->currentText(), "交易日期");
}

TEST_F(Picker, NoStrikeConditionIgnoresThePickStrike) {
    // Condition 5 drops the strike from both the edit and the query: four rows come back, where
    // 4600 alone would give one, as the second picker shows.
    wish("TXO", "", 5, "4600", "2003/02/26");
    picker.show();
    EXPECT_EQ(picker.cmbCondition->currentText(), "不限");
    EXPECT_EQ(picker.txtEp->text(), "");
    EXPECT_EQ(picker.vaSpread1->MaxRows(), 4);

    // Any other condition takes it.
    Tfm0205 second;
    wish("TXO", "", 0, "4600", "2003/02/26");
    second.show();
    EXPECT_EQ(second.txtEp->text(), "4600");
    EXPECT_EQ(user::column(second.vaSpread1, 4), QStringList({"4600"}));
}

TEST_F(Picker, TypeWishes) {
    // The type is compared with its case, so "p" counts as no wish and shows the same entry as an
    // empty one.
    for (const auto& [type, shown] : {std::pair{"C", "買權"}, {"P", "賣權"}, {"p", "不限"}, {"", "不限"}}) {
        SCOPED_TRACE(type);
        Tfm0205 window;
        wish("TXO", type, 0, "", "2003/02/26");
        window.show();
        EXPECT_EQ(window.cmbOpType->currentText(), QString::fromUtf8(shown));
        window.hide();
    }
}

TEST_F(Picker, APickFillsTheFourteenColumnTransferRowAndCloses) {
    // Something left by an earlier pick is gone as the picker opens.
    fm098->vaSpread1->SetMaxRows(1);
    // Stands for an earlier pick. The picker must empty the transfer grid on opening, or a caller
    // could take the old row for a new choice when the user leaves without picking.
    fm098->vaSpread1->SetText(1, 1, "old");
    wish("TXO", "C", 0, "4700", "2003/02/26");
    picker.show();
    EXPECT_EQ(fm098->vaSpread1->MaxRows(), 0);
    EXPECT_FALSE(picker.vaSpread1->showGrid());
    ASSERT_EQ(picker.vaSpread1->MaxRows(), 1);
    // Set after show(), so only the pick itself can replace it.
    fm098->DividendText = "9.99";

    user::clickRow(picker.vaSpread1, 0); // the header row: nothing happens
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(fm098->vaSpread1->MaxRows(), 0);

    // The basis has to be chosen before the row is clicked, because that click hands everything
    // over and closes the window.
    user::click(basis("收盤價"));
    user::clickRow(picker.vaSpread1, 1);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    ASSERT_EQ(fm098->vaSpread1->MaxRows(), 1);
    EXPECT_EQ(fm098->vaSpread1->MaxCols(), 14);
    // Both prices travel in the row, the close 42 and the settlement 41.5, whichever basis is
    // chosen. The choice goes separately, as PremiumBasis.
    EXPECT_EQ(transferRow(), QStringList({"TXO-台指選擇權", "2003/02/26", "C", "200303", "4700", "40", "45", "35", "42",
                                          "41.5", "9000", "12000", "2", "▲5%"}));
    EXPECT_EQ(fm098->UnderlyingId, "1000");
    EXPECT_EQ(fm098->UnderlyingPrice, "4601.13");
    EXPECT_EQ(fm098->PremiumBasis, "2");
    // The dividend is the picked option's of the year before, not what an earlier choice left.
    EXPECT_EQ(fm098->DividendText, "1.75");
}

// A caller that picked before opens the picker on that option: no option change, yet the dividend handed over
// is the picked option's, not what the board or a picker of another option left.
TEST_F(Picker, APickOnAPresetOptionHandsOverItsOwnDividend) {
    fm098->DividendText = "9.99";
    wish("CAO", "", 0, "", "2003/02/20");
    picker.show();
    ASSERT_GE(picker.vaSpread1->MaxRows(), 1);
    user::clickRow(picker.vaSpread1, 1);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(fm098->DividendText, "0.60"); // CAO's of 2002
}

TEST_F(Picker, SettlementIsThePremiumBasisUnlessCloseIsChosen) {
    wish("TXO", "", 0, "", "2003/02/26");
    picker.show();
    // The settlement price is preselected and handed over as "1"; the closing price is "2".
    EXPECT_EQ(picker.rdsPrmType->ItemText(), "結算價");
    user::clickRow(picker.vaSpread1, 1);
    EXPECT_EQ(fm098->PremiumBasis, "1");
}

TEST_F(Picker, APickWithoutAnUnderlyingRowGivesZero) {
    // The table stays and only its rows go. A missing close is then no obstacle: the pick goes
    // through with a price of zero, unlike the missing table in the next test.
    fixture::exec("DELETE FROM \"1000\"");
    wish("TXO", "", 0, "", "2003/02/26");
    picker.show();
    user::clickRow(picker.vaSpread1, 1);
    EXPECT_EQ(fm098->UnderlyingPrice, "0.00");
    EXPECT_EQ(fm098->vaSpread1->MaxRows(), 1);
}

TEST_F(Picker, AQuoteWhoseUnderlyingHasNoDailyTableIsNoPick) {
    // An option registered under an underlying that never had a Stk record.
    fixture::addOption(QStringLiteral("ORP"), QStringLiteral("孤兒選擇權"), QStringLiteral("9999"));
    fixture::createOptionTable(QStringLiteral("ORP"));
    fixture::addQuote(QStringLiteral("ORP"), {"2003-02-26", "C", "200303", 50, 1, 1, 1, 1, 1.1, 5, 5, "0", "0%"});
    // Known values from before the click. Finding them unchanged afterwards shows that the failed
    // pick wrote none of its results.
    fm098->UnderlyingId = "1000";
    fm098->UnderlyingPrice = "4601.13";
    fm098->PremiumBasis = "2";
    wish("ORP", "", 0, "", "2003/02/26");
    picker.show();
    ASSERT_EQ(picker.vaSpread1->MaxRows(), 1);

    user::clickRow(picker.vaSpread1, 1);
    // The message names the underlying whose table is missing, and the window stays open so the
    // user can pick another row.
    EXPECT_TRUE(dialogs.lastMessage().contains("9999")) << dialogs.lastMessage().toStdString();
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(fm098->vaSpread1->MaxRows(), 0);
    EXPECT_EQ(fm098->UnderlyingId, "1000");
    EXPECT_EQ(fm098->UnderlyingPrice, "4601.13");
    EXPECT_EQ(fm098->PremiumBasis, "2");
}

TEST_F(Picker, ChangingTheOptionSetsTheUnderlyingAndTheDividendOfTheYearBefore) {
    wish("", "", 0, "", "");
    picker.show();
    // Dates of CAO (2003/02/20): the dividend of 2002; the underlying close on the start date.
    user::choose(picker.cmbOpId, "CAO-台積電選擇權");
    EXPECT_EQ(picker.txtStkId->text(), "2330-台積電選擇權");
    EXPECT_EQ(fm098->UnderlyingId, "2330");
    EXPECT_EQ(fm098->UnderlyingPrice, "44.10");
    EXPECT_EQ(picker.txtD->text(), "0.60");
    EXPECT_EQ(fm098->DividendText, "0.60");
    EXPECT_EQ(picker.txtDate->text(), "2003/02/20");
    EXPECT_EQ(picker.vaSpread1->MaxRows(), 0);

    // The dates stay as they are; an end date in 2004 takes the row of 2003.
    picker.dtDate2->setDate(QDate(2004, 1, 5));
    // Choosing the same entry again runs the change again. The dividend year is that of the end
    // date less one: 2004 gives the 2.00 of 2003, while the start date stays in 2003.
    user::choose(picker.cmbOpId, "CAO-台積電選擇權");
    EXPECT_EQ(picker.dtDate1->date(), QDate(2003, 2, 20));
    EXPECT_EQ(fm098->DividendText, "2.00");
    picker.dtDate2->setDate(QDate(2009, 1, 5));
    user::choose(picker.cmbOpId, "CAO-台積電選擇權");
    // 2009 asks for the dividend of 2008, which has no row, so the text is zero and not the 2.00
    // from before.
    EXPECT_EQ(fm098->DividendText, "0.00");
}

TEST_F(Picker, OkQueriesTheCurrentFilters) {
    wish("", "", 5, "", "");
    picker.show();
    user::click(picker.btnOk);
    // With no option chosen OK does not query; it asks for one and puts the focus on the box to
    // fill.
    EXPECT_EQ(dialogs.lastMessage(), "請選擇權證名稱");
    EXPECT_EQ(picker.focusWidget(), picker.cmbOpId);

    user::choose(picker.cmbOpId, "TXO-台指選擇權");
    picker.dtDate1->setDate(QDate(2003, 2, 24));
    picker.dtDate2->setDate(QDate(2003, 2, 26));
    user::click(picker.btnOk);
    // Three days give six rows, against four for 2003/02/26 alone, and the oldest comes first.
    EXPECT_EQ(picker.vaSpread1->MaxRows(), 6);
    EXPECT_EQ(user::column(picker.vaSpread1, 1).first(), "2003/02/24");
}

TEST_F(Picker, TheLeaveQuestion) {
    wish("TXO", "", 0, "", "2003/02/26");
    // Values no pick in this market would give, so the checks at the end can tell whether leaving
    // changed them.
    fm098->UnderlyingPrice = "1.00";
    fm098->UnderlyingId = "9999";
    fm098->PremiumBasis = "2";
    picker.show();

    // The answer must be queued before the click, since the question is asked and answered while
    // the click is being handled.
    dialogs.queueAnswer(ui::Answer::No);
    user::click(picker.Button1);
    ASSERT_GE(dialogs.messages().size(), 2u);
    // Answering No brings up a further message, so the question is the last but one. The size
    // check above keeps this index from running below zero.
    const auto& question = dialogs.messages()[dialogs.messages().size() - 2];
    EXPECT_EQ(question.text, "您還未選取任何選擇權,確定要離開嗎?");
    EXPECT_EQ(question.caption, "確認框");
    EXPECT_EQ(question.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(dialogs.lastMessage(), "請選擇權證名稱,再按確定!");
    EXPECT_TRUE(picker.isVisible());

    dialogs.queueAnswer(ui::Answer::Yes);
    user::click(picker.Button1);
    EXPECT_FALSE(picker.isVisible());
    // Leaving reports Rejected and an empty transfer grid, the two signs by which a caller can
    // tell that nothing was picked.
    EXPECT_EQ(picker.result(), QDialog::Rejected);
    EXPECT_EQ(fm098->vaSpread1->MaxRows(), 0);
    EXPECT_EQ(fm098->UnderlyingPrice, "1.00");
    EXPECT_EQ(fm098->UnderlyingId, "9999");
    EXPECT_EQ(fm098->PremiumBasis, "2");
}

TEST_F(Picker, AMalformedPickDateIsReportedAndTheListStaysFilled) {
    wish("TXO", "", 0, "", "2003/02/30");
    // February has no 30th, so the wish cannot be read as a date. The picker opens all the same,
    // with the three options listed, so the user can go on by hand.
    picker.show();
    EXPECT_TRUE(dialogs.lastMessage().contains("2003/02/30")) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(picker.cmbOpId->count(), 3);
    EXPECT_TRUE(picker.isVisible());
}

// The picker's quotes run without vertical lines between their cells; the board keeps them.
TEST_F(Picker, ShowsItsRowsWithoutVerticalLines) {
    Tfm0206 board;
    // The picker is a kind of board, so one loop can take both windows. The cast gives the two
    // list entries the same pointer type.
    for (Tfm0206* window : {static_cast<Tfm0206*>(&picker), &board}) {
        wish("TXO-台指選擇權", "", 5, "", "2003/02/26");
        window->show();
        if (window == &board)
            user::click(board.btnOk);
        Spread* grid = window->vaSpread1;
        ASSERT_GT(grid->MaxRows(), 0);
        // Taken from the viewport and not the whole grid, because the column and row positions
        // used below are counted from the viewport's corner.
        const QImage shown = grid->viewport()->grab().toImage();
        // Where column 4 meets column 5 in the first quote row, away from the row's bottom line.
        const int x = grid->columnViewportPosition(5) - 1;
        const int y = grid->rowViewportPosition(1) + grid->rowHeight(1) / 2;
        // Checks both windows with one comparison: in the picker the pixel must be the black
        // background of the row, in the board it must be anything else, namely the line.
        EXPECT_EQ(shown.pixelColor(x, y) == QColor(0, 0, 0), window == &picker) << window->objectName().toStdString();
        window->hide();
    }
}

// The picker's quotes scrolled down by the scroll bar: the column titles stay on top.
TEST_F(Picker, TitlesStayInViewWhileTheQuotesScroll) {
    // Eighty strikes from 3000 to 6950, more rows than the window has room for, so that the scroll
    // bar has a range.
    for (int i = 0; i < 80; ++i)
        fixture::addQuote("TXO", {"2003-02-26", "C", "200306", 3000.0 + 50 * i, 1, 1, 1, 1, 1, 1, 1, "", ""});
    wish("TXO-台指選擇權", "", 5, "", "2003/02/26");
    picker.show();
    Spread* grid = picker.vaSpread1;
    QScrollBar* bar = grid->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Clicks in the groove just above the bar's lower arrow, taking the arrow to be as high as the
    // bar is wide: on a bar 17 wide and 300 high that is y = 279. Such a click moves the view by a
    // page.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
    // Without this the title check could pass on a grid that never moved.
    ASSERT_GT(bar->value(), 0);
    // A point in the middle of the top row's height, a little inside column 5. After scrolling it
    // must still hit row 0, the titles, and not a quote.
    const QPoint title(grid->columnViewportPosition(5) + 3, grid->rowHeight(0) / 2);
    EXPECT_EQ(sight::cellAt(grid, title), std::make_pair(5, 0));
    EXPECT_EQ(grid->Text(5, 0), "開盤價");
}
