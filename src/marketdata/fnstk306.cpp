#include "marketdata/fnstk306.h"

#include "db/frmDb.h"
#include "platform/error.h"
#include "platform/grid/spread.h"
#include "platform/net/ftpclient.h"
#include "platform/net/httpclient.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

QPointer<Tfmstk306> fmstk306;

using marketdata::named;

namespace {

// The underlying whose latest stored day tells how far the database is.
const QString kReferenceStkId = QStringLiteral("1000");

Spread* hiddenList(QWidget* parent, const char* name, int cols) {
    auto* list = named(new Spread(parent), name);
    list->SetMaxCols(cols);
    list->SetMaxRows(0);
    list->hide();
    return list;
}

} // namespace

Tfmstk306::Tfmstk306(QWidget* owner) : DownloadWindow(owner, "fmstk306", QStringLiteral("收盤資料自動更新")) {
    resize(700, 540);
    txtTitle = ui::makeTitleStrip(QStringLiteral("收盤資料自動更新"), this);
    cmbAuto1 = named(new QPushButton(QStringLiteral("自動化更新站一"), this), "cmbAuto1");
    cmbAuto2 = named(new QPushButton(QStringLiteral("自動化更新站二"), this), "cmbAuto2");
    cmbAuto3 = named(new QPushButton(QStringLiteral("自動化更新站三"), this), "cmbAuto3");
    for (QPushButton* b : {cmbAuto1, cmbAuto2, cmbAuto3})
        b->setAutoDefault(false);

    Memo3 = named(new QPlainTextEdit(this), "Memo3");
    Memo3->setReadOnly(true);
    memoHttpDic = named(new QPlainTextEdit(this), "memoHttpDic");
    memoHttpDic->hide();
    // The log of this window grows over its lifetime.
    BuildConversion(this, false);
    StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    vaSpread1 = hiddenList(this, "vaSpread1", 1);
    vaSpread2 = hiddenList(this, "vaSpread2", 2);
    vaSpread3 = hiddenList(this, "vaSpread3", 1);

    auto* stations = new QVBoxLayout;
    for (QPushButton* b : {cmbAuto1, cmbAuto2, cmbAuto3})
        stations->addWidget(b);
    stations->addStretch();
    stations->addWidget(btnSettings);
    auto* top = new QHBoxLayout;
    top->addLayout(stations);
    top->addWidget(Memo3, 1);
    auto* conversion = new QHBoxLayout;
    conversion->addWidget(Memo2, 3);
    conversion->addWidget(Memo4, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtTitle);
    layout->addLayout(top, 3);
    layout->addLayout(conversion, 2);
    layout->addWidget(PBar1);
    layout->addWidget(StatusBar1);

    connect(cmbAuto1, &QPushButton::clicked, this, &Tfmstk306::cmbAuto1Click);
    connect(cmbAuto2, &QPushButton::clicked, this, &Tfmstk306::cmbAuto2Click);
    connect(cmbAuto3, &QPushButton::clicked, this, &Tfmstk306::cmbAuto3Click);
    connect(NMHTTP1, &HttpClient::OnSuccess, this, &Tfmstk306::NMHTTP1Success);
    connect(NMHTTP1, &HttpClient::OnFailure, this, &Tfmstk306::NMHTTP1Failure);
    connect(NMFTP1, &FtpClient::OnListItem, this, &Tfmstk306::AddFtpListEntry);
    connect(NMFTP1, &FtpClient::OnTransactionStop, this, &Tfmstk306::NMFTP1TransactionStop);
}

Tfmstk306::~Tfmstk306() = default;

void Tfmstk306::cmbAuto1Click() {
    runStation(dataservice::FirstHttpStation);
}

void Tfmstk306::cmbAuto2Click() {
    runStation(dataservice::SecondHttpStation);
}

void Tfmstk306::cmbAuto3Click() {
    runStation(dataservice::FtpStation);
}

void Tfmstk306::runStation(int station) {
    Run running(*this);
    const QString lastStored = LastStoredDateOf(kReferenceStkId, QStringLiteral("3"));
    if (lastStored.isEmpty()) {
        // Without a stored day the run cannot tell from which day on the server's files are new.
        Memo3->clear();
        endRun(QStringLiteral("資料庫中還沒有收盤資料,請先手動下載及轉檔!"));
        ui::showMessage(QStringLiteral("資料庫中還沒有收盤資料,無法得知要從哪一天開始更新!"
                                       "請先以「手動下載」下載收盤資料,再以「手動轉檔」存入資料庫。"));
        return;
    }
    const int last = numtext::toInt(lastStored);
    lastStoredDay_ = last;
    // The station buttons come back on every way out of a run, an error's included.
    struct StationsBack {
        Tfmstk306* window;
        ~StationsBack() {
            for (QPushButton* b : {window->cmbAuto1, window->cmbAuto2, window->cmbAuto3})
                b->setEnabled(true);
        }
    } stationsBack{this};
    for (QPushButton* b : {cmbAuto1, cmbAuto2, cmbAuto3})
        b->setEnabled(false);
    NMFTP1->Disconnect();
    NMHTTP1->Disconnect();
    NMFTP1->Abort();
    NMHTTP1->Abort();
    StationHost = settings().hostOf(station);
    Memo3->clear();
    status(QStringLiteral("檔案下載中..."));
    QDir().mkpath(dataservice::DataFolder());
    fetched_.clear();
    failedFrom_.clear();
    failedFromConversion_ = false;
    failedDownloads_.clear();
    failures_ = 0;
    serverReached_ = true;
    try {
        if (station == dataservice::FtpStation)
            RunFtpUpdate();
        else
            RunHttpUpdate();
    } catch (...) {
        // The error goes on to the exception display; the window says that the run has ended.
        if (!closing())
            endRun(fetched_.isEmpty() ? QStringLiteral("下載失敗,沒有取得任何檔案!")
                                      : QStringLiteral("下載中斷,已下載的檔案留待下次轉檔!"));
        throw;
    }
    if (closing())
        return;
    if (!serverReached_) {
        endRun(QStringLiteral("下載失敗,沒有取得任何檔案!"));
        return;
    }
    status(QStringLiteral("檔案下載完成..."));
    if (fetched_.isEmpty() && failures_ == 0)
        Memo3->appendPlainText(QStringLiteral("沒有下載任何檔案..."));
    const QString converting = QStringLiteral("轉檔作業中...會花費較長時間...請勿關閉...不正常關閉會造成資料庫錯誤!");
    status(converting);
    Memo3->appendPlainText(converting);
    try {
        ConvertNewFiles(last);
    } catch (...) {
        if (!closing())
            endRun(StoppedText());
        throw;
    }
    if (closing())
        return;
    if (failures_ > 0) {
        sayFailures();
        return;
    }
    Memo3->appendPlainText(QStringLiteral("轉換完成..."));
    ui::showMessage(QStringLiteral("轉換完成!"));
    status(QStringLiteral("恭喜您!轉換完成!"));
}

// The last words of a run in which something failed. A transfer that failed is fetched again by the next run;
// a file that arrived whole and still fails would arrive the same way again, so it is named with its first
// failed lines and the ways on. A failed day after the last stored one holds back the days after it (no day is
// stored behind a missing one); one behind it failed alone.
void Tfmstk306::sayFailures() {
    const bool downloads = !failedDownloads_.isEmpty();
    const bool conversions = !FailedFiles().isEmpty();
    QStringList failed;
    if (downloads)
        failed << QStringLiteral("%1 個檔案下載失敗(%2)")
                      .arg(failedDownloads_.size())
                      .arg(marketdata::OneLine(failedDownloads_));
    if (conversions)
        failed << QStringLiteral("%1 個檔案轉檔失敗(%2)").arg(FailedFiles().size()).arg(FailureSummary());
    const QString what = QStringLiteral("有 ") + failed.join(QStringLiteral("、"));
    const bool interrupted = !failedFrom_.isEmpty();
    const QString wayOn = QStringLiteral("請在「手動轉檔」看它的轉檔記錄,不勾選它而轉換之後的日期,"
                                         "或在 Doc3 中移除或換掉它");

    QString logged = (interrupted ? QStringLiteral("更新中斷,") : QStringLiteral("部分資料沒有存入,")) + what;
    if (downloads)
        logged += conversions ? QStringLiteral(",下載失敗的檔案下次更新時再試") : QStringLiteral(",下次更新時再試");
    if (conversions)
        logged += QStringLiteral(",轉檔失敗的檔案本身有誤,") + wayOn;
    Memo3->appendPlainText(logged + QStringLiteral("..."));

    QString message = (interrupted ? QStringLiteral("更新中斷!") : QStringLiteral("部分資料沒有存入!")) + what;
    if (!interrupted)
        message += downloads ? QStringLiteral(",下載失敗的檔案下次更新時會再下載,其他的日期都已存入資料庫。")
                             : QStringLiteral(",其他的日期都已存入資料庫。");
    else if (failedFromConversion_)
        message += QStringLiteral(",從 %1 起的資料都沒有存入。").arg(failedFrom_ + QStringLiteral(".txt"));
    else
        message += QStringLiteral(",從失敗的那一天起的資料都留待下次更新。");
    if (conversions)
        message += QStringLiteral("轉檔失敗的檔案本身有誤,再下載也是同一個檔案:") + wayOn + QStringLiteral("。");
    ui::showMessage(message + QStringLiteral("請看記錄。"));
    status((interrupted ? QStringLiteral("更新中斷!") : QStringLiteral("部分資料沒有存入!")) +
           QStringLiteral("有 %1 個檔案下載或轉檔失敗,請看記錄。").arg(failures_));
}

void Tfmstk306::endRun(const QString& text) {
    Memo3->appendPlainText(text);
    status(text);
}

void Tfmstk306::fetchFailed(const QString& logged, const QString& fromDay, const QString& how) {
    Memo3->appendPlainText(logged + (how.isEmpty() ? QStringLiteral("下載失敗") : how) + QStringLiteral("..."));
    failedDownloads_ << logged + how;
    ++failures_;
    // A month whose days are unknown leaves out its days after the last stored one; a day behind the last
    // stored one fails alone.
    QString from = fromDay;
    if (from.endsWith(QLatin1String("00")))
        from = std::max(from, QString::number(lastStoredDay_ + 1));
    holdBackFrom(from, false);
}

void Tfmstk306::holdBackFrom(const QString& day, bool conversion) {
    if (day.toInt() <= lastStoredDay_)
        return;
    if (failedFrom_.isEmpty() || day < failedFrom_) {
        failedFrom_ = day;
        failedFromConversion_ = conversion;
    }
}

void Tfmstk306::ConvertNewFiles(int lastStoredDay) {
    static const QRegularExpression dayFile(QStringLiteral("^[0-9]{8}\\.txt$"));
    QStringList names = QDir(dataservice::DataFolder()).entryList(QDir::Files);
    std::sort(names.begin(), names.end());
    BeginConversionRun();
    for (const QString& name : names) {
        if (closing())
            return;
        // Only files named by their day are closing data; anything else in the folder is left as it is.
        if (!dayFile.match(name).hasMatch() || !closingdata::DayOfFileName(name).isValid()) {
            Memo3->appendPlainText(name + QStringLiteral(" 不是收盤資料檔,略過..."));
            continue;
        }
        // The days after the last stored one, and every day this run fetched because the database lacks it.
        const QString day = name.left(8);
        if (day.toInt() <= lastStoredDay && !fetched_.contains(name))
            continue;
        // Days are stored in date order: from a day that failed on, they wait until it is stored.
        if (!failedFrom_.isEmpty() && day >= failedFrom_) {
            Memo3->appendPlainText(name + (failedFromConversion_
                                               ? QStringLiteral("等 %1.txt 存入後再轉檔...").arg(failedFrom_)
                                               : QStringLiteral("留待下次更新...")));
            continue;
        }
        if (ConvertDataFile(name)) {
            Memo3->appendPlainText(name + QStringLiteral("更新完成..."));
        } else {
            Memo3->appendPlainText(name + QStringLiteral("轉檔失敗..."));
            ++failures_;
            holdBackFrom(day, true);
        }
    }
}

QString Tfmstk306::LastStoredDateOf(const QString& table, const QString& mode) {
    if (!closingdata::IsUnderlyingId(table.toStdString()))
        throw AppError(QStringLiteral("'%1' 不是現貨代號!").arg(table));
    Query& q = fmDb->ADOQuery3;
    // A database that no conversion has filled yet has no such table: it has no stored day.
    q.Close();
    q.SetSql(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    q.AddParam(table);
    q.Open();
    const bool exists = !q.Eof();
    q.Close();
    if (!exists)
        return {};
    q.SetSql(QStringLiteral("SELECT MAX(\"日期\") AS MaxDate FROM %1").arg(Query::QuoteName(table)));
    q.Open();
    const QString stored = q.FieldAsString(QStringLiteral("MaxDate"));
    q.Close();
    if (stored.isEmpty())
        return {};
    const QDate date = numtext::toDate(stored);
    if (mode == QLatin1String("1"))
        return date.toString(QStringLiteral("yyyy/MM"));
    if (mode == QLatin1String("2"))
        return date.toString(QStringLiteral("yyyyMM"));
    if (mode == QLatin1String("3"))
        return date.toString(QStringLiteral("yyyyMMdd"));
    return stored;
}

void Tfmstk306::LoadStoredDates(const QString& table) {
    const QDate since = numtext::toDate(LastStoredDateOf(table, QStringLiteral("1")) + QStringLiteral("/01"));
    Query& q = fmDb->ADOQuery3;
    q.Close();
    q.SetSql(
        QStringLiteral("SELECT \"日期\" FROM %1 WHERE \"日期\" >= ? ORDER BY \"日期\"").arg(Query::QuoteName(table)));
    q.AddParam(numtext::isoDate(since));
    q.Open();
    for (; !q.Eof(); q.Next())
        append(vaSpread1, 1, q.FieldAsString(QStringLiteral("日期")));
    q.connection().Reopen();
}

bool Tfmstk306::IsFileDateStored(const QString& fileName) const {
    const QString key = fileName.left(std::max<qsizetype>(fileName.size() - 4, 0));
    for (int row = 1; row <= vaSpread1->MaxRows(); ++row) {
        const auto date = numtext::parseDate(vaSpread1->Text(1, row).trimmed().toStdString());
        if (date && date->toString(QStringLiteral("yyyyMMdd")) == key)
            return true;
    }
    return false;
}

void Tfmstk306::startLists() {
    vaSpread1->SetMaxRows(0);
    vaSpread2->SetMaxRows(0);
    vaSpread3->SetMaxRows(0);
    QueuedCount = 0;
    LoadStoredDates(kReferenceStkId);
    LatestStoredMonth = numtext::toInt(LastStoredDateOf(kReferenceStkId, QStringLiteral("2")));
}

void Tfmstk306::RunHttpUpdate() {
    startLists();
    RequestMonthList();
    if (closing() || !serverReached_)
        return;
    ParseMonthList();
    SortByFirstColumn(vaSpread3);
    RequestDayLists();
    if (closing())
        return;
    DownloadQueuedHttp();
}

void Tfmstk306::RequestMonthList() {
    HttpPageMode = QStringLiteral("1");
    // Without the month list the server offered nothing the run could fetch.
    serverReached_ = httpGet(dataservice::MonthListPath());
    if (!serverReached_)
        return;
    if (dataservice::IsCutListPage(NMHTTP1->Body(), NMHTTP1->LengthKnown())) {
        // The list broke off inside a month: which months follow is unknown, so none of them is fetched.
        memoHttpDic->clear();
        Memo3->appendPlainText(QStringLiteral("月份清單下載失敗..."));
        ui::showMessage(QStringLiteral("月份清單沒有收完整,這次沒有下載任何檔案,下次更新時再試!"));
        serverReached_ = false;
    } else if (dataservice::ListTokens(NMHTTP1->Body()).isEmpty()) {
        noMonthListed();
    }
}

void Tfmstk306::noMonthListed() {
    // The server has data up to at least the last stored day: a list without any month lost the months.
    memoHttpDic->clear();
    Memo3->appendPlainText(QStringLiteral("月份清單中沒有任何月份..."));
    ui::showMessage(QStringLiteral("月份清單中沒有任何月份,這次沒有下載任何檔案,下次更新時再試!"));
    serverReached_ = false;
}

void Tfmstk306::ParseMonthList() {
    for (const QString& token : dataservice::ListTokens(NMHTTP1->Body()))
        if (numtext::toInt(token) >= LatestStoredMonth)
            append(vaSpread3, 1, token);
}

void Tfmstk306::RequestDayLists() {
    QueuedCount = 0;
    for (int row = 1; row <= vaSpread3->MaxRows(); ++row) {
        CurrentMonth = vaSpread3->Text(1, row).trimmed();
        HttpPageMode = QStringLiteral("2");
        bool listed = httpGet(dataservice::DayListPath(CurrentMonth));
        if (closing())
            return;
        // A list that broke off inside a name is a failed list: none of its names is taken.
        if (listed && dataservice::IsCutListPage(NMHTTP1->Body(), NMHTTP1->LengthKnown())) {
            memoHttpDic->clear();
            listed = false;
        }
        // The month's days are unknown: none of them, nor any later day, is stored in this run.
        if (!listed) {
            fetchFailed(CurrentMonth + QStringLiteral(" 日期清單"), CurrentMonth + QStringLiteral("00"));
            continue;
        }
        ParseDayList(NMHTTP1->Body(), row == vaSpread3->MaxRows());
    }
}

void Tfmstk306::ParseDayList(const QByteArray& page, bool lastMonth) {
    const QStringList names = dataservice::ListTokens(page);
    int refused = 0;
    for (const QString& name : names) {
        if (dataservice::DayFileName(name).isEmpty()) {
            ++refused;
        } else if (!IsFileDateStored(name)) {
            append(vaSpread2, 2, CurrentMonth + QLatin1Char('/') + name);
            ++QueuedCount;
        }
    }
    monthListed(CurrentMonth, int(names.size()), refused, lastMonth);
}

void Tfmstk306::monthListed(const QString& month, int names, int refused, bool lastMonth) {
    // A month before the last one listed has its days; the last one may have none yet, and it is asked for again
    // by the next run anyway. A name that is no day's file is a day the run cannot place: the month waits.
    const QString list = month + QStringLiteral(" 日期清單");
    if (names == 0 && !lastMonth)
        fetchFailed(list, month + QStringLiteral("00"), QStringLiteral("是空的"));
    else if (refused > 0)
        fetchFailed(list, month + QStringLiteral("00"), QStringLiteral("有 %1 個無法使用的檔名").arg(refused));
}

void Tfmstk306::DownloadQueuedHttp() {
    for (int row = 1; row <= vaSpread2->MaxRows(); ++row) {
        CurrentFile = vaSpread2->Text(2, row).trimmed();
        HttpPageMode = QStringLiteral("3");
        const qsizetype slash = CurrentFile.indexOf(QLatin1Char('/'));
        httpGet(dataservice::FilePath(CurrentFile.left(slash), CurrentFile.mid(slash + 1)));
        if (closing())
            return;
    }
    status(QStringLiteral("Status: File Download Complete."));
}

bool Tfmstk306::httpGet(const QString& path) {
    // A failed request leaves no page behind: the list of the request before is never read in its place.
    memoHttpDic->clear();
    return NMHTTP1->Get(dataservice::HttpAddress(StationHost, path));
}

void Tfmstk306::NMHTTP1Success() {
    memoHttpDic->clear();
    memoHttpDic->setPlainText(QString::fromLatin1(NMHTTP1->Body()));
    if (HttpPageMode == QLatin1String("3")) {
        const QString file = dataservice::KeptName(CurrentFile.mid(CurrentFile.lastIndexOf(QLatin1Char('/')) + 1));
        if (dataservice::SaveDataFile(dataservice::DataFolder(), file, NMHTTP1->Body(), NMHTTP1->Length()))
            fileFetched(file);
        else
            fetchFailed(file, file.left(8));
    }
}

void Tfmstk306::NMHTTP1Failure() {
    if (HttpPageMode == QLatin1String("3")) {
        const QString file = dataservice::KeptName(CurrentFile.mid(CurrentFile.lastIndexOf(QLatin1Char('/')) + 1));
        fetchFailed(file, file.left(8));
    }
    ui::showMessage(QStringLiteral("主機忙線中!"));
}

void Tfmstk306::fileFetched(const QString& file) {
    fetched_ << file;
    Memo3->appendPlainText(file + QStringLiteral("下載完成..."));
}

void Tfmstk306::RunFtpUpdate() {
    startLists();
    ForgetListedSizes();
    ConnectAndListMonths();
    if (closing() || !serverReached_)
        return;
    SortByFirstColumn(vaSpread3);
    ListMonthFolders();
    if (closing())
        return;
    DownloadQueuedFtp();
}

void Tfmstk306::ftpOrFail(bool ok) {
    if (!ok && !closing())
        throw AppError(NMFTP1->LastError());
}

void Tfmstk306::ConnectAndListMonths() {
    dataservice::PrepareFtp(*NMFTP1, settings());
    NMFTP1->Host = dataservice::HostName(StationHost);
    NMFTP1->Disconnect();
    ftpOrFail(NMFTP1->Connect());
    if (closing())
        return;
    ftpOrFail(NMFTP1->ChangeDir(QStringLiteral("/optdata")));
    if (closing())
        return;
    listingRoot_ = true;
    rootFolders_.clear();
    const bool listed = NMFTP1->List();
    listingRoot_ = false;
    if (closing())
        return;
    if (!listed) {
        // A listing broken off: which months follow is unknown, so none of them is fetched.
        Memo3->appendPlainText(QStringLiteral("月份清單下載失敗..."));
        ui::showMessage(
            QStringLiteral("月份清單下載失敗(%1),這次沒有下載任何檔案,下次更新時再試!").arg(NMFTP1->LastError()));
        serverReached_ = false;
        return;
    }
    // A listing without one month folder, or one of which no line reads as the DOS style gives it.
    if (rootFolders_.isEmpty()) {
        noMonthListed();
        return;
    }
    // A folder that is not a month ends the run, as a month token of the HTTP list does.
    for (const QString& name : rootFolders_)
        if (numtext::toInt(name) >= LatestStoredMonth)
            append(vaSpread3, 1, name);
}

void Tfmstk306::ListMonthFolders() {
    QueuedCount = 0;
    for (int row = 1; row <= vaSpread3->MaxRows(); ++row) {
        const QString month = vaSpread3->Text(1, row).trimmed();
        append(vaSpread2, 2, QStringLiteral("/optdata/") + month);
        ftpOrFail(NMFTP1->ChangeDir(QStringLiteral("/optdata/") + month));
        if (closing())
            return;
        FtpListMode = row == 1 ? QStringLiteral("1") : QStringLiteral("2");
        const int queued = vaSpread2->MaxRows();
        listedNames_ = refusedNames_ = 0;
        const bool listed = NMFTP1->List();
        if (closing())
            return;
        if (!listed) {
            // Nothing of a listing broken off is taken: the month's days are asked for again by the next run.
            QueuedCount -= vaSpread2->MaxRows() - queued;
            vaSpread2->SetMaxRows(queued);
            fetchFailed(month + QStringLiteral(" 日期清單"), month + QStringLiteral("00"));
            continue;
        }
        monthListed(month, listedNames_, refusedNames_, row == vaSpread3->MaxRows());
    }
}

void Tfmstk306::AddFtpListEntry(const QString& line) {
    if (line.trimmed().isEmpty())
        return;
    const dataservice::ListingEntry entry = dataservice::ParseListingLine(line);
    if (listingRoot_) {
        if (entry.folder)
            rootFolders_ << entry.name;
        return;
    }
    if (entry.folder)
        return;
    ++listedNames_;
    if (dataservice::DayFileName(entry.name).isEmpty()) {
        ++refusedNames_;
        return;
    }
    NoteListedSize(entry);
    // Only the earliest month can hold days stored already.
    if (FtpListMode == QLatin1String("2") || !IsFileDateStored(entry.name)) {
        append(vaSpread2, 2, entry.name);
        ++QueuedCount;
    }
}

void Tfmstk306::DownloadQueuedFtp() {
    bool inFolder = true;
    for (int row = 1; row <= vaSpread2->MaxRows(); ++row) {
        const QString entry = vaSpread2->Text(2, row).trimmed();
        const bool folder = entry.startsWith(QLatin1Char('/'));
        bool ok = false;
        if (folder) {
            ok = inFolder = NMFTP1->ChangeDir(entry);
        } else if (inFolder) {
            // A month folder that could not be entered: its files are not fetched from another.
            ok = DownloadFtpFile(entry);
        }
        if (closing())
            return;
        const QString file = dataservice::KeptName(entry);
        if (ok && !folder)
            fileFetched(file);
        else if (ok)
            Memo3->appendPlainText(entry + QStringLiteral("下載完成..."));
        else
            fetchFailed(folder ? entry : file,
                        folder ? entry.mid(entry.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("00")
                               : file.left(8));
    }
    status(QStringLiteral("Status: File Download Complete."));
}

void Tfmstk306::NMFTP1TransactionStop() {
    status(QStringLiteral("Complete Data Transfer."));
}

void Tfmstk306::SortByFirstColumn(Spread* list) {
    QStringList texts;
    for (int row = 1; row <= list->MaxRows(); ++row)
        texts << list->Text(1, row);
    std::sort(texts.begin(), texts.end());
    for (int row = 1; row <= list->MaxRows(); ++row)
        list->SetText(1, row, texts[row - 1]);
}

void Tfmstk306::append(Spread* list, int col, const QString& text) {
    const int row = list->MaxRows() + 1;
    list->SetMaxRows(row);
    list->SetText(col, row, text);
}

void Tfmstk306::status(const QString& text) {
    StatusBar1->showMessage(text);
}
