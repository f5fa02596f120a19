#pragma once

#include "tools/margincalculator.h"

// The straddle and strangle margin calculator: the exchange margin of a written call and a written put on
// one underlying, for one contract and for the number of contracts, at 20 underlying prices and at any price
// on the slider.
class Tfrm503 : public MarginGridCalculator {
    Q_OBJECT
public:
    explicit Tfrm503(QWidget* owner = nullptr);

    RadioGroup* rdsTradeType;
    QCheckBox* chk2;
    QCheckBox* chk4;
    QPushButton* btnOp2;
    QPushButton* btnOp4;
    QLineEdit* txtNum2;
    QLineEdit* txtStrike2;
    QLineEdit* txtPrm2;
    QLineEdit* txtNum4;
    QLineEdit* txtStrike4;
    QLineEdit* txtPrm4;

protected:
    Position ReadPosition(int multiplier, double a, double b, bool withQuantity) const override;
    void SetPickerCondition(int leg) override;
    void AfterPick(int leg, bool completed) override;

private:
    bool IsStraddle() const;
};
