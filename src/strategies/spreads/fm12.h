#pragma once

#include "strategies/spreads/spreadframe.h"

// Butterfly spreads: three options of one type at rising strikes, the middle one (the body) twice. Forward
// (bought wings, sold body) or reverse, with calls or puts; VariantCode is the position's index followed by
// the option type's: "00" forward call, "01" forward put, "10" reverse call, "11" reverse put, and the
// strategy code is "12" + VariantCode.
class Tfrm012 : public SpreadAnalyser {
    Q_OBJECT
public:
    explicit Tfrm012(QWidget* owner = nullptr);

protected:
    SpreadKeys KeysOf(const std::vector<analyser::Leg>& legs) const override;
    void ShowPositionLines() override;
    void ShowFigureLines() override;
};
