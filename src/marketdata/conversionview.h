#pragma once

#include "marketdata/closingdata.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <memory>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;
class Spread;

// What the download and conversion windows share of their look: the list of files with a tick box each, and
// the conversion display. A window takes them in as bases, builds them in its constructor and places their
// controls in its own layout.

namespace marketdata {

// Names a control after its member, as tests and the windows find it.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Items of a run's last words in one line: every one while they fit the width of a shown line, else the first
// and the last with their count, so that a message box stays on the screen.
QString OneLine(const QStringList& items);

} // namespace marketdata

// A list of files with a tick box each: column 1 the tick ("1" ticked, "0" not), column 2 the file's name or
// date. "全選" ticks every row and "取消" unticks every row.
class TickedFiles {
public:
    QPushButton* Button4 = nullptr; // "全選"
    QPushButton* Button6 = nullptr; // "取消"

    QString TickValue(int row) const;
    void SetTickValue(int row, const QString& value);
    // Whether the row is ticked, and how many rows are.
    bool Ticked(int row) const;
    int TickedCount() const;
    void Button4Click();
    void Button6Click();

protected:
    // Builds the list (named gridName, column 2 titled `title`, `nameWidth` pixels wide) and the two buttons
    // in the window; returns the list.
    Spread* BuildTickedFiles(QWidget* window, const char* gridName, const QString& title, int nameWidth);
    // Empties the list.
    void ClearFiles();
    // Appends an unticked row.
    void AppendFile(const QString& text);
    int FileCount() const;
    // Column 2 of a row.
    QString FileText(int row) const;

private:
    void setAllTicks(const QString& value);

    Spread* files_ = nullptr;
};

// The conversion display of a window that converts closing-data files of Doc3 with its own converter: the
// loaded file (hidden Memo1), the echo of every line converted (Memo2, red on black), the conversion log
// (Memo4) and the progress over the lines (PBar1). The window stays painted while a file converts; the user's
// clicks and keys wait until the file is stored.
//
// A run converts files one by one, each day stored whole or not at all. A file that stores nothing (no
// record, a record that failed, records of another day than its name says) is a failed file: the log says
// which and why. When a file cannot be read or the database fails, the log says at which file the run stopped
// and why, and which files of the run were stored before it; the error then goes on to the window's caller.
class FileConversion : private ConversionView {
public:
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPlainTextEdit* Memo4 = nullptr;
    QProgressBar* PBar1 = nullptr;

protected:
    FileConversion();
    ~FileConversion() override;
    // Builds the controls in the window and its converter. clearsLogEachFile: the manual window starts each
    // file with an empty log; the automatic update window keeps its log growing.
    void BuildConversion(QWidget* window, bool clearsLogEachFile);

    // What the status bar says of a run that stopped at a file.
    static QString StoppedText();

    // Starts a run of conversions.
    void BeginConversionRun();
    // Loads the file `name` of Doc3 into Memo1 and converts it. False when its day is not stored: a name that
    // is no day, a record that failed or is of another day, or not one record of the three kinds (an empty
    // file, a page that is no closing data, a file in another encoding); the log names the file and says why.
    bool ConvertDataFile(const QString& name);
    // The files of the run stored, and those that failed.
    const QStringList& ConvertedFiles() const { return convertedFiles_; }
    const QStringList& FailedFiles() const { return failedFiles_; }
    // The failed files of the run in one line, each with why it failed ("20021204.txt 有 3 筆資料轉檔錯誤").
    QString FailureSummary() const;
    // Adds that line to the log.
    void LogFailedFiles();

private:
    void ClearEcho() override;
    void ClearLog() override;
    void Echo(std::string_view utf8Line) override;
    void Log(const QString& line) override;
    void SetProgressMaximum(int maximum) override;
    void SetProgress(int position) override;
    void flushEcho();
    void logStop(const QString& name, const QString& error);
    // A file whose day is not stored: `reason` in a few words.
    void fileFailed(const QString& name, const QString& reason);
    // A line the window writes itself, whole: only text from a file is cut.
    void logWhole(const QString& line);

    std::unique_ptr<ClosingDataConverter> converter_;
    bool clearsLogEachFile_ = false;
    QStringList pendingEcho_;
    QElapsedTimer sincePaint_;
    QStringList convertedFiles_;
    QStringList failedFiles_;
    // Each failed file with its reason.
    QStringList failureReasons_;
};
