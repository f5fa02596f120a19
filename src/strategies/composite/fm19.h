#pragma once

#include "strategies/analyser.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class RadioGroup;
class Spread;

// The portfolio: any number of option and underlying legs collected in a list, the ticked ones computed
// together over the price ladder. Page 投資組合 enters legs and lists them; page 損益分析 shows one profit row
// per ticked leg and the total, and the price slider's view of each ticked leg at one price (the slider grid
// vaSpread3 in the slider box GroupBox3). No charts, no explanation, no quote line.
class Tfrm019 : public StrategyAnalyser {
    Q_OBJECT
public:
    explicit Tfrm019(QWidget* owner = nullptr);

    // The pages, and the base's furniture under this window's names.
    QWidget* tbNo1;
    QWidget* tbNo2;
    Spread* vaSpread2;    // the result grid
    QGroupBox* GroupBox3; // the slider box
    QPushButton* btnRTP;  // 報表列印

    // Leg entry and the leg list (Button1 "加入投資組合 " is the base's Button1).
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
    Spread* vaSpread1;

    // The slider grid with its size buttons (Button2 "大" is the base's Button2) and 清除.
    Spread* vaSpread3;
    QPushButton* Button4;
    QPushButton* Button5;

    // Legs added since the last clear; the leg list has as many rows.
    int LegCount = 0;
    // The lowest and highest strike or underlying price among the ticked legs: the ladder's reference.
    double LowestStrike = 0;
    double HighestStrike = 0;

    void rdsTradeTypeClick();
    void chkBuyClick();
    void chkSellClick();
    void Button1Click() override;
    void cmbGetOptClick();
    void Button2Click() override;
    void Button4Click();
    void Button5Click();
    void TrackBar1Change() override;

protected:
    // The portfolio has no inputs to check before a calculation and no position of the base's kind: its
    // flows are its own steps over the leg list.
    QString ValidateInputs() override { return {}; }
    analyser::Position CurrentPosition() override { return {}; }
    QString ReportText() const override { return {}; }
    void ActivationSetup() override;
    bool RunStep(analyser::Step step) override;
    // The legs last calculated at the price, on the ladder the slider has.
    void ShowDrawnPositionAt(double price) override;
    bool IntervalCalculation() override;

private:
    QWidget* buildEntryPage();
    void buildSliderGrid();

    void ResetEntryPage();
    void BuildPickMessage(const QString& strike, const QString& premium);
    // Adds a leg to the list: the texts of columns 2..5 and the leg code.
    void appendLeg(const QString& type, const QString& quantity, const QString& price, const QString& premium,
                   const QString& code);

    bool ticked(int row) const;
    // A ticked row with a leg code: a leg the calculation computes.
    bool anyLegTicked() const;
    // Whether any of the legs can be calculated (a ticked row without a leg code is none).
    static bool hasLegs(const std::vector<std::optional<analyser::Leg>>& legs);
    // The result grid without rows and without the prices of a ladder.
    void emptyResultGrid();
    // LowestStrike and HighestStrike from the ticked rows.
    void findReferenceRange();
    // One leg's row of the result grid.
    struct ProfitRow {
        QString description;
        QStringList values;
        double start = 0;
        int step = 0;
    };
    void CalcPortfolio();
    // The leg's row over the ladder from start.
    ProfitRow LegProfitRow(const analyser::Leg& leg, double start, const QString& description);
    void WriteProfitRow(const QStringList& values, double start, int step, const QString& description);
    void AddTotalRow();
    // The slider view at one price: a column of vaSpread3 per ticked leg, the price and the total; withLadder:
    // the ladder (and the slider's range) set up again from the interval and the ticked legs.
    void ShowLegsAtPrice(double price, bool withLadder = true);
    // The ticked rows' legs, in list order; nothing for a row without a leg code. A row that holds no number
    // throws the conversion error.
    std::vector<std::optional<analyser::Leg>> tickedLegs() const;
    void showLegsAt(const std::vector<std::optional<analyser::Leg>>& legs, double price);
    void LegProfitAtPrice(const std::optional<analyser::Leg>& leg, double price, int column, double& total);
    // The ladder of the current reference range and interval; the price slider follows it quietly.
    double setupLadder();
    // The ticked legs of the last calculation, as its grid shows them.
    std::vector<std::optional<analyser::Leg>> drawnLegs_;
};
