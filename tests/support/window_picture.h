#pragma once

// What a window shows at one moment, to hold against what it shows at another: the title, the red profit line
// and the green cursor line of each chart, every cell of each grid and the text of every named edit, each under
// a name that says what it is ("title Chart1", "red Chart3", "green Chart3", "cell Grid1 2,5", "edit txtTPt").

#include "platform/chart/linechart.h"
#include "platform/grid/spread.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <map>

namespace picture {

using Picture = std::map<QString, QString>;

inline QString pointsText(const ChartSeries& series) {
    QStringList points;
    for (const ChartPoint& point : series.Points())
        points << QStringLiteral("%1:%2").arg(point.x, 0, 'g', 15).arg(point.y, 0, 'g', 15);
    return points.join(QLatin1Char(' '));
}

inline Picture of(QWidget& window) {
    Picture shown;
    for (LineChart* chart : window.findChildren<LineChart*>()) {
        const QString name = chart->objectName();
        shown[QStringLiteral("title ") + name] = chart->Title();
        if (chart->SeriesCount() > 0)
            shown[QStringLiteral("red ") + name] = pointsText(chart->Series(0));
        if (chart->SeriesCount() > 1)
            shown[QStringLiteral("green ") + name] = pointsText(chart->Series(1));
    }
    for (Spread* grid : window.findChildren<Spread*>())
        for (int row = 0; row <= grid->MaxRows(); ++row)
            for (int col = 0; col <= grid->MaxCols(); ++col)
                shown[QStringLiteral("cell %1 %2,%3").arg(grid->objectName()).arg(col).arg(row)] = grid->Text(col, row);
    for (QLineEdit* edit : window.findChildren<QLineEdit*>())
        if (!edit->objectName().isEmpty())
            shown[QStringLiteral("edit ") + edit->objectName()] = edit->text();
    return shown;
}

// What differs between two pictures among the things of the given kinds ("title", "red", "green", "cell",
// "edit"), one line each: "red Chart3: <before> -> <after>".
inline QStringList changes(const Picture& before, const Picture& after, const QStringList& kinds) {
    QStringList found;
    const auto ofKind = [&kinds](const QString& name) { return kinds.contains(name.section(QLatin1Char(' '), 0, 0)); };
    const auto value = [](const Picture& shown, const QString& name) {
        const auto it = shown.find(name);
        return it == shown.end() ? QStringLiteral("(none)") : it->second;
    };
    QStringList names;
    for (const auto& [name, text] : before)
        names << name;
    for (const auto& [name, text] : after)
        if (!before.count(name))
            names << name;
    for (const QString& name : names)
        if (ofKind(name) && value(before, name) != value(after, name))
            found << name + QStringLiteral(": ") + value(before, name) + QStringLiteral(" -> ") + value(after, name);
    return found;
}

} // namespace picture
