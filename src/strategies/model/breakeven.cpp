/*
 * Computes the profit of a set of legs at expiry and derives its break-even prices, outer slopes
 * and extremes. The profit is a broken line over the price that bends only at option strikes, so
 * its values at those corners and its slope beyond the last one describe it fully, without
 * scanning a price ladder. breakEvens and expiryShape both start from cornersOf, exactProfitAt and
 * toleranceOf, and expiryShape stores the result of breakEvens in the shape it returns. The query
 * methods of ExpiryShape then read only the stored values.
 */
#include "strategies/model/breakeven.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace analyser {

namespace {

// For a leg in the underlying the strike field holds the entry price, and the premium is ignored.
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

// Profits are weighted by quantity: 2 units of the underlying bought at 100 give 6 at a price of
// 103. An empty list gives 0.
double exactProfitAt(const std::vector<Leg>& legs, double price) {
    double sum = 0;
    for (const Leg& leg : legs)
        sum += leg.quantity * perUnitProfit(leg, price);
    return sum;
}

namespace {

// Corners of the broken line: 0 and every option strike above it, ascending.
std::vector<double> cornersOf(const std::vector<Leg>& legs) {
    // The leading 0 keeps the list from ever being empty, so callers may use back() freely.
    // Underlying legs add no corner because their profit is straight.
    std::vector<double> corners{0.0};
    for (const Leg& leg : legs)
        if (isOption(leg.kind) && leg.strike > 0)
            corners.push_back(leg.strike);
    std::sort(corners.begin(), corners.end());
    // unique removes only neighbouring duplicates, which is why the sort comes first.
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    return corners;
}

// Sums of typed decimals carry binary noise; what is that close to zero is zero.
double toleranceOf(const std::vector<double>& values, double slope) {
    // The scale is at least 1, so the tolerance never falls below 1e-9; with a largest profit of
    // 5000 it is 5e-6.
    double scale = std::max(1.0, std::abs(slope));
    for (double v : values)
        scale = std::max(scale, std::abs(v));
    return 1e-9 * scale;
}

} // namespace

std::vector<BreakEven> breakEvens(const std::vector<Leg>& legs) {
    const std::vector<double> corners = cornersOf(legs);
    std::vector<double> values;
    for (double x : corners)
        values.push_back(exactProfitAt(legs, x));
    const double last = corners.back();
    // Beyond the last corner the line is straight, so the difference over one price unit is its
    // slope.
    const double slopeRight = exactProfitAt(legs, last + 1) - values.back();
    const double tolerance = toleranceOf(values, slopeRight);
    auto sign = [tolerance](double v) { return v > tolerance ? 1 : (v < -tolerance ? -1 : 0); };

    std::vector<BreakEven> found;
    auto add = [&found](double price, int below, int above) {
        // At the end of a stretch at zero only a gain beyond makes a break-even.
        if (below + above > 0 || (below != 0 && above != 0))
            found.push_back(BreakEven{price, below, above});
    };
    const size_t n = corners.size();
    for (size_t j = 0; j < n; ++j) {
        const int here = sign(values[j]);
        // Past the last corner no further value exists, so the sign of the slope stands in: it
        // shows where the profit heads from there.
        const int after = j + 1 < n ? sign(values[j + 1]) : sign(slopeRight);
        if (here == 0) {
            // No price lies below 0: a profit of zero there is where the prices begin, not a break-even.
            if (j == 0)
                continue;
            // The profit just below a corner has the sign of the previous corner's profit (the piece between
            // is straight).
            add(corners[j], sign(values[j - 1]), after);
        } else if (here * after < 0) {
            // A crossing strictly between two corners is found by linear interpolation. Profits of
            // -5 at 100 and 5 at 110 give 100 + 10 * -5 / -10 = 105. The signs are opposite, so
            // the divisor cannot be zero. A zero at a corner itself makes the product 0 and is
            // handled in that corner's own round, so it is not added twice.
            if (j + 1 < n) {
                const double a = corners[j], b = corners[j + 1];
                add(a + (b - a) * values[j] / (values[j] - values[j + 1]), here, after);
            } else {
                // On the last piece the slope leads to the zero: -5 at 100 with slope 1 gives 105.
                add(last - values[j] / slopeRight, here, after);
            }
        }
    }
    return found;
}

// ---- Shape ----

bool ExpiryShape::Extreme::reachedAt(double price) const {
    // Both ends of a stretch belong to it, so a single corner is reached at exactly its price.
    for (const Stretch& s : where)
        if (price >= s.from && price <= s.to)
            return true;
    return false;
}

const ExpiryShape::Stretch& ExpiryShape::Extreme::stretchNearest(double price) const {
    // The list must not be empty. On equal distance the earlier, lower stretch wins because the
    // comparison is strict: from 100, a stretch at 90 is chosen over one at 110.
    const Stretch* nearest = &where.front();
    double distance = std::numeric_limits<double>::infinity();
    for (const Stretch& s : where) {
        const double d = price < s.from ? s.from - price : (price > s.to ? price - s.to : 0);
        if (d < distance) {
            distance = d;
            nearest = &s;
        }
    }
    return *nearest;
}

double ExpiryShape::Extreme::priceNearest(double price) const {
    const Stretch& s = stretchNearest(price);
    // A price inside the stretch comes back unchanged, one outside moves to the nearer end.
    return std::clamp(price, s.from, s.to);
}

namespace {

// Slope beyond the tolerance: +1 rising, -1 falling, 0 flat.
int slopeSign(double slope, double tolerance) {
    return slope > tolerance ? 1 : (slope < -tolerance ? -1 : 0);
}

} // namespace

bool ExpiryShape::gainWithoutLimitAbove() const {
    return slopeSign(slopeAbove, 1e-9) > 0;
}

bool ExpiryShape::lossWithoutLimitAbove() const {
    return slopeSign(slopeAbove, 1e-9) < 0;
}

bool ExpiryShape::gainWithoutLimitBelow() const {
    // A negative slope below means the profit grows as the price falls. Without an option strike
    // above 0 the answer is no, even for a sold underlying.
    return lowestStrike > 0 && slopeSign(slopeBelow, 1e-9) < 0;
}

bool ExpiryShape::lossWithoutLimitBelow() const {
    return lowestStrike > 0 && slopeSign(slopeBelow, 1e-9) > 0;
}

ExpiryShape expiryShape(const std::vector<Leg>& legs) {
    ExpiryShape shape;
    shape.breakEvens = breakEvens(legs);
    const std::vector<double> corners = cornersOf(legs);
    // Entry 0 is the price 0, so the lowest strike is entry 1; with no strike both bounds are 0.
    shape.lowestStrike = corners.size() > 1 ? corners[1] : 0;
    shape.highestStrike = corners.back();
    // Beyond the strikes only the options in the money and the underlying move with the price.
    for (const Leg& leg : legs) {
        // Puts count below the strikes and calls above, the underlying on both sides. A bought put
        // gains as the price falls, hence its minus sign. One call bought and one sold give a
        // slope above of 1 - 1 = 0.
        switch (leg.kind) {
        case LegKind::LongCall:
            shape.slopeAbove += leg.quantity;
            break;
        case LegKind::ShortCall:
            shape.slopeAbove -= leg.quantity;
            break;
        case LegKind::LongPut:
            shape.slopeBelow -= leg.quantity;
            break;
        case LegKind::ShortPut:
            shape.slopeBelow += leg.quantity;
            break;
        case LegKind::LongUnderlying:
            shape.slopeAbove += leg.quantity;
            shape.slopeBelow += leg.quantity;
            break;
        case LegKind::ShortUnderlying:
            shape.slopeAbove -= leg.quantity;
            shape.slopeBelow -= leg.quantity;
            break;
        }
    }

    std::vector<double> values;
    for (double x : corners)
        values.push_back(exactProfitAt(legs, x));
    const double tolerance = toleranceOf(values, std::max(std::abs(shape.slopeAbove), std::abs(shape.slopeBelow)));
    const bool flatAbove = slopeSign(shape.slopeAbove, 1e-9) == 0;
    // An extreme lies at the corners; consecutive corners that both reach it reach it all the way between.
    auto extreme = [&](double value) {
        // For corners 0, 100, 110 with profits -4, -4, 6 and a flat line above, the least profit
        // covers 0 to 100 and the greatest runs from 110 to infinity. Extending back() is valid
        // because the previous corner, having matched, has already added a stretch.
        ExpiryShape::Extreme e;
        e.value = value;
        for (size_t j = 0; j < corners.size(); ++j) {
            if (std::abs(values[j] - value) > tolerance)
                continue;
            if (j > 0 && std::abs(values[j - 1] - value) <= tolerance)
                e.where.back().to = corners[j];
            else
                e.where.push_back({corners[j], corners[j]});
        }
        if (flatAbove && std::abs(values.back() - value) <= tolerance)
            e.where.back().to = std::numeric_limits<double>::infinity();
        return e;
    };
    // Needs the slopes and the lowest strike set above. A straight piece has its extremes at its
    // ends, so the corners suffice unless the profit is unlimited on that side; then the extreme
    // is not assigned.
    if (!shape.gainWithoutLimitAbove() && !shape.gainWithoutLimitBelow())
        shape.greatest = extreme(*std::max_element(values.begin(), values.end()));
    if (!shape.lossWithoutLimitAbove() && !shape.lossWithoutLimitBelow())
        shape.least = extreme(*std::min_element(values.begin(), values.end()));
    return shape;
}

} // namespace analyser
