#pragma once

// Key figures of the butterfly, condor and ratio spreads, true for the quantities the user typed: the
// position's profit at its key prices (the strikes where the position chart gets exact points) and the net
// premium. What the explanation says of break-evens and extremes comes from the position's shape at expiry
// (figurelines.h).

#include "strategies/model/position.h"

#include <vector>

namespace spreads {

struct KeyFigures {
    std::vector<analyser::KeyPoint> keyPoints; // one per key price, in the order given
    double netPremium = 0;                     // premiums received minus paid, each times its quantity
};

// Premiums received minus premiums paid, each premium times its quantity.
double netPremium(const std::vector<analyser::Leg>& legs);

KeyFigures keyFigures(const std::vector<analyser::Leg>& legs, const std::vector<double>& keyPrices);

} // namespace spreads
