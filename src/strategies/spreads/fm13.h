#pragma once

#include "strategies/spreads/spreadframe.h"

// Condor spreads: four options of one type at rising strikes, the outer two bought and the inner two sold
// (forward) or the other way round (reverse), with calls or puts. VariantCode is the position's index followed
// by the option type's ("00", "01", "10", "11"), the strategy code "13" + VariantCode.
class Tfrm013 : public SpreadAnalyser {
    Q_OBJECT
public:
    explicit Tfrm013(QWidget* owner = nullptr);

protected:
    SpreadKeys KeysOf(const std::vector<analyser::Leg>& legs) const override;
    void ShowPositionLines() override;
    void ShowFigureLines() override;
};
