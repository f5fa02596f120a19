#pragma once

#include "strategies/spreads/spreadframe.h"

// Ratio spreads: calls (rows 1 and 2) or puts (rows 3 and 4) of one type bought and sold at two strikes in
// different quantities. A ratio spread sells more than it buys, a back-spread buys more than it sells. The
// variant is "14" followed by the index of rds1 (calls, puts) and of rds2 (ratio, back-spread): 1400 call
// ratio spread, 1401 call back-spread, 1410 put ratio spread, 1411 put back-spread.
class Tfrm014 : public SpreadAnalyser {
    Q_OBJECT
public:
    explicit Tfrm014(QWidget* owner = nullptr);

    void SetupVariant() override;

protected:
    bool CheckStrikeOrder() override;
    bool PrepareInputs() override;
    double LadderAnchor(const std::vector<analyser::Leg>& legs) const override;
    SpreadKeys KeysOf(const std::vector<analyser::Leg>& legs) const override;
    void ShowPositionLines() override;
    void ShowFigureLines() override;
    bool HasVariantShape() override;
    picking::Request PickRequest(int row) override;
    void SetPickerCondition(int leg);

private:
    bool calls() const { return VariantCode.size() == 4 && VariantCode[2] == QLatin1Char('0'); }
    bool backSpread() const { return VariantCode.size() == 4 && VariantCode[3] == QLatin1Char('1'); }
};
