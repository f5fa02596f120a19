#pragma once

#include <QChartView>
#include <QColor>
#include <QString>
#include <memory>
#include <vector>

class QLineSeries;
class QCategoryAxis;
class QPainter;
class LineChart;

// One point of a line series: the price, the profit, the text shown for the price, and the point's colour.
struct ChartPoint {
    double x = 0;
    double y = 0;
    QString label;
    QColor colour;
};

// A line series that keeps its points in ascending price order: a point added with a smaller price goes in
// its place, one with an equal price after the points already there. The line joins them in that order.
class ChartSeries {
public:
    void AddXY(double x, double y, const QString& label, const QColor& colour);
    void Clear();
    int Count() const { return static_cast<int>(points_.size()); }
    const ChartPoint& Point(int index) const { return points_.at(index); }
    const std::vector<ChartPoint>& Points() const { return points_; }
    QString Title() const;
    void SetTitle(const QString& title);
    QColor Colour() const { return colour_; }

private:
    friend class LineChart;
    ChartSeries(LineChart& chart, QLineSeries* line, const QColor& colour);

    LineChart& chart_;
    QLineSeries* line_;
    QColor colour_;
    std::vector<ChartPoint> points_;
};

// A line chart of profit against the underlying price, shown in a window or drawn into a report page.
class LineChart : public QChartView {
    Q_OBJECT
public:
    static const QColor Red;   // profit lines
    static const QColor Green; // the cursor line at the price slider

    explicit LineChart(QWidget* parent = nullptr);
    ~LineChart() override;

    ChartSeries& AddSeries(const QString& title, const QColor& colour);
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    // The series by index; an index outside the chart throws AppError.
    ChartSeries& Series(int index);
    const ChartSeries& Series(int index) const;
    // Removes every point of every series.
    void ClearSeries();

    // The green cursor line of series 1: a vertical segment at the price x from one profit to another.
    void SetCursor(double x, double fromY, double toY);

    QString Title() const;
    void SetTitle(const QString& title);
    QString BottomAxisTitle() const;
    void SetBottomAxisTitle(const QString& title);
    QString LeftAxisTitle() const;
    void SetLeftAxisTitle(const QString& title);
    void SetLegendVisible(bool visible);

    // Paints the chart, laid out at the given size in pixels, scaled into the target rectangle.
    void Draw(QPainter& painter, const QRectF& target, const QSizeF& layoutSize);

    // The line and the axes follow the points at once (they do by themselves when the event loop next runs).
    void refresh();

    // A chart asks for the height at which its plot has room for three profit labels one above another (the
    // fewest that span profits on both sides of zero), and with a price-axis title for the height at which that
    // title still shows: below it the chart library leaves only "…" under the prices.
    QSize minimumSizeHint() const override;

private:
    friend class ChartSeries;
    void scheduleRefresh();
    void updateAxes();
    // The step between labelled prices from low to high: 4 to 11 labels that fit side by side on the plot; on a
    // plot too narrow for four, fewer.
    double priceStep(double low, double high) const;
    // Whether the labels of the step fit side by side on the plot's width, each within the chart.
    bool priceLabelsFit(double low, double high, double step) const;
    // Price labels at the step for the plot's present width, from the first price drawn.
    void fitPriceLabels();
    // Profit labels at round steps over the drawn profits, as many as stand one above another on the plot's
    // present height (five or more where there is the room), the lowest at or below the lowest profit and the
    // highest at or above the highest.
    void fitProfitLabels();
    // Lays the chart out again for labels just changed.
    void placeLabels();
    // The least height of minimumSizeHint.
    int leastHeight() const;
    // The chart keeps its least height also where the chart library sets the view's least size (at every
    // resize) or a window set one before the titles came.
    void keepLeastHeight();

    bool refreshPending_ = false;

    std::vector<std::unique_ptr<ChartSeries>> series_;
    // Both axes label their values themselves, in the general number format: a printf format would show a
    // million as "1e+06".
    QCategoryAxis* axisX_;
    QCategoryAxis* axisY_;
    double lowestPrice_ = 0;
    double highestPrice_ = 1;
    double lowestProfit_ = 0;
    double highestProfit_ = 1;
};
