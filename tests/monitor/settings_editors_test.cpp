/*
 * Drives the two editors of the single WatchMark row, Tfm0204 for the thresholds and Tfm0207 for
 * the rate, through simulated clicks and keys. Both save to the same row, so the tests read it
 * back from the database to see that a save keeps the columns its window does not show. Each test
 * starts from the values set in SetUp, then checks the fields, the status panel, the message boxes
 * and the stored row. Refused and failed saves are covered as well as successful ones.
 */
#include "db/frmDb.h"
#include "monitor/fm204.h"
#include "monitor/fm207.h"
#include "platform/ui/statuspanels.h"
#include "quote_fixture.h"
#include "support/database_faults.h"

#include <QTest>
#include <array>

namespace {

using Row = std::array<double, 5>; // rmd, RPP, MPP, IMV, Ints

// Reads the first row through the shared ADOQuery4, in the column order of Row. Callers compare
// the result exactly, without a tolerance, and use it only while a row exists; the test with an
// empty table counts rows instead.
Row storedRow() {
    Query& q = fmDb->ADOQuery4;
    q.SetSql("SELECT * FROM WatchMark");
    q.Open();
    Row row{};
    const char* names[] = {"rmd", "RPP", "MPP", "IMV", "Ints"};
    for (int i = 0; i < 5; ++i)
        row[i] = q.FieldAsFloat(names[i]);
    q.Close();
    return row;
}

class SettingsEditors : public QuoteWindows {
protected:
    void SetUp() override {
        // This changes an existing row and inserts none. The five values all differ, so a save
        // that mixed up two columns would show in the comparison.
        fixture::exec("UPDATE WatchMark SET rmd = 5, RPP = 0.25, MPP = 0.3, IMV = 0.45, Ints = 0.02");
    }
};

} // namespace

TEST_F(SettingsEditors, ThresholdWindowWritesTheRateBackUnchanged) {
    Tfm0204 window;
    window.show();
    EXPECT_EQ(window.txtTitle->text(), "選擇權監看系統警示設定");
    EXPECT_EQ(window.txtRMD->text(), "5");
    EXPECT_EQ(window.txtRPP->text(), "0.25");
    EXPECT_EQ(window.txtIMV->text(), "0.45");
    EXPECT_TRUE(window.txtRMD->isVisible());
    EXPECT_FALSE(window.txtInt->isVisible());
    EXPECT_TRUE(window.btnAdd->isVisible());

    // The blanks around the number must not keep it from being saved as 7.5.
    window.txtRMD->setText(" 7.5 ");
    user::click(window.btnUpdate);
    EXPECT_EQ(window.StatusBar1->PanelText(0), "修改成功!");
    EXPECT_EQ(storedRow(), (Row{7.5, 0.25, 0.3, 0.45, 0.02}));
    EXPECT_TRUE(dialogs.messages().empty());

    // 新增 updates the one row exactly like 修改.
    window.txtMPP->setText("0.1");
    // The second save builds on the first: rmd stays 7.5 and only MPP moves, from 0.3 to 0.1.
    user::click(window.btnAdd);
    EXPECT_EQ(storedRow(), (Row{7.5, 0.25, 0.1, 0.45, 0.02}));
    EXPECT_EQ(fixture::rowCount("WatchMark"), 1);
}

TEST_F(SettingsEditors, RateWindowWritesTheThresholdsBackUnchanged) {
    Tfm0207 window;
    window.show();
    EXPECT_EQ(window.windowTitle(), "無風險利率");
    EXPECT_EQ(window.txtTitle->text(), "無風險利率設定");
    EXPECT_EQ(window.txtInt->text(), "0.02");
    EXPECT_FALSE(window.txtRMD->isVisible());
    EXPECT_FALSE(window.btnAdd->isVisible());
    EXPECT_FALSE(window.btnAdd->isEnabled());

    window.txtInt->setText("0.035");
    user::click(window.btnUpdate);
    EXPECT_EQ(window.StatusBar1->PanelText(0), "修改成功!");
    EXPECT_EQ(dialogs.lastMessage(), "修改後,在下次進入程式時,參數才會更改!");
    EXPECT_EQ(storedRow(), (Row{5, 0.25, 0.3, 0.45, 0.035}));
    EXPECT_EQ(window.txtInt->text(), "0.035");
    EXPECT_EQ(fixture::rowCount("WatchMark"), 1);
}

TEST_F(SettingsEditors, BlankThresholdIsRefusedAndCancelReloads) {
    Tfm0204 window;
    window.show();
    // QApplication::focusWidget() reports a widget of the active window, so the focus check below
    // needs this.
    QApplication::setActiveWindow(&window);
    // A valid edit beside the blank one: RPP must still be 0.25 in the table after the refusal, so
    // nothing is saved in part.
    window.txtRPP->setText("0.9");
    window.txtMPP->setText("  ");
    user::click(window.btnUpdate);
    EXPECT_EQ(dialogs.lastMessage(), "市價溢價比不得為空白!");
    EXPECT_EQ(window.StatusBar1->PanelText(0), "資料填寫錯誤!");
    EXPECT_EQ(QApplication::focusWidget(), window.txtMPP);
    EXPECT_EQ(storedRow(), (Row{5, 0.25, 0.3, 0.45, 0.02}));

    user::click(window.btnCancel);
    EXPECT_EQ(window.txtRPP->text(), "0.25");
    EXPECT_EQ(window.txtMPP->text(), "0.3");
}

// A blank rate is named as the other blanks are; a rate that is no number shows the conversion's message.
// Neither writes anything.
TEST_F(SettingsEditors, BlankOrNonNumericRateWritesNothing) {
    Tfm0207 window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.txtInt->setFocus();
    window.txtInt->selectAll();
    QTest::keyClick(window.txtInt, Qt::Key_Delete);
    user::click(window.btnUpdate);
    EXPECT_EQ(dialogs.lastMessage(), "無風險利率不得空白!");
    EXPECT_EQ(window.StatusBar1->PanelText(0), "資料填寫錯誤!");
    EXPECT_EQ(QApplication::focusWidget(), window.txtInt);
    EXPECT_EQ(storedRow(), (Row{5, 0.25, 0.3, 0.45, 0.02}));

    // Typed into the field that the refused save left empty, so the text is exactly 0.0.3.
    QTest::keyClicks(window.txtInt, "0.0.3");
    user::click(window.btnUpdate);
    EXPECT_EQ(dialogs.lastMessage(), "'0.0.3' 不是正確的數值!");
    // The error text of the first refusal must be gone, too.
    EXPECT_TRUE(window.StatusBar1->PanelText(0).isEmpty());
    EXPECT_EQ(storedRow(), (Row{5, 0.25, 0.3, 0.45, 0.02}));
}

TEST_F(SettingsEditors, WithoutARowEverySaveIsRefused) {
    fixture::exec("DELETE FROM WatchMark");
    Tfm0207 window;
    window.show();
    EXPECT_TRUE(window.txtInt->text().isEmpty());
    // The rate itself is valid, so the refusal comes from another field.
    window.txtInt->setText("0.03");
    user::click(window.btnUpdate);
    // The message names a threshold that this window does not show.
    EXPECT_EQ(dialogs.lastMessage(), "理論與市價差不得為空白!");
    EXPECT_EQ(window.StatusBar1->PanelText(0), "資料填寫錯誤!");
    EXPECT_EQ(fixture::rowCount("WatchMark"), 0);
}

TEST_F(SettingsEditors, KeyFilterOnThresholdsOnly) {
    Tfm0204 window;
    window.show();
    window.txtRMD->clear();
    QTest::keyClicks(window.txtRMD, "4a");
    EXPECT_EQ(window.txtRMD->text(), "4");
    Tfm0207 rate;
    rate.show();
    rate.txtInt->clear();
    // The rate field takes the letter, so a rate that is no number is caught only on saving.
    QTest::keyClicks(rate.txtInt, "4a");
    EXPECT_EQ(rate.txtInt->text(), "4a");
}

TEST_F(SettingsEditors, AFailedSaveLeavesNoSuccessFromTheSaveBefore) {
    Tfm0204 thresholds;
    Tfm0207 rate;
    // The list type is spelled out because the two pointers have different types and nothing could
    // be deduced from the bare braces.
    for (WatchMarkEditor* window : std::initializer_list<WatchMarkEditor*>{&thresholds, &rate}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        user::click(window->btnUpdate);
        EXPECT_EQ(window->StatusBar1->PanelText(0), "修改成功!");
        // Another program holds the database: the next save shows its error box, and nothing else.
        ForeignLock lock;
        // The lock object lasts until the end of the loop body, so it is gone before the second
        // window's first save, which has to succeed.
        WaitForLocks(fmDb->ADOConnection1);
        // Counted afresh for each window, since the messages add up over the loop and the rate
        // window shows one on success, too.
        const size_t shown = dialogs.messages().size();
        user::click(window->btnUpdate);
        ASSERT_EQ(dialogs.messages().size(), shown + 1);
        EXPECT_EQ(dialogs.lastMessage(), "資料庫正被其他程式使用,無法存入:database is locked");
        EXPECT_TRUE(window->StatusBar1->PanelText(0).isEmpty());
    }
}
