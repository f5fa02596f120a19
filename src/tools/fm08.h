#pragma once

#include "tools/pricingtool.h"

#include <array>

class QLabel;

// The sensitivity tool: each 計算 shows the model value and the five sensitivities of a European call and put
// and adds one row to the call history and one to the put history; both histories print together.
class Tfrm08 : public PricingTool {
    Q_OBJECT
public:
    explicit Tfrm08(QWidget* owner = nullptr);

    QLineEdit* Edit5;
    QLineEdit* Edit11;
    QPushButton* Button5; // pick
    QPushButton* Button6; // volatility
    QGroupBox* GroupBox2; // call results
    QGroupBox* GroupBox3; // put results
    QLineEdit* txtOp;
    QLineEdit* txtDelta;
    QLineEdit* txtGamma;
    QLineEdit* txtVega;
    QLineEdit* txtTheta;
    QLineEdit* txtRho;
    QLineEdit* txtOp1;
    QLineEdit* txtDelta1;
    QLineEdit* txtGamma1;
    QLineEdit* txtVega1;
    QLineEdit* txtTheta1;
    QLineEdit* txtRho1;
    QLabel* Label19;
    Spread* vaSpread1; // calls, sized by btnGrid1B and btnGrid1S
    QLabel* Label20;
    Spread* vaSpread2; // puts, sized by Button4 and Button2

    void btnOkClick() override;
    void Button1Click() override;
    void btnRPTClick() override;

private:
    // The result box group: price and the five sensitivities.
    QGroupBox* makeResultBox(const QString& caption, const QString& name, const QString& suffix,
                             std::array<QLineEdit*, 6>& boxes);

    int HistoryCount = 0;
};
