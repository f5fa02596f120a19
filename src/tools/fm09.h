#pragma once

#include "tools/pricingtool.h"

class QPushButton;
class Spread;

// The theoretical price tool: each 計算 prices a European call and put from the six model inputs and adds one
// row to the history grid, so that scenarios can be compared side by side and printed.
class Tfrm09 : public PricingTool {
    Q_OBJECT
public:
    explicit Tfrm09(QWidget* owner = nullptr);

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit11;
    QPushButton* Button2; // pick
    QPushButton* Button4; // volatility
    Spread* vaSpread1;
    QPushButton* btnGrid1B;
    QPushButton* btnGrid1S;
    QPushButton* btnOk;
    QPushButton* Button1; // clear
    QPushButton* btnRPT;
    QPushButton* Button3;

    void FormActivate() override;
    void btnOkClick();
    void Button1Click();
    void btnRPTClick();
    void Button2Click();
    void Button4Click();
    void Button3Click();
    void btnGrid1BClick();
    void btnGrid1SClick();

private:
    pricing::ModelEdits edits_;
    int HistoryCount = 0;
};
