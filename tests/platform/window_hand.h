#pragma once

// Any window of the program opened as from the main menu, on a fresh database with scripted dialogs, worked
// by the names of its controls as a user works it: typing and pasting into edits, clicking buttons and radio
// items, moving sliders by keys. It also gathers every text the window shows.

#include "platform/chart/linechart.h"
#include "platform/grid/spread.h"
#include "platform/ui/radiogroup.h"
#include "support/scripted_dialogs.h"
#include "support/slider_keys.h"
#include "support/work_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCategoryAxis>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <QValueAxis>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class WindowHand {
public:
    explicit WindowHand(std::unique_ptr<QWidget> window) : window_(std::move(window)) {
        window_->show();
        QCoreApplication::processEvents();
        for (auto* chart : window_->findChildren<LineChart*>())
            for (QAbstractAxis* abstract : chart->chart()->axes()) {
                auto* axis = qobject_cast<QValueAxis*>(abstract);
                auto note = [most = mostTicks_, axis] { *most = std::max(*most, ticksOf(*axis)); };
                QObject::connect(axis, &QValueAxis::rangeChanged, note);
                QObject::connect(axis, &QValueAxis::tickIntervalChanged, note);
                QObject::connect(axis, &QValueAxis::tickCountChanged, note);
                if (auto* categories = qobject_cast<QCategoryAxis*>(axis))
                    QObject::connect(categories, &QCategoryAxis::categoriesChanged, note);
            }
    }

    // The ticks Qt lays out on an axis as it stands: one per category of an axis that labels its values
    // itself, one per interval over the range, or the fixed count.
    static double ticksOf(const QValueAxis& axis) {
        if (const auto* categories = qobject_cast<const QCategoryAxis*>(&axis))
            return const_cast<QCategoryAxis*>(categories)->count() + 1;
        if (axis.tickType() == QValueAxis::TicksDynamic)
            return axis.tickInterval() > 0 ? (axis.max() - axis.min()) / axis.tickInterval() + 1 : 0;
        return axis.tickCount();
    }

    QWidget* window() const { return window_.get(); }
    template <class T = QWidget> T* named(const QString& name) const {
        T* widget = window_->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    // Focus, empty, then key by key.
    void type(const QString& name, const QString& text) const {
        QLineEdit* edit = named<QLineEdit>(name);
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Quantity, strike and premium of leg row n.
    void typeRow(int n, const QString& quantity, const QString& strike, const QString& premium) const {
        type(QStringLiteral("txtNum%1").arg(n), quantity);
        type(QStringLiteral("txtStrike%1").arg(n), strike);
        type(QStringLiteral("txtPrm%1").arg(n), premium);
    }
    // Focus, select everything typed, and paste the clipboard over it with Ctrl+V.
    void paste(const QString& name, const QString& text) const {
        QLineEdit* edit = named<QLineEdit>(name);
        QApplication::clipboard()->setText(text);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    void click(const QString& button) const {
        QTest::mouseClick(named<QAbstractButton>(button), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void choose(const QString& group, int item) const {
        QAbstractButton* radio = named<RadioGroup>(group)->Item(item);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2)); // on the indicator
    }
    void tick(const QString& box) const { click(box); }
    // A combo box's item chosen from its list with the keys.
    void chooseItem(const QString& combo, int item) const {
        QComboBox* box = named<QComboBox>(combo);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < item; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    }
    void slideTo(const QString& slider, int value) const {
        slider_keys::slideTo(named<QSlider>(slider), value);
        QCoreApplication::processEvents();
    }

    // Every text the window shows: edits, labels, memos, group titles, combo texts, grid cells, chart titles and
    // point labels.
    QStringList shownTexts() const {
        QStringList texts;
        for (auto* e : window_->findChildren<QLineEdit*>())
            texts << e->text();
        for (auto* l : window_->findChildren<QLabel*>())
            texts << l->text();
        for (auto* m : window_->findChildren<QPlainTextEdit*>())
            texts << m->toPlainText();
        for (auto* g : window_->findChildren<QGroupBox*>())
            texts << g->title();
        for (auto* c : window_->findChildren<QComboBox*>())
            texts << c->currentText();
        for (auto* grid : window_->findChildren<Spread*>())
            for (int r = 0; r <= grid->MaxRows(); ++r)
                for (int c = 0; c <= grid->MaxCols(); ++c)
                    texts << grid->Text(c, r);
        for (auto* chart : window_->findChildren<LineChart*>()) {
            texts << chart->Title();
            for (int s = 0; s < chart->SeriesCount(); ++s)
                for (const ChartPoint& p : chart->Series(s).Points())
                    texts << p.label;
        }
        return texts;
    }
    // The most ticks an axis of the window's charts laid out at any moment since the window opened.
    double mostTicks() const { return *mostTicks_; }
    int pointsOf(const QString& chart) const {
        LineChart* c = named<LineChart>(chart);
        return c ? c->Series(0).Count() : 0;
    }

private:
    std::unique_ptr<QWidget> window_;
    std::shared_ptr<double> mostTicks_ = std::make_shared<double>(0);
};
