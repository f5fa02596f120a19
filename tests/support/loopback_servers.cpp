/*
 * Runs a Python script as a child process that serves a temporary folder; the two sides meet only
 * in that folder and in one line of standard output. The constructor blocks until that line has
 * given the port, so a finished object can name its host at once. Tests then change the folder
 * with put and remove, and read back through log what the script wrote there.
 */
#include "support/loopback_servers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

LoopbackServer::LoopbackServer(const QString& script, const QStringList& arguments) {
    if (!root_.isValid())
        throw std::runtime_error("no temporary folder for the server");
    // Debian's python, which has pyftpdlib; a python of another PATH may not.
    process_.setProgram(QStringLiteral("/usr/bin/python3"));
    process_.setArguments(QStringList{QStringLiteral(KESTROVA_SOURCE_DIR "/tests/support/") + script,
                                      QStringLiteral("--root"), root_.path()} +
                          arguments);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (!process_.waitForStarted(10000))
        throw std::runtime_error("the test server did not start");
    // Output can arrive in pieces, so they are gathered until a line is whole; the 15 seconds
    // count anew for each piece.
    QByteArray line;
    while (!line.contains('\n')) {
        if (!process_.waitForReadyRead(15000))
            throw std::runtime_error("the test server did not say its port");
        line += process_.readAll();
    }
    line = line.left(line.indexOf('\n')).trimmed();
    if (!line.startsWith("PORT "))
        throw std::runtime_error("the test server said no port");
    // "PORT 8021" gives 8021: five characters are the word and its space.
    port_ = line.mid(5).toInt();
}

LoopbackServer::~LoopbackServer() {
    process_.kill();
    // The process must be gone before root_ deletes the folder it serves.
    process_.waitForFinished(5000);
}

QString LoopbackServer::host() const {
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

void LoopbackServer::put(const QString& relativePath, const QByteArray& content) const {
    const QString path = root_.filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write a server file");
}

void LoopbackServer::remove(const QString& relativePath) const {
    QFile::remove(root_.filePath(relativePath));
}

QStringList LoopbackServer::requests() const {
    return log(QStringLiteral("requests.log"));
}

QStringList LoopbackServer::log(const QString& name) const {
    QFile file(root_.filePath(name));
    // A log not yet written reads as no lines.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
