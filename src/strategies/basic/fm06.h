#pragma once

#include "strategies/legrows.h"
#include "strategies/model/breakeven.h"

#include <vector>

// Vertical spreads: one option bought and one of the same type sold at another strike. Bull or bear, with
// calls (rows 1 and 2) or puts (rows 3 and 4); a bull spread buys the lower strike, a bear spread the higher.
// VariantCode is the option type's index followed by the view's: "00" bull call, "01" bear call, "10" bull
// put, "11" bear put; the position's strategy code is "06" + VariantCode.
class Tfrm06 : public LegRowsAnalyser {
    Q_OBJECT
public:
    explicit Tfrm06(QWidget* owner = nullptr);

    // The position's break-evens for the quantities typed, in ascending order; BreakEven the first of them
    // (NaN when the profit never crosses zero).
    std::vector<analyser::BreakEven> BreakEvens;
    double BreakEven = 0;

    void rds2Click() override;
    void SetupVariant() override;

protected:
    QString ValidateInputs() override;
    bool CheckStrikeOrder() override;
    void CalcKeyFigures() override;
    analyser::Position CurrentPosition() override;
    void ShowPositionLines() override;
    void ShowFigureLines() override;

    picking::Request PickRequest(int row) override;
    void SetPickerCondition(int leg);

private:
    // Rows (bought, sold) of the variant chosen in the radio groups; false when a group has no choice.
    bool chosenRows(int& bought, int& sold) const;
};
