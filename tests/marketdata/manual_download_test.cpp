/*
 * Drives the manual download window through its own widgets against scripted HTTP and FTP servers,
 * then reads the outcome from the status bar, the log memo, the dialogs and the Doc3 folder. The
 * fixture fills the HTTP stations and opens the window on a fixed day. A test then adds its own
 * files or faults, clicks a station button to fill the list, ticks rows and clicks btnHttp. Status
 * texts pile up in one list from the moment the window opens, so tests that check them by position
 * depend on the order of the clicks. Faults must be scripted before the click that meets them, or
 * from a timer or signal while that click is still running.
 */
#include "app/fm01.h"
#include "download_fixture.h"
#include "marketdata/fnstk305.h"
#include "platform/grid/spread.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kListed = QStringLiteral("站台連接完成,請選擇欲下載檔案,再按下載...");
// %1 takes the number of names left out. Station one offers five names, two of them with a folder
// or drive, so its text carries 2.
const QString kSomeNotListed =
    QStringLiteral("站台連接完成,有 %1 個檔名無法使用,沒有列出;請選擇欲下載檔案,再按下載...");

class ManualDownload : public ::testing::Test, protected DownloadWorld {
protected:
    // Station one lists five names and station two a single one, so a test can tell from the list
    // alone which station filled it. Tests that need other answers put them over these before
    // clicking.
    ManualDownload() {
        // The @ in the key stands where the request has a question mark: this entry answers
        // /Opt/stkyymmdd.asp?gyymm=200305. Each name in the body ends with #.
        http1.put("Opt/stkyymmdd.asp@gyymm=200305",
                  "20030509.txt#20030512.txt#20030513.txt#../20030514.txt#C:20030515.txt#");
        http2.put("Opt/stkyymmdd.asp@gyymm=200305", "20030512.txt#");
        // Text inside the single quotes is literal to the date format, so 9 May 2003 becomes
        // Optdata1/200305/20030509.txt.
        for (const QDate& day : {QDate(2003, 5, 9), QDate(2003, 5, 12), QDate(2003, 5, 13)})
            http1.put(day.toString("'Optdata1/'yyyyMM'/'yyyyMMdd'.txt'"), dayFile(day));
        // Where the names with a folder or a drive in them lead, bodies wait.
        http1.put("Optdata1/20030514.txt", dayFile(QDate(2003, 5, 14)));
        // C:2003 is the first six characters of C:20030515.txt, standing where a plain name such
        // as 20030509.txt has its month folder 200305. With a body here, a wrongly accepted name
        // would arrive as a file and not just fail as missing.
        http1.put("Optdata1/C:2003/C:20030515.txt", dayFile(QDate(2003, 5, 15)));
        open(QDate(2003, 5, 20));
    }
    // Closes the window while the DownloadWorld base and the statuses list, which the status bar's
    // handler writes to, still exist.
    ~ManualDownload() override { closeWindow(); }

    // The day is passed in, so the year and month choices do not depend on the clock of the
    // machine running the tests. A window already open is closed first, which lets a test reopen
    // on another day. Statuses from the earlier window stay in the list.
    void open(const QDate& today) {
        closeWindow();
        window = new Tfmstk305(frm01, today);
        window->show();
        // Connected after the window is built and shown, so texts set during construction are not
        // recorded.
        QObject::connect(window->StatusBar1, &QStatusBar::messageChanged,
                         [this](const QString& text) { statuses << text; });
    }
    // Can be called with no window open: the QPointer is null before the first open and again once
    // the window has been deleted.
    void closeWindow() {
        if (window)
            window->close();
        // Deferred deletes normally wait for control to return to the event loop, which does not
        // happen inside a test body. This delivers the pending ones at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Rows count from 1 and column 2 holds the file name. With no rows the loop does not run and
    // the result is empty.
    QStringList listed() const {
        QStringList names;
        for (int row = 1; row <= window->vaSpread2->MaxRows(); ++row)
            names << window->vaSpread2->Text(2, row);
        return names;
    }
    // Column 1 holds the tick, "1" for ticked and "0" for not. The cell is set directly, without a
    // mouse click.
    void tick(int row) { window->vaSpread2->SetValue(1, row, QStringLiteral("1")); }
    // Station three lists two days of May from /stkdata; both are ticked and downloaded.
    void downloadTwoListedByFtp() {
        // The bodies under stkdata differ from a real day file. What the caller put under optdata
        // beforehand decides how each download ends.
        ftp.put("stkdata/200305/20030512.txt", "listed only");
        ftp.put("stkdata/200305/20030513.txt", "listed only");
        click(window->btnConnect);
        // A fatal assertion leaves only this helper; the calling test goes on with its own checks.
        ASSERT_EQ(listed().size(), 2);
        click(window->Button4);
        click(window->btnHttp);
    }

    QPointer<Tfmstk305> window;
    QStringList statuses;
};

TEST_F(ManualDownload, OpensOnTheComputersMonth) {
    EXPECT_EQ(window->windowTitle(), "收盤價下載");
    EXPECT_EQ(window->txtTitle->text(), "收盤價下載");
    EXPECT_EQ(window->Label1->text(), "您的電腦系統日期:");
    EXPECT_EQ(window->lbTime->text(), "2003/05/20");
    EXPECT_EQ(window->cmbYY->currentText(), "2003");
    EXPECT_EQ(window->cmbMM->currentText(), "05");
    // Years from 2002 to next year.
    EXPECT_EQ(window->cmbYY->count(), 3);
    // For 2003 the list is 2002, 2003, 2004, so index 2 is next year.
    EXPECT_EQ(window->cmbYY->itemText(2), "2004");
    EXPECT_EQ(window->cmbMM->count(), 12);
    EXPECT_FALSE(window->btnCancel->isEnabled());
    // A computer year outside the list leaves the year empty.
    open(QDate(2001, 7, 4));
    EXPECT_EQ(window->cmbYY->currentIndex(), -1);
    EXPECT_EQ(window->cmbYY->currentText(), "");
    EXPECT_EQ(window->cmbMM->currentText(), "07");
}

TEST_F(ManualDownload, TheMenuCommandOpensTheWindow) {
    closeWindow();
    frm01->findChild<QAction*>(QStringLiteral("N31"))->trigger();
    ASSERT_TRUE(fmstk305);
    // Hands the window to the fixture, whose destructor then closes it. It did not go through
    // open(), so its statuses are not recorded.
    window = fmstk305;
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->size(), QSize(450, 400));
    // The menu command passes no test date, so the window follows the real clock.
    EXPECT_EQ(window->cmbYY->currentText(), QDate::currentDate().toString("yyyy"));
}

// Nothing chosen is nothing downloaded: the window says so, not that it is done.
TEST_F(ManualDownload, DownloadWithNothingTickedSaysNothingWasChosen) {
    const QString nothing = QStringLiteral("沒有勾選任何要下載的檔案!");
    // Before any station, with a list and no tick, and after station three could not connect.
    click(window->btnHttp);
    EXPECT_EQ(statuses, (QStringList{"檔案下載中...", nothing}));
    EXPECT_EQ(dialogs.lastMessage(), nothing);
    click(window->Button2);
    ASSERT_EQ(listed().size(), 1);
    click(window->btnHttp);
    EXPECT_EQ(dialogs.lastMessage(), nothing);
    EXPECT_EQ(window->StatusBar1->currentMessage(), nothing);
    QFile netrc(QDir::homePath() + "/.netrc");
    // The login is read when connecting, not when the window opens: this file is written with the
    // window already up and still decides the answer.
    netrc.open(QIODevice::WriteOnly);
    netrc.write("machine 127.0.0.1 login kestrova password wrong\n");
    // Closing flushes the text to disk before the connect below reads it.
    netrc.close();
    click(window->btnConnect);
    EXPECT_EQ(window->StatusBar1->currentMessage(), "Authentication Failed!");
    click(window->btnHttp);
    EXPECT_EQ(dialogs.lastMessage(), nothing);
    EXPECT_EQ(window->StatusBar1->currentMessage(), nothing);
    // One dialog for each of the three download clicks; the refused login shows in the status bar
    // only.
    EXPECT_EQ(dialogs.messages().size(), 3u);
    EXPECT_TRUE(doc3().isEmpty());
    EXPECT_TRUE(http1.requests().isEmpty());
    // Station two did receive its list request, so only requests for day files are filtered out
    // and expected to be absent.
    EXPECT_EQ(http2.requests().filter("/Optdata1/"), QStringList());
    EXPECT_TRUE(window->btnHttp->isEnabled());
}

TEST_F(ManualDownload, TheHttpListShowsEveryDayAndDownloadsTheTickedOnes) {
    // 12 May is already stored, yet it must still appear as row 2 below.
    storeDays({QDate(2003, 5, 12)});
    click(window->Button1);
    // Days stored already are listed too; names with a folder or drive are not, and the status counts them.
    EXPECT_EQ(listed(), (QStringList{"20030509.txt", "20030512.txt", "20030513.txt"}));
    EXPECT_EQ(window->ListedCount, 3);
    EXPECT_EQ(window->TickValue(1), "0");
    EXPECT_EQ(statuses, (QStringList{"站台連接中...", kSomeNotListed.arg(2)}));
    EXPECT_EQ(http1.requests(), QStringList{"/Opt/stkyymmdd.asp?gyymm=200305"});
    EXPECT_TRUE(doc3().isEmpty()); // a list never becomes a file

    tick(1);
    tick(3);
    click(window->btnHttp);
    // mid(1) skips the list request. Row 2 was not ticked, so 20030512.txt is not asked for.
    EXPECT_EQ(http1.requests().mid(1), (QStringList{"/Optdata1/200305/20030509.txt", "/Optdata1/200305/20030513.txt"}));
    EXPECT_EQ(doc3(), (QStringList{"20030509.txt", "20030513.txt"}));
    QFile file("Doc3/20030513.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), dayFile(QDate(2003, 5, 13)));
    EXPECT_EQ(lines(window->Memo1), (QStringList{"20030509.txt 已下載...", "20030513.txt 已下載..."}));
    EXPECT_EQ(dialogs.lastMessage(), "下載完成!");
    EXPECT_EQ(statuses.mid(statuses.size() - 2), (QStringList{"Status: File Download Complete.", "檔案下載完成..."}));
    EXPECT_TRUE(window->btnHttp->isEnabled());
    EXPECT_FALSE(window->btnCancel->isEnabled());

    // "全選" and "取消" tick and untick every row.
    click(window->Button4);
    EXPECT_EQ(window->TickValue(2), "1");
    click(window->Button6);
    EXPECT_EQ(window->TickValue(3), "0");
}

TEST_F(ManualDownload, AFailedFileIsLoggedAndTheOthersArrive) {
    // A key ending in .status makes the server answer that path with the given code, here for the
    // first of three files, so the later two show that the loop carries on.
    http1.put("Optdata1/200305/20030509.txt.status", "500");
    click(window->Button1);
    click(window->Button4);
    click(window->btnHttp);
    EXPECT_EQ(lines(window->Memo1),
              (QStringList{"20030509.txt 下載失敗...", "20030512.txt 已下載...", "20030513.txt 已下載..."}));
    EXPECT_EQ(doc3(), (QStringList{"20030512.txt", "20030513.txt"}));
    EXPECT_EQ(dialogs.lastMessage(), "下載失敗!3 個檔案中有 1 個下載失敗,請看下載記錄。");
}

TEST_F(ManualDownload, FailedFilesAreCountedAndNoCompletionIsShown) {
    // Station two lists three days; two of them are not on the server.
    http2.put("Opt/stkyymmdd.asp@gyymm=200305", "20030509.txt#20030512.txt#20030513.txt#");
    // Only the middle day has a body. The 9th and the 13th fail, which gives 2 of 3 in the
    // message.
    http2.put("Optdata1/200305/20030512.txt", dayFile(QDate(2003, 5, 12)));
    click(window->Button2);
    click(window->Button4);
    click(window->btnHttp);
    EXPECT_EQ(lines(window->Memo1),
              (QStringList{"20030509.txt 下載失敗...", "20030512.txt 已下載...", "20030513.txt 下載失敗..."}));
    EXPECT_EQ(doc3(), QStringList{"20030512.txt"});
    const QString failed = QStringLiteral("下載失敗!3 個檔案中有 2 個下載失敗,請看下載記錄。");
    EXPECT_EQ(dialogs.lastMessage(), failed);
    // Two failures still give a single dialog; the separate files are told apart in the log.
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(window->StatusBar1->currentMessage(), failed);
    for (const char* done : {"檔案下載完成...", "Status: File Download Complete."})
        EXPECT_FALSE(statuses.contains(done)) << done;
}

TEST_F(ManualDownload, ASecondStationEmptiesTheList) {
    click(window->Button1);
    click(window->Button2);
    EXPECT_EQ(listed(), QStringList{"20030512.txt"});
    EXPECT_EQ(window->StationNo, "2");
    // A list page that fails lists nothing.
    http1.put("Opt/stkyymmdd.asp@gyymm=200305.status", "500");
    click(window->Button1);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(window->StatusBar1->currentMessage(), "主機忙線中!");
    // Nor does one cut inside a name without a length: the month would show without its later days.
    http1.remove("Opt/stkyymmdd.asp@gyymm=200305.status");
    // Each name with its # takes 13 characters, so 30 is two whole entries (26) plus the first 4
    // characters of the third.
    http1.put("Opt/stkyymmdd.asp@gyymm=200305.cut", "30"); // "20030509.txt#20030512.txt#2003"
    click(window->Button1);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(window->StatusBar1->currentMessage(), "日期清單沒有收完整,請再連接一次!");
}

TEST_F(ManualDownload, AYearAndMonthMustBeWholeBeforeAnyRequest) {
    struct Case {
        const char* year;
        const char* month;
        const char* message;
    };
    // A month needs both digits, so "5" is refused although it is a valid number: the month folder
    // is built as 200305. "13" and "00" have two digits but fall outside the range, and "0x" is
    // not a number.
    const Case cases[] = {
        {"03", "05", "年份必須是四位數字!"}, {"2003a", "05", "年份必須是四位數字!"},
        {"", "05", "年份必須是四位數字!"},   {"2003", "5", "月份必須是01到12!"},
        {"2003", "13", "月份必須是01到12!"}, {"2003", "00", "月份必須是01到12!"},
        {"2003", "0x", "月份必須是01到12!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.year) + "/" + c.month);
        window->cmbYY->setEditText(QString::fromLatin1(c.year));
        window->cmbMM->setEditText(QString::fromLatin1(c.month));
        // One HTTP station and the FTP station, so both kinds of connection are held to the same
        // check.
        for (QPushButton* station : {window->Button1, window->btnConnect}) {
            click(station);
            EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(c.message));
        }
    }
    EXPECT_TRUE(http1.requests().isEmpty());
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(ManualDownload, TheFtpListComesFromStkdataAndTheFilesFromOptdata) {
    ftp.put("stkdata/200305/20030512.txt", "listed only");
    ftp.put("stkdata/200305/20030513.txt", "listed only");
    // An extra raw line for the server's directory listing, giving a name that leads out of the
    // month folder.
    ftp.put("stkdata/200305/.listing", "05-12-03  10:00AM                 1234 ../20030514.txt\n");
    // Putting a file one level deeper makes 200306 appear as a folder in the month's listing.
    ftp.put("stkdata/200305/200306/x.txt", "a folder is not listed");
    ftp.put("optdata/200305/20030512.txt", dayFile(QDate(2003, 5, 12)));
    ftp.put("optdata/200305/20030513.txt", dayFile(QDate(2003, 5, 13)));
    click(window->btnConnect);
    EXPECT_EQ(listed(), (QStringList{"20030512.txt", "20030513.txt"}));
    // Only the ../ name counts as left out. The folder 200306 is dropped without being counted,
    // otherwise this would be 2.
    EXPECT_EQ(window->StatusBar1->currentMessage(), kSomeNotListed.arg(1));
    EXPECT_TRUE(statuses.contains("FTP Site Connected."));
    EXPECT_TRUE(statuses.contains("List File/Directory Success."));
    EXPECT_TRUE(window->btnConnect->isEnabled());

    tick(2);
    click(window->btnHttp);
    EXPECT_EQ(doc3(), QStringList{"20030513.txt"});
    QFile file("Doc3/20030513.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The body is the day file from optdata and not "listed only", which shows which tree the
    // download read.
    EXPECT_EQ(file.readAll(), dayFile(QDate(2003, 5, 13)));
    EXPECT_EQ(lines(window->Memo1), QStringList{"20030513.txt 已下載..."});
    EXPECT_TRUE(statuses.contains("Download File Success."));
    EXPECT_EQ(dialogs.lastMessage(), "下載完成!");
}

// A ticked file the FTP server refuses, and one whose transfer breaks off, are failures: not "已下載", no file.
TEST_F(ManualDownload, AnFtpFileRefusedOrCutOffIsAFailure) {
    ftp.put("optdata/200305/20030512.txt", dayFile(QDate(2003, 5, 12)));
    // Names the file whose transfer breaks off. 20030513.txt is not put under optdata at all, so
    // the two files fail for different reasons.
    ftp.put("optdata/200305/.broken", "20030512.txt\n");
    downloadTwoListedByFtp();
    EXPECT_EQ(lines(window->Memo1), (QStringList{"20030512.txt 下載失敗...", "20030513.txt 下載失敗..."}));
    EXPECT_TRUE(doc3().isEmpty());
    EXPECT_EQ(dialogs.lastMessage(), "下載失敗!2 個檔案中有 2 個下載失敗,請看下載記錄。");
    EXPECT_EQ(window->StatusBar1->currentMessage(), "下載失敗!2 個檔案中有 2 個下載失敗,請看下載記錄。");
    EXPECT_FALSE(statuses.contains("Download File Success."));
    // The error texts lead with what happened, in Chinese.
    EXPECT_TRUE(statuses.contains("傳輸中斷,檔案沒有收完整:Transferred a partial file"))
        << statuses.join("|").toStdString();
    EXPECT_TRUE(statuses.contains("主機上沒有這個檔案:Remote file not found"));
}

TEST_F(ManualDownload, ARefusedFtpLoginIsShownAndListsNothing) {
    QFile netrc(QDir::homePath() + "/.netrc");
    netrc.open(QIODevice::WriteOnly);
    netrc.write("machine 127.0.0.1 login kestrova password wrong\n");
    netrc.close();
    // The month does have a file, so the empty list comes from the refused login and not from an
    // empty folder.
    ftp.put("stkdata/200305/20030512.txt", "x");
    click(window->btnConnect);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(window->StatusBar1->currentMessage(), "Authentication Failed!");
    EXPECT_TRUE(window->btnConnect->isEnabled());
}

TEST_F(ManualDownload, AMonthFolderMissingUnderOptdataFailsEveryTickedFile) {
    // The month is listed under /stkdata only.
    ftp.put("optdata/200304/20030430.txt", dayFile(QDate(2003, 4, 30)));
    downloadTwoListedByFtp();
    EXPECT_EQ(lines(window->Memo1), (QStringList{"20030512.txt 下載失敗...", "20030513.txt 下載失敗..."}));
    EXPECT_TRUE(doc3().isEmpty());
    // The error reached the exception display; the status is not that of a download that went well.
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_TRUE(dialogs.lastMessage().contains("/optdata/200305")) << dialogs.lastMessage().toStdString();
    EXPECT_FALSE(statuses.contains("檔案下載完成..."));
    EXPECT_NE(window->StatusBar1->currentMessage(), "檔案下載中...");
    EXPECT_TRUE(window->btnHttp->isEnabled());
    EXPECT_FALSE(window->btnCancel->isEnabled());
}

TEST_F(ManualDownload, ALoginWithoutAPasswordAsksForOne) {
    QFile netrc(QDir::homePath() + "/.netrc");
    netrc.open(QIODevice::WriteOnly);
    netrc.write("machine elsewhere login kestrova password s3cret\n");
    netrc.close();
    click(window->btnConnect);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(window->StatusBar1->currentMessage(), "Authentication Needed!");
}

TEST_F(ManualDownload, TheCommandsSentShowTheirBytes) {
    ftp.put("stkdata/200305/20030512.txt", "x");
    click(window->btnConnect);
    // Before the site answers "connected", the commands of the login went out: their bytes are shown.
    const qsizetype connected = statuses.indexOf("FTP Site Connected.");
    // indexOf gives -1 when the text is absent and 0 when nothing came before it; both fail here.
    ASSERT_GT(connected, 0);
    static const QRegularExpression sent(QStringLiteral("^[1-9][0-9]* of [0-9]+$"));
    EXPECT_FALSE(statuses.mid(0, connected).filter(sent).isEmpty()) << statuses.join(" | ").toStdString();

    // A file's bytes received count against the length the server announced for it from the first of them on. The
    // server sends the first quarter of the file and holds the rest until the window has shown that quarter.
    const QByteArray file(1 << 20, 'x');
    // A quarter of 1048576 bytes is 262144.
    const qint64 held = file.size() / 4;
    ftp.put("optdata/200305/20030512.txt", file);
    ftp.put("optdata/200305/.held", "20030512.txt " + QByteArray::number(held) + "\n");
    static const QRegularExpression received(QStringLiteral("^([1-9][0-9]*) of ([0-9]+)$"));
    // The download click runs until the transfer ends, so the release has to come from inside a
    // status message. If the window showed no count of at least 262144, the server would keep
    // holding the rest.
    QObject::connect(window->StatusBar1, &QStatusBar::messageChanged, [&](const QString& text) {
        const QRegularExpressionMatch match = received.match(text);
        if (match.hasMatch() && match.captured(1).toLongLong() >= held)
            ftp.put("optdata/200305/.release", "");
    });
    // Drops the counts shown while connecting and listing, so only those of the download are
    // examined.
    statuses.clear();
    click(window->Button4);
    click(window->btnHttp);
    EXPECT_EQ(dialogs.lastMessage(), "下載完成!");
    QStringList counts;
    for (const QString& status : statuses) {
        const QRegularExpressionMatch match = received.match(status);
        // Command lines are far shorter than 1000 bytes, so this limit keeps their counts apart
        // from the file's.
        if (match.hasMatch() && match.captured(1).toLongLong() >= 1000) // not the commands' bytes
            counts << status;
    }
    ASSERT_FALSE(counts.isEmpty()) << statuses.join(" | ").toStdString();
    EXPECT_TRUE(counts.contains(QStringLiteral("%1 of %2").arg(held).arg(file.size())))
        << counts.join(" | ").toStdString();
    for (const QString& count : counts)
        EXPECT_TRUE(count.endsWith(QStringLiteral(" of %1").arg(file.size()))) << count.toStdString();
}

TEST_F(ManualDownload, TheConnectionSettingsWaitUntilATransferEnds) {
    // The server holds back this file until the .stall entry is removed, which keeps the transfer
    // open long enough to look at the button.
    http1.put("Optdata1/200305/20030509.txt.stall", "");
    click(window->Button1);
    tick(1);
    bool held = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        // The list is the first request and the file the second, so two requests mean the transfer
        // has begun. The flag makes the check run once.
        if (held || http1.requests().size() < 2)
            return;
        held = true;
        EXPECT_FALSE(window->btnSettings->isEnabled());
        http1.remove("Optdata1/200305/20030509.txt.stall");
    });
    watcher.start(10);
    EXPECT_TRUE(window->btnSettings->isEnabled());
    click(window->btnHttp);
    // Without this, a timer that did not fire in time would skip the check inside it unnoticed.
    EXPECT_TRUE(held);
    EXPECT_EQ(doc3(), QStringList{"20030509.txt"});
    EXPECT_TRUE(window->btnSettings->isEnabled());
}

TEST_F(ManualDownload, CancelStopsTheWholeDownload) {
    for (const char* name : {"20030509.txt", "20030512.txt", "20030513.txt"}) {
        // 6400 bytes sent slowly leave time for the cancel to land in the middle of the first
        // file.
        http1.put(QStringLiteral("Optdata1/200305/") + name, QByteArray(32 * 200, 'x'));
        http1.put(QStringLiteral("Optdata1/200305/") + name + ".slow", "");
    }
    click(window->Button1);
    click(window->Button4);
    // Cancelled once the first file is on its way.
    QTimer canceller;
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        if (http1.requests().size() < 2)
            return;
        // Stopped before the click, so a later timeout cannot press cancel a second time.
        canceller.stop();
        EXPECT_TRUE(window->btnCancel->isEnabled());
        EXPECT_FALSE(window->btnHttp->isEnabled());
        click(window->btnCancel);
    });
    canceller.start(20);
    click(window->btnHttp);
    // The second and third files are not requested after the cancel, although all three were
    // ticked.
    EXPECT_EQ(http1.requests().mid(1), QStringList{"/Optdata1/200305/20030509.txt"});
    // The partly received file leaves nothing in Doc3. A cancel is not counted as a failure
    // either: no log line and no dialog, only the status text.
    EXPECT_TRUE(doc3().isEmpty());
    EXPECT_TRUE(lines(window->Memo1).isEmpty());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(window->btnHttp->isEnabled());
    EXPECT_FALSE(window->btnCancel->isEnabled());
    EXPECT_EQ(window->StatusBar1->currentMessage(), "檔案下載已取消...");
}

} // namespace
