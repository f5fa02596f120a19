#pragma once

// A user's hands on a window, for the window tests and the picture tools: keys into the named edits, clicks on
// the named buttons, boxes and radio items, the price slider moved by keys and drags. Every event goes through
// the application, so key filters, focus changes and click handlers run as they do for a user. A control the
// window does not have is a fault of the caller: it throws.

#include "platform/grid/spread.h"
#include "platform/ui/radiogroup.h"
#include "support/slider_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QString>
#include <QTest>
#include <QWidget>
#include <stdexcept>
#include <vector>

namespace hands {

template <class T = QWidget> T* named(QWidget& window, const QString& name) {
    T* control = window.findChild<T*>(name);
    if (!control)
        throw std::runtime_error(qPrintable(window.objectName() + QStringLiteral(": no control ") + name));
    return control;
}

// Digits and Latin letters come key by key; Chinese text arrives from the input method in one commit.
inline void typeInto(QWidget* target, const QString& text) {
    target->setFocus();
    bool latin = true;
    for (QChar c : text)
        latin = latin && c.unicode() < 0x80;
    if (latin) {
        QTest::keyClicks(target, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(target, &commit);
}

// Types over what the edit holds: everything selected and deleted first.
inline void type(QWidget& window, const QString& edit, const QString& text) {
    auto* e = named<QLineEdit>(window, edit);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    typeInto(e, text);
}

// A push button in its middle; a check box or radio button on its indicator, not beside its text.
inline void click(QWidget& window, const QString& button) {
    auto* b = named<QAbstractButton>(window, button);
    const bool indicator = qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, indicator ? QPoint(8, b->height() / 2) : QPoint());
}

// The boxes of the price slider's view by their names: the price, each leg's figures and the total (the single
// trade's price and profit under its chart).
inline std::vector<QLineEdit*> sliderViewBoxes(QWidget& window) {
    std::vector<QLineEdit*> boxes;
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        const QString name = box->objectName();
        for (const char* figure : {"txtStk", "txtTPt", "txtPt", "txtDNum", "txtProfit"})
            if (name.startsWith(QLatin1String(figure)))
                boxes.push_back(box);
    }
    return boxes;
}

// The window's 報表列印, whatever its name; nullptr where it has none.
inline QPushButton* reportButton(QWidget& window) {
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("報表列印"))
            return button;
    return nullptr;
}

inline void choose(QWidget& window, const QString& group, int item) {
    QAbstractButton* radio = named<RadioGroup>(window, group)->Item(item);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
}

// Quantity, strike and premium of leg row n of an analyser; an empty quantity leaves the row's quantity as it is.
inline void typeRow(QWidget& window, int row, const QString& quantity, const QString& strike, const QString& premium) {
    if (!quantity.isEmpty())
        type(window, QStringLiteral("txtNum%1").arg(row), quantity);
    type(window, QStringLiteral("txtStrike%1").arg(row), strike);
    type(window, QStringLiteral("txtPrm%1").arg(row), premium);
}

// A leg of the portfolio window: the kind chosen from its box, the figures typed, 加入投資組合 clicked; with a
// row number, then ticked in the list as a user ticks it (the cell, then the space bar).
inline void addPortfolioLeg(QWidget& window, const QString& trade, const QString& quantity, const QString& strike,
                            const QString& premium, int tickRow = 0) {
    auto* kind = named<QComboBox>(window, QStringLiteral("cmbOptType"));
    kind->setCurrentIndex(kind->findText(trade));
    type(window, QStringLiteral("txtNum"), quantity);
    type(window, QStringLiteral("txtStrike"), strike);
    type(window, QStringLiteral("txtPremium"), premium);
    click(window, QStringLiteral("Button1"));
    if (tickRow > 0) {
        auto* list = named<Spread>(window, QStringLiteral("vaSpread1"));
        list->SetActiveCell(1, tickRow);
        QTest::keyClick(list, Qt::Key_Space);
    }
}

// The price slider to a price, as a user drags it near and steps there with the keys.
inline void slide(QWidget& window, int price) {
    slider_keys::slideTo(named<QSlider>(window, QStringLiteral("TrackBar1")), price);
}

} // namespace hands
