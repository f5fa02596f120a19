#pragma once

// Break-even prices of a position at expiry, true for the quantities the user typed: the prices at which
// the position's profit is zero. The profit of option and underlying legs is a broken line with its
// corners at the strikes, so each piece between two corners is solved exactly. Only prices of 0 and above
// count; a position whose profit is zero everywhere has no break-even.

#include "strategies/analyser.h"

#include <optional>
#include <vector>

namespace analyser {

struct BreakEven {
    double price = 0;
    int below = 0; // sign of the profit just below the price (-1 loss, 0 none, +1 gain)
    int above = 0; // sign of the profit just above it

    // The profit turns from loss to gain as the price rises (+1), from gain to loss (-1), or touches zero
    // and turns back (0).
    int direction() const { return above - below > 0 ? 1 : (above - below < 0 ? -1 : 0); }
};

// Profit at expiry of the whole position at one price: quantity times per-unit profit, not rounded.
double exactProfitAt(const std::vector<Leg>& legs, double price);

// Every break-even in ascending price order.
std::vector<BreakEven> breakEvens(const std::vector<Leg>& legs);

} // namespace analyser

namespace analyser {

// The break-evens on either side of a position's key price (a butterfly's body, the middle of a condor's
// flat stretch, a ratio spread's peak): the nearest at or below it and the nearest at or above it. Each is
// absent when the profit does not cross zero on that side.
struct BreakEvenPair {
    std::optional<double> lower;
    std::optional<double> upper;
};

BreakEvenPair breakEvensAround(const std::vector<Leg>& legs, double pivot);

} // namespace analyser
