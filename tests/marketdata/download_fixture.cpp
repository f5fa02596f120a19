/*
 * Sets up a loopback data service for download tests and gives them ways to seed and inspect its
 * results. The constructor points the Settings rows and HOME at the test's own servers and
 * password file, so it needs the forms and servers built first. Seeded days go through the real
 * converter, and storedDays reads them back over another connection.
 */
#include "download_fixture.h"

#include "db/frmDb.h"
#include "marketdata/closingdata.h"
#include "platform/db/query.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

DownloadWorld::DownloadWorld() : previousHome_(qgetenv("HOME")) {
    QDir().mkdir(QStringLiteral("Doc3"));
    qputenv("HOME", home_.path().toUtf8());
    QFile netrc(home_.filePath(QStringLiteral(".netrc")));
    netrc.open(QIODevice::WriteOnly);
    netrc.write("machine 127.0.0.1 login kestrova password s3cret\n");
    netrc.close();
    Query q(fmDb->ADOConnection1);
    const QList<std::pair<QString, QString>> settings = {{"FirstDataHost", http1.host()},
                                                         {"SecondDataHost", http2.host()},
                                                         {"FtpUser", "kestrova"},
                                                         {"FtpPort", QString::number(ftp.port())}};
    for (const auto& [name, value] : settings) {
        // An UPDATE adds no row, so each name must already be in Settings.
        q.SetSql(QStringLiteral("UPDATE Settings SET Value = ? WHERE Name = ?"));
        q.SetParams({value, name});
        q.ExecSQL();
    }
    q.Close();
}

// Runs before home_ deletes its folder, so HOME does not point at a removed one.
DownloadWorld::~DownloadWorld() {
    qputenv("HOME", previousHome_);
}

// Both records carry the same date: 12 May 2003 gives "2003/05/12" in each.
QByteArray DownloadWorld::dayFile(const QDate& day) {
    const QByteArray date = day.toString(QStringLiteral("yyyy/MM/dd")).toLatin1();
    return "Stk%1000%TAIEX%" + date + "%4000%4050%4100%3990%1000%20%5\r\n" + "Opt%TXO%TXOName%" + date +
           "%C%200306%4000%100%120%90%110%111%500%2000%+1%5\r\n";
}

void DownloadWorld::storeDays(const QList<QDate>& days) {
    ConversionView silent;
    ClosingDataConverter converter(fmDb->ADOConnection3, silent, true);
    for (const QDate& day : days)
        converter.ConvertFileLines(closingdata::DecodeLines(dayFile(day).toStdString()), day);
}

// The quotes make 1000 a table name, not a number.
QStringList DownloadWorld::storedDays() {
    Query q(fmDb->ADOConnection1);
    q.SetSql(QStringLiteral("SELECT \"日期\" FROM \"1000\" ORDER BY \"日期\""));
    q.Open();
    QStringList days;
    for (; !q.Eof(); q.Next())
        days << q.FieldAsString(QStringLiteral("日期"));
    q.Close();
    return days;
}

// Hidden files count too, so a leftover dot-named file shows up.
QStringList DownloadWorld::doc3() {
    return QDir(QStringLiteral("Doc3")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList DownloadWorld::lines(const QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    // Splitting empty text would give one empty line instead of none.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}
