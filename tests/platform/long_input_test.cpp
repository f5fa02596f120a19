// Ten thousand digits pasted into a field a window converts: the window refuses them as before, and its message
// quotes the start of the paste, "…" and its length instead of the whole paste; a short text is quoted whole. And
// whatever a message says, its box stays on the screen.

#include "db/frmDb.h"
#include "monitor/fm202.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "strategies/spreads/fm12.h"
#include "window_hand.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace {

int watchedWarrants() {
    Query& q = fmDb->ADOQuery4;
    q.SetSql(QStringLiteral("SELECT count(*) AS counts FROM OpWatch"));
    q.Open();
    const int count = q.FieldAsString(QStringLiteral("counts")).toInt();
    q.Close();
    return count;
}

struct Field {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
    std::function<void(const WindowHand&)> enter; // everything else the button needs, as a user types it
    const char* edit;
    const char* button;
    const char* kind;                           // what the text is not: 整數, 數值
    std::function<bool(const WindowHand&)> did; // whether the button did its work after all
};

const Field kFields[] = {
    {"butterfly interval", [] { return std::make_unique<Tfrm012>(); },
     [](const WindowHand& w) {
         w.choose("rds1", 0);
         w.choose("rds2", 0);
         w.typeRow(1, "1", "5800", "215.5");
         w.typeRow(2, "2", "5900", "150");
         w.typeRow(3, "1", "6000", "72.5");
     },
     "txtRgs", "btnOk", "整數",
     [](const WindowHand& w) { return !w.named<Spread>(QStringLiteral("Grid1"))->Text(1, 0).isEmpty(); }},
    {"underlying price of a watched warrant", [] { return std::make_unique<Tfm0202>(); },
     [](const WindowHand& w) {
         const char* values[][2] = {{"txtOpName", "n"}, {"txtX", "50"},   {"txtP", "2.5"},  {"txtV", "0.3"},
                                    {"txtD", "0"},      {"txtR", "0.02"}, {"txtRatio", "1"}};
         for (const auto& [edit, value] : values)
             w.type(QString::fromLatin1(edit), QString::fromLatin1(value));
     },
     "txtS", "btnAdd", "數值", [](const WindowHand&) { return watchedWarrants() > 0; }},
};

class LongInput : public ::testing::Test {
protected:
    PermanentForms forms;
    ScriptedDialogs dialogs;

    // The text pasted into the field and its button clicked: one message, quoting it as given, and nothing done.
    void expectQuoted(WindowHand& w, const Field& field, const QString& pasted, const QString& quoted) {
        SCOPED_TRACE(pasted.size());
        const size_t shown = dialogs.messages().size();
        w.paste(QString::fromLatin1(field.edit), pasted);
        w.click(QString::fromLatin1(field.button));
        ASSERT_EQ(dialogs.messages().size(), shown + 1);
        EXPECT_EQ(dialogs.lastMessage().toStdString(),
                  (quoted + QStringLiteral(" 不是正確的%1!").arg(field.kind)).toStdString());
        EXPECT_FALSE(field.did(w));
    }
};

} // namespace

TEST_F(LongInput, AMessageQuotesTheStartAndLengthOfALongPaste) {
    QString digits;
    for (int i = 0; i < 1000; ++i)
        digits += QStringLiteral("1234567890");
    const struct {
        QString pasted;
        QString quoted;
    } pastes[] = {
        {digits, QStringLiteral("'1234567890123456789012345678901234567890…' (10000 字)")},
        {QStringLiteral("1.2.3"), QStringLiteral("'1.2.3'")},
    };
    for (const Field& field : kFields) {
        SCOPED_TRACE(field.name);
        WindowHand w(field.open());
        field.enter(w);
        for (const auto& paste : pastes)
            expectQuoted(w, field, paste.pasted, paste.quoted);
    }
}

// A long paste of characters outside the basic plane (each a pair of UTF-16 units) is quoted by whole
// characters: its first 40, never half a pair, and its length in characters.
TEST_F(LongInput, AQuoteOfALongPasteCountsWholeCharacters) {
    const QString wide = QString::fromUcs4(U"\U00020000"); // 𠀀
    const struct {
        QString pasted;
        QString quoted;
    } pastes[] = {
        {wide.repeated(5000), QStringLiteral("'%1…' (5000 字)").arg(wide.repeated(40))},
        // An odd start: the 40th character is a pair whose first half is the 40th unit.
        {QStringLiteral("1") + wide.repeated(5000), QStringLiteral("'1%1…' (5001 字)").arg(wide.repeated(39))},
        {QStringLiteral("1") + wide.repeated(39), QStringLiteral("'1%1'").arg(wide.repeated(39))},
    };
    const Field& field = kFields[0]; // the interval takes a paste whole, as any text it is given
    WindowHand w(field.open());
    field.enter(w);
    for (const auto& paste : pastes)
        expectQuoted(w, field, paste.pasted, paste.quoted);
}

// The real message box, as the user sees it, on the screen it opens on.
TEST(MessageBox, StaysOnTheScreenWhateverItsText) {
    QString digits, lines;
    for (int i = 0; i < 1000; ++i)
        digits += QStringLiteral("1234567890");
    for (int i = 1; i <= 300; ++i)
        lines += QStringLiteral("第%1行\n").arg(i);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QString& text : {digits, lines, digits + QLatin1Char(' ') + digits, QStringLiteral("資料填寫錯誤!")}) {
        SCOPED_TRACE(text.left(20).toStdString());
        QRect place;
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            place = box->frameGeometry();
            shown = box->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        ui::showMessage(text);
        ASSERT_FALSE(place.isEmpty());
        EXPECT_TRUE(screen.contains(place)) << place.width() << "x" << place.height();
        // It starts as the message starts; a short one stands as it is.
        EXPECT_TRUE(shown.startsWith(text.left(20))) << shown.left(40).toStdString();
        if (text.size() < 40) {
            EXPECT_EQ(shown, text);
        }
    }
}

// Typed markup quoted in a message reads as it was typed, never laid out as rich text: the box's text stands
// no taller than the same lines of plain text, so a short quote stays on one line, and a long run of "<br>" is
// cut to the screen instead of standing as a box a word wide and thousands of pixels high.
TEST(MessageBox, ShowsTypedMarkupAsItWasTyped) {
    QString breaks;
    for (int i = 0; i < 2000; ++i)
        breaks += QStringLiteral("<br>");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QString& text : {QStringLiteral("'<b>1</b><br><br>2' 不是正確的數值!"),
                                QStringLiteral("'<b>1</b>%1' 不是正確的數值!").arg(breaks)}) {
        SCOPED_TRACE(text.size());
        QRect place;
        int height = -1, plainHeight = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            place = box->frameGeometry();
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                height = label->height();
                QLabel plain;
                plain.setFont(label->font());
                plain.setTextFormat(Qt::PlainText);
                plain.setWordWrap(label->wordWrap());
                plain.setText(label->text());
                plainHeight = plain.heightForWidth(label->width());
            }
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        ui::showMessage(text);
        ASSERT_FALSE(place.isEmpty());
        ASSERT_GE(height, 0);
        EXPECT_TRUE(screen.contains(place)) << place.width() << "x" << place.height();
        EXPECT_LE(height, plainHeight);
    }
}
