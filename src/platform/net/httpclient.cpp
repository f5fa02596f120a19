#include "platform/net/httpclient.h"

#include <algorithm>
#include <curl/curl.h>

HttpClient::HttpClient(QObject* parent) : QObject(parent) {}

HttpClient::~HttpClient() = default;

bool HttpClient::Get(const QString& address) {
    if (Busy())
        return false;
    CURL* curl = transfer_.handle();
    body_.clear();
    receiving_ = {};
    length_ = {};
    // The connection closes after the answer, and the body is read to that close rather than to the length the
    // answer announces: bytes beyond a length that is too short are seen, not left on the connection.
    net::TextList headers;
    headers.Append("Connection: close");
    const QByteArray url = address.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_NETRC, (long)CURL_NETRC_IGNORED);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list());
    curl_easy_setopt(curl, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Timeouts.connectMs);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, Timeouts.stallMs / 1000));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpClient::receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &HttpClient::header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    const int result = transfer_.perform();
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    const char lastByte = body_.isEmpty() ? 0 : body_.back();
    const bool whole = net::IsWholeBody(body_.size(), lastByte, receiving_, false);
    // A server that keeps the connection open although asked to close it: once every byte it announced has
    // come and no more comes, the body is what it announced.
    const bool heldOpen = result == CURLE_OPERATION_TIMEDOUT && !receiving_.given.isEmpty() && whole;
    if ((result == CURLE_OK || heldOpen) && status == 200 && whole) {
        length_ = receiving_;
        emit OnSuccess();
        return true;
    }
    body_.clear();
    // A transfer broken off or longer than announced leaves the connection in no known state.
    transfer_.dropConnection();
    if (!transfer_.aborted())
        emit OnFailure();
    return false;
}

void HttpClient::Abort() {
    transfer_.abort();
}

void HttpClient::Disconnect() {
    transfer_.dropConnection();
}

size_t HttpClient::header(char* data, size_t size, size_t count, void* self) {
    const QByteArray line = QByteArray(data, (qsizetype)(size * count)).trimmed().toLower();
    auto* client = static_cast<HttpClient*>(self);
    // A status line starts the headers of an answer (after an interim "100 Continue" too).
    if (line.startsWith("http/")) {
        client->receiving_ = {};
    } else if (line.startsWith("transfer-encoding:") && line.contains("chunked")) {
        client->receiving_.endMarked = true;
    } else if (line.startsWith("content-length:")) {
        // Every length the answer gives counts; one that is no number agrees with no body.
        for (const QByteArray& value : line.mid(int(sizeof "content-length:") - 1).split(',')) {
            bool ok = false;
            const qint64 length = value.trimmed().toLongLong(&ok);
            client->receiving_.given << (ok && length >= 0 ? length : -1);
        }
    }
    return size * count;
}

size_t HttpClient::receive(char* data, size_t size, size_t count, void* self) {
    auto* client = static_cast<HttpClient*>(self);
    const qsizetype bytes = qsizetype(size * count);
    // A server that goes on sending past the length it announced is not read on into memory: the answer has
    // failed at its first byte too many.
    if (client->receiving_.exceededBy(client->body_.size() + bytes))
        return 0;
    client->body_.append(data, bytes);
    return size * count;
}
