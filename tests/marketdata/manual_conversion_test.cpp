#include "app/fm01.h"
#include "app/startup.h"
#include "big5_files.h"
#include "db/frmDb.h"
#include "marketdata/fnstk308.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/grid/spread.h"
#include "support/database_faults.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kWorking = QStringLiteral("轉檔作業中...會花費較長時間...請勿關閉...不正常關閉會造成資料庫錯誤!");
const QString kDone = QStringLiteral("轉檔完成!");
const QString kStopped = QStringLiteral("轉檔中斷!請看轉檔記錄。");
// A failed file converts the same way again: the last words say how to go on.
const QString kWayOn = QStringLiteral("請看轉檔記錄;不勾選它就能轉換之後的日期,或在 Doc3 中移除或換掉它。");

class ManualConversion : public ::testing::Test {
protected:
    ManualConversion() {
        QDir().mkdir(QStringLiteral("Doc3"));
        window = new Tfmstk308(frm01);
        window->show();
    }
    ~ManualConversion() override {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void touch(const QString& name) { writeBig5File(QStringLiteral("Doc3/") + name, "Stk%2330%台積電%x\r\n"); }
    void list(QDate from, QDate to) {
        window->dtDate1->setDate(from);
        window->dtDate2->setDate(to);
        QTest::mouseClick(window->Button1, Qt::LeftButton);
    }
    QStringList listed() const {
        QStringList dates;
        for (int row = 1; row <= window->vaSpread1->MaxRows(); ++row)
            dates << window->vaSpread1->Text(2, row) + QLatin1Char('=') + window->TickValue(row);
        return dates;
    }
    void tick(int row) { window->vaSpread1->SetValue(1, row, QStringLiteral("1")); }
    void untick(int row) { window->vaSpread1->SetValue(1, row, QStringLiteral("0")); }
    void convert() { QTest::mouseClick(window->Button2, Qt::LeftButton); }
    QString one(const QString& sql) {
        Query q(fmDb->ADOConnection1);
        q.SetSql(sql);
        q.Open();
        const QString value = q.Eof() ? QString() : q.FieldAsString(q.FieldNames().front());
        q.Close();
        return value;
    }

    ScriptedDialogs dialogs;
    PermanentForms forms;
    QPointer<Tfmstk308> window;
};

TEST_F(ManualConversion, MenuCommandOpensTheWindowModelessOnTop) {
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frm01->findChild<QAction*>(QStringLiteral("N32"))->trigger();
    ASSERT_TRUE(fmstk308);
    EXPECT_TRUE(fmstk308->isVisible());
    EXPECT_FALSE(fmstk308->isModal());
    EXPECT_EQ(fmstk308->size(), QSize(800, 600));
    EXPECT_EQ(fmstk308->windowTitle(), "收盤資料手動更新");
    EXPECT_EQ(fmstk308->txtTitle->text(), "收盤資料手動更新");
    EXPECT_TRUE(fmstk308->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(fmstk308->dtDate1->date(), QDate(2002, 12, 2));
    EXPECT_EQ(fmstk308->dtDate2->date(), QDate(2002, 12, 2));
    fmstk308->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(fmstk308);
}

TEST_F(ManualConversion, ListsFilesWhoseNamesFallInTheRangeAsText) {
    for (const char* name : {"20030430.txt", "20030512.txt", "20030513.csv", "2003.txt", "20030601.txt"})
        touch(name);
    list(QDate(2003, 5, 1), QDate(2003, 5, 31));
    // A bare year sorts before every day of it; another extension of three letters lists by its date too.
    EXPECT_EQ(listed(), (QStringList{"20030512=0", "20030513=0"}));

    QTest::mouseClick(window->Button4, Qt::LeftButton);
    EXPECT_EQ(listed(), (QStringList{"20030512=1", "20030513=1"}));
    QTest::mouseClick(window->Button6, Qt::LeftButton);
    EXPECT_EQ(listed(), (QStringList{"20030512=0", "20030513=0"}));

    list(QDate(2003, 6, 1), QDate(2003, 5, 1));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(dialogs.lastMessage(), "「起」的日期不得晚於「迄」的日期!");
    const size_t shown = dialogs.messages().size();
    list(QDate(2003, 1, 1), QDate(2003, 12, 31));
    EXPECT_EQ(listed(), (QStringList{"20030430=0", "20030512=0", "20030513=0", "20030601=0"}));
    EXPECT_EQ(dialogs.messages().size(), shown);
}

TEST_F(ManualConversion, ConvertsTheShippedSampleDays) {
    const QDir samples(QStringLiteral(KESTROVA_SOURCE_DIR "/data/Doc3"));
    const QStringList names = samples.entryList(QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 15);
    int txoLines = 0, lastFileLines = 0;
    for (const QString& name : names) {
        QFile::copy(samples.filePath(name), QStringLiteral("Doc3/") + name);
        QFile f(samples.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        lastFileLines = 0;
        for (const QByteArray& line : lines) {
            txoLines += line.startsWith("Opt%TXO%");
            lastFileLines += !line.isEmpty();
        }
    }
    list(QDate(2002, 12, 1), QDate(2003, 12, 31));
    ASSERT_EQ(window->vaSpread1->MaxRows(), names.size());
    QTest::mouseClick(window->Button4, Qt::LeftButton);
    // The window keeps processing its events while it converts, but will not close half way.
    QString statusWhileConverting;
    QTimer::singleShot(0, window, [&] {
        statusWhileConverting = window->StatusBar1->currentMessage();
        window->close();
    });
    convert();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(statusWhileConverting, kWorking);

    EXPECT_EQ(dialogs.lastMessage(), kDone);
    EXPECT_EQ(window->StatusBar1->currentMessage(), kDone);
    EXPECT_EQ(window->Memo4->toPlainText(), ""); // not one record failed
    EXPECT_EQ(window->PBar1->maximum(), lastFileLines);
    EXPECT_EQ(window->PBar1->value(), lastFileLines);
    EXPECT_EQ(window->Memo2->blockCount(), lastFileLines);
    EXPECT_EQ(one("SELECT count(*) FROM TXO"), QString::number(txoLines));
    EXPECT_EQ(one("SELECT StkId FROM OpId WHERE OpId = 'TXO'"), "1000");
    EXPECT_EQ(one("SELECT StkId FROM OpId WHERE OpId = 'CAO'"), "2330");
    EXPECT_EQ(one("SELECT count(*) FROM \"1000\""), QString::number(names.size()));
    EXPECT_EQ(one("SELECT min(\"日期\") FROM \"1000\""), "2002-12-02");
}

TEST_F(ManualConversion, ConvertsTickedDaysInOrderAndLogsOnlyTheLastFile) {
    const std::string day1 = "Opt%TXO%臺指選擇權%2002/12/02%C%200212%4400%1%1%1%1%1%1%1%▲1%1\r\n";
    const std::string day2 = "Opt%TXO%臺指選擇權%2002/12/03%C%200212%4400%2%2%2%2%2%2%2%▲2%2\r\n";
    const std::string day3 = "Opt%TXO%臺指選擇權%2002/12/04%C%200212%4400%3%3%3%3%3%3%3%▲3%3\r\n";
    const std::string day5 = "Opt%TXO%臺指選擇權%2002/12/05%C%200212%4400%5%5%5%5%5%5%5%▲5%5\r\n";
    writeBig5File("Doc3/20021202.txt", day1);
    writeBig5File("Doc3/20021203.txt", day2);
    writeBig5File("Doc3/20021204.txt", day3);
    writeBig5File("Doc3/20021205.dat", "not a closing-data file");
    writeBig5File("Doc3/20021205.txt", day5); // what ticking the .dat row converts
    list(QDate(2002, 12, 2), QDate(2002, 12, 5));
    ASSERT_EQ(listed(), (QStringList{"20021202=0", "20021203=0", "20021204=0", "20021205=0", "20021205=0"}));
    tick(1);
    tick(2);
    tick(4);
    convert();
    EXPECT_EQ(
        one("SELECT group_concat(Dates || ':' || CAST(CP AS INTEGER), ' ') FROM (SELECT * FROM TXO ORDER BY Dates)"),
        "2002-12-02:1 2002-12-03:2 2002-12-05:5");
    EXPECT_EQ(window->Memo4->toPlainText(), "正在轉換 2002/12/05 收盤資料 ...");
    EXPECT_EQ(window->Memo2->toPlainText(), QString::fromStdString(day5).trimmed());
    EXPECT_EQ(dialogs.lastMessage(), kDone);
}

// A damaged day stops the run: a later day stored behind it would move the automatic update past it for good.
TEST_F(ManualConversion, ALongLineIsEchoedCutAndItsDayStopsTheRun) {
    // A damaged day: a Stk line whose id is 4 MB long between good records, then a good day.
    const std::string longLine = "Stk%" + std::string(4 << 20, 'x') + "%台積電%2002/12/02%1%2%3%4%5%6%7";
    writeBig5File("Doc3/20021202.txt",
                  "Stk%1000%加權指數%2002/12/02%1%2%3%4%5%6%7\r\n" + longLine + "\r\nSKD%TXO%2002%1%2%3%\r\n");
    writeBig5File("Doc3/20021203.txt", "Stk%1000%加權指數%2002/12/03%1%2%3%4%5%6%7\r\n");
    list(QDate(2002, 12, 2), QDate(2002, 12, 3));
    tick(1);
    tick(2);
    convert();
    const QStringList echo = window->Memo2->toPlainText().split('\n');
    ASSERT_EQ(echo.size(), 3);
    EXPECT_EQ(echo[1].size(), closingdata::kShownLength + 1);
    EXPECT_TRUE(echo[1].startsWith("Stk%xxx") && echo[1].endsWith("…"));
    EXPECT_TRUE(window->Memo1->toPlainText().size() < 1000);
    // The long record failed: its log line, which names the id, is cut too; the day is not stored, nor the next.
    const QStringList log = window->Memo4->toPlainText().split('\n');
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0].size(), closingdata::kShownLength + 1);
    EXPECT_TRUE(log[0].startsWith(" - xxx"));
    EXPECT_EQ(log[1], "20021202.txt 轉檔失敗:有 1 筆資料轉檔錯誤,在第 2 行,整個檔案都沒有存入資料庫!");
    EXPECT_EQ(one("SELECT count(*) FROM StkD"), "0");
    EXPECT_EQ(one("SELECT count(*) FROM sqlite_master WHERE name = '1000'"), "0");
    EXPECT_EQ(dialogs.lastMessage(), "轉檔失敗!20021202.txt 有 1 筆資料轉檔錯誤,在第 2 行,沒有存入資料庫,之後勾選的 1 "
                                     "個檔案沒有轉檔。" +
                                         kWayOn);
    EXPECT_EQ(window->StatusBar1->currentMessage(), "轉檔失敗!20021202.txt 有 1 筆資料轉檔錯誤,在第 2 行,沒有存入資料"
                                                    "庫,之後勾選的 1 個檔案沒有轉檔,請看轉檔記錄。");
    // The user leaves the damaged day out: the next one converts.
    untick(1);
    convert();
    EXPECT_EQ(one("SELECT group_concat(\"日期\") FROM \"1000\""), "2002-12-03");
    EXPECT_EQ(dialogs.lastMessage(), kDone);
}

// A file that gives the database nothing is a day that is not stored: the run names it, says why and is not
// done.
TEST_F(ManualConversion, AFileThatStoresNothingIsAFailedFile) {
    const std::string day = "Stk%1000%加權指數%2002/12/0X%1%2%3%4%5%6%7";
    std::string utf16;
    for (char c : "Opt%TXO%TXO%2002/12/02%C%200212%4400%1%1%1%1%1%1%1%+1%1\r\n")
        if (c) {
            utf16 += c;
            utf16 += '\0';
        }
    QFile unicode("Doc3/20021202.txt");
    ASSERT_TRUE(unicode.open(QIODevice::WriteOnly));
    unicode.write("\xFF\xFE" + QByteArray::fromStdString(utf16));
    unicode.close();
    std::string day3 = day, day4 = day;
    day3[day.find('X')] = '3';
    day4[day.find('X')] = '4';
    writeBig5File("Doc3/20021203.txt", day3 + "\r\n");
    // Line ends of a carriage return alone: the file reads as one line, a record that fails.
    writeBig5File("Doc3/20021204.txt", day4 + "\r" + day4 + "\r");
    writeBig5File("Doc3/20021205.txt", "<html><body>Service Unavailable</body></html>\r\n");
    list(QDate(2002, 12, 2), QDate(2002, 12, 5));
    const struct Case {
        int row;
        const char* said; // empty: the day is stored
    } cases[] = {
        {1, "20021202.txt 有 2 筆資料轉檔錯誤,在第 1、2 行"}, // its bytes are no Big5, its second line a NUL
        {2, ""},
        {3, "20021204.txt 有 1 筆資料轉檔錯誤,在第 1 行"},
        {4, "20021205.txt 沒有任何一筆收盤資料"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const size_t shown = dialogs.messages().size();
        for (int row = 1; row <= 4; ++row)
            untick(row);
        tick(c.row);
        convert();
        ASSERT_EQ(dialogs.messages().size(), shown + 1);
        const QString said = QString::fromUtf8(c.said);
        if (said.isEmpty()) {
            EXPECT_EQ(dialogs.lastMessage(), kDone);
            continue;
        }
        EXPECT_EQ(dialogs.lastMessage(), "轉檔失敗!" + said + ",沒有存入資料庫。" + kWayOn);
        EXPECT_EQ(window->StatusBar1->currentMessage(), "轉檔失敗!" + said + ",沒有存入資料庫,請看轉檔記錄。");
        // The log holds the file's own lines, then the file again with why.
        const QStringList log = window->Memo4->toPlainText().split('\n');
        EXPECT_EQ(log.mid(log.size() - 2), (QStringList{said.section(' ', 0, 0) + " 轉檔失敗:" + said.section(' ', 1) +
                                                            ",整個檔案都沒有存入資料庫!",
                                                        "沒有存入資料庫: " + said}));
    }
    EXPECT_EQ(one("SELECT group_concat(\"日期\", ' ') FROM \"1000\""), "2002-12-03");
}

// A name listed in the range that says no day: its records cannot be told to be of the day it stands for.
TEST_F(ManualConversion, AFileWhoseNameIsNoDayIsAFailedFile) {
    writeBig5File("Doc3/20021202a.txt", "Stk%1000%加權指數%2002/12/02%1%2%3%4%5%6%7\r\n");
    list(QDate(2002, 12, 2), QDate(2002, 12, 3));
    ASSERT_EQ(listed(), QStringList{"20021202a=0"});
    QTest::mouseClick(window->Button4, Qt::LeftButton);
    convert();
    EXPECT_EQ(dialogs.lastMessage(), "轉檔失敗!20021202a.txt 檔名不是日期(YYYYMMDD),沒有存入資料庫。" + kWayOn);
    EXPECT_EQ(one("SELECT count(*) FROM sqlite_master WHERE name = '1000'"), "0");
}

// The log of a file is kept whole, however long: its first lines say which day it was.
TEST_F(ManualConversion, TheLogKeepsEveryLine) {
    std::string text = "Opt%TXO%臺指選擇權%2002/12/02%C%200212%4400%1%1%1%1%1%1%1%▲1%1\r\n";
    for (int i = 0; i < 6000; ++i)
        text += "Opt%TXO%臺指選擇權%2002/12/02%C%200212%x%1%1%1%1%1%1%1%▲1%1\r\n";
    writeBig5File("Doc3/20021202.txt", text);
    list(QDate(2002, 12, 2), QDate(2002, 12, 2));
    QTest::mouseClick(window->Button4, Qt::LeftButton);
    convert();
    // The opening line, a failure line for each bad record, the file's failure and the run's.
    EXPECT_EQ(window->Memo4->blockCount(), 6003);
    EXPECT_EQ(window->Memo4->toPlainText().section(QLatin1Char('\n'), 0, 0), "正在轉換 2002/12/02 收盤資料 ...");
    EXPECT_EQ(window->Memo4->toPlainText().section(QLatin1Char('\n'), -1),
              "沒有存入資料庫: 20021202.txt 有 6000 筆資料轉檔錯誤,在第 2、3、4 行等");
}

// A run that stops says which files were stored: every name while they fit a line, else the first and the last
// with their count.
TEST_F(ManualConversion, TheStopLogNamesTheFirstAndLastStoredFileAndTheirCount) {
    QDate day(2002, 11, 1);
    for (int i = 0; i < 30; ++i, day = day.addDays(1))
        writeBig5File(day.toString("'Doc3/'yyyyMMdd'.txt'"),
                      "Stk%1000%加權指數%" + day.toString("yyyy/MM/dd").toStdString() + "%1%2%3%4%5%6%7\r\n");
    writeBig5File("Doc3/20021201.dat", ""); // ticked, its .txt is not there
    list(QDate(2002, 11, 1), QDate(2002, 12, 1));
    QTest::mouseClick(window->Button4, Qt::LeftButton);
    convert();
    EXPECT_EQ(window->StatusBar1->currentMessage(), kStopped);
    EXPECT_EQ(window->Memo4->toPlainText().split('\n').last(),
              "已存入資料庫: 20021101.txt 至 20021130.txt,共 30 個檔案");
    EXPECT_EQ(one("SELECT count(*) FROM \"1000\""), "30");
}

TEST_F(ManualConversion, NothingTickedConvertsNothingAndSaysSo) {
    writeBig5File("Doc3/20021202.txt", "Stk%2330%台積電%2002/12/02%1%2%3%4%5%6%7\r\n");
    const QString nothing = QStringLiteral("沒有勾選任何要轉檔的檔案!");
    // Nothing listed, then a listed day left unticked.
    convert();
    EXPECT_EQ(dialogs.lastMessage(), nothing);
    list(QDate(2002, 12, 2), QDate(2002, 12, 2));
    ASSERT_EQ(listed(), QStringList{"20021202=0"});
    convert();
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.lastMessage(), nothing);
    EXPECT_EQ(window->StatusBar1->currentMessage(), nothing);
    EXPECT_EQ(one("SELECT count(*) FROM sqlite_master WHERE name = '2330'"), "0");
}

TEST_F(ManualConversion, AnUnreadableFileStopsTheRun) {
    writeBig5File("Doc3/20021202.dat", "");
    writeBig5File("Doc3/20021203.txt", "Stk%2330%台積電%2002/12/03%1%2%3%4%5%6%7\r\n");
    list(QDate(2002, 12, 2), QDate(2002, 12, 3));
    QTest::mouseClick(window->Button4, Qt::LeftButton);
    convert();
    // The error reached the application's exception display; the later day was not converted.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.lastMessage(), kDone);
    EXPECT_TRUE(dialogs.lastMessage().contains("20021202.txt")) << dialogs.lastMessage().toStdString();
    // The run says that it ended, where and why.
    EXPECT_EQ(window->StatusBar1->currentMessage(), kStopped);
    const QStringList log = window->Memo4->toPlainText().split('\n');
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].startsWith("20021202.txt 轉檔中斷: ") && log[0].contains("20021202.txt\""))
        << log[0].toStdString();
    EXPECT_EQ(log[1], "已存入資料庫: 無");
    EXPECT_EQ(one("SELECT count(*) FROM sqlite_master WHERE name = '2330'"), "0");
    // The window still works afterwards.
    list(QDate(2002, 12, 3), QDate(2002, 12, 3));
    QTest::mouseClick(window->Button4, Qt::LeftButton);
    convert();
    EXPECT_EQ(dialogs.lastMessage(), kDone);
    EXPECT_EQ(one("SELECT count(*) FROM \"2330\""), "1");
}

// A full disk or a lock held by another program stops the run at the file it meets; the days before it stay
// stored, and the log says so.
TEST_F(ManualConversion, ADatabaseThatFailsStopsTheRunAndTheLogSaysWhatWasStored) {
    for (int d : {2, 3, 5})
        writeBig5File(QStringLiteral("Doc3/2002120%1.txt").arg(d),
                      "Stk%1000%加權指數%2002/12/0" + std::to_string(d) + "%1%2%3%4%5%6%7\r\n");
    // A new option needs a table of its own: room the full disk does not have.
    writeBig5File("Doc3/20021204.txt", "Opt%NEW%新選擇權%2002/12/04%C%200212%4400%1%1%1%1%1%1%1%▲1%1\r\n");
    list(QDate(2002, 12, 2), QDate(2002, 12, 5));
    QTest::mouseClick(window->Button4, Qt::LeftButton);

    // The first day makes the underlying's table and its index; nothing more fits.
    LeaveRoomFor(fmDb->ADOConnection3, 2);
    WaitForLocks(fmDb->ADOConnection3);
    convert();
    // What happened comes first in the user's words, SQLite's own text after it.
    EXPECT_EQ(dialogs.lastMessage(), "磁碟空間不足,無法存入:database or disk is full");
    EXPECT_EQ(window->StatusBar1->currentMessage(), kStopped);
    EXPECT_EQ(window->Memo4->toPlainText().split('\n'),
              (QStringList{"正在轉換 2002/12/04 收盤資料 ...",
                           "20021204.txt 轉檔中斷: 磁碟空間不足,無法存入:database or disk is full",
                           "已存入資料庫: 20021202.txt 20021203.txt"}));
    EXPECT_EQ(one("SELECT group_concat(\"日期\", ' ') FROM \"1000\""), "2002-12-02 2002-12-03");
    EXPECT_EQ(one("SELECT count(*) FROM OpId"), "0");

    // Another program holds the database: the first file stops the run before any record.
    {
        ForeignLock lock;
        convert();
        EXPECT_EQ(dialogs.lastMessage(), "資料庫正被其他程式使用,無法存入:database is locked");
        EXPECT_EQ(window->StatusBar1->currentMessage(), kStopped);
        EXPECT_EQ(window->Memo4->toPlainText().split('\n'),
                  (QStringList{"20021202.txt 轉檔中斷: 資料庫正被其他程式使用,無法存入:database is locked",
                               "已存入資料庫: 無"}));
    }

    // The file may be read but not written.
    Query readOnly(fmDb->ADOConnection3);
    readOnly.SetSql("PRAGMA query_only = 1");
    readOnly.ExecSQL();
    convert();
    EXPECT_EQ(dialogs.lastMessage(), "資料庫檔案無法寫入:attempt to write a readonly database");
    EXPECT_EQ(window->StatusBar1->currentMessage(), kStopped);
}

// ---- The database file moved or deleted while a file converts -------------------------------------------------

// The days of the reference underlying in a database file read on its own, with the file's integrity check.
QStringList daysInFile(const QString& path, QString* integrity = nullptr) {
    if (integrity)
        *integrity = ReadAsAnotherProgram("PRAGMA integrity_check", path).value(0);
    return ReadAsAnotherProgram("SELECT \"日期\" FROM \"1000\" ORDER BY 1", path);
}

void writeDay(const QDate& day, int series) {
    const std::string date = day.toString("yyyy/MM/dd").toStdString();
    std::string text = "Opt%TXO%臺指選擇權%" + date + "%C%200212%1000%1%1%1%1%1%1%1%▲1%1\r\nStk%1000%加權指數%" + date +
                       "%1%2%3%4%5%6%7\r\n";
    for (int strike = 1; strike < series; ++strike)
        text += "Opt%TXO%臺指選擇權%" + date + "%C%200212%" + std::to_string(1000 + strike) + "%1%1%1%1%1%1%1%▲1%1\r\n";
    writeBig5File(day.toString("'Doc3/'yyyyMMdd'.txt'"), text);
}

// option.mdb renamed or deleted by another program while the last file of a run converts (the window keeps
// processing its events): that day is not stored anywhere, the window does not say the run is done, the file as
// moved (or as it was when deleted) holds exactly the days the log reports stored, no side file is left once the
// program ends, and an older copy put back opens clean.
TEST(ManualConversionFile, AFileMovedOrDeletedMidConversionKeepsWhatTheLogReports) {
    enum class Fault { Rename, Unlink };
    for (Fault fault : {Fault::Rename, Fault::Unlink}) {
        SCOPED_TRACE(fault == Fault::Rename ? "renamed" : "deleted");
        WorkFolder folder;
        ScriptedDialogs dialogs;
        ASSERT_TRUE(CreatePermanentForms());
        QDir().mkdir("Doc3");
        QPointer<Tfmstk308> window = new Tfmstk308(frm01);
        window->show();
        auto convertRange = [&](QDate from, QDate to) {
            window->dtDate1->setDate(from);
            window->dtDate2->setDate(to);
            QTest::mouseClick(window->Button1, Qt::LeftButton);
            QTest::mouseClick(window->Button4, Qt::LeftButton);
            QTest::mouseClick(window->Button2, Qt::LeftButton);
        };
        writeDay(QDate(2002, 11, 29), 2);
        convertRange(QDate(2002, 11, 29), QDate(2002, 11, 29));
        ASSERT_EQ(dialogs.lastMessage(), kDone);
        // An older copy, taken while nothing is being written.
        ASSERT_TRUE(QFile::copy("option.mdb", "option.older"));

        writeDay(QDate(2002, 12, 2), 2);
        writeDay(QDate(2002, 12, 3), 2);
        // The last day is long enough for the window to process events while it converts.
        writeDay(QDate(2002, 12, 4), 20000);
        QFile held("option.mdb");
        ASSERT_TRUE(held.open(QIODevice::ReadOnly));
        bool struck = false;
        QTimer meddler;
        QObject::connect(&meddler, &QTimer::timeout, [&] {
            if (struck || !window->Memo4->toPlainText().contains("正在轉換 2002/12/04"))
                return;
            struck = true;
            if (fault == Fault::Rename)
                QFile::rename("option.mdb", "option.moved");
            else
                QFile::remove("option.mdb");
        });
        meddler.start(0);
        const size_t shownBefore = dialogs.messages().size();
        convertRange(QDate(2002, 12, 2), QDate(2002, 12, 4));
        meddler.stop();
        ASSERT_TRUE(struck) << "the window processed no event while the last day converted";

        ASSERT_EQ(dialogs.messages().size(), shownBefore + 1);
        EXPECT_TRUE(dialogs.lastMessage().contains("在程式執行時被刪除或取代")) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(window->StatusBar1->currentMessage(), kStopped);
        EXPECT_EQ(window->Memo4->toPlainText().split('\n').last(), "已存入資料庫: 20021202.txt 20021203.txt");

        // The database file alone, as moved or as it was when deleted, byte for byte.
        QByteArray bytes;
        if (fault == Fault::Rename) {
            QFile moved("option.moved");
            ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
            bytes = moved.readAll();
        } else {
            held.seek(0);
            bytes = held.readAll();
        }
        held.close();
        QFile copy(QDir::temp().filePath("kestrova-copy-%1.mdb").arg(QCoreApplication::applicationPid()));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(bytes);
        copy.close();
        QString integrity;
        EXPECT_EQ(daysInFile(copy.fileName(), &integrity), (QStringList{"2002-11-29", "2002-12-02", "2002-12-03"}));
        EXPECT_EQ(integrity, "ok");
        copy.remove();

        // The program ends: no side file of the database is left.
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DestroyPermanentForms();
        const QStringList sideFiles = QDir().entryList({"option.*-*"}, QDir::Files | QDir::Hidden);
        EXPECT_TRUE(sideFiles.isEmpty()) << sideFiles.join(' ').toStdString();

        // The older copy put back opens clean and holds its own days.
        QFile::remove("option.mdb");
        ASSERT_TRUE(QFile::copy("option.older", "option.mdb"));
        QFile::setPermissions("option.mdb", QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(CreatePermanentForms()) << dialogs.lastMessage().toStdString();
        DestroyPermanentForms();
        EXPECT_EQ(daysInFile("option.mdb", &integrity), QStringList{"2002-11-29"});
        EXPECT_EQ(integrity, "ok");
    }
}

} // namespace
