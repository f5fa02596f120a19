#include "platform/net/transfer.h"

#include <QCoreApplication>
#include <QUrl>
#include <cctype>
#include <curl/curl.h>

namespace net {

Timeouts& defaultTimeouts() {
    static Timeouts timeouts;
    return timeouts;
}

QByteArray hostInAddress(const QString& host) {
    if (host.contains(QLatin1Char(':'))) {
        for (QChar c : host)
            if (!isxdigit(c.toLatin1()) && c != QLatin1Char(':') && c != QLatin1Char('.'))
                return {};
        return '[' + host.toLatin1() + ']';
    }
    return QUrl::toAce(host);
}

Transfer::Transfer() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    create();
}

Transfer::~Transfer() {
    destroy();
}

void Transfer::create() {
    multi_ = curl_multi_init();
    easy_ = curl_easy_init();
}

void Transfer::destroy() {
    if (easy_)
        curl_easy_cleanup(easy_);
    if (multi_)
        curl_multi_cleanup(multi_);
    easy_ = nullptr;
    multi_ = nullptr;
}

int Transfer::perform() {
    if (busy_)
        return CURLE_AGAIN;
    busy_ = true;
    aborted_ = false;
    curl_multi_add_handle(multi_, easy_);
    CURLcode result = CURLE_OK;
    for (;;) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        bool done = false;
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy_) {
                result = message->data.result;
                done = true;
            }
        }
        if (done)
            break;
        curl_multi_poll(multi_, nullptr, 0, 20, nullptr);
        // The waiting window paints and its buttons (cancel, close) answer while the bytes come in.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (aborted_) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
    }
    curl_multi_remove_handle(multi_, easy_);
    busy_ = false;
    // A transfer broken off leaves its connection in no known state: the next request starts afresh.
    if (aborted_)
        dropConnection();
    return result;
}

void Transfer::abort() {
    if (busy_)
        aborted_ = true;
}

void Transfer::dropConnection() {
    if (busy_) {
        aborted_ = true;
        return;
    }
    // The connections live in the multi handle's cache; the request options stay on the easy handle.
    curl_multi_cleanup(multi_);
    multi_ = curl_multi_init();
}

QString Transfer::errorText(int code) {
    return QString::fromUtf8(curl_easy_strerror(static_cast<CURLcode>(code)));
}

} // namespace net
