// Every window with an interval (間格單位), opened from the main menu, refuses an interval below 1 or none typed into
// txtRgs: 確定 and 報表列印 each give the one message "間格單位必須大於0!" or "間格單位不得空白!" with the focus on
// txtRgs, and no ladder of the refused interval is drawn; the sliders and the last result stay as they were (the
// margin calculators empty their figures on every refused calculation, as they do for a blank input). The price
// slider says nothing then: its handle, its box and the cursor lines follow the user's keys and drags on the
// ladder last accepted, and the result grids keep every cell.

#include "app/fm01.h"
#include "platform/chart/linechart.h"
#include "platform/grid/spread.h"
#include "support/menu_commands.h"
#include "support/sample_positions.h"
#include "support/scripted_dialogs.h"
#include "support/slider_keys.h"
#include "support/user_hands.h"
#include "support/work_folder.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

// What a calculation leaves in a window, by control: the grids' texts, the charts' points, the sliders.
struct Result {
    std::map<QString, QStringList> cells;
    std::map<QString, std::vector<std::pair<double, double>>> lines;
    std::map<QString, QList<int>> sliders;
};

Result resultOf(QWidget& window) {
    Result result;
    for (Spread* grid : window.findChildren<Spread*>())
        for (int row = 0; row <= grid->MaxRows(); ++row)
            for (int col = 0; col <= grid->MaxCols(); ++col)
                result.cells[grid->objectName()] << grid->Text(col, row);
    for (LineChart* chart : window.findChildren<LineChart*>())
        for (int series = 0; series < chart->SeriesCount(); ++series)
            for (const ChartPoint& point : chart->Series(series).Points())
                result.lines[chart->objectName() + QString::number(series)].emplace_back(point.x, point.y);
    for (QSlider* slider : window.findChildren<QSlider*>())
        result.sliders[slider->objectName()] << slider->minimum() << slider->maximum() << slider->value();
    return result;
}

// What the price slider's view shows: the slider box's figures (the single trade's under its chart) and the
// portfolio's grid of legs at the price.
QStringList sliderView(QWidget& window) {
    QStringList texts;
    for (QLineEdit* box : hands::sliderViewBoxes(window))
        texts << box->objectName() + QLatin1Char('=') + box->text();
    if (auto* legs = window.findChild<Spread*>("vaSpread3"))
        for (int col = 0; col <= legs->MaxCols(); ++col)
            texts << legs->Text(col, 1);
    return texts;
}

// The result grids' cells: every grid but the slider view's.
std::map<QString, QStringList> resultCells(const Result& result) {
    std::map<QString, QStringList> cells = result.cells;
    cells.erase(QStringLiteral("vaSpread3"));
    return cells;
}

class IntervalRefusal : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    PermanentForms forms;

    // One refused action: one message, the focus on txtRgs, nothing drawn with the refused interval.
    void expectRefused(QWidget& window, const Result& before, size_t messagesBefore, const char* message,
                       bool emptiesFigures) {
        ASSERT_EQ(dialogs.messages().size(), messagesBefore + 1) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(message));
        EXPECT_EQ(window.focusWidget(), window.findChild<QWidget*>("txtRgs"));
        const Result after = resultOf(window);
        EXPECT_EQ(after.lines, before.lines);
        EXPECT_EQ(after.sliders, before.sliders);
        for (const auto& [grid, cells] : before.cells) {
            const QStringList& now = after.cells.at(grid);
            ASSERT_EQ(now.size(), cells.size()) << grid.toStdString();
            for (qsizetype n = 0; n < now.size(); ++n)
                if (now[n] != cells[n]) {
                    EXPECT_TRUE(emptiesFigures && now[n].isEmpty())
                        << grid.toStdString() << " cell " << n << ": " << cells[n].toStdString() << " became "
                        << now[n].toStdString();
                }
        }
    }

    // A position calculated with the interval 50; then each refused interval with 確定, with 報表列印, and with
    // the price slider moved by keys and by a drag.
    void workInterval(QDialog& window) {
        const QString name = window.objectName();
        SCOPED_TRACE(name.toStdString());
        const bool emptiesFigures = name == QLatin1String("frm501") || name == QLatin1String("frm503");
        const size_t start = dialogs.messages().size();
        EXPECT_TRUE(positions::calculate(window));
        ASSERT_EQ(dialogs.messages().size(), start) << dialogs.lastMessage().toStdString();

        const struct {
            const char* interval;
            const char* message;
        } refused[] = {{"0", "間格單位必須大於0!"}, {"-5", "間格單位必須大於0!"}, {"", "間格單位不得空白!"}};
        for (const auto& interval : refused) {
            SCOPED_TRACE(std::string("interval '") + interval.interval + "'");
            const Result before = resultOf(window);
            const size_t messages = dialogs.messages().size();
            hands::type(window, "txtRgs", interval.interval);
            hands::click(window, "btnOk");
            expectRefused(window, before, messages, interval.message, emptiesFigures);

            if (QPushButton* report = hands::reportButton(window)) {
                const Result shown = resultOf(window);
                const size_t said = dialogs.messages().size();
                const qsizetype previews = dialogs.modals().size();
                hands::type(window, "txtRgs", interval.interval);
                QTest::mouseClick(report, Qt::LeftButton);
                expectRefused(window, shown, said, interval.message, false);
                EXPECT_EQ(dialogs.modals().size(), previews);
            }
            workPriceSlider(window);
            // The interval taken again for the next one.
            hands::type(window, "txtRgs", "50");
            hands::click(window, "btnOk");
        }
    }

    // With a refused interval in txtRgs, the price slider moved by End, the arrows and a drag: no message at any
    // step, the focus stays on the slider, no line and no result cell changes, and the box and the cursor lines
    // show the handle's price on the ladder last accepted: what they show there once the interval is taken again.
    void workPriceSlider(QDialog& window) {
        auto* price = window.findChild<QSlider*>("TrackBar1");
        if (!price || !price->isEnabled())
            return;
        const QString refused = window.findChild<QLineEdit*>("txtRgs")->text();
        const Result before = resultOf(window);
        const size_t messages = dialogs.messages().size();
        price->setFocus();
        QTest::keyClick(price, Qt::Key_End);
        QTest::keyClick(price, Qt::Key_Left);
        QTest::keyClick(price, Qt::Key_Left);
        EXPECT_EQ(window.focusWidget(), price);
        slider_keys::dragTo(price, (price->minimum() + price->maximum()) / 2);
        const int at = price->value();
        ASSERT_NE(at, price->maximum()) << "the drag moved nothing";
        EXPECT_EQ(dialogs.messages().size(), messages) << dialogs.lastMessage().toStdString();
        const Result after = resultOf(window);
        EXPECT_EQ(resultCells(after), resultCells(before));
        std::map<QString, std::vector<std::pair<double, double>>> redLines;
        for (const auto& [line, points] : before.lines)
            if (line.endsWith(QLatin1Char('0')))
                redLines[line] = points;
        for (const auto& [line, points] : redLines)
            EXPECT_EQ(after.lines.at(line), points) << line.toStdString();
        const QStringList shown = sliderView(window);

        // The same price on the same ladder, the interval taken.
        hands::type(window, "txtRgs", "50");
        price->setFocus();
        QTest::keyClick(price, Qt::Key_Home);
        slider_keys::slideTo(price, at);
        ASSERT_EQ(price->value(), at);
        EXPECT_EQ(shown, sliderView(window));
        for (const auto& [line, points] : resultOf(window).lines) {
            if (line.endsWith(QLatin1Char('1'))) { // the cursor lines
                EXPECT_EQ(after.lines.at(line), points) << line.toStdString();
            }
        }
        hands::type(window, "txtRgs", refused);
    }
};

TEST_F(IntervalRefusal, EveryWindowRefusesAnIntervalBelowOneOrNone) {
    QStringList withInterval;
    for (const char* command : menu::kModalCommands) {
        dialogs.queueModal([&](QDialog& window) {
            if (window.findChild<QLineEdit*>("txtRgs")) {
                withInterval << window.objectName();
                workInterval(window);
            }
            return int(QDialog::Rejected);
        });
        frm01->findChild<QAction*>(QLatin1String(command))->trigger();
    }
    // The eleven analysers, the sensitivity charts and the two margin calculators with a ladder.
    EXPECT_EQ(withInterval.size(), 14) << withInterval.join(' ').toStdString();
}

} // namespace
