#include "app/fm01.h"
#include "big5_files.h"
#include "glossary/fm303.h"
#include "marketdata/fnstk308.h"
#include "marketdata/fnstk309.h"
#include "monitor/fm202.h"
#include "monitor/fm204.h"
#include "platform/ui/statuspanels.h"
#include "quote_fixture.h"
#include "session/fm98.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

const char* const kDatabaseFiles[] = {"option.mdb", "option.mdb-wal", "option.mdb-shm"};

// option.mdb deleted (with any side file) while the program runs with its windows open: every save that
// follows is a failure that says so, and nothing is made in the file's place.
class VanishedDatabase : public QuoteWindows {
protected:
    static void deleteDatabase() {
        for (const char* name : kDatabaseFiles)
            QFile::remove(QString::fromLatin1(name));
    }
    static QStringList databaseFiles() {
        QStringList present;
        for (const char* name : kDatabaseFiles)
            if (QFile::exists(QString::fromLatin1(name)))
                present << QString::fromLatin1(name);
        return present;
    }
    // The message of a save into the vanished file: the file was deleted or replaced meanwhile, or, for a
    // window that opens its connection afresh, it is not there.
    bool lastMessageSaysTheFileIsGone() const {
        const QString text = dialogs.lastMessage();
        return text.contains("'option.mdb'") &&
               (text.contains("在程式執行時被刪除或取代") || text.contains("工作資料夾中沒有這個檔案"));
    }
};

} // namespace

TEST_F(VanishedDatabase, NoSaveReportsSuccessAndNoFileIsMadeInItsPlace) {
    Tfrm303 glossary;
    glossary.show();
    glossary.txtEName->setText("Rho");
    glossary.txtCName->setText("羅");

    Tfm0202 master;
    master.show();
    master.txtOpName->setText("CAO-台積電認購");
    master.txtX->setText("50");
    master.txtP->setText("2.5");
    master.txtV->setText("0.3");
    master.txtD->setText("0");
    master.txtR->setText("0.02");
    master.txtS->setText("48");
    master.txtRatio->setText("1");
    master.DtDate->setDate(QDate(2027, 3, 17));

    Tfm0204 thresholds;
    thresholds.show();

    Tfmstk309 proxy(frm01);
    proxy.show();
    fm098->SessionLinkType = "1";

    QDir().mkdir("Doc3");
    writeBig5File("Doc3/20021202.txt", "Stk%1000%加權指數%2002/12/02%1%2%3%4%5%6%7\r\n");
    QPointer<Tfmstk308> conversion = new Tfmstk308(frm01);
    conversion->show();
    conversion->dtDate1->setDate(QDate(2002, 12, 2));
    user::click(conversion->Button1);
    user::click(conversion->Button4);

    deleteDatabase();

    {
        SCOPED_TRACE("user glossary");
        user::click(glossary.btnAdd);
        EXPECT_EQ(glossary.StatusBar1->PanelText(0), "新增失敗!");
    }
    {
        SCOPED_TRACE("watched warrants");
        user::click(master.btnAdd);
        // The window looks its next key up first, on a connection it opens again: that fails.
        EXPECT_TRUE(lastMessageSaysTheFileIsGone()) << dialogs.lastMessage().toStdString();
        EXPECT_TRUE(master.StatusBar1->PanelText(0).isEmpty());
    }
    {
        SCOPED_TRACE("alert thresholds");
        user::click(thresholds.btnUpdate);
        EXPECT_TRUE(lastMessageSaysTheFileIsGone()) << dialogs.lastMessage().toStdString();
        EXPECT_TRUE(thresholds.StatusBar1->PanelText(0).isEmpty());
    }
    {
        SCOPED_TRACE("connection settings");
        QTest::mouseClick(proxy.chkProxy, Qt::LeftButton, {}, QPoint(4, proxy.chkProxy->height() / 2));
        proxy.txtProxyIp->setText("10.1.2.3");
        proxy.txtProxyPort->setText("8021");
        user::click(proxy.Button4);
        EXPECT_TRUE(lastMessageSaysTheFileIsGone()) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(fm098->SessionLinkType, "1");
    }
    {
        SCOPED_TRACE("manual conversion");
        user::click(conversion->Button2);
        EXPECT_TRUE(lastMessageSaysTheFileIsGone()) << dialogs.lastMessage().toStdString();
        EXPECT_TRUE(conversion->Memo4->toPlainText().startsWith("20021202.txt 轉檔中斷: "))
            << conversion->Memo4->toPlainText().toStdString();
        EXPECT_EQ(conversion->StatusBar1->currentMessage(), "轉檔中斷!請看轉檔記錄。");
        conversion->close();
    }
    EXPECT_TRUE(databaseFiles().isEmpty()) << databaseFiles().join(' ').toStdString();
}
