#include "glossary/fm303.h"
#include "monitor/fm202.h"
#include "monitor/fm204.h"
#include "strategies/basic/fm06.h"
#include "strategies/composite/fm03.h"
#include "tools/fm09.h"
#include "tools/fm501.h"
#include "window_hand.h"

#include <QMenu>

namespace {

class WindowKeys : public ::testing::Test {
protected:
    PermanentForms forms;
    ScriptedDialogs dialogs;
};

// A data-entry window and one of its edits.
struct Entry {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
    const char* edit;
};

const Entry kEntries[] = {
    {"watched warrants", [] { return std::make_unique<Tfm0202>(); }, "txtOpName"},
    {"user glossary", [] { return std::make_unique<Tfrm303>(); }, "txtEName"},
    {"alert thresholds", [] { return std::make_unique<Tfm0204>(); }, "txtRMD"},
    {"vertical spread", [] { return std::make_unique<Tfrm06>(); }, "txtStrike1"},
    {"theoretical price", [] { return std::make_unique<Tfrm09>(); }, "Edit5"},
    {"single-trade margin", [] { return std::make_unique<Tfrm501>(); }, "txtStrike"},
};

} // namespace

// Esc in any of our windows keeps the window open and what was typed in it.
TEST_F(WindowKeys, EscClosesNoWindowAndKeepsWhatWasTyped) {
    for (const Entry& entry : kEntries) {
        SCOPED_TRACE(entry.name);
        WindowHand w(entry.open());
        w.type(entry.edit, "5800");
        QTest::keyClick(w.named<QLineEdit>(entry.edit), Qt::Key_Escape);
        QTest::keyClick(w.window(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.window()->isVisible());
        EXPECT_EQ(w.named<QLineEdit>(entry.edit)->text(), "5800");
    }
}

// The shortcuts of a number edit do what they do in any edit: select all, copy, cut, paste, undo; the key
// filter takes out only what a key typed.
TEST_F(WindowKeys, NumberEditsTakeTheUsualShortcuts) {
    WindowHand w(std::make_unique<Tfrm06>());
    QLineEdit* strike = w.named<QLineEdit>("txtStrike1");
    auto key = [strike](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(strike, k, modifiers);
    };
    w.type("txtStrike1", "5");
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_3);
    EXPECT_EQ(strike->text(), "3"); // typed over the selection

    // The picker's text selected, copied and typed over.
    strike->setText(QStringLiteral("4220.80"));
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "4220.80");
    QTest::keyClicks(strike, "5800");
    EXPECT_EQ(strike->text(), "5800");

    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(strike->text(), "4220.80"); // the typing undone
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(strike->text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "4220.80");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(strike->text(), "4220.80");
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Insert, Qt::ShiftModifier); // pasted over the selection
    EXPECT_EQ(strike->text(), "4220.80");
}

// Pasted text is filtered as typed text is: what is not a digit or a point stays out, by the keys or the
// edit's menu; what was there stays.
TEST_F(WindowKeys, APasteIsFilteredLikeTyping) {
    const struct {
        const char* pasted;
        const char* kept;
    } cases[] = {{"12a3", "123"}, {"-5,800.50", "5800.50"}, {"1e308", "1308"}, {" 72.5 ", "72.5"}, {"abc", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        WindowHand w(std::make_unique<Tfrm03>());
        w.tick("chk1");
        w.paste("txtStrike1", QString::fromUtf8(c.pasted));
        EXPECT_EQ(w.named<QLineEdit>("txtStrike1")->text(), QString::fromUtf8(c.kept));
    }

    WindowHand w(std::make_unique<Tfrm09>());
    QLineEdit* volatility = w.named<QLineEdit>("Edit5");
    volatility->setFocus();
    QTest::keyClicks(volatility, "0.");
    QApplication::clipboard()->setText(QStringLiteral("3x"));
    // The edit's context menu: its paste goes through the filter too.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), volatility->mapToGlobal(QPoint(5, 5)));
    QMetaObject::invokeMethod(
        qApp,
        [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            const QString pasteKeys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            for (QAction* action : menu->actions())
                if (action->text().endsWith(QLatin1Char('\t') + pasteKeys))
                    action->trigger();
            menu->close();
        },
        Qt::QueuedConnection);
    QApplication::sendEvent(volatility, &menuEvent);
    QCoreApplication::processEvents();
    EXPECT_EQ(volatility->text(), "0.3");
}
