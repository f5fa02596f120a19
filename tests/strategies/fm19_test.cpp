#include "db/frmDb.h"
#include "platform/db/query.h"
#include "platform/grid/spread.h"
#include "reports/frpt019.h"
#include "session/fm98.h"
#include "strategies/analyser_window.h"
#include "strategies/composite/fm19.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The portfolio window opened as from the main menu, with scripted dialogs.
class PortfolioWindow : public AnalyserWindowTest<Tfrm019> {
protected:
    PortfolioWindow() { gridName = QStringLiteral("vaSpread2"); }

    // An option leg: the type chosen from the box, or typed over it when it is none of the four items.
    void addOption(const QString& trade, const QString& quantity, const QString& strike, const QString& premium) const {
        auto* box = named<QComboBox>("cmbOptType");
        const int item = box->findText(trade);
        if (item >= 0)
            box->setCurrentIndex(item);
        else
            box->setEditText(trade);
        type("txtNum", quantity);
        type("txtStrike", strike);
        type("txtPremium", premium);
        click("Button1");
    }
    void chooseUnderlying() const { choose("rdsTradeType", 1); }
    Spread* list() const { return named<Spread>("vaSpread1"); }
    Spread* sliderGrid() const { return named<Spread>("vaSpread3"); }
    QSlider* priceSlider() const { return named<QSlider>("TrackBar1"); }
    QWidget* page() const { return named<QTabWidget>("PageControl1")->currentWidget(); }
    // Ticks or unticks a leg in the list's first column as a user does: the cell, then the space bar.
    void tick(int row) const {
        named<QTabWidget>("PageControl1")->setCurrentIndex(0);
        list()->SetActiveCell(1, row);
        QTest::keyClick(list(), Qt::Key_Space);
    }
    QStringList listRow(int row) const {
        QStringList cells;
        for (int col = 2; col <= 7; ++col)
            cells << list()->Text(col, row);
        return cells;
    }
    // Whether the named control (or the edit inside it) has the window's focus.
    bool focused(const QString& name) const {
        QWidget* control = named<QWidget>(name);
        QWidget* focus = window->focusWidget();
        return focus && (focus == control || control->isAncestorOf(focus));
    }
    QStringList gridLabels() const {
        QStringList labels;
        for (int row = 0; row <= named<Spread>("vaSpread2")->MaxRows(); ++row)
            labels << cell(0, row);
        return labels;
    }
};

TEST_F(PortfolioWindow, OpensOnTheEntryPageWithAnEmptyList) {
    EXPECT_EQ(window->windowTitle(), "投資組合試算");
    EXPECT_EQ(named<QLabel>("txtTitle")->text(), "投資組合試算");
    EXPECT_EQ(page(), named<QWidget>("tbNo1"));
    EXPECT_EQ(named<QTabWidget>("PageControl1")->tabText(1), "損益分析");
    EXPECT_EQ(named<RadioGroup>("rdsTradeType")->ItemIndex(), 0);
    EXPECT_TRUE(named<QGroupBox>("GroupBox1")->isEnabled());
    EXPECT_FALSE(named<QGroupBox>("GroupBox2")->isEnabled());
    EXPECT_TRUE(named<QCheckBox>("chkBuy")->isChecked());
    EXPECT_EQ(named<QComboBox>("cmbOptType")->currentText(), "");
    EXPECT_EQ(list()->MaxRows(), 0);
    EXPECT_EQ(list()->Text(1, 0), "加入計算");
    EXPECT_EQ(named<Spread>("vaSpread2")->MaxRows(), 0);
    EXPECT_EQ(named<Spread>("vaSpread2")->MaxCols(), 20);
    EXPECT_DOUBLE_EQ(named<Spread>("vaSpread2")->ColWidth(0), 15);
    EXPECT_DOUBLE_EQ(named<Spread>("vaSpread2")->ColWidth(20), 3.8);
    EXPECT_TRUE(priceSlider()->isEnabled());
    EXPECT_EQ(priceSlider()->minimum(), 1);
    EXPECT_EQ(priceSlider()->maximum(), 100);
    EXPECT_EQ(named<QSlider>("TrackBar2")->maximum(), 100);
    EXPECT_EQ(text("txtRgs"), "1");
    EXPECT_EQ(window->findChild<QWidget*>("Chart1"), nullptr);
    // Numeric edits take no letters; the grid size buttons step the shared width from base 3.
    type("txtNum", "12a");
    EXPECT_EQ(text("txtNum"), "12");
    click("btnGrid1B");
    EXPECT_DOUBLE_EQ(named<Spread>("vaSpread2")->ColWidth(1), 4);
}

TEST_F(PortfolioWindow, AddedLegsAreListedUntickedAndLeftOutUntilTicked) {
    addOption("買買權", "2", "5800", "120");
    addOption("買期貨", "1", "5000", "10"); // typed over the box: listed, with no code
    EXPECT_EQ(listRow(1), QStringList({"買買權", "2", "5800", "120", "買買權,N:2,S:5800,P:120", "LC"}));
    EXPECT_EQ(listRow(2), QStringList({"買期貨", "1", "5000", "10", "買期貨,N:1,S:5000,P:10", ""}));
    EXPECT_TRUE(list()->IsCheckBox(1, 1));
    EXPECT_EQ(list()->Value(1, 1), "0");
    EXPECT_EQ(text("txtStrike"), "5000"); // the edits keep their texts for the next leg

    // Nothing ticked is no position: no row, and no total of nothing.
    click("btnOk");
    EXPECT_EQ(page(), named<QWidget>("tbNo2"));
    EXPECT_EQ(gridLabels(), QStringList({""}));

    tick(1);
    EXPECT_EQ(list()->Value(1, 1), "1");
    click("btnOk");
    EXPECT_EQ(gridLabels(), QStringList({"股票價格", "買買權,N:2,S:5800,P:120", "投資組合總損益"}));
}

TEST_F(PortfolioWindow, BlankEntriesAreNamedAndFocusedAndAddNothing) {
    struct Case {
        const char* trade;
        const char *quantity, *strike, *premium;
        const char* message;
        const char* focused;
    };
    const Case cases[] = {
        {"", "1", "100", "5", "請選擇交易方式", "cmbOptType"},
        {"買買權", " ", "100", "5", "數量不得為空白", "txtNum"},
        {"買買權", "1", "", "5", "執行價格不得為空白", "txtStrike"},
        {"買買權", "1", "100", "", "權利金不得為空白", "txtPremium"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        addOption(c.trade, c.quantity, c.strike, c.premium);
        EXPECT_EQ(dialogs.lastMessage(), c.message);
        EXPECT_TRUE(focused(c.focused));
    }
    // Underlying entries. Each message returns to the window, whose activation keeps the layout of the kind
    // chosen.
    const auto underlyingEntry = [&](bool sell, const char* quantity, const char* price) {
        choose("rdsTradeType", 0);
        chooseUnderlying();
        if (sell)
            click("chkSell");
        type(sell ? "txtNumSell" : "txtNumBuy", quantity);
        type(sell ? "txtSellPrice" : "txtBuyPrice", price);
        click("Button1");
    };
    underlyingEntry(false, "", "95");
    EXPECT_EQ(dialogs.lastMessage(), "現貨數量不得為空白");
    EXPECT_TRUE(named<QGroupBox>("GroupBox2")->isEnabled());
    EXPECT_FALSE(named<QGroupBox>("GroupBox1")->isEnabled());
    underlyingEntry(false, "3", "");
    EXPECT_EQ(dialogs.lastMessage(), "現貨買進價格不得為空白");
    underlyingEntry(true, "3", "");
    EXPECT_EQ(dialogs.lastMessage(), "現貨賣出價格不得為空白");
    EXPECT_EQ(dialogs.messages().size(), 7u);
    EXPECT_EQ(list()->MaxRows(), 0);
}

TEST_F(PortfolioWindow, UnderlyingLegsAreBoughtOnlyWhenBuyIsTicked) {
    chooseUnderlying();
    EXPECT_FALSE(named<QGroupBox>("GroupBox1")->isEnabled());
    EXPECT_TRUE(named<QCheckBox>("chkSell")->isEnabled());
    type("txtNumBuy", "2");
    type("txtBuyPrice", "95");
    click("Button1");
    EXPECT_EQ(listRow(1), QStringList({"買進現貨", "2", "95", "0", "買進現貨,N:2,S:95,P:0", "LF"}));

    // Ticking one side unticks the other and empties its edits.
    type("txtNumSell", "1");
    type("txtSellPrice", "99");
    click("chkBuy");
    click("chkBuy");
    EXPECT_TRUE(named<QCheckBox>("chkBuy")->isChecked());
    EXPECT_EQ(text("txtNumSell"), "");
    click("chkSell");
    EXPECT_FALSE(named<QCheckBox>("chkBuy")->isChecked());
    EXPECT_EQ(text("txtNumBuy"), "");

    // Neither side ticked: a sale from the sale edits.
    click("chkSell");
    EXPECT_FALSE(named<QCheckBox>("chkSell")->isChecked());
    type("txtNumSell", "4");
    type("txtSellPrice", "101");
    click("Button1");
    EXPECT_EQ(listRow(2), QStringList({"賣出現貨", "4", "101", "0", "賣出現貨,N:4,S:101,P:0", "WF"}));
}

TEST_F(PortfolioWindow, ClearingKeepsTheGroupOfTheKindChosen) {
    type("txtNum", "1");
    chooseUnderlying();
    type("txtNumBuy", "5");
    type("txtBuyPrice", "80");
    choose("rdsTradeType", 0);
    choose("rdsTradeType", 1); // switching keeps both groups' texts
    EXPECT_EQ(text("txtNum"), "1");
    EXPECT_EQ(text("txtNumBuy"), "5");
    click("Button1");
    tick(1);
    click("btnOk");
    ASSERT_EQ(named<Spread>("vaSpread2")->MaxRows(), 2);

    click("Button5");
    EXPECT_EQ(list()->MaxRows(), 0);
    EXPECT_EQ(named<Spread>("vaSpread2")->MaxRows(), 0);
    EXPECT_EQ(page(), named<QWidget>("tbNo1"));
    EXPECT_FALSE(named<QGroupBox>("GroupBox1")->isEnabled());
    EXPECT_TRUE(named<QGroupBox>("GroupBox2")->isEnabled());
    EXPECT_EQ(named<RadioGroup>("rdsTradeType")->ItemIndex(), 1);
    // The choice says 現貨 and the underlying group shows it: the next leg comes from the underlying edits.
    click("Button1");
    EXPECT_EQ(listRow(1), QStringList({"買進現貨", "5", "80", "0", "買進現貨,N:5,S:80,P:0", "LF"}));
}

// Two identical long calls (added with two presses), an unticked leg after them and half a unit of the underlying at
// 95: interval 2 from the lowest price 95 gives the ladder 75, 77 .. 113.
TEST_F(PortfolioWindow, ComputesEachTickedLegFromItsOwnRowAndTheirTotal) {
    addOption("買買權", "2", "100", "5");
    click("Button1");
    addOption("賣賣權", "1", "50", "3");
    chooseUnderlying();
    type("txtNumBuy", "0.5");
    type("txtBuyPrice", "95");
    click("Button1");
    tick(1);
    tick(2);
    tick(4);
    type("txtRgs", "2");
    click("btnOk");

    EXPECT_EQ(page(), named<QWidget>("tbNo2"));
    EXPECT_EQ(gridLabels(), QStringList({"股票價格", "買買權,N:2,S:100,P:5", "買買權,N:2,S:100,P:5",
                                         "買進現貨,N:0.5,S:95,P:0", "投資組合總損益"}));
    EXPECT_EQ(cell(1, 0), "75");
    EXPECT_EQ(cell(20, 0), "113");
    struct Column {
        int col;
        const char *call, *underlying, *total; // by hand: 2 × (max(x-100,0) - 5), 0.5 × (x - 95)
    };
    const Column columns[] = {
        {1, "-10.00", "-10.00", "-30.00"}, // x 75
        {11, "-10.00", "0.00", "-20.00"},  // x 95
        {15, "-4.00", "4.00", "-4.00"},    // x 103
        {20, "16.00", "9.00", "41.00"},    // x 113
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(cell(c.col, 1), c.call);
        EXPECT_EQ(cell(c.col, 2), c.call);
        EXPECT_EQ(cell(c.col, 3), c.underlying);
        EXPECT_EQ(cell(c.col, 4), c.total);
    }

    // The slider follows the ladder; its position, moved from 1 to 75, is shown once the calculation is done.
    EXPECT_EQ(priceSlider()->minimum(), 75);
    EXPECT_EQ(priceSlider()->maximum(), 113);
    EXPECT_EQ(text("txtStk"), "75");
    EXPECT_EQ(text("txtTPt"), "-30.00");
    ASSERT_EQ(sliderGrid()->MaxCols(), 3);
    EXPECT_EQ(sliderGrid()->Text(0, 1), "損益");
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(sliderGrid()->Text(k, 0), QString("交易%1").arg(k));
    EXPECT_EQ(sliderGrid()->Text(1, 1), "-10.00");
    EXPECT_EQ(sliderGrid()->Text(3, 1), "-10.00");

    moveSlider("TrackBar1", 104);
    EXPECT_EQ(text("txtStk"), "104");
    EXPECT_EQ(sliderGrid()->Text(1, 1), "-2.00");
    EXPECT_EQ(sliderGrid()->Text(2, 1), "-2.00");
    EXPECT_EQ(sliderGrid()->Text(3, 1), "4.50");
    EXPECT_EQ(text("txtTPt"), "0.50");
}

TEST_F(PortfolioWindow, TheTotalRowAddsShownCentsAndTheSliderTotalExactValues) {
    addOption("買買權", "0.333", "100", "5"); // -1.665 a leg below the strike
    click("Button1");
    tick(1);
    tick(2);
    click("btnOk");
    EXPECT_EQ(cell(1, 1), "-1.67");
    EXPECT_EQ(cell(1, 3), "-3.34");
    EXPECT_EQ(text("txtStk"), "90");
    EXPECT_EQ(sliderGrid()->Text(1, 1), "-1.67");
    EXPECT_EQ(text("txtTPt"), "-3.33");
}

TEST_F(PortfolioWindow, ALegWithoutCodeWidensTheLadderButWritesNoRow) {
    addOption("買買權", "1", "100", "5");
    addOption("期貨", "1", "50", "1");
    tick(1);
    tick(2);
    click("btnOk");
    EXPECT_EQ(gridLabels(), QStringList({"股票價格", "買買權,N:1,S:100,P:5", "投資組合總損益"}));
    EXPECT_EQ(cell(1, 0), "40"); // from 50, the lowest price of a ticked leg
    EXPECT_EQ(priceSlider()->minimum(), 40);
    ASSERT_EQ(sliderGrid()->MaxCols(), 2);
    EXPECT_EQ(sliderGrid()->Text(2, 0), "交易2");
    EXPECT_EQ(sliderGrid()->Text(2, 1), "");
    EXPECT_EQ(text("txtTPt"), "-5.00");
}

// A calculation with no leg ticked, or with none but a leg without a code (a type typed over the box, as 期貨),
// has no position: no price of the last one stays on the grid or in the slider box, and no total of nothing is
// shown. Moved, the slider shows its price alone.
TEST_F(PortfolioWindow, ACalculationWithoutALegLeavesNoPriceOfTheLastPosition) {
    addOption("買買權", "1", "5800", "215.5");
    addOption("賣買權", "1", "6000", "72.5");
    addOption("期貨", "1", "5900", "1");
    for (const bool withoutCode : {false, true}) {
        SCOPED_TRACE(withoutCode ? "the leg without a code ticked" : "nothing ticked");
        tick(1);
        tick(2);
        type("txtRgs", "100");
        click("btnOk");
        ASSERT_EQ(cell(1, 0), "4800");
        ASSERT_EQ(cell(20, 0), "6700");
        ASSERT_EQ(text("txtStk"), QString::number(priceSlider()->value()));
        ASSERT_FALSE(text("txtTPt").isEmpty());
        tick(1);
        tick(2);
        if (withoutCode)
            tick(3);
        type("txtRgs", "60000");
        click("btnOk");
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(named<Spread>("vaSpread2")->MaxRows(), 0);
        for (int col = 0; col <= 20; ++col)
            EXPECT_EQ(cell(col, 0), "") << col;
        EXPECT_EQ(text("txtStk"), "");
        EXPECT_EQ(text("txtTPt"), "");
        EXPECT_EQ(sliderGrid()->MaxCols(), 0);
        if (!withoutCode) { // a leg without a code lays out the ladder from its price, as beside other legs
            EXPECT_EQ(priceSlider()->minimum(), 4800);
            EXPECT_EQ(priceSlider()->maximum(), 6700);
        }
        const int price = withoutCode ? 5100 : 5000;
        moveSlider("TrackBar1", price);
        EXPECT_EQ(text("txtStk"), QString::number(price));
        EXPECT_EQ(text("txtTPt"), "");
        for (int col = 1; col <= sliderGrid()->MaxCols(); ++col)
            EXPECT_EQ(sliderGrid()->Text(col, 1), "") << col;
        if (withoutCode)
            tick(3);
    }
}

TEST_F(PortfolioWindow, TheStepSliderRecomputesAndMovesThePriceToTheLadderStart) {
    addOption("買賣權", "1", "100", "4");
    tick(1);
    click("btnOk");
    moveSlider("TrackBar1", 105);
    named<QTabWidget>("PageControl1")->setCurrentIndex(0);

    moveSlider("TrackBar2", 5);
    EXPECT_EQ(text("txtRgs"), "5");
    EXPECT_EQ(page(), named<QWidget>("tbNo2"));
    EXPECT_EQ(cell(1, 0), "50");
    EXPECT_EQ(cell(2, 0), "55");
    EXPECT_EQ(priceSlider()->value(), 50);
    EXPECT_EQ(text("txtStk"), "50");
    EXPECT_EQ(text("txtTPt"), "46.00"); // 100 - 50 - 4

    // With no leg ticked a step has nothing to calculate: the interval and the grid stay as they were.
    named<QTabWidget>("PageControl1")->setCurrentIndex(0);
    tick(1);
    sliderKey("TrackBar2", Qt::Key_Right);
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(text("txtRgs"), "5");
    EXPECT_EQ(named<QSlider>("TrackBar2")->value(), 5);
    EXPECT_EQ(gridLabels(), QStringList({"股票價格", "買賣權,N:1,S:100,P:4", "投資組合總損益"}));
    EXPECT_EQ(cell(2, 0), "55");
}

// Where the ticked rows give no view (one holds no number, or none is ticked), the price slider says nothing and
// shows the legs the grid shows, at its new price.
TEST_F(PortfolioWindow, ThePriceSliderShowsTheLegsOfTheGridWhereTheTickedRowsGiveNone) {
    addOption("買買權", "2", "100", "5");
    addOption("賣賣權", "1", "95", "3");
    addOption("買買權", "1.2.3", "100", "5");
    addOption("期貨", "1", "100", "1");
    tick(1);
    tick(2);
    click("btnOk");
    moveSlider("TrackBar1", 104);
    ASSERT_EQ(text("txtTPt"), "1.00"); // 2 × (4 - 5) + 3
    // Each change from the one before: row 3 ticked; rows 1, 2 and 3 unticked; row 4 alone ticked.
    const std::vector<int> ticks[] = {{3}, {3, 1, 2}, {4}};
    const char* const changes[] = {"a row with no number ticked", "nothing ticked", "a leg without a code alone"};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(changes[n]);
        for (int row : ticks[n])
            tick(row);
        named<QTabWidget>("PageControl1")->setCurrentWidget(named<QWidget>("tbNo2"));
        sliderKey("TrackBar1", Qt::Key_Left);
        sliderKey("TrackBar1", Qt::Key_Left);
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(text("txtStk"), "102");
        ASSERT_EQ(sliderGrid()->MaxCols(), 2);
        EXPECT_EQ(sliderGrid()->Text(1, 1), "-6.00"); // 2 × (2 - 5)
        EXPECT_EQ(sliderGrid()->Text(2, 1), "3.00");
        EXPECT_EQ(text("txtTPt"), "-3.00");
        EXPECT_EQ(gridLabels(),
                  QStringList({"股票價格", "買買權,N:2,S:100,P:5", "賣賣權,N:1,S:95,P:3", "投資組合總損益"}));
        moveSlider("TrackBar1", 104);
    }
}

// Every leg is computed before the grid is written: a bad number in the second leg writes no row of the first.
TEST_F(PortfolioWindow, ABadNumberStopsTheCalculationBeforeItWritesARow) {
    addOption("買買權", "1", "100", "5");
    addOption("買買權", "1.2.3", "100", "5");
    tick(1);
    tick(2);
    const QStringList before = gridLabels();
    click("btnOk");
    EXPECT_TRUE(dialogs.lastMessage().contains("1.2.3")) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(gridLabels(), before);
}

TEST_F(PortfolioWindow, PrintsTheGridWithoutTheTwentiethPrice) {
    addOption("賣賣權", "2", "100", "5");
    tick(1);
    click("btnRTP");
    EXPECT_EQ(dialogs.modals(), QStringList({"ReportPreview"}));
    EXPECT_EQ(rpt019->QRLabel1->Caption, "投資組合損益分析報表");
    EXPECT_EQ(page(), named<QWidget>("tbNo1")); // back from the preview on the entry page

    Query& q = fmDb->ADOQuery1;
    q.Close();
    q.SetSql("SELECT * FROM tmpRPT ORDER BY rowid");
    q.Open();
    std::vector<QStringList> records;
    for (; !q.Eof(); q.Next()) {
        QStringList fields;
        for (int n = 1; n <= 20; ++n)
            fields << q.FieldAsString(QString("RPT%1").arg(n));
        EXPECT_EQ(q.FieldAsString("RPTContent"), "");
        records.push_back(fields);
    }
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].first(), "股票價格");
    EXPECT_EQ(records[0][1], "90");
    EXPECT_EQ(records[0][19], "108"); // 109, the 20th price, is not printed
    EXPECT_EQ(records[1][0], "賣賣權,N:2,S:100,P:5");
    EXPECT_EQ(records[1][1], "-10.00"); // 2 × (90 + 5 - 100)
    EXPECT_EQ(records[2][0], "投資組合總損益");
    EXPECT_EQ(records[2][19], "10.00");
}

// With no leg ticked there is nothing to print: the window says so and opens no preview.
TEST_F(PortfolioWindow, AReportWithoutATickedLegSaysThereIsNothingToPrint) {
    addOption("買買權", "1", "4400", "154");
    click("btnRTP");
    EXPECT_EQ(dialogs.lastMessage(), "您沒有點選任何一種交易形式,沒有可列印的報表!");
    EXPECT_TRUE(dialogs.modals().isEmpty());
    tick(1);
    click("btnRTP");
    EXPECT_EQ(dialogs.modals(), QStringList({"ReportPreview"}));
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

// Back from the report's preview, the entry groups are those of the kind of trade chosen: the option group
// once 選擇權 is chosen again, and the option leg typed there is the one added.
TEST_F(PortfolioWindow, TheEntryGroupsFollowTheKindChosenAfterTheReport) {
    chooseUnderlying();
    type("txtNumBuy", "1");
    type("txtBuyPrice", "4465");
    click("Button1");
    tick(1);
    click("btnRTP");
    ASSERT_EQ(dialogs.modals(), QStringList({"ReportPreview"}));
    EXPECT_EQ(page(), named<QWidget>("tbNo1"));
    EXPECT_EQ(named<RadioGroup>("rdsTradeType")->ItemIndex(), 1);
    EXPECT_FALSE(named<QGroupBox>("GroupBox1")->isEnabled());
    EXPECT_TRUE(named<QGroupBox>("GroupBox2")->isEnabled());

    choose("rdsTradeType", 0);
    addOption("買賣權", "2", "4300", "46.5");
    EXPECT_EQ(listRow(2), QStringList({"買賣權", "2", "4300", "46.5", "買賣權,N:2,S:4300,P:46.5", "LP"}));
}

class PortfolioPick : public PortfolioWindow {
protected:
    // The picker closes after a click on a call quote of strike 5800: close 120, settlement 118.
    void queuePick(const QString& basis) {
        dialogs.queueModal([basis](QDialog& picker) {
            EXPECT_EQ(picker.objectName(), "fm0205");
            EXPECT_EQ(fm098->StrikeCondition, 5);
            const QStringList row = {
                "TXO-臺指選擇權", "2002/12/05", "C",    "200212", "5800", "110", "125", "105", "120", "118", "300",
                "1200",           "5",          "▲4.35"};
            fm098->vaSpread1->SetMaxCols(14);
            fm098->vaSpread1->SetMaxRows(1);
            for (int col = 1; col <= 14; ++col)
                fm098->vaSpread1->SetText(col, 1, row[col - 1]);
            fm098->PremiumBasis = basis;
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(PortfolioPick, TakesTheStrikeAndAlwaysTheSettlementPrice) {
    named<QComboBox>("cmbOptType")->setCurrentIndex(1);
    type("txtNum", "3");
    fm098->PickOpId = "TEO";
    queuePick("2"); // set to the close: the portfolio still takes the settlement price
    click("cmbGetOpt");
    EXPECT_EQ(fm098->PickOptType, "C");
    EXPECT_EQ(text("txtStrike"), "5800");
    EXPECT_EQ(text("txtPremium"), "118");
    EXPECT_EQ(text("txtNum"), "3");
    EXPECT_EQ(fm098->PickOpId, "TEO");
}

TEST_F(PortfolioPick, LeavingWithoutAPickEmptiesStrikeAndPremium) {
    named<QComboBox>("cmbOptType")->setCurrentIndex(2);
    type("txtStrike", "5800");
    type("txtPremium", "118");
    dialogs.queueModal([](QDialog&) { return int(QDialog::Rejected); });
    click("cmbGetOpt");
    EXPECT_EQ(fm098->PickOptType, "P");
    EXPECT_EQ(text("txtStrike"), "");
    EXPECT_EQ(text("txtPremium"), "");

    // A type typed over the box leaves the picker's type filter as it was.
    named<QComboBox>("cmbOptType")->setEditText("其他");
    fm098->PickOptType = "C";
    dialogs.queueModal([](QDialog&) { return int(QDialog::Rejected); });
    click("cmbGetOpt");
    EXPECT_EQ(fm098->PickOptType, "C");
}

} // namespace
