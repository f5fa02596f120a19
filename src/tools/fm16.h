#pragma once

#include "tools/pricingtool.h"

class QGroupBox;
class QPushButton;
class RadioGroup;

// The warrant premium ratio tool: the model value of a call or put warrant, and how far the underlying must
// move, as a fraction of its price, before exercising breaks even, at the model value and at the market price.
class Tfrm016 : public PricingTool {
    Q_OBJECT
public:
    explicit Tfrm016(QWidget* owner = nullptr);

    RadioGroup* rds1;
    QPushButton* cmbGetOpt;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QPushButton* btnVar;
    QLineEdit* Edit5;
    QLineEdit* txtDiv;
    QLineEdit* txtRatio;
    QLineEdit* txtMp;
    QGroupBox* GroupBox2;
    QLineEdit* txtRealCp;
    QLineEdit* txtRealCPm;
    QLineEdit* txtMarketCPm;
    QPushButton* btnOk;
    QPushButton* Button3;

    void FormActivate() override;
    void btnOkClick();
    void cmbGetOptClick();
    void btnVarClick();
    void Button3Click();

private:
    QString ValidateInputs();
};
