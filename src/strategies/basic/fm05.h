#pragma once

#include "strategies/legrows.h"

#include <QString>

// Straddles and strangles: one call and one put, both bought (rows 1 and 3) or both sold (rows 2 and 4), at
// the same strike (straddle) or at different strikes (strangle). VariantCode is the index of rds1 ("買式",
// "賣式") followed by that of rds2 ("相同", "不同"): "00" long straddle, "01" long strangle, "10" short
// straddle, "11" short strangle.
class Tfrm05 : public LegRowsAnalyser {
    Q_OBJECT
public:
    explicit Tfrm05(QWidget* owner = nullptr);

    // Break-evens for the quantities typed; a side without one (the profit never turns there, or only below
    // a price of 0) is not shown.
    bool HasLowerBreakEven = false;
    bool HasUpperBreakEven = false;
    double LowerBreakEven = 0;
    double UpperBreakEven = 0;

    void SetupVariant() override;
    // Empties the picker fields of the run, so that the next picker starts without a preset option.
    void FormClose();

protected:
    QString ValidateInputs() override;
    bool CheckStrikeOrder() override;
    void CalcKeyFigures() override;
    analyser::Position CurrentPosition() override;
    void ShowPositionLines() override;
    void ShowFigureLines() override;

    picking::Request PickRequest(int row) override;
    void SetPickerCondition();

    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    bool bought() const;
    bool strangle() const;
    // Rows of the call leg and the put leg.
    int callRow() const { return bought() ? 1 : 2; }
    int putRow() const { return bought() ? 3 : 4; }
};
