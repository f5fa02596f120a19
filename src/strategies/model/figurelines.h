#pragma once

// The sentences of the analysers' explanations that state a position's break-evens, its greatest and least
// profit and what happens beyond its strikes, each strategy in its own words. A sentence is said only where
// it is true for the shape of the position's profit at expiry (breakeven.h), with the figures of that shape,
// so that no explanation contradicts the grid's total row whatever quantities the user typed. At the
// textbook quantities the sentences are the strategy's usual ones. Figures are written "0.00"; a profit is
// the position's profit at the price named, as the grid and the charts show it.
//
// The windows write each sentence as a line of their memo; the suggestion report joins them with commas.

#include "strategies/model/breakeven.h"
#include "strategies/model/position.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace figurelines {

// "上檔平損點:" and "下檔平損點:" lines of every break-even, upper or lower by the side of the pivot it lies
// on (the price the position turns at); the upper ones first, or the lower ones first.
QStringList breakEvenLines(const analyser::ExpiryShape& shape, double pivot, bool upperFirst);

// Vertical spreads: an option bought and one of the same type written at two strikes; bull: the bought strike
// is the lower one. Each break-even with the side where the position gains and the side where it loses, then
// the least and the greatest profit at the strikes, in the spread's order (a bull spread's loss first).
QStringList verticalSpread(const std::vector<analyser::Leg>& legs, double lowerStrike, double higherStrike, bool bull);

// Straddles and strangles: a call and a put, both bought or both written. orBelow and outside are the
// strategy's words of the line on the lower break-even ("或現貨價格小於" or ",或現貨價格小於", and
// "部位開始獲利" or "部位開始損失").
struct StraddleWords {
    QString orBelow;
    QString outside;
};
QStringList straddle(const std::vector<analyser::Leg>& legs, double callStrike, double putStrike, bool bought,
                     const StraddleWords& words);

// Butterflies: wings at the lowest and highest strike, the body at the middle one; forward: bought wings. The
// break-evens by their side of the body, then the greatest and the least profit: the one at the body (the
// greatest of a forward butterfly, the least of a reverse one) at its price, or as no possible gain (loss)
// where the position cannot gain (lose); the other one by the net premium where it is that premium, as no
// possible loss (gain) where the position cannot lose (gain), else at its price as well. An extreme without
// limit is not told. Figures come from the exact profit at expiry, rounded once.
QStringList butterfly(const std::vector<analyser::Leg>& legs, bool forward, double body, double netPremium);

// Condors: the same with a body of two inner strikes; an extreme reached all the way between two strikes is
// told from the one to the other.
QStringList condor(const std::vector<analyser::Leg>& legs, bool forward, double innerLow, double innerHigh,
                   double netPremium);

// Ratio spreads (more written than bought) and back-spreads (more bought than written) of calls or puts.
// keyStrike: where the textbook position turns (the written strike of a ratio spread, the bought strike of a
// back-spread). Break-evens, the profit at that strike where it is the greatest (ratio spread) or the least
// (back-spread), the side that keeps the net premium and the side beyond the strikes.
QStringList ratioSpread(const std::vector<analyser::Leg>& legs, bool calls, bool backSpread, double keyStrike);

} // namespace figurelines
