#pragma once

#include "tools/pricingtool.h"

class LineChart;
class QComboBox;
class QSlider;

// The sensitivity chart tool: how the model value of a call and of a put, or one of their sensitivities,
// changes with the underlying price around the strike; put curve left, call curve right, the same numbers in
// a three-row grid, and a printed report of both.
class Tfrm015 : public PricingTool {
    Q_OBJECT
public:
    explicit Tfrm015(QWidget* owner = nullptr);

    QLineEdit* Edit5;
    QLineEdit* Edit11;
    QPushButton* Button2; // pick
    QPushButton* Button4; // volatility
    QLabel* Label6;
    QComboBox* cmbChartType;
    LineChart* Chart1; // puts
    LineChart* Chart2; // calls
    Spread* Grid1;
    QLabel* Label8;
    QSlider* TrackBar2;
    QLineEdit* txtRgs;

    void FormActivate() override;
    void btnOkClick() override;
    void btnRPTClick() override;
    void TrackBar2Change();

protected:
    bool IntervalCalculation() override;

private:
    QString ValidateInputs();
    // ValidateInputs with its message told; true when the inputs passed.
    bool Validated();
    // The risk factor chosen in the combo box; -1 when the user has typed into it since the last choice.
    int chosenFactor() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The value of the engine function that the code ("C0".."C5", "P0".."P5") names at the underlying price,
    // with the other inputs read from the edits, rounded to four decimals.
    double SensitivityAt(const QString& code, double underlyingPrice) const;
    // Draws both curves and fills the grid at 20 prices around the strike; with the report, its two charts
    // get the same titles and points. False, after telling the user, when the model gives no number.
    bool DrawCurves(bool withReport);
    void PrintCurves();

    int CurveStep = 0;
    bool factorTyped_ = false;
};
