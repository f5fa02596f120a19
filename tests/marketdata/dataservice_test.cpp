#include "marketdata/dataservice.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/error.h"
#include "platform/net/ftpclient.h"
#include "platform/net/httpclient.h"
#include "platform/net/netrc.h"
#include "support/loopback_servers.h"
#include "support/work_folder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

using namespace dataservice;

namespace {

// ---- Reading what the server sends ------------------------------------------------------------------------------

// Each row: the body, its tokens, and whether a page read without a length was cut off (text after its last '#';
// with a length given and met the text is only ignored).
TEST(DataServiceLists, TokensEndAtEachHash) {
    struct Case {
        QByteArray body;
        QStringList tokens;
        bool cutWithoutALength;
    };
    const Case cases[] = {
        {"200304#200305#", {"200304", "200305"}, false},
        {"  20030512.txt#20030513.txt#\r\n", {"20030512.txt", "20030513.txt"}, false}, // the body is trimmed
        {"200305#200306", {"200305"}, true}, // text after the last '#' is none
        {"20261124.txt#20261125.txt#2026112", {"20261124.txt", "20261125.txt"}, true},
        {"200305", {}, true}, // no '#', no token
        {"", {}, false},
        {"\r\n", {}, false},
        // Blanks and line ends between names separate them; nothing between two separators is no name.
        {"20240102.txt#\r\n20240103.txt#\r\n", {"20240102.txt", "20240103.txt"}, false},
        {"#\t20240102.txt #\n\n# a b#", {"20240102.txt", "a b"}, false},
        // A byte-order mark is no part of a name.
        {"\xEF\xBB\xBF"
         "20240201.txt#20240202.txt#",
         {"20240201.txt", "20240202.txt"},
         false},
        // A NUL is: the name is no plain name then.
        {QByteArray("20240102.txt#\0"
                    "20240103.txt#",
                    27),
         {"20240102.txt", QString::fromLatin1("\0"
                                              "20240103.txt",
                                              13)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        EXPECT_EQ(ListTokens(c.body), c.tokens);
        EXPECT_EQ(IsCutListPage(c.body, false), c.cutWithoutALength);
        EXPECT_FALSE(IsCutListPage(c.body, true));
    }
}

TEST(DataServiceLists, OnlyPlainNamesBecomeFiles) {
    for (const char* name : {"20030512.txt", "a b.txt", "x..txt"})
        EXPECT_TRUE(IsPlainName(QString::fromLatin1(name))) << name;
    for (const char* name : {"../x.txt", "a/b.txt", "a\\b.txt", "C:x.txt", "..", ".", "", "  ", "\t",
                             "20030512\x01.txt", "20030512.txt\n"})
        EXPECT_FALSE(IsPlainName(QString::fromLatin1(name))) << name;
}

// A day's file is listed by its date and ".txt" in any case, and kept in Doc3 as the conversions look for it.
TEST(DataServiceLists, DayFilesAreKeptByTheirDate) {
    const struct {
        const char* listed;
        const char* day; // empty: no day's file
    } cases[] = {
        {"20240109.txt", "20240109.txt"},
        {"20240109.TXT", "20240109.txt"},
        {"20240109.Txt", "20240109.txt"},
        {"20240132.txt", ""},
        {"2024019.txt", ""},
        {"readme.txt", ""},
        {"20240109.txt.bak", ""},
        {"20240109.csv", ""},
        {"x20240109.txt", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listed);
        EXPECT_EQ(DayFileName(QString::fromLatin1(c.listed)), QString::fromLatin1(c.day));
        EXPECT_EQ(KeptName(QString::fromLatin1(c.listed)), QString::fromLatin1(*c.day ? c.day : c.listed));
    }
}

TEST(DataServiceLists, DosListingLinesGiveFoldersAndNames) {
    struct Case {
        const char* line;
        bool folder;
        const char* name;
        qint64 size;
    };
    const Case cases[] = {
        {"05-12-03  10:00AM       <DIR>          200305", true, "200305", -1},
        {"05-12-03  10:00AM                 1234 20030512.txt", false, "20030512.txt", 1234},
        {"05-12-03  10:00AM                 1234 my file.txt", false, "file.txt", -1}, // names with blanks: last word
        {"05-12-03  10:00AM                 1234 ", false, "", 1234},
        {"05-12-03  10:00AM 20030512.txt", false, "20030512.txt", -1},
        {"05-12-03  10:00AM                   -5 20030512.txt", false, "20030512.txt", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ListingEntry entry = ParseListingLine(QString::fromLatin1(c.line));
        EXPECT_EQ(entry.folder, c.folder);
        EXPECT_EQ(entry.name, QString::fromLatin1(c.name));
        EXPECT_EQ(entry.size, c.size);
    }
}

TEST(DataServiceAddresses, PathsAndHostsFollowTheServersLayout) {
    EXPECT_EQ(MonthListPath(), "/Opt/stkyymm.asp");
    EXPECT_EQ(DayListPath("200305"), "/Opt/stkyymmdd.asp?gyymm=200305");
    EXPECT_EQ(FilePath("200305", "20030512.txt"), "/Optdata1/200305/20030512.txt");
    // Text from the server cannot add a query or leave the folder.
    EXPECT_EQ(DayListPath("2003&x=1"), "/Opt/stkyymmdd.asp?gyymm=2003%26x%3D1");
    EXPECT_EQ(HttpAddress("data1.example.invalid", "/Opt/stkyymm.asp"), "http://data1.example.invalid/Opt/stkyymm.asp");
    EXPECT_EQ(HttpAddress("127.0.0.1:8080", "/x"), "http://127.0.0.1:8080/x");
    EXPECT_EQ(HttpAddress("evil.invalid/a?b", "/x"), "http:///x"); // not a host: no address
    EXPECT_EQ(HostName("127.0.0.1:8080"), "127.0.0.1");
    EXPECT_EQ(HostName("data1.example.invalid"), "data1.example.invalid");
}

TEST(DataServiceSettings, HostsAndAccountComeFromTheSettingsTable) {
    WorkFolder folder;
    Connection connection(QStringLiteral("settings"), QStringLiteral("option.mdb"));
    connection.Open();
    Query query(connection);
    const Settings shipped = Settings::Load(query);
    EXPECT_FALSE(shipped.firstHost.isEmpty());
    EXPECT_FALSE(shipped.secondHost.isEmpty());
    EXPECT_FALSE(shipped.ftpUser.isEmpty());
    EXPECT_EQ(shipped.ftpPort, 21);
    query.SetSql(QStringLiteral("UPDATE Settings SET Value = 'h2:81' WHERE Name = 'SecondDataHost'"));
    query.ExecSQL();
    const Settings changed = Settings::Load(query);
    EXPECT_EQ(changed.hostOf(FirstHttpStation), shipped.firstHost);
    EXPECT_EQ(changed.hostOf(SecondHttpStation), "h2:81");
    EXPECT_EQ(changed.hostOf(FtpStation), shipped.firstHost);
}

TEST(DataServiceSettings, PasswordComesFromTheNetrcEntryOfTheHost) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("netrc"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("machine other.invalid login kestrova password wrong\n"
               "macdef init\nmachine 127.0.0.1 login kestrova password inmacro\n\n"
               "machine 127.0.0.1 login someone password notmine\n"
               "machine 127.0.0.1\n  login kestrova\n  password s3cret\n"
               "default login kestrova password fallback\n");
    file.close();
    EXPECT_EQ(netrc::PasswordFor(path, "127.0.0.1", "kestrova"), "s3cret");
    EXPECT_EQ(netrc::PasswordFor(path, "elsewhere.invalid", "kestrova"), "fallback");
    EXPECT_EQ(netrc::PasswordFor(path, "elsewhere.invalid", "nobody"), "");
    EXPECT_EQ(netrc::PasswordFor(dir.filePath("missing"), "127.0.0.1", "kestrova"), "");
}

// ---- Saving into Doc3 ------------------------------------------------------------------------------------------

TEST(DataServiceSaving, AFileIsSavedWholeUnderAPlainNameOnly) {
    WorkFolder folder(false);
    QDir().mkpath("work/Doc3");
    const QString doc3 = QStringLiteral("work/Doc3");
    EXPECT_TRUE(SaveDataFile(doc3, "20030512.txt", "Opt%TXO%\r\n", net::BodyLength{{10}}));
    QFile saved(doc3 + "/20030512.txt");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "Opt%TXO%\r\n");
    for (const char* name : {"../x.txt", "a/b.txt", "C:x.txt", "..", "", "x\x07.txt"})
        EXPECT_FALSE(SaveDataFile(doc3, QString::fromLatin1(name), "bad", net::BodyLength{{3}})) << name;
    EXPECT_EQ(QDir(doc3).entryList(QDir::Files), QStringList{"20030512.txt"});
    EXPECT_EQ(QDir("work").entryList(QDir::Files), QStringList{});
}

// Without a length from the transfer, a body that is empty or stops inside a line was cut off when the server
// closed the connection: it is no file of Doc3. With lengths, the body is whole when it has every one of them,
// as it is; a length it does not have (shorter or longer) makes it a failed download.
TEST(DataServiceSaving, ABodyIsSavedOnlyWhenWholeByTheLengthsItCameWith) {
    WorkFolder folder(false);
    QDir().mkpath("Doc3");
    const struct {
        const char* body;
        net::BodyLength length;
        bool saved;
    } cases[] = {
        {"Stk%1000%\r\nOpt%TXO%\r\n", {}, true},
        {"Stk%1000%\nOpt%TXO%\n", {}, true},
        {"", {}, false},
        {"Stk%1000%\r\nOp", {}, false},
        {"Stk%1000%\r\nOpt%TXO%\r", {}, false},
        {"Stk%1000%\r\nOpt%TXO%", {{19}}, true},
        {"Stk%1000%\r\nOpt%TXO%", {{}, true}, true}, // a chunked body's end
        {"Stk%1000%\r\nOpt%TXO%\r\n", {{21, 21}}, true},
        {"Stk%1000%\r\nOpt%TXO%\r\n", {{11}}, false}, // more than announced
        {"Stk%1000%\r\n", {{21}}, false},             // less
        {"Stk%1000%\r\nOpt%TXO%\r\n", {{21, 11}}, false},
        {"", {{0}}, false}, // an empty file is none, even one that says so
        {"", {{}, true}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        QFile::remove("Doc3/20030512.txt");
        EXPECT_EQ(SaveDataFile("Doc3", "20030512.txt", c.body, c.length), c.saved);
        EXPECT_EQ(QFile::exists("Doc3/20030512.txt"), c.saved);
    }
}

// ---- HTTP ---------------------------------------------------------------------------------------------------------

class HttpService : public ::testing::Test {
protected:
    QString address(const QString& path) const { return HttpAddress(server.host(), path); }
    HttpServer server;
    HttpClient http;
};

TEST_F(HttpService, ListPagesAreFetchedByTheirQuery) {
    server.put("Opt/stkyymm.asp", "200304#200305#");
    server.put("Opt/stkyymmdd.asp@gyymm=200304", "20030430.txt#");
    server.put("Opt/stkyymmdd.asp@gyymm=200305", "20030512.txt#20030513.txt#");
    QSignalSpy success(&http, &HttpClient::OnSuccess);
    ASSERT_TRUE(http.Get(address(MonthListPath())));
    EXPECT_EQ(ListTokens(http.Body()), (QStringList{"200304", "200305"}));
    ASSERT_TRUE(http.Get(address(DayListPath("200305"))));
    EXPECT_EQ(ListTokens(http.Body()), (QStringList{"20030512.txt", "20030513.txt"}));
    ASSERT_TRUE(http.Get(address(DayListPath("200304"))));
    EXPECT_EQ(ListTokens(http.Body()), QStringList{"20030430.txt"});
    EXPECT_EQ(success.count(), 3);
    EXPECT_EQ(server.requests(),
              (QStringList{"/Opt/stkyymm.asp", "/Opt/stkyymmdd.asp?gyymm=200305", "/Opt/stkyymmdd.asp?gyymm=200304"}));
}

TEST_F(HttpService, AnAnswerThatIsNoSuccessIsAFailureWithoutBody) {
    server.put("Opt/stkyymm.asp", "200305#");
    server.put("Opt/busy.asp", "200306#");
    server.put("Opt/busy.asp.status", "500");
    server.put("Optdata1/200305/20030512.txt", QByteArray(4000, 'x'));
    server.put("Optdata1/200305/20030512.txt.broken", "");
    server.put("Opt/silent.asp", "200307#");
    server.put("Opt/silent.asp.stall", "");
    // Only 200 is a file: a part of one is not, even with its own length.
    server.put("Optdata1/200305/20030513.txt", QByteArray(2000, 'x'));
    server.put("Optdata1/200305/20030513.txt.status", "206");
    // A body longer than its Content-Length, on a connection that closes and on one kept open.
    for (const char* file : {"Optdata1/200305/20030514.txt", "Optdata1/200305/20030515.txt"}) {
        server.put(file, QByteArray(4000, 'x'));
        server.put(QString::fromLatin1(file) + ".length", "2000");
    }
    server.put("Optdata1/200305/20030515.txt.open", "");
    // A length that is no number agrees with no body.
    server.put("Optdata1/200305/20030516.txt", "Opt%TXO%\r\n1234");
    server.put("Optdata1/200305/20030516.txt.length", "1x4");
    // A page without a length, on a connection the server then holds open: it never ended.
    server.put("Opt/held.asp", "200308#");
    server.put("Opt/held.asp.nolength", "");
    server.put("Opt/held.asp.open", "");
    http.Timeouts.stallMs = 1000;
    QSignalSpy failure(&http, &HttpClient::OnFailure);

    ASSERT_TRUE(http.Get(address(MonthListPath())));
    const char* paths[] = {"/Opt/busy.asp",
                           "/Optdata1/200305/20030512.txt",
                           "/Opt/silent.asp",
                           "/Opt/none.asp",
                           "/Optdata1/200305/20030513.txt",
                           "/Optdata1/200305/20030514.txt",
                           "/Optdata1/200305/20030515.txt",
                           "/Optdata1/200305/20030516.txt",
                           "/Opt/held.asp"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(http.Get(address(QString::fromLatin1(path))));
        // The month list of the request before is not read again in place of the failed answer.
        EXPECT_TRUE(http.Body().isEmpty());
    }
    EXPECT_EQ(failure.count(), int(std::size(paths)));
}

// A body is known whole when the answer gave its length (Content-Length or the end of a chunked body); an answer
// that only ends with its connection gives none.
TEST_F(HttpService, TheAnswerSaysWhetherItGaveTheBodysLength) {
    const QByteArray body = QByteArray("Opt%TXO%\r\n").repeated(300);
    server.put("Optdata1/200305/20030512.txt", body);
    server.put("Optdata1/200305/20030513.txt", body);
    server.put("Optdata1/200305/20030513.txt.chunked", "");
    server.put("Optdata1/200305/20030514.txt", body);
    server.put("Optdata1/200305/20030514.txt.cut", QByteArray::number(body.size()));
    // A server that keeps the connection open although asked to close it: once the bytes it announced have come
    // and no more come, the body is whole.
    server.put("Optdata1/200305/20030515.txt", body);
    server.put("Optdata1/200305/20030515.txt.open", "");
    // A server that keeps a connection for the next request unless asked to close it, and one that writes no
    // blank after the colon of its Content-Length.
    server.put("Optdata1/200305/20030516.txt", body);
    server.put("Optdata1/200305/20030516.txt.keepalive", "");
    server.put("Optdata1/200305/20030517.txt", body);
    server.put("Optdata1/200305/20030517.txt.noblank", "");
    http.Timeouts.stallMs = 1000;
    const struct {
        const char* file;
        bool lengthKnown;
    } cases[] = {{"20030512.txt", true}, {"20030513.txt", true}, {"20030514.txt", false},
                 {"20030515.txt", true}, {"20030516.txt", true}, {"20030517.txt", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(http.Get(address(FilePath("200305", c.file))));
        EXPECT_EQ(http.Body(), body);
        EXPECT_EQ(http.LengthKnown(), c.lengthKnown);
    }
    // Every request asked the server to close the connection after its answer: none waited for a silence.
    EXPECT_TRUE(server.log("kept-open.log").isEmpty()) << server.log("kept-open.log").join(" ").toStdString();
}

TEST(HttpServiceRefused, ARefusedConnectionIsAFailure) {
    int port = 0;
    {
        HttpServer gone;
        port = gone.port();
    }
    HttpClient http;
    QSignalSpy failure(&http, &HttpClient::OnFailure);
    EXPECT_FALSE(http.Get(QStringLiteral("http://127.0.0.1:%1/Opt/stkyymm.asp").arg(port)));
    EXPECT_EQ(failure.count(), 1);
    EXPECT_TRUE(http.Body().isEmpty());
}

TEST_F(HttpService, TheWindowKeepsWorkingAndCanAbortDuringATransfer) {
    server.put("Optdata1/200305/20030512.txt", QByteArray(32 * 200, 'x')); // ten seconds at the trickle
    server.put("Optdata1/200305/20030512.txt.slow", "");
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    QTimer::singleShot(400, [&] { http.Abort(); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(http.Get(address(FilePath("200305", "20030512.txt"))));
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_GT(ticks, 5); // events ran during the call
    EXPECT_TRUE(http.Body().isEmpty());
    // A call made while the client is busy is refused instead of nesting.
    server.put("Opt/stkyymm.asp", "200305#");
    bool nested = true;
    QTimer::singleShot(100, [&] { nested = http.Get(address(MonthListPath())); });
    QTimer::singleShot(300, [&] { http.Abort(); });
    http.Get(address(FilePath("200305", "20030512.txt")));
    EXPECT_FALSE(nested);
}

// ---- FTP ----------------------------------------------------------------------------------------------------------

class FtpService : public ::testing::Test {
protected:
    FtpService() : server(QStringLiteral("kestrova"), QStringLiteral("s3cret")) {
        server.put("optdata/200304/20030430.txt", "Stk%1000%\r\n");
        server.put("optdata/200305/20030512.txt", "Opt%TXO%\r\n");
        server.put("optdata/200305/20030513.txt", QByteArray(8000, 'y'));
        server.put("optdata/200305/.broken", "20030513.txt\n");
        server.put("optdata/.listing", "05-12-03  10:00AM                 1234 a name.txt\n"
                                       "05-12-03  10:00AM                 1234 ../x.txt\n"
                                       "05-12-03  10:00AM       <DIR>          C:x\n");
        ftp.Host = QStringLiteral("127.0.0.1");
        ftp.Port = server.port();
        ftp.UserID = QStringLiteral("kestrova");
        ftp.Password = QStringLiteral("s3cret");
        QObject::connect(&ftp, &FtpClient::OnListItem, [this](const QString& line) { lines << line; });
    }

    QStringList entries() const {
        QStringList out;
        for (const QString& line : lines) {
            const ListingEntry e = ParseListingLine(line);
            out << (e.folder ? "D " : "F ") + e.name;
        }
        return out;
    }

    FtpServer server;
    FtpClient ftp;
    QStringList lines;
};

TEST_F(FtpService, ListsTheMonthFoldersInTheDosStyle) {
    QSignalSpy connected(&ftp, &FtpClient::OnConnect);
    QSignalSpy success(&ftp, &FtpClient::OnSuccess);
    ASSERT_TRUE(ftp.Connect());
    ASSERT_TRUE(ftp.ChangeDir("/optdata"));
    ASSERT_TRUE(ftp.List());
    EXPECT_EQ(connected.count(), 1);
    EXPECT_EQ(entries(), (QStringList{"D 200304", "D 200305", "F name.txt", "F ../x.txt", "D C:x"}));
    ASSERT_EQ(success.count(), 2);
    EXPECT_EQ(success[0][0].toInt(), FtpClient::ChangeDirCommand);
    EXPECT_EQ(success[1][0].toInt(), FtpClient::ListCommand);
    lines.clear();
    ASSERT_TRUE(ftp.ChangeDir("/optdata/200305"));
    ASSERT_TRUE(ftp.List());
    EXPECT_EQ(entries(), (QStringList{"F 20030512.txt", "F 20030513.txt"}));
    EXPECT_FALSE(ftp.ChangeDir("/optdata/209912"));
    EXPECT_EQ(ftp.CurrentDir(), "/optdata/200305");
}

TEST_F(FtpService, ADownloadArrivesWholeOrLeavesNoFile) {
    WorkFolder folder(false);
    QDir().mkdir("Doc3");
    QSignalSpy failure(&ftp, &FtpClient::OnFailure);
    ASSERT_TRUE(ftp.Connect());
    ASSERT_TRUE(ftp.ChangeDir("/optdata/200305"));
    ASSERT_TRUE(ftp.Download("20030512.txt", "Doc3/20030512.txt"));
    QFile file("Doc3/20030512.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "Opt%TXO%\r\n");
    EXPECT_FALSE(ftp.Download("20030513.txt", "Doc3/20030513.txt")); // breaks off half way
    EXPECT_EQ(failure.count(), 1);
    EXPECT_EQ(QDir("Doc3").entryList(QDir::Files | QDir::Hidden), QStringList{"20030512.txt"});
    // The client goes on working after the broken transfer.
    ASSERT_TRUE(ftp.ChangeDir("/optdata/200304"));
    EXPECT_TRUE(ftp.Download("20030430.txt", "Doc3/20030430.txt"));
}

// A server that refuses SIZE and ends a transfer cut short with "226" gives the client no length of its own:
// the listing's size tells the cut, and without one a text file that stops inside a line is cut. Either way
// nothing is kept.
TEST_F(FtpService, ACutTransferWithoutTheServersLengthLeavesNoFile) {
    WorkFolder folder(false);
    QDir().mkdir("Doc3");
    server.put("optdata/200305/20030514.txt", QByteArray("Opt%TXO%\r\n").repeated(100));
    server.put("optdata/200305/.cut", "20030514.txt 505\n");
    const qint64 listed = 1000;
    ftp.TextLines = true;
    ASSERT_TRUE(ftp.Connect());
    ASSERT_TRUE(ftp.ChangeDir("/optdata/200305"));
    QSignalSpy failure(&ftp, &FtpClient::OnFailure);
    EXPECT_FALSE(ftp.Download("20030514.txt", "Doc3/20030514.txt", listed));
    EXPECT_FALSE(ftp.Download("20030514.txt", "Doc3/20030514.txt"));
    EXPECT_EQ(failure.count(), 2);
    EXPECT_EQ(ftp.LastError(), "傳輸中斷,檔案沒有收完整:Transferred a partial file");
    // The same cut at a line end without the listing's size cannot be told from a whole file.
    server.put("optdata/200305/.cut", "20030514.txt 500\n");
    EXPECT_TRUE(ftp.Download("20030514.txt", "Doc3/20030514.txt"));
    QFile::remove("Doc3/20030514.txt");
    EXPECT_FALSE(ftp.Download("20030514.txt", "Doc3/20030514.txt", listed));
    EXPECT_TRUE(QDir("Doc3").entryList(QDir::Files | QDir::Hidden).isEmpty());
    // A whole file of the listed size, the server giving no size of its own, arrives.
    server.put("optdata/200305/.cut", "20030514.txt 1000\n");
    EXPECT_TRUE(ftp.Download("20030514.txt", "Doc3/20030514.txt", listed));
}

TEST_F(FtpService, AWrongPasswordIsAFailedLogin) {
    ftp.Password = QStringLiteral("guess");
    QSignalSpy refused(&ftp, &FtpClient::OnAuthenticationFailed);
    EXPECT_FALSE(ftp.Connect());
    EXPECT_EQ(refused.count(), 1);
    EXPECT_FALSE(ftp.Connected());
}

TEST_F(FtpService, TheProxyIsLoggedIntoAsUserAtHost) {
    // The proxy knows the account only as "kestrova@127.0.0.1".
    FtpServer proxy(QStringLiteral("kestrova@127.0.0.1"), QStringLiteral("s3cret"));
    proxy.put("optdata/200306/20030602.txt", "via proxy");
    ApplyProxyRule(ftp, "2", "127.0.0.1", QString::number(proxy.port()));
    ASSERT_TRUE(ftp.Connect());
    ASSERT_TRUE(ftp.ChangeDir("/optdata"));
    ASSERT_TRUE(ftp.List());
    EXPECT_EQ(entries(), QStringList{"D 200306"});

    // Link type "1", or none saved yet, connects straight to the host again.
    for (const char* link : {"1", ""}) {
        SCOPED_TRACE(link);
        ftp.Disconnect();
        ApplyProxyRule(ftp, QString::fromLatin1(link), "127.0.0.1", QString::number(proxy.port()));
        EXPECT_TRUE(ftp.ProxyHost.isEmpty());
        EXPECT_EQ(ftp.ProxyPort, 0);
        lines.clear();
        ASSERT_TRUE(ftp.Connect());
        ASSERT_TRUE(ftp.ChangeDir("/optdata/200304"));
        ASSERT_TRUE(ftp.List());
        EXPECT_EQ(entries(), QStringList{"F 20030430.txt"});
    }
    EXPECT_THROW(ApplyProxyRule(ftp, "2", "127.0.0.1", "21a"), ConvertError);
}

TEST_F(FtpService, TheAccountPasswordIsTakenFromNetrc) {
    QTemporaryDir home;
    const QByteArray previous = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    QFile file(home.filePath(".netrc"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("machine 127.0.0.1 login kestrova password s3cret\n");
    file.close();
    Settings settings;
    settings.firstHost = QStringLiteral("127.0.0.1:8080");
    settings.ftpUser = QStringLiteral("kestrova");
    settings.ftpPort = server.port();
    FtpClient client;
    PrepareFtp(client, settings);
    qputenv("HOME", previous);
    EXPECT_EQ(client.Host, "127.0.0.1");
    EXPECT_EQ(client.Port, server.port());
    EXPECT_EQ(client.Password, "s3cret");
    EXPECT_TRUE(client.Connect());
}

} // namespace
