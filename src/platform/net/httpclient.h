#pragma once

#include "platform/net/transfer.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// An HTTP client for pages and data files: Get returns when the request has ended, after OnSuccess or
// OnFailure. Only "200 OK" is a success: a part of a file ("206 Partial Content") or any other status is a
// failure, as are a refused connection, a time-out and a broken answer; after a failure the body is empty, so
// no earlier body is read in its place. Requests always go direct, whatever proxy the environment names.
//
// Every request asks the server to close the connection after its answer, and the body is read to that close:
// a body is a success only when every Content-Length the answer gave is what arrived, or when a chunked body
// arrived to its end. One longer than its length fails as one shorter does, and is read no further than its
// first byte past the largest length given. An answer without a length ends when the server closes the
// connection, so a transfer cut off there cannot be told from a whole one by the client: Length() says what
// the server gave, and the caller judges the body by what it holds.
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
    // What the last answer said of its body's length: its Content-Length values, or a chunked body's end.
    const net::BodyLength& Length() const { return length_; }
    // Whether the last answer gave the length of its body (Content-Length or chunked), so that a body that
    // arrived is known to be whole.
    bool LengthKnown() const { return length_.known(); }

    net::Timeouts Timeouts = net::defaultTimeouts();

signals:
    void OnSuccess();
    void OnFailure();

private:
    static size_t receive(char* data, size_t size, size_t count, void* self);
    static size_t header(char* data, size_t size, size_t count, void* self);

    net::Transfer transfer_;
    QByteArray body_;
    // Of the answer being received: its Content-Length values and whether its body is chunked.
    net::BodyLength receiving_;
    net::BodyLength length_;
};
