#include "db/frmDb.h"
#include "monitor/fm203.h"
#include "platform/text/numtext.h"
#include "platform/ui/statuspanels.h"
#include "quote_fixture.h"
#include "session/fm98.h"
#include "support/black_scholes.h"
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

// Years to a due date as the monitor counts them: days of 365-day years.
double yearsTo(const QDate& due) {
    return fm098->DaysBetween(numtext::dateText(QDate::currentDate()), numtext::dateText(due)) / 365.0;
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
    store({"000002", "0", inAYear(), 100, 12, 0.2, 0, 0.05, 100, 1});
    store({"000001", "1", inAYear(), 100, 5, 0.2, 0, 0.05, 100, 1, "1"});
    window.show();
    ASSERT_EQ(window.vaSpread1->MaxRows(), 1);
    const double theo = black_scholes::value(true, 100, 100, 0.05, yearsTo(inAYear()), 0.2, 0);
    Spread* g = window.vaSpread1;
    EXPECT_EQ(g->Text(1, 1), "000002");
    EXPECT_EQ(g->Text(3, 1), "Call");
    EXPECT_EQ(g->Text(4, 1), numtext::dateText(inAYear()));
    EXPECT_EQ(g->Text(11, 1), "12");
    EXPECT_NEAR(g->Text(12, 1).toDouble(), theo, 0.006);
    EXPECT_TRUE(g->Text(13, 1).endsWith('%'));
    EXPECT_NEAR(g->Text(13, 1).chopped(1).toDouble(), (12 - theo) * 100 / theo, 0.02);
    // Premium ratios (theo + K - S) / S and (P + K - S) / S.
    EXPECT_NEAR(g->Text(14, 1).toDouble(), theo / 100, 0.006);
    EXPECT_EQ(g->Text(15, 1), "0.12");
    EXPECT_NEAR(g->Text(16, 1).toDouble(), 0.24, 0.011);
    EXPECT_TRUE(alerts(13, 1));  // 14.8 >= 5
    EXPECT_FALSE(alerts(14, 1)); // 0.10 < 0.2
    EXPECT_TRUE(alerts(15, 1));  // 0.12 >= 0.05
    EXPECT_FALSE(alerts(16, 1)); // 0.24 < 0.5
}

// A warrant on n shares: the model prices one share's option; the warrant is worth n times that (理論價), its
// market price P is set against that worth, the theoretical premium ratio is of the share's price, the market
// one of P / n, and the implied volatility is the one that prices a share's option at P / n. At n = 1 each is
// the figure of the share's option itself.
TEST_F(WarrantMonitor, WarrantsAreMeasuredAsWarrants) {
    struct Row {
        Warrant stored;
        int days;
    };
    const Row rows[] = {
        {{"000001", "0", {}, 100, 12, 0.2, 0, 0.05, 100, 1}, 365},
        {{"000002", "1", {}, 48, 0.2, 0.3, 0, 0.02, 50, 0.1}, 60},
        {{"000003", "0", {}, 55, 0.08, 0.35, 0.02, 0.02, 50, 0.1}, 120},
        {{"000004", "1", {}, 100, 1.2, 0.2, 0, 0.05, 100, 1}, 180},
        // An index call warrant: 1.30 a share is worth 0.13 a warrant; 0.5 a warrant is 500 a share.
        {{"000006", "0", {}, 3300, 0.5, 0.25, 0, 0.02, 3220, 0.001}, 89},
        {{"000007", "1", {}, 3300, 0.15, 0.25, 0, 0.02, 3220, 0.001}, 89},
    };
    for (const Row& row : rows) {
        Warrant w = row.stored;
        w.due = QDate::currentDate().addDays(row.days);
        store(w);
    }
    window.show();
    Spread* g = window.vaSpread1;
    ASSERT_EQ(g->MaxRows(), int(std::size(rows)));
    const double thresholds[] = {5, 0.2, 0.05, 0.5};
    for (int r = 1; r <= g->MaxRows(); ++r) {
        const Warrant& w = rows[r - 1].stored;
        SCOPED_TRACE(w.id);
        const bool call = QByteArray(w.type) == "0";
        const double S = w.spot, K = w.strike, P = w.premium, n = w.ratio;
        const double T = yearsTo(QDate::currentDate().addDays(rows[r - 1].days));
        const double share = black_scholes::value(call, S, K, w.rate, T, w.volatility, w.dividend);
        const double theo = n * share;
        const double measures[] = {
            (P - theo) * 100 / theo,
            call ? (share + K - S) / S : (S - K + share) / S,
            call ? (P / n + K - S) / S : (S - K + P / n) / S,
            black_scholes::impliedVolatility(call, S, K, w.rate, T, P / n, w.dividend),
        };
        EXPECT_NEAR(g->Text(12, r).toDouble(), theo, 0.006);
        EXPECT_TRUE(g->Text(13, r).endsWith('%'));
        EXPECT_NEAR(g->Text(13, r).chopped(1).toDouble(), measures[0], std::abs(measures[0]) * 1e-4 + 0.006);
        for (int i = 1; i < 4; ++i)
            EXPECT_NEAR(g->Text(13 + i, r).toDouble(), measures[i], 0.006) << 13 + i;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(alerts(13 + i, r), measures[i] >= thresholds[i]) << 13 + i << ": " << measures[i];
    }
    // The index warrant of the example: worth 0.13, traded at 284 % above it, 500 a share at a volatility of 0.84.
    EXPECT_EQ(g->Text(12, 5), "0.13");
    EXPECT_EQ(g->Text(14, 5), "0.07");
    EXPECT_EQ(g->Text(16, 5), "0.84");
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

// A theoretical price above 0 that shows as 0.00 still has its difference: a put worth about a tenth of a cent
// that trades at 0.12 lies about a hundred times above its worth, and alerts.
TEST_F(WarrantMonitor, TheoreticalPriceBelowHalfACentHasItsDifference) {
    const QDate tomorrow = QDate::currentDate().addDays(1);
    store({"000002", "1", tomorrow, 48, 0.12, 0.3, 0, 0.02, 50, 1});
    window.show();
    const double theo = black_scholes::value(false, 50, 48, 0.02, yearsTo(tomorrow), 0.3, 0);
    ASSERT_GT(theo, 0.0005);
    ASSERT_LT(theo, 0.005);
    EXPECT_EQ(window.vaSpread1->Text(12, 1), "0.00");
    const QString difference = window.vaSpread1->Text(13, 1);
    ASSERT_TRUE(difference.endsWith('%')) << difference.toStdString();
    const double expected = (0.12 - theo) * 100 / theo;
    EXPECT_NEAR(difference.chopped(1).toDouble(), expected, expected * 2e-3);
    EXPECT_TRUE(alerts(13, 1));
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

// A warrant without a measure that its prices can give shows those measures as empty cells that never alert,
// under 大於 and under 小於: one due today or past (no time left), one on no shares (a ratio of 0 or below, typed
// or stored: no measure at all), one worth 0 (nothing to be a percentage of), one whose market price is 0 (it did
// not trade: no measure of the market price). Each row: the warrant, the columns left empty, and the cells shown
// with their values and whether they alert at the thresholds 5, 0.2, 0.05 and 0.5.
TEST_F(WarrantMonitor, MeasuresWithoutAWorthAreEmptyCellsThatNeverAlert) {
    struct Shown {
        int col;
        const char* value;
        bool alerting;
    };
    const struct {
        Warrant warrant;
        std::vector<int> empty;
        std::vector<Shown> shown;
    } rows[] = {
        // The market premium ratio needs no model: (P + K - S) / S for either type here.
        {{"000001", "0", QDate::currentDate(), 100, 5, 0.2, 0, 0.05, 100, 1}, {12, 13, 14, 16}, {{15, "0.05", true}}},
        {{"000002", "1", QDate::currentDate().addDays(-30), 100, 5, 0.2, 0, 0.05, 100, 1},
         {12, 13, 14, 16},
         {{15, "0.05", true}}},
        {{"000003", "0", inAYear(), 100, 5, 0.2, 0, 0.05, 100, 0}, {12, 13, 14, 15, 16}, {}},
        {{"000004", "0", inAYear(), 100, 5, 0.2, 0, 0.05, 100, -1}, {12, 13, 14, 15, 16}, {}},
        // Far out of the money with almost no volatility: worth 0, traded at 0.5. The premium ratios are
        // (0 + 100 - 50) / 50 and (0.5 + 100 - 50) / 50.
        {{"000005", "0", inAYear(), 100, 0.5, 0.01, 0, 0, 50, 1},
         {13},
         {{12, "0.00", false}, {14, "1.00", true}, {15, "1.01", true}}},
        // Worth 10.45 (S = K = 100, r = 5 %, sigma = 20 %, a year), no trade: its theoretical premium ratio stands.
        {{"000006", "0", inAYear(), 100, 0, 0.2, 0, 0.05, 100, 1},
         {13, 15, 16},
         {{12, "10.45", false}, {14, "0.10", false}}},
    };
    for (const auto& row : rows)
        store(row.warrant);
    window.show();
    Spread* g = window.vaSpread1;
    ASSERT_EQ(g->MaxRows(), int(std::size(rows)));
    for (const QString& direction : {QStringLiteral("大於"), QStringLiteral("小於")}) {
        SCOPED_TRACE(direction.toStdString());
        for (QComboBox* box : {window.cmbAlarm1, window.cmbAlarm2, window.cmbAlarm3, window.cmbAlarm4})
            user::choose(box, direction);
        for (int r = 1; r <= g->MaxRows(); ++r) {
            SCOPED_TRACE(rows[r - 1].warrant.id);
            for (int col : rows[r - 1].empty) {
                EXPECT_EQ(g->Text(col, r), "") << col;
                EXPECT_FALSE(alerts(col, r)) << col;
            }
            if (direction != QStringLiteral("大於"))
                continue;
            for (const Shown& shown : rows[r - 1].shown) {
                EXPECT_EQ(g->Text(shown.col, r), shown.value) << shown.col;
                EXPECT_EQ(alerts(shown.col, r), shown.alerting) << shown.col;
            }
        }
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

// At 1024x768 every title reads whole, its threshold under it where the title breaks, and every column lies
// within the grid as the window opens, with the names a pick gives and the thresholds that ship.
TEST_F(WarrantMonitor, EveryTitleWholeAt1024By768) {
    fixture::exec("UPDATE WatchMark SET rmd = 5, RPP = 0.2, MPP = 0.2, IMV = 0.5");
    store({"000001", "0", inAYear(), 4600, 0.5, 0.25, 0, 0.025, 4594.58, 0.001});
    store({"000002", "1", QDate::currentDate().addDays(1), 48, 0.12, 0.3, 0.0136, 0.02, 50, 1});
    fixture::exec("UPDATE OpWatch SET OpName = 'TXO-臺指選擇權' WHERE OpId = '000001'");
    fixture::exec("UPDATE OpWatch SET OpName = 'CAO-台積電選擇權' WHERE OpId = '000002'");
    window.show();
    window.setWindowState(Qt::WindowNoState);
    window.resize(1024, 768);
    QCoreApplication::processEvents();
    ASSERT_EQ(window.size(), QSize(1024, 768));
    Spread* g = window.vaSpread1;
    ASSERT_EQ(g->Text(16, 0), "隱涵波動率  0.5");
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
    const QFontMetrics metrics = g->fontMetrics();
    for (int col = 1; col <= 16; ++col) {
        SCOPED_TRACE(g->Text(col, 0).toStdString());
        const int left = g->columnViewportPosition(col);
        EXPECT_GE(left, 0);
        EXPECT_LE(left + g->columnWidth(col), g->viewport()->width());
        // The title as the grid shows it, on one line or two, each line within the column and the title row.
        const QStringList lines = g->model()->index(0, col).data().toString().split('\n');
        EXPECT_EQ(lines.join(' ').simplified(), g->Text(col, 0).simplified());
        for (const QString& line : lines)
            EXPECT_LT(metrics.horizontalAdvance(line), g->columnWidth(col));
        EXPECT_LE(int(lines.size()) * metrics.lineSpacing(), g->rowHeight(0));
        // What the pointer meets at the title's last line is the title row, in view above the rows.
        const QPoint lastLine(left + g->columnWidth(col) / 2, g->rowHeight(0) - metrics.lineSpacing() / 2);
        EXPECT_EQ(sight::cellAt(g, lastLine), std::make_pair(col, 0));
        for (int row = 1; row <= 2; ++row)
            EXPECT_LT(metrics.horizontalAdvance(g->Text(col, row)), g->columnWidth(col)) << row;
    }
}
