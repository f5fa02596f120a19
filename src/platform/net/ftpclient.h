#pragma once

#include "platform/net/transfer.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QSaveFile;

// An FTP client that works the way the download windows use it: set the host, port, account and proxy, then
// Connect, ChangeDir, List and Download, each call returning when its operation has ended and its events
// have been raised. Data connections are active (the server connects back), listings arrive as the server's
// raw lines, and a proxy is logged into as "user@host" (the firewall login of the data host's proxy).
//
// The password is handed to libcurl only: it never goes into an address, an event or a status text.
class FtpClient : public QObject {
    Q_OBJECT
public:
    // The command kinds that Success reports.
    enum Command { ChangeDirCommand = 0, ListCommand = 4, DownloadCommand = 8, UploadCommand = 9 };

    explicit FtpClient(QObject* parent = nullptr);
    ~FtpClient() override;

    QString Host;
    int Port = 21;
    QString UserID;
    QString Password;
    // A proxy host makes every connection go through it; an empty one (and port 0) connects directly.
    QString ProxyHost;
    int ProxyPort = 0;

    // Each returns whether the operation succeeded; a failed one has raised its events (Failure, Error and
    // the like). A call made while another transfer of this client runs does nothing and returns false.
    bool Connect();
    void Disconnect();
    // Ends the running operation at once; it returns false.
    void Abort();
    bool ChangeDir(const QString& folder);
    // Lists the current folder: one list-item event for each line of the listing. Every line of a listing ends
    // with a line end, so one whose last line has none was cut off in transfer: that line is no entry, and the
    // listing fails.
    bool List();
    // Fetches `remoteName` of the current folder into `localPath`. The file appears only when the whole
    // transfer has succeeded; a broken one leaves nothing behind, not even an earlier file's partial copy.
    //
    // The data connection is read to its end, whatever length the server announced, but never past the first
    // byte beyond the largest length it gave, and the file is whole only as net::IsWholeBody judges it against
    // every length the server gave: its answer to SIZE, the byte count of its reply opening the transfer, and
    // `listedSize`, the size a listing line gave (-1 for none). A server may end a transfer cut short as if it
    // were whole; where the files are TextLines, an empty file is no file, and where the server gave no length, a
    // file that stops inside a line is taken as cut off.
    bool Download(const QString& remoteName, const QString& localPath, qint64 listedSize = -1);

    bool Connected() const { return connected_; }
    // Why the last operation failed, as libcurl words it.
    const QString& LastError() const { return lastError_; }
    bool Busy() const { return transfer_.busy(); }
    const QString& CurrentDir() const { return currentDir_; }

    // Byte counters of the running transfer.
    qint64 BytesTotal = 0;
    qint64 BytesRecvd = 0;
    qint64 BytesSent = 0;

    // The files fetched are text whose every line ends with a line end.
    bool TextLines = false;

    // Sets the time-outs of this client's transfers.
    net::Timeouts Timeouts = net::defaultTimeouts();

signals:
    void OnConnect();
    void OnDisconnect();
    void OnConnectionFailed();
    void OnInvalidHost();
    void OnAuthenticationNeeded();
    void OnAuthenticationFailed();
    void OnFailure();
    void OnError(int code, const QString& text);
    void OnStatus(const QString& text);
    void OnSuccess(int command);
    void OnListItem(const QString& line);
    void OnPacketRecvd();
    void OnPacketSent();
    void OnTransactionStart();
    void OnTransactionStop();

private:
    enum class Body { None, Listing, File };
    bool run(const QString& folder, const QString& name, Body body);
    QByteArray address(const QString& folder, const QString& name) const;
    void reportFailure(int code);
    // A failure that libcurl does not see (a file that is not whole, a listing cut off): its error text.
    void reportFailure(int code, const QString& text);
    // Every length the server gave for the file in transfer.
    net::BodyLength fileLength() const;
    static size_t receive(char* data, size_t size, size_t count, void* self);
    // libcurl's trace of the control connection (ControlTrace): the commands' bytes are counted, of each command
    // only its word is looked at (SIZE, whose answer gives the file's length; the rest of a command is never read,
    // as the password's holds the password), and the server's answers that give a file's length are read.
    friend struct ControlTrace;
    void commandSent(const char* data, size_t size);
    void readReply(const QByteArray& line);
    static int progress(void* self, long long downloadTotal, long long downloaded, long long, long long);
    // Raises a list-item event for each whole line of the listing received so far.
    void takeListingLines();

    net::Transfer transfer_;
    bool connected_ = false;
    QString lastError_;
    QString currentDir_ = QStringLiteral("/");
    QByteArray listing_;
    QSaveFile* file_ = nullptr;
    bool writeFailed_ = false;
    // The file in transfer went on past the largest length the server gave for it.
    bool tooLong_ = false;
    // Of the file in transfer: the bytes written and the last of them, and the lengths the server gave for it
    // (its answer to SIZE, the count in the reply that opened the transfer).
    qint64 fileBytes_ = 0;
    char lastByte_ = 0;
    bool sizeAsked_ = false;
    qint64 sizeAnswer_ = -1;
    qint64 openingCount_ = -1;
    qint64 listedSize_ = -1;
};
