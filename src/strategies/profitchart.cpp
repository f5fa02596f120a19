/*
 * Draws two line series against one shared pair of axes. The points kept in points_ are the master
 * data: AddPoint and ClearSeries change them and then call redraw, which copies both lists into
 * the Qt series and refits the axes. The constructor has to add both axes first, because redraw
 * and SetAxisTitles fetch them back from the chart by orientation.
 */
#include "strategies/profitchart.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

ProfitChart::ProfitChart(QWidget* parent) : QChartView(parent) {
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setTitle(QStringLiteral("TChart"));
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 2, 2, 2));
    const QColor colours[2] = {QColor(255, 0, 0), QColor(0, 128, 0)};
    auto* axisX = new QValueAxis;
    auto* axisY = new QValueAxis;
    axisX->setLabelFormat(QStringLiteral("%g"));
    axisY->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    // A series must belong to the chart before attachAxis can link it to the chart's axes, so
    // addSeries comes first.
    for (int s = 0; s < 2; ++s) {
        series_[s] = new QLineSeries;
        series_[s]->setPen(QPen(colours[s], s == 0 ? 2 : 1));
        chart->addSeries(series_[s]);
        series_[s]->attachAxis(axisX);
        series_[s]->attachAxis(axisY);
    }
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
}

// The series number indexes points_ directly, so it must be 0 or 1.
void ProfitChart::AddPoint(int series, double x, double y, const QString& label, const QColor& colour) {
    auto& points = points_[series];
    // With points at 90, 100 and 110, a new 100 goes in at index 2, just before 110.
    auto at = std::upper_bound(points.begin(), points.end(), x, [](double v, const Point& p) { return v < p.x; });
    points.insert(at, Point{x, y, label, colour});
    redraw();
}

void ProfitChart::ClearSeries(int series) {
    points_[series].clear();
    redraw();
}

void ProfitChart::SetTitle(const QString& title) {
    chart()->setTitle(title);
}

QString ProfitChart::Title() const {
    return chart()->title();
}

void ProfitChart::SetAxisTitles(const QString& left, const QString& bottom) {
    chart()->axes(Qt::Vertical).first()->setTitleText(left);
    chart()->axes(Qt::Horizontal).first()->setTitleText(bottom);
}

void ProfitChart::redraw() {
    double minX = 0, maxX = 1, minY = 0, maxY = 1;
    bool any = false;
    for (int s = 0; s < 2; ++s) {
        QList<QPointF> line;
        for (const Point& p : points_[s]) {
            line.append(QPointF(p.x, p.y));
            // The first point replaces the 0 to 1 defaults; otherwise prices around 7000 would
            // share an axis stretched down to 0.
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        series_[s]->replace(line);
    }
    // A single price gives no width, so the axis then runs one unit to the right.
    if (maxX <= minX)
        maxX = minX + 1;
    // Profits from -100 to 300 get 20 above and below; a flat line gets 0.5, so the axis keeps a
    // height.
    const double pad = std::max((maxY - minY) * 0.05, 0.5);
    chart()->axes(Qt::Horizontal).first()->setRange(minX, maxX);
    chart()->axes(Qt::Vertical).first()->setRange(minY - pad, maxY + pad);
}
