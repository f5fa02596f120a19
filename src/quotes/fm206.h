#pragma once

#include "platform/grid/spread.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

class RadioGroup;

// The quote board: the stored daily quotes of one option, one row per series and trade date, on a dark board
// with rising rows in red and falling rows in green. Filters choose the option, the type, the contract month,
// a strike comparison, a trade-date range and the sort order; a row click shows the underlying's close on
// that row's trade date.
//
// The option picker (Tfm0205) is this board in pick mode: a row click hands the quote row to the window that
// opened it, through the transfer grid of fm098.
class Tfm0206 : public QDialog {
    Q_OBJECT
public:
    explicit Tfm0206(QWidget* owner = nullptr);

    QLabel* txtTitle;
    QComboBox* cmbOpType;
    QComboBox* cmbOpId;
    QComboBox* cmbCondition;
    QLineEdit* txtEp;
    QComboBox* cmbYYYY;
    QComboBox* cmbMM;
    QDateEdit* dtDate1;
    QDateEdit* dtDate2;
    QComboBox* cmbOrder;
    QPushButton* btnOk;
    QPushButton* Button1;
    Spread* vaSpread1;
    QLineEdit* txtDate;
    QLineEdit* txtStkId;
    QLineEdit* txtStkPrice;
    QLineEdit* txtD;
    // Premium basis of a pick: 結算價 or 收盤價. Only the picker has it (nullptr on the board).
    RadioGroup* rdsPrmType = nullptr;

    // Height of the quote grid on a screen of the given width.
    static int QuoteGridHeight(int screenWidth);
    void SizeGrid(int screenWidth);

    void FormActivate();
    void FormKeyPress(QChar& key);
    void btnOkClick();
    void Button1Click();
    void cmbOpIdClick();
    void cmbConditionClick();
    void vaSpread1_Click(int col, int row);

protected:
    enum class Mode { Board, Pick };
    Tfm0206(QWidget* owner, Mode mode);

    void showEvent(QShowEvent* event) override;
    // Without a system menu or a close button the window closes only through its own buttons (and a pick).
    void reject() override;

private:
    void buildControls();
    bool picking() const { return mode_ == Mode::Pick; }

    void FillOptionCombo(QComboBox* combo);
    void SetupQuoteGrid();
    void RestorePickFilter();
    void RunQuoteQuery();
    QString LatestTradeDate(const QString& optionId);
    QString UnderlyingName();
    QString UnderlyingClose(const QString& date);
    QString DividendOf(const QString& optionId);

    // The option id of the option box's item (its first three characters); empty when none is chosen.
    QString chosenOptionId() const;
    // Both date pickers from a date text; a text that is not a date throws ConvertError.
    void setBothDates(const QString& dateText);
    void fillUnderlyingLine();
    // txtD and fm098's DividendText: the chosen option's dividend of the year before the end date.
    void showDividend();

    Mode mode_;
    bool activated_ = false;
    // Ids that the option list read from OpId holds: only these name tables.
    QSet<QString> optionIds_;
    QSet<QString> underlyingIds_;
};
