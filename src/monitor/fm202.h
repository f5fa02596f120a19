#pragma once

#include "platform/ui/titledpage.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class RadioGroup;
class Spread;
class StatusPanels;

// The watched warrants: the terms the warrant monitor prices each one with. The window lists the table
// OpWatch, adds, changes and deletes one row at a time, fills its edits from a listed row (double-click) or
// from a quote picked in the option picker, and takes the underlying's volatility from the volatility dialog.
class Tfm0202 : public ui::TitledPage {
    Q_OBJECT
public:
    explicit Tfm0202(QWidget* owner = nullptr);

    QLineEdit* txtOpId;
    QLineEdit* txtOpName;
    RadioGroup* rdsOpType;
    QDateEdit* DtDate;
    QLineEdit* txtS;
    QLineEdit* txtX;
    QLineEdit* txtR;
    QLineEdit* txtV;
    QLineEdit* txtD;
    QLineEdit* txtRatio;
    QLineEdit* txtP;
    RadioGroup* rdsAddWatch;
    QPushButton* cmbGetOpt;
    QPushButton* btnVar;
    QPushButton* btnAdd;
    QPushButton* btnUpdate;
    QPushButton* btnDelete;
    QPushButton* btnCancel;
    QPushButton* btnExit;
    QPushButton* btnGrid1B;
    QPushButton* btnGrid1S;
    Spread* vaSpread1;
    StatusPanels* StatusBar1;

    // Runs as the window opens: lists the rows and starts an empty form.
    void FormActivate() override;
    void btnAddClick();
    void btnUpdateClick();
    void btnDeleteClick();
    void btnCancelClick();
    void btnExitClick();
    void vaSpread1_Click();
    void vaSpread1DblClick(int col, int row);
    void cmbGetOptClick();
    void btnVarClick();
    void btnGrid1BClick();
    void btnGrid1SClick();

private:
    void buildControls();
    bool InsertWatchedWarrant();
    bool UpdateWatchedWarrant();
    bool DeleteWatchedWarrant();
    bool ListWatchedWarrants();
    void FillWatchGrid(Spread* grid);
    bool IsNewWatchedWarrant();
    QString NextWatchId();
    void ClearWatchForm();
    bool ValidateWatchForm(const QString& mode);
    void BuildPickMessage();
    // The twelve column values from the edits, in the column order of OpWatch; numbers converted first.
    std::vector<QVariant> watchValues();
    void setBrowsing(bool browsing);
    // The outcome of an add, change or delete in the first status panel (the message-table code of success or
    // failure); after a success the list is reloaded and the form goes back to browsing.
    void showOutcome(bool done, const QString& success, const QString& failure);
    void tell(const QString& text);
    int runModal(QDialog& dialog);
};
