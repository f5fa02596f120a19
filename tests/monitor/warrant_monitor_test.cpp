#include "db/frmDb.h"
#include "monitor/fm203.h"
#include "platform/text/numtext.h"
#include "platform/ui/statuspanels.h"
#include "quote_fixture.h"
#include "session/fm98.h"
#include "support/grid_sight.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <cmath>

namespace {

struct Warrant {
    const char* id;
    const char* type; // "0" call, "1" put
    QDate due;
    double strike, premium, volatility, dividend, rate, spot, ratio;
    const char* watched = "0";
};

void store(const Warrant& w) {
    fixture::exec("INSERT INTO OpWatch (OpId, OpName, OpType, DueDates, Strikes, Premium, Valitility, Dividend, Rates, "
                  "AimPrice, Ratio, AddWatch) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {w.id, QString("W") + w.id, w.type, numtext::isoDate(w.due), w.strike, w.premium, w.volatility,
                   w.dividend, w.rate, w.spot, w.ratio, w.watched});
}

// An alerting cell: red on blue, the red light enough to read on the blue.
const QColor kBlue(0, 0, 255), kRed(255, 180, 180);

// The contrast of two colours as readability guidelines measure it: (L1 + 0.05) / (L2 + 0.05) of their
// relative luminances, 4.5 the least for ordinary text.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QDate inAYear() {
    return QDate::currentDate().addDays(365);
}

// Black-Scholes with a continuous dividend yield, in double precision.
double callValue(double S, double K, double r, double T, double v, double q) {
    const auto N = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
    const double d1 = (std::log(S / K) + (r - q + v * v / 2) * T) / (v * std::sqrt(T));
    return S * std::exp(-q * T) * N(d1) - K * std::exp(-r * T) * N(d1 - v * std::sqrt(T));
}

class WarrantMonitor : public QuoteWindows {
protected:
    void SetUp() override { fixture::exec("UPDATE WatchMark SET rmd = 5, RPP = 0.2, MPP = 0.05, IMV = 0.5"); }

    bool alerts(int col, int row) {
        return user::back(window.vaSpread1, col, row) == kBlue && user::fore(window.vaSpread1, col, row) == kRed;
    }

    Tfm0203 window;
};

} // namespace

TEST_F(WarrantMonitor, NoWatchedRowsShowsTheTitlesWithTheirThresholds) {
    store({"000001", "0", inAYear(), 100, 10, 0.2, 0, 0.05, 100, 1, "1"}); // not watched
    window.show();
    EXPECT_EQ(window.vaSpread1->MaxRows(), 0);
    EXPECT_EQ(window.vaSpread1->MaxCols(), 16);
    EXPECT_EQ(window.vaSpread1->Text(13, 0), "理論價與市價差  5");
    EXPECT_EQ(window.vaSpread1->Text(14, 0), "理論溢價比  0.2");
    EXPECT_EQ(window.vaSpread1->Text(16, 0), "隱涵波動率  0.5");
    EXPECT_EQ(window.lbRMD->text(), "5%");
    EXPECT_EQ(window.lbMPP->text(), "0.05");
    EXPECT_EQ(window.cmbAlarm1->currentText(), "大於");
}

TEST_F(WarrantMonitor, PricesEachWatchedWarrant) {
    // A one-year at-the-money call: 10.45 by Black-Scholes (S = K = 100, r = 5 %, sigma = 20 %); its market price
    // of 12 lies 14.8 % above that, and its implied volatility is near 24 %.
    store({"000002", "0", inAYear(), 100, 12, 0.2, 0, 0.05, 100, 2});
    store({"000001", "1", inAYear(), 100, 5, 0.2, 0, 0.05, 100, 1, "1"});
    window.show();
    ASSERT_EQ(window.vaSpread1->MaxRows(), 1);
    const double T = fm098->DaysBetween(numtext::dateText(QDate::currentDate()), numtext::dateText(inAYear())) / 365.0;
    const double theo = callValue(100, 100, 0.05, T, 0.2, 0);
    Spread* g = window.vaSpread1;
    EXPECT_EQ(g->Text(1, 1), "000002");
    EXPECT_EQ(g->Text(3, 1), "Call");
    EXPECT_EQ(g->Text(4, 1), numtext::dateText(inAYear()));
    EXPECT_EQ(g->Text(11, 1), "12");
    EXPECT_NEAR(g->Text(12, 1).toDouble(), theo, 0.006);
    EXPECT_TRUE(g->Text(13, 1).endsWith('%'));
    EXPECT_NEAR(g->Text(13, 1).chopped(1).toDouble(), (12 - theo) * 100 / theo, 0.02);
    // Premium ratios per warrant at a ratio of 2: (theo / 2 + K - S) / S and (P / 2 + K - S) / S.
    EXPECT_NEAR(g->Text(14, 1).toDouble(), theo / 2 / 100, 0.006);
    EXPECT_EQ(g->Text(15, 1), "0.06");
    EXPECT_NEAR(g->Text(16, 1).toDouble(), 0.24, 0.011);
    EXPECT_TRUE(alerts(13, 1));  // 14.8 >= 5
    EXPECT_FALSE(alerts(14, 1)); // 0.05 < 0.2
    EXPECT_TRUE(alerts(15, 1));  // 0.06 >= 0.05
    EXPECT_FALSE(alerts(16, 1)); // 0.24 < 0.5
}

TEST_F(WarrantMonitor, DifferenceBoundaryAndDirections) {
    // Deep in the money with almost no volatility and no rate: the theoretical price is S - K = 50 exactly, so a
    // market price of 52.5 lies exactly 5 % above it and 52.495 4.99 %.
    store({"000001", "0", inAYear(), 100, 52.5, 0.01, 0, 0, 150, 1});
    store({"000002", "0", inAYear(), 100, 52.495, 0.01, 0, 0, 150, 1});
    store({"000003", "0", inAYear(), 100, 55, 0.01, 0, 0, 150, 1});
    window.show();
    Spread* g = window.vaSpread1;
    EXPECT_EQ(g->Text(12, 1), "50.00");
    EXPECT_EQ(user::column(g, 13), QStringList({"5.00%", "4.99%", "10.00%"}));
    EXPECT_TRUE(alerts(13, 1));
    EXPECT_FALSE(alerts(13, 2));
    EXPECT_TRUE(alerts(13, 3));

    // 小於: 5 and 4.99 alert, 10 no longer does; the grid is rebuilt, no colour of the last evaluation stays.
    user::choose(window.cmbAlarm1, "小於");
    EXPECT_EQ(g->MaxRows(), 3);
    EXPECT_TRUE(alerts(13, 1));
    EXPECT_TRUE(alerts(13, 2));
    EXPECT_FALSE(alerts(13, 3));
    EXPECT_EQ(user::back(g, 13, 3), user::back(g, 12, 3));
}

TEST_F(WarrantMonitor, ZeroTheoreticalPriceGivesNoDifference) {
    // Far out of the money with almost no volatility: worth 0.
    store({"000001", "0", inAYear(), 100, 0.5, 0.01, 0, 0, 50, 1});
    window.show();
    EXPECT_EQ(window.vaSpread1->Text(12, 1), "0.00");
    EXPECT_EQ(window.vaSpread1->Text(13, 1), "0.00%");
    EXPECT_FALSE(alerts(13, 1));
}

// A market price no volatility reaches (a call at or above S, a put at or above K e^(-rT), either at or below
// its lower bound) has no implied volatility: the cell stays empty and never alerts. Just inside the bounds
// the volatility that reprices it is shown.
TEST_F(WarrantMonitor, UnreachablePricesHaveNoImpliedVolatility) {
    store({"000001", "0", inAYear(), 100, 150, 0.2, 0, 0.05, 100, 1});   // call above S
    store({"000002", "1", inAYear(), 100, 200, 0.2, 0, 0.05, 100, 1});   // put above K e^(-rT) = 95.12
    store({"000003", "0", inAYear(), 50, 40, 0.2, 0, 0.05, 100, 1});     // call below S - K e^(-rT) = 52.44
    store({"000004", "1", inAYear(), 100, 0, 0.2, 0, 0.05, 150, 1});     // put of no worth
    store({"000005", "0", inAYear(), 100, 99.9, 0.2, 0, 0.05, 100, 1});  // call just below S
    store({"000006", "1", inAYear(), 100, 95.02, 0.2, 0, 0.05, 100, 1}); // put just below K e^(-rT)
    window.show();
    Spread* g = window.vaSpread1;
    ASSERT_EQ(g->MaxRows(), 6);
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(g->Text(16, row), "");
        EXPECT_FALSE(alerts(16, row));
    }
    for (int row = 5; row <= 6; ++row) {
        SCOPED_TRACE(row);
        const double volatility = g->Text(16, row).toDouble();
        EXPECT_GT(volatility, 1);
        EXPECT_TRUE(alerts(16, row)); // far above 0.5
    }
    EXPECT_TRUE(window.StatusBar1->PanelText(1).isEmpty());
}

// A theoretical price that shows as 0.00 is 0 for the difference: 0.00 %, no alert above 5 %.
TEST_F(WarrantMonitor, TheoreticalPriceBelowHalfACentGivesNoDifference) {
    // S 100, K 200, 30 days, 30 %: the call is worth about 1e-15.
    store({"000001", "0", QDate::currentDate().addDays(30), 200, 0.01, 0.3, 0, 0.02, 100, 1});
    window.show();
    EXPECT_EQ(window.vaSpread1->Text(12, 1), "0.00");
    EXPECT_EQ(window.vaSpread1->Text(13, 1), "0.00%");
    EXPECT_FALSE(alerts(13, 1));
}

// A volatility so large that the model breaks down gives no theoretical price, not a negative one.
TEST_F(WarrantMonitor, AVolatilityBeyondTheModelLeavesTheTheoreticalMeasuresEmpty) {
    store({"000001", "0", QDate::currentDate().addDays(183), 50, 1, 1e300, 0, 0.02, 48, 1});
    window.show();
    Spread* g = window.vaSpread1;
    for (int col : {12, 13, 14}) {
        EXPECT_EQ(g->Text(col, 1), "") << col;
        EXPECT_FALSE(alerts(col, 1)) << col;
    }
    EXPECT_EQ(g->Text(15, 1), "0.06"); // (1 + 50 - 48) / 48 needs no model
}

// A measure too large for its digits to be shown is an empty cell that never alerts, and the rows after it
// are evaluated all the same.
TEST_F(WarrantMonitor, AMeasureTooLargeToShowIsAnEmptyCell) {
    store({"000001", "0", inAYear(), 100, 2e14, 0.2, 0, 0.05, 100, 1}); // 1.9e15 % above its 10.45
    store({"000002", "0", inAYear(), 100, 12, 0.2, 0, 0.05, 100, 1});
    window.show();
    Spread* g = window.vaSpread1;
    ASSERT_EQ(g->MaxRows(), 2);
    EXPECT_EQ(g->Text(13, 1), "");
    EXPECT_FALSE(alerts(13, 1));
    EXPECT_EQ(g->Text(15, 1), "2000000000000.00"); // (2e14 + 100 - 100) / 100
    EXPECT_TRUE(g->Text(13, 2).endsWith('%'));
    EXPECT_TRUE(window.StatusBar1->PanelText(1).isEmpty());
}

TEST_F(WarrantMonitor, ExpiryTodayOrPastLeavesTheMeasuresEmpty) {
    store({"000001", "0", QDate::currentDate(), 100, 5, 0.2, 0, 0.05, 100, 1});
    store({"000002", "1", QDate::currentDate().addDays(-30), 100, 5, 0.2, 0, 0.05, 100, 1});
    window.show();
    Spread* g = window.vaSpread1;
    ASSERT_EQ(g->MaxRows(), 2);
    for (int row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row);
        for (int col : {12, 13, 14, 16}) {
            EXPECT_EQ(g->Text(col, row), "");
            EXPECT_FALSE(alerts(col, row));
        }
        // The market premium ratio needs no model: (P + K - S) / S for either type here.
        EXPECT_EQ(g->Text(15, row), "0.05");
        EXPECT_TRUE(alerts(15, row));
    }
    EXPECT_TRUE(window.StatusBar1->PanelText(1).isEmpty());
}

TEST_F(WarrantMonitor, ThresholdsOfZeroAlertEveryMeasure) {
    fixture::exec("DELETE FROM WatchMark");
    store({"000001", "0", inAYear(), 100, 12, 0.2, 0, 0.05, 100, 1});
    window.show();
    EXPECT_EQ(window.vaSpread1->Text(13, 0), "理論價與市價差  0");
    for (int col = 13; col <= 16; ++col)
        EXPECT_TRUE(alerts(col, 1)) << col;
}

TEST_F(WarrantMonitor, UnreadableRowStopsTheEvaluation) {
    store({"000001", "0", inAYear(), 100, 12, 0.2, 0, 0.05, 100, 1});
    fixture::exec(
        "INSERT INTO OpWatch (OpId, OpName, OpType, DueDates, AddWatch) VALUES ('000002', 'x', '0', 'soon', '0')");
    window.show();
    EXPECT_EQ(window.vaSpread1->MaxRows(), 1);
    const QString told = "權證代號 000002 評價失敗: 'soon' 不是正確的日期!";
    EXPECT_EQ(window.StatusBar1->PanelText(1), told);
    // Shown whole: the panel is as wide as its text.
    QCoreApplication::processEvents();
    bool shown = false;
    for (QLabel* panel : window.StatusBar1->findChildren<QLabel*>()) {
        if (panel->text() != told)
            continue;
        shown = true;
        EXPECT_GE(panel->width(), panel->sizeHint().width());
    }
    EXPECT_TRUE(shown);
}

// An alerting cell keeps the alert's red on blue and reads at a contrast of 4.5:1 at least.
TEST_F(WarrantMonitor, AlertCellsAreReadable) {
    store({"000001", "0", inAYear(), 100, 12, 0.2, 0, 0.05, 100, 1});
    fixture::exec("UPDATE WatchMark SET rmd = 0, RPP = 0, MPP = 0, IMV = 0");
    window.show();
    for (int col = 13; col <= 16; ++col) {
        SCOPED_TRACE(col);
        const QColor back = user::back(window.vaSpread1, col, 1), fore = user::fore(window.vaSpread1, col, 1);
        ASSERT_TRUE(alerts(col, 1));
        EXPECT_GE(contrast(fore, back), 4.5);
        EXPECT_EQ(back, QColor(0, 0, 255));
        EXPECT_TRUE(fore.red() == 255 && fore.green() < fore.red() && fore.blue() < fore.red()); // a red
    }
}

// Scrolled to the right, by the keys or the scroll bar, every row keeps its warrant's id in view beside the
// measures, and the titles stay on top.
TEST_F(WarrantMonitor, IdsAndTitlesStayInViewWhileTheMeasuresScroll) {
    for (const char* id : {"000001", "000002", "000003"})
        store({id, "0", inAYear(), 100, 12, 0.2, 0, 0.05, 100, 1});
    window.show();
    Spread* grid = window.vaSpread1;
    user::click(window.btnGrid1B); // the columns twice as wide: more than the window shows
    QScrollBar* across = grid->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    const auto idsInView = [&] {
        for (int row = 1; row <= 3; ++row) {
            const QPoint id(grid->columnWidth(0) + 3, grid->rowViewportPosition(row) + grid->rowHeight(row) / 2);
            EXPECT_EQ(sight::cellAt(grid, id), std::make_pair(1, row)) << row;
        }
        const QPoint title(grid->viewport()->width() - 10, grid->rowHeight(0) / 2);
        EXPECT_EQ(sight::cellAt(grid, title).second, 0);
    };
    user::clickRow(grid, 1);
    QTest::keyClick(grid, Qt::Key_End);
    ASSERT_EQ(across->value(), across->maximum());
    idsInView();
    EXPECT_EQ(grid->Text(1, 2), "000002");

    QTest::keyClick(grid, Qt::Key_Home);
    ASSERT_EQ(across->value(), 0);
    QTest::mouseClick(across, Qt::LeftButton, {}, QPoint(across->width() - across->height() - 4, across->height() / 2));
    ASSERT_GT(across->value(), 0);
    idsInView();
}
