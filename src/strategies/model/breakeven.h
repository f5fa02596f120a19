#pragma once

// The shape of a position's profit at expiry, true for the quantities the user typed. The profit of option
// and underlying legs is a broken line with its corners at the strikes, so it is read exactly: every
// break-even (each piece between two corners is solved), the slopes beyond the lowest and the highest strike,
// and the greatest and least profit with the prices where they are reached. Only prices of 0 and above count.
// The explanations of the analysers take from it which of their sentences are true for a position.

#include "strategies/model/position.h"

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

// Every break-even in ascending price order. A position whose profit is zero everywhere has none. Where the
// profit stays at zero over a stretch of prices, an end of the stretch is a break-even only where a gain
// begins: beside a loss the position never breaks even, it only stops losing (a ratio spread's flat side
// without net premium is no break-even when a loss lies beyond it). A profit of zero at a price of 0 is no
// break-even either: no price lies below it to break even from.
std::vector<BreakEven> breakEvens(const std::vector<Leg>& legs);

struct ExpiryShape {
    // Prices from..to where an extreme is reached; from == to: one price. A flat side reaches from 0 or to
    // infinity.
    struct Stretch {
        double from = 0;
        double to = 0;
    };
    struct Extreme {
        double value = 0;
        std::vector<Stretch> where; // ascending

        bool reachedAt(double price) const;
        // The stretch that holds the price, or the nearest one.
        const Stretch& stretchNearest(double price) const;
        // The price itself where the extreme is reached there, else the nearest end of the nearest stretch.
        double priceNearest(double price) const;
    };

    std::vector<BreakEven> breakEvens;
    double lowestStrike = 0;
    double highestStrike = 0;
    // Profit per unit of price below the lowest strike (down to a price of 0) and above the highest.
    double slopeBelow = 0;
    double slopeAbove = 0;
    // Absent where the profit grows without limit that way. As the market speaks of it, a profit that grows
    // as the price falls below the lowest strike grows without limit too, though no price falls below 0.
    std::optional<Extreme> greatest;
    std::optional<Extreme> least;

    bool gainWithoutLimitAbove() const;
    bool lossWithoutLimitAbove() const;
    bool gainWithoutLimitBelow() const;
    bool lossWithoutLimitBelow() const;
};

ExpiryShape expiryShape(const std::vector<Leg>& legs);

} // namespace analyser
