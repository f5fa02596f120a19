// Every window with an interval (間格單位), opened from the main menu, refuses an interval below 1 typed into
// txtRgs: 確定, 報表列印 and a key on the price slider each give the one message "間格單位必須大於0!" with the
// focus on txtRgs, and no ladder of the refused interval is drawn; the sliders and the last result stay as they
// were (the margin calculators empty their figures on every refused calculation, as they do for a blank input).

#include "app/fm01.h"
#include "platform/chart/linechart.h"
#include "platform/grid/spread.h"
#include "support/menu_commands.h"
#include "support/sample_positions.h"
#include "support/scripted_dialogs.h"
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

QPushButton* reportButton(QWidget& window) {
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("報表列印"))
            return button;
    return nullptr;
}

class IntervalRefusal : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    PermanentForms forms;

    // One refused action: one message, the focus on txtRgs, nothing drawn with the refused interval.
    void expectRefused(QWidget& window, const Result& before, size_t messagesBefore, bool emptiesFigures) {
        ASSERT_EQ(dialogs.messages().size(), messagesBefore + 1) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("間格單位必須大於0!"));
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

    // A position calculated with the interval 50, then 0 with 確定, -5 with 報表列印 and with a key on the price
    // slider.
    void workInterval(QDialog& window) {
        const QString name = window.objectName();
        SCOPED_TRACE(name.toStdString());
        const bool emptiesFigures = name == QLatin1String("frm501") || name == QLatin1String("frm503");
        const size_t start = dialogs.messages().size();
        EXPECT_TRUE(positions::calculate(window));
        ASSERT_EQ(dialogs.messages().size(), start) << dialogs.lastMessage().toStdString();
        const Result calculated = resultOf(window);

        hands::type(window, "txtRgs", "0");
        hands::click(window, "btnOk");
        expectRefused(window, calculated, start, emptiesFigures);

        if (QPushButton* report = reportButton(window)) {
            const Result before = resultOf(window);
            const size_t messages = dialogs.messages().size();
            const qsizetype previews = dialogs.modals().size();
            hands::type(window, "txtRgs", "-5");
            QTest::mouseClick(report, Qt::LeftButton);
            expectRefused(window, before, messages, false);
            EXPECT_EQ(dialogs.modals().size(), previews);
        }

        // The price slider's view reads the interval as it stands in txtRgs.
        auto* price = window.findChild<QSlider*>("TrackBar1");
        if (price && price->isEnabled()) {
            hands::type(window, "txtRgs", "-5");
            const Result before = resultOf(window);
            const size_t messages = dialogs.messages().size();
            const int at = price->value();
            price->setFocus();
            QTest::keyClick(price, Qt::Key_Right);
            ASSERT_NE(price->value(), at) << "the key moved nothing";
            EXPECT_EQ(resultOf(window).lines, before.lines);
            // The analysers' view draws from the interval and refuses it; the margin calculators' reads none.
            if (window.inherits("StrategyAnalyser")) {
                EXPECT_EQ(dialogs.messages().size(), messages + 1);
                EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("間格單位必須大於0!"));
            } else {
                EXPECT_EQ(dialogs.messages().size(), messages);
            }
        }
    }
};

TEST_F(IntervalRefusal, EveryWindowRefusesAnIntervalBelowOne) {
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
