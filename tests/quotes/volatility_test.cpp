/*
 * Tests the volatility window from the outside: stored closes, highs and lows go in, and the
 * period, the memo text, the messages and fm098->HistVolatility come out. The underlying is handed
 * over in fm098->UnderlyingId before show, since the window takes its choice and dates from it
 * then. A click on btnOk computes the figure by one of two methods, from the daily returns or from
 * the price range. A calculation that cannot be made has to leave the previous figure as it was.
 */
#include "platform/ui/radiogroup.h"
#include "quote_fixture.h"
#include "quotes/fm401.h"
#include "quotes/quotekit.h"
#include "session/fm98.h"

#include <QDate>
#include <QRadioButton>

namespace {

class Volatility : public QuoteWindows {
protected:
    // Underlying 2330 belongs to two options, so the window lists it twice. Both price tables
    // start empty, and each test adds the days it needs.
    void SetUp() override {
        fixture::addOption("CAO", "台積電選擇權", "2330");
        fixture::addOption("CAP", "台積電認售", "2330");
        fixture::addOption("TXO", "台指選擇權", "1000");
        fixture::createStockTable("1000");
        fixture::createStockTable("2330");
    }

    // Clicks the first button with exactly this text; a text that no button has fails the test
    // rather than leaving the old choice in force.
    void pick(RadioGroup* group, const QString& text) {
        for (QRadioButton* b : group->findChildren<QRadioButton*>())
            if (b->text() == text)
                return user::click(b);
        FAIL() << text.toStdString();
    }

    QStringList memo() const { return dialog.Memo1->toPlainText().split('\n'); }

    // Constructed with the fixture, before SetUp has added any option, so its list and dates can
    // only be right if they are read at show.
    Tfm0401 dialog;
};

} // namespace

TEST_F(Volatility, VarianceOfDailyReturnsOverTheYear) {
    // Returns 0.1 and -0.1: mean 0, variance 0.02 / 2 = 0.01, sqrt(0.01) * sqrt(280) = 1.6733.
    fixture::addStockDay("1000", "2008-02-27", 100);
    // 110 / 100 - 1 = 0.1, and on the next day 99 / 110 - 1 = -0.1.
    fixture::addStockDay("1000", "2008-02-28", 110);
    fixture::addStockDay("1000", "2008-02-29", 99);
    fixture::addStockDay("1000", "2007-02-28", 5000); // a year and a day before the end: outside the period
    // The period's end is not given: it has to come from the last stored day of this underlying,
    // 29 February, and the start lies 365 days before it.
    fm098->UnderlyingId = "1000";
    dialog.show();
    EXPECT_EQ(dialog.txtTitle->text(), "現貨波動率分析");
    EXPECT_EQ(dialog.cmbStkId->currentText(), "1000-台指選擇權");
    EXPECT_EQ(dialog.dtDate2->date(), QDate(2008, 2, 29));
    EXPECT_EQ(dialog.dtDate1->date(), QDate(2007, 3, 1));
    EXPECT_EQ(memo(), QStringList({"您所選擇的現貨波動性乃根據2007/03/01到2008/02/29", "歷史價格變異性計算"}));
    user::click(dialog.btnOk);
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(fm098->HistVolatility, "1.673");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(Volatility, RangeOfHighestHighAndLowestLow) {
    // (120 - 100) / 100, not annualised.
    fixture::addStockDay("2330", "2010-03-29", 108, 110, 100);
    // The highest high and the lowest low fall on different days. The closes alone would give (118
    // - 108) / 108 = 0.093, so 0.200 shows that highs and lows are used.
    fixture::addStockDay("2330", "2010-03-30", 118, 120, 105);
    fixture::addStockDay("2330", "2010-03-31", 110, 115, 102);
    fm098->UnderlyingId = "2330";
    dialog.show();
    // The underlying is listed once per option that has it: the first one is chosen.
    EXPECT_EQ(dialog.cmbStkId->currentText(), "2330-台積電選擇權");
    pick(dialog.rdsVarType, "波段分析");
    EXPECT_EQ(memo(),
              QStringList({"您所選擇的現貨波動性乃根據2009/03/31到2010/03/31", "歷史價格最高點與最低點波動程度計算"}));
    user::click(dialog.btnOk);
    EXPECT_EQ(fm098->HistVolatility, "0.200");
}

TEST_F(Volatility, Periods) {
    fixture::addStockDay("1000", "2008-03-01", 100);
    fm098->UnderlyingId = "1000";
    dialog.show();
    // 365 days back across a leap day.
    EXPECT_EQ(dialog.dtDate1->date(), QDate(2007, 3, 2));
    const QStringList opened = memo();

    // Setting the end date leaves the start to the period buttons, so each click below is measured
    // from 31 March 2010.
    dialog.dtDate2->setDate(QDate(2010, 3, 31));
    pick(dialog.rdsTimeType, "月");
    // 1 March is 30 days before the end. Going back by a calendar month would give 28 February.
    EXPECT_EQ(dialog.dtDate1->date(), QDate(2010, 3, 1));
    pick(dialog.rdsTimeType, "自訂");
    // The custom choice starts with an empty span: both dates are the end date.
    EXPECT_EQ(dialog.dtDate1->date(), QDate(2010, 3, 31));
    pick(dialog.rdsTimeType, "年");
    EXPECT_EQ(dialog.dtDate1->date(), QDate(2009, 3, 31));
    // The memo keeps the first period until the method changes (a click on the chosen method is no change).
    EXPECT_EQ(memo(), opened);
    pick(dialog.rdsVarType, "變異數分析");
    EXPECT_EQ(memo(), opened);
    // The method has to change and change back, so that the memo is written anew for the first
    // method with the current dates.
    pick(dialog.rdsVarType, "波段分析");
    pick(dialog.rdsVarType, "變異數分析");
    EXPECT_EQ(memo(), QStringList({"您所選擇的現貨波動性乃根據2009/03/31到2010/03/31", "歷史價格變異性計算"}));
}

TEST_F(Volatility, PeriodsWithoutAFigureAreExplainedAndChangeNothing) {
    struct Case {
        const char* what;
        std::vector<std::tuple<const char*, double, double, double>> days; // date, close, high, low (-1: the close)
        const char* method;
        // Only its emptiness is read: an empty text moves the end date before the data, any other
        // leaves the period the window opened with.
        const char* period;
        const char* message;
    };
    // One close gives no return, and the range is divided by the lowest low, so neither one row
    // nor a low of 0 has a result.
    const Case cases[] = {
        {"one row", {{"2008-01-10", 100, -1, -1}}, "變異數分析", "年", "期間內的收盤價不足兩筆,無法計算波動率!"},
        // A close of 0 is a day without a trade: on the period's first day, its last or between, it is no
        // price (on the last day it would be a return of -100 %, 1.077 for a year of otherwise 0.205).
        {"a close of 0 on the first day",
         {{"2008-01-08", 0, -1, -1}, {"2008-01-09", 100, -1, -1}, {"2008-01-10", 101, -1, -1}},
         "變異數分析",
         "年",
         "期間內有收盤價為0的資料,無法計算波動率!"},
        {"a close of 0 between",
         {{"2008-01-08", 100, -1, -1}, {"2008-01-09", 0, -1, -1}, {"2008-01-10", 101, -1, -1}},
         "變異數分析",
         "年",
         "期間內有收盤價為0的資料,無法計算波動率!"},
        {"a close of 0 on the last day",
         {{"2008-01-08", 100, -1, -1}, {"2008-01-09", 101, -1, -1}, {"2008-01-10", 0, -1, -1}},
         "變異數分析",
         "年",
         "期間內有收盤價為0的資料,無法計算波動率!"},
        {"a lowest low of 0",
         {{"2008-01-09", 100, 110, 0}, {"2008-01-10", 100, 110, 90}},
         "波段分析",
         "年",
         "期間內最低價為0,無法計算波動率!"},
        {"no day in the period", {{"2008-01-10", 100, -1, -1}}, "波段分析", "", "期間內沒有價格資料,無法計算波動率!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is shared by the cases, so the rows of the one before have to go, or "one row"
        // would no longer hold for a case that depends on it.
        fixture::exec("DELETE FROM \"1000\"");
        for (const auto& [date, close, high, low] : c.days)
            fixture::addStockDay("1000", date, close, high, low);
        fm098->UnderlyingId = "1000";
        // A figure from an earlier calculation, which a refused one must not overwrite or clear.
        fm098->HistVolatility = "0.250";
        // A new window for each case, so that neither the method nor the dates carry over.
        Tfm0401 window;
        window.show();
        for (QRadioButton* b : window.rdsVarType->findChildren<QRadioButton*>())
            if (b->text() == QString::fromUtf8(c.method))
                user::click(b);
        if (!*c.period) // a period before the data
            window.dtDate2->setDate(QDate(2007, 1, 1));
        user::click(window.btnOk);
        // Messages gather over the cases, so the latest one is compared.
        EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(fm098->HistVolatility, "0.250");
        // The window stays open after a refusal, which lets the user choose another period.
        EXPECT_TRUE(window.isVisible());
    }
}

TEST_F(Volatility, LeaveKeepsThePreviousResult) {
    fixture::addStockDay("1000", "2008-03-01", 100);
    fixture::addStockDay("1000", "2008-03-02", 101);
    fm098->UnderlyingId = "1000";
    fm098->HistVolatility = "0.321";
    dialog.show();
    user::click(dialog.Button3);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(fm098->HistVolatility, "0.321");

    // Closing the window without any button has to count as leaving, too.
    Tfm0401 closedByItsWindowButton;
    closedByItsWindowButton.show();
    closedByItsWindowButton.close();
    EXPECT_EQ(fm098->HistVolatility, "0.321");
}

TEST_F(Volatility, AnotherUnderlyingIsComputedOverTheSameDates) {
    fixture::addStockDay("1000", "2008-03-03", 100);
    fixture::addStockDay("1000", "2008-03-04", 100);
    fixture::addStockDay("2330", "2008-03-03", 50, 60, 40);
    fixture::addStockDay("2330", "2008-03-04", 50, 55, 50);
    // Taken into the period, this day would make the range (80 - 20) / 20 = 3.000 instead of
    // 0.500.
    fixture::addStockDay("2330", "2008-03-05", 50, 80, 20); // after the end date of 1000
    fm098->UnderlyingId = "1000";
    dialog.show();
    // The second entry for 2330, so the choice has to lead to the underlying and not to the first
    // option that has it.
    user::choose(dialog.cmbStkId, "2330-台積電認售");
    EXPECT_EQ(dialog.dtDate2->date(), QDate(2008, 3, 4));
    pick(dialog.rdsVarType, "波段分析");
    user::click(dialog.btnOk);
    EXPECT_EQ(fm098->HistVolatility, "0.500"); // (60 - 40) / 40
}

TEST_F(Volatility, AnUnderlyingWithoutPricesIsReported) {
    fm098->UnderlyingId = "1000";
    dialog.show();
    // The table exists but is empty, and the message comes at show, before OK is clicked.
    EXPECT_EQ(dialogs.lastMessage(), "現貨「1000」沒有任何價格資料!");
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(Volatility, AnUnderlyingOutsideTheOptionListNamesNoTable) {
    // The table and a price exist, so the missing entry in the option list is the only reason for
    // the message.
    fixture::createStockTable("9999");
    fixture::addStockDay("9999", "2008-03-03", 100);
    fm098->UnderlyingId = "9999";
    dialog.show();
    EXPECT_TRUE(dialogs.lastMessage().contains("9999")) << dialogs.lastMessage().toStdString();
}
