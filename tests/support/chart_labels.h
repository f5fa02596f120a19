#pragma once

// The prices a chart shows under its plot, read from the text items of its scene as they are laid out (on the
// screen, or for a page after Draw): each label's price and the place of its text, left to right.

#include "platform/chart/linechart.h"

#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QRectF>
#include <QTextDocument>
#include <algorithm>
#include <vector>

namespace chart_labels {

struct PriceLabel {
    double price;
    QRectF place; // the text itself, without the margin around it
};

inline std::vector<PriceLabel> priceLabels(LineChart& chart) {
    std::vector<PriceLabel> labels;
    const double plotBottom = chart.chart()->plotArea().bottom();
    for (QGraphicsItem* item : chart.scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->sceneBoundingRect().top() < plotBottom)
            continue;
        bool number = false;
        const double price = text->toPlainText().toDouble(&number);
        const double margin = text->document()->documentMargin();
        if (number)
            labels.push_back({price, text->sceneBoundingRect().adjusted(margin, margin, -margin, -margin)});
    }
    std::sort(labels.begin(), labels.end(), [](const PriceLabel& a, const PriceLabel& b) { return a.price < b.price; });
    return labels;
}

// What is wrong with the price labels of a chart whose prices run from first to last: fewer than 4 or more
// than 11 labels, a label outside the prices, two labels over each other. Empty when they read well.
inline QStringList priceLabelFaults(LineChart& chart, double first, double last) {
    QStringList faults;
    const std::vector<PriceLabel> labels = priceLabels(chart);
    if (labels.size() < 4 || labels.size() > 11)
        faults << QStringLiteral("%1 price labels").arg(labels.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        if (labels[i].price < first || labels[i].price > last)
            faults << QStringLiteral("label %1 outside %2..%3").arg(labels[i].price).arg(first).arg(last);
        if (i > 0 && labels[i - 1].place.right() >= labels[i].place.left())
            faults << QStringLiteral("label %1 over %2").arg(labels[i - 1].price).arg(labels[i].price);
    }
    return faults;
}

} // namespace chart_labels
