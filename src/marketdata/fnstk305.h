#pragma once

#include "marketdata/conversionview.h"
#include "marketdata/downloadwindow.h"

#include <QDate>
#include <QPointer>
#include <functional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class Spread;

// Manual download: the closing-data files of a chosen month, listed from a station with check boxes; the
// ticked ones are downloaded into Doc3 (converted later by the conversion window or the next update).
class Tfmstk305 : public DownloadWindow, public TickedFiles {
    Q_OBJECT
public:
    // today: the computer's date, which chooses the year and month shown first.
    explicit Tfmstk305(QWidget* owner = nullptr, const QDate& today = QDate::currentDate());

    void FormCreate(const QDate& today);
    void Button1Click();
    void Button2Click();
    void btnConnectClick();
    void btnHttpClick();
    void btnCancelClick();

    QLabel* txtTitle;
    QLabel* Label1;
    QLabel* lbTime;
    QComboBox* cmbYY;
    QComboBox* cmbMM;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* btnConnect;
    Spread* vaSpread2;
    QPushButton* btnHttp;
    QPushButton* btnCancel;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* memoHttp;
    QStatusBar* StatusBar1;

    QString StationNo;
    QString StationHost;
    QString HttpPageMode;
    QString FtpListMode;
    int ListedCount = 0;
    int ChosenMonth = 0;
    QString CurrentFile;

private:
    void connectHttpStation(int station);
    bool monthChosen();
    // The day list of the chosen month into the file list; false when it did not arrive whole or listed nothing.
    bool RequestDayList();
    void ParseDayList(const QByteArray& page);
    bool ConnectFtpStation();
    void ListMonthFiles();
    // Ends a listing of the chosen month that arrived whole: a list without any name says so, and names that
    // cannot be files of Doc3 are counted in the status. False when the list is empty.
    bool monthListed();
    void AddFtpListEntry(const QString& line);
    // Fetches each ticked file in turn; false when the download was cancelled or the window closed meanwhile.
    bool fetchTicked(const std::function<void(const QString& name)>& fetch);
    // Logs a ticked file as downloaded or failed.
    void logFile(const QString& name, bool fetched);
    QString failedText(int ticked) const;
    void DownloadCheckedHttp();
    void DownloadCheckedFtp();
    void NMHTTP1Success();
    void NMHTTP1Failure();
    void connectFtpEvents();
    void appendFile(const QString& name);
    void setStationsEnabled(bool enabled);
    void status(const QString& text);

    bool downloading_ = false;
    // Names of the month's list, and those not listed as they cannot be files of Doc3.
    int namesListed_ = 0;
    int namesRefused_ = 0;
    bool cancelled_ = false;
    // Ticked files of the running download that failed.
    int failedCount_ = 0;
};
extern QPointer<Tfmstk305> fmstk305;
