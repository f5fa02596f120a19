#include "platform/chart/linechart.h"

#include "platform/error.h"
#include "platform/text/numtext.h"
#include "platform/ui/fonts.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Labelled prices on the price axis: the fewest and the most an axis shows.
constexpr int kFewestPriceLabels = 4;
constexpr int kMostPriceLabels = 11;

// How many labels a step puts within a span, the first at its start.
double labelsWithin(double span, double step) {
    return std::floor(span / step * (1 + 1e-12)) + 1;
}

// Steps of the given factors times a power of ten, from one that puts fewer than the fewest labels within the
// span down to one that puts more than the most; descending.
std::vector<double> stepsOf(double span, std::initializer_list<double> factors) {
    std::vector<double> steps;
    double magnitude = std::pow(10.0, std::floor(std::log10(span / (kFewestPriceLabels - 1))) + 1);
    for (int guard = 0; guard < 4; ++guard, magnitude /= 10)
        for (double f : factors) // descending
            steps.push_back(f * magnitude);
    return steps;
}

// Labelled profits: the most an axis shows, and how many it shows where the plot has the room. Where it has not,
// fewer: three span profits on both sides of zero (a step below, zero, a step above), two a range on one side.
constexpr int kMostProfitLabels = 11;
constexpr int kRoomyProfitLabels = 5;

// The profit labels of a step over a range: the multiples of the step from the one at or below the low end to
// the one at or above the high end.
struct ProfitLabels {
    double step = 1;
    double first = 0; // in steps
    double last = 1;
    int count() const { return int(last - first) + 1; }
};

ProfitLabels profitLabelsOf(double low, double high, double step) {
    // A value a hair beyond a multiple (what the arithmetic of a sum leaves) counts as the multiple.
    const double slack = 1e-9;
    return {step, std::floor(low / step + slack), std::ceil(high / step - slack)};
}

// Labels an axis at `count` values a step apart from the first, each in the general number format (a sum of
// steps that leaves a hair beside zero reads "0"). One category ends at each label; the first starts a step
// below it, out of sight.
void labelAxis(QCategoryAxis& axis, double first, double step, int count) {
    for (const QString& label : axis.categoriesLabels())
        axis.remove(label);
    axis.setStartValue(first - step);
    for (int k = 0; k < count; ++k) {
        const double value = first + k * step;
        axis.append(numtext::general(std::abs(value) < step * 1e-9 ? 0.0 : value), value);
    }
}

// Whether the axis already shows these labels.
bool labelledAs(QCategoryAxis& axis, double first, double step, int count) {
    return axis.count() == count && axis.startValue() == first - step &&
           (count == 0 || axis.endValue(axis.categoriesLabels().constLast()) == first + (count - 1) * step);
}

// Values beyond this are drawn at it: the axes' arithmetic (spans, padding) stays finite.
constexpr double kLargestShown = 1e306;

double shown(double v) {
    return std::clamp(v, -kLargestShown, kLargestShown);
}

// A range the axes can divide: a single value gets a unit around it (more for a large value), and a span too
// narrow for the doubles at its magnitude is widened around its middle.
void widen(double& low, double& high) {
    const double magnitude = std::max(std::abs(low), std::abs(high));
    const double least = low == high ? std::max(1.0, magnitude * 1e-9) : magnitude * 1e-9;
    if (high - low < least) {
        const double middle = low / 2 + high / 2;
        low = middle - least;
        high = middle + least;
    }
}

} // namespace

const QColor LineChart::Red(255, 0, 0);
const QColor LineChart::Green(0, 128, 0);

ChartSeries::ChartSeries(LineChart& chart, QLineSeries* line, const QColor& colour)
    : chart_(chart), line_(line), colour_(colour) {}

void ChartSeries::AddXY(double x, double y, const QString& label, const QColor& colour) {
    const auto at =
        std::upper_bound(points_.begin(), points_.end(), x, [](double v, const ChartPoint& p) { return v < p.x; });
    points_.insert(at, ChartPoint{x, y, label, colour});
    chart_.scheduleRefresh();
}

void ChartSeries::Clear() {
    points_.clear();
    chart_.scheduleRefresh();
}

QString ChartSeries::Title() const {
    return line_->name();
}

void ChartSeries::SetTitle(const QString& title) {
    line_->setName(title);
}

LineChart::LineChart(QWidget* parent)
    : QChartView(new QChart(), parent), axisX_(new QCategoryAxis()), axisY_(new QCategoryAxis()) {
    QChart* c = chart();
    c->legend()->hide();
    c->setBackgroundBrush(Qt::white);
    c->setPlotAreaBackgroundBrush(Qt::white);
    c->setPlotAreaBackgroundVisible(true);
    c->setMargins(QMargins(2, 2, 2, 2));
    c->layout()->setContentsMargins(0, 0, 0, 0);
    c->setBackgroundRoundness(0);
    c->addAxis(axisX_, Qt::AlignBottom);
    c->addAxis(axisY_, Qt::AlignLeft);
    for (QCategoryAxis* axis : {axisX_, axisY_})
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axisX_->setGridLineVisible(false);
    // Chart texts in a small face (8 points on a 96-dpi screen), so that labels of 20 ladder prices fit an axis.
    const QFont small = ui::mappedFont(QStringLiteral("MS Sans Serif"), 11);
    for (QCategoryAxis* axis : {axisX_, axisY_}) {
        axis->setLabelsFont(small);
        axis->setTitleFont(small);
        // A small report chart would otherwise show its profits as "…".
        axis->setTruncateLabels(false);
    }
    c->setTitleFont(ui::mappedFont(QStringLiteral("MS Sans Serif"), 12));
    setRenderHint(QPainter::Antialiasing);
    updateAxes();
    keepLeastHeight();
    // A wider or narrower chart has room for more or fewer price labels, a higher or lower one for more or
    // fewer profit labels; the steps follow once the layout that changed the plot is done.
    connect(
        c, &QChart::plotAreaChanged, this,
        [this] {
            fitPriceLabels();
            fitProfitLabels();
        },
        Qt::QueuedConnection);
}

LineChart::~LineChart() = default;

ChartSeries& LineChart::AddSeries(const QString& title, const QColor& colour) {
    auto* line = new QLineSeries();
    line->setName(title);
    QPen pen(colour);
    pen.setWidthF(1.5);
    line->setPen(pen);
    chart()->addSeries(line);
    line->attachAxis(axisX_);
    line->attachAxis(axisY_);
    series_.push_back(std::unique_ptr<ChartSeries>(new ChartSeries(*this, line, colour)));
    return *series_.back();
}

ChartSeries& LineChart::Series(int index) {
    if (index < 0 || index >= SeriesCount())
        throw AppError(QStringLiteral("圖形 %1 沒有第 %2 條線!").arg(objectName()).arg(index));
    return *series_[index];
}

const ChartSeries& LineChart::Series(int index) const {
    return const_cast<LineChart*>(this)->Series(index);
}

void LineChart::ClearSeries() {
    for (auto& s : series_)
        s->Clear();
}

void LineChart::SetCursor(double x, double fromY, double toY) {
    while (SeriesCount() < 2)
        AddSeries(QString(), SeriesCount() == 0 ? Red : Green);
    ChartSeries& cursor = *series_[1];
    cursor.Clear();
    cursor.AddXY(x, fromY, QString(), cursor.Colour());
    cursor.AddXY(x, toY, QString(), cursor.Colour());
}

QString LineChart::Title() const {
    return chart()->title();
}

void LineChart::SetTitle(const QString& title) {
    chart()->setTitle(title);
    keepLeastHeight();
}

int LineChart::leastHeight() const {
    // Measured at the chart fonts (a text line of 16 pixels): without a price-axis title, five and a half lines
    // of the axis font leave a plot of two lines and more, room for three profit labels; with one, the library
    // gives the title its room from a height of 135 pixels, about eight and a half lines, and the plot more.
    const int line = QFontMetrics(axisX_->titleFont()).height();
    const int least = axisX_->titleText().isEmpty() ? (11 * line + 1) / 2 : (17 * line + 1) / 2;
    // A legend or a title in a larger face may ask for more than that.
    const double library = chart()->layout() ? chart()->layout()->effectiveSizeHint(Qt::MinimumSize).height() : 0;
    return std::max(least, int(std::ceil(library)));
}

QSize LineChart::minimumSizeHint() const {
    QSize least = QChartView::minimumSizeHint();
    least.setHeight(std::max(least.height(), leastHeight()));
    return least;
}

void LineChart::keepLeastHeight() {
    const int least = leastHeight();
    // The view takes the chart's least size as its own at every resize.
    chart()->setMinimumHeight(least);
    if (minimumHeight() > 0 && minimumHeight() < least)
        setMinimumHeight(least);
    updateGeometry();
}

QString LineChart::BottomAxisTitle() const {
    return axisX_->titleText();
}

void LineChart::SetBottomAxisTitle(const QString& title) {
    axisX_->setTitleText(title);
    keepLeastHeight();
}

QString LineChart::LeftAxisTitle() const {
    return axisY_->titleText();
}

void LineChart::SetLeftAxisTitle(const QString& title) {
    axisY_->setTitleText(title);
}

void LineChart::SetLegendVisible(bool visible) {
    chart()->legend()->setVisible(visible);
    keepLeastHeight();
}

void LineChart::scheduleRefresh() {
    // A drawing adds its points one by one; the line and the axes follow once, when the drawing is done.
    if (refreshPending_)
        return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(this, &LineChart::refresh, Qt::QueuedConnection);
}

void LineChart::refresh() {
    refreshPending_ = false;
    for (const auto& s : series_) {
        QList<QPointF> line;
        line.reserve(s->Count());
        for (const ChartPoint& p : s->Points())
            if (std::isfinite(p.x) && std::isfinite(p.y))
                line.append(QPointF(shown(p.x), shown(p.y)));
        s->line_->replace(line);
    }
    updateAxes();
}

void LineChart::updateAxes() {
    bool any = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& s : series_)
        for (const ChartPoint& p : s->Points()) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                continue;
            const double x = shown(p.x), y = shown(p.y);
            if (!any) {
                minX = maxX = x;
                minY = maxY = y;
                any = true;
            }
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    if (!any) {
        minX = minY = 0;
        maxX = maxY = 1;
    }
    widen(minX, maxX);
    widen(minY, maxY);

    // Price labels at round steps from the first price: 5000, 5200, 5400 rather than 5000, 5475, 5950.
    lowestPrice_ = minX;
    highestPrice_ = maxX;
    axisX_->setRange(minX, maxX);
    fitPriceLabels();

    // Profits on round numbers a little beyond the drawn values.
    const double pad = (maxY - minY) * 0.05;
    lowestProfit_ = minY - pad;
    highestProfit_ = maxY + pad;
    fitProfitLabels();
}

void LineChart::fitProfitLabels() {
    const double low = lowestProfit_, high = highestProfit_;
    const double span = high - low;
    if (!(span > 0) || !std::isfinite(span))
        return;
    // Labels a line of the axis font and a little more apart (the library hides a label that would touch the one
    // below it); before the first layout there is room for all.
    const double height = chart()->plotArea().height();
    const double line = QFontMetricsF(axisY_->labelsFont()).height() + 2;
    const auto fits = [&](const ProfitLabels& labels) {
        return !(height > 0) || height / (labels.count() - 1) >= line;
    };
    // Steps of 5, 2.5, 2 and 1 times a power of ten, from the largest, which gives the fewest labels, down: the
    // first with a roomy count that stands on the plot; where none does, the most labels that do; where not
    // even the fewest do (a plot lower than the chart's least height), the fewest.
    std::optional<ProfitLabels> roomy, standing, fewest;
    for (double step : stepsOf(span, {5, 2.5, 2, 1})) {
        const ProfitLabels labels = profitLabelsOf(low, high, step);
        if (labels.count() > kMostProfitLabels)
            break;
        if (labels.count() < 2)
            continue;
        if (!fewest)
            fewest = labels;
        if (!fits(labels))
            continue;
        if (labels.count() >= kRoomyProfitLabels) {
            roomy = labels;
            break;
        }
        standing = labels; // as many as any larger step gives, or more
    }
    const std::optional<ProfitLabels> chosen = roomy ? roomy : standing ? standing : fewest;
    if (!chosen)
        return;
    const double first = chosen->first * chosen->step, last = chosen->last * chosen->step;
    if (axisY_->min() == first && axisY_->max() == last && labelledAs(*axisY_, first, chosen->step, chosen->count()))
        return;
    axisY_->setRange(first, last);
    labelAxis(*axisY_, first, chosen->step, chosen->count());
    placeLabels();
}

bool LineChart::priceLabelsFit(double low, double high, double step) const {
    const QRectF plot = chart()->plotArea();
    if (!(plot.width() > 0))
        return true; // not laid out yet: the step follows once it is
    // The labels sit centred on their prices, each placed at a whole pixel, a quarter of a digit apart at the
    // least, and none runs off the chart at either side.
    const QFontMetricsF metrics(axisX_->labelsFont());
    const double chartWidth = chart()->size().width();
    double widest = 0;
    for (double price = low; price <= high + step * 1e-9; price += step) {
        const double width = std::ceil(metrics.horizontalAdvance(numtext::general(price))) + 1;
        const double centre = plot.left() + plot.width() * (price - low) / (high - low);
        if (centre - width / 2 < 0 || centre + width / 2 > chartWidth)
            return false;
        widest = std::max(widest, width);
    }
    return widest + metrics.horizontalAdvance(QLatin1Char('0')) / 4 <= plot.width() * step / (high - low);
}

double LineChart::priceStep(double low, double high) const {
    const double span = high - low;
    if (!(span > 0) || !std::isfinite(span))
        return 1;
    // The smallest of the steps that puts the fewest to the most labels within the span side by side: round
    // steps of 1, 2, 2.5 and 5 times a power of ten first; where these jump from too many labels to too few
    // (a narrow chart), steps of 1.5, 3, 4 and 7.5 times a power of ten fill in.
    const std::initializer_list<double> round = {5, 2.5, 2, 1};
    const std::initializer_list<double> filled = {7.5, 5, 4, 3, 2.5, 2, 1.5, 1};
    for (const auto& factors : {round, filled}) {
        double chosen = 0;
        for (double step : stepsOf(span, factors)) {
            const double labels = labelsWithin(span, step);
            if (labels > kMostPriceLabels)
                break;
            if (labels >= kFewestPriceLabels && priceLabelsFit(low, high, step))
                chosen = step;
        }
        if (chosen > 0)
            return chosen;
    }
    // A chart too narrow for the fewest shows fewer, never one over another and none beyond the chart: three at
    // a step that puts the third within the last third of the prices (whole prices where the ends are whole),
    // else the first and the last price, or the first and a price as near the last as stands whole; else the
    // first alone.
    const bool whole = std::floor(low) == low && std::floor(high) == high;
    const auto allowed = [&](double step) { return !whole || std::floor(step) == step; };
    const std::vector<double> steps = stepsOf(span, filled);
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        if (labelsWithin(span, *step) == kFewestPriceLabels - 1 && allowed(*step) && priceLabelsFit(low, high, *step))
            return *step;
    if (priceLabelsFit(low, high, span))
        return span;
    for (double step : steps)
        if (labelsWithin(span, step) == 2 && allowed(step) && priceLabelsFit(low, high, step))
            return step;
    return span * 2;
}

void LineChart::fitPriceLabels() {
    // The room for labels changes with the chart's width: the step follows, for the same range.
    const double low = lowestPrice_, high = highestPrice_;
    const double step = priceStep(low, high);
    const int count = int(labelsWithin(high - low, step));
    if (labelledAs(*axisX_, low, step, count))
        return;
    labelAxis(*axisX_, low, step, count);
    placeLabels();
}

void LineChart::placeLabels() {
    // New labels take their places at once, not when the event loop next runs: a window never shows the labels
    // of one step beside the places of another.
    if (QGraphicsLayout* layout = chart()->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

void LineChart::Draw(QPainter& painter, const QRectF& target, const QSizeF& layoutSize) {
    if (refreshPending_)
        refresh();
    QChart* c = chart();
    const QRectF before = c->geometry();
    c->setGeometry(QRectF(QPointF(0, 0), layoutSize));
    // The axes size themselves from their labels, which follow the points through posted events: let them
    // settle before the layout is made, so that no label is cut short.
    QCoreApplication::sendPostedEvents();
    if (c->layout()) {
        c->layout()->invalidate();
        c->layout()->activate();
    }
    // The price step for the page's plot width, the profit step for its height, and the labels laid out again.
    fitPriceLabels();
    fitProfitLabels();
    QCoreApplication::sendPostedEvents();
    if (c->layout()) {
        c->layout()->invalidate();
        c->layout()->activate();
    }
    scene()->render(&painter, target, QRectF(QPointF(0, 0), layoutSize), Qt::IgnoreAspectRatio);
    if (isVisible()) {
        c->setGeometry(before);
        if (c->layout())
            c->layout()->activate();
    }
}
