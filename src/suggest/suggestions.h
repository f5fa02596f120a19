#pragma once

// The suggestion window's decision table and the rules of each suggested way, as data.
//
// A view is the volatility outlook (0 rising, 1 falling, 2 uncertain) and the market trend (0 bull, 1 bear,
// 2 undecided); each view suggests two ways, "A" (way one) and "B" (way two). A way's code is the view's
// two digits and its letter ("00A" .. "22B"). The ways of view 22 have no legs. A way uses one or two of
// the window's four fixed leg rows: 1 bought call, 2 written call, 3 bought put, 4 written put.

#include "strategies/model/position.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace suggest {

// The texts that tell the user what each way of a view trades, one line each.
struct ViewTexts {
    QStringList wayOne;
    QStringList wayTwo;
};
// The view of the two indices; an index out of 0..2 gives no texts.
ViewTexts viewTexts(int outlook, int trend);

// When the two strikes of a two-leg way break its rule: K(a) < K(b), K(a) != K(b) or K(a) == K(b).
enum class Breach { Never, Below, Differ, Same };

// How the picker of a row compares strikes with the strike picked last (fm098->StrikeCondition).
enum class PickRule {
    AnyStrike,   // every row: any strike
    EqualStrike, // every row: the strike of the last pick
    Ordered,     // the first row to pick takes any strike, the other one secondCondition
    SameStrike   // "=" once either row has a strike, any strike while both are empty
};

// Which break-evens a way reports: the prices where its profit at expiry is zero.
enum class BreakEvenRule {
    OneLeg,    // one break-even (the lower field)
    Spread,    // one break-even, given in both fields
    Straddle,  // one below and one above the strikes
    FlatBelow, // ratio ways of calls: the profit is flat below the strikes; that side's break-even is the
               // lower one and exists only on the credit side given
    FlatAbove  // ratio ways of puts: the flat side lies above the strikes; that break-even is the upper one
};

struct Way {
    const char* code;
    int legA;         // row of the first leg: grid rows 1-2, Chart1, first line of the slider box
    int legB;         // row of the second leg, 0 for a one-leg way
    double quantityA; // default quantities
    double quantityB;
    int yellowRow;             // the row of the higher strike, 0: none
    const char* titleCodes[3]; // StrategyName codes of Chart1..Chart3; nullptr: empty title
    // The strike rule of a two-leg way.
    int ruleA;
    int ruleB;
    Breach breach;
    const char* breachMessage;
    int breachFocusRow;
    // Picking.
    PickRule pickRule;
    int firstPickRow;    // Ordered: the row picked first (any strike)
    int secondCondition; // Ordered: the other row's strike condition
    // Key figures: key prices at the strikes of these rows (keyRow2 0: one key point), each carrying the
    // position's profit at its price.
    int keyRow1;
    int keyRow2;
    bool netCredit; // NetPremium: written less bought premium; otherwise the total premium paid or received
    BreakEvenRule breakEvens;
    bool flatSideWhenCredit; // Flat rules: the flat side's break-even exists when NetPremium > 0 (true) or
                             // when it is 0 or less (false)
    bool ratio;              // bought and written quantities must differ
    // The report's paragraph on the way. A one-leg way's segments joined by '|', with {L} the break-even,
    // {K1} the key price and {V1} the profit there; a segment that names a break-even this calculation did
    // not find is left out. Any other way's heading, followed by the sentences of its strategy on its
    // break-evens and extremes that are true for the quantities typed (figurelines.h), joined by commas.
    const char* paragraph;
    // A straddle's or strangle's words of the sentence on its lower break-even.
    const char* straddleWords[2];

    bool twoLegs() const { return legB != 0; }
    int keyPoints() const { return keyRow2 ? 2 : 1; }
};

// The way of a code, or nullptr (view 22, an empty or unknown code).
const Way* wayOf(const QString& code);

// The kind of option leg a row holds, and the row's word ("買買權" ...).
analyser::LegKind rowKind(int row);
QString rowWord(int row);

// Quantity, strike and premium of one leg row.
struct RowValues {
    double quantity = 0;
    double strike = 0;
    double premium = 0;
};
using Rows = std::array<RowValues, 4>; // rows 1..4 at index 0..3

analyser::Leg legOf(const Rows& rows, int row);

// What one calculation of a way finds.
struct KeyFigures {
    double keyPrice1 = 0;
    double keyValue1 = 0;
    std::optional<double> keyPrice2;
    std::optional<double> keyValue2;
    double netPremium = 0;
    std::optional<double> lowerBreakEven;
    std::optional<double> upperBreakEven;
    std::vector<analyser::Leg> legs; // the way's legs, first leg first
};

// The key figures of a way for the rows' values. Key values are summed from the engine's single-price
// profits (rounded per unit, as the charts show them); break-evens are the exact zeros of the profit.
// A ratio way with equal bought and written quantities throws AppError "買進與賣出數量不可相同!".
KeyFigures keyFigures(const Way& way, const Rows& rows);

// The exact chart points of the position: (KeyPrice1, KeyValue1), then (KeyPrice2, KeyValue2) where the way
// has it.
std::vector<analyser::KeyPoint> keyPointsOf(const Way& way, const KeyFigures& figures);

// The report's paragraph on the way for these figures.
QString wayParagraph(const Way& way, const KeyFigures& figures);

} // namespace suggest
