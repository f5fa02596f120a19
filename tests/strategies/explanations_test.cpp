// Every analyser whose calculation writes an explanation shows it from its first line: the break-evens and
// the greatest profit or loss come first and must not be scrolled away. (The protective analyser's few lines
// fit its memo.)

#include "platform/ui/radiogroup.h"
#include "strategies/basic/fm02.h"
#include "strategies/basic/fm05.h"
#include "strategies/basic/fm06.h"
#include "strategies/spreads/fm12.h"
#include "strategies/spreads/fm13.h"
#include "strategies/spreads/fm14.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

void type(QDialog& w, const QString& name, const QString& text) {
    auto* edit = w.findChild<QLineEdit*>(name);
    ASSERT_NE(edit, nullptr) << name.toStdString();
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, text);
}

void click(QDialog& w, const char* name) {
    auto* button = w.findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

void choose(QDialog& w, const char* group, int item) {
    QAbstractButton* radio = w.findChild<RadioGroup*>(QLatin1String(group))->Item(item);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

// Quantity, strike and premium of leg row n.
void typeRow(QDialog& w, int row, const char* quantity, const char* strike, const char* premium) {
    type(w, QStringLiteral("txtNum%1").arg(row), QString::fromLatin1(quantity));
    type(w, QStringLiteral("txtStrike%1").arg(row), QString::fromLatin1(strike));
    type(w, QStringLiteral("txtPrm%1").arg(row), QString::fromLatin1(premium));
}

struct Case {
    const char* window;
    std::function<QDialog*()> open;
    std::function<void(QDialog&)> work; // index-option figures, then the button that calculates
};

const Case kCases[] = {
    {"frm02", [] { return new Tfrm02; },
     [](QDialog& w) {
         w.findChild<QComboBox*>("cmbOptType")->setCurrentIndex(1);
         type(w, "txtNum", "2");
         type(w, "txtStrike", "5900");
         type(w, "txtPremium", "150");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
     }},
    {"frm05", [] { return new Tfrm05; },
     [](QDialog& w) {
         typeRow(w, 1, "1", "5900", "150");
         typeRow(w, 3, "1", "5900", "135.5");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
     }},
    {"frm06", [] { return new Tfrm06; },
     [](QDialog& w) {
         typeRow(w, 1, "1", "5800", "215.5");
         typeRow(w, 2, "1", "6000", "72.5");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
     }},
    {"frm012", [] { return new Tfrm012; },
     [](QDialog& w) {
         choose(w, "rds1", 0);
         choose(w, "rds2", 0);
         for (const auto& [row, strike, premium] :
              {std::tuple{1, "5800", "215.5"}, std::tuple{2, "5900", "150"}, std::tuple{3, "6000", "72.5"}}) {
             type(w, QStringLiteral("txtStrike%1").arg(row), QString::fromLatin1(strike));
             type(w, QStringLiteral("txtPrm%1").arg(row), QString::fromLatin1(premium));
         }
         type(w, "txtRgs", "50");
         click(w, "btnOk");
     }},
    {"frm013", [] { return new Tfrm013; },
     [](QDialog& w) {
         choose(w, "rds1", 0);
         choose(w, "rds2", 0);
         const char* strikes[] = {"5800", "5850", "5950", "6000"};
         const char* premiums[] = {"215.5", "180", "110", "72.5"};
         for (int row = 1; row <= 4; ++row) {
             type(w, QStringLiteral("txtStrike%1").arg(row), QString::fromLatin1(strikes[row - 1]));
             type(w, QStringLiteral("txtPrm%1").arg(row), QString::fromLatin1(premiums[row - 1]));
         }
         type(w, "txtRgs", "50");
         click(w, "btnOpenMemo");
         click(w, "btnOk");
     }},
    {"frm014", [] { return new Tfrm014; },
     [](QDialog& w) {
         choose(w, "rds1", 0);
         choose(w, "rds2", 0);
         typeRow(w, 1, "1", "5800", "215.5");
         typeRow(w, 2, "2", "5900", "150");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
     }},
};

TEST(Explanations, OpenAtTheirFirstLineAfterACalculation) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<QDialog> window(c.open());
        // At the window's least size the explanation is taller than its memo, so that where it opens matters.
        window->setWindowState(Qt::WindowNoState);
        window->show();
        window->resize(window->minimumSizeHint());
        c.work(*window);
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        auto* memo = window->findChild<QPlainTextEdit*>("Memo1");
        EXPECT_TRUE(memo->isVisible());
        if (memo->verticalScrollBar()->maximum() == 0) {
            ADD_FAILURE() << "the explanation fits its memo";
            continue;
        }
        EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
        EXPECT_EQ(memo->cursorForPosition(QPoint(0, 0)).blockNumber(), 0);
    }
}

} // namespace
