#pragma once

#include "platform/ui/titledpage.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

class Spread;
class StatusPanels;

// The warrant monitor: prices every watched warrant with its stored terms and marks in blue and red each
// measure that crosses its alert threshold (the thresholds of the settings row WatchMark). There is no live
// price: the window evaluates as it opens and again when a direction box changes.
class Tfm0203 : public ui::TitledPage {
    Q_OBJECT
public:
    explicit Tfm0203(QWidget* owner = nullptr);

    QComboBox* cmbAlarm1;
    QComboBox* cmbAlarm2;
    QComboBox* cmbAlarm3;
    QComboBox* cmbAlarm4;
    QLabel* lbRMD;
    QLabel* lbRPP;
    QLabel* lbMPP;
    QLabel* lbIMV;
    Spread* vaSpread1;
    QPushButton* btnGrid1B;
    QPushButton* btnGrid1S;
    QPushButton* btnExit;
    StatusPanels* StatusBar1;

    double RmdThreshold = 0;
    double RppThreshold = 0;
    double MppThreshold = 0;
    double ImvThreshold = 0;

    void FormActivate() override;
    void cmbAlarm1Click();
    void cmbAlarm2Click();
    void cmbAlarm3Click();
    void cmbAlarm4Click();
    void btnGrid1BClick();
    void btnGrid1SClick();
    void btnExitClick();

private:
    void buildControls();
    void LoadThresholds();
    void SetupMonitorGrid(Spread* grid);
    void EvaluateWatchList(Spread* grid);
};
