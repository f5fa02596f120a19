#pragma once

// Key figures of the butterfly, condor and ratio spreads, true for the quantities the user typed: the
// position's profit at its key prices (the strikes where the position chart gets exact points), the net
// premium, and the break-evens on either side of the position's turning price. With the textbook
// quantities (1, 2, 1 for a butterfly, 1 each for a condor, 1 : 2 for a ratio spread) they are the figures
// of the textbook formulas; with others they are still the prices where the position breaks even.

#include "strategies/analyser.h"
#include "strategies/breakeven.h"

#include <optional>
#include <vector>

namespace spreads {

struct KeyFigures {
    std::vector<analyser::KeyPoint> keyPoints; // one per key price, in the order given
    double netPremium = 0;                     // premiums received minus paid, each times its quantity
    std::optional<double> lowerBreakEven;
    std::optional<double> upperBreakEven;
};

// Premiums received minus premiums paid, each premium times its quantity.
double netPremium(const std::vector<analyser::Leg>& legs);

// pivot: the turning price between the two break-evens (the butterfly's body, the middle of the condor's
// flat stretch, the ratio spread's peak or trough).
KeyFigures keyFigures(const std::vector<analyser::Leg>& legs, const std::vector<double>& keyPrices, double pivot);

} // namespace spreads
