#pragma once

#include "marketdata/dataservice.h"

#include <QDialog>
#include <QHash>

class FtpClient;
class HttpClient;
class QPushButton;

// What the automatic update and the manual download windows share: their FTP and HTTP clients, the button
// that opens the connection settings, the proxy rule applied at every activation, and closing during a
// transfer.
//
// A subclass builds its controls and wraps each handler that transfers in a Run, so that closing the window
// meanwhile aborts the transfer and the window is freed only after the handler has returned. Its loops ask
// stopped() after each transfer.
class DownloadWindow : public QDialog {
    Q_OBJECT
public:
    DownloadWindow(QWidget* owner, const char* name, const QString& caption);

    // Applies the proxy rule of the running program's connection settings to the FTP client.
    void FormActivate();
    // Opens the connection settings; their new values apply at once.
    void btnSettingsClick();

    FtpClient* NMFTP1;
    HttpClient* NMHTTP1;
    // "連線進階設定"
    QPushButton* btnSettings;

protected:
    // Marks a handler that transfers, for as long as it runs; the connection settings are closed to the user
    // meanwhile.
    class Run {
    public:
        explicit Run(DownloadWindow& window);
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        DownloadWindow& window_;
    };

    // Whether the window was closed during the running handler: its loop ends at once.
    bool closing() const { return closing_; }
    // The data service's settings, read afresh for each run.
    dataservice::Settings settings() const;

    // The sizes of the files that the listing of the month folder they are fetched from gave: a server that
    // gives no size of its own for a transfer still cannot pass a cut file off as whole.
    void ForgetListedSizes();
    void NoteListedSize(const dataservice::ListingEntry& entry);
    // Fetches the file `name` of the FTP client's current folder into Doc3 under the name it is kept by
    // (dataservice::KeptName); false when it failed.
    bool DownloadFtpFile(const QString& name);

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Disconnects and aborts both clients.
    virtual void FormClose();

private:
    int running_ = 0;
    bool closing_ = false;
    QHash<QString, qint64> listedSizes_;
};
