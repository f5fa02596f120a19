#include "strategies/breakeven.h"

#include <algorithm>
#include <cmath>

namespace analyser {

namespace {

double perUnitProfit(const Leg& leg, double x) {
    const double k = leg.strike, p = leg.premium;
    switch (leg.kind) {
    case LegKind::LongCall:
        return expiry::longCall(k, p, x);
    case LegKind::ShortCall:
        return expiry::shortCall(k, p, x);
    case LegKind::LongPut:
        return expiry::longPut(k, p, x);
    case LegKind::ShortPut:
        return expiry::shortPut(k, p, x);
    case LegKind::LongUnderlying:
        return x - k;
    case LegKind::ShortUnderlying:
        return k - x;
    }
    return 0;
}

} // namespace

double exactProfitAt(const std::vector<Leg>& legs, double price) {
    double sum = 0;
    for (const Leg& leg : legs)
        sum += leg.quantity * perUnitProfit(leg, price);
    return sum;
}

std::vector<BreakEven> breakEvens(const std::vector<Leg>& legs) {
    // Corners of the broken line: 0 and every option strike above it.
    std::vector<double> corners{0.0};
    for (const Leg& leg : legs)
        if (isOption(leg.kind) && leg.strike > 0)
            corners.push_back(leg.strike);
    std::sort(corners.begin(), corners.end());
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());

    std::vector<double> values;
    double scale = 1;
    for (double x : corners) {
        values.push_back(exactProfitAt(legs, x));
        scale = std::max(scale, std::abs(values.back()));
    }
    const double last = corners.back();
    const double slopeRight = exactProfitAt(legs, last + 1) - values.back();
    scale = std::max(scale, std::abs(slopeRight));
    // Sums of typed decimals carry binary noise; what is that close to zero is zero.
    const double tolerance = 1e-9 * scale;
    auto sign = [tolerance](double v) { return v > tolerance ? 1 : (v < -tolerance ? -1 : 0); };
    const double slopeLeft = corners.size() > 1 ? (values[1] - values[0]) / (corners[1] - corners[0]) : slopeRight;

    std::vector<BreakEven> found;
    auto add = [&found](double price, int below, int above) {
        if (below != 0 || above != 0)
            found.push_back(BreakEven{price, below, above});
    };
    const size_t n = corners.size();
    for (size_t j = 0; j < n; ++j) {
        const int here = sign(values[j]);
        const int after = j + 1 < n ? sign(values[j + 1]) : sign(slopeRight);
        if (here == 0) {
            // The profit just below a corner has the sign of the previous corner's profit (the piece between
            // is straight); below 0 the first piece is continued.
            const int below = j == 0 ? sign(-slopeLeft) : sign(values[j - 1]);
            add(corners[j], below, after);
        } else if (here * after < 0) {
            if (j + 1 < n) {
                const double a = corners[j], b = corners[j + 1];
                add(a + (b - a) * values[j] / (values[j] - values[j + 1]), here, after);
            } else {
                add(last - values[j] / slopeRight, here, after);
            }
        }
    }
    return found;
}

} // namespace analyser

namespace analyser {

BreakEvenPair breakEvensAround(const std::vector<Leg>& legs, double pivot) {
    BreakEvenPair pair;
    for (const BreakEven& be : breakEvens(legs)) {
        if (be.price <= pivot)
            pair.lower = be.price; // ascending order: the last one at or below is the nearest
        if (be.price >= pivot && !pair.upper)
            pair.upper = be.price;
    }
    return pair;
}

} // namespace analyser
