#include "app/application.h"
#include "db/frmDb.h"
#include "platform/db/query.h"
#include "platform/error.h"
#include "platform/report/bandedreport.h"
#include "platform/text/numtext.h"
#include "platform/ui/dialogs.h"
#include "platform/window_hand.h"
#include "quotes/fm206.h"
#include "strategies/composite/fm03.h"
#include "support/scripted_dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Waits for the message box the program shows, notes its buttons and clicks the one named, as a user does.
class MessageBoxHand {
public:
    explicit MessageBoxHand(const QString& press) : press_(press) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(0);
    }
    QStringList shown;

private:
    void look() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box || !box->isVisible())
                continue;
            timer_.stop();
            for (QAbstractButton* button : box->buttons())
                shown << readAs(button->text());
            QAbstractButton* chosen = box->buttons().front(); // the test fails on its texts, without hanging
            for (QAbstractButton* button : box->buttons())
                if (readAs(button->text()) == press_)
                    chosen = button;
            QTest::mouseClick(chosen, Qt::LeftButton);
            return;
        }
    }
    // The word a user reads, without the key letter in brackets: "是(&Y)" reads 是.
    static QString readAs(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\(&.\\)$"))); }
    QString press_;
    QTimer timer_;
};

} // namespace

// Standard buttons speak the program's language: 確定 and 取消, 是 and 否.
TEST(Translations, MessageBoxButtonsAreChinese) {
    const struct {
        ui::Buttons buttons;
        QStringList texts;
        QString press;
        ui::Answer answer;
    } cases[] = {
        {ui::Buttons::Ok, {"確定"}, "確定", ui::Answer::Ok},
        {ui::Buttons::OkCancel, {"取消", "確定"}, "取消", ui::Answer::Cancel},
        {ui::Buttons::YesNo, {"否", "是"}, "是", ui::Answer::Yes},
    };
    for (const auto& c : cases) {
        MessageBoxHand hand(c.press);
        EXPECT_EQ(ui::messageBox(QStringLiteral("您確定要離開本系統嗎?"), QStringLiteral("Kestrova"), c.buttons),
                  c.answer);
        QStringList shown = hand.shown;
        std::sort(shown.begin(), shown.end());
        QStringList expected = c.texts;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
    }
}

// The print preview's tools are named in Chinese too.
TEST(Translations, PrintPreviewToolsAreChinese) {
    ScriptedDialogs dialogs;
    QStringList tips;
    dialogs.queueModal([&tips](QDialog& preview) {
        EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(&preview), nullptr);
        for (QToolBar* bar : preview.findChildren<QToolBar*>())
            for (QAction* action : bar->actions())
                if (!action->isSeparator() && !action->toolTip().isEmpty())
                    tips << action->toolTip();
        return int(QDialog::Rejected);
    });
    BandedReport report;
    report.Title.Caption = QStringLiteral("買買權交易策略分析報表");
    report.Preview();
    ASSERT_FALSE(tips.isEmpty());
    for (const char* english : {"Print", "Close", "Zoom in", "Zoom out", "Page setup", "Next page", "Portrait"})
        EXPECT_FALSE(tips.contains(QString::fromLatin1(english))) << english;
    EXPECT_TRUE(tips.contains(QStringLiteral("列印"))) << tips.join(", ").toStdString();
}

// The program's own messages are Chinese; a database's own text follows a Chinese lead-in.
TEST(Translations, OurOwnMessagesAreChinese) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    WindowHand w(std::make_unique<Tfrm03>());
    w.tick("chk1");
    w.type("txtNum1", "1");
    w.type("txtStrike1", "100");
    w.type("txtPrm1", "5");
    w.type("txtRgs", "200000000");
    w.click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "股價區間超出可計算的範圍(參考價格 100,間格單位 200000000)!");
    w.type("txtStrike1", "1..0");
    w.type("txtRgs", "1");
    w.click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "'1..0' 不是正確的數值!");

    Query& q = fmDb->ADOQuery1;
    q.Close();
    q.SetSql(QStringLiteral("SELECT * FROM NoSuchTable"));
    try {
        q.Open();
        ADD_FAILURE() << "a missing table was read";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("資料庫錯誤:no such table: NoSuchTable")))
            << e.message().toStdString();
    }
}

// A date picker's calendar names its month and weekdays in Traditional Chinese; numbers keep the decimal
// point and no digit grouping wherever the program shows or reads them.
TEST(Translations, CalendarsAreChineseAndNumbersKeepTheirPoint) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    WindowHand w(std::make_unique<Tfm0206>());
    auto* start = w.named<QDateEdit>("dtDate1");
    start->setDate(QDate(2003, 12, 26));
    // A click on the picker's arrow pops the calendar up.
    QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(start->width() - 6, start->height() / 2));
    QCalendarWidget* calendar = start->calendarWidget();
    ASSERT_TRUE(QTest::qWaitFor([calendar] { return calendar->isVisible(); }));
    auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), "12月");
    auto* days = calendar->findChild<QTableView*>("qt_calendar_calendarview");
    ASSERT_NE(days, nullptr);
    QStringList weekdays;
    for (int col = 0; col < days->model()->columnCount(); ++col)
        weekdays << days->model()->index(0, col).data().toString();
    EXPECT_TRUE(weekdays.contains("週一")) << weekdays.join(' ').toStdString();
    QTest::keyClick(calendar, Qt::Key_Escape);

    // The locale groups digits ("5,800.5"); the program's numbers never pass through it. (Every test of the
    // suite runs under this locale.)
    EXPECT_EQ(QLocale().decimalPoint(), ".");
    EXPECT_EQ(numtext::general(5800.5), "5800.5");
    EXPECT_THROW(numtext::toFloat("5,800.5"), ConvertError);
}
