#include "db/frmDb.h"
#include "platform/chart/linechart.h"
#include "platform/db/query.h"
#include "platform/grid/spread.h"
#include "platform/text/numtext.h"
#include "platform/ui/radiogroup.h"
#include "reports/frpt005.h"
#include "strategies/analyser_window.h"
#include "strategies/basic/fm07.h"
#include "support/scripted_dialogs.h"
#include "support/window_picture.h"
#include "support/work_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The protective analyser opened as from the main menu, with scripted dialogs.
class ProtectiveWindow : public AnalyserWindowTest<Tfrm07> {
protected:
    // Hedge example: S 60, U2 100, beta 1.2, N 10, K 58, U1 100, premium 1.2.
    void typeHedgeExample() const {
        type("txtBeta", "1.2");
        type("txtUnit1", "100");
        type("txtUnit2", "100");
        type("txtStrike1", "58");
        type("txtPrm1", "1.2");
        type("txtFNum", "10");
        type("txtFuture", "60");
    }
};

TEST_F(ProtectiveWindow, ComputesTheHedgeQuantityAndUsesItsTwoDecimalValue) {
    typeHedgeExample();
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    // 60 × 100 × 1.2 × 10 / (58 × 100) = 12.4137… → 12.41
    EXPECT_EQ(text("txtNum1"), "12.41");
    // Ladder from the strike (58 < 60): 48 .. 67.
    EXPECT_EQ(cell(0, 0), "股票價格");
    EXPECT_EQ(cell(1, 0), "48");
    EXPECT_EQ(cell(20, 0), "67");
    EXPECT_EQ(cell(0, 1), "買賣權權利金");
    EXPECT_EQ(cell(0, 2), "買賣權獲利益");
    EXPECT_EQ(cell(0, 3), "現貨獲利益");
    EXPECT_EQ(cell(0, 4), "總獲利益");
    // Premium row: -(1.2 × 12.41) in the general format, in every cell.
    for (int c = 1; c <= 20; ++c)
        EXPECT_EQ(cell(c, 1), "-14.892") << c;
    // At 48: put (58 - 48 - 1.2) × 12.41 = 109.208, underlying (48 - 60) × 10 = -120, total -10.792.
    EXPECT_EQ(cell(1, 2), "109.21");
    EXPECT_EQ(cell(1, 3), "-120.00");
    EXPECT_EQ(cell(1, 4), "-10.79");
    // At 60: put -1.2 × 12.41 = -14.892, underlying 0 → ".00", total -14.892.
    EXPECT_EQ(cell(13, 2), "-14.89");
    EXPECT_EQ(cell(13, 3), ".00");
    EXPECT_EQ(cell(13, 4), "-14.89");
    EXPECT_EQ(named<QSlider>("TrackBar1")->minimum(), 48);
    EXPECT_EQ(named<QSlider>("TrackBar1")->maximum(), 67);
    EXPECT_TRUE(named<QSlider>("TrackBar1")->isEnabled());
    EXPECT_TRUE(named<QGroupBox>("GroupBox2")->isEnabled());
}

// An index hedge: options of 50 a point hedge one underlying contract of 200 a point. The computed 4.07 option
// contracts count as 4.07 × 50 / 200 = 1.0175 underlying contracts, so that the total is the position's profit
// in units of the underlying's contract: (q·U1·option + N·U2·underlying) / U2 at every price. In a crash the
// hedged position loses less than the underlying alone (-600 a unit), and never gains.
TEST_F(ProtectiveWindow, ContractsOfUnequalUnitsAddUpInTheUnderlyingsUnit) {
    type("txtBeta", "1");
    type("txtUnit1", "50");
    type("txtUnit2", "200");
    type("txtStrike1", "5800");
    type("txtPrm1", "72.5");
    type("txtFNum", "1");
    type("txtFuture", "5900");
    type("txtRgs", "50");
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(text("txtNum1"), "4.07"); // 5900 × 200 × 1 × 1 / (5800 × 50) = 4.069
    const double q = 4.07, u1 = 50, u2 = 200, strike = 5800, premium = 72.5, spot = 5900;
    // The position's profit at expiry in money, over the underlying contract's units.
    const auto positionProfit = [&](double x) {
        const double put = std::round((std::max(strike - x, 0.0) - premium) * 100) / 100;
        return (q * u1 * put + 1 * u2 * (x - spot)) / u2;
    };
    ASSERT_EQ(cell(1, 0), "5300");
    for (int c = 1; c <= 20; ++c) {
        const double x = cell(c, 0).toDouble();
        SCOPED_TRACE(x);
        EXPECT_EQ(cell(c, 4), numtext::formatFloat("###.00", positionProfit(x)));
        EXPECT_NEAR(points("Chart3", 0)[size_t(c - 1)].y, positionProfit(x), 1e-9);
        EXPECT_NEAR(points("Chart1", 0)[size_t(c - 1)].y + points("Chart2", 0)[size_t(c - 1)].y,
                    points("Chart3", 0)[size_t(c - 1)].y, 1e-9);
    }
    EXPECT_EQ(cell(1, 4), "-165.02"); // 4.07 × 50 × 427.5 - 200 × 600 = -33,003.75, over 200
    EXPECT_EQ(cell(1, 2), "434.98");  // 1.0175 × 427.5
    // The premium of 1.0175 underlying contracts, 73.76875, to the cent the option's row shows it in above the
    // strike.
    EXPECT_EQ(cell(1, 1), "-73.77");
    EXPECT_EQ(cell(20, 2), "-73.77");
    EXPECT_TRUE(memoLines().contains(
        "權證每口合約50單位,現貨每口合約200單位:4.07口權證折合1.0175口現貨合約,表中的損益都以現貨合約的單位計。"));

    // The slider box below the strike: each quantity times its per-unit profit is the leg total beside it, and
    // the leg totals add up to the total.
    moveSlider("TrackBar1", 5300);
    EXPECT_EQ(text("txtPt1"), "427.50");
    EXPECT_EQ(text("txtDNum1"), "1.0175");
    EXPECT_EQ(named<QLabel>("lbDNum1")->text(), "折合現貨口數");
    EXPECT_EQ(text("txtTPt1"), "434.98");
    EXPECT_EQ(text("txtPt2"), "-600.00");
    EXPECT_EQ(text("txtDNum2"), "1");
    EXPECT_EQ(named<QLabel>("lbDNum2")->text(), "數量");
    EXPECT_EQ(text("txtTPt2"), "-600.00");
    EXPECT_EQ(text("txtTPt"), "-165.02");

    // The report prints the same total and says the unit.
    click("btnPrint");
    EXPECT_EQ(cell(1, 4), "-165.0");
    EXPECT_NEAR(rpt005->QRChart(3)->Series(0).Point(0).y, positionProfit(5300), 1e-9);

    // With the quantity typed no units are asked: the 4.07 contracts count as 4.07, and the put's row at 5300
    // is 4.07 times its 427.50.
    choose("rds2", 1);
    type("txtNum1", "4.07");
    click("btnOk");
    EXPECT_EQ(cell(1, 2), "1739.93"); // 4.07 × 427.5
    EXPECT_FALSE(memoLines().join("").contains("折合"));
    moveSlider("TrackBar1", 5350);
    moveSlider("TrackBar1", 5300);
    EXPECT_EQ(text("txtDNum1"), "4.07");
    EXPECT_EQ(named<QLabel>("lbDNum1")->text(), "數量");
}

// The price slider shows one position. Index options of 50 a point hedge 2 contracts of 200 a point at 3220.72
// with puts of strike 3200 at 54: 確定 works out 3220.72 × 200 × 2 / (3200 × 50) = 8.05 puts, 2.0125 underlying
// contracts, and at 3000 a total of 146 × 2.0125 - 2 × 220.72 = -147.62. A unit or strike that 確定 refuses gives
// no position: at the next price the slider shows the one the grid and the charts show. A unit or holding that
// 確定 takes gives the position 確定 then draws, its hedge quantity worked out again: never the last quantity
// weighed by the units typed since.
TEST_F(ProtectiveWindow, ThePriceSliderShowsThePositionDrawnOrTheOneConfirmWouldDraw) {
    const struct {
        const char* edit;
        const char* typed;
        bool taken;                  // 確定 takes the inputs
        const char* contractsAt3020; // underlying contracts of the puts in the slider box
    } changes[] = {
        {"txtUnit1", "0", false, "2.0125"}, {"txtStrike1", "0", false, "2.0125"}, {"txtUnit2", "0", false, "2.0125"},
        {"txtUnit1", "100", true, "2.015"}, // 3220.72 × 200 × 2 / (3200 × 100) = 4.03 puts of 100 a point
        {"txtFNum", "10", true, "10.065"},  // 3220.72 × 200 × 10 / (3200 × 50) = 40.26 puts
    };
    const char* const boxes[] = {"txtStk", "txtPt1", "txtDNum1", "txtTPt1", "txtPt2", "txtDNum2", "txtTPt2", "txtTPt"};
    const auto boxTexts = [&] {
        QStringList texts;
        for (const char* box : boxes)
            texts << text(box);
        return texts;
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
        type("txtBeta", "1");
        type("txtUnit1", "50");
        type("txtUnit2", "200");
        type("txtStrike1", "3200");
        type("txtPrm1", "54");
        type("txtFNum", "2");
        type("txtFuture", "3220.72");
        type("txtRgs", "20");
        click("btnOk");
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        moveSlider("TrackBar1", 3000);
        ASSERT_EQ(text("txtTPt"), "-147.62");
        const picture::Picture drawn = picture::of(*window);

        type(c.edit, c.typed);
        moveSlider("TrackBar1", 3020);
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(text("txtDNum1"), c.contractsAt3020);
        if (!c.taken) {
            // The lines, titles and figures of the grid's position.
            const QStringList changed = picture::changes(drawn, picture::of(*window), {"title", "red", "cell"});
            EXPECT_TRUE(changed.isEmpty()) << changed.join('\n').toStdString();
            ASSERT_EQ(cell(2, 0), "3020");
            EXPECT_EQ(text("txtTPt1"), cell(2, 2));
            EXPECT_EQ(text("txtTPt2"), cell(2, 3));
            EXPECT_EQ(text("txtTPt"), cell(2, 4));
            continue;
        }
        // What 確定 draws at that price, the slider showed already.
        const picture::Picture shown = picture::of(*window);
        const QStringList box = boxTexts();
        click("btnOk");
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        ASSERT_EQ(named<QSlider>("TrackBar1")->value(), 3020);
        EXPECT_EQ(boxTexts(), box);
        const QStringList changed = picture::changes(shown, picture::of(*window), {"title", "red", "green"});
        EXPECT_TRUE(changed.isEmpty()) << changed.join('\n').toStdString();
    }
}

// Units per contract that do not divide evenly weigh the option contracts by a fraction without end. The premium
// row shows it to the cent, as the option's row shows its profits, and the underlying contracts it counts show
// four decimals at most, on the screen, in the memo and in the printed report; and the figures still add up:
// the legs' rows to the total, each quantity times its profit per unit to its leg's total. β 1, 2 contracts of
// the underlying at 3160, puts of strike 3000 at 2: with units 1 and 3, 確定 works out 3160 × 3 × 2 / 3000 = 6.32
// puts, 6.32 / 3 = 2.10666… underlying contracts, a premium of 4.21333…; with 24 and 69.46, 6.10 puts (6.0971),
// 2.10769… contracts, 4.21538….
TEST_F(ProtectiveWindow, FiguresOfUnitsThatDoNotDivideShowShortAndAddUp) {
    const struct {
        const char* optionUnits;
        const char* underlyingUnits;
        const char* premium;
        const char* contracts;
    } units[] = {{"1", "3", "-4.21", "2.1067"}, {"24", "69.46", "-4.22", "2.1077"}};
    const QRegularExpression longDecimals(QStringLiteral("\\d\\.\\d{5,}"));
    const auto figure = [this](const char* box) { return text(box).toDouble(); };
    for (const auto& u : units) {
        SCOPED_TRACE(std::string(u.optionUnits) + "/" + u.underlyingUnits);
        type("txtBeta", "1");
        type("txtUnit1", u.optionUnits);
        type("txtUnit2", u.underlyingUnits);
        type("txtStrike1", "3000");
        type("txtPrm1", "2");
        type("txtFNum", "2");
        type("txtFuture", "3160");
        type("txtRgs", "20");
        click("btnOk");
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        for (int c = 1; c <= 20; ++c) {
            SCOPED_TRACE(cell(c, 0).toStdString());
            EXPECT_EQ(cell(c, 1), u.premium);
            for (int r = 2; r <= 4; ++r)
                EXPECT_FALSE(cell(c, r).contains(QRegularExpression(QStringLiteral("\\.\\d{3}"))))
                    << cell(c, r).toStdString();
            EXPECT_NEAR(cell(c, 2).toDouble() + cell(c, 3).toDouble(), cell(c, 4).toDouble(), 0.01 + 1e-9);
        }
        EXPECT_EQ(cell(20, 2), u.premium); // 3180: the put expires worthless
        const QString memo = named<QPlainTextEdit>("Memo1")->toPlainText();
        EXPECT_TRUE(memo.contains(QStringLiteral("折合") + u.contracts + QStringLiteral("口"))) << memo.toStdString();
        EXPECT_FALSE(memo.contains(longDecimals)) << memo.toStdString();

        moveSlider("TrackBar1", 2900);
        EXPECT_EQ(text("txtDNum1"), u.contracts);
        EXPECT_EQ(text("txtPt1"), "98.00");
        EXPECT_NEAR(figure("txtDNum1") * figure("txtPt1"), figure("txtTPt1"), 0.005 + 0.00005 * 98 + 1e-9);
        EXPECT_NEAR(figure("txtTPt1") + figure("txtTPt2"), figure("txtTPt"), 0.01 + 1e-9);

        click("btnPrint");
        Query& q = fmDb->ADOQuery1;
        q.Close();
        q.SetSql("SELECT * FROM tmpRPT ORDER BY rowid");
        q.Open();
        ASSERT_FALSE(q.Eof());
        q.Next(); // the price row
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.FieldAsString("RPT1"), "買賣權權利金");
        EXPECT_EQ(q.FieldAsString("RPT2"), u.premium);
        EXPECT_TRUE(q.FieldAsString("RPTContent").contains(QStringLiteral("折合") + u.contracts));
        EXPECT_FALSE(q.FieldAsString("RPTContent").contains(longDecimals));
        q.Close();
    }
}

TEST_F(ProtectiveWindow, LadderStartsAtTheLowerOfStrikeAndUnderlyingPrice) {
    type("txtBeta", "1");
    type("txtUnit1", "1");
    type("txtUnit2", "1");
    type("txtStrike1", "62");
    type("txtPrm1", "1.5");
    type("txtFNum", "10");
    type("txtFuture", "60");
    click("btnOk");
    EXPECT_EQ(cell(1, 0), "50");
    EXPECT_EQ(cell(20, 0), "69");
}

TEST_F(ProtectiveWindow, DrawsRedProfitLinesAndTitlesTheCharts) {
    typeHedgeExample();
    click("btnOk");
    for (const char* chart : {"Chart1", "Chart2", "Chart3"}) {
        SCOPED_TRACE(chart);
        const auto& red = points(chart, 0);
        ASSERT_EQ(red.size(), 20u); // no key points on this analyser
        EXPECT_EQ(red.front().x, 48);
        EXPECT_EQ(red.front().label, "48");
        EXPECT_EQ(red.back().x, 67);
        EXPECT_EQ(red.front().colour, QColor(255, 0, 0));
    }
    EXPECT_DOUBLE_EQ(points("Chart1", 0).front().y, 8.8 * 12.41);
    EXPECT_DOUBLE_EQ(points("Chart2", 0).front().y, -120);
    EXPECT_EQ(named<LineChart>("Chart1")->Title(), "買入賣權(Long Put)");
    EXPECT_EQ(named<LineChart>("Chart2")->Title(), "買入根本資產");
    EXPECT_EQ(named<LineChart>("Chart3")->Title(), "保護性賣權(Protective Put)");
}

TEST_F(ProtectiveWindow, WritesThePositionLineAndExplanation) {
    typeHedgeExample();
    click("btnOk");
    EXPECT_EQ(memoLines(),
              QStringList({"此即所謂的避險方式!", "買12.41賣權,執行價格在58權利金為1.2",
                           "當手中握有現貨,但基於某種因素不想賣掉現貨,", "即可買一賣權來規避現貨價格下跌的風險!"}));
}

TEST_F(ProtectiveWindow, PriceSliderShowsTheProtectivePutAtFiftyFive) {
    typeHedgeExample();
    click("btnOk");
    moveSlider("TrackBar1", 55);
    EXPECT_EQ(text("txtStk"), "55");
    // The profits as the grid shows them ("###.00"); the quantities as typed or computed.
    EXPECT_EQ(text("txtPt1"), "1.80");
    EXPECT_EQ(text("txtDNum1"), "12.41");
    EXPECT_EQ(text("txtTPt1"), "22.34");
    EXPECT_EQ(text("txtPt2"), "-5.00");
    EXPECT_EQ(text("txtDNum2"), "10");
    EXPECT_EQ(text("txtTPt2"), "-50.00");
    EXPECT_EQ(text("txtTPt"), "-27.66");
    EXPECT_EQ(named<QLabel>("lbOp1")->text(), "買Put獲利");
    EXPECT_EQ(named<QLabel>("lbOp2")->text(), "現貨獲利");
    EXPECT_EQ(named<QLabel>("lbTOp1")->text(), "買Put總獲利");
    EXPECT_EQ(named<QLabel>("lbTOp2")->text(), "現貨總獲利");
    // Green cursor lines at 55 spanning each drawn curve.
    const auto& legCursor = points("Chart1", 1);
    ASSERT_EQ(legCursor.size(), 2u);
    EXPECT_EQ(legCursor[0].x, 55);
    EXPECT_EQ(legCursor[0].colour, QColor(0, 128, 0));
    const auto& totalCursor = points("Chart3", 1);
    ASSERT_EQ(totalCursor.size(), 2u);
    EXPECT_EQ(totalCursor[0].x, 55);
    // Totals over 48..67: lowest at the strike 58: -14.892 - 20 = -34.892; highest at 67: -14.892 + 70.
    EXPECT_NEAR(std::min(totalCursor[0].y, totalCursor[1].y), -34.892, 1e-9);
    EXPECT_NEAR(std::max(totalCursor[0].y, totalCursor[1].y), 55.108, 1e-9);
}

TEST_F(ProtectiveWindow, PriceSliderShowsTheProtectiveCallAtSixtyFive) {
    choose("rds1", 1);
    choose("rds2", 1);
    EXPECT_EQ(named<QComboBox>("cmbOpType")->currentText(), "買買權");
    type("txtNum1", "10");
    type("txtStrike1", "62");
    type("txtPrm1", "1.5");
    type("txtFNum", "10");
    type("txtFuture", "60");
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    moveSlider("TrackBar1", 65);
    EXPECT_EQ(text("txtPt1"), "1.50");
    EXPECT_EQ(text("txtTPt1"), "15.00");
    EXPECT_EQ(text("txtPt2"), "-5.00");
    EXPECT_EQ(text("txtTPt2"), "-50.00");
    EXPECT_EQ(text("txtTPt"), "-35.00");
    EXPECT_EQ(named<QLabel>("lbOp1")->text(), "買Call獲利");
    EXPECT_EQ(named<LineChart>("Chart3")->Title(), "保護性買權(Protective Call)");
    EXPECT_EQ(cell(0, 1), "買買權權利金");
    EXPECT_EQ(memoLines().at(1), "買10買權,執行價格在62權利金為1.5");
}

TEST_F(ProtectiveWindow, ValidatesInOrderAndFocusesTheBlankEdit) {
    struct Case {
        const char* fill; // edits typed before the click, in the check order
        const char* message;
        const char* focus;
    };
    // The checks run txtBeta, txtUnit1, txtUnit2, txtNum1, txtStrike1, txtPrm1, txtFuture; txtFNum is not checked.
    const Case cases[] = {
        {"", "請填寫Beta值!", "txtBeta"},
        {"txtBeta", "請填寫權證每口合約之單位數!", "txtUnit1"},
        {"txtBeta txtUnit1", "請填寫現貨每口合約之單位數!", "txtUnit2"},
        {"txtBeta txtUnit1 txtUnit2", "請填寫執行價格!", "txtStrike1"},
        {"txtBeta txtUnit1 txtUnit2 txtStrike1", "請填寫權證權利金!", "txtPrm1"},
        {"txtBeta txtUnit1 txtUnit2 txtStrike1 txtPrm1", "請填寫現貨價格!", "txtFuture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        for (const char* edit : {"txtBeta", "txtUnit1", "txtUnit2", "txtStrike1", "txtPrm1", "txtFNum", "txtFuture"})
            named<QLineEdit>(edit)->clear();
        for (const QString& edit : QString::fromLatin1(c.fill).split(' ', Qt::SkipEmptyParts))
            type(edit.toLatin1().constData(), "5");
        named<QLineEdit>("txtRgs")->setFocus();
        click("btnOk");
        EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(window->focusWidget(), named<QWidget>(c.focus));
    }
    EXPECT_EQ(cell(1, 0), ""); // nothing was computed
    EXPECT_FALSE(named<QSlider>("TrackBar1")->isEnabled());
}

TEST_F(ProtectiveWindow, TypedQuantitySkipsTheHedgeChecks) {
    choose("rds2", 1);
    EXPECT_FALSE(named<QGroupBox>("GroupBox3")->isVisible());
    EXPECT_TRUE(named<QLineEdit>("txtNum1")->isEnabled());
    EXPECT_EQ(text("txtNum1"), "");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "請填寫買賣權數量!");
    EXPECT_EQ(window->focusWidget(), named<QWidget>("txtNum1"));

    type("txtNum1", "7");
    type("txtStrike1", "58");
    type("txtPrm1", "1.2");
    type("txtFNum", "10");
    type("txtFuture", "60");
    type("txtBeta", "9"); // hidden, ignored
    click("btnOk");
    EXPECT_EQ(text("txtNum1"), "7");
    EXPECT_EQ(cell(1, 1), "-8.4");

    choose("rds2", 0);
    EXPECT_EQ(text("txtNum1"), "系統計算");
    EXPECT_FALSE(named<QLineEdit>("txtNum1")->isEnabled());
}

TEST_F(ProtectiveWindow, AZeroStrikeOrUnitStopsTheHedgeQuantity) {
    typeHedgeExample();
    click("btnOk");
    const QString before = cell(1, 0);
    type("txtStrike1", "0");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "執行價格為0時無法計算避險權證數量!");
    EXPECT_EQ(window->focusWidget(), named<QWidget>("txtStrike1"));
    EXPECT_EQ(text("txtNum1"), "12.41");
    EXPECT_EQ(cell(1, 0), before);
    EXPECT_EQ(points("Chart3", 0).size(), 20u); // the last result stays

    type("txtStrike1", "58");
    type("txtUnit1", "0");
    const size_t shown = dialogs.messages().size();
    click("btnOk");
    EXPECT_EQ(dialogs.messages().size(), shown + 1);
    EXPECT_EQ(dialogs.lastMessage(), "權證每口合約之單位數為0時無法計算避險權證數量!");
    EXPECT_EQ(window->focusWidget(), named<QWidget>("txtUnit1"));

    // The option contracts count in the underlying contract's units: none of 0 units.
    type("txtUnit1", "100");
    type("txtUnit2", "0");
    click("btnOk");
    EXPECT_EQ(dialogs.messages().size(), shown + 2);
    EXPECT_EQ(dialogs.lastMessage(), "現貨每口合約之單位數為0時無法計算避險權證數量!");
    EXPECT_EQ(window->focusWidget(), named<QWidget>("txtUnit2"));
    EXPECT_EQ(cell(1, 0), before);
}

TEST_F(ProtectiveWindow, ZeroTotalShowsAsPointZeroZeroOnScreenAndPointZeroInTheReport) {
    // Typed quantity 10, strike 60, premium 1, underlying 10 at 60: at 61 the total is -10 + 10 = 0.
    choose("rds2", 1);
    type("txtNum1", "10");
    type("txtStrike1", "60");
    type("txtPrm1", "1");
    type("txtFNum", "10");
    type("txtFuture", "60");
    click("btnOk");
    EXPECT_EQ(cell(12, 0), "61");
    EXPECT_EQ(cell(12, 4), ".00");
    EXPECT_EQ(cell(11, 3), ".00"); // underlying at its entry price
    EXPECT_EQ(cell(20, 4), "80.00");
    click("btnPrint");
    EXPECT_EQ(cell(12, 4), ".0");
    EXPECT_EQ(cell(20, 4), "80.0");
    EXPECT_EQ(cell(1, 2), "90.0"); // the put at 50: (60 - 50 - 1) × 10
}

TEST_F(ProtectiveWindow, PrintingStagesTheHeaderAndFourRowsWithNineteenPrices) {
    typeHedgeExample();
    click("btnPrint");
    Query& q = fmDb->ADOQuery1;
    q.Close();
    q.SetSql("SELECT * FROM tmpRPT ORDER BY rowid");
    q.Open();
    QStringList labels;
    while (!q.Eof()) {
        labels << q.FieldAsString("RPT1");
        if (labels.size() == 1) {
            EXPECT_EQ(q.FieldAsString("RPT2"), "48");
            EXPECT_EQ(q.FieldAsString("RPT20"), "66"); // the 20th price, 67, is not printed
        }
        if (labels.size() == 5) {
            EXPECT_EQ(q.FieldAsString("RPT2"), "-10.8"); // "###.0" of -10.792
        }
        EXPECT_EQ(q.FieldAsString("RPTContent"), named<QPlainTextEdit>("Memo1")->toPlainText());
        q.Next();
    }
    EXPECT_EQ(labels, QStringList({"股票價格", "買賣權權利金", "買賣權獲利益", "現貨獲利益", "總獲利益"}));

    // The three-chart report, previewed through the dialog service, titled and drawn like the window.
    EXPECT_EQ(dialogs.modals(), QStringList({"ReportPreview"}));
    EXPECT_EQ(rpt005->QRLabel1->Caption, "保護性賣權避險策略分析報表");
    EXPECT_EQ(rpt005->QRDBRichText1->DataField(), "RPTContent");
    EXPECT_EQ(rpt005->QRDBRichText1->DataSet(), &fmDb->ADOTable2);
    const char* screen[] = {"Chart1", "Chart2", "Chart3"};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const LineChart* printed = rpt005->QRChart(n);
        EXPECT_EQ(printed->Title(), named<LineChart>(screen[n - 1])->Title());
        ASSERT_EQ(printed->SeriesCount(), 1);
        ASSERT_EQ(printed->Series(0).Count(), 20);
        EXPECT_EQ(printed->Series(0).Point(0).x, 48);
        EXPECT_EQ(printed->Series(0).Point(0).y, points(screen[n - 1], 0).front().y);
        EXPECT_EQ(printed->Series(0).Point(0).colour, QColor(255, 0, 0));
    }
    EXPECT_EQ(rpt005->QRChart(3)->Title(), "保護性賣權(Protective Put)");

    // Printing again replaces the report's points.
    click("btnPrint");
    EXPECT_EQ(rpt005->QRChart(1)->Series(0).Count(), 20);
    EXPECT_TRUE(named<QSlider>("TrackBar1")->isEnabled());
    EXPECT_EQ(text("txtNum1"), "12.41");
}

TEST_F(ProtectiveWindow, IntervalSliderRecalculatesAndPutsThePriceSliderAtItsMinimum) {
    typeHedgeExample();
    sliderKey("TrackBar2", Qt::Key_Right);
    EXPECT_EQ(text("txtRgs"), "2");
    EXPECT_EQ(cell(1, 0), "38");
    EXPECT_EQ(cell(20, 0), "76");
    EXPECT_EQ(named<QSlider>("TrackBar1")->value(), 38);
    EXPECT_EQ(text("txtStk"), "38");
    EXPECT_EQ(points("Chart3", 1).size(), 2u);
}

TEST_F(ProtectiveWindow, BadNumbersReachTheErrorDisplayAndKeepTheLastResult) {
    typeHedgeExample();
    click("btnOk");
    named<QLineEdit>("txtPrm1")->setText("1.2.3");
    click("btnOk");
    EXPECT_TRUE(dialogs.lastMessage().contains("1.2.3")) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(cell(1, 1), "-14.892");

    type("txtRgs", "x");
    const size_t shown = dialogs.messages().size();
    click("btnPrint");
    EXPECT_EQ(dialogs.messages().size(), shown + 1);
}

TEST_F(ProtectiveWindow, ChangingTheHoldingRedrawsTheSliderViewOnlyUntilTheNextCalculation) {
    typeHedgeExample();
    click("btnOk");
    choose("rds1", 1);
    moveSlider("TrackBar1", 55);
    EXPECT_EQ(named<LineChart>("Chart3")->Title(), "保護性買權(Protective Call)");
    EXPECT_EQ(named<QLabel>("lbOp1")->text(), "買Call獲利");
    EXPECT_EQ(cell(0, 1), "買賣權權利金"); // grid and memo keep the former strategy
    EXPECT_EQ(memoLines().at(1), "買12.41賣權,執行價格在58權利金為1.2");
}

TEST_F(ProtectiveWindow, NumericEditsDropTypedCharactersOtherThanDigitsAndPoint) {
    type("txtStrike1", "12a");
    EXPECT_EQ(text("txtStrike1"), "12");
    type("txtStrike1", "1.5");
    EXPECT_EQ(text("txtStrike1"), "1.5");
    type("txtStrike1", "12-");
    EXPECT_EQ(text("txtStrike1"), "12");
    QTest::keyClick(named<QLineEdit>("txtStrike1"), Qt::Key_Backspace);
    EXPECT_EQ(text("txtStrike1"), "1");
    type("txtRgs", "-3"); // the interval is not filtered
    EXPECT_EQ(text("txtRgs"), "-3");
}

TEST_F(ProtectiveWindow, EnterMovesOnOnlyFromTheNarrowButton) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    named<QLineEdit>("txtStrike1")->setFocus();
    QTest::keyClick(named<QLineEdit>("txtStrike1"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), named<QWidget>("txtStrike1"));
    EXPECT_TRUE(dialogs.messages().empty()); // Enter never clicks OK
    named<QWidget>("btnGrid1S")->setFocus();
    QTest::keyClick(named<QWidget>("btnGrid1S"), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), named<QWidget>("btnGrid1S"));
}

TEST_F(ProtectiveWindow, ActivationSetUpRunsOncePerOpening) {
    choose("rds1", 1);
    EXPECT_EQ(named<QComboBox>("cmbOpType")->currentIndex(), 0);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activate);
    EXPECT_EQ(named<QComboBox>("cmbOpType")->currentIndex(), 0);
}

} // namespace
