// Every analyser whose calculation writes an explanation shows it from its first line: the break-evens and
// the greatest profit or loss come first and must not be scrolled away. (The protective analyser's few lines
// fit its memo.)

#include "strategies/basic/fm02.h"
#include "strategies/basic/fm05.h"
#include "strategies/basic/fm06.h"
#include "strategies/spreads/fm12.h"
#include "strategies/spreads/fm13.h"
#include "strategies/spreads/fm14.h"
#include "support/sample_positions.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(Explanations, OpenAtTheirFirstLineAfterACalculation) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    const std::vector<std::function<QDialog*()>> windows = {[] { return new Tfrm02; },  [] { return new Tfrm05; },
                                                            [] { return new Tfrm06; },  [] { return new Tfrm012; },
                                                            [] { return new Tfrm013; }, [] { return new Tfrm014; }};
    for (const auto& open : windows) {
        std::unique_ptr<QDialog> window(open());
        SCOPED_TRACE(window->objectName().toStdString());
        // At the window's least size the explanation is taller than its memo, so that where it opens matters.
        window->setWindowState(Qt::WindowNoState);
        window->show();
        window->resize(window->minimumSizeHint());
        if (auto* show = window->findChild<QAbstractButton*>("btnOpenMemo"))
            QTest::mouseClick(show, Qt::LeftButton);
        ASSERT_TRUE(positions::calculate(*window));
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
