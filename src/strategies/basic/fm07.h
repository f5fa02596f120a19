#pragma once

#include "strategies/analyser.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class RadioGroup;

// Protective put (bought underlying hedged by a bought put, code 0701) and protective call (short underlying
// hedged by a bought call, code 0702). The option quantity can be computed from the hedge data.
class Tfrm07 : public StrategyAnalyser {
    Q_OBJECT
public:
    explicit Tfrm07(QWidget* owner = nullptr);

    RadioGroup* rds1;
    RadioGroup* rds2;
    QGroupBox* GroupBox3;
    QLineEdit* txtBeta;
    QLineEdit* txtUnit1;
    QLineEdit* txtUnit2;
    QGroupBox* GroupBox1;
    QComboBox* cmbOpType;
    QLineEdit* txtNum1;
    QLineEdit* txtStrike1;
    QLineEdit* txtPrm1;
    QLineEdit* txtFNum;
    QLineEdit* txtFuture;

    void rds1Click();
    void rds2Click();

protected:
    QString ValidateInputs() override;
    bool PrepareInputs() override;
    analyser::Position CurrentPosition() override;
    void ShowPositionLines() override;
    void ShowExplanation() override;
    void WriteMemo() override { ShowExplanation(); }
    QString ReportWord() override;
    void ActivationSetup() override;
    // Option contracts counted in underlying contracts show rounded: the premium to the cent, the count to four
    // decimals.
    GridFill GridRows(const analyser::Position& position, const analyser::LadderProfits& ladder,
                      bool forReport) override;
    void ShowSliderValues(double price, const analyser::Position& position) override;
    // The hedge quantity that the system works out into txtNum1.
    std::vector<QLineEdit*> CalculatedInputs() const override { return {txtNum1}; }

private:
    bool protectivePut() const;
    // The hedge quantity of the hedge data as they stand, with the two decimals it is kept with; or, for a zero
    // strike or unit, the edit that holds it and the message that refuses it.
    struct Hedge {
        QString quantity;
        QLineEdit* refused = nullptr;
        QString refusal;
    };
    Hedge hedgeQuantity() const;
    bool CalcHedgeQuantity();
    // The option quantity of the inputs as they stand: typed, or worked out from the hedge data as 確定 does (a
    // refusal raised as an error).
    double optionQuantity() const;
    // 是: the system computes the quantity from the hedge data, units per contract included.
    bool unitsAsked() const;
    // What one option contract counts as in underlying contracts (U1 / U2); 1 where the units are not asked.
    double optionContractWeight() const;
    // The line that says in which unit the profits count, where the contracts' units differ.
    void ShowUnitsLine();
};
