#include "marketdata/downloadwindow.h"

#include "db/frmDb.h"
#include "marketdata/fnstk309.h"
#include "platform/net/ftpclient.h"
#include "platform/net/httpclient.h"
#include "session/fm98.h"

#include <QCloseEvent>
#include <QPushButton>

DownloadWindow::DownloadWindow(QWidget* owner, const char* name, const QString& caption) : QDialog(owner) {
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    // Open beside the main window, on top of it, until the user closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    NMFTP1 = new FtpClient(this);
    NMFTP1->setObjectName(QStringLiteral("NMFTP1"));
    NMHTTP1 = new HttpClient(this);
    NMHTTP1->setObjectName(QStringLiteral("NMHTTP1"));
    btnSettings = new QPushButton(QStringLiteral("連線進階設定"), this);
    btnSettings->setObjectName(QStringLiteral("btnSettings"));
    btnSettings->setAutoDefault(false);
    connect(btnSettings, &QPushButton::clicked, this, &DownloadWindow::btnSettingsClick);
}

void DownloadWindow::FormActivate() {
    fm098->LoadConnectionSettings();
    dataservice::ApplyProxyRule(*NMFTP1, fm098->SessionLinkType, fm098->SessionProxyIp, fm098->SessionProxyPort);
}

void DownloadWindow::btnSettingsClick() {
    OpenConnectionSettings(this);
    // The window is active again once the settings close.
    FormActivate();
}

dataservice::Settings DownloadWindow::settings() const {
    return dataservice::Settings::Load(fmDb->ADOQuery3);
}

void DownloadWindow::ForgetListedSizes() {
    listedSizes_.clear();
}

void DownloadWindow::NoteListedSize(const dataservice::ListingEntry& entry) {
    if (!entry.folder && entry.size >= 0)
        listedSizes_.insert(entry.name, entry.size);
}

bool DownloadWindow::DownloadFtpFile(const QString& name) {
    return NMFTP1->Download(name, dataservice::DataFolder() + QLatin1Char('/') + dataservice::KeptName(name),
                            listedSizes_.value(name, -1));
}

bool DownloadWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void DownloadWindow::closeEvent(QCloseEvent* event) {
    FormClose();
    if (running_ > 0) {
        // The handler that waits for the transfer still uses the window: hide it now, free it when the
        // handler returns.
        closing_ = true;
        hide();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void DownloadWindow::FormClose() {
    NMFTP1->Disconnect();
    NMFTP1->Abort();
    NMHTTP1->Disconnect();
    NMHTTP1->Abort();
}

DownloadWindow::Run::Run(DownloadWindow& window) : window_(window) {
    // The connection settings wait until the transfers of the run have ended.
    if (window_.running_++ == 0)
        window_.btnSettings->setEnabled(false);
}

DownloadWindow::Run::~Run() {
    if (--window_.running_ > 0)
        return;
    window_.btnSettings->setEnabled(true);
    if (window_.closing_)
        window_.deleteLater();
}
