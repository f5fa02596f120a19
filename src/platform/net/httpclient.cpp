#include "platform/net/httpclient.h"

#include <curl/curl.h>

HttpClient::HttpClient(QObject* parent) : QObject(parent) {}

HttpClient::~HttpClient() = default;

bool HttpClient::Get(const QString& address) {
    if (Busy())
        return false;
    CURL* curl = transfer_.handle();
    body_.clear();
    failureText_.clear();
    chunked_ = false;
    lengthKnown_ = false;
    const QByteArray url = address.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_NETRC, (long)CURL_NETRC_IGNORED);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Timeouts.connectMs);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, Timeouts.stallMs / 1000));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpClient::receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &HttpClient::header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    const int result = transfer_.perform();
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (result == CURLE_OK && status >= 200 && status <= 299) {
        curl_off_t length = -1;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // libcurl has checked either length against what arrived.
        lengthKnown_ = length >= 0 || chunked_;
        emit OnSuccess();
        return true;
    }
    body_.clear();
    failureText_ = result == CURLE_OK ? QStringLiteral("HTTP %1").arg(status) : net::Transfer::errorText(result);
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
    if (line.startsWith("http/"))
        client->chunked_ = false;
    else if (line.startsWith("transfer-encoding:") && line.contains("chunked"))
        client->chunked_ = true;
    return size * count;
}

size_t HttpClient::receive(char* data, size_t size, size_t count, void* self) {
    static_cast<HttpClient*>(self)->body_.append(data, (qsizetype)(size * count));
    return size * count;
}
