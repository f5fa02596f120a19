#include "glossary/fm303.h"
#include "monitor/fm202.h"
#include "monitor/fm204.h"
#include "strategies/basic/fm06.h"
#include "strategies/composite/fm03.h"
#include "tools/fm09.h"
#include "tools/fm501.h"
#include "window_hand.h"

#include <QMenu>
#include <QMimeData>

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

// A paste that typing could not give is refused whole: the edit keeps what it had and the user is told; a
// plain number goes in, the blanks around it dropped. Never does a paste become another number.
TEST_F(WindowKeys, APasteTypingCouldNotGiveIsRefusedWhole) {
    const QString refused = QStringLiteral("貼上的文字不是數值,未貼上!");
    const struct {
        const char* pasted;
        const char* shown; // "7": the edit as it was
    } cases[] = {{"12a3", "7"},      {"-5,800.50", "7"}, {"1e308", "7"},    {"5.8e3", "7"},        {"-100", "7"},
                 {"2e-2", "7"},      {"5 800", "7"},     {"abc", "7"},      {"\xef\xbc\x95", "7"}, // a wide 5
                 {" 5800 ", "5800"}, {"0.025", "0.025"}, {"72.5\n", "72.5"}};
    WindowHand w(std::make_unique<Tfrm03>());
    w.tick("chk1");
    QLineEdit* strike = w.named<QLineEdit>("txtStrike1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        w.type("txtStrike1", "7");
        const size_t told = dialogs.messages().size();
        w.paste("txtStrike1", QString::fromUtf8(c.pasted));
        EXPECT_EQ(strike->text(), QString::fromUtf8(c.shown));
        if (QByteArray(c.shown) == "7") {
            ASSERT_EQ(dialogs.messages().size(), told + 1);
            EXPECT_EQ(dialogs.lastMessage(), refused);
        } else {
            EXPECT_EQ(dialogs.messages().size(), told);
        }
    }
}

// The edit's context menu and a drop follow the same rule as the paste keys.
TEST_F(WindowKeys, MenuPastesAndDropsFollowThePasteRule) {
    WindowHand w(std::make_unique<Tfrm09>());
    QLineEdit* volatility = w.named<QLineEdit>("Edit5");
    volatility->setFocus();
    QTest::keyClicks(volatility, "0.");
    const auto pasteFromMenu = [volatility] {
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
    };
    QApplication::clipboard()->setText(QStringLiteral("3x"));
    pasteFromMenu();
    EXPECT_EQ(volatility->text(), "0.");
    EXPECT_EQ(dialogs.lastMessage(), "貼上的文字不是數值,未貼上!");
    QApplication::clipboard()->setText(QStringLiteral("3"));
    pasteFromMenu();
    EXPECT_EQ(volatility->text(), "0.3");

    // Text dragged over the edit: one typing could not give is not taken (the drop is refused while it is
    // dragged), a plain number is dropped where the pointer lets go of it.
    QLineEdit* strike = w.named<QLineEdit>("Edit2");
    ASSERT_TRUE(strike->acceptDrops());
    const QPoint end(strike->width() - 4, strike->height() / 2);
    QMimeData dragged;
    dragged.setText(QStringLiteral("-5,800"));
    QDragEnterEvent refusedEnter(end, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(strike, &refusedEnter);
    EXPECT_FALSE(refusedEnter.isAccepted());
    EXPECT_EQ(strike->text(), "");
    dragged.setText(QStringLiteral(" 5800 "));
    QDragEnterEvent enter(end, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(strike, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(end, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(strike, &drop);
    EXPECT_EQ(strike->text(), "5800");
}
