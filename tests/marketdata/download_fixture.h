#pragma once

#include "support/loopback_servers.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The world of a download window's test: the permanent forms in a fresh working folder with Doc3, the data
// server's HTTP hosts and FTP host on the loopback interface (named in the Settings table), and a ~/.netrc
// that holds the FTP account's password.
class DownloadWorld {
public:
    DownloadWorld();
    ~DownloadWorld();

    // A closing-data file of one day: the reference underlying 1000 and one TXO quote.
    static QByteArray dayFile(const QDate& day);
    // Converts days into the database, as earlier updates would have.
    static void storeDays(const QList<QDate>& days);
    // The days of the reference underlying's table, "YYYY-MM-DD".
    static QStringList storedDays();
    // The files of Doc3.
    static QStringList doc3();
    // The lines of a memo.
    static QStringList lines(const class QPlainTextEdit* memo);

    ScriptedDialogs dialogs;
    PermanentForms forms;
    HttpServer http1;
    HttpServer http2;
    FtpServer ftp{QStringLiteral("kestrova"), QStringLiteral("s3cret")};

private:
    QTemporaryDir home_;
    QByteArray previousHome_;
};
