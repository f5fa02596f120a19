/*
 * Fills and reads a list of files with tick boxes, and converts closing-data files one by one
 * while showing echo, log and progress. The two Build methods come first, since the others use the
 * controls and the converter they create. BeginConversionRun then empties the run's lists and
 * starts the paint timer, and ConvertDataFile takes one file at a time: it loads the lines, hands
 * them to the converter, which reports back through the ConversionView overrides, and records the
 * file as stored or failed. Echoed lines gather in pendingEcho_ and reach Memo2 in batches.
 */
#include "marketdata/conversionview.h"

#include "db/frmDb.h"
#include "marketdata/dataservice.h"
#include "platform/error.h"
#include "platform/grid/spread.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

using marketdata::named;

QString marketdata::OneLine(const QStringList& items) {
    const QString all = items.join(QStringLiteral("、"));
    // One or two items stay whole at any length, as naming the first and the last would leave
    // nothing out. Three long items a, b, c become "a … c,共 3 個".
    if (all.size() <= closingdata::kShownLength || items.size() < 3)
        return all;
    return QStringLiteral("%1 … %2,共 %3 個").arg(items.front(), items.back()).arg(items.size());
}

Spread* TickedFiles::BuildTickedFiles(QWidget* window, const char* gridName, const QString& title, int nameWidth) {
    files_ = named(new Spread(window), gridName);
    files_->SetMaxCols(2);
    files_->SetMaxRows(0);
    // Row 0 is the heading, so the files count from row 1 and MaxRows is also the number of files.
    files_->SetText(2, 0, title);
    files_->setColumnWidth(0, 20);
    files_->setColumnWidth(1, 40);
    files_->setColumnWidth(2, nameWidth);
    files_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Button4 = named(new QPushButton(QStringLiteral("全選"), window), "Button4");
    Button6 = named(new QPushButton(QStringLiteral("取消"), window), "Button6");
    for (QPushButton* b : {Button4, Button6}) {
        // In a dialog Qt makes push buttons auto-default, and Enter could then press one of these.
        b->setAutoDefault(false);
    }
    // The window is the context object, so Qt drops the connection when the window goes; the
    // lambda holds `this`, which must live as long.
    QObject::connect(Button4, &QPushButton::clicked, window, [this] { Button4Click(); });
    QObject::connect(Button6, &QPushButton::clicked, window, [this] { Button6Click(); });
    return files_;
}

// A cell that has not been made a check box yet reads as "0", so its row counts as unticked.
QString TickedFiles::TickValue(int row) const {
    return files_->IsCheckBox(1, row) ? files_->Value(1, row) : QStringLiteral("0");
}

bool TickedFiles::Ticked(int row) const {
    return TickValue(row).trimmed() == QLatin1String("1");
}

int TickedFiles::TickedCount() const {
    int ticked = 0;
    for (int row = 1; row <= FileCount(); ++row)
        ticked += Ticked(row);
    return ticked;
}

// A row outside 1..MaxRows is ignored, the heading row included, so a caller must add the row
// before ticking it.
void TickedFiles::SetTickValue(int row, const QString& value) {
    if (row < 1 || row > files_->MaxRows())
        return;
    if (!files_->IsCheckBox(1, row)) {
        // SetCellTypeCheckBox takes no cell and works on the current one, so block mode is turned
        // off and the column and row are set first. This moves the grid's current cell.
        files_->SetBlockMode(false);
        files_->SetCol(1);
        files_->SetRow(row);
        files_->SetCellTypeCheckBox();
    }
    files_->SetValue(1, row, value);
}

void TickedFiles::Button4Click() {
    setAllTicks(QStringLiteral("1"));
}

void TickedFiles::Button6Click() {
    setAllTicks(QStringLiteral("0"));
}

void TickedFiles::setAllTicks(const QString& value) {
    for (int row = 1; row <= files_->MaxRows(); ++row)
        SetTickValue(row, value);
}

void TickedFiles::ClearFiles() {
    files_->SetMaxRows(0);
}

void TickedFiles::AppendFile(const QString& text) {
    const int row = files_->MaxRows() + 1;
    // The row must exist before SetTickValue, which would otherwise ignore it: with 3 files the
    // grid grows to 4 rows, then row 4 is filled.
    files_->SetMaxRows(row);
    SetTickValue(row, QStringLiteral("0"));
    files_->SetText(2, row, text);
}

int TickedFiles::FileCount() const {
    return files_->MaxRows();
}

QString TickedFiles::FileText(int row) const {
    return files_->Text(2, row);
}

FileConversion::FileConversion() = default;

FileConversion::~FileConversion() = default;

void FileConversion::BuildConversion(QWidget* window, bool clearsLogEachFile) {
    Memo1 = named(new QPlainTextEdit(window), "Memo1");
    Memo1->hide();
    Memo2 = named(new QPlainTextEdit(window), "Memo2");
    Memo2->setReadOnly(true);
    Memo2->setStyleSheet(QStringLiteral("background-color: black; color: red;"));
    // Qt drops the oldest lines beyond this count, so a long file does not grow the echo without
    // end.
    Memo2->setMaximumBlockCount(closingdata::kShownLines);
    // The log is kept whole for the window's life: a long run's first lines tell what it stored.
    Memo4 = named(new QPlainTextEdit(window), "Memo4");
    Memo4->setReadOnly(true);
    PBar1 = named(new QProgressBar(window), "PBar1");
    // A range of 0..0 would show Qt's busy animation on an idle window.
    PBar1->setRange(0, 1);
    PBar1->setValue(0);
    clearsLogEachFile_ = clearsLogEachFile;
    // ConversionView is a private base, so make_unique could not convert the reference itself; the
    // cast is made here, where the base is accessible.
    converter_ = std::make_unique<ClosingDataConverter>(fmDb->ADOConnection3, static_cast<ConversionView&>(*this),
                                                        clearsLogEachFile);
}

QString FileConversion::StoppedText() {
    return QStringLiteral("轉檔中斷!請看轉檔記錄。");
}

void FileConversion::BeginConversionRun() {
    // SetProgress paints only once this timer is valid, so without this call the window would not
    // be refreshed during a run.
    sincePaint_.start();
    convertedFiles_.clear();
    failedFiles_.clear();
    failureReasons_.clear();
}

// Three outcomes: true when the day is stored, false when this file failed and the run may go on
// with the next, and an AppError when the run has to stop.
bool FileConversion::ConvertDataFile(const QString& name) {
    // The lines echoed before an error are shown too.
    struct EchoShown {
        FileConversion* display;
        // Runs on every way out, returns and exceptions alike.
        ~EchoShown() { display->flushEcho(); }
    } echoShown{this};
    // The name says the day: the records of another day are no part of it.
    const QDate day = closingdata::DayOfFileName(name);
    if (!day.isValid()) {
        // The converter gets the same flag but is not reached for such a name, so the log is
        // emptied here before the failure is written.
        if (clearsLogEachFile_)
            ClearLog();
        fileFailed(name, QStringLiteral("檔名不是日期(YYYYMMDD)"));
        return false;
    }
    std::vector<std::string> lines;
    try {
        // Emptied before loading, so that a file that cannot be read does not leave the previous
        // file's text in place.
        Memo1->clear();
        lines = closingdata::LoadLines(dataservice::DataFolder() + QLatin1Char('/') + name);
        QStringList text;
        text.reserve((qsizetype)lines.size());
        for (const std::string& line : lines)
            text << closingdata::ShownText(line);
        Memo1->setPlainText(text.join(QLatin1Char('\n')));
    } catch (const AppError& error) {
        logStop(name, error.message());
        throw;
    }
    try {
        converter_->ConvertFileLines(lines, day);
    } catch (const AppError& error) {
        // Shows the lines leading up to the error before the log tells of it; the flush in
        // echoShown then finds nothing left.
        flushEcho();
        logStop(name, error.message());
        throw;
    }
    if (converter_->DayStored()) {
        convertedFiles_ << name;
        return true;
    }
    // Both reasons can hold for one file: 3 failed records and 2 of another day give two parts
    // joined by "、".
    QStringList reasons;
    if (converter_->RecordsFailed() > 0)
        reasons << QStringLiteral("%1 筆資料轉檔錯誤").arg(converter_->RecordsFailed());
    if (converter_->RecordsOfOtherDays() > 0)
        reasons << QStringLiteral("%1 筆資料不是 %2 的資料")
                       .arg(converter_->RecordsOfOtherDays())
                       .arg(day.toString(QStringLiteral("yyyy/MM/dd")));
    // No record failed and none was of another day, yet nothing was stored: the file held no
    // record at all.
    if (reasons.isEmpty()) {
        fileFailed(name, QStringLiteral("沒有任何一筆收盤資料"));
        return false;
    }
    // The first lines that failed, so that the user finds them in the file and in the echo.
    QStringList failedLines;
    for (int line : converter_->FirstFailedLines())
        failedLines << QString::number(line);
    // Compared with the line numbers listed: if 12 records failed and 5 numbers are given, "等"
    // follows to say there are more.
    const int failed = converter_->RecordsFailed() + converter_->RecordsOfOtherDays();
    fileFailed(name, QStringLiteral("有 ") + reasons.join(QStringLiteral("、")) + QStringLiteral(",在第 ") +
                         failedLines.join(QStringLiteral("、")) + QStringLiteral(" 行") +
                         (failed > failedLines.size() ? QStringLiteral("等") : QString()));
    return false;
}

void FileConversion::fileFailed(const QString& name, const QString& reason) {
    logWhole(name + QStringLiteral(" 轉檔失敗:") + reason + QStringLiteral(",整個檔案都沒有存入資料庫!"));
    // Both lists grow together, so an index means the same file in each.
    failedFiles_ << name;
    failureReasons_ << name + QLatin1Char(' ') + reason;
}

namespace {

// The files of a run in one line: every name while they fit the width of a shown line, else the first and the
// last with their count (the run converts in name order, so they are the first and last day).
QString filesText(const QStringList& files) {
    if (files.isEmpty())
        return QStringLiteral("無");
    const QString all = files.join(QLatin1Char(' '));
    if (all.size() <= closingdata::kShownLength)
        return all;
    return QStringLiteral("%1 至 %2,共 %3 個檔案").arg(files.front(), files.back()).arg(files.size());
}

} // namespace

// The error text goes through Log, which passes it through ShownText; the list of stored files is
// written whole, as filesText has already shortened it.
void FileConversion::logStop(const QString& name, const QString& error) {
    Log(name + QStringLiteral(" 轉檔中斷: ") + error);
    logWhole(QStringLiteral("已存入資料庫: ") + filesText(convertedFiles_));
}

QString FileConversion::FailureSummary() const {
    return marketdata::OneLine(failureReasons_);
}

void FileConversion::LogFailedFiles() {
    if (!failureReasons_.isEmpty())
        logWhole(QStringLiteral("沒有存入資料庫: ") + FailureSummary());
}

void FileConversion::logWhole(const QString& line) {
    Memo4->appendPlainText(line);
}

void FileConversion::ClearEcho() {
    // Waiting lines go too, or the next flush would bring them back into the emptied echo.
    pendingEcho_.clear();
    Memo2->clear();
}

void FileConversion::ClearLog() {
    Memo4->clear();
}

void FileConversion::Echo(std::string_view utf8Line) {
    // Holds at most kShownLines lines, dropping the oldest first; Memo2 would discard them anyway.
    pendingEcho_ << closingdata::ShownText(utf8Line);
    if (pendingEcho_.size() > closingdata::kShownLines)
        pendingEcho_.removeFirst();
}

void FileConversion::Log(const QString& line) {
    Memo4->appendPlainText(closingdata::ShownText(line));
}

void FileConversion::SetProgressMaximum(int maximum) {
    PBar1->setMinimum(0);
    // A maximum of 0 would make the range 0..0 and start the busy animation, so it is raised to 1.
    PBar1->setMaximum(std::max(maximum, 1));
}

void FileConversion::SetProgress(int position) {
    PBar1->setValue(position);
    // Keep the window painted while a file converts; the user's clicks and keys wait until the file is stored.
    if (sincePaint_.isValid() && sincePaint_.elapsed() >= 50) {
        // Flushed before the events are processed, so that the new lines are painted in this same
        // pass.
        flushEcho();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Restarted after painting, so the time it took does not count towards the next 50 ms.
        sincePaint_.restart();
    }
}

void FileConversion::flushEcho() {
    if (pendingEcho_.isEmpty())
        return;
    // One append for the whole batch costs far less than one per line; Qt splits it at the line
    // feeds, so the block limit still counts lines.
    Memo2->appendPlainText(pendingEcho_.join(QLatin1Char('\n')));
    pendingEcho_.clear();
}
