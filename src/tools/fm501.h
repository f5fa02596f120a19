#pragma once

#include "tools/margincalculator.h"

// The single-trade margin calculator: the exchange margin of a written call or a written put, for one
// contract and for the number of contracts, at 20 underlying prices and at any price on the slider.
class Tfrm501 : public MarginGridCalculator {
    Q_OBJECT
public:
    explicit Tfrm501(QWidget* owner = nullptr);

    RadioGroup* rdsTradeType;
    QLineEdit* txtStrike;
    QLineEdit* txtPremium;
    QLineEdit* txtNum;
    QPushButton* cmbGetOpt;

    void cmbGetOptClick();

protected:
    Position ReadPosition(int multiplier, double a, double b, bool withQuantity) const override;
};
