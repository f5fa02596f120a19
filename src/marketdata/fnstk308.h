#pragma once

#include "marketdata/conversionview.h"

#include <QDialog>
#include <QPointer>

class QDateEdit;
class QLabel;
class QPushButton;
class QStatusBar;
class Spread;

// Manual conversion: lists the closing-data files of Doc3 within a date range, and converts the ticked ones
// into the database.
class Tfmstk308 : public QDialog, public TickedFiles, public FileConversion {
    Q_OBJECT
public:
    explicit Tfmstk308(QWidget* owner = nullptr);
    ~Tfmstk308() override;

    // Fills the file list with the files of Doc3 whose dates lie in the range.
    void ListDataFiles();

    void Button1Click();
    void Button2Click();

    QLabel* txtTitle;
    QDateEdit* dtDate1;
    QDateEdit* dtDate2;
    QPushButton* Button1;
    Spread* vaSpread1;
    QPushButton* Button2;
    QStatusBar* StatusBar1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool converting_ = false;
};
extern QPointer<Tfmstk308> fmstk308;
