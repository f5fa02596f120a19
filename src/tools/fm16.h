#pragma once

#include "tools/pricingtool.h"

class RadioGroup;

// The warrant premium ratio tool: the model value of a call or put warrant, and how far the underlying must
// move, as a fraction of its price, before exercising breaks even, at the model value and at the market price.
class Tfrm016 : public PricingTool {
    Q_OBJECT
public:
    explicit Tfrm016(QWidget* owner = nullptr);

    RadioGroup* rds1;
    QPushButton* cmbGetOpt; // pick
    QPushButton* btnVar;    // volatility
    QLineEdit* Edit5;
    QLineEdit* txtDiv;
    QLineEdit* txtRatio;
    QLineEdit* txtMp;
    QGroupBox* GroupBox2;
    QLineEdit* txtRealCp;
    QLineEdit* txtRealCPm;
    QLineEdit* txtMarketCPm;

    void btnOkClick() override;
};
