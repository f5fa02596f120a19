#pragma once

// The position model of the strategy analysers: the legs a user trades, the position they make, its profit at
// one price and over the engine's ladder of 20 prices. Plain code over the engine (frm99), no window: the
// analysers read a Position from their edits and draw what the model works out; break-evens, key figures and
// the explanations' figures (breakeven.h, spreadfigures.h, figurelines.h) stand on it as well.

#include "engine/fm99.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace analyser {

constexpr int kLadderPoints = Tfrm99::LadderSize;

enum class LegKind { LongCall, ShortCall, LongPut, ShortPut, LongUnderlying, ShortUnderlying };

bool isOption(LegKind kind);
bool isBought(LegKind kind);
// Grid row labels: "買買權權利金" / "買買權獲利益" ...; an underlying leg has the profit label "現貨獲利益".
QString premiumRowLabel(LegKind kind);
QString profitRowLabel(LegKind kind);
// Code of the leg chart's title for the engine's StrategyName: "01".."04", "98", "99".
QString legChartCode(LegKind kind);
// Word of the slider box labels: "買Call", "賣Call", "買Put", "賣Put", "現貨".
QString sliderWord(LegKind kind);
// The leg kind of a leg code "LC", "WC", "LP", "WP", "LF", "WF"; nothing for any other text.
std::optional<LegKind> legKindOfCode(const QString& code);

struct Leg {
    LegKind kind = LegKind::LongCall;
    double quantity = 0;
    double strike = 0;  // the entry price of an underlying leg
    double premium = 0; // per unit; unused for an underlying leg
    // Fill the engine's second array set (a second leg of the same kind, as a butterfly's third leg).
    bool secondSet = false;
};

// Marks each leg whose kind an earlier leg already has for the engine's second array set, so that two legs
// of one kind do not overwrite each other's array.
void assignArraySets(std::vector<Leg>& legs);

// Per-unit profit over the engine's current ladder (fills and returns the engine's array of the leg's kind)
// and at one price (the engine's single-price function), both rounded to two decimals by the engine.
const double* fillLegArray(const Leg& leg);
double legProfitAt(const Leg& leg, double price);
// Quantity times per-unit profit at one price, summed over the legs (the engine's rounded values).
double positionProfitAt(const std::vector<Leg>& legs, double price);

// An exact point of the position chart: placed instead of the first ladder point at or above the first key
// point's price.
struct KeyPoint {
    double price = 0;
    double value = 0;
};

// What a calculation shows, read by the analyser from its inputs.
struct Position {
    std::vector<Leg> legs; // grid and chart order: leg chart i shows legs[i]
    double anchor = 0;     // the ladder's reference price (the lowest strike as a rule)
    double upper = 0;      // the ladder's second price
    // Grid row labels; empty: the labels of the leg kinds, then "總獲利益" when the grid has a total row.
    QStringList rowLabels;
    // StrategyName codes of the chart titles, one per chart (leg charts, then the position chart); an empty
    // code or a missing list leaves that title as it is. Empty: the current variant's codes.
    QStringList chartCodes;
    std::vector<KeyPoint> keyPoints;
    // Captions of the slider box's quantity labels, one per leg row; a missing one reads "數量" (a quantity that
    // is not the one typed says what it counts).
    QStringList quantityCaptions;
    // How many leg charts show legs (-1: the setup's legCharts) and which chart shows the position
    // (-1: the chart after the leg charts, when the setup has a position chart; 0: none this time).
    int legCharts = -1;
    int positionChart = -1;
};
// A position without legs is no case (nothing ticked): a flow then sets up no ladder, draws no line or cursor,
// writes no grid cell, leaves every chart without a title and the slider box with the price alone, and the
// report says there is nothing to print.

// The profit of each leg (quantity times per unit) and of the position over the 20 ladder prices.
struct LadderProfits {
    double firstPrice = 0;
    int step = 0;
    std::array<double, kLadderPoints> prices{};
    std::vector<std::array<double, kLadderPoints>> legs;
    std::array<double, kLadderPoints> total{};
};

// Sets up the engine's ladder from the position's anchor and the interval, fills the legs' arrays and sums.
// Profits no grid, chart or slider box can show raise NotComputableError.
LadderProfits computeLadder(const Position& position, int interval);

} // namespace analyser
