/*
 * Values the position at the key prices and sums the premiums from the same leg list.
 */
#include "strategies/model/spreadfigures.h"

namespace spreads {

using analyser::Leg;

double netPremium(const std::vector<Leg>& legs) {
    double net = 0;
    // Buying 1 at 50 and selling 2 at 30 gives -50 + 60 = 10, a net receipt.
    for (const Leg& leg : legs)
        if (analyser::isOption(leg.kind))
            net += (analyser::isBought(leg.kind) ? -1 : 1) * leg.premium * leg.quantity;
    return net;
}

KeyFigures keyFigures(const std::vector<Leg>& legs, const std::vector<double>& keyPrices) {
    KeyFigures figures;
    for (double price : keyPrices)
        figures.keyPoints.push_back(analyser::KeyPoint{price, analyser::positionProfitAt(legs, price)});
    figures.netPremium = netPremium(legs);
    return figures;
}

} // namespace spreads
