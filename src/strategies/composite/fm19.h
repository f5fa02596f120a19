#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QWidget;
class RadioGroup;
class Spread;

// The portfolio: any number of option and underlying legs collected in a list, the ticked ones computed
// together over the price ladder. Page 投資組合 enters legs and lists them; page 損益分析 shows one profit row
// per ticked leg and the total, and the price slider's view of each leg at one price. No charts, no
// explanation.
class Tfrm019 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm019(QWidget* owner = nullptr);

    QLabel* txtTitle;
    QTabWidget* PageControl1;
    QWidget* tbNo1;
    QWidget* tbNo2;

    // Leg entry and the leg list.
    RadioGroup* rdsTradeType;
    QGroupBox* GroupBox1;
    QComboBox* cmbOptType;
    QLineEdit* txtNum;
    QLineEdit* txtStrike;
    QLineEdit* txtPremium;
    QPushButton* cmbGetOpt;
    QGroupBox* GroupBox2;
    QCheckBox* chkBuy;
    QCheckBox* chkSell;
    QLineEdit* txtNumBuy;
    QLineEdit* txtBuyPrice;
    QLineEdit* txtNumSell;
    QLineEdit* txtSellPrice;
    QPushButton* Button1;
    Spread* vaSpread1;

    // Result grid and slider box.
    Spread* vaSpread2;
    QPushButton* btnGrid1B;
    QPushButton* btnGrid1S;
    QGroupBox* GroupBox3;
    QSlider* TrackBar1;
    QLineEdit* txtStk;
    QLineEdit* txtTPt;
    Spread* vaSpread3;
    QPushButton* Button2;
    QPushButton* Button4;

    // Bottom panel.
    QWidget* Panel1;
    QPushButton* btnOk;
    QPushButton* Button5;
    QPushButton* btnRTP;
    QPushButton* Button3;
    QSlider* TrackBar2;
    QLineEdit* txtRgs;

    // Legs added since the last clear; the leg list has as many rows.
    int LegCount = 0;
    // The lowest and highest strike or underlying price among the ticked legs: the ladder's reference.
    double LowestStrike = 0;
    double HighestStrike = 0;

    void FormActivate();
    void rdsTradeTypeClick();
    void chkBuyClick();
    void chkSellClick();
    void Button1Click();
    void cmbGetOptClick();
    void Button5Click();
    void Button3Click();
    void btnOkClick();
    void btnRTPClick();
    void TrackBar1Change();
    void TrackBar2Change();
    void ShowDynamicValues(double price);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildEntryPage();
    QWidget* buildResultPage();
    QWidget* buildPanel();

    void ResetEntryPage();
    void BuildPickMessage();
    // Adds a leg to the list: the texts of columns 2..5 and the leg code.
    void appendLeg(const QString& type, const QString& quantity, const QString& price, const QString& premium,
                   const QString& code);

    bool ticked(int row) const;
    // LowestStrike and HighestStrike from the ticked rows; false when no row is ticked.
    bool findReferenceRange();
    void CalcPortfolio();
    void LegProfitRow(int row, const QString& code, const QString& description);
    void WriteProfitRow(const QStringList& values, double start, int step, const QString& description);
    void AddTotalRow();
    // One slider column: the k-th ticked leg's profit at the price, added to the running total.
    void LegProfitAtPrice(int row, const QString& code, double price, int column, double& total);
    // The ladder of the current ticked legs and interval; the price slider follows it without running its
    // change handler.
    double setupLadder();

    bool activated_ = false;
};
