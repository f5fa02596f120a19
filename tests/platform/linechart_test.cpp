#include "platform/chart/linechart.h"
#include "platform/error.h"
#include "support/chart_labels.h"

#include <QCategoryAxis>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <gtest/gtest.h>

TEST(LineChart, PointsStayInPriceOrderWithTheirLabelsAndColours) {
    LineChart chart;
    ChartSeries& s = chart.AddSeries(QStringLiteral("profit"), LineChart::Red);
    s.AddXY(5200, 10, QStringLiteral("5200"), LineChart::Red);
    s.AddXY(5000, -30, QStringLiteral("5000"), LineChart::Red);
    s.AddXY(5100, -10, QStringLiteral("5100"), LineChart::Red);
    s.AddXY(5100, 0, QStringLiteral("5100 key"), LineChart::Green); // equal price: after the one already there
    s.AddXY(5150.5, 5, QStringLiteral("5150.5"), LineChart::Red);
    ASSERT_EQ(s.Count(), 5);
    const double xs[] = {5000, 5100, 5100, 5150.5, 5200};
    const char* labels[] = {"5000", "5100", "5100 key", "5150.5", "5200"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.Point(i).x, xs[i]) << i;
        EXPECT_EQ(s.Point(i).label, QString::fromUtf8(labels[i])) << i;
    }
    EXPECT_EQ(s.Point(1).y, -10);
    EXPECT_EQ(s.Point(2).colour, LineChart::Green);
    EXPECT_EQ(s.Point(0).colour, QColor(255, 0, 0));
}

TEST(LineChart, ClearCursorTitlesAndSeriesByIndex) {
    LineChart chart;
    chart.AddSeries(QStringLiteral("Series1"), LineChart::Red);
    chart.AddSeries(QStringLiteral("Series2"), LineChart::Green);
    for (int i = 0; i < 20; ++i)
        chart.Series(0).AddXY(100 + i, i, QString::number(100 + i), LineChart::Red);
    chart.SetCursor(105, -3, 19);
    ASSERT_EQ(chart.Series(1).Count(), 2);
    EXPECT_EQ(chart.Series(1).Point(0).x, 105);
    EXPECT_EQ(chart.Series(1).Point(1).y, 19);
    EXPECT_EQ(chart.Series(1).Colour(), QColor(0, 128, 0));
    chart.SetCursor(110, 0, 1); // moves, not adds
    EXPECT_EQ(chart.Series(1).Count(), 2);
    EXPECT_EQ(chart.Series(1).Point(0).x, 110);

    chart.SetTitle(QStringLiteral("買進買權"));
    chart.SetBottomAxisTitle(QStringLiteral("股價"));
    chart.SetLeftAxisTitle(QStringLiteral("獲利"));
    EXPECT_EQ(chart.Title(), QStringLiteral("買進買權"));
    EXPECT_EQ(chart.BottomAxisTitle(), QStringLiteral("股價"));
    EXPECT_EQ(chart.LeftAxisTitle(), QStringLiteral("獲利"));

    chart.ClearSeries();
    EXPECT_EQ(chart.Series(0).Count(), 0);
    EXPECT_EQ(chart.Series(1).Count(), 0);
    EXPECT_THROW(chart.Series(2), AppError);
    EXPECT_THROW(chart.Series(-1), AppError);
}

TEST(LineChart, DrawsItsRedLineIntoAPage) {
    LineChart chart;
    chart.AddSeries(QString(), LineChart::Red);
    for (int i = 0; i < 20; ++i)
        chart.Series(0).AddXY(5000 + 50 * i, i < 10 ? -100 : (i - 10) * 50, QString(), LineChart::Red);
    QImage page(600, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        chart.Draw(painter, QRectF(100, 100, 297, 169), QSizeF(297, 169));
    }
    int redInside = 0, redOutside = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                (QRectF(100, 100, 297, 169).contains(x, y) ? redInside : redOutside)++;
        }
    EXPECT_GT(redInside, 100);
    EXPECT_EQ(redOutside, 0);
}

namespace {

// The ticks Qt lays out on an axis as it stands: one per category of an axis that labels its values itself,
// one per interval over the range, or the fixed count.
double tickCount(const QValueAxis& axis) {
    if (const auto* categories = qobject_cast<const QCategoryAxis*>(&axis))
        return const_cast<QCategoryAxis*>(categories)->count() + 1;
    if (axis.tickType() == QValueAxis::TicksDynamic)
        return axis.tickInterval() > 0 ? (axis.max() - axis.min()) / axis.tickInterval() + 1 : 0;
    return axis.tickCount();
}

// Records the most ticks either axis of the chart held at any moment.
class TickWatch {
public:
    explicit TickWatch(LineChart& chart) {
        for (QAbstractAxis* abstract : chart.chart()->axes()) {
            auto* axis = qobject_cast<QValueAxis*>(abstract);
            auto note = [this, axis] { most = std::max(most, tickCount(*axis)); };
            QObject::connect(axis, &QValueAxis::rangeChanged, note);
            QObject::connect(axis, &QValueAxis::tickIntervalChanged, note);
            QObject::connect(axis, &QValueAxis::tickCountChanged, note);
            if (auto* categories = qobject_cast<QCategoryAxis*>(axis))
                QObject::connect(categories, &QCategoryAxis::categoriesChanged, note);
            axes.push_back(axis);
        }
    }
    double most = 0;
    std::vector<QValueAxis*> axes;
};

} // namespace

// A chart redrawn from one ladder to another never lays out more than a few dozen ticks on an axis, whatever
// the prices and profits: a strike of 0.0001 or 1e-320 beside whole prices, strikes of 99999999999 and 1e300,
// profits near the largest double, an interval of 99999999 after one of 1.
TEST(LineChart, AxesHoldAFewDozenTicksAtMostWhateverTheRange) {
    struct Drawing {
        const char* what;
        std::vector<double> xs;
        std::vector<double> ys;
    };
    auto ladder = [](double first, double step) {
        std::vector<double> xs;
        for (int i = 0; i < 20; ++i)
            xs.push_back(first + i * step);
        return xs;
    };
    auto withKey = [](std::vector<double> xs, double key) {
        xs.push_back(key);
        return xs;
    };
    const std::vector<double> flat(21, -5);
    const Drawing drawings[] = {
        {"strike 0.0001", withKey(ladder(0, 1), 0.0001), flat},
        {"strike 1e-320", withKey(ladder(0, 1), 1e-320), flat},
        {"interval 99999999", ladder(0, 99999999), std::vector<double>(20, 1)},
        {"interval 1 again", ladder(6990, 1), std::vector<double>(20, 72.5)},
        {"strike 99999999999",
         withKey(ladder(99999999989, 1), 99999999999),
         {-99999999999.5, -99999999998.5, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
        {"profits a hair apart at 1e11", ladder(5800, 10), std::vector<double>(20, 1e11)},
        {"strike 1e300", withKey(ladder(0, 1), 1e300), flat},
        {"profits near the largest double", ladder(5800, 10), {-1.7e308, 1.7e308, 0, 0, 0, 0, 0, 0, 0, 0,
                                                               0,        0,       0, 0, 0, 0, 0, 0, 0, 0}},
        {"a tiny curve after a huge one", ladder(41, 1), std::vector<double>(20, 0.0001)},
    };
    LineChart chart;
    chart.AddSeries(QString(), LineChart::Red);
    TickWatch watch(chart);
    ASSERT_EQ(watch.axes.size(), 2u);
    for (const Drawing& drawing : drawings) {
        SCOPED_TRACE(drawing.what);
        chart.ClearSeries();
        for (size_t i = 0; i < drawing.xs.size(); ++i)
            chart.Series(0).AddXY(drawing.xs[i], drawing.ys[i % drawing.ys.size()], QString(), LineChart::Red);
        QCoreApplication::processEvents();
        EXPECT_LE(watch.most, 40);
        for (const QValueAxis* axis : watch.axes) {
            EXPECT_LT(axis->min(), axis->max());
            EXPECT_GE(tickCount(*axis), 2);
        }
        watch.most = 0;
    }
}

namespace {
// The texts the chart shows as text items of its scene (titles of the chart and its axes).
QStringList shownTexts(LineChart& chart) {
    QStringList texts;
    for (QGraphicsItem* item : chart.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts << text->toPlainText();
    return texts;
}
} // namespace

// A small leg chart of an analyser, squeezed by its window to the least size the window asks for, still
// shows its price-axis title: the chart library would otherwise leave "…" under the prices.
TEST(LineChart, ASqueezedChartStillShowsItsAxisTitles) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* chart = new LineChart(&window);
    layout->addWidget(chart);
    chart->setMinimumSize(180, 120); // what the window asks for before the titles come
    chart->SetTitle(QStringLiteral("買入買權(Long Call)"));
    chart->SetBottomAxisTitle(QStringLiteral("股價"));
    chart->SetLeftAxisTitle(QStringLiteral("獲利"));
    ChartSeries& line = chart->AddSeries(QStringLiteral("profit"), LineChart::Red);
    for (int i = 0; i < 20; ++i)
        line.AddXY(5300 + 50 * i, i < 10 ? -185.5 : -185.5 + (i - 10) * 50, QString(), LineChart::Red);
    window.resize(window.minimumSizeHint());
    window.show();
    QCoreApplication::processEvents();
    chart->refresh();
    QCoreApplication::processEvents();
    const QStringList texts = shownTexts(*chart);
    EXPECT_TRUE(texts.contains(QStringLiteral("股價"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("獲利"))) << texts.join('|').toStdString();
}

// A chart without axis titles (a leg chart, the slider's chart) keeps the least height it asks for, whatever
// least size its window asks for it: squeezed to it, with a title or without, its plot holds three profit labels
// a line apart.
TEST(LineChart, AChartWithoutAxisTitlesKeepsRoomForThreeProfitLabels) {
    for (const QString& title : {QString(), QStringLiteral("買入買權(Long Call)")}) {
        SCOPED_TRACE(title.toStdString());
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* chart = new LineChart(&window);
        layout->addWidget(chart);
        chart->setMinimumSize(180, 20); // what a window may ask for
        if (!title.isEmpty())
            chart->SetTitle(title);
        ChartSeries& line = chart->AddSeries(QString(), LineChart::Red);
        for (int i = 0; i < 20; ++i)
            line.AddXY(5300 + 50 * i, -215.5 + 450.0 * i / 19, QString(), LineChart::Red);
        window.show();
        window.resize(400, 1);
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        const std::vector<chart_labels::PriceLabel> labels = chart_labels::profitLabels(*chart);
        const double plot = chart->chart()->plotArea().height();
        ASSERT_GE(labels.size(), 3u) << "on a plot of " << plot << " px in a chart of " << chart->height() << " px";
        EXPECT_GE(plot, 2 * (labels[0].place.height() + 2)) << "in a chart of " << chart->height() << " px";
        const QStringList faults = chart_labels::profitLabelFaults(*chart, -215.5, 234.5);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(", ").toStdString();
    }
}

namespace {

// A profit line over the 20 prices of a ladder, its profits times the scale (wider profit labels leave the
// prices less room).
void drawLadder(LineChart& chart, double first, double step, double scale) {
    chart.ClearSeries();
    for (int i = 0; i < 20; ++i)
        chart.Series(0).AddXY(first + i * step, scale * (i < 10 ? -100 : (i - 10) * 50), QString(), LineChart::Red);
}

// A chart with its axis titles alone in a window on the screen.
struct ScreenChart {
    QWidget window;
    LineChart* chart = new LineChart(&window);

    ScreenChart() {
        (new QVBoxLayout(&window))->addWidget(chart);
        chart->AddSeries(QString(), LineChart::Red);
        chart->SetBottomAxisTitle(QStringLiteral("股價"));
        chart->SetLeftAxisTitle(QStringLiteral("獲利"));
        window.show();
    }
    // The ladder drawn in a window of the width, and laid out.
    void draw(int width, double first, double step, double scale) {
        window.resize(width, 200);
        drawLadder(*chart, first, step, scale);
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    }
};

// A chart of a report page with its axis titles, printed at the size of a report's chart.
struct PageChart {
    LineChart chart;
    QImage paper{400, 300, QImage::Format_RGB32};

    explicit PageChart(const QString& leftTitle) {
        chart.AddSeries(QString(), LineChart::Red);
        chart.SetBottomAxisTitle(QStringLiteral("股價"));
        chart.SetLeftAxisTitle(leftTitle);
    }
    void print() {
        QPainter painter(&paper);
        chart.Draw(painter, QRectF(0, 0, 297, 169), QSizeF(297, 169));
    }
};

} // namespace

// Every price axis shows 4 to 11 labelled prices within its ladder, side by side, at any interval, with four
// and five digits, in a small leg chart, a wide one and on a report page.
TEST(LineChart, PriceAxesShowFourToElevenPricesAtEveryInterval) {
    const int widths[] = {265, 330, 900}; // the narrowest a chart is on a 1366-wide screen (a condor leg)
    const int intervals[] = {1, 3, 7, 10, 20, 25, 30, 50, 70, 75, 100, 250, 1000};
    ScreenChart screen;
    PageChart page(QStringLiteral("Theta"));
    // Four-digit prices beside profits of four digits, five-digit prices beside profits of six.
    for (const auto& [strike, scale] : {std::pair{4300, 10.0}, std::pair{23000, 1000.0}})
        for (int interval : intervals) {
            // The ladder of the strike, or from 0 where ten steps below it reach 0.
            const double first = std::max(0, strike - 10 * interval);
            const double last = first + 19 * interval;
            SCOPED_TRACE(QString("strike %1, interval %2").arg(strike).arg(interval).toStdString());
            for (int width : widths) {
                SCOPED_TRACE(width);
                screen.draw(width, first, interval, scale);
                const QStringList faults = chart_labels::priceLabelFaults(*screen.chart, first, last);
                EXPECT_TRUE(faults.isEmpty()) << faults.join(", ").toStdString();
            }
            drawLadder(page.chart, first, interval, scale);
            page.print();
            const QStringList printed = chart_labels::priceLabelFaults(page.chart, first, last);
            EXPECT_TRUE(printed.isEmpty()) << "printed: " << printed.join(", ").toStdString();
        }
}

// The price axis steps by 1, 2, 2.5 or 5 times a power of ten: the smallest such step that puts 4 to 11 prices
// within the span and side by side; a chart too narrow for those fills in with 1.5, 3, 4 or 7.5 times a power
// of ten. Each row: the prices drawn (a ladder of 20 points from the first to the last), the chart's width, the
// step and the labels expected. In the wide chart every step's labels fit side by side, so the step follows from
// the span alone: 247 / 25 = 9.9 steps, where 50 would give 5 labels and 20 thirteen.
TEST(LineChart, PriceStepsFollowTheSpanAndTheRoom) {
    const struct {
        double first, last;
        int width;
        double step;
        size_t labels;
    } rows[] = {
        {4300, 4547, 900, 25, 10}, // interval 13: span 24.7 x 10, 2.5 x 10
        // A label on the last price stands half beyond the plot's right edge, off the chart: a span of 25 x 10
        // takes no round step that ends on it (25 and 50 do), but 3 x 10.
        {4300, 4550, 900, 30, 9},
        {23000, 25500, 900, 300, 9},
        {4300, 4490, 900, 20, 10},  // interval 10
        {3800, 4750, 900, 100, 10}, // interval 50
        {0, 19, 900, 2, 10},        // interval 1 from 0
        {3300, 8050, 900, 500, 10}, // interval 250
        // A narrow leg chart: ten labels of 25 do not fit side by side, five of 50 do.
        {4300, 4547, 265, 50, 5},
        // Five-digit prices: three labels of 500 are too few and six of 250 do not fit; five of 300 do.
        {20000, 21400, 265, 300, 5},
        // Charts too narrow for four labels show fewer, from the first price to beyond the middle: five-digit
        // prices a point apart in a leg chart of a narrow window at its least size, where no three whole prices
        // fit and the last price would run off the chart; prices to a million in two widths.
        {28990, 29009, 150, 15, 2},
        {0, 1140000, 200, 400000, 3},
        {0, 1140000, 150, 750000, 2},
        // Too narrow for two labels: the first price alone (no step).
        {28990, 29009, 80, 0, 1},
    };
    ScreenChart screen;
    for (const auto& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1..%2 in %3 px").arg(row.first).arg(row.last).arg(row.width).toStdString());
        screen.draw(row.width, row.first, (row.last - row.first) / 19, 10);
        const std::vector<chart_labels::PriceLabel> labels = chart_labels::priceLabels(*screen.chart);
        ASSERT_EQ(labels.size(), row.labels);
        if (labels.size() >= 2) {
            EXPECT_EQ(labels[1].price - labels[0].price, row.step);
        }
        EXPECT_EQ(labels.front().price, row.first);
        const QStringList faults = chart_labels::priceLabelFaults(*screen.chart, row.first, row.last);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(", ").toStdString();
    }
}

// Profit axes read as the price axes do: plain numbers in the general format (no "2e+06" beside "500000", no
// trailing zeros), at one step of 1, 2, 2.5 or 5 times a power of ten over the drawn profits, none over another,
// as many as the plot has room for (five and more on a high plot, fewer on a low one), in a chart drawn high and
// then made lower, down to its least height, and higher again, and on a report page. Each row: the lowest and
// the highest profit drawn.
TEST(LineChart, ProfitAxesReadAsPlainNumbersAtRoundStepsAtEveryHeight) {
    const struct {
        double lowest, highest;
    } rows[] = {
        {-1000000, 2000000},     // hundreds of lots: the labels read 2e+06 and 1.5e+06
        {-750125.5, 249875},     // a bear call spread of 500 and 499 lots
        {-249975000, 125000000}, // a hundred thousand lots
        {-204, 143},             // one lot: four labels of 200 would fit any high plot, seven of 100 read better
        {-215.5, 234.5},         // a bought call: three labels of 250 on the lowest plot
        {-0.3, 0.7},             // tenths: a sum of steps leaves no 5.55e-17 at zero
        {123456.25, 123457},     // a narrow band far from zero
        {-50, -50},              // a flat line
    };
    // The window's heights after the drawing, the lowest (1) taken as the least the chart asks for.
    const int heights[] = {700, 160, 1, 300, 700};
    ScreenChart screen;
    PageChart page(QStringLiteral("獲利"));
    const auto draw = [](LineChart& chart, double lowest, double highest) {
        chart.ClearSeries();
        for (int i = 0; i < 20; ++i)
            chart.Series(0).AddXY(4000 + 50 * i, lowest + (highest - lowest) * i / 19, QString(), LineChart::Red);
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1..%2").arg(row.lowest).arg(row.highest).toStdString());
        screen.window.resize(400, heights[0]);
        draw(*screen.chart, row.lowest, row.highest);
        for (int height : heights) {
            screen.window.resize(400, height);
            for (int pass = 0; pass < 3; ++pass)
                QCoreApplication::processEvents();
            SCOPED_TRACE(screen.window.height());
            const QStringList faults = chart_labels::profitLabelFaults(*screen.chart, row.lowest, row.highest);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(", ").toStdString();
        }
        draw(page.chart, row.lowest, row.highest);
        page.print();
        const QStringList printed = chart_labels::profitLabelFaults(page.chart, row.lowest, row.highest);
        EXPECT_TRUE(printed.isEmpty()) << "printed: " << printed.join(", ").toStdString();
    }
}
