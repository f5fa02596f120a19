#pragma once

#include "marketdata/closingdata.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <memory>

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class Spread;

// Manual conversion: lists the closing-data files of Doc3 within a date range, and converts the ticked ones
// into the database.
class Tfmstk308 : public QDialog, private ConversionView {
    Q_OBJECT
public:
    explicit Tfmstk308(QWidget* owner = nullptr);
    ~Tfmstk308() override;

    // Fills the file list with the files of Doc3 whose dates lie in the range.
    void ListDataFiles();

    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button6Click();

    // The check box of a file row: "1" ticked, "0" not.
    QString TickValue(int row) const;
    void SetTickValue(int row, const QString& value);

    QLabel* txtTitle;
    QDateEdit* dtDate1;
    QDateEdit* dtDate2;
    QPushButton* Button1;
    Spread* vaSpread1;
    QPushButton* Button4;
    QPushButton* Button6;
    QPushButton* Button2;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QPlainTextEdit* Memo4;
    QProgressBar* PBar1;
    QStatusBar* StatusBar1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The converter's view: echo, log and progress, kept painted while a file converts.
    void ClearEcho() override;
    void ClearLog() override;
    void Echo(std::string_view utf8Line) override;
    void Log(const QString& line) override;
    void SetProgressMaximum(int maximum) override;
    void SetProgress(int position) override;
    void flushEcho();

    std::unique_ptr<ClosingDataConverter> converter_;
    bool converting_ = false;
    QStringList pendingEcho_;
    QElapsedTimer sincePaint_;
};
extern QPointer<Tfmstk308> fmstk308;
