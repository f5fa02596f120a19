#pragma once

#include "platform/net/transfer.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// An HTTP client for pages and data files: Get returns when the request has ended, after OnSuccess or
// OnFailure. Only an answer with a status from 200 to 299 is a success; after anything else (another status,
// a refused connection, a time-out, a broken answer) the body is empty, so no earlier body is read in its
// place. Requests always go direct, whatever proxy the environment names.
//
// A body whose length the answer gives (Content-Length, or the end of a chunked body) is a success only when
// all of it arrived. An answer without a length ends when the server closes the connection, so a transfer cut
// off there cannot be told from a whole one by the client: LengthKnown() says so, and the caller judges the
// body by what it holds.
class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    bool Get(const QString& address);
    void Abort();
    void Disconnect();
    bool Busy() const { return transfer_.busy(); }

    // The body of the last successful answer, as received.
    const QByteArray& Body() const { return body_; }
    // Whether the last answer gave the length of its body (Content-Length or chunked), so that a body that
    // arrived is known to be whole.
    bool LengthKnown() const { return lengthKnown_; }
    // Why the last request failed: the status line's code or libcurl's text.
    const QString& FailureText() const { return failureText_; }

    net::Timeouts Timeouts = net::defaultTimeouts();

signals:
    void OnSuccess();
    void OnFailure();

private:
    static size_t receive(char* data, size_t size, size_t count, void* self);
    static size_t header(char* data, size_t size, size_t count, void* self);

    net::Transfer transfer_;
    QByteArray body_;
    QString failureText_;
    bool chunked_ = false;
    bool lengthKnown_ = false;
};
