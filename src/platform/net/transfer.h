#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

typedef void CURL;
typedef void CURLM;
struct curl_slist;

namespace net {

// How long a transfer may wait: for the connection, and for bytes once it is open. A transfer whose speed stays
// under one byte a second for stallMs ends as failed; libcurl takes the speed as an average over the last few
// seconds, so a server that falls silent ends the transfer about five seconds after stallMs has passed.
struct Timeouts {
    long connectMs = 20000;
    long stallMs = 30000;
};
// The time-outs every new transfer takes.
Timeouts& defaultTimeouts();

// What a server said of the length of a body it sent: every length it gave (HTTP's Content-Length; FTP's answer
// to SIZE, the byte count of the reply that opens the transfer, the size in the folder's listing), and whether
// the transfer itself marked where the body ends (a chunked HTTP body, whose end libcurl checks).
struct BodyLength {
    QList<qint64> given;
    bool endMarked = false;
    bool known() const { return endMarked || !given.isEmpty(); }
    // Whether a body of `bytes` is already longer than the largest length the server gave: the transfer stops
    // there, as no byte more can make it whole. A length that is no number (-1) allows no byte at all.
    bool exceededBy(qint64 bytes) const;
};

// Texts handed to libcurl as one list (a request's headers, commands sent before a transfer), freed with it.
class TextList {
public:
    TextList() = default;
    ~TextList();
    TextList(const TextList&) = delete;
    TextList& operator=(const TextList&) = delete;

    void Append(const QByteArray& text);
    curl_slist* list() const { return list_; }

private:
    curl_slist* list_ = nullptr;
};

// The one rule of a whole download, for both protocols and every window. A body read to the end of its
// connection is whole when every length the server gave is the number of bytes that arrived: one that
// disagrees, shorter or longer, is a failed download. A body of text lines is never empty: an empty one is no
// file, whatever length came with it. Where the server gave no length at all, a body of text lines is whole
// only when its last line ends with a line end (a transfer cut off when the connection closed looks whole to
// the client otherwise).
bool IsWholeBody(qint64 bytes, char lastByte, const BodyLength& length, bool textLines);

// Why a body that arrived is no file, in the words of Transfer::errorText: an empty one, one longer than a
// length the server gave (read no further than its first byte too many), or one cut short.
QString NotWholeText(qint64 bytes, const BodyLength& length, bool textLines);

// A host name or address as it stands in an address: IPv6 in brackets, a name in its ASCII form. A text that
// is no host (blanks, slashes, '@' and the like) gives an empty text, so it can never change the address.
QByteArray hostInAddress(const QString& host);

// One libcurl transfer handle, run so that the window that waits for it keeps painting and answering its
// buttons: the call returns when the transfer has ended, and Qt's events are processed meanwhile. Abort, from
// a button pressed during the call, ends the transfer at once.
class Transfer {
public:
    Transfer();
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // The handle to set the request's options on; its connection is kept for the next request.
    CURL* handle() const { return easy_; }
    // Runs the request; returns the libcurl result (CURLE_ABORTED_BY_CALLBACK after Abort).
    int perform();
    // Ends the running request, if any; it returns as aborted.
    void abort();
    bool busy() const { return busy_; }
    bool aborted() const { return aborted_; }
    // Closes the kept connection: the next request opens a new one.
    void dropConnection();
    // What a result code means: a sentence in Chinese, then libcurl's own text ("無法連線到主機:Couldn't
    // connect to server").
    static QString errorText(int code);

private:
    void create();
    void destroy();

    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    bool busy_ = false;
    bool aborted_ = false;
};

} // namespace net
