#pragma once

// The strategy suggestion window opened as from the main menu, worked as a user works it.

#include "strategies/legrows_window.h"
#include "suggest/fm04.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

inline const QColor kWhite(255, 255, 255), kYellow(255, 255, 0), kGrey(212, 208, 200);

class SuggestWindow : public LegRowsWindow<Tfrm04> {
public:
    // The view (outlook, trend) and the way (1 or 2), as a user clicks them.
    void chooseWay(int outlook, int trend, int way) {
        choose("rds1", outlook);
        choose("rds2", trend);
        if (way) {
            auto* radio = named<QRadioButton>(QStringLiteral("rdTrade%1").arg(way));
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
        }
    }
    QStringList memo(const QString& name) const {
        const QString text = named<QPlainTextEdit>(name)->toPlainText();
        return text.isEmpty() ? QStringList{} : text.split('\n');
    }
    bool pickerEnabled(int row) const { return named<QPushButton>(QStringLiteral("btnOp%1").arg(row))->isEnabled(); }
    QString chartTitle(int chart) const { return named<LineChart>(QStringLiteral("Chart%1").arg(chart))->Title(); }
    QString lastMessage() const { return dialogs.lastMessage(); }
    void slideTo(int price) { moveSlider("TrackBar1", price); }
};
