#pragma once

#include "tools/pricingtool.h"

// The theoretical price tool: each 計算 prices a European call and put from the six model inputs and adds one
// row to the history grid, so that scenarios can be compared side by side and printed.
class Tfrm09 : public PricingTool {
    Q_OBJECT
public:
    explicit Tfrm09(QWidget* owner = nullptr);

    QLineEdit* Edit5;
    QLineEdit* Edit11;
    QPushButton* Button2; // pick
    QPushButton* Button4; // volatility
    Spread* vaSpread1;

    void btnOkClick() override;
    void Button1Click() override;
    void btnRPTClick() override;

private:
    int HistoryCount = 0;
};
