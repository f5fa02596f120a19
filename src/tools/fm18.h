#pragma once

#include "tools/pricingtool.h"

class QLabel;
class QPushButton;
class RadioGroup;

// The implied volatility tool: the volatility at which the model price of a call or put equals its market
// price.
class Tfrm018 : public PricingTool {
    Q_OBJECT
public:
    explicit Tfrm018(QWidget* owner = nullptr);

    RadioGroup* rds1;
    QPushButton* cmbGetOpt;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* txtDiv;
    QLineEdit* txtMp;
    QLineEdit* txtImpV;
    QPushButton* btnOk;
    QPushButton* Button3;

    void FormActivate() override;
    void btnOkClick();
    void cmbGetOptClick();
    void Button3Click();

private:
    QString ValidateInputs();
};
