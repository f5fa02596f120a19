// The middle button pastes the text selected anywhere on an X11 desktop (the primary selection). Only an X
// server has that selection: this suite runs on a virtual one (see CMakeLists.txt).

#include "tools/fm09.h"
#include "window_hand.h"

namespace {

void selectOnTheDesktop(const QString& text) {
    QApplication::clipboard()->setText(text, QClipboard::Selection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::clipboard()->text(QClipboard::Selection) == text; }));
}

void middleClick(QLineEdit* edit) {
    QTest::mouseClick(edit, Qt::MiddleButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
}

} // namespace

// The selection a middle click pastes follows the rule of every paste: refused whole when typing could not
// give it, put in as a plain number otherwise.
TEST(X11Selection, MiddleButtonPasteFollowsThePasteRule) {
    ASSERT_TRUE(QApplication::clipboard()->supportsSelection()) << "runs on an X server";
    PermanentForms forms;
    ScriptedDialogs dialogs;
    WindowHand w(std::make_unique<Tfrm09>());
    QLineEdit* rate = w.named<QLineEdit>("Edit3");
    w.type("Edit3", "0.02");

    for (const char* foreign : {"2e-2", "-0.02", "two"}) {
        SCOPED_TRACE(foreign);
        selectOnTheDesktop(QString::fromUtf8(foreign));
        middleClick(rate);
        EXPECT_EQ(rate->text(), "0.02");
        EXPECT_EQ(dialogs.lastMessage(), "貼上的文字不是數值,未貼上!");
    }

    const size_t told = dialogs.messages().size();
    rate->clear();
    selectOnTheDesktop(QStringLiteral(" 0.025 "));
    middleClick(rate);
    EXPECT_EQ(rate->text(), "0.025");
    EXPECT_EQ(dialogs.messages().size(), told);
}
