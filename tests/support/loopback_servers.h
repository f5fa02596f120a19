#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A test server on 127.0.0.1, started from one of the scripts beside this file and stopped with the object.
// Its content is the folder root(): the test writes the files it serves there.
class LoopbackServer {
public:
    // script: "loopback_http.py" or "loopback_ftp.py"; extra arguments after --root.
    explicit LoopbackServer(const QString& script, const QStringList& arguments = {});
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // "127.0.0.1:<port>", a data host setting.
    QString host() const;
    QString root() const { return root_.path(); }
    // Writes a file under root() (folders made as needed).
    void put(const QString& relativePath, const QByteArray& content) const;
    // Removes a file under root() (a stall, to release the request it holds).
    void remove(const QString& relativePath) const;
    // The requests the server answered so far: path and query each for HTTP, "CMD argument" for FTP.
    QStringList requests() const;
    // The lines of a log the server keeps under root() (see the scripts: "kept-open.log", "sent.log").
    QStringList log(const QString& name) const;

private:
    QTemporaryDir root_;
    QProcess process_;
    int port_ = 0;
};

// The HTTP server of the data host.
class HttpServer : public LoopbackServer {
public:
    HttpServer() : LoopbackServer(QStringLiteral("loopback_http.py")) {}
};

// An FTP server for one account.
class FtpServer : public LoopbackServer {
public:
    FtpServer(const QString& user, const QString& password)
        : LoopbackServer(QStringLiteral("loopback_ftp.py"),
                         {QStringLiteral("--user"), user, QStringLiteral("--password"), password}) {}
};
