#pragma once

// The prices a chart shows under its plot and the profits at its left, read from the text items of its scene as
// they are laid out (on the screen, or for a page after Draw): each label's value, its text and the place of the
// text, in the order of the values; and what keeps them from reading well.

#include "platform/chart/linechart.h"
#include "platform/text/numtext.h"

#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QRectF>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <vector>

namespace chart_labels {

struct PriceLabel {
    double price;
    QRectF place; // the text itself, without the margin around it
    QString text;
};

// The labels of the chart's scene that read as numbers and lie where `where` says (by the place of the text in
// the scene), in the order of their numbers.
template <class Where> std::vector<PriceLabel> numberLabels(LineChart& chart, Where where) {
    std::vector<PriceLabel> labels;
    for (QGraphicsItem* item : chart.scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || !where(text->sceneBoundingRect()))
            continue;
        bool number = false;
        const double value = text->toPlainText().toDouble(&number);
        const double margin = text->document()->documentMargin();
        if (number)
            labels.push_back(
                {value, text->sceneBoundingRect().adjusted(margin, margin, -margin, -margin), text->toPlainText()});
    }
    std::sort(labels.begin(), labels.end(), [](const PriceLabel& a, const PriceLabel& b) { return a.price < b.price; });
    return labels;
}

inline std::vector<PriceLabel> priceLabels(LineChart& chart) {
    const double plotBottom = chart.chart()->plotArea().bottom();
    return numberLabels(chart, [plotBottom](const QRectF& place) { return place.top() >= plotBottom; });
}

// The profits at the left of the plot, lowest first (the label's price is its profit).
inline std::vector<PriceLabel> profitLabels(LineChart& chart) {
    const double plotLeft = chart.chart()->plotArea().left();
    return numberLabels(chart, [plotLeft](const QRectF& place) { return place.right() <= plotLeft; });
}

// The text of a label in the general number format (an exponent, trailing zeros or "-0" are faults).
inline QStringList textFaults(const std::vector<PriceLabel>& labels) {
    QStringList faults;
    for (const PriceLabel& label : labels)
        if (label.text != numtext::general(label.price))
            faults << QStringLiteral("the label \"%1\"").arg(label.text);
    return faults;
}

// What is wrong with the profit labels of a chart whose profits run from lowest to highest: fewer than 2 or more
// than 11 labels, fewer than 5 on a plot with room for 11, fewer than 5 at a step where the next smaller round
// step would stand (its labels over the same span a line apart, with room to spare), a text that is not the
// general number format, labels not at one step of 1, 2, 2.5 or 5 times a power of ten, profits beyond the
// labels, two labels over each other. Empty when they read well.
inline QStringList profitLabelFaults(LineChart& chart, double lowest, double highest) {
    QStringList faults;
    const std::vector<PriceLabel> labels = profitLabels(chart);
    const double plot = chart.chart()->plotArea().height();
    if (labels.size() < 2 || labels.size() > 11)
        return {QStringLiteral("%1 profit labels on a plot of %2 px").arg(labels.size()).arg(plot)};
    // A label and a little more (its place is whole pixels) for each step between labels.
    const double line = labels[0].place.height() + 2;
    if (labels.size() < 5 && plot / line >= 10)
        faults << QStringLiteral("%1 profit labels on a plot of %2 px").arg(labels.size()).arg(plot);
    const double step = labels[1].price - labels[0].price;
    const double magnitude = std::pow(10.0, std::floor(std::log10(step)));
    const double factor = step / magnitude;
    const double roundFactors[] = {1, 2, 2.5, 5};
    if (std::none_of(std::begin(roundFactors), std::end(roundFactors),
                     [factor](double f) { return std::abs(factor - f) < 1e-9; }))
        faults << QStringLiteral("a step of %1").arg(numtext::general(step));
    // The next smaller round step divides this one, so its labels over the profits lie within the shown span.
    if (labels.size() < 5) {
        const double smaller = step / (std::abs(factor - 2.5) < 1e-9 ? 2.5 : 2);
        const double count = std::round((labels.back().price - labels.front().price) / smaller) + 1;
        if (count <= 11 && plot / (count - 1) >= line + 1)
            faults << QStringLiteral("a step of %1 on a plot of %2 px, where one of %3 stands")
                          .arg(numtext::general(step))
                          .arg(plot)
                          .arg(numtext::general(smaller));
    }
    faults << textFaults(labels);
    for (size_t i = 1; i < labels.size(); ++i) {
        if (std::abs(labels[i].price - labels[i - 1].price - step) > step * 1e-9)
            faults << QStringLiteral("%1 after %2").arg(labels[i].text, labels[i - 1].text);
        // Higher profits stand higher: the label above ends before the one below begins.
        if (labels[i].place.bottom() >= labels[i - 1].place.top())
            faults << QStringLiteral("label %1 over %2").arg(labels[i].text, labels[i - 1].text);
    }
    if (labels.front().price > lowest || labels.back().price < highest)
        faults << QStringLiteral("profits %1..%2 beyond the labels %3..%4")
                      .arg(numtext::general(lowest), numtext::general(highest), labels.front().text,
                           labels.back().text);
    return faults;
}

// The profit labels' faults for the profits the chart draws (every line, the cursor's too).
inline QStringList profitLabelFaults(LineChart& chart) {
    bool any = false;
    double lowest = 0, highest = 0;
    for (int n = 0; n < chart.SeriesCount(); ++n)
        for (const ChartPoint& point : chart.Series(n).Points()) {
            lowest = any ? std::min(lowest, point.y) : point.y;
            highest = any ? std::max(highest, point.y) : point.y;
            any = true;
        }
    return any ? profitLabelFaults(chart, lowest, highest) : QStringList();
}

// What is wrong with the price labels of a chart whose prices run from first to last: none, more than 11, fewer
// than 4 on a plot with room for five of the widest side by side, one alone where two would stand apart, labels
// that start elsewhere than at the first price or end before the middle of the prices, a label outside
// the prices, a text that is not the general number format, two labels over each other, a label running off the
// chart. Empty when they read well.
inline QStringList priceLabelFaults(LineChart& chart, double first, double last) {
    QStringList faults;
    const std::vector<PriceLabel> labels = priceLabels(chart);
    if (labels.empty())
        return {QStringLiteral("no price labels")};
    const double plot = chart.chart()->plotArea().width();
    double widest = 0;
    for (const PriceLabel& label : labels)
        widest = std::max(widest, label.place.width());
    if (labels.size() > 11 || (labels.size() < 4 && plot / 5 >= widest + 4) ||
        (labels.size() == 1 && plot >= widest + 4))
        faults << QStringLiteral("%1 price labels on a plot of %2 px").arg(labels.size()).arg(plot);
    if (labels.front().price != first)
        faults << QStringLiteral("the labels start at %1, not at %2").arg(labels.front().text).arg(first);
    else if (labels.size() > 1 && labels.back().price - first <= (last - first) / 2)
        faults << QStringLiteral("the labels end at %1, short of %2").arg(labels.back().text).arg(last);
    faults << textFaults(labels);
    for (size_t i = 0; i < labels.size(); ++i) {
        if (labels[i].price < first || labels[i].price > last)
            faults << QStringLiteral("label %1 outside %2..%3").arg(labels[i].price).arg(first).arg(last);
        if (i > 0 && labels[i - 1].place.right() >= labels[i].place.left())
            faults << QStringLiteral("label %1 over %2").arg(labels[i - 1].price).arg(labels[i].price);
        if (labels[i].place.left() < 0 || labels[i].place.right() > chart.chart()->size().width())
            faults << QStringLiteral("label %1 runs off the chart").arg(labels[i].text);
    }
    return faults;
}

} // namespace chart_labels
