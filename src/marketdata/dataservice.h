#pragma once

#include "platform/net/transfer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class FtpClient;
class Query;

// The data server's side of the download windows: which host each station reaches, the addresses of the list
// pages and files, how list pages and FTP listings are read, which server names may become files in Doc3,
// and how the FTP client is set up (account, proxy).
namespace dataservice {

// Stations 1 and 2 fetch by HTTP from the first and second data host, station 3 by FTP from the first.
enum Station { FirstHttpStation = 1, SecondHttpStation = 2, FtpStation = 3 };

// The data service's settings (table Settings of option.mdb). A host may name its HTTP port after a colon
// ("data1.example:8080"); FTP goes to the same host's name on FtpPort.
struct Settings {
    QString firstHost;
    QString secondHost;
    QString ftpUser;
    int ftpPort = 21;

    // Reads the rows of the table Settings on the query, then closes and reopens its connection.
    static Settings Load(Query& query);
    // The host that a station's requests go to.
    QString hostOf(int station) const;
};

// The host name of a host setting, without its HTTP port.
QString HostName(const QString& host);

// The closing-data files folder of the working directory.
QString DataFolder();

// Paths on the HTTP host: the month list, the day list of a month (YYYYMM), and a file of a month.
QString MonthListPath();
QString DayListPath(const QString& month);
QString FilePath(const QString& month, const QString& fileName);
// The address of a path on a host.
QString HttpAddress(const QString& host, const QString& path);

// The names of a list page: every '#' ends a name made of the characters since the previous one; text after the
// last '#' is no name. Blanks and line ends between names are separators, and a byte-order mark before a name
// (an editor's, at the start of the page) is no part of it, so neither is kept with a name; nothing between two
// separators is no name.
QStringList ListTokens(const QByteArray& body);

// Whether a list page was cut off in transfer: read without a length (`lengthKnown` false), its trimmed body
// ends with text after its last '#', the start of a token that never ended. A page cut exactly after a '#'
// cannot be told from a whole one.
bool IsCutListPage(const QByteArray& body, bool lengthKnown);

// Whether a name from the server may become a file in Doc3: not empty nor made only of blanks, no folder
// separator, no drive, not "." or "..", no control character.
bool IsPlainName(const QString& name);

// The name of a day's closing-data file as the server lists it: its date YYYYMMDD and ".txt", which a server may
// write in capitals. Empty for any other name.
QString DayFileName(const QString& listed);
// The name a file from the server is kept under in Doc3: a day's file by its date and ".txt", as the conversions
// look for it, any other name as the server gave it.
QString KeptName(const QString& listed);

// A line of a DOS-style FTP listing: a folder when it holds "<DIR>"; the name is the text after its last
// blank, trimmed (a name with blanks thus reads as its last word); a file's size in bytes is the number before
// the name (-1 when the line gives none).
struct ListingEntry {
    bool folder = false;
    QString name;
    qint64 size = -1;
};
ListingEntry ParseListingLine(const QString& line);

// Saves a received file as `fileName` in the folder. Only a plain name is saved; the file appears whole or not
// at all (written under a temporary name, then renamed). A body that is not whole by net::IsWholeBody against
// the length the transfer gave (an empty one, or one without a length whose last line has no line end, cut off
// in transfer) is not saved, as a download that failed. Returns whether the file was saved.
bool SaveDataFile(const QString& folder, const QString& fileName, const QByteArray& body,
                  const net::BodyLength& length);

// Sets the FTP client up for the station's host: host name, port, account and its password (from the user's
// ~/.netrc entry for the host; never stored by the program).
void PrepareFtp(FtpClient& ftp, const Settings& settings);

// Sets the FTP client's proxy from the connection settings of the running program: link type "2" goes
// through proxyIp:proxyPort, any other link type connects directly. A port that is no whole number throws
// ConvertError.
void ApplyProxyRule(FtpClient& ftp, const QString& linkType, const QString& proxyIp, const QString& proxyPort);

} // namespace dataservice
