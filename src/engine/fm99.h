#pragma once

#include <QString>

class GridCells;

// The calculation engine: price ladder, payoff arrays, option pricing, implied volatility, margins,
// strategy names, and the staging of grids into tmpRPT for the report forms. Plain code, no window.
class Tfrm99 {
public:
    Tfrm99() = default;

    // Report staging into tmpRPT (fm99_staging.cpp). The grid is read through GridCells; the memo is passed
    // as its text, line breaks kept.
    void StageGridAndMemo(const GridCells& grid, const QString& memoText);
    void StageGridAndText(const GridCells& grid, const QString& text);
    void StageTitledGrid13(const GridCells& grid, const QString& title, const QString& clearFlag);
    void StageGrid9(const GridCells& grid, const QString& clearFlag);
};

extern Tfrm99* frm99;
