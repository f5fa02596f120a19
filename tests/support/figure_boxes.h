#pragma once

// What keeps a box that shows a figure from reading whole: a figure wider than its box, a start scrolled off,
// a box out of its window or under another control.

#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace figure_boxes {

inline QRect placeOn(const QWidget& window, const QWidget* w) {
    return QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
}

// Whether what the user sees at the widget's point (in its own coordinates) is the widget itself.
inline bool inSightAt(QWidget& window, QWidget* w, QPoint point) {
    const QWidget* top = window.childAt(w->mapTo(&window, point));
    return top && (top == w || w->isAncestorOf(top));
}

// The cursor's place in the box as last painted.
inline QRect cursorPlace(QLineEdit* box) {
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

// Faults of the visible boxes of the window that show a figure: a figure wider than its box, a start scrolled
// off (the box painted as after its figure was written, the cursor at the end, shows its first character
// elsewhere than when painted from the start), a box out of the window or under another control.
inline QStringList figureFaults(QWidget& window) {
    QStringList faults;
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        bool figure = false;
        box->text().toDouble(&figure);
        if (!figure || !box->isVisible())
            continue;
        const QString name = box->objectName() + QStringLiteral(" \"") + box->text() + QStringLiteral("\"");
        const int textWidth = box->fontMetrics().horizontalAdvance(box->text());
        if (textWidth >= box->width())
            faults << QStringLiteral("%1 is %2 px wide in a box of %3").arg(name).arg(textWidth).arg(box->width());
        box->end(false);
        box->grab();
        const QRect end = cursorPlace(box);
        box->setCursorPosition(0);
        const QRect startAsAtTheEnd = cursorPlace(box);
        box->grab();
        const QRect start = cursorPlace(box);
        if (startAsAtTheEnd != start || end.right() > box->width())
            faults
                << QStringLiteral("%1 shows from %2 px off its start").arg(name).arg(start.x() - startAsAtTheEnd.x());
        if (!window.rect().contains(placeOn(window, box)))
            faults << name + QStringLiteral(" leaves the window");
        else if (!inSightAt(window, box, box->rect().center()))
            faults << name + QStringLiteral(" lies under another control");
    }
    return faults;
}

} // namespace figure_boxes
