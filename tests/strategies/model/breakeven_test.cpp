/*
 * Runs positions worked out by hand through breakEvens and expiryShape and compares the answers
 * with the tables. Results are matched by index, so a row must list its prices or stretches in the
 * order the function returns them, here by rising price. Each break-even found is also put back
 * into exactProfitAt, which ties it to the profit itself and not just to the table.
 */
#include "strategies/model/breakeven.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

using namespace analyser;

// One position, its legs given as kind, quantity, strike and premium. An expected entry holds the
// price, then the sign of the profit just below and just above it: -1 loss, 0 zero, 1 gain.
struct Case {
    const char* what;
    std::vector<Leg> legs;
    std::vector<BreakEven> expected; // worked out by hand from the payoff lines
};

TEST(BreakEvens, AreThePricesWhereThePositionsProfitIsZero) {
    const LegKind LC = LegKind::LongCall, WC = LegKind::ShortCall, LP = LegKind::LongPut, WP = LegKind::ShortPut;
    // Worked example, 2 bought calls against 3 written: the premiums give -2*5 + 3*2 = -4, two
    // calls lift that to zero at 102 and to 16 at 110, then the net slope of -1 brings it back to
    // zero at 126.
    const Case cases[] = {
        {"bull call 100/110, premiums 5 and 2: -3 below 100, rising",
         {{LC, 1, 100, 5}, {WC, 1, 110, 2}},
         {{103, -1, 1}}},
        {"the same with the premiums reversed: never below +3", {{LC, 1, 100, 2}, {WC, 1, 110, 5}}, {}},
        {"2 bought calls against 3 written: up from -4, down after 16 at 110",
         {{LC, 2, 100, 5}, {WC, 3, 110, 2}},
         {{102, -1, 1}, {126, 1, -1}}},
        {"long straddle 100, premiums 5 and 3", {{LC, 1, 100, 5}, {LP, 1, 100, 3}}, {{92, 1, -1}, {108, -1, 1}}},
        {"long straddle 5: the lower one would be -3, no price", {{LC, 1, 5, 5}, {LP, 1, 5, 3}}, {{13, -1, 1}}},
        {"long strangle 90/110 at no cost: zero all the way between",
         {{LC, 1, 110, 0}, {LP, 1, 90, 0}},
         {{90, 1, 0}, {110, 0, 1}}},
        {"long straddle at no cost touches zero at the strike", {{LC, 1, 100, 0}, {LP, 1, 100, 0}}, {{100, 1, 1}}},
        {"a call bought and sold at one strike and price: zero everywhere", {{LC, 1, 100, 3}, {WC, 1, 100, 3}}, {}},
        {"written put 5 at 5: zero at a price of 0 (no price below), gains above", {{WP, 1, 5, 5}}, {}},
        {"bought put 130 at 130: zero at a price of 0, loses above", {{LP, 1, 130, 130}}, {}},
        {"long strangle 100/150 at 70 and 30: zero at 0, a loss up to 250",
         {{LP, 1, 100, 70}, {LC, 1, 150, 30}},
         {{250, -1, 1}}},
        {"short strangle 110/90, premiums 4 and 3, two each",
         {{WC, 2, 110, 4}, {WP, 2, 90, 3}},
         {{83, -1, 1}, {117, 1, -1}}},
        {"call back-spread at no net premium: zero below 100 beside a loss is no break-even",
         {{WC, 1, 100, 4}, {LC, 2, 110, 2}},
         {{120, -1, 1}}},
        {"call ratio spread at no net premium: zero below 100 beside a gain breaks even at 100",
         {{LC, 1, 100, 3}, {WC, 2, 110, 1.5}},
         {{100, 0, 1}, {120, 1, -1}}},
        {"decimals: long call 100 at 5.1, short 110 at 2.05",
         {{LC, 1, 100, 5.1}, {WC, 1, 110, 2.05}},
         {{103.05, -1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<BreakEven> found = breakEvens(c.legs);
        // The loop below indexes both lists, so a differing count must stop here; this ends the
        // whole test, and later cases do not run.
        ASSERT_EQ(found.size(), c.expected.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_NEAR(found[i].price, c.expected[i].price, 1e-9);
            EXPECT_EQ(found[i].below, c.expected[i].below);
            EXPECT_EQ(found[i].above, c.expected[i].above);
            EXPECT_NEAR(exactProfitAt(c.legs, found[i].price), 0, 1e-9);
        }
    }
}

struct ShapeCase {
    const char* what; // worked out by hand from the payoff lines
    std::vector<Leg> legs;
    // A profit that grows as the price falls also counts as without limit, although price 0 bounds
    // it: the put 100 at 5 could gain 95 at most, yet its greatest is absent.
    std::optional<double> greatest; // absent: without limit
    // Each stretch runs from one price to another, both included; a peak at a single price has
    // equal ends, as {110, 110}.
    std::vector<ExpiryShape::Stretch> greatestWhere;
    std::optional<double> least;
    std::vector<ExpiryShape::Stretch> leastWhere;
};

TEST(ExpiryShapes, TellTheGreatestAndLeastProfitAndWhere) {
    const LegKind LC = LegKind::LongCall, WC = LegKind::ShortCall, LP = LegKind::LongPut, WP = LegKind::ShortPut;
    // Open upper end of a stretch; infinity equals itself, so the exact comparison below works on
    // it.
    const double beyond = std::numeric_limits<double>::infinity();
    // The condor's premiums sum to -12 + 6 + 3 - 1 = -4; the first call adds 10 by 110, giving 6,
    // and the last two strikes take it back to -4 at 130. The checks after the loop pick this row
    // by its index, 1, so rows must not be put before it.
    const ShapeCase cases[] = {
        {"bull call 100/110 at 5 and 2: -3 up to 100, 7 from 110 on",
         {{LC, 1, 100, 5}, {WC, 1, 110, 2}},
         7,
         {{110, beyond}},
         -3,
         {{0, 100}}},
        {"condor 100/110/120/130 at 12/6/3/1: 6 between the inner strikes, -4 outside",
         {{LC, 1, 100, 12}, {WC, 1, 110, 6}, {WC, 1, 120, 3}, {LC, 1, 130, 1}},
         6,
         {{110, 120}},
         -4,
         {{0, 100}, {130, beyond}}},
        {"a bought call gains without limit", {{LC, 2, 100, 5}}, std::nullopt, {}, -10, {{0, 100}}},
        {"a bought put gains as the price falls, as without limit",
         {{LP, 1, 100, 5}},
         std::nullopt,
         {},
         -5,
         {{100, beyond}}},
        {"ratio 1 : 2 at 100/110: the loss runs on above",
         {{LC, 1, 100, 3}, {WC, 2, 110, 1.5}},
         10,
         {{110, 110}},
         std::nullopt,
         {}},
        {"short strangle 110/90 by 2: 14 between, losses both ways",
         {{WC, 2, 110, 4}, {WP, 2, 90, 3}},
         14,
         {{90, 110}},
         std::nullopt,
         {}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ExpiryShape shape = expiryShape(c.legs);
        // A failed ASSERT leaves only this lambda, so the other extreme and the remaining cases
        // are still checked.
        auto expectExtreme = [](const std::optional<ExpiryShape::Extreme>& found, std::optional<double> value,
                                const std::vector<ExpiryShape::Stretch>& where) {
            // Must come before the values are read, since either side may be absent.
            ASSERT_EQ(found.has_value(), value.has_value());
            if (!value)
                return;
            EXPECT_NEAR(found->value, *value, 1e-9);
            ASSERT_EQ(found->where.size(), where.size());
            for (size_t i = 0; i < where.size(); ++i) {
                // Compared exactly, as the expected ends are strikes, 0 or infinity, not rounded
                // results.
                EXPECT_EQ(found->where[i].from, where[i].from);
                EXPECT_EQ(found->where[i].to, where[i].to);
            }
        };
        expectExtreme(shape.greatest, c.greatest, c.greatestWhere);
        expectExtreme(shape.least, c.least, c.leastWhere);
    }
    // The price named for an extreme: the one asked for where it is reached there, else the nearest end.
    const ExpiryShape condor = expiryShape(cases[1].legs);
    EXPECT_EQ(condor.greatest->priceNearest(115), 115);
    EXPECT_EQ(condor.greatest->priceNearest(100), 110);
    // 115 lies 15 from both losing stretches, 0 to 100 and 130 upwards; the tie goes to the lower
    // one.
    EXPECT_EQ(condor.least->priceNearest(115), 100);
}

} // namespace
