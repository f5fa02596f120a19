#include "platform/net/ftpclient.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <curl/curl.h>

namespace {

// A number of bytes as a reply gives it; -1 for a text that is none.
qint64 byteCount(const QString& digits) {
    bool ok = false;
    const qint64 count = digits.toLongLong(&ok);
    return ok ? count : -1;
}

} // namespace

struct ControlTrace {
    static int callback(CURL*, curl_infotype type, char* data, size_t size, void* self) {
        auto* client = static_cast<FtpClient*>(self);
        if (type == CURLINFO_HEADER_OUT && size > 0)
            client->commandSent(data, size);
        else if (type == CURLINFO_HEADER_IN && size > 0)
            client->readReply(QByteArray(data, (qsizetype)size).trimmed());
        return 0;
    }
};

void FtpClient::commandSent(const char* data, size_t size) {
    BytesSent += (qint64)size;
    BytesTotal = std::max(BytesTotal, BytesSent);
    // Only the command's word is looked at: the password's command is never read further.
    sizeAsked_ = size >= 5 && qstrncmp(data, "SIZE ", 5) == 0;
    emit OnPacketSent();
}

void FtpClient::readReply(const QByteArray& line) {
    // "213 61425" answers SIZE; "150 Opening BINARY mode data connection for x (61425 bytes)" opens a transfer.
    if (sizeAsked_) {
        sizeAsked_ = false;
        if (line.startsWith("213 "))
            sizeAnswer_ = byteCount(QString::fromLatin1(line.mid(4)).trimmed());
        return;
    }
    if (line.startsWith("150") || line.startsWith("125")) {
        static const QRegularExpression count(QStringLiteral("\\(\\s*(\\d+)\\s+bytes\\s*\\)"),
                                              QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = count.match(QString::fromLatin1(line));
        if (match.hasMatch())
            openingCount_ = byteCount(match.captured(1));
    }
}

FtpClient::FtpClient(QObject* parent) : QObject(parent) {}

FtpClient::~FtpClient() = default;

QByteArray FtpClient::address(const QString& folder, const QString& name) const {
    const bool viaProxy = !ProxyHost.trimmed().isEmpty();
    const QString host = viaProxy ? ProxyHost.trimmed() : Host.trimmed();
    const int port = viaProxy ? ProxyPort : Port;
    QByteArray url = "ftp://";
    // An IPv6 address is written in brackets in an address.
    url += net::hostInAddress(host);
    url += ':' + QByteArray::number(port);
    // "%2F" first: the folder is taken from the server's root, not from the login folder.
    url += "/%2F";
    const QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts)
        url += QUrl::toPercentEncoding(part) + '/';
    if (!name.isEmpty())
        url += QUrl::toPercentEncoding(name);
    return url;
}

bool FtpClient::Connect() {
    if (Busy())
        return false;
    emit OnStatus(QStringLiteral("Connecting to ") + Host.trimmed());
    if (!run(QStringLiteral("/"), QString(), Body::None))
        return false;
    connected_ = true;
    currentDir_ = QStringLiteral("/");
    emit OnConnect();
    return true;
}

void FtpClient::Disconnect() {
    if (Busy()) {
        transfer_.abort();
        return;
    }
    transfer_.dropConnection();
    if (connected_) {
        connected_ = false;
        emit OnDisconnect();
    }
}

void FtpClient::Abort() {
    transfer_.abort();
}

bool FtpClient::ChangeDir(const QString& folder) {
    if (Busy())
        return false;
    if (!run(folder, QString(), Body::None))
        return false;
    currentDir_ = folder;
    emit OnSuccess(ChangeDirCommand);
    return true;
}

bool FtpClient::List() {
    if (Busy())
        return false;
    listing_.clear();
    emit OnTransactionStart();
    const bool ok = run(currentDir_, QString(), Body::Listing);
    emit OnTransactionStop();
    if (!ok)
        return false;
    takeListingLines();
    if (!listing_.isEmpty()) {
        listing_.clear();
        reportFailure(CURLE_PARTIAL_FILE, QStringLiteral("傳輸中斷,清單沒有收完整:Listing cut off inside a line"));
        return false;
    }
    emit OnSuccess(ListCommand);
    return true;
}

bool FtpClient::Download(const QString& remoteName, const QString& localPath, qint64 listedSize) {
    if (Busy())
        return false;
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly)) {
        lastError_ = file.errorString();
        emit OnError(0, file.errorString());
        emit OnFailure();
        return false;
    }
    file_ = &file;
    writeFailed_ = false;
    fileBytes_ = 0;
    lastByte_ = 0;
    sizeAnswer_ = openingCount_ = -1;
    listedSize_ = listedSize;
    emit OnTransactionStart();
    bool ok = run(currentDir_, remoteName, Body::File);
    emit OnTransactionStop();
    file_ = nullptr;
    // A transfer stopped for its bytes too many has reported no failure of its own (run leaves it to here).
    const bool stopped = tooLong_ && !transfer_.aborted();
    if ((ok || stopped) && !net::IsWholeBody(fileBytes_, lastByte_, fileLength(), TextLines)) {
        reportFailure(CURLE_PARTIAL_FILE, net::NotWholeText(fileBytes_, fileLength(), TextLines));
        ok = false;
    }
    if (ok && !file.commit()) {
        emit OnError(0, file.errorString());
        emit OnFailure();
        ok = false;
    }
    if (!ok) {
        file.cancelWriting();
        return false;
    }
    emit OnSuccess(DownloadCommand);
    return true;
}

bool FtpClient::run(const QString& folder, const QString& name, Body body) {
    CURL* curl = transfer_.handle();
    // A file is read to the end of its data connection, never only as far as the length the server announced;
    // its size is asked for all the same (a refusal does not stop the transfer), to be held against what came.
    const bool file = body == Body::File;
    net::TextList sizeCommand;
    if (file && !name.contains(QLatin1Char('\r')) && !name.contains(QLatin1Char('\n')))
        sizeCommand.Append("*SIZE " + name.toUtf8());
    curl_easy_setopt(curl, CURLOPT_IGNORE_CONTENT_LENGTH, file ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_PREQUOTE, sizeCommand.list());
    const bool viaProxy = !ProxyHost.trimmed().isEmpty();
    curl_easy_setopt(curl, CURLOPT_URL, address(folder, name).constData());
    // The proxy's firewall login: the proxy learns the data host from the user name.
    const QString user = viaProxy ? UserID + QLatin1Char('@') + Host.trimmed() : UserID;
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, Password.toUtf8().constData());
    // Proxy variables of the environment must not reroute the transfer.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_NETRC, (long)CURL_NETRC_IGNORED);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, (long)CURLFTPMETHOD_SINGLECWD);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Timeouts.connectMs);
    curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, Timeouts.connectMs);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, Timeouts.stallMs / 1000));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, Timeouts.stallMs / 1000));
    curl_easy_setopt(curl, CURLOPT_NOBODY, body == Body::None ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 0L);
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &FtpClient::receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    // The commands sent are counted from libcurl's trace of them; of a command only its word is read (SIZE), its
    // text is never kept (the password's holds the password).
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &ControlTrace::callback);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &FtpClient::progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    BytesTotal = BytesRecvd = BytesSent = 0;
    tooLong_ = false;
    const int result = transfer_.perform();
    curl_easy_setopt(curl, CURLOPT_PASSWORD, "");
    curl_easy_setopt(curl, CURLOPT_PREQUOTE, nullptr);
    if (result == CURLE_OK && !writeFailed_)
        return true;
    // Stopped for bytes beyond the file's length: Download says so.
    if (tooLong_ && !transfer_.aborted())
        return false;
    if (transfer_.aborted()) {
        connected_ = false;
        lastError_ = QStringLiteral("Transfer aborted.");
        emit OnStatus(QStringLiteral("Transfer aborted."));
        return false;
    }
    reportFailure(writeFailed_ ? CURLE_WRITE_ERROR : result);
    return false;
}

net::BodyLength FtpClient::fileLength() const {
    net::BodyLength length;
    for (qint64 given : {sizeAnswer_, openingCount_, listedSize_})
        if (given >= 0)
            length.given << given;
    return length;
}

void FtpClient::reportFailure(int code, const QString& text) {
    lastError_ = text;
    emit OnError(code, text);
    emit OnFailure();
}

void FtpClient::reportFailure(int code) {
    lastError_ = net::Transfer::errorText(code);
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_URL_MALFORMAT:
        connected_ = false;
        emit OnInvalidHost();
        break;
    case CURLE_COULDNT_CONNECT:
        connected_ = false;
        emit OnConnectionFailed();
        break;
    case CURLE_LOGIN_DENIED:
        connected_ = false;
        // A login refused while the program had no password to give asks for one.
        if (Password.isEmpty())
            emit OnAuthenticationNeeded();
        else
            emit OnAuthenticationFailed();
        break;
    default:
        emit OnError(code, net::Transfer::errorText(code));
        emit OnFailure();
        break;
    }
}

size_t FtpClient::receive(char* data, size_t size, size_t count, void* self) {
    auto* client = static_cast<FtpClient*>(self);
    const size_t bytes = size * count;
    if (client->file_) {
        // A server that goes on sending past every length it gave would fill the disk: the file has failed at
        // its first byte too many.
        if (client->fileLength().exceededBy(client->fileBytes_ + (qint64)bytes)) {
            client->tooLong_ = true;
            client->fileBytes_ += (qint64)bytes;
            return 0;
        }
        if (client->file_->write(data, (qint64)bytes) != (qint64)bytes) {
            client->writeFailed_ = true;
            return 0;
        }
        client->fileBytes_ += (qint64)bytes;
        if (bytes > 0)
            client->lastByte_ = data[bytes - 1];
    } else {
        client->listing_.append(data, (qsizetype)bytes);
        client->takeListingLines();
    }
    return bytes;
}

int FtpClient::progress(void* self, long long downloadTotal, long long downloaded, long long, long long) {
    auto* client = static_cast<FtpClient*>(self);
    if (downloaded != client->BytesRecvd) {
        // A file is read to the end of its connection, so libcurl counts no total of its own: the length the
        // server announced stands in for it.
        qint64 announced = downloadTotal;
        for (qint64 given : {client->sizeAnswer_, client->openingCount_, client->listedSize_})
            if (announced <= 0 && given > 0)
                announced = given;
        client->BytesTotal = std::max<qint64>(announced, downloaded);
        client->BytesRecvd = downloaded;
        emit client->OnPacketRecvd();
    }
    return 0;
}

void FtpClient::takeListingLines() {
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = listing_.indexOf('\n', start);
        if (end < 0)
            break;
        QByteArray line = listing_.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        start = end + 1;
        // Listings come in Latin letters and digits; anything else is taken as UTF-8.
        emit OnListItem(QString::fromUtf8(line));
    }
    listing_.remove(0, std::min(start, listing_.size()));
}
