#pragma once

#include "strategies/analyser.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The single-trade analyser: one bought or written call or put held to expiry, given by quantity, strike and
// premium per unit; one chart whose red line carries the exact point at the strike.
class Tfrm02 : public StrategyAnalyser {
    Q_OBJECT
public:
    explicit Tfrm02(QWidget* owner = nullptr);

    QLabel* Label4;
    QComboBox* cmbOptType;
    QPushButton* cmbGetOpt;
    QLabel* Label7;
    QLineEdit* txtNum;
    QLabel* Label2;
    QLineEdit* txtPremium;
    QLabel* Label1;
    QLineEdit* txtStrike;
    QLabel* Label5;
    QLabel* lbOp1;
    QLineEdit* txtProfit;

    void cmbGetOptClick();
    void cmbOptTypeClick();
    void TrackBar1Change() override;

protected:
    QString ValidateInputs() override;
    bool PrepareInputs() override;
    void CalcKeyFigures() override;
    analyser::Position CurrentPosition() override;
    void ShowPositionLines() override;
    void ShowFigureLines() override;
    void ShowSliderValues(double price, const analyser::Position& position) override;
    void ActivationSetup() override;

private:
    // Index 0..3 of the chosen trade type; -1 when the box's text names no item.
    int typeIndex() const;
    analyser::Leg currentLeg() const;

    double KeyPrice1 = 0;
    double KeyValue1 = 0;
    double BreakEven = 0;
    // A bought put whose premium exceeds its strike never earns back its premium: no break-even.
    bool HasBreakEven = false;
};
