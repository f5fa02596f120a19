#pragma once

#include <QChartView>
#include <QColor>
#include <QString>
#include <vector>

class QLineSeries;

// A profit chart of the analysers: series 0 the red profit line, series 1 the green cursor line. Each point
// keeps its label and colour beside the drawn line, in ascending price order (a point with an equal price
// goes after the ones already there), so that tests and reports read back exactly what was added.
class ProfitChart : public QChartView {
    Q_OBJECT
public:
    struct Point {
        double x;
        double y;
        QString label;
        QColor colour;
    };

    explicit ProfitChart(QWidget* parent = nullptr);

    void AddPoint(int series, double x, double y, const QString& label, const QColor& colour);
    void ClearSeries(int series);
    const std::vector<Point>& Points(int series) const { return points_[series]; }

    void SetTitle(const QString& title);
    QString Title() const;
    void SetAxisTitles(const QString& left, const QString& bottom);

private:
    void redraw();

    std::vector<Point> points_[2];
    QLineSeries* series_[2];
};
