/*
 * Runs breakEvens over a table of option positions and compares each result, entry by entry, with
 * prices and profit signs worked out by hand. Each price found is then fed back through
 * exactProfitAt, so the two functions are also checked against each other.
 */
#include "strategies/breakeven.h"

#include <gtest/gtest.h>

namespace {

using namespace analyser;

struct Case {
    const char* what;
    // Each leg is kind, quantity, strike, premium per unit.
    std::vector<Leg> legs;
    // Listed by rising price, because results are matched by index. The signs give the profit just
    // below and just above the price, 0 where it stays at zero: the free 90/110 strangle gains
    // below 90 and is flat above it, hence {90, 1, 0}.
    std::vector<BreakEven> expected; // worked out by hand from the payoff lines
};

TEST(BreakEvens, AreThePricesWhereThePositionsProfitIsZero) {
    const LegKind LC = LegKind::LongCall, WC = LegKind::ShortCall, LP = LegKind::LongPut, WP = LegKind::ShortPut;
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
        {"written put 5 at 5: zero at a price of 0, gains above", {{WP, 1, 5, 5}}, {{0, -1, 1}}},
        {"short strangle 110/90, premiums 4 and 3, two each",
         {{WC, 2, 110, 4}, {WP, 2, 90, 3}},
         {{83, -1, 1}, {117, 1, -1}}},
        {"decimals: long call 100 at 5.1, short 110 at 2.05",
         {{LC, 1, 100, 5.1}, {WC, 1, 110, 2.05}},
         {{103.05, -1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<BreakEven> found = breakEvens(c.legs);
        // Must stop the test on a mismatch, since the loop indexes both lists by the same i.
        ASSERT_EQ(found.size(), c.expected.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_NEAR(found[i].price, c.expected[i].price, 1e-9);
            EXPECT_EQ(found[i].below, c.expected[i].below);
            EXPECT_EQ(found[i].above, c.expected[i].above);
            // For the first case at 103: (3 - 5) + 2 = 0.
            EXPECT_NEAR(exactProfitAt(c.legs, found[i].price), 0, 1e-9);
        }
    }
}

} // namespace
