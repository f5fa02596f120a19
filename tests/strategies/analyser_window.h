#pragma once

// An analyser window opened as from the main menu, on a fresh database with scripted dialogs, worked as a user
// works it: type into named edits, click named buttons, read cells, chart points and memo lines.

#include "platform/chart/linechart.h"
#include "platform/grid/spread.h"
#include "platform/ui/radiogroup.h"
#include "strategies/model/expiry_claims.h"
#include "support/scripted_dialogs.h"
#include "support/slider_keys.h"
#include "support/work_folder.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

template <class Form> class AnalyserWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<Form>();
        window->show();
    }
    void TearDown() override { window.reset(); }

public:
    template <class T = QWidget> T* named(const QString& name) const {
        T* widget = window->template findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QLineEdit* edit(const QString& name) const { return named<QLineEdit>(name); }
    QString text(const QString& name) const { return edit(name)->text(); }
    // Types as a user does: focus, clear, key by key.
    void type(const QString& name, const QString& value) const {
        QLineEdit* e = edit(name);
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, value);
    }
    void click(const QString& button) const { QTest::mouseClick(named<QAbstractButton>(button), Qt::LeftButton); }
    void choose(const QString& group, int item) const {
        QAbstractButton* radio = named<RadioGroup>(group)->Item(item);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2)); // on the indicator
    }
    // Moves a slider by keys as a user does: each position on the way runs its handler, a disabled slider
    // stays where it is, and an error of the handler reaches the error display.
    void moveSlider(const QString& name, int value) const { slider_keys::slideTo(named<QSlider>(name), value); }
    // One key on a slider (Home, End, Page Up ...).
    void sliderKey(const QString& name, Qt::Key key) const {
        QSlider* slider = named<QSlider>(name);
        slider->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(slider, key);
    }
    QString cell(int col, int row) const { return named<Spread>(gridName)->Text(col, row); }
    const std::vector<ChartPoint>& points(const QString& chart, int series) const {
        return named<LineChart>(chart)->Series(series).Points();
    }
    QStringList memoLines() const { return named<QPlainTextEdit>("Memo1")->toPlainText().split('\n'); }
    // The memo after its position lines, and every point of the position chart (exact points included),
    // against the profit at expiry of the legs (expiry_claims.h).
    void expectTrueFor(const std::vector<analyser::Leg>& legs, const QString& positionChart, int positionLines) const {
        const QStringList lines = memoLines().mid(positionLines);
        const QStringList faults = claims::check(lines.join(','), legs);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString() << "\n" << lines.join('\n').toStdString();
        for (const ChartPoint& point : points(positionChart, 0))
            EXPECT_NEAR(point.y, claims::profitAt(legs, point.x), 1e-9) << "chart point at " << point.x;
    }

    QString gridName = QStringLiteral("Grid1");
    PermanentForms forms;
    ScriptedDialogs dialogs;
    std::unique_ptr<Form> window;
};
