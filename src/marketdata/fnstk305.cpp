/*
 * Builds the window's controls and runs its work in two stages: a station button fills the tick
 * list with a month's file names, then the download button fetches the ticked rows from that same
 * station. StationNo carries the choice of station from the first stage to the second.
 * HttpPageMode and FtpListMode tell the signal handlers whether what arrives belongs to a listing
 * ("1") or to a download ("2"), so they are set before the request goes out. HTTP files are logged
 * by the client's signal handlers, FTP files by the download loop's callback, and both feed the
 * failure count that decides the closing message.
 */
#include "marketdata/fnstk305.h"

#include "platform/error.h"
#include "platform/grid/spread.h"
#include "platform/net/ftpclient.h"
#include "platform/net/httpclient.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QVBoxLayout>

// A QPointer turns null by itself when the window is destroyed, so test it before use.
QPointer<Tfmstk305> fmstk305;

using marketdata::named;

// FormCreate comes last because it writes to the label and selects in the lists filled here.
// Button4 and Button6, placed in the layout below, are inherited and not declared in this class.
Tfmstk305::Tfmstk305(QWidget* owner, const QDate& today)
    : DownloadWindow(owner, "fmstk305", QStringLiteral("收盤價下載")) {
    resize(450, 400);
    txtTitle = ui::makeTitleStrip(QStringLiteral("收盤價下載"), this);
    Label1 = named(new QLabel(QStringLiteral("您的電腦系統日期:"), this), "Label1");
    lbTime = named(new QLabel(this), "lbTime");
    cmbYY = named(new QComboBox(this), "cmbYY");
    cmbYY->setEditable(true);
    // The data begin in 2002; next year's list is there for the turn of the year.
    for (int year = 2002; year <= today.year() + 1; ++year)
        cmbYY->addItem(QString::number(year));
    cmbMM = named(new QComboBox(this), "cmbMM");
    cmbMM->setEditable(true);
    // Months are padded to two digits, 3 becoming "03", because FormCreate looks them up as "MM"
    // and monthChosen refuses a single digit.
    for (int month = 1; month <= 12; ++month)
        cmbMM->addItem(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    Button1 = named(new QPushButton(QStringLiteral("連接站一"), this), "Button1");
    Button2 = named(new QPushButton(QStringLiteral("連接站二"), this), "Button2");
    btnConnect = named(new QPushButton(QStringLiteral("連接站三"), this), "btnConnect");
    vaSpread2 = BuildTickedFiles(this, "vaSpread2", QStringLiteral("檔案名稱"), 120);
    btnHttp = named(new QPushButton(QStringLiteral("下載"), this), "btnHttp");
    btnCancel = named(new QPushButton(QStringLiteral("取消下載"), this), "btnCancel");
    // Cancel is enabled only while btnHttpClick runs.
    btnCancel->setEnabled(false);
    // Push buttons in a QDialog are auto-default, so without this Enter typed in a year or month
    // box could click one of them.
    for (QPushButton* b : {Button1, Button2, btnConnect, btnHttp, btnCancel})
        b->setAutoDefault(false);
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    // Never put in a layout and kept hidden: it holds the text of the last page that
    // NMHTTP1Success received.
    memoHttp = named(new QPlainTextEdit(this), "memoHttp");
    memoHttp->hide();
    StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);

    auto* date = new QHBoxLayout;
    date->addWidget(Label1);
    date->addWidget(lbTime);
    date->addStretch();
    auto* month = new QHBoxLayout;
    month->addWidget(cmbYY);
    month->addWidget(new QLabel(QStringLiteral("年"), this));
    month->addWidget(cmbMM);
    month->addWidget(new QLabel(QStringLiteral("月"), this));
    month->addStretch();
    for (QPushButton* b : {Button1, Button2, btnConnect})
        month->addWidget(b);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {Button4, Button6, btnHttp, btnCancel, btnSettings})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(vaSpread2, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtTitle);
    layout->addLayout(date);
    layout->addLayout(month);
    layout->addLayout(body, 3);
    layout->addWidget(Memo1, 1);
    layout->addWidget(StatusBar1);

    connect(Button1, &QPushButton::clicked, this, &Tfmstk305::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfmstk305::Button2Click);
    connect(btnConnect, &QPushButton::clicked, this, &Tfmstk305::btnConnectClick);
    connect(btnHttp, &QPushButton::clicked, this, &Tfmstk305::btnHttpClick);
    connect(btnCancel, &QPushButton::clicked, this, &Tfmstk305::btnCancelClick);
    connect(NMHTTP1, &HttpClient::OnSuccess, this, &Tfmstk305::NMHTTP1Success);
    connect(NMHTTP1, &HttpClient::OnFailure, this, &Tfmstk305::NMHTTP1Failure);
    connectFtpEvents();
    FormCreate(today);
}

// For 15 March 2024 this selects index 22 of the years (2024 - 2002) and index 2 of the months
// ("03"). findText gives -1 for a missing text, which clears the selection.
void Tfmstk305::FormCreate(const QDate& today) {
    lbTime->setText(today.toString(QStringLiteral("yyyy/MM/dd")));
    // A year or month the lists do not hold leaves the combo empty for the user to choose or type.
    cmbYY->setCurrentIndex(cmbYY->findText(today.toString(QStringLiteral("yyyy"))));
    cmbMM->setCurrentIndex(cmbMM->findText(today.toString(QStringLiteral("MM"))));
}

// Turns the FTP client's signals into status bar texts, so the methods that call the client need
// not report each step themselves. OnListItem is the exception: it hands each listing line to
// AddFtpListEntry.
void Tfmstk305::connectFtpEvents() {
    // Returns a slot that owns a copy of its text, as the slot runs long after this method has
    // returned.
    const auto show = [this](const QString& text) { return [this, text] { status(text); }; };
    connect(NMFTP1, &FtpClient::OnConnect, this, show(QStringLiteral("FTP Site Connected.")));
    connect(NMFTP1, &FtpClient::OnDisconnect, this, show(QStringLiteral("DisConnection!")));
    connect(NMFTP1, &FtpClient::OnInvalidHost, this, show(QStringLiteral("InvalidHost!")));
    connect(NMFTP1, &FtpClient::OnConnectionFailed, this, show(QStringLiteral("Connection Failed!")));
    connect(NMFTP1, &FtpClient::OnAuthenticationNeeded, this, show(QStringLiteral("Authentication Needed!")));
    connect(NMFTP1, &FtpClient::OnAuthenticationFailed, this, show(QStringLiteral("Authentication Failed!")));
    connect(NMFTP1, &FtpClient::OnFailure, this, show(QStringLiteral("Fialure!")));
    connect(NMFTP1, &FtpClient::OnError, this, [this](int, const QString& text) { status(text); });
    connect(NMFTP1, &FtpClient::OnStatus, this, &Tfmstk305::status);
    connect(NMFTP1, &FtpClient::OnSuccess, this, [this](int command) {
        switch (command) {
        case FtpClient::ChangeDirCommand:
            status(QStringLiteral("Change Directory Success."));
            break;
        case FtpClient::ListCommand:
            status(QStringLiteral("List File/Directory Success."));
            break;
        case FtpClient::DownloadCommand:
            status(QStringLiteral("Download File Success."));
            break;
        case FtpClient::UploadCommand:
            status(QStringLiteral("Upload File Success."));
            break;
        default:
            status(QString());
        }
    });
    connect(NMFTP1, &FtpClient::OnTransactionStop, this, show(QStringLiteral("Complete Data Transfer.")));
    connect(NMFTP1, &FtpClient::OnPacketRecvd, this, [this] {
        status(QString::number(NMFTP1->BytesRecvd) + QStringLiteral(" of ") + QString::number(NMFTP1->BytesTotal));
    });
    connect(NMFTP1, &FtpClient::OnPacketSent, this, [this] {
        status(QString::number(NMFTP1->BytesSent) + QStringLiteral(" of ") + QString::number(NMFTP1->BytesTotal));
    });
    connect(NMFTP1, &FtpClient::OnListItem, this, &Tfmstk305::AddFtpListEntry);
}

// The year and month must be whole before a station is asked for their list.
bool Tfmstk305::monthChosen() {
    // Surrounding blanks are ignored here and trimmed again by the callers' code that joins both
    // fields. "2024" with "03" passes and gives the folder 202403; "3" or "13" as the month is
    // refused with the focus put on that field.
    static const QRegularExpression year(QStringLiteral("^[0-9]{4}$"));
    static const QRegularExpression month(QStringLiteral("^(0[1-9]|1[0-2])$"));
    if (!year.match(cmbYY->currentText().trimmed()).hasMatch()) {
        ui::showMessage(QStringLiteral("年份必須是四位數字!"));
        cmbYY->setFocus();
        return false;
    }
    if (!month.match(cmbMM->currentText().trimmed()).hasMatch()) {
        ui::showMessage(QStringLiteral("月份必須是01到12!"));
        cmbMM->setFocus();
        return false;
    }
    return true;
}

void Tfmstk305::Button1Click() {
    connectHttpStation(dataservice::FirstHttpStation);
}

void Tfmstk305::Button2Click() {
    connectHttpStation(dataservice::SecondHttpStation);
}

// The month is checked before anything changes, so a mistyped one leaves the present list and
// station as they were. The Run is declared before the button guard and therefore destroyed after
// it: the guard still has a window to work on, even if the user closed it meanwhile.
void Tfmstk305::connectHttpStation(int station) {
    if (!monthChosen())
        return;
    Run running(*this);
    setStationsEnabled(false);
    struct StationsBack {
        Tfmstk305* window;
        ~StationsBack() { window->setStationsEnabled(true); }
    } stationsBack{this};
    // btnHttpClick later picks HTTP or FTP by this text.
    StationNo = QString::number(station);
    ListedCount = 0;
    NMFTP1->Abort();
    NMHTTP1->Abort();
    ClearFiles();
    // The host is remembered for the file downloads too, so a host changed in the settings takes
    // effect for HTTP when a station button is pressed again.
    StationHost = settings().hostOf(station);
    status(QStringLiteral("站台連接中..."));
    RequestDayList();
}

bool Tfmstk305::RequestDayList() {
    // Year and month join as text before the conversion: "2024" and "03" give 202403, not a sum.
    ChosenMonth = (cmbYY->currentText().trimmed() + cmbMM->currentText().trimmed()).toInt();
    // Set before Get, so that NMHTTP1Success does not save the list page as a data file and
    // NMHTTP1Failure reports a busy host instead of a failed file.
    HttpPageMode = QStringLiteral("1");
    memoHttp->clear();
    namesListed_ = namesRefused_ = 0;
    const bool listed =
        NMHTTP1->Get(dataservice::HttpAddress(StationHost, dataservice::DayListPath(QString::number(ChosenMonth))));
    if (closing() || !listed)
        return false;
    // A list that broke off inside a name would show the month without its later days.
    if (dataservice::IsCutListPage(NMHTTP1->Body(), NMHTTP1->LengthKnown())) {
        memoHttp->clear();
        status(QStringLiteral("日期清單沒有收完整,請再連接一次!"));
        return false;
    }
    ParseDayList(NMHTTP1->Body());
    return monthListed();
}

// Refused names count as listed too: 20 tokens with one refused give 19 rows, namesListed_ 20 and
// namesRefused_ 1, which monthListed then reports.
void Tfmstk305::ParseDayList(const QByteArray& page) {
    for (const QString& token : dataservice::ListTokens(page)) {
        ++namesListed_;
        if (dataservice::IsPlainName(token))
            appendFile(token);
        else
            ++namesRefused_;
    }
}

// Judges by the names received, not the rows shown: a list of three names that are all refused
// still returns true and reports the three.
bool Tfmstk305::monthListed() {
    if (namesListed_ == 0) {
        status(QStringLiteral("日期清單是空的,請再連接一次或選擇其他月份!"));
        return false;
    }
    if (namesRefused_ > 0)
        status(QStringLiteral("站台連接完成,有 %1 個檔名無法使用,沒有列出;請選擇欲下載檔案,再按下載...")
                   .arg(namesRefused_));
    else
        status(QStringLiteral("站台連接完成,請選擇欲下載檔案,再按下載..."));
    return true;
}

void Tfmstk305::btnConnectClick() {
    if (!monthChosen())
        return;
    Run running(*this);
    StationNo = QStringLiteral("3");
    NMFTP1->Abort();
    NMHTTP1->Abort();
    setStationsEnabled(false);
    struct StationsBack {
        Tfmstk305* window;
        ~StationsBack() { window->setStationsEnabled(true); }
    } stationsBack{this};
    ListedCount = 0;
    ClearFiles();
    status(QStringLiteral("站台連接中..."));
    // A failed step leaves its own status text (refused login, missing folder...) in the status bar.
    if (!ConnectFtpStation() || closing())
        return;
    ListMonthFiles();
}

// The settings go into the client first and any earlier session is dropped, so Connect logs in
// with the current values. The session stays open for DownloadCheckedFtp, which does not connect
// again.
bool Tfmstk305::ConnectFtpStation() {
    dataservice::PrepareFtp(*NMFTP1, settings());
    NMFTP1->Disconnect();
    return NMFTP1->Connect();
}

void Tfmstk305::ListMonthFiles() {
    ListedCount = 0;
    const QString month = cmbYY->currentText().trimmed() + cmbMM->currentText().trimmed();
    if (!NMFTP1->ChangeDir(QStringLiteral("/stkdata/") + month) || closing())
        return;
    // Mode and counters must be ready before List, because AddFtpListEntry reads them for each
    // line as it arrives.
    FtpListMode = QStringLiteral("1");
    namesListed_ = namesRefused_ = 0;
    const bool listed = NMFTP1->List();
    if (closing())
        return;
    if (!listed) {
        // A listing broken off would show the month without its later days: none of it is shown.
        ClearFiles();
        // The lines received before the break were already counted by appendFile, so the count
        // goes back with the rows.
        ListedCount = 0;
        status(NMFTP1->LastError());
        return;
    }
    monthListed();
}

// Serves both listings. In mode "1" a line becomes a row of the tick list; in any other mode it
// only supplies a size and leaves the rows and counters alone. Blank lines and folders are skipped
// in both.
void Tfmstk305::AddFtpListEntry(const QString& line) {
    if (line.trimmed().isEmpty())
        return;
    const dataservice::ListingEntry entry = dataservice::ParseListingLine(line);
    if (entry.folder)
        return;
    if (FtpListMode != QLatin1String("1")) {
        // The folder the files are fetched from gives their sizes.
        NoteListedSize(entry);
        return;
    }
    ++namesListed_;
    if (dataservice::IsPlainName(entry.name))
        appendFile(entry.name);
    else
        ++namesRefused_;
}

void Tfmstk305::btnHttpClick() {
    // A second call while a download is running returns before it can reset that run's flags and
    // counts.
    if (downloading_)
        return;
    Run running(*this);
    // Must be set before setStationsEnabled, which leaves btnHttp alone while it is true.
    downloading_ = true;
    cancelled_ = false;
    btnHttp->setEnabled(false);
    btnCancel->setEnabled(true);
    setStationsEnabled(false);
    // Restores the buttons on every way out, including the AppError that DownloadCheckedFtp throws
    // when the folder cannot be entered.
    struct DownloadEnds {
        Tfmstk305* window;
        ~DownloadEnds() {
            window->downloading_ = false;
            window->btnHttp->setEnabled(true);
            window->btnCancel->setEnabled(false);
            window->setStationsEnabled(true);
        }
    } downloadEnds{this};
    Memo1->clear();
    status(QStringLiteral("檔案下載中..."));
    // A download with no file ticked (no station listed yet, or one that listed nothing) fetches nothing and
    // says so, rather than that it is done.
    const int ticked = TickedCount();
    if (ticked == 0) {
        const QString nothing = QStringLiteral("沒有勾選任何要下載的檔案!");
        status(nothing);
        ui::showMessage(nothing);
        return;
    }
    QDir().mkpath(dataservice::DataFolder());
    failedCount_ = 0;
    if (StationNo == QLatin1String("1") || StationNo == QLatin1String("2"))
        DownloadCheckedHttp();
    else if (StationNo == QLatin1String("3"))
        DownloadCheckedFtp();
    if (closing())
        return;
    // Cancelling outranks failures: a run with two failed files that is then cancelled is reported
    // as cancelled, and the failures remain in Memo1.
    if (cancelled_)
        status(QStringLiteral("檔案下載已取消..."));
    else if (failedCount_ > 0)
        status(failedText(ticked));
    else
        status(QStringLiteral("檔案下載完成..."));
}

QString Tfmstk305::failedText(int ticked) const {
    return QStringLiteral("下載失敗!%1 個檔案中有 %2 個下載失敗,請看下載記錄。").arg(ticked).arg(failedCount_);
}

// Walks the rows from 1 and leaves logging to the callback's side, reading the result from
// failedCount_ afterwards. A failed file does not stop the loop: with three ticked and the second
// failing, the third is still fetched, the message gives 3 and 1, and the result is true.
bool Tfmstk305::fetchTicked(const std::function<void(const QString& name)>& fetch) {
    int ticked = 0;
    for (int row = 1; row <= FileCount(); ++row) {
        if (!Ticked(row))
            continue;
        ++ticked;
        fetch(FileText(row).trimmed());
        if (cancelled_ || closing())
            return false;
    }
    // A file that failed is no completion: the run says how many failed.
    if (failedCount_ > 0) {
        ui::showMessage(failedText(ticked));
        return true;
    }
    status(QStringLiteral("Status: File Download Complete."));
    ui::showMessage(QStringLiteral("下載完成!"));
    return true;
}

void Tfmstk305::logFile(const QString& name, bool fetched) {
    // The negated bool adds 1 for a failure and 0 for a success. This is the one place that raises
    // the count, so log each ticked file once or the total in failedText will be wrong.
    failedCount_ += !fetched;
    Memo1->appendPlainText(name + (fetched ? QStringLiteral(" 已下載...") : QStringLiteral(" 下載失敗...")));
}

void Tfmstk305::DownloadCheckedHttp() {
    HttpPageMode = QStringLiteral("2");
    fetchTicked([this](const QString& name) {
        // The signals carry no file name, so the handlers take it from here. The folder is the
        // first six characters: "20240315.txt" is asked for under 202403. Get's result is ignored
        // because the handlers have logged the outcome, which fetchTicked expects to be counted
        // when Get returns.
        CurrentFile = name;
        NMHTTP1->Get(dataservice::HttpAddress(StationHost, dataservice::FilePath(name.left(6), name)));
    });
}

// Runs for lists and files alike. A file is written from the raw body, not from the memo's text,
// and one that arrived but could not be saved is logged as failed.
void Tfmstk305::NMHTTP1Success() {
    memoHttp->clear();
    memoHttp->setPlainText(QString::fromLatin1(NMHTTP1->Body()));
    if (HttpPageMode == QLatin1String("2"))
        logFile(CurrentFile, dataservice::SaveDataFile(dataservice::DataFolder(), dataservice::KeptName(CurrentFile),
                                                       NMHTTP1->Body(), NMHTTP1->Length()));
}

void Tfmstk305::NMHTTP1Failure() {
    if (HttpPageMode == QLatin1String("2"))
        logFile(CurrentFile, false);
    else
        status(QStringLiteral("主機忙線中!"));
}

void Tfmstk305::DownloadCheckedFtp() {
    // With mode "2" the listing below supplies sizes instead of adding rows; the sizes of an
    // earlier download are dropped first.
    FtpListMode = QStringLiteral("2");
    ForgetListedSizes();
    // Row 1 exists only in a filled list. Its first six characters serve for all rows, since a
    // list holds one month: "20240315.txt" leads to /optdata/202403.
    if (FileCount() > 0) {
        // The files listed from the month's folder of /stkdata are fetched from that of /optdata.
        const QString folder = QStringLiteral("/optdata/") + FileText(1).trimmed().left(6);
        const bool entered = NMFTP1->ChangeDir(folder);
        if (cancelled_ || closing())
            return;
        if (!entered) {
            // Not one ticked file can be fetched.
            for (int row = 1; row <= FileCount(); ++row)
                if (Ticked(row))
                    logFile(FileText(row).trimmed(), false);
            throw AppError(QStringLiteral("無法進入資料夾 %1:%2").arg(folder, NMFTP1->LastError()));
        }
        // The result is not tested: this listing is wanted for its sizes, and the ticked files are
        // tried even if it fails.
        NMFTP1->List();
        if (cancelled_ || closing())
            return;
    }
    fetchTicked([this](const QString& name) {
        const bool ok = DownloadFtpFile(name);
        // A file broken off by cancelling or closing is not logged, so it does not count as a
        // failure.
        if (!cancelled_ && !closing())
            logFile(name, ok);
    });
}

void Tfmstk305::btnCancelClick() {
    // The whole download stops, not only the file in transfer.
    cancelled_ = true;
    // The flag is set before the aborts, so a loop whose transfer returns because of them already
    // finds it and stops. btnHttpClick clears it at the next start.
    NMFTP1->Abort();
    NMHTTP1->Abort();
    btnCancel->setEnabled(false);
}

// Both kinds of listing add their rows through here, which keeps ListedCount in step with the
// list.
void Tfmstk305::appendFile(const QString& name) {
    AppendFile(name);
    ++ListedCount;
}

// Disabling the stations also disables the download button, so no download starts while a list is
// still arriving. During a download that button is left to btnHttpClick.
void Tfmstk305::setStationsEnabled(bool enabled) {
    for (QPushButton* b : {Button1, Button2, btnConnect})
        b->setEnabled(enabled);
    if (!downloading_)
        btnHttp->setEnabled(enabled);
}

void Tfmstk305::status(const QString& text) {
    // Without a timeout the text stays until the next one replaces it; an empty text clears the
    // bar.
    StatusBar1->showMessage(text);
}
