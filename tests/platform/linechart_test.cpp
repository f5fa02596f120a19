#include "platform/chart/linechart.h"
#include "platform/error.h"

#include <QImage>
#include <QPainter>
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
