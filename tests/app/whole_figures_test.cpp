// Every pricing tool, margin calculator and analyser, opened from the main menu and worked with figures of long
// negative numbers (a theta of thousands, a deep warrant's value of five digits and four decimals, losses of
// hundreds of lots), shows every figure whole, sign and all, at the least size the window can be given: shrunk
// after the calculation, and calculated when already shrunk.

#include "app/fm01.h"
#include "support/figure_boxes.h"
#include "support/sample_positions.h"
#include "support/scripted_dialogs.h"
#include "support/user_hands.h"
#include "support/work_folder.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QSlider>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The least size the window can be given.
QSize leastSize(const QWidget& w) {
    return w.minimumSizeHint().expandedTo(w.minimumSize());
}

void settle() {
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
}

void typeAll(QWidget& w, std::initializer_list<std::pair<const char*, const char*>> inputs) {
    for (const auto& [edit, text] : inputs)
        hands::type(w, edit, text);
}

// A window by its menu command, what the user types for figures of many digits with a minus sign, and the
// button that calculates them.
struct LongFigures {
    const char* command;
    std::function<void(QWidget&)> type;
    const char* button = "btnOk";
};

// At the money at 29500 for a quarter: a theta of -3749.6592, a put's rho of four digits; a strike of 100: a
// call worth 29400.4980.
const LongFigures kWindows[] = {
    {"N7",
     [](QWidget& w) {
         typeAll(w, {{"Edit1", "29500"},
                     {"Edit2", "100"},
                     {"Edit3", "0.02"},
                     {"Edit4", "0.25"},
                     {"Edit5", "0.3"},
                     {"Edit11", "0"}});
     }},
    {"N8",
     [](QWidget& w) {
         typeAll(w, {{"Edit1", "29500"},
                     {"Edit2", "29500"},
                     {"Edit3", "0.02"},
                     {"Edit4", "0.25"},
                     {"Edit5", "0.3"},
                     {"Edit11", "0"}});
     }},
    {"N14",
     [](QWidget& w) {
         typeAll(w, {{"Edit1", "29500"},
                     {"Edit2", "100"},
                     {"Edit3", "0.02"},
                     {"Edit4", "0.25"},
                     {"Edit5", "0.3"},
                     {"txtDiv", "0"},
                     {"txtRatio", "1"},
                     {"txtMp", "29000.55"}});
     }},
    {"N16",
     [](QWidget& w) {
         typeAll(w, {{"Edit1", "29500"},
                     {"Edit2", "29500"},
                     {"Edit3", "0.02"},
                     {"Edit4", "0.25"},
                     {"txtDiv", "0"},
                     {"txtMp", "1800.25"}});
     }},
    {"N35",
     [](QWidget& w) {
         typeAll(w, {{"txtStrike", "29500"}, {"txtPremium", "1500.25"}, {"txtNum", "999"}, {"txtRgs", "500"}});
     }},
    {"N36",
     [](QWidget& w) {
         typeAll(w, {{"txtNum1", "999"}, {"txtStrike1", "30000"}, {"txtNum2", "999"}, {"txtStrike2", "29000"}});
     }},
    {"N37",
     [](QWidget& w) {
         hands::typeRow(w, 2, "999", "29500", "1500.25");
         typeAll(w, {{"txtNum4", "999"}, {"txtStrike4", "29500"}, {"txtPrm4", "1499.75"}, {"txtRgs", "500"}});
     }},
};

// The analysers with positions of hundreds of lots around 29500 at the interval 500.
const char* const kAnalysers[] = {"N2",  "Straddle1", "PRotectPut1", "Spread1", "N10", "N11",
                                  "N12", "N4",        "N5",          "N21",     "N28"};

class WholeFigures : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    PermanentForms forms;

    // The figures whole with the price slider (where the window has one) at both ends; with `shrink`, the
    // window shrunk to its least size at each.
    void expectWhole(QDialog& window, const QString& state, bool shrink) {
        auto* price = window.findChild<QSlider*>("TrackBar1");
        for (const Qt::Key key : {Qt::Key_unknown, Qt::Key_Home, Qt::Key_End}) {
            if (key != Qt::Key_unknown) {
                if (!price || !price->isEnabled())
                    continue;
                price->setFocus();
                QTest::keyClick(price, key);
            }
            settle();
            if (shrink) {
                window.resize(leastSize(window));
                settle();
            }
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3, price %4")
                             .arg(state)
                             .arg(window.width())
                             .arg(window.height())
                             .arg(price ? price->value() : 0)
                             .toStdString());
            const QStringList faults = figure_boxes::figureFaults(window);
            EXPECT_TRUE(faults.isEmpty()) << faults.join("; ").toStdString();
        }
    }

    // The window calculated at the size it opened at and then shrunk, and calculated again once shrunk.
    void workOpened(QDialog& window, const std::function<void(QWidget&)>& type, const char* button) {
        window.setWindowState(Qt::WindowNoState);
        window.resize(1024, 700);
        type(window);
        hands::click(window, button);
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        settle();
        expectWhole(window, QStringLiteral("shrunk after the calculation"), true);
        hands::click(window, button);
        expectWhole(window, QStringLiteral("calculated when shrunk"), false);
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    }

    void work(const char* command, const std::function<void(QWidget&)>& type, const char* button) {
        SCOPED_TRACE(command);
        bool worked = false;
        dialogs.queueModal([&](QDialog& window) {
            workOpened(window, type, button);
            worked = true;
            return int(QDialog::Rejected);
        });
        frm01->findChild<QAction*>(QLatin1String(command))->trigger();
        EXPECT_TRUE(worked);
    }
};

TEST_F(WholeFigures, EveryToolAndCalculatorAtItsLeastSize) {
    for (const LongFigures& window : kWindows)
        work(window.command, window.type, window.button);
}

TEST_F(WholeFigures, EveryAnalyserAtItsLeastSize) {
    for (const char* command : kAnalysers)
        work(
            command,
            [](QWidget& w) {
                ASSERT_TRUE(positions::typeFrom(positions::hundredsOfLotsByWindow(), w));
                hands::type(w, "txtRgs", "500");
            },
            "btnOk");
}

} // namespace
