#pragma once

#include "tools/pricingtool.h"

class QLabel;
class RadioGroup;

// The implied volatility tool: the volatility at which the model price of a call or put equals its market
// price.
class Tfrm018 : public PricingTool {
    Q_OBJECT
public:
    explicit Tfrm018(QWidget* owner = nullptr);

    RadioGroup* rds1;
    QPushButton* cmbGetOpt; // pick
    QLineEdit* txtDiv;
    QLineEdit* txtMp;
    QLabel* Label4;
    QLineEdit* txtImpV;

    void btnOkClick() override;
};
