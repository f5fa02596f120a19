/*
 * Runs libcurl requests on the calling thread while Qt events go on being handled, and judges
 * whether what arrived is a whole body. perform drives the easy handle through the multi handle in
 * short steps, so slots can run in the middle of a request. For that reason busy_ turns away a
 * second run, and abort and dropConnection only raise aborted_ during one, leaving the loop to act
 * on it.
 */
#include "platform/net/transfer.h"

#include <QCoreApplication>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <curl/curl.h>

namespace net {

Timeouts& defaultTimeouts() {
    static Timeouts timeouts;
    return timeouts;
}

TextList::~TextList() {
    curl_slist_free_all(list_);
}

void TextList::Append(const QByteArray& text) {
    // A failed append returns null and leaves the old list as it was, so list_ keeps pointing at
    // it and the destructor can still free it.
    if (curl_slist* longer = curl_slist_append(list_, text.constData()))
        list_ = longer;
}

bool BodyLength::exceededBy(qint64 bytes) const {
    if (given.isEmpty())
        return false;
    // With lengths 100 and 120 given, 120 bytes are within bounds here and 121 are not, though
    // IsWholeBody accepts neither count.
    return bytes > *std::max_element(given.begin(), given.end());
}

bool IsWholeBody(qint64 bytes, char lastByte, const BodyLength& length, bool textLines) {
    if (textLines && bytes == 0)
        return false;
    for (qint64 given : length.given)
        if (given != bytes)
            return false;
    if (length.known() || !textLines)
        return true;
    // Without a length, "a\nb" counts as cut off because its last byte is 'b'; with a given length
    // of 3 it is whole.
    return lastByte == '\n';
}

QString NotWholeText(qint64 bytes, const BodyLength& length, bool textLines) {
    if (textLines && bytes == 0)
        return QStringLiteral("主機送來的檔案是空的:Empty file");
    if (length.exceededBy(bytes))
        return QStringLiteral("檔案比主機所說的長度還長,沒有收下:More bytes than the server announced");
    return Transfer::errorText(CURLE_PARTIAL_FILE);
}

QByteArray hostInAddress(const QString& host) {
    // A colon marks the text as IPv6: "::1" becomes "[::1]", while "host:21" is refused at its
    // 'h'.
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
    // processEvents below can run a slot that calls this again while the handle is still in use.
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
                // The result is copied out now, as the message does not outlive the handle's
                // removal from the multi handle.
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
    // Must be cleared before dropConnection, which would otherwise only raise aborted_ again and
    // keep the connection.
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
    // perform is still using the multi handle further up the stack, so it cannot be freed here;
    // perform calls this again after its loop.
    if (busy_) {
        aborted_ = true;
        return;
    }
    // The connections live in the multi handle's cache; the request options stay on the easy handle.
    curl_multi_cleanup(multi_);
    multi_ = curl_multi_init();
}

QString Transfer::errorText(int code) {
    // What went wrong in the user's words first; libcurl's own English text follows for whoever helps them.
    const char* said;
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        said = "無法連線到主機";
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        said = "找不到這個主機名稱";
        break;
    case CURLE_COULDNT_RESOLVE_PROXY:
        said = "找不到代理伺服器";
        break;
    case CURLE_URL_MALFORMAT:
        said = "主機名稱或位址的格式不正確";
        break;
    case CURLE_LOGIN_DENIED:
        said = "主機拒絕登入,請檢查帳號及密碼";
        break;
    case CURLE_OPERATION_TIMEDOUT:
        said = "主機沒有回應,連線逾時";
        break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
        said = "主機上沒有這個檔案";
        break;
    case CURLE_REMOTE_ACCESS_DENIED:
        said = "主機拒絕存取這個檔案或資料夾";
        break;
    // NotWholeText also uses the first of these codes, for a body that ended short.
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        said = "傳輸中斷,檔案沒有收完整";
        break;
    case CURLE_WRITE_ERROR:
        said = "無法寫入下載的檔案";
        break;
    default:
        said = "傳輸失敗";
        break;
    }
    return QString::fromUtf8(said) + QLatin1Char(':') +
           QString::fromUtf8(curl_easy_strerror(static_cast<CURLcode>(code)));
}

} // namespace net
