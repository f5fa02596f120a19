/*
 * Turns the data server's settings, list pages and listings into hosts, addresses and file names,
 * and writes received files to disk. Settings::Load supplies the hosts, from which HttpAddress
 * builds requests and PrepareFtp sets up the FTP client, both by way of HostName. Names read by
 * ListTokens or ParseListingLine can be turned into local names by KeptName, and SaveDataFile
 * checks name and length before it writes. The functions keep no state between calls; what they
 * change is the query, the FTP client or the folder they are given.
 */
#include "marketdata/dataservice.h"

#include "marketdata/closingdata.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/net/ftpclient.h"
#include "platform/net/netrc.h"
#include "platform/text/numtext.h"

#include <QDir>
#include <QSaveFile>
#include <QUrl>

namespace dataservice {

// Names match in any case and unknown ones are skipped. A setting without a row keeps its default,
// such as port 21, and of two rows with the same name the later one read wins.
Settings Settings::Load(Query& query) {
    Settings settings;
    query.Close();
    query.SetSql(QStringLiteral("SELECT Name, Value FROM Settings"));
    query.Open();
    for (; !query.Eof(); query.Next()) {
        const QString name = query.FieldAsString(QStringLiteral("Name")).trimmed();
        const QString value = query.FieldAsString(QStringLiteral("Value")).trimmed();
        if (name.compare(QLatin1String("FirstDataHost"), Qt::CaseInsensitive) == 0)
            settings.firstHost = value;
        else if (name.compare(QLatin1String("SecondDataHost"), Qt::CaseInsensitive) == 0)
            settings.secondHost = value;
        else if (name.compare(QLatin1String("FtpUser"), Qt::CaseInsensitive) == 0)
            settings.ftpUser = value;
        else if (name.compare(QLatin1String("FtpPort"), Qt::CaseInsensitive) == 0)
            settings.ftpPort = numtext::toInt(value);
    }
    query.connection().Reopen();
    return settings;
}

QString Settings::hostOf(int station) const {
    // Any station but the second gets the first host, the FTP station included.
    return station == SecondHttpStation ? secondHost : firstHost;
}

QString HostName(const QString& host) {
    const QString trimmed = host.trimmed();
    // "[::1]:8080" and "name:8080" lose the port; a bare IPv6 address has several colons and stays.
    if (trimmed.startsWith(QLatin1Char('['))) {
        const qsizetype end = trimmed.indexOf(QLatin1Char(']'));
        // "[::1]:8080" has its "]" at 4, so 3 characters from 1 give "::1". Without a closing
        // bracket the text stays as it is.
        return end < 0 ? trimmed : trimmed.mid(1, end - 1);
    }
    if (trimmed.count(QLatin1Char(':')) == 1)
        return trimmed.left(trimmed.indexOf(QLatin1Char(':')));
    return trimmed;
}

QString DataFolder() {
    return QStringLiteral("Doc3");
}

QString MonthListPath() {
    return QStringLiteral("/Opt/stkyymm.asp");
}

QString DayListPath(const QString& month) {
    // Encoded so that a character such as "&" or "#" in the month cannot change the meaning of the
    // address.
    return QStringLiteral("/Opt/stkyymmdd.asp?gyymm=") + QString::fromLatin1(QUrl::toPercentEncoding(month));
}

QString FilePath(const QString& month, const QString& fileName) {
    return QStringLiteral("/Optdata1/") + QString::fromLatin1(QUrl::toPercentEncoding(month)) + QLatin1Char('/') +
           QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

QString HttpAddress(const QString& host, const QString& path) {
    const QString trimmed = host.trimmed();
    const QString name = HostName(trimmed);
    QString port;
    // Equal when there is neither port nor bracket, so the last group of a bare IPv6 address is
    // not taken for a port.
    if (trimmed != name) {
        port = trimmed.mid(trimmed.lastIndexOf(QLatin1Char(':')) + 1);
        bool ok = false;
        const int number = port.toInt(&ok);
        // "[::1]" without a port arrives here as "1]", which is no number; like a port outside
        // 1..65535 it is dropped, and the address then means HTTP's default port.
        if (!ok || number < 1 || number > 65535)
            port.clear();
    }
    QString address = QStringLiteral("http://") + QString::fromLatin1(net::hostInAddress(name));
    if (!port.isEmpty())
        address += QLatin1Char(':') + port;
    return address + path;
}

QStringList ListTokens(const QByteArray& body) {
    static const QByteArray mark = "\xEF\xBB\xBF";
    QStringList tokens;
    qsizetype start = 0;
    // Each step starts just after the last "#": "a#\r\n b#c" gives "a" and "b", and "c" is left
    // out.
    for (qsizetype end = body.indexOf('#'); end >= 0; start = end + 1, end = body.indexOf('#', start)) {
        QByteArray token = body.mid(start, end - start).trimmed();
        // trimmed() does not remove the mark, and blanks may follow it, so both are stripped in
        // turn until none leads.
        while (token.startsWith(mark))
            token = token.mid(mark.size()).trimmed();
        if (!token.isEmpty())
            tokens << QString::fromLatin1(token);
    }
    return tokens;
}

bool IsCutListPage(const QByteArray& body, bool lengthKnown) {
    // Trimmed first, so that a line end after the last "#" does not make a whole page look cut.
    const QByteArray text = body.trimmed();
    return !lengthKnown && !text.isEmpty() && !text.endsWith('#');
}

bool IsPlainName(const QString& name) {
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString DayFileName(const QString& listed) {
    if (!listed.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) || !closingdata::DayOfFileName(listed).isValid())
        return {};
    // Rebuilt from the eight digits, so "20021204.TXT" becomes "20021204.txt".
    return listed.left(8) + QStringLiteral(".txt");
}

QString KeptName(const QString& listed) {
    const QString day = DayFileName(listed);
    return day.isEmpty() ? listed : day;
}

ListingEntry ParseListingLine(const QString& line) {
    ListingEntry entry;
    entry.folder = line.contains(QLatin1String("<DIR>"));
    const qsizetype lastBlank = line.lastIndexOf(QLatin1Char(' '));
    // Without a blank lastBlank is -1, so the whole line is the name and the size stays -1.
    entry.name = line.mid(lastBlank + 1).trimmed();
    if (!entry.folder && lastBlank > 0) {
        const QString before = line.left(lastBlank).trimmed();
        // For "05:10PM 1234 20021204.txt" the text before the name ends in "1234", which becomes
        // the size.
        const QString size = before.mid(before.lastIndexOf(QLatin1Char(' ')) + 1);
        bool ok = false;
        const qint64 bytes = size.toLongLong(&ok);
        // toLongLong accepts a leading plus sign, but a listing's size is digits alone.
        if (ok && bytes >= 0 && !size.startsWith(QLatin1Char('+')))
            entry.size = bytes;
    }
    return entry;
}

bool SaveDataFile(const QString& folder, const QString& fileName, const QByteArray& body,
                  const net::BodyLength& length) {
    if (!IsPlainName(fileName))
        return false;
    // Every line of a closing-data file ends with a line end.
    if (!net::IsWholeBody(body.size(), body.isEmpty() ? 0 : body.back(), length, true))
        return false;
    // QSaveFile writes to a temporary file and replaces the target on commit, so on any failure an
    // earlier file of this name stays as it was.
    QSaveFile file(folder + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(body) != body.size()) {
        file.cancelWriting();
        return false;
    }
    // Also false when the last data cannot be written or the rename fails.
    return file.commit();
}

void PrepareFtp(FtpClient& ftp, const Settings& settings) {
    ftp.Host = HostName(settings.firstHost);
    ftp.Port = settings.ftpPort;
    ftp.UserID = settings.ftpUser;
    // Looked up by host and user, so both must be set before this line.
    ftp.Password = netrc::PasswordFor(netrc::UserFile(), ftp.Host, ftp.UserID);
    ftp.TextLines = true;
}

void ApplyProxyRule(FtpClient& ftp, const QString& linkType, const QString& proxyIp, const QString& proxyPort) {
    if (linkType == QLatin1String("2")) {
        // Converted before the host is set: if the port throws, the client keeps its former proxy.
        ftp.ProxyPort = numtext::toInt(proxyPort);
        ftp.ProxyHost = proxyIp;
    } else {
        // Cleared so that a proxy from an earlier call does not outlast a change to a direct
        // connection.
        ftp.ProxyHost.clear();
        ftp.ProxyPort = 0;
    }
}

} // namespace dataservice
