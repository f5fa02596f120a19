#pragma once

#include "engine/gridcells.h"

#include <QString>
#include <array>
#include <concepts>
#include <cstdint>

// Profit at expiry per unit of one option at the underlying price x, not rounded.
namespace expiry {
double longCall(double strike, double premium, double x);
double shortCall(double strike, double premium, double x);
double longPut(double strike, double premium, double x);
double shortPut(double strike, double premium, double x);
} // namespace expiry

// The calculation engine: price ladder, payoff arrays, option pricing, implied volatility, margins,
// strategy names, and the staging of grids into tmpRPT for the report forms. Plain code, no window.
//
// Prices, strikes, premiums and profits are per unit of underlying, in the underlying's price units; the
// windows apply quantities and contract multipliers themselves.
class Tfrm99 {
public:
    // Number of underlying prices on the ladder, and so of values in every payoff array.
    static constexpr int LadderSize = 20;
    using Profits = std::array<double, LadderSize>;

    // What the implied-volatility searches return when the model cannot reach the market price.
    static constexpr double NoImpliedVol = 99999;

    Tfrm99() = default;

    // ---- Price ladder and payoff arrays -------------------------------------------------------------------

    // Lays out the 20 ladder prices 10 steps below the reference price (the lowest strike), or from 0 when
    // the ladder would reach a price at or below 0. The upper price is accepted for the callers' sake and
    // changes nothing. Returns LadderStart. A ladder whose prices leave the 32-bit integer range (or a
    // reference or step that is not a finite number) throws AppError and leaves the ladder as it was. A caller
    // that lays out prices beyond the ladder's 20 (the curves and margin grids run to LadderStart + 20 steps)
    // names the last step it uses, and that price is held to the same range.
    double SetupPriceLadder(double referencePrice, double upperPrice, double step, int lastStep = LadderSize - 1);
    // The i-th ladder price (i = 0 .. 19): LadderStart + i * LadderStep.
    int LadderPrice(int i) const;

    // Fill the payoff array of the same name with the per-unit profit at expiry at each ladder price,
    // rounded to two decimals. Argument order (strike, premium).
    void CalcLongCallA(double strike, double premium);
    void CalcLongPutA(double strike, double premium);
    void CalcShortCallA(double strike, double premium);
    void CalcShortPutA(double strike, double premium);
    void CalcLongCallB(double strike, double premium);
    void CalcLongPutB(double strike, double premium);
    void CalcShortCallB(double strike, double premium);
    void CalcShortPutB(double strike, double premium);
    void CalcLongUnderlying(double entryPrice);
    void CalcShortUnderlying(double entryPrice);

    // Profit at expiry at one price (not necessarily on the ladder), rounded to two decimals.
    // Argument order (premium, strike, price).
    double LongCallProfitAt(double premium, double strike, double price) const;
    double ShortCallProfitAt(double premium, double strike, double price) const;
    double LongPutProfitAt(double premium, double strike, double price) const;
    double ShortPutProfitAt(double premium, double strike, double price) const;
    double LongCallProfitAtB(double premium, double strike, double price) const;
    double ShortCallProfitAtB(double premium, double strike, double price) const;
    double LongPutProfitAtB(double premium, double strike, double price) const;
    double ShortPutProfitAtB(double premium, double strike, double price) const;
    double LongUnderlyingProfitAt(double entryPrice, double price) const;
    double ShortUnderlyingProfitAt(double entryPrice, double price) const;

    // ---- Option pricing and sensitivities (Black-Scholes with a continuous dividend yield) ----------------
    //
    // Arguments (S, K, r, T, sigma, q): underlying price, strike, risk-free rate, years to expiry,
    // volatility, dividend yield (all rates as fractions per year). Powers of e are taken with the base
    // 2.718282 and the results carry single (32-bit float) precision, except CumNormal and the deltas,
    // which are double throughout: the figures users compare with stay as they have always been.
    // T <= 0, S <= 0 or K <= 0 have no model value: the result is NaN, which the windows show as not
    // computable. So has a volatility so large that d1 overflows, and a price outside the no-arbitrage bounds
    // (a call between max(0, S e^(-qT) - K e^(-rT)) and S e^(-qT), a put between max(0, K e^(-rT) - S e^(-qT))
    // and K e^(-rT)).

    // Standard normal distribution function, five-term polynomial approximation.
    static double CumNormal(double x);
    double CallPrice(double S, double K, double r, double T, double sigma, double q) const;
    double PutPrice(double S, double K, double r, double T, double sigma, double q) const;
    double CallDelta(double S, double K, double r, double T, double sigma, double q) const;
    double PutDelta(double S, double K, double r, double T, double sigma, double q) const;
    double CallGamma(double S, double K, double r, double T, double sigma, double q) const;
    double PutGamma(double S, double K, double r, double T, double sigma, double q) const;
    // Per change of 1.00 in sigma.
    double CallVega(double S, double K, double r, double T, double sigma, double q) const;
    double PutVega(double S, double K, double r, double T, double sigma, double q) const;
    // Per year of calendar time.
    double CallTheta(double S, double K, double r, double T, double sigma, double q) const;
    double PutTheta(double S, double K, double r, double T, double sigma, double q) const;
    // Per change of 1.00 in r.
    double CallRho(double S, double K, double r, double T, double sigma, double q) const;
    double PutRho(double S, double K, double r, double T, double sigma, double q) const;

    // ---- Implied volatility and premium ratios -----------------------------------------------------------

    // The volatility at which the model price equals the market price. optionType "C" is a call, any other
    // text a put. Returns NoImpliedVol (99999) when no volatility gives the price: at once for a price at or
    // beyond the model's bounds, and for any volatility the search ends on whose model price is not the
    // market price. NaN for T <= 0, S <= 0 or K <= 0. Each search gives up after a bounded number of steps,
    // so neither ever hangs.
    double ImpliedVol(const QString& optionType, double S, double K, double r, double T, double marketPrice,
                      double q) const;
    double ImpliedVolNewton(const QString& optionType, double S, double K, double r, double T, double marketPrice,
                            double q) const;

    // Warrant premium ratios as a fraction of S; the ratio is units of underlying per warrant.
    double CallPremiumRatio(double S, double theoPrice, double K, double marketPrice, double ratio) const;
    double CallTheoPremiumRatio(double S, double theoPrice, double K, double marketPrice, double ratio) const;
    double PutPremiumRatio(double S, double theoPrice, double K, double marketPrice, double ratio) const;
    double PutTheoPremiumRatio(double S, double theoPrice, double K, double marketPrice, double ratio) const;

    // ---- Strategy names ----------------------------------------------------------------------------------

    // Display text of a leg, strategy or chart-axis code; the empty text for a code outside the table.
    // Codes compare exactly (case and blanks count).
    static QString StrategyName(const QString& code);

    // ---- Exchange margins and last trading day -----------------------------------------------------------

    // Margin of one written contract in currency, rounded to two decimals: multiplier * premium plus the
    // larger of (A value less the out-of-the-money amount) and the B value.
    double CallMargin(int multiplier, double premium, double K, double S, double aValue, double bValue) const;
    double PutMargin(int multiplier, double premium, double K, double S, double aValue, double bValue) const;

    // Last trading day of a contract month "YYYYMM" as "YYYY/MM/DD", or the empty text when the month has no
    // row. Reads through fmDb's ADOQuery2 and closes and reopens its connection afterwards.
    QString LastTradeDateOf(const QString& contractMonth) const;

    // ---- Report staging into tmpRPT ----------------------------------------------------------------------

    // Report staging into tmpRPT (fm99_staging.cpp). The grid is read through GridCells; the memo is passed
    // as its text, line breaks kept.
    void StageGridAndMemo(const GridCells& grid, const QString& memoText);
    void StageGridAndText(const GridCells& grid, const QString& text);
    void StageTitledGrid13(const GridCells& grid, const QString& title, const QString& clearFlag);
    void StageGrid9(const GridCells& grid, const QString& clearFlag);
    // The same for a window's grid widget, read through GridCellsOf.
    template <class Grid>
    requires(!std::derived_from<Grid, GridCells>) void StageGridAndMemo(const Grid& grid, const QString& memoText) {
        StageGridAndMemo(GridCellsOf<Grid>(grid), memoText);
    }
    template <class Grid>
    requires(!std::derived_from<Grid, GridCells>) void StageGridAndText(const Grid& grid, const QString& text) {
        StageGridAndText(GridCellsOf<Grid>(grid), text);
    }
    template <class Grid>
    requires(!std::derived_from<Grid, GridCells>) void StageTitledGrid13(const Grid& grid, const QString& title,
                                                                         const QString& clearFlag) {
        StageTitledGrid13(GridCellsOf<Grid>(grid), title, clearFlag);
    }
    template <class Grid>
    requires(!std::derived_from<Grid, GridCells>) void StageGrid9(const Grid& grid, const QString& clearFlag) {
        StageGrid9(GridCellsOf<Grid>(grid), clearFlag);
    }

    // ---- State, read directly by the windows; written only by the methods above ---------------------------

    std::int32_t LadderStep = 0;
    std::int32_t LadderStart = 0;
    std::int32_t LadderTop = 0; // maximum of the calling window's price slider

    Profits LongCallProfitsA{};
    Profits LongPutProfitsA{};
    Profits ShortCallProfitsA{};
    Profits ShortPutProfitsA{};
    Profits LongCallProfitsB{};
    Profits LongPutProfitsB{};
    Profits ShortCallProfitsB{};
    Profits ShortPutProfitsB{};
    Profits LongUnderlyingProfits{};
    Profits ShortUnderlyingProfits{};

private:
    template <typename ProfitAt> void fillProfits(Profits& profits, ProfitAt profitAt) const;
};

extern Tfrm99* frm99;
