#pragma once

#include "marketdata/conversionview.h"
#include "marketdata/downloadwindow.h"

#include <QPointer>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class Spread;

// Automatic update: finds the last trading day stored, downloads from a station the closing-data files of the
// days after it into Doc3, then converts, in date order, the files of Doc3 dated after that day and every day the
// run fetched because the database lacked it. Days from the first one after the last stored day that failed
// (download or conversion) on are not stored: a day that failed to download is fetched again by the next run,
// and a file that arrived whole and still fails waits for the user (the manual conversion without it, or the
// file removed or replaced). A day behind the last stored one that fails holds back no other day.
class Tfmstk306 : public DownloadWindow, public FileConversion {
    Q_OBJECT
public:
    explicit Tfmstk306(QWidget* owner = nullptr);
    ~Tfmstk306() override;

    void cmbAuto1Click();
    void cmbAuto2Click();
    void cmbAuto3Click();

    // The latest day of an underlying's table: mode "1" "YYYY/mm", "2" "YYYYmm", "3" "YYYYmmdd", else as stored.
    QString LastStoredDateOf(const QString& table, const QString& mode);
    void LoadStoredDates(const QString& table);
    bool IsFileDateStored(const QString& fileName) const;

    void RunHttpUpdate();
    void RunFtpUpdate();

    QLabel* txtTitle;
    QPushButton* cmbAuto1;
    QPushButton* cmbAuto2;
    QPushButton* cmbAuto3;
    QPlainTextEdit* Memo3;
    QPlainTextEdit* memoHttpDic;
    QStatusBar* StatusBar1;
    // Stored dates (column 1), download queue (column 2), months to fetch (column 1).
    Spread* vaSpread1;
    Spread* vaSpread2;
    Spread* vaSpread3;

    QString StationHost;
    QString HttpPageMode;
    QString FtpListMode;
    int LatestStoredMonth = 0;
    int QueuedCount = 0;
    QString CurrentMonth;
    QString CurrentFile;

private:
    void runStation(int station);
    // A run starts from empty lists and the stored days of the reference underlying.
    void startLists();
    void RequestMonthList();
    void ParseMonthList();
    void RequestDayLists();
    // Queues the days of a month's list not stored yet. `lastMonth`: the last month listed, which may have no file
    // yet.
    void ParseDayList(const QByteArray& page, bool lastMonth);
    // A month list of which not one month can be read: nothing the run could fetch is known.
    void noMonthListed();
    // What a month's list or listing held, once it has ended: `names` file names, of which `refused` are no
    // day's file that Doc3 may hold. A list without any name is a failed list, unless the month is the last one
    // listed; a name refused fails its month.
    void monthListed(const QString& month, int names, int refused, bool lastMonth);
    void DownloadQueuedHttp();
    void ConnectAndListMonths();
    void ListMonthFolders();
    void DownloadQueuedFtp();
    void AddFtpListEntry(const QString& line);
    void SortByFirstColumn(Spread* list);
    void ConvertNewFiles(int lastStoredDay);
    // GET of a path on the station's host; false when it failed.
    bool httpGet(const QString& path);
    // Ends a run that could not go on: the log and the status say why.
    void endRun(const QString& text);
    // A file saved into Doc3, or a download that failed: `logged` names it in the log and the last words, `how`
    // says what went wrong, and no day from `fromDay` (YYYYMMDD; a month's "00" for a whole month) on is converted
    // in this run.
    void fileFetched(const QString& file);
    void fetchFailed(const QString& logged, const QString& fromDay, const QString& how = QString());
    // A day (YYYYMMDD) that failed: from it on no day is converted in this run, unless it lies behind the last
    // stored day. `conversion`: its file arrived and failed to convert.
    void holdBackFrom(const QString& day, bool conversion);
    void sayFailures();
    void ftpOrFail(bool ok);
    void NMHTTP1Success();
    void NMHTTP1Failure();
    void NMFTP1TransactionStop();
    void append(Spread* list, int col, const QString& text);
    void status(const QString& text);

    // Folder names of the root listing, read as months once the listing has ended.
    bool listingRoot_ = false;
    QStringList rootFolders_;
    // File lines of the month folder being listed, and those whose name is no day's file.
    int listedNames_ = 0;
    int refusedNames_ = 0;
    // Files of the run saved into Doc3, and whether the server gave its month list.
    QStringList fetched_;
    bool serverReached_ = true;
    // Downloads and conversions of the run that failed, the downloads by name, and the first day they leave out
    // (YYYYMMDD).
    int failures_ = 0;
    QStringList failedDownloads_;
    QString failedFrom_;
    bool failedFromConversion_ = false;
    // The last stored day when the run began (YYYYMMDD as a number).
    int lastStoredDay_ = 0;
};
extern QPointer<Tfmstk306> fmstk306;
