#include "app/fm01.h"
#include "db/frmDb.h"
#include "download_fixture.h"
#include "marketdata/fnstk306.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/grid/spread.h"
#include "quotes/fm206.h"
#include "support/database_faults.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kConverting = QStringLiteral("轉檔作業中...會花費較長時間...請勿關閉...不正常關閉會造成資料庫錯誤!");
const QString kNothingFetched = QStringLiteral("沒有下載任何檔案...");
const QString kHostFailed = QStringLiteral("下載失敗,沒有取得任何檔案!");
// How the user goes on past a file that arrived whole and still fails, in the log and in the message.
const QString kWayOnLogged = QStringLiteral("轉檔失敗的檔案本身有誤,請在「手動轉檔」看它的轉檔記錄,"
                                            "不勾選它而轉換之後的日期,或在 Doc3 中移除或換掉它");
const QString kWayOn = QStringLiteral("轉檔失敗的檔案本身有誤,再下載也是同一個檔案:請在「手動轉檔」看它的轉檔記錄,"
                                      "不勾選它而轉換之後的日期,或在 Doc3 中移除或換掉它。");

// The database holds days up to 12 May 2003; the server offers April to June.
class AutoUpdate : public ::testing::Test, protected DownloadWorld {
protected:
    AutoUpdate() {
        storeDays({QDate(2003, 5, 1), QDate(2003, 5, 9), QDate(2003, 5, 12)});
        for (HttpServer* server : {&http1, &http2}) {
            server->put("Opt/stkyymm.asp", "200304#200305#200306#");
            server->put("Opt/stkyymmdd.asp@gyymm=200304", "20030430.txt#");
            server->put("Opt/stkyymmdd.asp@gyymm=200305", "20030509.txt#20030512.txt#20030513.txt#20030514.txt#");
            server->put("Opt/stkyymmdd.asp@gyymm=200306", "20030602.txt#");
            for (const QDate& day : {QDate(2003, 4, 30), QDate(2003, 5, 9), QDate(2003, 5, 12), QDate(2003, 5, 13),
                                     QDate(2003, 5, 14), QDate(2003, 6, 2)})
                server->put(day.toString("'Optdata1/'yyyyMM'/'yyyyMMdd'.txt'"), dayFile(day));
        }
        window = new Tfmstk306(frm01);
        window->show();
    }
    ~AutoUpdate() override {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    bool stationsEnabled() const {
        return window->cmbAuto1->isEnabled() && window->cmbAuto2->isEnabled() && window->cmbAuto3->isEnabled();
    }
    QStringList fileRequests(const HttpServer& server) const { return server.requests().filter("/Optdata1/"); }

    QPointer<Tfmstk306> window;
};

TEST_F(AutoUpdate, TheMenuCommandOpensTheWindow) {
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frm01->findChild<QAction*>(QStringLiteral("N30"))->trigger();
    ASSERT_TRUE(fmstk306);
    window = fmstk306;
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->size(), QSize(700, 540));
    EXPECT_EQ(window->windowTitle(), "收盤資料自動更新");
    EXPECT_EQ(window->txtTitle->text(), "收盤資料自動更新");
    EXPECT_EQ(window->cmbAuto1->text(), "自動化更新站一");
    EXPECT_EQ(window->cmbAuto2->text(), "自動化更新站二");
    EXPECT_EQ(window->cmbAuto3->text(), "自動化更新站三");
}

TEST_F(AutoUpdate, AnHttpRunFetchesTheNewDaysAndConvertsThem) {
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    // Only May 2003 and later are listed, and of May only the days not stored.
    EXPECT_EQ(http1.requests(), (QStringList{"/Opt/stkyymm.asp", "/Opt/stkyymmdd.asp?gyymm=200305",
                                             "/Opt/stkyymmdd.asp?gyymm=200306", "/Optdata1/200305/20030513.txt",
                                             "/Optdata1/200305/20030514.txt", "/Optdata1/200306/20030602.txt"}));
    EXPECT_TRUE(http2.requests().isEmpty());
    // Saved under the file name alone.
    EXPECT_EQ(doc3(), (QStringList{"20030513.txt", "20030514.txt", "20030602.txt"}));
    EXPECT_EQ(lines(window->Memo3), (QStringList{"20030513.txt下載完成...", "20030514.txt下載完成...",
                                                 "20030602.txt下載完成...", kConverting, "20030513.txt更新完成...",
                                                 "20030514.txt更新完成...", "20030602.txt更新完成...", "轉換完成..."}));
    EXPECT_EQ(storedDays(),
              (QStringList{"2003-05-01", "2003-05-09", "2003-05-12", "2003-05-13", "2003-05-14", "2003-06-02"}));
    EXPECT_EQ(dialogs.lastMessage(), "轉換完成!");
    EXPECT_EQ(window->StatusBar1->currentMessage(), "恭喜您!轉換完成!");
    EXPECT_TRUE(stationsEnabled());

    // The quote board shows the new days.
    Tfm0206 board(frm01);
    board.show();
    board.cmbOpId->setCurrentIndex(board.cmbOpId->findText("TXO", Qt::MatchStartsWith));
    board.dtDate1->setDate(QDate(2003, 5, 13));
    board.dtDate2->setDate(QDate(2003, 6, 30));
    QTest::mouseClick(board.btnOk, Qt::LeftButton);
    ASSERT_EQ(board.vaSpread1->MaxRows(), 3);
    QStringList dates;
    for (int row = 1; row <= 3; ++row)
        dates << board.vaSpread1->Text(1, row);
    dates.sort();
    EXPECT_EQ(dates, (QStringList{"2003/05/13", "2003/05/14", "2003/06/02"}));

    // A second run starts from empty lists and finds nothing new: only the lists are asked for.
    QTest::mouseClick(window->cmbAuto2, Qt::LeftButton);
    EXPECT_EQ(http2.requests(), (QStringList{"/Opt/stkyymm.asp", "/Opt/stkyymmdd.asp?gyymm=200306"}));
    EXPECT_EQ(window->vaSpread2->MaxRows(), 0);
    EXPECT_EQ(lines(window->Memo3), (QStringList{kNothingFetched, kConverting, "轉換完成..."}));
    EXPECT_EQ(storedDays().size(), 6);
}

// A day that fails leaves the days after it for the next run, which fetches them again: no day is stored behind
// a missing one, and a run with a failure never says it is done.
TEST_F(AutoUpdate, AFailedDayIsFetchedAgainAndNoLaterDayIsStoredBeforeIt) {
    http1.put("Optdata1/200305/20030513.txt.status", "500"); // busy once
    http1.put("Optdata1/200305/20030514.txt.broken", "");
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    EXPECT_EQ(fileRequests(http1).size(), 3);
    EXPECT_EQ(doc3(), QStringList{"20030602.txt"});
    EXPECT_EQ(lines(window->Memo3),
              (QStringList{"20030513.txt下載失敗...", "20030514.txt下載失敗...", "20030602.txt下載完成...", kConverting,
                           "20030602.txt留待下次更新...",
                           "更新中斷,有 2 個檔案下載失敗(20030513.txt、20030514.txt),下次更新時再試..."}));
    EXPECT_EQ(storedDays().size(), 3);
    ASSERT_EQ(dialogs.messages().size(), 3u);
    EXPECT_EQ(dialogs.messages()[0].text, "主機忙線中!");
    EXPECT_EQ(dialogs.messages()[1].text, "主機忙線中!");
    EXPECT_EQ(dialogs.lastMessage(), "更新中斷!有 2 個檔案下載失敗(20030513.txt、20030514.txt),"
                                     "從失敗的那一天起的資料都留待下次更新。請看記錄。");
    EXPECT_EQ(window->StatusBar1->currentMessage(), "更新中斷!有 2 個檔案下載或轉檔失敗,請看記錄。");
    EXPECT_TRUE(stationsEnabled());

    // The server answers again: the next run fetches the failed days and stores every new day in date order.
    http1.remove("Optdata1/200305/20030513.txt.status");
    http1.remove("Optdata1/200305/20030514.txt.broken");
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    EXPECT_EQ(fileRequests(http1).mid(3), (QStringList{"/Optdata1/200305/20030513.txt", "/Optdata1/200305/20030514.txt",
                                                       "/Optdata1/200306/20030602.txt"}));
    EXPECT_EQ(storedDays().mid(3), (QStringList{"2003-05-13", "2003-05-14", "2003-06-02"}));
    EXPECT_EQ(lines(window->Memo3).mid(3),
              (QStringList{kConverting, "20030513.txt更新完成...", "20030514.txt更新完成...", "20030602.txt更新完成...",
                           "轉換完成..."}));
    EXPECT_EQ(dialogs.lastMessage(), "轉換完成!");
    EXPECT_EQ(window->StatusBar1->currentMessage(), "恭喜您!轉換完成!");
}

// A day missing behind the last stored one (left by an earlier version, or lost): once fetched, it is stored,
// before the new days.
TEST_F(AutoUpdate, AFetchedDayBehindTheLastStoredOneIsStoredToo) {
    http1.put("Opt/stkyymmdd.asp@gyymm=200305", "20030502.txt#20030509.txt#20030512.txt#20030513.txt#");
    http1.put("Optdata1/200305/20030502.txt", dayFile(QDate(2003, 5, 2)));
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    EXPECT_EQ(storedDays(),
              (QStringList{"2003-05-01", "2003-05-02", "2003-05-09", "2003-05-12", "2003-05-13", "2003-06-02"}));
    EXPECT_EQ(lines(window->Memo3).mid(3),
              (QStringList{kConverting, "20030502.txt更新完成...", "20030513.txt更新完成...", "20030602.txt更新完成...",
                           "轉換完成..."}));
    EXPECT_EQ(dialogs.lastMessage(), "轉換完成!");
}

// A page the server answers with "200 OK" that is no closing data stores nothing: it is a failed day. It arrived
// whole, so fetching it again is no way on: the last words say which are.
TEST_F(AutoUpdate, AnHtmlPageInPlaceOfADayIsAFailedDay) {
    http1.put("Optdata1/200305/20030513.txt", "<html><body>Service Unavailable</body></html>\r\n");
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    EXPECT_EQ(lines(window->Memo3).mid(3),
              (QStringList{kConverting, "20030513.txt轉檔失敗...", "20030514.txt等 20030513.txt 存入後再轉檔...",
                           "20030602.txt等 20030513.txt 存入後再轉檔...",
                           "更新中斷,有 1 個檔案轉檔失敗(20030513.txt 沒有任何一筆收盤資料)," + kWayOnLogged + "..."}));
    EXPECT_EQ(lines(window->Memo4),
              QStringList{"20030513.txt 轉檔失敗:沒有任何一筆收盤資料,整個檔案都沒有存入資料庫!"});
    EXPECT_EQ(storedDays().size(), 3);
    EXPECT_EQ(dialogs.lastMessage(), "更新中斷!有 1 個檔案轉檔失敗(20030513.txt 沒有任何一筆收盤資料),"
                                     "從 20030513.txt 起的資料都沒有存入。" +
                                         kWayOn + "請看記錄。");
    EXPECT_EQ(window->StatusBar1->currentMessage(), "更新中斷!有 1 個檔案下載或轉檔失敗,請看記錄。");
}

TEST_F(AutoUpdate, TheOnlyNewDayFailingIsNoCompletion) {
    http1.put("Opt/stkyymm.asp", "200305#");
    http1.put("Opt/stkyymmdd.asp@gyymm=200305", "20030512.txt#20030513.txt#");
    http1.put("Optdata1/200305/20030513.txt.status", "404");
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    EXPECT_EQ(lines(window->Memo3), (QStringList{"20030513.txt下載失敗...", kConverting,
                                                 "更新中斷,有 1 個檔案下載失敗(20030513.txt),下次更新時再試..."}));
    EXPECT_EQ(dialogs.lastMessage(),
              "更新中斷!有 1 個檔案下載失敗(20030513.txt),從失敗的那一天起的資料都留待下次更新。請看記錄。");
    EXPECT_EQ(window->StatusBar1->currentMessage(), "更新中斷!有 1 個檔案下載或轉檔失敗,請看記錄。");
}

TEST_F(AutoUpdate, AFailedListPageIsNotReadAgain) {
    // The day list of May fails: the month list before it must not be taken for a day list.
    http1.put("Opt/stkyymmdd.asp@gyymm=200305.status", "500");
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    EXPECT_EQ(fileRequests(http1), QStringList{"/Optdata1/200306/20030602.txt"});
    EXPECT_EQ(dialogs.messages().front().text, "主機忙線中!");
    // May's days are unknown: June waits until they are stored.
    EXPECT_EQ(lines(window->Memo3), (QStringList{"200305 日期清單下載失敗...", "20030602.txt下載完成...", kConverting,
                                                 "20030602.txt留待下次更新...",
                                                 "更新中斷,有 1 個檔案下載失敗(200305 日期清單),下次更新時再試..."}));
    EXPECT_EQ(storedDays().size(), 3);
    EXPECT_TRUE(stationsEnabled());
}

// A list page read without a length that ends inside a name was cut off: the month's days are unknown, so none of
// them nor any later day is stored, the list is named as failed, and the next run asks for it again. The same
// list whole, still without a length, is read as it stands.
TEST_F(AutoUpdate, AListCutWithoutALengthIsAFailedList) {
    const QByteArray may = "20030509.txt#20030512.txt#20030513.txt#20030514.txt#";
    http1.put("Opt/stkyymmdd.asp@gyymm=200305", may);
    http1.put("Opt/stkyymmdd.asp@gyymm=200305.cut", QByteArray::number(may.indexOf("20030514") + 6)); // "#200305"
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    EXPECT_EQ(fileRequests(http1), QStringList{"/Optdata1/200306/20030602.txt"});
    EXPECT_EQ(lines(window->Memo3), (QStringList{"200305 日期清單下載失敗...", "20030602.txt下載完成...", kConverting,
                                                 "20030602.txt留待下次更新...",
                                                 "更新中斷,有 1 個檔案下載失敗(200305 日期清單),下次更新時再試..."}));
    EXPECT_EQ(storedDays().size(), 3);
    EXPECT_EQ(dialogs.lastMessage(), "更新中斷!有 1 個檔案下載失敗(200305 日期清單),"
                                     "從失敗的那一天起的資料都留待下次更新。請看記錄。");

    // The month list cut inside a month: no month is known, nothing is fetched.
    http1.put("Opt/stkyymm.asp.cut", "16"); // "200304#200305#20"
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    EXPECT_EQ(fileRequests(http1).size(), 1);
    EXPECT_EQ(lines(window->Memo3), (QStringList{"月份清單下載失敗...", kHostFailed}));
    EXPECT_EQ(dialogs.lastMessage(), "月份清單沒有收完整,這次沒有下載任何檔案,下次更新時再試!");
    EXPECT_EQ(window->StatusBar1->currentMessage(), kHostFailed);
    EXPECT_EQ(storedDays().size(), 3);

    // Both lists whole without a length: every day is stored.
    http1.put("Opt/stkyymm.asp.cut", "21");
    http1.put("Opt/stkyymmdd.asp@gyymm=200305.cut", QByteArray::number(may.size()));
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    EXPECT_EQ(storedDays(),
              (QStringList{"2003-05-01", "2003-05-09", "2003-05-12", "2003-05-13", "2003-05-14", "2003-06-02"}));
    EXPECT_EQ(dialogs.lastMessage(), "轉換完成!");
}

// A database that no conversion has filled yet has no last stored day to update from.
TEST_F(AutoUpdate, ANewDatabaseSaysToConvertByHandFirst) {
    Query q(fmDb->ADOConnection1);
    q.SetSql("DROP TABLE \"1000\"");
    q.ExecSQL();
    q.SetSql("DELETE FROM OpId");
    q.ExecSQL();
    for (QPushButton* station : {window->cmbAuto1, window->cmbAuto3}) {
        QTest::mouseClick(station, Qt::LeftButton);
        EXPECT_EQ(dialogs.lastMessage(), "資料庫中還沒有收盤資料,無法得知要從哪一天開始更新!"
                                         "請先以「手動下載」下載收盤資料,再以「手動轉檔」存入資料庫。");
        EXPECT_EQ(window->StatusBar1->currentMessage(), "資料庫中還沒有收盤資料,請先手動下載及轉檔!");
        EXPECT_EQ(lines(window->Memo3), QStringList{"資料庫中還沒有收盤資料,請先手動下載及轉檔!"});
        EXPECT_TRUE(stationsEnabled());
    }
    // An underlying table without a day says the same.
    q.SetSql("CREATE TABLE \"1000\" (\"日期\" datetime, \"收盤價\" real)");
    q.ExecSQL();
    QTest::mouseClick(window->cmbAuto2, Qt::LeftButton);
    EXPECT_EQ(window->StatusBar1->currentMessage(), "資料庫中還沒有收盤資料,請先手動下載及轉檔!");
    EXPECT_TRUE(http1.requests().isEmpty() && http2.requests().isEmpty() && ftp.requests().isEmpty());
}

TEST_F(AutoUpdate, AnFtpRunListsTheMonthFoldersAndLogsEachEntry) {
    for (const QDate& day :
         {QDate(2003, 4, 30), QDate(2003, 5, 9), QDate(2003, 5, 12), QDate(2003, 5, 13), QDate(2003, 6, 2)})
        ftp.put(day.toString("'optdata/'yyyyMM'/'yyyyMMdd'.txt'"), dayFile(day));
    // A folder in a month's folder is no day.
    ftp.put("optdata/200306/a/20030605.txt", dayFile(QDate(2003, 6, 5)));
    QTest::mouseClick(window->cmbAuto3, Qt::LeftButton);
    EXPECT_EQ(lines(window->Memo3).mid(0, 4), (QStringList{"/optdata/200305下載完成...", "20030513.txt下載完成...",
                                                           "/optdata/200306下載完成...", "20030602.txt下載完成..."}));
    EXPECT_EQ(ftp.requests().filter("RETR"), (QStringList{"RETR 20030513.txt", "RETR 20030602.txt"}));
    EXPECT_EQ(doc3(), (QStringList{"20030513.txt", "20030602.txt"}));
    EXPECT_EQ(storedDays().mid(3), (QStringList{"2003-05-13", "2003-06-02"}));
    EXPECT_EQ(dialogs.lastMessage(), "轉換完成!");
    EXPECT_TRUE(stationsEnabled());
}

// A listed name that no file of Doc3 may have (a folder or a drive in it) is neither fetched nor saved, and
// anything else that is no day's file is no day either: each fails the month it is listed in, which holds back
// the month's days and every later one until the server lists the month well.
TEST_F(AutoUpdate, ANameThatIsNoDaysFileFailsItsMonth) {
    http1.put("Opt/stkyymmdd.asp@gyymm=200305",
              "20030512.txt#20030513.txt#../20030515.txt#C:20030516.txt#readme.txt#20030514.txt#");
    for (const QDate& day :
         {QDate(2003, 4, 30), QDate(2003, 5, 9), QDate(2003, 5, 12), QDate(2003, 5, 13), QDate(2003, 6, 2)})
        ftp.put(day.toString("'optdata/'yyyyMM'/'yyyyMMdd'.txt'"), dayFile(day));
    ftp.put("optdata/200305/.listing", "05-15-03  10:00AM                 1234 ../20030515.txt\n"
                                       "05-16-03  10:00AM                 1234 a/20030516.txt\n");
    ftp.put("optdata/200305/C:20030517.txt", dayFile(QDate(2003, 5, 17)));
    // Where the names lead, bodies wait.
    http1.put("Optdata1/20030515.txt", dayFile(QDate(2003, 5, 15)));
    ftp.put("optdata/20030515.txt", dayFile(QDate(2003, 5, 15)));
    ftp.put("optdata/200305/a/20030516.txt", dayFile(QDate(2003, 5, 16)));
    const struct {
        QPushButton* station;
        const char* said;
        QStringList fetched;
    } cases[] = {
        {window->cmbAuto1,
         "200305 日期清單有 3 個無法使用的檔名",
         {"/Optdata1/200305/20030513.txt", "/Optdata1/200305/20030514.txt", "/Optdata1/200306/20030602.txt"}},
        {window->cmbAuto3, "200305 日期清單有 3 個無法使用的檔名", {"RETR 20030513.txt", "RETR 20030602.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        QTest::mouseClick(c.station, Qt::LeftButton);
        const QStringList fetched = c.station == window->cmbAuto1 ? fileRequests(http1) : ftp.requests().filter("RETR");
        EXPECT_EQ(fetched, c.fetched);
        EXPECT_TRUE(QDir(QDir::currentPath()).entryList({"*.txt"}, QDir::Files).isEmpty());
        EXPECT_FALSE(QDir("Doc3/a").exists());
        for (const QString& file : doc3())
            EXPECT_TRUE(QStringList({"20030513.txt", "20030514.txt", "20030602.txt"}).contains(file))
                << file.toStdString();
        EXPECT_EQ(lines(window->Memo3).front(), QString::fromUtf8(c.said) + "...");
        EXPECT_EQ(storedDays().size(), 3);
        EXPECT_EQ(dialogs.lastMessage(), "更新中斷!有 1 個檔案下載失敗(" + QString::fromUtf8(c.said) +
                                             "),從失敗的那一天起的資料都留待下次更新。請看記錄。");
    }

    // The server lists May well again: every day is stored.
    http1.put("Opt/stkyymmdd.asp@gyymm=200305", "20030512.txt#20030513.txt#20030514.txt#");
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    EXPECT_EQ(storedDays().mid(3), (QStringList{"2003-05-13", "2003-05-14", "2003-06-02"}));
    EXPECT_EQ(dialogs.lastMessage(), "轉換完成!");
}

// The last month listed may have no day yet: its empty list holds nothing back and fails nothing, as the next run
// asks for it again anyway. An earlier month's empty list is a failed list.
TEST_F(AutoUpdate, AnEmptyListOfTheLastMonthIsNoFailure) {
    http1.put("Opt/stkyymmdd.asp@gyymm=200306", "");
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    EXPECT_EQ(storedDays().mid(3), (QStringList{"2003-05-13", "2003-05-14"}));
    EXPECT_EQ(dialogs.lastMessage(), "轉換完成!");
    EXPECT_EQ(http1.requests().filter("200306"), QStringList{"/Opt/stkyymmdd.asp?gyymm=200306"});
    http1.put("Opt/stkyymm.asp", "200305#200306#200307#");
    http1.put("Opt/stkyymmdd.asp@gyymm=200307", "20030701.txt#");
    http1.put("Optdata1/200307/20030701.txt", dayFile(QDate(2003, 7, 1)));
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    EXPECT_EQ(storedDays().size(), 5);
    EXPECT_EQ(dialogs.lastMessage(), "更新中斷!有 1 個檔案下載失敗(200306 日期清單是空的),"
                                     "從失敗的那一天起的資料都留待下次更新。請看記錄。");
}

// A file the FTP server refuses, and one whose transfer breaks off, are failed days: neither is logged as
// downloaded nor leaves a file, and the run does not say it is done.
TEST_F(AutoUpdate, AnFtpFileRefusedOrCutOffIsAFailedDay) {
    ftp.put("optdata/200305/20030513.txt", dayFile(QDate(2003, 5, 13)));
    ftp.put("optdata/200305/.broken", "20030513.txt\n");
    // Listed, but the server has no such file to give.
    ftp.put("optdata/200306/.listing", "06-02-03  10:00AM                 1234 20030602.txt\n");
    QTest::mouseClick(window->cmbAuto3, Qt::LeftButton);
    EXPECT_EQ(ftp.requests().filter("RETR"), (QStringList{"RETR 20030513.txt", "RETR 20030602.txt"}));
    EXPECT_EQ(lines(window->Memo3), (QStringList{"/optdata/200305下載完成...", "20030513.txt下載失敗...",
                                                 "/optdata/200306下載完成...", "20030602.txt下載失敗...", kConverting,
                                                 "更新中斷,有 2 個檔案下載失敗(20030513.txt、20030602.txt),"
                                                 "下次更新時再試..."}));
    EXPECT_TRUE(doc3().isEmpty());
    EXPECT_EQ(storedDays().size(), 3);
    EXPECT_EQ(window->StatusBar1->currentMessage(), "更新中斷!有 2 個檔案下載或轉檔失敗,請看記錄。");
}

TEST_F(AutoUpdate, OnlyTheEarliestFtpMonthIsFiltered) {
    storeDays({QDate(2003, 6, 2)});
    for (const QDate& day :
         {QDate(2003, 5, 30), QDate(2003, 6, 2), QDate(2003, 6, 3), QDate(2003, 7, 1), QDate(2003, 7, 2)})
        ftp.put(day.toString("'optdata/'yyyyMM'/'yyyyMMdd'.txt'"), dayFile(day));
    QTest::mouseClick(window->cmbAuto3, Qt::LeftButton);
    QStringList queue;
    for (int row = 1; row <= window->vaSpread2->MaxRows(); ++row)
        queue << window->vaSpread2->Text(2, row);
    EXPECT_EQ(queue,
              (QStringList{"/optdata/200306", "20030603.txt", "/optdata/200307", "20030701.txt", "20030702.txt"}));
    EXPECT_EQ(doc3(), (QStringList{"20030603.txt", "20030701.txt", "20030702.txt"}));
    EXPECT_EQ(storedDays().mid(4), (QStringList{"2003-06-03", "2003-07-01", "2003-07-02"}));
}

// Eight digits that are no day (32 May) name no closing data either: the days after it are stored.
TEST_F(AutoUpdate, FilesNotNamedByADayAreSkippedByTheConversion) {
    http1.put("Opt/stkyymm.asp", "200305#");
    http1.put("Opt/stkyymmdd.asp@gyymm=200305", "20030512.txt#");
    const QList<std::pair<const char*, QDate>> files = {{"readme.txt", QDate(2003, 5, 13)},
                                                        {"2003051.txt", QDate(2003, 5, 13)},
                                                        {"20030513.txt", QDate(2003, 5, 13)},
                                                        {"20030532.txt", QDate(2003, 6, 1)},
                                                        {"20030602.txt", QDate(2003, 6, 2)}};
    for (const auto& [name, day] : files) {
        QFile file(QStringLiteral("Doc3/") + name);
        file.open(QIODevice::WriteOnly);
        file.write(dayFile(day));
    }
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    EXPECT_TRUE(fileRequests(http1).isEmpty());
    EXPECT_EQ(lines(window->Memo3),
              (QStringList{kNothingFetched, kConverting, "2003051.txt 不是收盤資料檔,略過...",
                           "20030513.txt更新完成...", "20030532.txt 不是收盤資料檔,略過...", "20030602.txt更新完成...",
                           "readme.txt 不是收盤資料檔,略過...", "轉換完成..."}));
    EXPECT_EQ(storedDays().mid(3), (QStringList{"2003-05-13", "2003-06-02"}));
}

TEST_F(AutoUpdate, TheStationsComeBackAfterARunThatFails) {
    http1.put("Opt/stkyymm.asp", "200305#2003x6#");
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    EXPECT_EQ(dialogs.lastMessage(), "'2003x6' 不是正確的整數!");
    EXPECT_TRUE(stationsEnabled());
    // An FTP host that refuses the login ends the run the same way.
    QFile netrc(QDir::homePath() + "/.netrc");
    netrc.open(QIODevice::WriteOnly);
    netrc.write("machine 127.0.0.1 login kestrova password wrong\n");
    netrc.close();
    QTest::mouseClick(window->cmbAuto3, Qt::LeftButton);
    EXPECT_EQ(dialogs.lastMessage(), "主機拒絕登入,請檢查帳號及密碼:Login denied");
    EXPECT_TRUE(stationsEnabled());
}

TEST_F(AutoUpdate, AnUnreachableHostEndsTheRunWithNothingFetched) {
    int closedPort = 0;
    {
        HttpServer gone;
        closedPort = gone.port();
    }
    // A download of an earlier run still waits in Doc3; the run that reaches no host leaves it for later.
    QFile waiting("Doc3/20030513.txt");
    ASSERT_TRUE(waiting.open(QIODevice::WriteOnly));
    waiting.write(dayFile(QDate(2003, 5, 13)));
    waiting.close();
    Query q(fmDb->ADOConnection1);
    q.SetSql("UPDATE Settings SET Value = ? WHERE Name = ?");
    q.SetParams({QStringLiteral("127.0.0.1:%1").arg(closedPort), QStringLiteral("FirstDataHost")});
    q.ExecSQL();
    q.SetParams({QString::number(closedPort), QStringLiteral("FtpPort")});
    q.ExecSQL();
    const struct {
        QPushButton* station;
        const char* shown; // the message of the failure
    } cases[] = {{window->cmbAuto1, "主機忙線中!"}, {window->cmbAuto3, "無法連線到主機:Couldn't connect to server"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const size_t before = dialogs.messages().size();
        QTest::mouseClick(c.station, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), before + 1);
        EXPECT_EQ(dialogs.lastMessage(), c.shown);
        EXPECT_EQ(window->StatusBar1->currentMessage(), kHostFailed);
        EXPECT_EQ(lines(window->Memo3), QStringList{kHostFailed});
        EXPECT_TRUE(stationsEnabled());
        EXPECT_TRUE(window->btnSettings->isEnabled());
    }
    // A host setting that is no host name: the transfer library's English text comes after a Chinese one.
    q.SetParams({QStringLiteral("bad host"), QStringLiteral("FirstDataHost")});
    q.ExecSQL();
    QTest::mouseClick(window->cmbAuto3, Qt::LeftButton);
    EXPECT_EQ(dialogs.lastMessage(), "主機名稱或位址的格式不正確:URL using bad/illegal format or missing URL");
    EXPECT_EQ(storedDays().size(), 3);
}

TEST_F(AutoUpdate, ADatabaseThatFailsStopsTheConversionAndTheLogSaysWhatWasStored) {
    // Another program holds the database while the files arrive.
    ForeignLock lock;
    WaitForLocks(fmDb->ADOConnection3);
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    EXPECT_EQ(doc3(), (QStringList{"20030513.txt", "20030514.txt", "20030602.txt"}));
    EXPECT_EQ(dialogs.lastMessage(), "資料庫正被其他程式使用,無法存入:database is locked");
    EXPECT_EQ(window->StatusBar1->currentMessage(), "轉檔中斷!請看轉檔記錄。");
    EXPECT_EQ(
        lines(window->Memo4),
        (QStringList{"20030513.txt 轉檔中斷: 資料庫正被其他程式使用,無法存入:database is locked", "已存入資料庫: 無"}));
    EXPECT_EQ(lines(window->Memo3).mid(3), (QStringList{kConverting, "轉檔中斷!請看轉檔記錄。"}));
    EXPECT_TRUE(stationsEnabled());
    lock.Release();
    EXPECT_EQ(storedDays().size(), 3);
}

TEST_F(AutoUpdate, TheConnectionSettingsWaitUntilTheRunEnds) {
    http1.put("Opt/stkyymm.asp.stall", "");
    bool held = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (held || http1.requests().isEmpty())
            return;
        held = true;
        EXPECT_FALSE(window->btnSettings->isEnabled());
        EXPECT_FALSE(stationsEnabled());
        http1.remove("Opt/stkyymm.asp.stall");
    });
    watcher.start(10);
    EXPECT_TRUE(window->btnSettings->isEnabled());
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    EXPECT_TRUE(held);
    EXPECT_EQ(dialogs.lastMessage(), "轉換完成!");
    EXPECT_TRUE(window->btnSettings->isEnabled());
}

TEST_F(AutoUpdate, ClosingDuringATransferEndsTheRunAndFreesTheWindowAfterwards) {
    http1.put("Optdata1/200305/20030513.txt", QByteArray(32 * 200, 'x'));
    http1.put("Optdata1/200305/20030513.txt.slow", "");
    // Closed once the slow file is on its way.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!fileRequests(http1).isEmpty() && window) {
            closer.stop();
            window->close();
        }
    });
    closer.start(20);
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    ASSERT_TRUE(window); // still there while its handler ran
    EXPECT_FALSE(window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_EQ(fileRequests(http1), QStringList{"/Optdata1/200305/20030513.txt"});
    EXPECT_TRUE(doc3().isEmpty());
    EXPECT_EQ(storedDays().size(), 3);
    EXPECT_TRUE(dialogs.messages().empty());
}

} // namespace
