#pragma once

#include "tools/pricingtool.h"

#include <array>

class QLabel;
class QPushButton;
class Spread;

// The sensitivity tool: each 計算 shows the model value and the five sensitivities of a European call and put
// and adds one row to the call history and one to the put history; both histories print together.
class Tfrm08 : public PricingTool {
    Q_OBJECT
public:
    explicit Tfrm08(QWidget* owner = nullptr);

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit11;
    QPushButton* Button5; // pick
    QPushButton* Button6; // volatility
    QGroupBox* GroupBox2;
    QLineEdit* txtOp;
    QLineEdit* txtDelta;
    QLineEdit* txtGamma;
    QLineEdit* txtVega;
    QLineEdit* txtTheta;
    QLineEdit* txtRho;
    QGroupBox* GroupBox3;
    QLineEdit* txtOp1;
    QLineEdit* txtDelta1;
    QLineEdit* txtGamma1;
    QLineEdit* txtVega1;
    QLineEdit* txtTheta1;
    QLineEdit* txtRho1;
    QLabel* Label19;
    Spread* vaSpread1; // calls
    QPushButton* btnGrid1B;
    QPushButton* btnGrid1S;
    QLabel* Label20;
    Spread* vaSpread2;    // puts
    QPushButton* Button4; // 大 of the put grid
    QPushButton* Button2; // 小 of the put grid
    QPushButton* btnOk;
    QPushButton* Button1; // clear
    QPushButton* btnRPT;
    QPushButton* Button3;

    void FormActivate() override;
    void btnOkClick();
    void Button1Click();
    void btnRPTClick();
    void Button2Click(); // pick (bound to Button5)
    void Button4Click(); // volatility (bound to Button6)
    void Button3Click();
    void btnGrid1BClick();
    void btnGrid1SClick();
    void PutGridBiggerClick();
    void PutGridSmallerClick();

private:
    // The result box group: price and the five sensitivities.
    QGroupBox* makeResultBox(const QString& caption, const QString& name, const QString& suffix,
                             std::array<QLineEdit*, 6>& boxes);

    pricing::ModelEdits edits_;
    int HistoryCount = 0;
};
